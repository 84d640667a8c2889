/*
 * Ties a player list pane to the observers of one session, in both directions. The session reports
 * changes through the listener methods, which pass them on to the pane; the menu's commands go
 * back from OnCommand to the session with the ids of the selected rows. Both hang on session_,
 * which may be null, so the menu and the session commands test it before they use it.
 */
#include "app/playwindow/sessionwin/watchwinplayerlistcontrol.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/models/gamesession.h"
#include "app/onlinewin/playerlist/currentplayerlistwin.h"
#include "app/onlinewin/playerlist/playerlistitems.h"
#include "app/playwindow/sessionwin/sessionobserverlistkernel.h"
#include "app/shell/command.h"
#include "app/toolkit/widgets/rzpopupmenu.h"

#include <string>

namespace {

// The top bit of a menu text's number appends "...".
constexpr std::uint32_t kWithDots = 0x80000000u;

} // namespace

WatchWinPlayerListControl::WatchWinPlayerListControl(CurrentPlayerListWin& pane,
                                                     GameSession* session)
    : PlayerListControl(pane), session_(nullptr) {
    // session_ starts as null so that SetSession sees a change and registers the listener. Were it
    // initialised with the session, the equality test would return first and no observer would be
    // heard.
    SetSession(session);
}

WatchWinPlayerListControl::~WatchWinPlayerListControl() {
    // Leaves the session's listener list, so that the session doesn't call a destroyed control.
    SetSession(nullptr);
}

void WatchWinPlayerListControl::SetSession(GameSession* session) {
    if (session == session_)
        return;
    // The old session has to be left before session_ is overwritten, as this is the only pointer
    // to it here.
    if (session_)
        session_->RemoveObserverListener(*this);
    session_ = session;
    if (session_)
        session_->AddObserverListener(*this);
}

void WatchWinPlayerListControl::OnObserversCleared() {
    GetPane().RefreshKeepingSelection();
}

void WatchWinPlayerListControl::OnObserverAdded(const PlayerItem& player) {
    GetPane().ApplyAddedPlayer(&player);
}

void WatchWinPlayerListControl::OnObserverLeft(const PlayerItem& player) {
    GetPane().ApplyChangedPlayer(&player);
}

void WatchWinPlayerListControl::OnSessionGone() {
    // No listener is removed, because the session is going away. With null here, the destructor's
    // SetSession(nullptr) returns at once and doesn't touch the dead session.
    session_ = nullptr;
}

LobbyManager* WatchWinPlayerListControl::GetLobbyManager() {
    return SessionObserverListKernel::GetLobbyManager(session_);
}

std::unique_ptr<RZPopupMenu> WatchWinPlayerListControl::BuildMenu() {
    auto menu = std::make_unique<RZPopupMenu>();
    if (session_ && session_->IsChairman()) {
        // OfferFocus takes a single user id, so the entry needs exactly one selected row; the
        // entries below take the whole list of ids.
        if (GetSelection().size() == 1)
            AppendItem(*menu, kCmdOfferFocus, GetMessageText(kMsgOfferFocus));
        AppendItem(*menu, kCmdInvite, GetMessageText(kMsgInvite));
        AppendItem(*menu, kCmdDismiss, GetMessageText(kMsgDismiss));
        if (session_->IsKickAllowed())
            AppendItem(*menu, kCmdKick, SString("Kick Out"));
    }
    AppendItem(*menu, kCmdQuery, GetMessageText(kMsgQuery));
    AppendItem(*menu, kCmdRatings, GetMessageText(kMsgRatings));
    menu->AddSeparator();
    menu->AddSubMenu(BuildPlayerMenu(GetSelectedPlayer()), GetMessageText(kMsgPlayerMenu));
    menu->AddSeparator();
    // The flag leaves the lower bits alone: 530 is 0x212, so the number passed is 0x80000212.
    AppendItem(*menu, kCmdDistribution,
               GetMenuItemText(kMsgDistribution | kWithDots, SString(), 0));
    return menu;
}

bool WatchWinPlayerListControl::OnCommand(unsigned long command) {
    Command::SetCurrentText(SString(("WatchPlayer_" + std::to_string(command)).c_str()));
    switch (command) {
    case kCmdOfferFocus:
        OfferFocusToSelected();
        return true;
    case kCmdInvite:
        // Without a session the command still counts as handled and doesn't reach the base.
        if (session_)
            session_->InviteObservers(GetSelectedIds());
        return true;
    case kCmdDismiss:
        if (session_)
            session_->DismissObservers(GetSelectedIds());
        return true;
    case kCmdKick:
        if (session_)
            session_->KickObservers(GetSelectedIds());
        return true;
    default:
        return PlayerListControl::OnCommand(command);
    }
}

void WatchWinPlayerListControl::OfferFocusToSelected() {
    const PlayerItem* player = GetSelectedPlayer();
    if (session_ && player && player->userId != session_->GetOwnId())
        session_->OfferFocus(player->userId);
}

std::vector<std::int32_t> WatchWinPlayerListControl::GetSelectedIds() {
    std::vector<std::int32_t> ids;
    const std::int32_t own = session_ ? session_->GetOwnId() : kNoUser;
    // With rows 4, 1 and 7 selected, row 1 the user himself and row 7 without a player, only the
    // id of row 4 is returned. The list may be empty.
    for (const std::int32_t row : GetSelection())
        if (const PlayerItem* player = GetItems().GetPlayer(row); player && player->userId != own)
            ids.push_back(player->userId);
    return ids;
}
