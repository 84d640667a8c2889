#pragma once
// StreamingLogWin: the log tab of a media pane, one line per event of the player or the
// encoder, the newest kept in view. StreamLogList: its list of lines, on a
// background darker than the pane's.
#include "app/toolkit/lists/genericlistwindow.h"
#include "framework/window/window.h"

#include <memory>
#include <string>
#include <vector>

class StreamingLogWin;

class StreamLogList : public GenericListWindow {
public:
    // How much darker than the pane's background colour the list is drawn.
    static constexpr int kDarkenPercent = 68;

    StreamLogList(StreamingLogWin* owner, const Font& font);

    // Appends a line of text in the weight and colour and keeps the newest line in view.
    void AddEntry(const SString& text, std::int16_t weight, std::int32_t colorName);
    using GenericListWindow::AddEntry;
    // The list's background: the colour darkened.
    void SetBaseColor(const Color& color);
    StreamingLogWin* GetOwner() const { return owner; }

private:
    StreamingLogWin* owner; // not owned
};

class StreamingLogWin : public Window {
public:
    // The most lines kept; older ones go.
    static constexpr int kMaxLines = 500;
    // The lines' weight (a thin line draws in the list's grey) and colour.
    static constexpr std::int16_t kLineWeight = 12;
    static constexpr std::int32_t kLineColor = 14;

    explicit StreamingLogWin(Window* parent);
    ~StreamingLogWin() override;

    void AddLine(const SString& text);
    std::vector<std::string> GetLines() const;
    StreamLogList* GetList() const { return list.get(); }

    // The texture's colour goes to the list, which draws it darker.
    void ChangeBackgroundTexture(const Texture& texture) override;
    // The list fills the pane.
    void Resize() override;

private:
    std::unique_ptr<StreamLogList> list;
};
