#include "app/onlinewin/streaming/streaminglogwin.h"

#include "app/toolkit/lists/listwindowentry.h"
#include "framework/draw/color.h"

namespace {

constexpr int kFontHeight = 13;
constexpr std::int16_t kNormalWeight = 400;

} // namespace

StreamingLogWin::StreamingLogWin(Window* parent)
    : GenericListWindow(parent, Font(SString("Arial"), kFontHeight), false) {}

void StreamingLogWin::AddLine(const SString& text) {
    while (entries.GetCount() >= kMaxLines)
        entries.RemoveAt(0);
    AddEntry(new StringLWEntry(text, kNormalWeight, ColorBlack));
    GoToEnd();
    UpdateView(1);
}

std::vector<std::string> StreamingLogWin::GetLines() const {
    std::vector<std::string> lines;
    for (int k = 0; k < entries.GetCount(); ++k)
        lines.emplace_back(entries[k]->GetText().GetStr());
    return lines;
}
