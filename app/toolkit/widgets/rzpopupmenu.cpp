/*
 * Fills a platform menu with entries and runs it at a screen point if the program's state permits.
 * Track and TrackForCommand both ask MayTrack first and then go through Show, differing in the
 * flags that decide how the chosen command comes back. TrackAt only converts a mouse position and
 * ends in Track. The dialog counter and PopupMenuOpen are shared by all menus, and Show holds the
 * latter true while the platform tracks.
 */
#include "app/toolkit/widgets/rzpopupmenu.h"

#include "app/core/feedback/feedbackmanager.h"
#include "framework/draw/geometry.h"
#include "framework/window/inputevent.h"
#include "framework/window/window.h"

#include <utility>

bool PopupMenuOpen = false;

namespace {

// Counts the program's open dialogs; null while nobody keeps track of them.
int (*openDialogCounter)() = nullptr;

} // namespace

void RZPopupMenu::SetDialogCounter(int (*counter)()) {
    openDialogCounter = counter;
}

RZPopupMenu::RZPopupMenu() = default;

// The entries own the submenus; CMenu's destructor deletes them through their own
// destructors. The original kept ownership of only the first 20 and leaked the rest.
RZPopupMenu::~RZPopupMenu() = default;

void RZPopupMenu::AddSubMenu(std::unique_ptr<RZPopupMenu> subMenu, const SString& text) {
    if (!subMenu)
        return;
    // The raw pointer is noted before the move below, which leaves subMenu null.
    subMenus.push_back(subMenu.get());
    ++subMenuCount;
    AppendMenu(plat::MF_POPUP, 0, text.GetStr(), std::move(subMenu));
}

void RZPopupMenu::AddSeparator() {
    const int count = GetMenuItemCount();
    if (count == 0)
        return;
    // For a submenu entry the state's high byte holds its entry count, so one with 8 entries
    // reports 0x0800, the separator bit. The MF_POPUP test keeps it from passing for a separator.
    const plat::UINT last = GetMenuState(plat::UINT(count - 1), plat::MF_BYPOSITION);
    if ((last & plat::MF_SEPARATOR) && !(last & plat::MF_POPUP))
        return;
    AppendMenu(plat::MF_SEPARATOR, 0, "");
}

// Position 0 puts each insertion above the earlier ones, so entries added at the top must be
// inserted in reverse order.
void RZPopupMenu::InsertSeparatorAtTop() {
    InsertMenu(0, plat::MF_SEPARATOR | plat::MF_BYPOSITION, 0, "");
}

void RZPopupMenu::InsertItemAtTop(plat::UINT id, const SString& text) {
    InsertMenu(0, plat::MF_STRING | plat::MF_BYPOSITION, id, text.GetStr());
}

void RZPopupMenu::AppendItem(plat::UINT id, const SString& text) {
    AppendMenu(plat::MF_STRING, id, text.GetStr());
}

// A missing feedback manager or dialog counter does not block the menu.
bool RZPopupMenu::MayTrack() const {
    if (forceTrack)
        return true;
    const FeedBackManager* feedback = GetFeedBackManager();
    if (feedback && (!feedback->IsReady() || feedback->IsMessageBoxShowing()))
        return false;
    return !(openDialogCounter && openDialogCounter() > 0);
}

bool RZPopupMenu::Track(plat::HWND owner, const Point& screenPoint) {
    if (!MayTrack())
        return false;
    Show(owner, screenPoint, plat::TPM_RIGHTBUTTON);
    return true;
}

// The answer 0 covers both a refusal and a menu closed without a choice, so an entry with command
// 0 could not be told apart.
plat::UINT RZPopupMenu::TrackForCommand(plat::HWND owner, const Point& screenPoint) {
    if (!MayTrack())
        return 0;
    return static_cast<plat::UINT>(
        Show(owner, screenPoint, plat::TPM_RIGHTBUTTON | plat::TPM_RETURNCMD));
}

int RZPopupMenu::Show(plat::HWND owner, const Point& screenPoint, plat::UINT flags) {
    PopupMenuOpen = true;
    const int answer = plat::TrackMenu(this, flags, screenPoint.X(), screenPoint.Y(), owner);
    PopupMenuOpen = false;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->SetMainWindowTitle(SString(""));
    return answer;
}

// The position is relative to the clicked window, which may differ from the owner. Without a
// clicked window it is taken as a screen position already.
bool RZPopupMenu::TrackAt(Window* owner, const MouseEvent& event) {
    const Window* source = event.GetPClickWin();
    const Point at =
        source ? source->OutputToScreenPixel(event.GetPosPixel()) : event.GetPosPixel();
    return Track(owner ? owner->GetHWND() : nullptr, at);
}
