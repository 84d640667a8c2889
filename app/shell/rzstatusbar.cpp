/*
 * Ties status bar panes to command numbers by position: the number at place i of the list belongs
 * to pane i, and lookup, text and layout all rely on that. Panes are laid out only when the list
 * is filled and the window exists, so UpdatePanes has to run again after the window is made or its
 * width changes.
 */
#include "app/shell/rzstatusbar.h"

#include <algorithm>

bool RZStatusBar::Create(plat::CWnd* parent, unsigned id) {
    return CStatusBarCtrl::Create(plat::WS_CHILD | plat::WS_VISIBLE | plat::SBARS_SIZEGRIP,
                                  plat::RECT{}, parent, id);
}

bool RZStatusBar::SetIndicators(const unsigned* ids, int count) {
    if (ids == nullptr || count <= 0 || count > plat::SB_MAXPARTS)
        return false;
    indicators.assign(ids, ids + count);
    UpdatePanes();
    return true;
}

int RZStatusBar::CommandToIndex(unsigned id) const {
    const auto found = std::find(indicators.begin(), indicators.end(), id);
    // With a duplicate number the first pane wins.
    return found == indicators.end() ? -1 : static_cast<int>(found - indicators.begin());
}

unsigned RZStatusBar::GetItemID(int index) const {
    // The message pane has number 0 too, so a result of 0 does not prove that the index is
    // outside.
    return index >= 0 && index < static_cast<int>(indicators.size()) ? indicators[index] : 0;
}

bool RZStatusBar::SetPaneText(int index, const std::string& text) {
    return index >= 0 && index < static_cast<int>(indicators.size()) &&
           SetText(text.c_str(), index, 0);
}

void RZStatusBar::UpdatePanes() {
    if (indicators.empty() || !GetSafeHwnd())
        return;
    plat::RECT client;
    plat::GetClientRect(GetSafeHwnd(), &client);
    // The message pane stretches; the indicators keep their width at the right, the last one
    // reaching the edge.
    const int count = static_cast<int>(indicators.size());
    std::vector<int> edges(indicators.size());
    // Each edge is a pane's right end. With three panes in a width of 500 they are 320, 410 and
    // -1, where -1 means up to the border; in a narrow bar a negative edge is raised to 0.
    for (int i = 0; i < count; ++i)
        edges[i] =
            i == count - 1
                ? -1
                : std::max(0, static_cast<int>(client.right) - (count - 1 - i) * kIndicatorWidth);
    SetParts(count, edges.data());
}
