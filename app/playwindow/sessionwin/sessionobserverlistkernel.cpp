/*
 * Connects a player-list pane to one session through a borrowed session pointer, which may be
 * null. Filling and lookup read the session's observers directly, while a click only broadcasts an
 * event that carries the session's lobby manager. Each path handles a missing session itself, so
 * the kernel works before one is set.
 */
#include "app/playwindow/sessionwin/sessionobserverlistkernel.h"

#include "app/core/events/appeventbus.h"
#include "app/online/lobby/lobbysessionhost.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/gamesession.h"
#include "app/onlinewin/playerlist/currentplayerlistwin.h"
#include "app/onlinewin/playerlist/playerlistitems.h"
#include "app/playwindow/sessionwin/watchwinplayerlistcontrol.h"
#include "app/toolkit/widgets/rzpopupmenu.h"

#include <cstdlib>

// The lobby is reached through the session's host, so a session whose host is not a
// LobbySessionHost gives null, just as no session does.
LobbyManager* SessionObserverListKernel::GetLobbyManager(const GameSession* session) {
    auto* host = session ? dynamic_cast<LobbySessionHost*>(session->GetHost()) : nullptr;
    return host ? &host->GetManager() : nullptr;
}

std::unique_ptr<ListControlKernel> SessionObserverListKernel::Clone() const {
    return std::make_unique<SessionObserverListKernel>(*this);
}

int SessionObserverListKernel::OnClick(MinListItem*) {
    WatchEvent event(kRefreshEvent, GetLobbyManager(session_));
    BroadcastAppEvent(event);
    return 1;
}

ListControl* SessionObserverListKernel::CreateListControl(Window* pane) {
    auto* playerPane = dynamic_cast<CurrentPlayerListWin*>(pane);
    return playerPane ? new WatchWinPlayerListControl(*playerPane, session_) : nullptr;
}

// A model of another type is left untouched, whereas a missing session empties the list so that no
// earlier players stay in it.
void SessionObserverListKernel::Refill(ItemList& model) {
    auto* items = dynamic_cast<PlayerListItems*>(&model);
    if (!items)
        return;
    if (session_)
        session_->FillObserverList(items->GetPlayers());
    else
        items->GetPlayers().Reset();
}

// Parsing stops at the first non-digit after the number: "42x" looks up id 42, and text without a
// leading number looks up id 0.
MinListItem* SessionObserverListKernel::FindItem(const SString& key) {
    if (!session_)
        return nullptr;
    return session_->GetObservers().FindById(
        static_cast<std::int32_t>(std::strtol(key.GetStr(), nullptr, 10)));
}

SString SessionObserverListKernel::GetName() const {
    if (!session_)
        return SString();
    return SString("SessionObserverList: ") + session_->GetOwnName();
}
