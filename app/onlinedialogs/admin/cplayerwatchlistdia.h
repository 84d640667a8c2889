#pragma once
// CPlayerWatchListDia: the operators' watch list dialog. While it is open the lobby window
// reports no "games list not shown" bit to the server (the watch list needs the games). It runs
// on what a caller installed and closes at once without it.
#include <functional>

class QuarnLobbyWin;

class CPlayerWatchListDia {
public:
    using Answer = std::function<void(CPlayerWatchListDia& dialog)>;

    // The dialog over the lobby window, which learns it is open.
    explicit CPlayerWatchListDia(QuarnLobbyWin& lobby);
    // The lobby window learns it is closed.
    ~CPlayerWatchListDia();
    CPlayerWatchListDia(const CPlayerWatchListDia&) = delete;
    CPlayerWatchListDia& operator=(const CPlayerWatchListDia&) = delete;

    void DoModal();
    QuarnLobbyWin& GetLobby() const { return lobby_; }
    static void SetAnswer(Answer answer);

private:
    QuarnLobbyWin& lobby_;
};
