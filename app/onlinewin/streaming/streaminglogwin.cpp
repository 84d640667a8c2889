/*
 * Keeps a bounded, scrolling list of log lines inside a pane that it fills. AddLine passes each
 * text with the fixed weight and colour to the list, which drops old lines, appends the new one
 * and scrolls to it. The pane's texture reaches the list only as a colour.
 */
#include "app/onlinewin/streaming/streaminglogwin.h"

#include "app/toolkit/lists/listwindowentry.h"
#include "framework/draw/color.h"
#include "framework/draw/texture.h"

namespace {

constexpr int kLogFontHeight = 13;

} // namespace

StreamLogList::StreamLogList(StreamingLogWin* owner, const Font& font)
    : GenericListWindow(owner, font, false), owner(owner) {}

void StreamLogList::AddEntry(const SString& text, std::int16_t weight, std::int32_t colorName) {
    // Room is made before appending: at 500 lines one goes, and the new one makes 500 again.
    while (entries.GetCount() >= StreamingLogWin::kMaxLines)
        entries.RemoveAt(0);
    GenericListWindow::AddEntry(new StringLWEntry(text, weight, colorName));
    GoToEnd();
    UpdateView(1);
}

void StreamLogList::SetBaseColor(const Color& color) {
    // Darken is applied to a copy, because the caller's colour is const.
    Color darker(color);
    SetBackgroundColor(darker.Darken(kDarkenPercent));
}

StreamingLogWin::StreamingLogWin(Window* parent)
    : Window(parent, 0, 0),
      list(std::make_unique<StreamLogList>(this, Font(SString("Arial"), kLogFontHeight))) {
    list->Show();
}

StreamingLogWin::~StreamingLogWin() = default;

void StreamingLogWin::AddLine(const SString& text) {
    list->AddEntry(text, kLineWeight, kLineColor);
}

std::vector<std::string> StreamingLogWin::GetLines() const {
    std::vector<std::string> lines;
    for (int k = 0; k < list->GetLineCount(); ++k)
        lines.emplace_back(list->GetString(k).GetStr());
    return lines;
}

void StreamingLogWin::ChangeBackgroundTexture(const Texture& texture) {
    Window::ChangeBackgroundTexture(texture);
    list->SetBaseColor(texture.GetColor());
}

void StreamingLogWin::Resize() {
    list->SetPosSizePixel(Point(0, 0), GetOutputSizePixel());
}
