#pragma once
// LobbyStreamingTabWin and LobbyEncoderTabWin: the media tab panes of the lobby window (its
// panes 8 and 9). The streaming pane plays the room's stream through the lobby manager's
// streaming helper and lists the streams in a further tab; the encoder pane records and sends
// one, with the encoder window as its further tab. The lobby's player is the streaming helper's;
// a session window's pane has a player of its own, which plays the stream of the window's game
// broadcast. The recorder is the program's broadcaster, made by the maker installed at start-up.
#include "app/online/lobby/lobbyroommodel.h"
#include "app/online/lobby/streaminghelper.h"
#include "app/onlinewin/streaming/encoderwin.h"
#include "app/onlinewin/streaming/streamingtabwin.h"
#include "app/onlinewin/streaming/streamingwin.h"

#include <functional>

class LobbyManager;

// The recorder of the encoder pane's media tab: its window and its recording state.
struct LobbyRecorder {
    std::unique_ptr<Window> window;
    StreamingRecorderPane* recorder = nullptr; // the window's
};

class LobbyStreamingTabWin : public StreamingTabWin, public StreamingPicturePane {
public:
    // The caption of the further tab.
    static constexpr std::int32_t kMsgStreams = 502;
    // The picture window's tab.
    static constexpr int kPictureTab = 2;

    // A pane of the lobby window for its manager (none: no stream plays).
    LobbyStreamingTabWin(Window* parent, LobbyManager* manager);
    // The pane of a session window: its own player, without a channel list, plays the stream
    // of the window's game broadcast; the streaming helper keeps the lobby's panes.
    static std::unique_ptr<LobbyStreamingTabWin> ForSession(Window* parent, LobbyManager* manager);
    ~LobbyStreamingTabWin() override;
    // The media tab and the log, then the streams' list.
    void CreateTabs() override;
    void ChangeBackgroundTexture(const Texture& texture) override;
    // The pane's player: the streaming helper's, or a session pane's own; none without either.
    ServerMediaPlayerWin* GetPlayer() const;
    // The player plays.
    bool IsMediaRunning() const override;
    void StopMedia() override;
    StreamingWin* GetStreamingWin() const { return streaming_.get(); }
    // The player's view on the media tab (a plain area without a manager).
    Window* GetMediaWindow() const { return media_.get(); }
    // A picture notice: the picture window shows it on its tab.
    void ShowPicture(const SString& url, const SString& caption) override;

protected:
    void CreatePlayer() override;

private:
    Window* parent_;
    std::unique_ptr<Window> media_;
    std::unique_ptr<StreamingWin> streaming_;
    LobbyManager* manager_;
    StreamingHelper* helper_;
    // A session pane's player; none in the lobby's pane.
    std::unique_ptr<ServerMediaPlayerWin> sessionPlayer_;
};

class LobbyEncoderTabWin : public EncoderTabWin {
public:
    // Makes the recorder in the parent for the manager; lobby is the lobby window (a group
    // broadcaster's) or null.
    using RecorderMaker =
        std::function<LobbyRecorder(Window* parent, LobbyManager* manager, Window* lobby)>;

    LobbyEncoderTabWin(Window* parent, LobbyManager* manager);
    // The pane of a session window: its recorder broadcasts the window's game, not the room.
    static std::unique_ptr<LobbyEncoderTabWin> ForSession(Window* parent, LobbyManager* manager);
    ~LobbyEncoderTabWin() override;
    // The media tab and the log, then the encoder window.
    void CreateTabs() override;
    void ChangeBackgroundTexture(const Texture& texture) override;
    // The encoder records.
    bool IsMediaRunning() const override;
    Window* GetRecorderWindow() const { return recorder_.window.get(); }
    StreamingRecorderPane* GetRecorder() const { return recorder_.recorder; }
    EncoderWin* GetEncoderWin() const { return encoderWin_.get(); }
    // The program's recorder (none installed: an idle area that never records).
    static void SetRecorderMaker(RecorderMaker maker);

protected:
    void CreateMediaTab() override;

private:
    Window* parent_;
    // The lobby window a group broadcaster belongs to; none in a session window.
    Window* lobby_;
    LobbyRecorder recorder_;
    std::unique_ptr<EncoderWin> encoderWin_;
    StreamingHelper* helper_;
    LobbyManager* manager_;
};
