#pragma once
// CPlayerWatchListDia: the operators' watch list dialog (modeless): Add takes the players
// selected in the lobby's player list (at most 30 names, each once whatever its letter case),
// Remove drops the selected name. It lists the names the watch list holds. While it is open
// the lobby window reports no "games list not shown" bit to the server (the watch list needs
// the games).
#include "app/dialogs/rzdialog.h"
#include "app/online/watchlist/watchlist.h"

class QuarnLobbyWin;

class CPlayerWatchListDia : public RZModelessDialog {
public:
    static constexpr unsigned kTemplate = 25100;
    static constexpr int kNames = 1028;
    static constexpr int kAdd = 2125;
    static constexpr int kRemove = 2124;

    // The dialog over the lobby window, which learns it is open.
    explicit CPlayerWatchListDia(QuarnLobbyWin& lobby);
    // The lobby window and the watch list learn it is closed.
    ~CPlayerWatchListDia() override;

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;

    void Add();
    void Remove();
    QuarnLobbyWin& GetLobby() const { return lobby_; }
    // The open dialog; null when none is open.
    static CPlayerWatchListDia* Current();

private:
    PlayerWatchList* GetWatchList() const;
    // The watch list's names, in their order (upper case, sorted).
    void ShowNames();

    QuarnLobbyWin& lobby_;
};

// Opens the dialog over the lobby window, or brings the open one to the top; null when its
// window cannot be made.
CPlayerWatchListDia* OpenWatchListDialog(QuarnLobbyWin& lobby);
// The lobby's watch list command: the watch list opens (its database, the subscription of its
// lists), then its dialog.
void OpenPlayerWatchList(QuarnLobbyWin& lobby);
