#pragma once
// StreamingTabWin and EncoderTabWin: the media tab panes. Each is a tab pane whose first tab
// is its media window ("Audio/Video": the player of a stream, or the encoder that records
// one), followed by its log, which starts with "Log Ready". The media side is the program's
// media layer; no camera or sound card is needed to build the panes.
#include "app/panegrid/panes/tabingridwindow.h"

#include <memory>

class StreamingLogWin;

class MediaTabPane : public TabInGridWindow {
public:
    // The media tab's caption and the log's first line.
    static constexpr const char* kMediaCaption = "Audio/Video";
    static constexpr const char* kLogReady = "Log Ready";
    // The log tab's caption.
    static constexpr const char* kLogCaption = "Log";

    MediaTabPane(Window* parent, const SString& title);
    ~MediaTabPane() override;

    // The media tab, the log with "Log Ready", the first tab selected.
    virtual void CreateTabs();
    // Whether the player plays or the encoder records.
    virtual bool IsMediaRunning() const = 0;
    // Stops the player; the encoder is stopped only by the user.
    virtual void StopMedia() {}

    StreamingLogWin* GetLog() const { return log_.get(); }
    // The caption of each tab, in order.
    std::vector<std::string> GetTabCaptions() const;
    long IgnoreFirstTab(void*);

protected:
    // Adds the media window as the first tab.
    virtual void CreateMediaTab() = 0;
    // A tab of the window with the caption.
    void AddPaneTab(Window* window, const SString& caption);

private:
    std::unique_ptr<StreamingLogWin> log_;
};

// The pane of a stream's player: its media tab is the player.
class StreamingTabWin : public MediaTabPane {
public:
    using MediaTabPane::MediaTabPane;

protected:
    // Makes the player and adds it as the first tab, "Audio/Video".
    virtual void CreatePlayer() = 0;
    void CreateMediaTab() final { CreatePlayer(); }
};

// The pane of a stream's encoder.
class EncoderTabWin : public MediaTabPane {
public:
    using MediaTabPane::MediaTabPane;
    bool IsMediaRunning() const override { return false; }
};
