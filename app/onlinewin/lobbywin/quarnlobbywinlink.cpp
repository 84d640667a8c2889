#include "app/onlinewin/lobbywin/quarnlobbywinlink.h"

#include "app/online/models/localplayeritem.h"
#include "app/onlinewin/lobbywin/quarnlobbywin.h"

QuarnLobbyWinLink::QuarnLobbyWinLink(QuarnLobbyWin* window)
    : LobbyManagerLobbyWinLink(window), window_(window) {}

std::unique_ptr<LocalPlayerItem>
QuarnLobbyWinLink::CreateLocalPlayerItem(const LogonIdentity& identity) {
    auto own = std::make_unique<QuarnPlayerItem>(identity);
    SetInitialRank(*own, identity);
    return own;
}

void QuarnLobbyWinLink::OpenSessionWindow(GameSession& session) {
    QuarnLobbyWin::OpenSessionWindow(session);
}

void QuarnLobbyWinLink::ShowSolvedTactics(std::int32_t offset) {
    if (window_)
        window_->OpenSolvedTactics(offset);
}
