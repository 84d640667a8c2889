/*
 * Shows a menu as a row of toolbar buttons, with button position, button command id and menu
 * position being the same number, and opens the drop-down that belongs to the chosen button. A
 * left click opens it directly, while the keyboard, screen readers and moves to a neighbouring
 * title store the position in current and post MenuBarOpenMessage, whose handler calls OpenPopup.
 * OpenPopup stays inside TrackMenu until the drop-down closes; meanwhile a message filter passes
 * input through trackedBar to MenuInput, which can end the menu and ask for another. The items of
 * a drop-down are switched to owner drawing as it opens, then measured and painted here in a flat
 * or a 3D look. UpdateSettings picks that look, the font and the window size, so it has to run
 * after the buttons exist.
 */
#include "framework/window/menubar.h"

#include "framework/draw/color.h"
#include "framework/window/alphatoolbar.h"
#include "platform/controls/commoncontrols.h"
#include "platform/controls/controlwnd.h"
#include "platform/system/messagequeue.h"
#include "platform/window/accessibility.h"
#include "platform/window/gdi.h"
#include "platform/window/syscolor.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

namespace {

// The bar whose drop-down is being tracked; at most one at a time.
CMenuBar* trackedBar = nullptr;

// The top-level text's mnemonic: the character after the first single ampersand, upper-cased.
int Mnemonic(const std::string& text) {
    // A doubled ampersand stands for a literal one, so the search resumes behind the pair. "A&&B
    // &C" skips the pair at 1 and gives 'C' from the ampersand at 5. A trailing ampersand has no
    // character after it and ends the loop.
    for (std::size_t at = text.find('&'); at != std::string::npos && at + 1 < text.size();
         at = text.find('&', at + 2)) {
        if (text[at + 1] != '&')
            return std::toupper(static_cast<unsigned char>(text[at + 1]));
    }
    // Zero means no mnemonic; OpenMenu relies on it matching no key.
    return 0;
}

plat::UINT HiWord(plat::WPARAM value) {
    return plat::UINT((value >> 16) & 0xFFFF);
}

plat::POINT ScreenPoint(plat::HWND hwnd, plat::LPARAM lParam) {
    plat::POINT point{plat::PointParamX(lParam), plat::PointParamY(lParam)};
    plat::ClientToScreen(hwnd, &point);
    return point;
}

} // namespace

CMenuBar::CMenuBar() = default;

CMenuBar::~CMenuBar() {
    // A bar destroyed while its drop-down is tracked has to withdraw from the filter, which would
    // otherwise call MenuInput on a dead object.
    if (trackedBar == this) {
        trackedBar = nullptr;
        plat::SetMenuFilter(nullptr);
    }
    if (barFont != nullptr)
        plat::DeleteObject(barFont);
}

// The window starts with an empty rectangle and, through CCS_NORESIZE, doesn't size itself.
// UpdateSettings gives it its extent once BuildButtons has filled it.
plat::BOOL CMenuBar::Create(plat::CWnd* parent, plat::UINT id) {
    plat::DWORD style = plat::WS_CHILD | plat::WS_VISIBLE | plat::TBSTYLE_FLAT |
                        plat::CCS_NODIVIDER | plat::CCS_NORESIZE;
    if (!CToolBarCtrl::Create(style, plat::RECT{0, 0, 0, 0}, parent, id))
        return 0;
    return SubclassWindow() ? 1 : 0;
}

// Reuses the bar's own menu object for every load and ignores the second argument. Item images
// have to be loaded after this call, because a successful load clears them.
plat::BOOL CMenuBar::LoadMenuBar(plat::UINT resourceId, int) {
    if (!barMenu)
        barMenu = std::make_unique<CMenuInBar>();
    barMenu->DestroyMenu();
    menu = barMenu.get();
    if (!barMenu->LoadMenu(resourceId & 0xFFFF)) {
        // The menu object is empty after the failed load. With the pointer null, GetSubMenu,
        // SetButtonText and OpenMenu give up early instead of working on it.
        menu = nullptr;
        return 0;
    }
    images.clear();
    return BuildButtons(plat::BTNS_AUTOSIZE | plat::BTNS_SHOWTEXT);
}

// Shows a menu the bar doesn't own: a plain pointer is kept, so the menu has to live as long as
// the bar uses it. Unlike LoadMenuBar, this keeps the item images already loaded.
plat::BOOL CMenuBar::AttachMenu(plat::CMenu* attached) {
    if (attached == nullptr)
        return 0;
    menu = attached;
    return BuildButtons(plat::BTNS_AUTOSIZE);
}

// Loads a separate menu for TrackPopup, which prefers it to the bar's menu. After a failed load
// the pointer is empty again and TrackPopup falls back to the bar's menu.
plat::BOOL CMenuBar::LoadPopupMenu(plat::UINT resourceId) {
    popupMenu = std::make_unique<CMenuInBar>();
    if (popupMenu->LoadMenu(resourceId & 0xFFFF))
        return 1;
    popupMenu.reset();
    return 0;
}

// Replaces all buttons with one for each top-level entry of menu, which must not be null here.
// Deleting index 0 again and again works because the remaining buttons move down.
plat::BOOL CMenuBar::BuildButtons(plat::BYTE style) {
    while (CToolBarCtrl::GetButtonCount() > 0)
        SendMessage(plat::TB_DELETEBUTTON, 0, 0);
    buttonCount = menu->GetMenuItemCount();
    // The titles carry no pictures, so the image area is cut to a single pixel.
    SendMessage(plat::TB_SETBITMAPSIZE, 0, plat::MAKELPARAM(1, 1));
    for (int position = 0; position < buttonCount; ++position) {
        std::string text = menu->GetMenuString(plat::UINT(position), plat::MF_BYPOSITION);
        // The toolbar expects a list of strings closed by an empty one. The added null and the one
        // that c_str() supplies together form that double ending.
        text.push_back('\0');
        plat::TBBUTTON button;
        button.iBitmap = 0;
        // Using the position as command id lets PressButton, which takes an id, be called with
        // current, and lets CommandToIndex lead back to the menu entry when painting.
        button.idCommand = position;
        button.fsState = plat::TBSTATE_ENABLED;
        button.fsStyle = style;
        button.iString = AddStrings(text.c_str());
        if (!AddButtons(1, &button))
            return 0;
    }
    UpdateSettings();
    return 1;
}

// Reads the system's menu settings again, renews the font and fits the window to its buttons. The
// order matters: the new font changes the button sizes, so the last button is measured after it is
// set.
void CMenuBar::UpdateSettings() {
    plat::BOOL value = 0;
    // A failed query counts as underlines permanently shown; for flat menus below, a failed query
    // counts as not flat.
    keyboardCues = !plat::SystemParametersInfo(plat::SPI_GETKEYBOARDCUES, 0, &value, 0) || value;
    value = 0;
    flatMenus = plat::SystemParametersInfo(plat::SPI_GETFLATMENU, 0, &value, 0) && value;
    if (keyboardCues != prefix) {
        prefix = keyboardCues;
        plat::InvalidateRect(m_hWnd, nullptr, 1);
    }
    plat::LOGFONT description;
    std::snprintf(description.lfFaceName, sizeof description.lfFaceName, "%s", "Sans Serif");
    // A negative height asks for a character height, here 12 pixels, rather than a cell height.
    description.lfHeight = -12;
    if (plat::HFONT font = plat::CreateFontIndirect(&description)) {
        // The control gets the new font before the old one is deleted, so it doesn't hold a
        // deleted handle in between. If no font could be created, the old one stays in use.
        SendMessage(plat::WM_SETFONT, reinterpret_cast<plat::WPARAM>(font), 1);
        if (barFont != nullptr)
            plat::DeleteObject(barFont);
        barFont = font;
    }
    plat::RECT last{0, 0, 0, 0};
    if (buttonCount > 0)
        GetItemRect(buttonCount - 1, &last);
    // The right edge of the last button is the width of the whole bar. A last button ending at 180
    // and 22 gives a window of 180 by 24; without buttons the width is 0.
    plat::MoveWindow(m_hWnd, 0, 0, last.right, last.bottom + 2, 0);
}

// Cuts a strip into count pictures of equal width, the one at each index belonging to the id at
// the same index. A strip 64 pixels wide with 4 ids gives 16-pixel pictures, the third starting at
// x = 32.
void CMenuBar::LoadButtonsFromBitmap(Bitmap& strip, const unsigned* ids, int count) {
    Size size = strip.GetSize();
    // The count is tested first, which keeps the division from dividing by zero. A strip narrower
    // than count pixels would give pictures of width 0 and is ignored.
    if (count <= 0 || strip.GetHBitmap() == nullptr || size.Width() / count == 0)
        return;
    int width = size.Width() / count;
    for (int index = 0; index < count; ++index) {
        // An id that already has a picture keeps it, also when it occurs twice in ids.
        // LoadButtonsFromToolBar, in contrast, replaces existing pictures.
        if (images.count(ids[index]) != 0)
            continue;
        plat::HBITMAP image = plat::CreateScreenBitmap(width, size.Height());
        plat::CopyBitmapArea(image, 0, 0, width, size.Height(), strip.GetHBitmap(), index * width,
                             0, plat::CLR_NONE);
        images[ids[index]] = Bitmap(image);
        plat::DeleteObject(image);
    }
}

void CMenuBar::LoadButtonsFromToolBar(CAlphaToolBar& bar) {
    // The loop has no count of its own: it ends at the first position for which FillButton reports
    // failure.
    for (int position = 0;; ++position) {
        Bitmap image;
        unsigned id = 0;
        if (!bar.FillButton(position, image, id))
            return;
        images[id] = image;
    }
}

// An unknown id yields a default Bitmap; the drawing code checks GetHBitmap to tell whether there
// is a picture.
Bitmap CMenuBar::GetItemImage(unsigned id) const {
    auto found = images.find(id);
    return found == images.end() ? Bitmap() : found->second;
}

plat::CMenu* CMenuBar::GetSubMenu(int position) const {
    if (menu == nullptr || position < 0 || position >= buttonCount)
        return nullptr;
    return menu->GetSubMenu(position);
}

// The text goes to both the button and the menu entry, because the flat look paints the titles
// from the menu while the toolbar holds its own copy. Positions outside the bar are ignored.
void CMenuBar::SetButtonText(int position, const SString& text) {
    if (menu == nullptr || position < 0 || position >= buttonCount)
        return;
    std::string value(text.GetStr(), text.Len());
    plat::TBBUTTONINFOA info;
    // TBIF_BYINDEX makes the toolbar read the first argument of SetButtonInfo as a position
    // instead of a command id.
    info.dwMask = plat::TBIF_TEXT | plat::TBIF_BYINDEX;
    info.pszText = value.data();
    SetButtonInfo(position, &info);
    menu->ModifyMenu(position, menu->GetMenuState(plat::UINT(position), plat::MF_BYPOSITION),
                     value);
}

// Switches the underlines of the mnemonics and repaints on a real change. A request to hide them
// is ignored when the system setting keeps them shown.
void CMenuBar::ShowPrefix(bool show) {
    if (!show && keyboardCues)
        return;
    if (prefix != show) {
        prefix = show;
        plat::InvalidateRect(m_hWnd, nullptr, 1);
    }
}

void CMenuBar::Activate(plat::BOOL on) {
    // The conversion treats every nonzero value as on, so Activate(2) on an active bar changes
    // nothing.
    if (bool(on) == active)
        return;
    ShowPrefix(false);
    active = on != 0;
    plat::InvalidateRect(m_hWnd, nullptr, 1);
}

void CMenuBar::SetPrefix(plat::BOOL show) {
    ShowPrefix(show != 0);
}

// With a position, marks that title and moves the focus to the bar, remembering where it came
// from; with -1, removes the mark and hands the focus back. Losing the focus brings WM_KILLFOCUS,
// which also hides the underlines.
void CMenuBar::Highlight(int position) {
    SetHotItem(position);
    if (position >= 0) {
        plat::HWND before = plat::SetFocus(m_hWnd);
        // When the bar already has the focus, SetFocus returns the bar itself. Storing that would
        // lose the window to go back to.
        if (before != m_hWnd)
            previousFocus = before;
        return;
    }
    // The remembered window may have been destroyed while the bar had the focus.
    if (previousFocus != nullptr && plat::IsWindow(previousFocus))
        plat::SetFocus(previousFocus);
    previousFocus = nullptr;
}

// Key 0 is the menu key pressed alone and toggles between the bar and the previous window, which
// is reported as handled. For a space, the key of the window's system menu, the bar gives up its
// mark or underlines and returns 0, so the caller can go on with it.
plat::BOOL CMenuBar::OnKeyMenu(plat::UINT key) {
    bool focused = plat::GetFocus() == m_hWnd;
    if (key == 0) {
        if (focused) {
            Highlight(-1);
        } else {
            ShowPrefix(true);
            Highlight(0);
        }
        return 1;
    }
    if (key == 32) {
        if (focused) {
            SetHotItem(-1);
            if (previousFocus != nullptr && plat::IsWindow(previousFocus))
                plat::SetFocus(previousFocus);
        } else {
            ShowPrefix(false);
        }
    }
    return 0;
}

// Finds the first title whose mnemonic equals the key, regardless of case: 'f' becomes 'F' and
// matches "&File". With a duplicate mnemonic the leftmost title wins.
plat::BOOL CMenuBar::OpenMenu(plat::UINT key) {
    if (menu == nullptr)
        return 0;
    int wanted = std::toupper(int(key & 0xFF));
    for (int position = 0; position < buttonCount; ++position) {
        std::string text = menu->GetMenuString(plat::UINT(position), plat::MF_BYPOSITION);
        // Titles without a mnemonic give 0, so a key of 0 has to be excluded or it would open the
        // first of them.
        if (Mnemonic(text) == wanted && wanted != 0) {
            current = position;
            selectFirst = true;
            // Posting lets this call return at once; OpenPopup would hold the caller until the
            // drop-down closes.
            plat::PostMessage(m_hWnd, MenuBarOpenMessage, 0, 0);
            ShowPrefix(true);
            return 1;
        }
    }
    return 0;
}

// Handles keys while the bar itself has the focus, before the toolbar sees them. Return, Up and
// Down open the marked title with its first item chosen, and are consumed even when no title is
// marked.
plat::BOOL CMenuBar::PreTranslateMessage(plat::MSG* message) {
    if (message == nullptr || plat::GetFocus() != m_hWnd ||
        (message->message != plat::WM_KEYDOWN && message->message != plat::WM_SYSKEYDOWN))
        return 0;
    plat::WPARAM key = message->wParam;
    if (key == plat::VK_RETURN || key == plat::VK_UP || key == plat::VK_DOWN) {
        int hot = GetHotItem();
        if (hot >= 0) {
            current = hot;
            selectFirst = true;
            plat::PostMessage(m_hWnd, MenuBarOpenMessage, 0, 0);
        }
        return 1;
    }
    // Leaves the bar for the window that had the focus. Without a remembered window the key is
    // consumed with no effect.
    if (key == plat::VK_ESCAPE) {
        if (previousFocus != nullptr) {
            SetHotItem(-1);
            if (plat::IsWindow(previousFocus))
                plat::SetFocus(previousFocus);
            previousFocus = nullptr;
        }
        return 1;
    }
    return OpenMenu(plat::UINT(key));
}

void CMenuBar::PressCurrent(bool pressed) {
    // SwitchTo can leave current one step outside the bar until MenuBarOpenMessage wraps it, and
    // OpenPopup still releases the button in that time.
    if (current >= 0 && current < buttonCount)
        PressButton(current, pressed);
}

void CMenuBar::SendToFrame(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    if (plat::HWND frame = plat::GetParent(m_hWnd))
        plat::SendMessage(frame, message, wParam, lParam);
}

// Runs one drop-down from start to end: returns the focus, calls the handlers, presses the button,
// tracks the menu and undoes all of it. It may be entered with a current that has no drop-down, in
// which case dropDown is null.
void CMenuBar::OpenPopup() {
    if (plat::GetFocus() == m_hWnd && previousFocus != nullptr && plat::IsWindow(previousFocus)) {
        // Moving the focus away sends WM_KILLFOCUS, whose handler clears prefix. The saved value
        // is put back so that a drop-down opened by keyboard keeps its underlines.
        bool shown = prefix;
        plat::SetFocus(previousFocus);
        prefix = shown;
    }
    previousFocus = nullptr;
    // These values describe a single tracking run. A selectionMenu left from the last run would
    // make InSubMenu misjudge the first key press.
    inSubmenu = closedByBar = switching = popupTracking = false;
    selectionMenu = nullptr;
    plat::CMenu* dropDown = GetSubMenu(current);
    // The handlers run before the menu is shown, so changes they make to it take effect in this
    // opening.
    processPopupHdl.Call(dropDown);
    openHdl.Call(nullptr);
    SetHotItem(-1);
    PressCurrent(true);
    SendToFrame(plat::WM_MENUSELECT,
                plat::MAKEWPARAM(plat::WORD(current), plat::WORD(plat::MF_MOUSESELECT |
                                                                 plat::MF_POPUP | plat::MF_HILITE)),
                reinterpret_cast<plat::LPARAM>(menu));
    plat::RECT button{0, 0, 0, 0};
    GetItemRect(current, &button);
    plat::POINT corner{button.left, button.bottom};
    plat::ClientToScreen(m_hWnd, &corner);
    // Without room below the bar (a frame at a small screen's foot) the menu opens above the
    // title, which it leaves free, not over it.
    plat::POINT top{button.left, button.top};
    plat::ClientToScreen(m_hWnd, &top);
    // This is the button in screen coordinates. For a bar at (100, 200) and a button from (40, 2)
    // to (90, 22) it is 140, 202, 190, 222, and the menu opens at (140, 222).
    const plat::RECT title{top.x, top.y, corner.x + (button.right - button.left), corner.y};
    trackedBar = this;
    // The lambda captures nothing and finds the bar through trackedBar, which is therefore set
    // before the filter is installed.
    plat::SetMenuFilter(
        [](plat::MSG& message) { return trackedBar != nullptr && trackedBar->MenuInput(message); });
    plat::TrackMenu(dropDown, plat::TPM_LEFTALIGN | plat::TPM_RIGHTBUTTON, corner.x, corner.y,
                    m_hWnd, &title);
    closeHdl.Call(nullptr);
    plat::SetMenuFilter(nullptr);
    trackedBar = nullptr;
    PressCurrent(false);
    // After a choice or a dismissal by the user the underlines go. They stay when the bar ended
    // the menu itself, as on Escape back to the title or on a move to a neighbour.
    if (!closedByBar && prefix && !keyboardCues)
        ShowPrefix(false);
    // After SwitchTo the next OpenPopup reports the new title to the frame, so no closing notice
    // is sent in between.
    if (!switching)
        SendToFrame(plat::WM_MENUSELECT, plat::MAKEWPARAM(0, plat::WORD(plat::MenuClosedFlags)),
                    reinterpret_cast<plat::LPARAM>(menu));
}

// Tells whether the last reported selection lies in a menu nested below a drop-down, by comparing
// its menu with each drop-down of the bar. It differs from the field inSubmenu, which says that
// the selected item itself opens a further menu.
bool CMenuBar::InSubMenu() const {
    // No selection yet counts as the drop-down itself.
    if (selectionMenu == nullptr)
        return false;
    for (int position = 0; position < buttonCount; ++position) {
        plat::CMenu* dropDown = GetSubMenu(position);
        if (dropDown != nullptr && dropDown == selectionMenu)
            return false;
    }
    return true;
}

// Ends the open drop-down and asks for another. The position may be one step outside the bar: with
// four titles, Right from 3 gives 4, which the message handler turns into 0, and Left from 0 gives
// -1, which becomes 3.
void CMenuBar::SwitchTo(int position, bool selectFirstItem) {
    // The old button has to be released before current changes, since OpenPopup's own release then
    // applies to the new position.
    PressCurrent(false);
    closedByBar = switching = true;
    plat::EndMenu();
    current = position;
    if (selectFirstItem)
        selectFirst = true;
    // The message is posted so that the running OpenPopup can leave TrackMenu and tidy up; a
    // direct call would nest one tracking run in another.
    plat::PostMessage(m_hWnd, MenuBarOpenMessage, 0, 0);
}

// Sees the messages of the menu being tracked; true means the bar has dealt with the message,
// false leaves it to the menu.
bool CMenuBar::MenuInput(plat::MSG& message) {
    switch (message.message) {
    case plat::WM_KEYDOWN:
        if (message.wParam == plat::VK_ESCAPE) {
            // Inside a nested menu Escape and Left keep their usual meaning of going back one
            // level. In the drop-down itself Escape returns to the title and Left goes to the
            // neighbour.
            if (InSubMenu())
                return false;
            lastX = lastY = -1;
            closedByBar = true;
            plat::EndMenu();
            Highlight(current);
            return true;
        }
        if (message.wParam == plat::VK_LEFT) {
            if (InSubMenu())
                return false;
            SwitchTo(current - 1, true);
            return true;
        }
        if (message.wParam == plat::VK_RIGHT) {
            // On an item that opens a further menu, Right is left to the menu, which opens it; on
            // other items it moves to the next title.
            if (inSubmenu)
                return false;
            SwitchTo(current + 1, true);
            return true;
        }
        return false;
    case plat::WM_MENUSELECT:
        selectionMenu = reinterpret_cast<plat::CMenu*>(message.lParam);
        inSubmenu = (HiWord(message.wParam) & plat::MF_POPUP) != 0 &&
                    HiWord(message.wParam) != plat::MenuClosedFlags;
        // The closing notice is held back here because OpenPopup sends its own after tracking,
        // unless it is switching.
        if (HiWord(message.wParam) != plat::MenuClosedFlags)
            SendToFrame(message.message, message.wParam, message.lParam);
        return true;
    case plat::WM_MOUSEMOVE: {
        // Positions arrive in screen coordinates during tracking, whereas HitTest and the stored
        // last position use those of the bar.
        plat::POINT point{plat::PointParamX(message.lParam), plat::PointParamY(message.lParam)};
        plat::ScreenToClient(m_hWnd, &point);
        // A mouse message can arrive without any movement. Without this test, a pointer resting on
        // one title would pull the menu back after a switch by keyboard.
        if (point.x == lastX && point.y == lastY)
            return true;
        lastX = point.x;
        lastY = point.y;
        int hit = HitTest(&point);
        if (hit < 0 || hit == current)
            return false;
        SwitchTo(hit, false);
        return true;
    }
    case plat::WM_LBUTTONDOWN: {
        plat::POINT point{plat::PointParamX(message.lParam), plat::PointParamY(message.lParam)};
        plat::ScreenToClient(m_hWnd, &point);
        // A press on the title that is already open closes its drop-down and is consumed, so it
        // doesn't count as a request to open it.
        if (HitTest(&point) != current || current < 0)
            return false;
        closedByBar = switching = true;
        plat::EndMenu();
        plat::RECT area{0, 0, 400, 50};
        plat::InvalidateRect(m_hWnd, &area, 1);
        return true;
    }
    default:
        return false;
    }
}

// Shows one submenu at a screen position, outside the title handling of OpenPopup. The position
// isn't checked against the menu here.
void CMenuBar::TrackPopup(int position, Point screenPoint) {
    plat::CMenu* source = popupMenu ? popupMenu.get() : menu;
    if (source == nullptr)
        return;
    // ItemSource uses this flag to look up item texts and states in the menu that is really on
    // screen.
    popupTracking = popupMenu != nullptr;
    plat::TrackMenu(source->GetSubMenu(position), plat::TPM_LEFTALIGN, screenPoint.X(),
                    screenPoint.Y(), m_hWnd);
}

void CMenuBar::TrackPopup(const char* name, Point screenPoint) {
    plat::CMenu* source = popupMenu ? popupMenu.get() : menu;
    if (source == nullptr || name == nullptr)
        return;
    for (int position = 0; position < source->GetMenuItemCount(); ++position) {
        // The whole text has to match, ampersands included: "Edit" doesn't find an entry named
        // "&Edit". Without a match nothing opens.
        if (source->GetMenuString(plat::UINT(position), plat::MF_BYPOSITION) == name) {
            TrackPopup(position, screenPoint);
            return;
        }
    }
}

plat::BOOL CMenuBar::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    plat::HWND frame = plat::GetParent(m_hWnd);
    return frame ? plat::BOOL(plat::SendMessage(frame, plat::WM_COMMAND, wParam, lParam)) : 0;
}

// Marks the items for owner drawing on each opening, which also covers items added since the last
// one. Separators stay with the system.
void CMenuBar::OnInitMenuPopup(plat::CMenu* popup) {
    if (popup == nullptr)
        return;
    for (int position = 0; position < popup->GetMenuItemCount(); ++position) {
        plat::UINT flags = popup->GetMenuState(plat::UINT(position), plat::MF_BYPOSITION);
        if (!(flags & plat::MF_SEPARATOR))
            popup->SetItemFlags(position, flags | plat::MF_OWNERDRAW);
    }
    // The posted Down key reaches the menu once it is running and selects its first item. Clearing
    // the flag keeps a nested menu opened later from getting a key of its own.
    if (selectFirst) {
        plat::PostMessage(m_hWnd, plat::WM_KEYDOWN, plat::VK_DOWN, 0);
        selectFirst = false;
    }
}

// Returns 1 when the message is finished with and 0 when normal handling should follow.
plat::BOOL CMenuBar::OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                              plat::LRESULT* result) {
    switch (message) {
    case plat::WM_GETOBJECT: {
        // The bar's buttons are the menu's titles: a menu bar of menu items, each opening its
        // drop-down.
        *result = DefWindowProc(message, wParam, lParam);
        if (lParam == 0)
            return 1;
        // The default handling has run before this point, and the loop relabels the items the
        // query then holds.
        auto& query = *reinterpret_cast<plat::AccessibleQuery*>(lParam);
        query.role = plat::AccessibleRole::MenuBar;
        query.name.clear();
        for (plat::AccessibleItem& item : query.items) {
            item.role = plat::AccessibleRole::MenuItem;
            item.expandable = true;
            item.checkable = false;
        }
        return 1;
    }
    case plat::WM_ACCESSIBLEACTION:
        // A screen reader opens a title's drop-down as the keyboard does, its first item chosen.
        if (wParam != plat::AccessiblePress || lParam < 0 || lParam >= buttonCount) {
            *result = 0;
            return 1;
        }
        current = static_cast<int>(lParam);
        selectFirst = true;
        // Posted, so the screen reader has its answer without waiting for the drop-down to close.
        plat::PostMessage(m_hWnd, MenuBarOpenMessage, 0, 0);
        *result = 1;
        return 1;
    case plat::WM_LBUTTONDOWN: {
        plat::POINT point{plat::PointParamX(lParam), plat::PointParamY(lParam)};
        int hit = HitTest(&point);
        if (hit < 0)
            return 0;
        current = hit;
        // A request left from the keyboard would otherwise select the first item of a menu opened
        // by mouse.
        selectFirst = false;
        OpenPopup();
        return 1;
    }
    case plat::WM_RBUTTONDOWN: {
        plat::POINT point = ScreenPoint(m_hWnd, lParam);
        Point screen(point.x, point.y);
        // The handler receives the address of a local point, which is valid just for the duration
        // of the call.
        rightClickHdl.Call(&screen);
        return 1;
    }
    case plat::WM_KILLFOCUS:
        SetHotItem(-1);
        ShowPrefix(false);
        return 0;
    case plat::WM_INITMENUPOPUP:
        // The frame is told first and the call waits for it, so items it adds or changes are in
        // place before they are marked for owner drawing.
        SendToFrame(message, wParam, lParam);
        OnInitMenuPopup(reinterpret_cast<plat::CMenu*>(wParam));
        return 1;
    case plat::WM_MEASUREITEM:
        OnMeasureItem(int(wParam), reinterpret_cast<plat::MEASUREITEMSTRUCT*>(lParam));
        *result = 1;
        return 1;
    case plat::WM_DRAWITEM:
        OnDrawItem(int(wParam), reinterpret_cast<plat::DRAWITEMSTRUCT*>(lParam));
        *result = 1;
        return 1;
    case plat::WM_ENTERIDLE:
    case plat::WM_MENUSELECT:
        SendToFrame(message, wParam, lParam);
        return 1;
    case plat::WM_THEMECHANGED:
        *result = 1;
        return 1;
    case plat::WM_COMMAND:
        *result = OnCommand(wParam, lParam);
        return 1;
    case MenuBarOpenMessage:
        if (current < 0)
            current = buttonCount - 1;
        if (current >= buttonCount)
            current = 0;
        OpenPopup();
        return 1;
    case plat::OCM_NOTIFY: {
        auto* header = reinterpret_cast<plat::NMHDR*>(lParam);
        // The toolbar's own notifications come back to it in this form; all but its custom drawing
        // are left to normal handling.
        if (header == nullptr || header->hwndFrom != m_hWnd || header->code != plat::NM_CUSTOMDRAW)
            return 0;
        *result = OnCustomDraw(header);
        return 1;
    }
    default:
        return 0;
    }
}

SString CMenuBar::GetTranslatedMenuString(plat::CMenu* source, plat::UINT id) {
    if (source == nullptr)
        return SString();
    std::string text = source->GetMenuString(id, plat::MF_BYCOMMAND);
    return SString(text.c_str());
}

void CMenuBar::DebugDumpMenu(plat::CMenu*, const SString&) {}

// ---- Drawing of the drop-down items and the bar's buttons ----

namespace {

plat::COLORREF SysColor(int index) {
    return plat::GetMenuSysColor(index);
}

void FillSolid(plat::HDC dc, const plat::RECT& rect, plat::COLORREF color) {
    plat::HBRUSH brush = plat::CreateSolidBrush(color);
    plat::FillRect(dc, rect, brush);
    plat::DeleteObject(brush);
}

// The right and bottom edges of a rectangle lie outside it, so the one-pixel lines there start at
// right - 1 and bottom - 1.
void FrameSolid(plat::HDC dc, const plat::RECT& r, plat::COLORREF color) {
    FillSolid(dc, plat::RECT{r.left, r.top, r.right, r.top + 1}, color);
    FillSolid(dc, plat::RECT{r.left, r.bottom - 1, r.right, r.bottom}, color);
    FillSolid(dc, plat::RECT{r.left, r.top, r.left + 1, r.bottom}, color);
    FillSolid(dc, plat::RECT{r.right - 1, r.top, r.right, r.bottom}, color);
}

// Label and shortcut of an item's text, split at the first tab.
struct ItemText {
    std::string label;
    std::string shortcut;
};

// "Open\tCtrl+O" gives the label "Open" and the shortcut "Ctrl+O". Text without a tab has an empty
// shortcut, which the callers take as none.
ItemText SplitText(const std::string& text) {
    std::size_t tab = text.find('\t');
    if (tab == std::string::npos)
        return {text, std::string()};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

// The check glyph ("h" radio dot, "a" check mark) of the Marlett font in the rectangle.
void DrawCheckGlyph(plat::HDC dc, plat::RECT rect, bool radio, plat::COLORREF color) {
    // Made once and kept: a context may hold it after the drawing when it had no font before.
    static const plat::HFONT font = [] {
        plat::LOGFONT description;
        std::snprintf(description.lfFaceName, sizeof description.lfFaceName, "%s", "Marlett");
        description.lfHeight = -13; // 10 points at 96 dots per inch
        return plat::CreateFontIndirect(&description);
    }();
    plat::HGDIOBJ old = plat::SelectObject(dc, font);
    plat::SetTextColor(dc, color);
    int mode = plat::SetBkMode(dc, plat::TRANSPARENT);
    plat::DrawTextA(dc, radio ? "h" : "a", 1, &rect,
                    plat::DT_SINGLELINE | plat::DT_CENTER | plat::DT_VCENTER);
    plat::SetBkMode(dc, mode);
    if (old != nullptr)
        plat::SelectObject(dc, old);
}

} // namespace

plat::CMenu* CMenuBar::ItemSource() const {
    return popupTracking && popupMenu ? popupMenu.get() : menu;
}

// Reports the size the drawing code relies on. A label of 60 by 16 pixels gives height 20 and
// width 60 + 10 + 24 = 94; a shortcut 40 pixels wide adds 40 + 10, making 144.
void CMenuBar::OnMeasureItem(int, plat::MEASUREITEMSTRUCT* item) {
    if (item == nullptr)
        return;
    plat::CMenu* source = ItemSource();
    ItemText text =
        SplitText(source ? source->GetMenuString(item->itemID, plat::MF_BYCOMMAND) : std::string());
    // No item context is supplied for measuring, so a memory context with the bar's font stands in
    // for one.
    plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    plat::HGDIOBJ old = barFont ? plat::SelectObject(dc, barFont) : nullptr;
    plat::RECT extent{0, 0, 0, 0};
    plat::DrawTextA(dc, text.label.c_str(), -1, &extent, plat::DT_SINGLELINE | plat::DT_CALCRECT);
    int height = std::max(int(extent.bottom - extent.top), 20);
    // The 24 pixels are the image column, the same inset at which both drawing methods start the
    // text.
    int width = int(extent.right - extent.left) + height / 2 + 24;
    if (!text.shortcut.empty()) {
        plat::RECT shortcut{0, 0, 0, 0};
        plat::DrawTextA(dc, text.shortcut.c_str(), -1, &shortcut,
                        plat::DT_SINGLELINE | plat::DT_CALCRECT);
        width += int(shortcut.right - shortcut.left) + height / 2;
    }
    if (old != nullptr)
        plat::SelectObject(dc, old);
    plat::DeleteDC(dc);
    item->itemWidth = plat::UINT(width);
    item->itemHeight = plat::UINT(height);
}

void CMenuBar::OnDrawItem(int, plat::DRAWITEMSTRUCT* item) {
    if (item == nullptr)
        return;
    if (flatMenus)
        DrawItemFlat(item);
    else
        DrawItem3D(item);
}

namespace {

// ColorMagenta as the platform's colour value.
constexpr plat::COLORREF MagentaKey = 0xFF00FF;

// What both looks need of one item.
struct ItemLook {
    ItemText text;
    plat::RECT textRect;
    plat::UINT format;
    int offset; // vertical offset of the 16-pixel image column
    bool selected;
    bool grey;
    bool checked;
    bool radio;
    Bitmap image;
};

// Draws label and shortcut in the same rectangle, the shortcut aligned to its right edge. The
// shift moves both down and right, which DrawItem3D uses for its embossed text.
void DrawTexts(plat::HDC dc, const ItemLook& look, plat::COLORREF color, int shift) {
    plat::SetTextColor(dc, color);
    int mode = plat::SetBkMode(dc, plat::TRANSPARENT);
    plat::RECT label = look.textRect;
    label.left += shift;
    label.top += shift;
    label.right += shift;
    label.bottom += shift;
    plat::DrawTextA(dc, look.text.label.c_str(), -1, &label, look.format);
    if (!look.text.shortcut.empty())
        plat::DrawTextA(dc, look.text.shortcut.c_str(), -1, &label, look.format | plat::DT_RIGHT);
    plat::SetBkMode(dc, mode);
}

// Copies the picture unscaled, leaving out magenta pixels so the item's background shows through.
// Items without a picture are skipped.
void DrawImage(plat::HDC dc, const plat::DRAWITEMSTRUCT& item, const ItemLook& look) {
    plat::HBITMAP image = look.image.GetHBitmap();
    if (image == nullptr)
        return;
    Size size = look.image.GetSize();
    plat::HDC source = plat::CreateCompatibleDC(dc);
    plat::HGDIOBJ old = plat::SelectObject(source, image);
    plat::TransparentBlt(dc, item.rcItem.left + 2, item.rcItem.top + look.offset, size.Width(),
                         size.Height(), source, 0, 0, size.Width(), size.Height(), MagentaKey);
    // The picture belongs to the Bitmap and is taken out of the context before the context is
    // deleted.
    plat::SelectObject(source, old);
    plat::DeleteDC(source);
}

} // namespace

void CMenuBar::DrawItemFlat(plat::DRAWITEMSTRUCT* item) {
    plat::CMenu* source = ItemSource();
    plat::UINT state = source ? source->GetMenuState(item->itemID, plat::MF_BYCOMMAND) : 0;
    // An item from 0 to 160 across and 40 to 60 down gets text from 24 to 140 and an image offset
    // of (20 - 16) / 2 = 2. Grey and checked come from the draw request or the menu; MenuStateNone
    // is ruled out first so that its bits aren't read as flags.
    ItemLook look{
        SplitText(source ? source->GetMenuString(item->itemID, plat::MF_BYCOMMAND) : std::string()),
        plat::RECT{item->rcItem.left + 24, item->rcItem.top,
                   item->rcItem.right - (item->rcItem.bottom - item->rcItem.top),
                   item->rcItem.bottom},
        plat::DT_SINGLELINE | plat::DT_VCENTER | (prefix ? 0 : DT_HIDEPREFIX),
        (item->rcItem.bottom - item->rcItem.top - 16) / 2,
        (item->itemState & plat::ODS_SELECTED) != 0,
        (item->itemState & (plat::ODS_GRAYED | plat::ODS_DISABLED)) != 0 ||
            (state != plat::MenuStateNone && (state & (plat::MF_GRAYED | plat::MF_DISABLED))),
        (item->itemState & plat::ODS_CHECKED) != 0 ||
            (state != plat::MenuStateNone && (state & plat::MF_CHECKED)),
        state != plat::MenuStateNone && (state & plat::MFT_RADIOCHECK),
        GetItemImage(item->itemID)};
    plat::HDC dc = item->hDC;
    if (look.selected) {
        FillSolid(dc, item->rcItem, SysColor(plat::COLOR_MENUHILIGHT));
        FrameSolid(dc, item->rcItem, SysColor(plat::COLOR_HIGHLIGHT));
    } else {
        FillSolid(dc, item->rcItem, SysColor(plat::COLOR_MENU));
    }
    bool hasImage = look.image.GetHBitmap() != nullptr;
    if (look.checked) {
        plat::RECT check{2, item->rcItem.top + look.offset, 18,
                         item->rcItem.top + look.offset + 16};
        if (look.selected) {
            FillSolid(dc, check, SysColor(plat::COLOR_MENU));
        } else {
            // The frame lies one pixel outside the 16-pixel square, so it surrounds a picture
            // instead of covering its edge.
            plat::RECT grown{check.left - 1, check.top - 1, check.right + 1, check.bottom + 1};
            FrameSolid(dc, grown, SysColor(plat::COLOR_HIGHLIGHT));
        }
        // With a picture present, the square or frame alone shows the checked state.
        if (!hasImage)
            DrawCheckGlyph(dc, check, look.radio, SysColor(plat::COLOR_MENUTEXT));
    }
    DrawImage(dc, *item, look);
    plat::COLORREF color;
    if (look.grey)
        color = SysColor(look.selected ? plat::COLOR_BTNSHADOW : plat::COLOR_GRAYTEXT);
    else
        color = SysColor(look.selected ? plat::COLOR_HIGHLIGHTTEXT : plat::COLOR_MENUTEXT);
    DrawTexts(dc, look, color, 0);
}

// Paints the older look: a raised or sunken box around the image column and embossed text for grey
// items. Background, box, image and text have to follow in this order, as each covers the one
// before.
void CMenuBar::DrawItem3D(plat::DRAWITEMSTRUCT* item) {
    plat::CMenu* source = ItemSource();
    plat::UINT state = source ? source->GetMenuState(item->itemID, plat::MF_BYCOMMAND) : 0;
    ItemLook look{
        SplitText(source ? source->GetMenuString(item->itemID, plat::MF_BYCOMMAND) : std::string()),
        plat::RECT{item->rcItem.left + 24, item->rcItem.top,
                   item->rcItem.right - (item->rcItem.bottom - item->rcItem.top),
                   item->rcItem.bottom},
        plat::DT_SINGLELINE | plat::DT_VCENTER | (prefix ? 0 : DT_HIDEPREFIX),
        (item->rcItem.bottom - item->rcItem.top - 16) / 2,
        (item->itemState & plat::ODS_SELECTED) != 0,
        (item->itemState & (plat::ODS_GRAYED | plat::ODS_DISABLED)) != 0 ||
            (state != plat::MenuStateNone && (state & (plat::MF_GRAYED | plat::MF_DISABLED))),
        (item->itemState & plat::ODS_CHECKED) != 0 ||
            (state != plat::MenuStateNone && (state & plat::MF_CHECKED)),
        state != plat::MenuStateNone && (state & plat::MFT_RADIOCHECK),
        GetItemImage(item->itemID)};
    plat::HDC dc = item->hDC;
    bool hasImage = look.image.GetHBitmap() != nullptr;
    int top = item->rcItem.top;
    if (!look.selected) {
        FillSolid(dc, item->rcItem, SysColor(plat::COLOR_MENU));
    } else {
        FillSolid(dc, item->rcItem, SysColor(plat::COLOR_HIGHLIGHT));
        // The image column keeps the menu's colour under the highlight, so the picture or check
        // mark stands on its usual background.
        if (hasImage || look.checked)
            FillSolid(dc, plat::RECT{item->rcItem.left, top, 21, item->rcItem.bottom},
                      SysColor(plat::COLOR_MENU));
    }
    // Grey items get no box and no check glyph. The others get a box when checked, or when
    // selected with a picture.
    if (!look.grey && (look.checked || (look.selected && hasImage))) {
        plat::RECT box{0, top + look.offset - 2, 20, top + look.offset + 18};
        if (!look.checked || look.selected) {
            FillSolid(dc, box, SysColor(plat::COLOR_MENU));
        } else {
            plat::COLORREF face = SysColor(plat::COLOR_BTNFACE);
            plat::COLORREF light = SysColor(plat::COLOR_BTNHIGHLIGHT);
            // Alternating pixels blend two colours into a lighter face for a checked item: at (0,
            // 40) the sum is even and gives the highlight colour, at (1, 40) odd and gives the
            // face colour.
            for (int y = box.top; y < box.bottom; ++y)
                for (int x = box.left; x < box.right; ++x)
                    plat::SetPixel(dc, x, y, ((x + y) & 1) ? face : light);
        }
        if (look.checked && !hasImage)
            DrawCheckGlyph(dc, box, look.radio, SysColor(plat::COLOR_MENUTEXT));
        plat::DrawEdge(dc, &box, look.checked ? plat::BDR_SUNKENOUTER : plat::BDR_RAISEDINNER,
                       plat::BF_RECT);
    }
    DrawImage(dc, *item, look);
    if (!look.grey) {
        DrawTexts(dc, look,
                  SysColor(look.selected ? plat::COLOR_HIGHLIGHTTEXT : plat::COLOR_MENUTEXT), 0);
    } else if (look.selected) {
        DrawTexts(dc, look, SysColor(plat::COLOR_GRAYTEXT), 0);
    } else {
        // The light copy goes one pixel down and right and has to come first, so that the
        // shadow-coloured text lies over it and looks engraved.
        DrawTexts(dc, look, SysColor(plat::COLOR_BTNHIGHLIGHT), 1);
        DrawTexts(dc, look, SysColor(plat::COLOR_BTNSHADOW), 0);
    }
}

// Paints the titles themselves in the flat look. In the 3D look the toolbar does the drawing, and
// this supplies just the grey text colour of an inactive bar.
plat::LRESULT CMenuBar::OnCustomDraw(plat::NMHDR* header) {
    auto* draw = reinterpret_cast<plat::NMTBCUSTOMDRAW*>(header);
    switch (draw->nmcd.dwDrawStage) {
    case plat::CDDS_PREPAINT:
        // Notices for single buttons have to be requested here; an active bar in the 3D look needs
        // none.
        return (flatMenus || !active) ? plat::CDRF_NOTIFYITEMDRAW : plat::CDRF_DODEFAULT;
    case plat::CDDS_ITEMPREPAINT:
        break;
    default:
        return plat::CDRF_DODEFAULT;
    }
    if (!flatMenus) {
        if (!active)
            draw->clrText = SysColor(plat::COLOR_GRAYTEXT);
        return plat::CDRF_DODEFAULT;
    }
    plat::HDC dc = draw->nmcd.hdc;
    plat::RECT itemRect = draw->nmcd.rc;
    plat::RECT client{0, 0, 0, 0};
    plat::GetClientRect(m_hWnd, &client);
    plat::RECT textRect = draw->rcText;
    // Centres the text in the bar rather than in the button: a client height of 24 and a button
    // height of 22 move it down by 1.
    int shift = ((client.bottom - client.top) - (itemRect.bottom - itemRect.top)) / 2;
    textRect.top += shift;
    textRect.bottom += shift;
    textRect.left = itemRect.left;
    textRect.right = itemRect.right;
    plat::SelectClipRgn(dc, nullptr);
    bool lit = (draw->nmcd.uItemState & (plat::CDIS_HOT | plat::CDIS_SELECTED)) != 0;
    if (lit) {
        FillSolid(dc, itemRect, SysColor(plat::COLOR_MENUHILIGHT));
        FrameSolid(dc, itemRect, SysColor(plat::COLOR_HIGHLIGHT));
    }
    int position = CommandToIndex(int(draw->nmcd.dwItemSpec));
    std::string text =
        menu ? menu->GetMenuString(plat::UINT(position), plat::MF_BYPOSITION) : std::string();
    plat::HGDIOBJ old = barFont ? plat::SelectObject(dc, barFont) : nullptr;
    int mode = plat::SetBkMode(dc, plat::TRANSPARENT);
    // Inactive takes precedence, so the text stays grey even on a highlighted button.
    plat::COLORREF color = !active ? SysColor(plat::COLOR_GRAYTEXT)
                           : lit   ? SysColor(plat::COLOR_HIGHLIGHTTEXT)
                                   : SysColor(plat::COLOR_MENUTEXT);
    plat::SetTextColor(dc, color);
    plat::DrawTextA(dc, text.c_str(), -1, &textRect,
                    plat::DT_SINGLELINE | plat::DT_CENTER | plat::DT_VCENTER |
                        (prefix ? 0 : DT_HIDEPREFIX));
    plat::SetBkMode(dc, mode);
    if (old != nullptr)
        plat::SelectObject(dc, old);
    // Keeps the toolbar from painting its own version of the button over this one.
    return plat::CDRF_SKIPDEFAULT;
}
