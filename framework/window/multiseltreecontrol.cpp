/*
 * Lets a tree whose platform control knows a single caret item hold several selected items. The
 * selection is kept nowhere but in each item's selected bit; SetItemState changes it and tells the
 * parent with notifications made to look like the platform's own. A button press runs from
 * OnWndMsg through DoBanding into a message loop that either draws a band and selects what it
 * touches, or ends as a click handled by DoPreSelection and then DoAction. Arrow keys and Shift
 * clicks share the anchor from which ranges are measured. MultiSelTreeControl forwards to this
 * tree.
 */
#include "framework/window/multiseltreecontrol.h"

#include <algorithm>

namespace {

// Stands for the caret in item states. It is masked out before a state goes to RZTreeCtrl and
// worked out from GetFocusedItem instead.
constexpr unsigned StateFocused = 0x1;
constexpr unsigned StateSelected = plat::TVIS_SELECTED;
constexpr plat::UINT_PTR BandTimerId = 1;
// In milliseconds: the pace at which the tree goes on scrolling while the pointer rests outside it
// during banding.
constexpr plat::UINT BandTimerPeriod = 75;

// Right and bottom edges are exclusive, so rectangles that merely touch do not meet: a row ending
// at 20 is not hit by a band starting at 20.
bool Intersects(const plat::RECT& a, const plat::RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Contains(const std::vector<TreeItem>& list, TreeItem item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

RZMultiSelTreeCtrl::RZMultiSelTreeCtrl(TreeControl* owner) : RZTreeCtrl(owner) {}

// Answers the former value, so a caller can put it back. UpdateSelectionForRect passes it to
// GetItemRect to choose the rectangle that a band has to touch.
int RZMultiSelTreeCtrl::SetBandingHit(int hit) {
    const int former = bandingHit;
    bandingHit = hit;
    return former;
}

bool RZMultiSelTreeCtrl::IsSelected(TreeItem item) const {
    return item != nullptr && (RZTreeCtrl::GetItemState(item, StateSelected) & StateSelected) != 0;
}

// Moves the platform's caret. The platform then deselects the former caret item and selects the
// new one, so callers that want to keep other selected bits must restore them, as SetItemState
// does.
bool RZMultiSelTreeCtrl::SelectItem(TreeItem item) {
    return Select(item, plat::TVGN_CARET);
}

// Switching off reduces the selection to the caret item at most. With A, B and C selected and the
// caret on B, A and C are deselected, and B is then selected anew. Answers the former mode.
bool RZMultiSelTreeCtrl::SetMultiSelect(bool on) {
    const bool former = IsMultiSelect();
    if (former && !on) {
        const TreeItem caret = GetFocusedItem();
        const bool caretSelected = IsSelected(caret);
        // Must run while multiple selection is still on, since SetItemState sends its
        // notifications for each item only in that mode.
        SelectAllIgnore(false, caret);
        if (caret != nullptr && !caretSelected)
            SetSelectedBit(caret, false);
        multiSelect = 0;
        if (caretSelected) {
            // Selecting the item that already has the caret would change nothing, so the caret is
            // taken off first. The mode is off by now, which makes this an ordinary single
            // selection.
            SelectItem(nullptr);
            SelectItem(caret);
        }
    }
    multiSelect = on ? 1 : 0;
    return former;
}

unsigned RZMultiSelTreeCtrl::GetItemState(TreeItem item, unsigned mask) const {
    unsigned state = RZTreeCtrl::GetItemState(item, mask & ~StateFocused);
    if ((mask & StateFocused) && item != nullptr && item == GetFocusedItem())
        state |= StateFocused;
    return state;
}

// Sets or clears the platform's selected bit alone, without notifications.
bool RZMultiSelTreeCtrl::SetSelectedBit(TreeItem item, bool select) {
    return RZTreeCtrl::SetItemState(item, select ? StateSelected : 0, StateSelected);
}

// Changes caret and selection independently, though the platform ties them together. Example: A is
// selected and has the caret, and B, unselected, is to get the focus only. A loses the caret and
// gets its bit back, B becomes the caret and is selected by the platform, then B's bit is cleared
// again. A stays selected and B has only the caret. False means a null item, a refused caret move
// or a refused selection change.
bool RZMultiSelTreeCtrl::SetItemState(TreeItem item, unsigned state, unsigned mask) {
    // In single selection the caret is the selection: setting the focus selects the item, and
    // clearing the focus alone does nothing.
    if (!IsMultiSelect()) {
        bool done = true;
        if (mask & ~StateFocused)
            done = RZTreeCtrl::SetItemState(item, state & ~StateFocused, mask & ~StateFocused);
        if ((mask & StateFocused) && (state & StateFocused))
            done = SelectItem(item) && done;
        return done;
    }
    if (item == nullptr)
        return false;
    const TreeItem caret = GetFocusedItem();
    const bool wasCaret = item == caret;
    const bool caretSelected = caret != nullptr && IsSelected(caret);
    const bool wasSelected = IsSelected(item);
    unsigned platformState = state & ~StateFocused;
    unsigned platformMask = mask & ~StateFocused;
    bool clearAgain = false;
    if ((mask & StateFocused) && (state & StateFocused)) {
        if (!wasCaret && caretSelected) {
            // Taking the caret off before moving it lets the old item's bit be restored first;
            // moving the caret directly would deselect that item.
            SelectItem(nullptr);
            SetSelectedBit(caret, true);
            plat::UpdateWindow(m_hWnd);
        }
        if (!SelectItem(item))
            return false;
        // The caret move has already selected the item, so the step below need not do it. An item
        // that was the caret but unselected is the exception: SelectItem changed nothing there,
        // and its bit is still to be set.
        if ((platformMask & StateSelected) && (platformState & StateSelected) &&
            (!wasCaret || caretSelected))
            platformMask &= ~StateSelected;
        if (!(mask & StateSelected) && !wasSelected)
            clearAgain = true;
    } else if ((mask & StateFocused) && wasCaret) {
        // Removing the caret also clears the item's selected bit, which is put back if it was set.
        SelectItem(nullptr);
        if (wasSelected)
            SetSelectedBit(item, true);
        if ((platformMask & StateSelected) && (platformState & StateSelected))
            platformMask &= ~StateSelected;
    }
    if (clearAgain)
        SetSelectedBit(item, false);
    // Only a real change is announced. The parent is asked first, and a non-zero answer leaves the
    // bit as it was; a caret move made above is not taken back.
    if ((platformMask & StateSelected) &&
        IsSelected(item) != ((platformState & StateSelected) != 0)) {
        const bool select = (platformState & StateSelected) != 0;
        plat::NMTREEVIEW change;
        // A newly selected item is reported as the new item, a deselected one as the old item; the
        // other half of the structure stays without an item.
        plat::TVITEM& node = select ? change.itemNew : change.itemOld;
        node.mask = plat::TVIF_HANDLE | plat::TVIF_PARAM;
        node.hItem = item;
        node.lParam = GetItemData(item);
        change.hdr.code = plat::TVN_SELCHANGINGA;
        if (_SendNotify(&change.hdr) != 0)
            return false;
        SetSelectedBit(item, select);
        change.hdr.code = plat::TVN_SELCHANGEDA;
        _SendNotify(&change.hdr);
    }
    platformMask &= ~StateSelected;
    if (platformMask != 0)
        RZTreeCtrl::SetItemState(item, platformState, platformMask);
    return true;
}

// Moves only the caret and leaves the selection alone; null takes the caret away. Answers 0 if
// there is no caret to take.
int RZMultiSelTreeCtrl::FocusItem(TreeItem item) {
    if (item != nullptr)
        return SetItemState(item, StateFocused, StateFocused) ? 1 : 0;
    const TreeItem caret = GetFocusedItem();
    return caret != nullptr && SetItemState(caret, 0, StateFocused) ? 1 : 0;
}

TreeItem RZMultiSelTreeCtrl::GetFirstSelectedItem() const {
    for (TreeItem node = GetRootItem(); node != nullptr; node = NextVisible(node))
        if (IsSelected(node))
            return node;
    return nullptr;
}

// The item serves only as the starting place, so a loop may deselect it before asking for the next
// one.
TreeItem RZMultiSelTreeCtrl::GetNextSelectedItem(TreeItem item) const {
    for (TreeItem node = NextVisible(item); node != nullptr; node = NextVisible(node))
        if (IsSelected(node))
            return node;
    return nullptr;
}

// Counts by walking the tree; no separate counter exists that could disagree with the items' bits.
int RZMultiSelTreeCtrl::GetSelectedCount() const {
    int count = 0;
    for (TreeItem node = GetFirstSelectedItem(); node != nullptr; node = GetNextSelectedItem(node))
        ++count;
    return count;
}

void RZMultiSelTreeCtrl::GetSelectedList(std::vector<TreeItem>& list) const {
    list.clear();
    for (TreeItem node = GetFirstSelectedItem(); node != nullptr; node = GetNextSelectedItem(node))
        list.push_back(node);
}

int RZMultiSelTreeCtrl::SelectAll(bool select) {
    return SelectAllIgnore(select, nullptr);
}

// Calls SetItemState only for items whose state differs, so unchanged items cause no
// notifications. When selecting, the answer is the number of items visited, including the ignored
// one and those selected before: five items of which two were selected give 5. Deselecting gives
// 0.
int RZMultiSelTreeCtrl::SelectAllIgnore(bool select, TreeItem item) {
    int visited = 0;
    for (TreeItem node = GetRootItem(); node != nullptr; node = NextVisible(node)) {
        ++visited;
        if (node != item && IsSelected(node) != select)
            SetItemState(node, select ? StateSelected : 0, StateSelected);
    }
    return select ? visited : 0;
}

// The ends may come in either order; whichever the walk meets first starts the range. With items 1
// to 6, the ends 5 and 2 and clearOthers set, 1 is cleared, 2 to 5 are selected and 6 is cleared.
// Both ends must lie on the walk from the root.
void RZMultiSelTreeCtrl::SelectRange(TreeItem first, TreeItem last, bool clearOthers) {
    TreeItem node = GetRootItem();
    for (; node != nullptr && node != first && node != last; node = NextVisible(node))
        if (clearOthers && IsSelected(node))
            SetItemState(node, 0, StateSelected);
    if (node == nullptr)
        return;
    const TreeItem other = node == first ? last : first;
    SetItemState(node, StateSelected, StateSelected);
    node = NextVisible(node);
    // With equal ends the range is the single item selected above, and the walk must not look for
    // a second end.
    if (first != last) {
        for (; node != nullptr; node = NextVisible(node)) {
            SetItemState(node, StateSelected, StateSelected);
            if (node == other) {
                node = NextVisible(node);
                break;
            }
        }
    }
    for (; clearOthers && node != nullptr; node = NextVisible(node))
        if (IsSelected(node))
            SetItemState(node, 0, StateSelected);
}

// Answers whether the caret was among the items visited, not whether a selection changed; OnNotify
// relies on this when a branch closes.
bool RZMultiSelTreeCtrl::SelectChildren(TreeItem item, bool select, bool recurse) {
    bool caretVisited = false;
    const TreeItem caret = GetFocusedItem();
    for (TreeItem child = GetChildItem(item); child != nullptr; child = GetNextSiblingItem(child)) {
        caretVisited = caretVisited || child == caret;
        if (IsSelected(child) != select)
            SetItemState(child, select ? StateSelected : 0, StateSelected);
        // The recursive call stands first in the condition, so a caret found earlier does not keep
        // the deeper items from being handled.
        if (recurse && IsExpanded(child))
            caretVisited = SelectChildren(child, select, true) || caretVisited;
    }
    return caretVisited;
}

// Sends a notification to the parent in the tree's name and answers what the parent says, or 0
// without a parent, which SetItemState takes as consent.
plat::LRESULT RZMultiSelTreeCtrl::_SendNotify(plat::NMHDR* header) {
    header->hwndFrom = m_hWnd;
    header->idFrom = static_cast<plat::UINT_PTR>(plat::GetDlgCtrlID(m_hWnd));
    // The mark is set only while the parent handles the message. The former value is restored
    // rather than 0, because the parent may change the selection from its handler and so nest
    // these calls.
    const int before = emulatedNotify;
    emulatedNotify = 1;
    const plat::HWND parent = plat::GetParent(m_hWnd);
    const plat::LRESULT answer = parent != nullptr
                                     ? plat::SendMessage(parent, plat::WM_NOTIFY, header->idFrom,
                                                         reinterpret_cast<plat::LPARAM>(header))
                                     : 0;
    emulatedNotify = before;
    return answer;
}

// Settles what a press does before the click itself. Shift with the left button selects from the
// anchor to the item, and Control added to it keeps the other items; Control with the right button
// only notes the anchor. Without modifiers an unselected item becomes the only selected one.
// Control with the left button changes no selection here, as DoAction does the toggling.
void RZMultiSelTreeCtrl::DoPreSelection(TreeItem item, bool left, unsigned keyFlags) {
    const bool shift = (keyFlags & KeyShift) != 0;
    const bool control = (keyFlags & KeyControl) != 0;
    if (left && shift) {
        // The anchor stays after the first Shift click, so later ones stretch or shrink the range
        // from the same item.
        if (anchor == nullptr)
            anchor = GetFocusedItem();
        SelectRange(anchor, item, !control);
        FocusItem(item);
        return;
    }
    if (!left && shift)
        return;
    if (!left && control) {
        anchor = item;
        return;
    }
    if (!control && !IsSelected(item)) {
        SelectAllIgnore(false, item);
        SetItemState(item, StateFocused | StateSelected, StateFocused | StateSelected);
    }
    if (left)
        anchor = nullptr;
}

// Completes the click and reports it to the parent. Shift is left out because DoPreSelection has
// already built the range, and the right button changes no selection here.
plat::LRESULT RZMultiSelTreeCtrl::DoAction(TreeItem item, bool left, unsigned keyFlags,
                                           const Point&) {
    if (left && !(keyFlags & KeyShift)) {
        if (keyFlags & KeyControl) {
            SetItemState(item, IsSelected(item) ? 0 : StateSelected, StateSelected);
        } else {
            SelectAllIgnore(false, item);
            SetItemState(item, StateSelected, StateSelected);
        }
        // Comes after the toggle. If Control has just deselected the item, FocusItem gives it the
        // caret and leaves it unselected.
        FocusItem(item);
    }
    if (plat::GetFocus() != m_hWnd)
        plat::SetFocus(m_hWnd);
    plat::NMTREEVIEW click;
    click.hdr.code = left ? plat::NM_CLICK : plat::NM_RCLICK;
    click.itemNew.mask = plat::TVIF_HANDLE | plat::TVIF_PARAM;
    click.itemNew.hItem = item;
    click.itemNew.lParam = GetItemData(item);
    return _SendNotify(&click.hdr);
}

// DrawFocusRect inverts pixels, so drawing the same rectangle again erases it. Drawings must
// therefore come in pairs, which TrackBand keeps track of with its drawn flag.
void RZMultiSelTreeCtrl::DrawBand(const plat::RECT& band) {
    const plat::HDC dc = plat::GetDC(m_hWnd);
    plat::DrawFocusRect(dc, band);
    plat::ReleaseDC(m_hWnd, dc);
}

// Runs the band loop until the button is released, Escape is pressed or the capture is lost;
// `last` receives the message that ended it. Answers whether banding took place.
bool RZMultiSelTreeCtrl::TrackBand(bool left, unsigned keyFlags, const Point& press,
                                   plat::MSG& last) {
    const bool modified = (keyFlags & (KeyShift | KeyControl)) != 0;
    std::vector<TreeItem> before;
    // Without a modifier the list stays empty, so the band alone decides what is selected.
    if (modified)
        GetSelectedList(before);
    plat::RECT firstRow{};
    const int rowHeight = GetItemRect(GetRootItem(), &firstRow, false)
                              ? static_cast<int>(firstRow.bottom - firstRow.top)
                              : 0;
    // The press is kept in tree coordinates, so it stays with its row while the tree scrolls.
    // Vertical scrolling counts in rows: a press at y 30 with scroll position 4 and rows of 16
    // gives 94, and after scrolling to 6 the band starts at 94 - 96 = -2, above the visible area.
    const Point start(press.X() + plat::TreeView_GetScrollPos(m_hWnd, plat::SB_HORZ),
                      press.Y() + plat::TreeView_GetScrollPos(m_hWnd, plat::SB_VERT) * rowHeight);
    plat::SetTimer(m_hWnd, BandTimerId, BandTimerPeriod, nullptr);
    bool banding = false;
    bool drawn = false;
    plat::RECT band{};
    plat::POINT pointer{press.X(), press.Y()};
    // Handles one pointer position. Nothing happens until the pointer has moved further than
    // DragDistance in one direction; until then the press still counts as a click.
    const auto track = [&](plat::POINT pt) {
        if (!banding) {
            if (std::abs(pt.x - press.X()) <= plat::DragDistance &&
                std::abs(pt.y - press.Y()) <= plat::DragDistance)
                return;
            banding = true;
            if (!modified) {
                SelectAll(false);
                plat::UpdateWindow(m_hWnd);
            }
        } else if (drawn) {
            // The old band is erased before scrolling or selecting changes the pixels beneath it;
            // otherwise the second drawing would leave traces.
            DrawBand(band);
            drawn = false;
        }
        plat::RECT client;
        plat::GetClientRect(m_hWnd, &client);
        if (pt.y < 0)
            plat::SendMessage(m_hWnd, plat::WM_VSCROLL, plat::SB_LINEUP, 0);
        else if (pt.y > client.bottom)
            plat::SendMessage(m_hWnd, plat::WM_VSCROLL, plat::SB_LINEDOWN, 0);
        if (pt.x < 0)
            plat::SendMessage(m_hWnd, plat::WM_HSCROLL, plat::SB_LINELEFT, 0);
        else if (pt.x > client.right)
            plat::SendMessage(m_hWnd, plat::WM_HSCROLL, plat::SB_LINERIGHT, 0);
        // Read after the scrolling above, so that the band's start matches the new position.
        const int x0 = start.X() - plat::TreeView_GetScrollPos(m_hWnd, plat::SB_HORZ);
        const int y0 = start.Y() - plat::TreeView_GetScrollPos(m_hWnd, plat::SB_VERT) * rowHeight;
        // Right and bottom are exclusive, so 1 is added: a pointer straight below the start still
        // gives a band one pixel wide that can touch rows.
        band = plat::RECT{std::min<int>(x0, pt.x), std::min<int>(y0, pt.y),
                          std::max<int>(x0, pt.x) + 1, std::max<int>(y0, pt.y) + 1};
        // This ends by painting the changed rows, so the band is drawn on a finished picture and
        // can be erased later.
        UpdateSelectionForRect(band, keyFlags, before);
        DrawBand(band);
        drawn = true;
    };
    const plat::UINT up = left ? plat::WM_LBUTTONUP : plat::WM_RBUTTONUP;
    while (plat::GetCapture() == m_hWnd) {
        if (!plat::GetMessage(&last, nullptr, 0, 0)) {
            // The loop has swallowed the quit message, so it is posted again for the outer loop.
            // The emptied message tells DoBanding that there is nothing to pass on.
            plat::PostQuitMessage(static_cast<int>(last.wParam));
            last = plat::MSG{};
            break;
        }
        if (last.message == plat::WM_KEYDOWN && last.wParam == plat::VK_ESCAPE) {
            SelectAll(false);
            break;
        }
        if (last.message == plat::WM_TIMER && last.hwnd == m_hWnd && last.wParam == BandTimerId) {
            plat::RECT client;
            plat::GetClientRect(m_hWnd, &client);
            const bool inside = pointer.x >= 0 && pointer.y >= 0 && pointer.x < client.right &&
                                pointer.y < client.bottom;
            // A resting pointer sends no moves, so the timer repeats the last position, and each
            // tick scrolls one step further.
            if (!inside && banding)
                track(pointer);
            continue;
        }
        if (last.message == plat::WM_MOUSEMOVE && last.hwnd == m_hWnd) {
            pointer = plat::POINT{plat::PointParamX(last.lParam), plat::PointParamY(last.lParam)};
            track(pointer);
            continue;
        }
        if (last.message == up || last.message == plat::WM_LBUTTONUP ||
            last.message == plat::WM_RBUTTONUP)
            break;
        // Other messages are still delivered, so painting and timers of other windows go on during
        // the loop.
        plat::DispatchMessage(&last);
    }
    plat::KillTimer(m_hWnd, BandTimerId);
    if (plat::GetCapture() == m_hWnd)
        plat::ReleaseCapture();
    // Erases the band that is still on the screen.
    if (drawn)
        DrawBand(band);
    return banding;
}

void RZMultiSelTreeCtrl::DoBanding(bool left, unsigned keyFlags, const Point& point) {
    if (plat::GetFocus() != m_hWnd)
        plat::SetFocus(m_hWnd);
    // TrackBand loops only while this window holds the capture, so it is taken first.
    plat::SetCapture(m_hWnd);
    plat::MSG last;
    const bool banded = TrackBand(left, keyFlags, point, last);
    if (!banded) {
        // A plain click clears the selection even where it hits no item.
        if (!(keyFlags & (KeyShift | KeyControl)))
            SelectAll(false);
        const TreeItem item = HitTest(point, nullptr);
        if (item != nullptr) {
            DoPreSelection(item, left, keyFlags);
            DoAction(item, left, keyFlags, point);
        }
    }
    // This notification names no item and is sent after banding as well as after a click.
    plat::NMHDR click;
    click.code = left ? plat::NM_CLICK : plat::NM_RCLICK;
    _SendNotify(&click);
    // The button release ended the loop without being dispatched, so it is delivered now that the
    // work is done.
    if (last.message != 0)
        plat::DispatchMessage(&last);
}

// Brings the selection in line with the band; the list holds what was selected at the press. Rows
// the band reaches are selected, and unlisted rows it leaves are deselected again. With Control,
// listed rows are reversed: one selected before loses its selection inside the band and regains it
// outside.
void RZMultiSelTreeCtrl::UpdateSelectionForRect(const plat::RECT& rect, unsigned keyFlags,
                                                std::vector<TreeItem>& list) {
    for (TreeItem node = GetRootItem(); node != nullptr; node = NextVisible(node)) {
        plat::RECT row{};
        if (!GetItemRect(node, &row, bandingHit != 0))
            continue;
        const bool inside = Intersects(row, rect);
        const bool selected = IsSelected(node);
        const bool listed = Contains(list, node);
        if (inside && !selected && !listed) {
            SetItemState(node, StateSelected, StateSelected);
        } else if (inside) {
            if ((keyFlags & KeyControl) && listed)
                SetItemState(node, 0, StateSelected);
            else if ((keyFlags & KeyShift) && listed)
                list.erase(std::find(list.begin(), list.end(), node));
        } else if (selected && !listed) {
            SetItemState(node, 0, StateSelected);
        } else if (listed && !selected) {
            SetItemState(node, StateSelected, StateSelected);
        }
    }
    plat::UpdateWindow(m_hWnd);
}

// Does nothing here; OnWndMsg calls it at each left or right press, before it looks at the
// selection mode.
void RZMultiSelTreeCtrl::BeforeButtonDown(const Point&) {}

void RZMultiSelTreeCtrl::OnButtonDown(bool left, unsigned keyFlags, const Point& point) {
    DoBanding(left, keyFlags, point);
}

void RZMultiSelTreeCtrl::OnArrowKey(plat::WPARAM key, plat::LRESULT* result) {
    // Noted before the default handling, which may move the caret.
    const TreeItem noted = GetFocusedItem();
    if (anchor == nullptr)
        anchor = noted;
    const bool shift = plat::GetKeyState(static_cast<int>(plat::VK_SHIFT)) < 0;
    const bool control = plat::GetKeyState(static_cast<int>(plat::VK_CONTROL)) < 0;
    if (!shift && !control) {
        // A plain arrow ends any range. The extra selections are cleared before the platform moves
        // its own.
        anchor = nullptr;
        SelectAll(false);
    }
    *result = DefWindowProc(plat::WM_KEYDOWN, key, 0);
    if (!(shift || control) || noted == nullptr)
        return;
    // At the first or last item there is no neighbour, so the range or caret stays at the noted
    // item. Otherwise, with the caret on item 3, Shift and Down set the anchor to 3 and select 3
    // and 4.
    TreeItem target = key == plat::VK_UP ? GetPrevVisibleItem(noted) : NextVisible(noted);
    if (target == nullptr)
        target = noted;
    if (shift)
        SelectRange(anchor, target, true);
    else
        FocusItem(target);
}

bool RZMultiSelTreeCtrl::OnNotify(plat::NMHDR* header, plat::LRESULT* result) {
    if (header->code == plat::TVN_ITEMEXPANDINGA && IsMultiSelect()) {
        const auto* change = reinterpret_cast<plat::NMTREEVIEW*>(header);
        const TreeItem item = change->itemNew.hItem;
        // Before a branch closes, its items are deselected, as the selection walks would no longer
        // reach them. If the caret was among them the platform would move it to the closing item
        // and select that, so the caret is taken off first unless that item is selected anyway.
        if (change->action != plat::TVE_EXPAND && SelectChildren(item, false, true) &&
            !IsSelected(item))
            SelectItem(nullptr);
    }
    return RZTreeCtrl::OnNotify(header, result);
}

// Answers 1 with the result set when the message is dealt with here; 0 leaves it to the default
// handling.
plat::BOOL RZMultiSelTreeCtrl::OnWndMsg(plat::UINT message, plat::WPARAM wParam,
                                        plat::LPARAM lParam, plat::LRESULT* result) {
    const bool buttonDown = message == plat::WM_LBUTTONDOWN || message == plat::WM_RBUTTONDOWN;
    if (buttonDown) {
        const Point point(plat::PointParamX(lParam), plat::PointParamY(lParam));
        BeforeButtonDown(point);
        if (!IsMultiSelect())
            return RZTreeCtrl::OnWndMsg(message, wParam, lParam, result);
        unsigned flags = 0;
        HitTest(point, &flags);
        // The state icon counts as a check box only with the check-box style. Presses on it or on
        // the expand button stay with the platform and change no selection here.
        const bool checkBoxes = (plat::GetWindowStyle(m_hWnd) & plat::TVS_CHECKBOXES) != 0;
        if ((flags & plat::TVHT_ONITEMBUTTON) ||
            (checkBoxes && (flags & plat::TVHT_ONITEMSTATEICON)))
            return 0;
        OnButtonDown(message == plat::WM_LBUTTONDOWN, static_cast<unsigned>(wParam), point);
        *result = 0;
        return 1;
    }
    if (IsMultiSelect() && message == plat::WM_KEYDOWN &&
        (wParam == plat::VK_UP || wParam == plat::VK_DOWN)) {
        OnArrowKey(wParam, result);
        return 1;
    }
    // The default handling runs first, so the focus has changed by the time the items are updated.
    // Each selected item is updated, because the platform itself knows only about the caret item.
    if (IsMultiSelect() && (message == plat::WM_SETFOCUS || message == plat::WM_KILLFOCUS)) {
        *result = DefWindowProc(message, wParam, lParam);
        for (TreeItem node = GetFirstSelectedItem(); node != nullptr;
             node = GetNextSelectedItem(node))
            UpdateItem(node);
        return 1;
    }
    return RZTreeCtrl::OnWndMsg(message, wParam, lParam, result);
}

// ---- MultiSelTreeControl ----

RZMultiSelTreeCtrl* MultiSelTreeControl::MultiTree() const {
    // Gives null if there is no tree or it is of another kind; the methods below then answer null
    // or 0.
    return dynamic_cast<RZMultiSelTreeCtrl*>(treeCtrl);
}

TreeItem MultiSelTreeControl::GetFirstSelected() {
    RZMultiSelTreeCtrl* tree = MultiTree();
    return tree != nullptr ? tree->GetFirstSelectedItem() : nullptr;
}

TreeItem MultiSelTreeControl::GetNextSelected(TreeItem item) {
    RZMultiSelTreeCtrl* tree = MultiTree();
    return tree != nullptr ? tree->GetNextSelectedItem(item) : nullptr;
}

int MultiSelTreeControl::SelectAll(bool select) {
    RZMultiSelTreeCtrl* tree = MultiTree();
    return tree != nullptr ? tree->SelectAll(select) : 0;
}

// Creates the kind of tree that MultiTree looks for; the new object passes to the caller.
RZTreeCtrl* MultiSelTreeControl::NewPCBTreeCtrl() {
    return new RZMultiSelTreeCtrl(this);
}
