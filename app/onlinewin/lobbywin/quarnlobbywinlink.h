#pragma once
// QuarnLobbyWinLink: the product's window link. The own player is the product's player item
// (which can hand a starting game to the engine robot), and the solved tactics open at an
// offset from the end.
#include "app/onlinewin/lobbywin/lobbymanagerlobbywinlink.h"

class QuarnLobbyWin;

class QuarnLobbyWinLink : public LobbyManagerLobbyWinLink {
public:
    explicit QuarnLobbyWinLink(QuarnLobbyWin* window);

    std::unique_ptr<LocalPlayerItem> CreateLocalPlayerItem(const LogonIdentity& identity) override;
    // The window's solved tactics at game count - offset.
    void ShowSolvedTactics(std::int32_t offset);
    // The program opens the session's game window.
    void OpenSessionWindow(GameSession& session) override;

private:
    QuarnLobbyWin* window_;
};
