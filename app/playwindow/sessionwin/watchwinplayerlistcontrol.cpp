#include "app/playwindow/sessionwin/watchwinplayerlistcontrol.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbysessionhost.h"
#include "app/online/models/gamesession.h"
#include "app/toolkit/widgets/rzpopupmenu.h"

WatchWinPlayerListControl::WatchWinPlayerListControl(Window* parent, GameSession* session)
    : LobbyPlayerListControl(parent), session_(nullptr) {
    SetSession(session);
}

void WatchWinPlayerListControl::SetSession(GameSession* session) {
    session_ = session;
    SetSource(session ? &session->GetObservers() : nullptr);
}

LobbyManager* WatchWinPlayerListControl::GetLobbyManager() const {
    auto* host = session_ ? dynamic_cast<LobbySessionHost*>(session_->GetHost()) : nullptr;
    return host ? &host->GetManager() : nullptr;
}

std::unique_ptr<RZPopupMenu> WatchWinPlayerListControl::BuildMenu() {
    auto menu = std::make_unique<RZPopupMenu>();
    if (session_ && session_->IsChairman()) {
        if (GetSelection().size() == 1)
            menu->AppendItem(kOfferFocus, GetMessageText(kMsgOfferFocus));
        menu->AppendItem(kInvite, GetMessageText(kMsgInvite));
        menu->AppendItem(kDismiss, GetMessageText(kMsgDismiss));
        if (session_->IsKickAllowed())
            menu->AppendItem(kKick, SString("Kick Out"));
    }
    menu->AppendItem(kQueryPlayer, GetMessageText(kMsgQueryPlayer));
    menu->AppendItem(kRatings, GetMessageText(kMsgRatings));
    menu->AddSeparator();
    auto player = std::make_unique<RZPopupMenu>();
    player->AppendItem(kQueryPlayer, GetMessageText(kMsgQueryPlayer));
    menu->AddSubMenu(std::move(player), GetMessageText(kMsgPlayerMenu));
    menu->AddSeparator();
    menu->AppendItem(kRatingDistribution, GetMessageText(kMsgRatingDistribution) + "...");
    return menu;
}

bool WatchWinPlayerListControl::ProcessMenuCommand(unsigned long command) {
    return OnCommand(static_cast<unsigned>(command)) ||
           LobbyPlayerListControl::ProcessMenuCommand(command);
}

bool WatchWinPlayerListControl::OnCommand(unsigned command) {
    if (!session_)
        return false;
    switch (command) {
    case kOfferFocus:
        OfferFocusToSelected();
        return true;
    case kInvite:
        session_->InviteObservers(GetSelectedIds());
        return true;
    case kDismiss:
        session_->DismissObservers(GetSelectedIds());
        return true;
    case kKick:
        session_->KickObservers(GetSelectedIds());
        return true;
    case kQueryPlayer:
        if (LobbyManager* manager = GetLobbyManager())
            if (const PlayerItem* player = PlayerOfRow(GetCommandRow()))
                manager->QueryPlayerById(player->userId);
        return true;
    case kRatings:
        if (LobbyManager* manager = GetLobbyManager())
            if (const PlayerItem* player = PlayerOfRow(GetCommandRow()))
                manager->ShowPlayerRatings(player->userId, player->GetNameRef());
        return true;
    default:
        return false;
    }
}

void WatchWinPlayerListControl::OfferFocusToSelected() {
    if (!session_ || GetSelection().size() != 1)
        return;
    const PlayerItem* player = PlayerOfRow(GetSelection().front());
    if (player && player->userId != session_->GetOwnId())
        session_->OfferFocus(player->userId);
}

std::vector<std::int32_t> WatchWinPlayerListControl::GetSelectedIds() {
    std::vector<std::int32_t> ids;
    const std::int32_t own = session_ ? session_->GetOwnId() : 0;
    for (const std::int32_t row : GetSelection())
        if (const PlayerItem* player = PlayerOfRow(row); player && player->userId != own)
            ids.push_back(player->userId);
    return ids;
}

const PlayerItem* WatchWinPlayerListControl::PlayerOfRow(int row) {
    if (row < 0)
        return nullptr;
    return dynamic_cast<const PlayerItem*>(GetItems().GetItem(row));
}
