/*
 * Trims the popups of a watched game to what the viewer's role allows. AdjustPopup recognises a
 * popup by the command of its first item and hands it to the Extras or the Game routine, at most
 * once each per frame. Those routines remove items by command id, judged by the session's chairman
 * state, the own rank and the system operator state. Without a watch session or host the rank
 * counts as 0 and no right is granted, so the restricted items go.
 */
#include "app/shell/frames/watchgameframewnd.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/models/sessionhost.h"
#include "app/online/models/watchsession.h"
#include "app/shell/commandmanager.h"
#include "platform/controls/menu.h"

namespace {

// Member rank codes the watch frame's menus ask for.
constexpr std::int32_t kRankEngineCheck = 8;
constexpr std::int32_t kRankAllowChat = 9;

// The position of the command's item in the popup; -1 when it is not there.
int FindWatchItem(const plat::CMenu& menu, unsigned command) {
    for (int position = 0; position < menu.GetMenuItemCount(); ++position)
        if (static_cast<unsigned>(menu.GetMenuItemID(position)) == command)
            return position;
    return -1;
}

// An item that is not there is passed over, so callers need no test of their own. A removal shifts
// the later positions down by one, which is why each call searches afresh instead of keeping
// positions.
void RemoveWatchItem(plat::CMenu& menu, unsigned command) {
    if (const int position = FindWatchItem(menu, command); position >= 0)
        menu.RemoveMenu(position);
}

// Id 0 alone does not decide it: an entry that opens a submenu is ruled out as well.
bool IsWatchSeparator(const plat::CMenu& menu, int position) {
    return menu.GetMenuItemID(position) == 0 && menu.GetSubMenu(position) == nullptr;
}

// A separator among the first three items, from the top.
void RemoveLeadingSeparator(plat::CMenu& menu) {
    for (int position = 0; position < 3 && position < menu.GetMenuItemCount(); ++position)
        if (IsWatchSeparator(menu, position)) {
            menu.RemoveMenu(position);
            // One call removes at most one separator; a second one needs a second call.
            return;
        }
}

std::int32_t OwnRankOf(const WatchSession* watch) {
    return watch && watch->GetHost() ? watch->GetHost()->GetOwnRankCode() : 0;
}

bool IsSysopOf(const WatchSession* watch) {
    return watch && watch->GetHost() && watch->GetHost()->IsSysop();
}

} // namespace

void WatchGameFrameWnd::AdjustPopup(plat::CMenu* menu) {
    // The session frame goes first, so the first-item test below sees the popup as that call left
    // it.
    SessionGameFrameWnd::AdjustPopup(menu);
    if (!menu || menu->GetMenuItemCount() == 0)
        return;
    // Null when there is no session or it is of another type; the helpers then answer rank 0 and
    // no operator.
    const auto* watch = dynamic_cast<const WatchSession*>(GetSession());
    const auto first = static_cast<unsigned>(menu->GetMenuItemID(0));
    // The flag stops a second pass over a popup that kept its first item, in which a chairman
    // could lose further separators. The number 40341 is also the engine check's, so once that
    // item is removed the popup no longer matches here.
    if (first == kExtrasPopupFirst && !extrasAdjusted_) {
        extrasAdjusted_ = true;
        AdjustExtrasPopup(*menu, watch);
    } else if (first == kGamePopupFirst && !gameAdjusted_) {
        gameAdjusted_ = true;
        AdjustGamePopup(*menu, watch);
    }
}

void WatchGameFrameWnd::AdjustExtrasPopup(plat::CMenu& menu, const WatchSession* watch) {
    const bool chairman = watch && watch->IsChairman();
    // Rank 8 still loses the item and rank 9 keeps it; a system operator keeps it at any rank.
    if (OwnRankOf(watch) <= kRankEngineCheck && !IsSysopOf(watch))
        RemoveWatchItem(menu, kCheatingAnalysisItem);
    // chairman is true only with a non-null watch, so the short circuit keeps a null one from
    // being dereferenced.
    if (!chairman || !watch->MaySetRoomMoves())
        RemoveWatchItem(menu, kRoomMovesItem);
    if (chairman) {
        // With separators at positions 1 and 3, the first call removes position 1, the other moves
        // up to 2, and the second call finds it there.
        RemoveLeadingSeparator(menu);
        RemoveLeadingSeparator(menu);
    }
    if (!IsSysopOf(watch))
        RemoveWatchItem(menu, kRestartGameItem);
}

void WatchGameFrameWnd::AdjustGamePopup(plat::CMenu& menu, const WatchSession* watch) {
    // A chairman keeps his functions; the live time's command is disabled below rank 4.
    if (watch && watch->IsChairman())
        return;
    RemoveWatchItem(menu, kRefreshItem);
    RemoveWatchItem(menu, kLiveTimeItem);
    RemoveWatchItem(menu, kTransmitPgnItem);
    // Rank 8 loses the item and rank 9 keeps it; unlike the engine check, there is no exception
    // for system operators.
    if (OwnRankOf(watch) < kRankAllowChat)
        RemoveWatchItem(menu, kAllowChatItem);
}

SString WatchGameFrameWnd::GetCommandText(unsigned command) const {
    if (command == kApplaudWhiteItem)
        return GetMessageText(kMsgApplaudButton);
    if (command == kPlayerInfoWhiteItem)
        return GetMessageText(kMsgPlayerInfoButton);
    const CommandManager* commands = GetCommandManager();
    return commands ? commands->GetTextById(command) : SString();
}
