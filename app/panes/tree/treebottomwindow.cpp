/*
 * Draws the result of one row of a list as three bars with texts beside them. ShowRow keeps a
 * pointer to the list and asks for a repaint; Paint then gets its lines from Texts, which reads
 * the list afresh. The list must therefore stay alive while it is shown. Resize sets the bar
 * length and line height that Paint uses.
 */
#include "app/panes/tree/treebottomwindow.h"

#include "app/game/tree/notastatistic.h"
#include "app/panes/tree/treenotawindow.h"
#include "framework/draw/brush.h"
#include "framework/draw/pen.h"
#include "framework/window/inputevent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Adding n / 2 rounds to the nearest per cent: 2 of 3 gives (200 + 1) / 3 = 67. Rounded shares
// need not add up to 100; three equal ones give 99.
int Share(std::uint32_t part, std::uint32_t n) {
    return n == 0 ? 0 : static_cast<int>((part * 100 + n / 2) / n);
}

SString Line(const char* label, std::uint32_t count, int share) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %u = %d%%", label, count, share);
    return SString(text);
}

} // namespace

TreeBottomWindow::TreeBottomWindow(TreeNotaWindow* pane)
    : Window(pane, 0, WinKindChild), pane(pane) {}

void TreeBottomWindow::SetFont(const Font& font) {
    Font own(font);
    // The lower limit of 8 keeps small fonts readable: 14 becomes 12, 9 becomes 8 and 30 becomes
    // 22.
    own.ChangeHeight(std::min(std::max(own.GetHeight() - 2, 8), 22));
    ChangeFont(own);
}

int TreeBottomWindow::PreferredHeight() {
    return 3 * (GetTextSize("Xg", 0, 2).Height() + 2);
}

void TreeBottomWindow::Resize() {
    const Size size = GetSizePixel();
    barLength = static_cast<int>(size.Width() * 0.4);
    // Leaves 3 pixels above and below: a height of 66 gives lines of 20. At least 1 keeps a tiny
    // pane's lines apart.
    lineHeight = std::max((size.Height() - 6) / 3, 1);
}

void TreeBottomWindow::MouseButtonDown(const MouseEvent& event) {
    MouseEvent copy(event);
    pane->onMouse.Call(&copy);
}

void TreeBottomWindow::ShowRow(const NotaStatistic* shown, int shownRow) {
    list = shown;
    row = shownRow;
    Invalidate();
}

std::vector<SString> TreeBottomWindow::Texts() const {
    // Checked at each call, so a list that has shrunk since ShowRow gives no texts.
    if (!list || row < 0 || row >= list->count)
        return {};
    const StatisticItem& s = list->statistics[row];
    const std::uint32_t n = s.GetResultCount();
    if (n == 0 && s.games == 0)
        return {};
    std::vector<SString> texts{Line("1-0:", s.whiteWins, Share(s.whiteWins, n)),
                               Line("1/2:", s.draws, Share(s.draws, n)),
                               Line("0-1:", s.blackWins, Share(s.blackWins, n))};
    char games[64];
    const std::uint32_t all = pane->GetTotals().GetResultCount();
    // The share of all results appears when every game has a result: 30 of 120 is "N = 30 (25%)".
    // Otherwise the game count follows: "N = 0 (5)".
    if (s.games == n && all > 0)
        std::snprintf(games, sizeof games, "N = %u (%d%%)", n,
                      static_cast<int>(std::lround(n * 100.0 / all)));
    else if (s.games == n)
        std::snprintf(games, sizeof games, "N = %u", n);
    else
        std::snprintf(games, sizeof games, "N = %u (%u)", n, s.games);
    texts.emplace_back(games);
    return texts;
}

void TreeBottomWindow::Paint(const CRectangle& /*area*/) {
    Erase();
    const std::vector<SString> texts = Texts();
    // Past this test the list and row are valid and there are four texts.
    if (texts.empty())
        return;
    const StatisticItem& s = list->statistics[row];
    const std::uint32_t n = s.GetResultCount();
    const int x = barLength + 9;
    for (int line = 0; line < 3; ++line)
        DrawTextA(Point(x, 3 + line * lineHeight), texts[static_cast<std::size_t>(line)], 0,
                  texts[static_cast<std::size_t>(line)].Len());
    const SString& games = texts[3];
    DrawTextA(Point(x + GetTextSize("1-0: 123456789 (=50%)", 0, 21).Width(), 3), games, 0,
              games.Len());
    ChangePen(Pen(Color(ColorBlack)));
    ChangeFillInBrush(Brush(Color(ColorWhite)));
    // The white box goes first, as it would cover the bars.
    DrawRect(CRectangle(3, 3, 3 + barLength, 3 + 3 * lineHeight));
    const ColorName colours[] = {ColorDarkGreen, ColorOlive, ColorDarkRed};
    const std::uint32_t counts[] = {s.whiteWins, s.draws, s.blackWins};
    for (int line = 0; line < 3; ++line) {
        const int length = barLength * Share(counts[line], n) / 100;
        const int top = 3 + line * lineHeight;
        if (length > 0)
            Erase(Color(colours[line]), CRectangle(3, top, 3 + length, top + lineHeight));
    }
}
