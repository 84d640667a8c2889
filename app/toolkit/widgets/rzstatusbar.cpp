/*
 * Keeps a list of panes and turns their widths into the edges the platform status bar expects.
 * Changes through SetIndicators and SetPaneInfo end in UpdatePanes, which sets the parts and then
 * places the embedded window from the rectangle the control reports. SetPaneWidth goes through the
 * same path, so resizing a pane also moves that window. The pane list can be filled before the
 * control exists; the layout then waits for a later UpdatePanes.
 */
#include "app/toolkit/widgets/rzstatusbar.h"

#include "framework/draw/geometry.h"
#include "framework/window/window.h"

#include <algorithm>

bool RZStatusBar::Create(plat::CWnd* parent, unsigned id) {
    return CStatusBarCtrl::Create(plat::WS_CHILD | plat::WS_VISIBLE | plat::SBARS_SIZEGRIP,
                                  plat::RECT{}, parent, id) &&
           SubclassWindow();
}

// Rebuilds the list from scratch, so widths and styles given earlier are lost. A refused call
// leaves the old panes in place.
bool RZStatusBar::SetIndicators(const unsigned* ids, int count) {
    if (ids == nullptr || count <= 0 || count > plat::SB_MAXPARTS)
        return false;
    panes.assign(static_cast<std::size_t>(count), Pane{});
    for (int i = 0; i < count; ++i) {
        panes[i].id = ids[i];
        panes[i].style = i == 0 ? kPaneStretch : 0;
    }
    UpdatePanes();
    return true;
}

// With duplicate command numbers the first pane wins.
int RZStatusBar::CommandToIndex(unsigned id) const {
    const auto found =
        std::find_if(panes.begin(), panes.end(), [id](const Pane& pane) { return pane.id == id; });
    return found == panes.end() ? -1 : static_cast<int>(found - panes.begin());
}

// The message pane also has number 0, so the answer 0 alone does not show that the index is
// outside.
unsigned RZStatusBar::GetItemID(int index) const {
    return index >= 0 && index < static_cast<int>(panes.size()) ? panes[index].id : 0;
}

bool RZStatusBar::SetPaneText(int index, const std::string& text) {
    return index >= 0 && index < static_cast<int>(panes.size()) && SetText(text.c_str(), index, 0);
}

void RZStatusBar::UpdatePanes() {
    if (panes.empty() || !GetSafeHwnd())
        return;
    plat::RECT client;
    plat::GetClientRect(GetSafeHwnd(), &client);
    // The message pane stretches; the indicators keep their widths at the right, the last one
    // reaching the edge.
    const int count = static_cast<int>(panes.size());
    // Each edge is a pane's right end, worked out from the right. With three panes of 90 in a
    // width of 600 the edges are 420, 510 and -1, where -1 means up to the bar's end. Pane 0 gets
    // the remaining 420 whatever its own width says. In a narrow bar the edges stop at 0.
    std::vector<int> edges(panes.size());
    int right = static_cast<int>(client.right);
    for (int i = count - 1; i >= 0; --i) {
        edges[i] = i == count - 1 ? -1 : std::max(0, right);
        right -= panes[i].width;
    }
    SetParts(count, edges.data());
    PlaceEmbeddedWindow();
}

void RZStatusBar::GetPaneInfo(int index, unsigned& id, unsigned& style, int& width) const {
    id = style = 0;
    width = 0;
    if (index < 0 || index >= static_cast<int>(panes.size()))
        return;
    id = panes[index].id;
    style = panes[index].style;
    width = panes[index].width;
}

void RZStatusBar::SetPaneInfo(int index, unsigned id, unsigned style, int width) {
    if (index < 0 || index >= static_cast<int>(panes.size()))
        return;
    panes[index] = Pane{id, style, width};
    UpdatePanes();
}

// For an index outside, the read gives zeros and the write is ignored, so nothing changes.
void RZStatusBar::SetPaneWidth(int pane, int width) {
    unsigned id = 0;
    unsigned style = 0;
    int previous = 0;
    GetPaneInfo(pane, id, style, previous);
    SetPaneInfo(pane, id, style, width);
}

// Without a window all three values are 0.
void RZStatusBar::GetBorders(int& horizontal, int& vertical, int& spacing) const {
    int borders[3] = {0, 0, 0};
    if (GetSafeHwnd())
        plat::SendMessage(GetSafeHwnd(), plat::SB_GETBORDERS, 0,
                          reinterpret_cast<plat::LPARAM>(borders));
    horizontal = borders[0];
    vertical = borders[1];
    spacing = borders[2];
}

// The three fields are set before the width, because SetPaneWidth already leads to
// PlaceEmbeddedWindow, which reads them.
void RZStatusBar::EmbedWindow(int pane, Window* window, int width) {
    embeddedPane = pane;
    embeddedWindow = window;
    embeddedWidth = width;
    SetPaneWidth(pane, width);
    PlaceEmbeddedWindow();
    if (GetSafeHwnd())
        plat::InvalidateRect(GetSafeHwnd(), nullptr, 1);
}

void RZStatusBar::PlaceEmbeddedWindow() {
    if (embeddedPane == -1 || !embeddedWindow)
        return;
    plat::RECT rect{};
    if (!GetRect(embeddedPane, &rect))
        return;
    unsigned id = 0;
    unsigned style = 0;
    int width = 0;
    GetPaneInfo(embeddedPane, id, style, width);
    if (!(style & kPaneNoBorders)) {
        int horizontal = 0;
        int vertical = 0;
        int spacing = 0;
        GetBorders(horizontal, vertical, spacing);
        rect.top += vertical;
        rect.bottom -= vertical;
        rect.left += horizontal + spacing;
        rect.right -= horizontal + spacing;
    }
    // The window starts one pixel left of and above the inner rectangle and ends at its right and
    // bottom. An inner rectangle from 512, 4 to 598, 20 gives position 511, 3 and size 87 by 17.
    embeddedWindow->SetPosSizePixel(Point(rect.left - 1, rect.top - 1),
                                    Size(rect.right - rect.left + 1, rect.bottom - rect.top + 1));
    embeddedWindow->Show();
}

// On a size change the control's own class procedure runs first, so the panes are spread over a
// bar that has already taken its new size.
plat::BOOL RZStatusBar::OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                 plat::LRESULT* result) {
    if (message != plat::WM_SIZE)
        return CStatusBarCtrl::OnWndMsg(message, wParam, lParam, result);
    *result = plat::CallControlClassProc(GetSafeHwnd(), message, wParam, lParam);
    // The width given to EmbedWindow is applied again here, replacing one set for that pane in
    // between.
    if (embeddedPane != -1)
        SetPaneWidth(embeddedPane, embeddedWidth); // places the window as well
    return 1;
}
