// The administration dialogs: a new account's name of 16 characters is taken and one of 17
// refused with its excess, and the watch list dialog clears list bit 8 while it is open, lists
// the names the watch list holds and adds the room's selected players, each once, thirty at most.
#include "app/onlinedialogs/admin/admindialogs.h"

#include "app/online/lobby/quarnlobbymanager.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/models/startgamedata.h"
#include "app/online/watchlist/watchlist.h"
#include "app/onlinedialogs/admin/cbroadcastdia.h"
#include "app/onlinedialogs/admin/cplayerwatchlistdia.h"
#include "app/onlinewin/lobbywin/lobbymanagerlobbywinlink.h"
#include "app/onlinewin/lobbywin/quarnlobbywin.h"
#include "app/onlinewin/lobbywin/tests/lobbywintesthelpers.h"
#include "app/shell/frames/lobbyframes.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/listboxcontrol.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(AdminNewAccount, SixteenCharactersAreTakenAndSeventeenRefused) {
    LobbyTestBed bed;
    struct Case {
        const char* name;
        bool taken;
    };
    for (const Case& c :
         {Case{"sixteen_letters_", true}, Case{"seventeen_letters", false}, Case{"a", true}}) {
        CAdminNewAccountDia::SetNameAnswer([&](SString& name) {
            name = SString(c.name);
            return true;
        });
        SString name;
        EXPECT_EQ(CAdminNewAccountDia().DoModal(name), c.taken) << c.name;
        EXPECT_EQ(name == SString(c.name), c.taken) << c.name;
    }
    EXPECT_TRUE(bed.BoxSays("seventeen_letters is 1 characters too long"));
    EXPECT_EQ(bed.ui.boxes.size(), 1u);
    CAdminNewAccountDia::SetNameAnswer([](SString&) { return false; });
    SString name;
    EXPECT_FALSE(CAdminNewAccountDia().DoModal(name));
    CAdminNewAccountDia::SetNameAnswer({});
    EXPECT_FALSE(CAdminNewAccountDia().DoModal(name));
}

TEST_F(LobbyWinTest, TheWatchListDialogClearsListBitEightWhileOpenAndListsTheHeldNames) {
    setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
    QuarnLobbyWin lobby(host.get());
    lobby.CreateLobbyManager(LogonIdentity(SString("Operator")));
    lobby.InitPanes();
    WatchList& list = lobby.GetQuarnManager()->OpenWatchList();
    // Thirty names at most, each once whatever its letter case.
    for (int k = 0; k < 31; ++k)
        list.AddName(SString("player") + SString(k));
    EXPECT_EQ(list.GetNames().size(), 30u);
    EXPECT_TRUE(list.IsWatchedName(SString("PLAYER7")));
    EXPECT_FALSE(list.IsWatchedName(SString("player30")));
    list.RemoveName(SString("Player29"));
    EXPECT_EQ(lobby.ListInterestBits(), 8);
    CPlayerWatchListDia* dialog = OpenWatchListDialog(lobby);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(lobby.ListInterestBits(), 0);
    EXPECT_EQ(OpenWatchListDialog(lobby), dialog) << "one dialog at a time";
    EXPECT_EQ(plat::GetWindowText(dialog->GetDlgItem(plat::IDOK)), "Exit");
    const plat::HWND names = dialog->GetDlgItem(CPlayerWatchListDia::kNames);
    EXPECT_EQ(plat::SendMessage(names, plat::LB_GETCOUNT, 0, 0), 29);
    plat::SendMessage(names, plat::LB_SETCURSEL, 0, 0);
    dialog->Remove();
    EXPECT_EQ(list.GetNames().size(), 28u);
    plat::SendMessage(names, plat::LB_SETCURSEL, static_cast<plat::WPARAM>(-1), 0);
    dialog->Remove();
    EXPECT_EQ(list.GetNames().size(), 28u) << "nothing selected, nothing removed";
    plat::DestroyWindow(dialog->m_hWnd);
    EXPECT_EQ(CPlayerWatchListDia::Current(), nullptr);
    EXPECT_EQ(lobby.ListInterestBits(), 8);
    // Reopened, the dialog lists the names the watch list still holds.
    dialog = OpenWatchListDialog(lobby);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(
        plat::SendMessage(dialog->GetDlgItem(CPlayerWatchListDia::kNames), plat::LB_GETCOUNT, 0, 0),
        28);
    plat::DestroyWindow(dialog->m_hWnd);
    unsetenv("ARDENIX_RESOURCES");
}

namespace {

// The room list's selection as the lobby's window link answers it: copies of the players.
std::vector<std::pair<const char*, std::uint32_t>>& WatchSelection() {
    static std::vector<std::pair<const char*, std::uint32_t>> players;
    return players;
}

void CopyWatchSelection(LobbyWin&, PlayerItemList& target) {
    std::int32_t id = 100;
    for (const auto& [name, state] : WatchSelection()) {
        auto player = std::make_unique<PlayerItem>(++id, SString(name));
        player->state = state;
        target.Append(std::move(player));
    }
}

std::int32_t ShownNames(CPlayerWatchListDia& dialog) {
    return static_cast<std::int32_t>(
        plat::SendMessage(dialog.GetDlgItem(CPlayerWatchListDia::kNames), plat::LB_GETCOUNT, 0, 0));
}

} // namespace

TEST_F(LobbyWinTest, WatchListAddTakesTheSelectedPlayersOnceEachUpToThirty) {
    setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
    LobbyManagerLobbyWinLink::SetSelectionSource(&CopyWatchSelection);
    QuarnLobbyWin lobby(host.get());
    lobby.CreateLobbyManager(LogonIdentity(SString("Operator")));
    lobby.InitPanes();
    PlayerWatchList& list = lobby.GetQuarnManager()->OpenWatchList();
    CPlayerWatchListDia* dialog = OpenWatchListDialog(lobby);
    ASSERT_NE(dialog, nullptr);
    // A name in another case and a player who left add nothing.
    WatchSelection() = {{"Anna", 0}, {"ANNA", 0}, {"Gone", PlayerItem::kLeft}, {"Boris", 0}};
    dialog->Add();
    EXPECT_EQ(ShownNames(*dialog), 2);
    EXPECT_TRUE(list.IsWatchedName(SString("anna")));
    EXPECT_FALSE(list.IsWatchedName(SString("Gone")));
    dialog->Add();
    EXPECT_EQ(ShownNames(*dialog), 2) << "the shown names again";
    // Filled to thirty, the list takes no further name, and neither does the list box.
    for (int k = 0; k < 28; ++k)
        list.Add(SString("player") + SString(k));
    EXPECT_FALSE(list.CanAdd());
    WatchSelection() = {{"Clara", 0}};
    dialog->Add();
    EXPECT_FALSE(list.IsWatchedName(SString("Clara")));
    EXPECT_EQ(ShownNames(*dialog), 30);
    plat::DestroyWindow(dialog->m_hWnd);
    LobbyManagerLobbyWinLink::SetSelectionSource({});
    WatchSelection().clear();
    unsetenv("ARDENIX_RESOURCES");
}

// The dialog's buttons run their commands: Add takes the selected players, Remove the picked
// name; another notice of the buttons does neither.
TEST_F(LobbyWinTest, TheWatchListButtonsAddAndRemove) {
    setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
    LobbyManagerLobbyWinLink::SetSelectionSource(&CopyWatchSelection);
    QuarnLobbyWin lobby(host.get());
    lobby.CreateLobbyManager(LogonIdentity(SString("Operator")));
    lobby.InitPanes();
    PlayerWatchList& list = lobby.GetQuarnManager()->OpenWatchList();
    CPlayerWatchListDia* dialog = OpenWatchListDialog(lobby);
    ASSERT_NE(dialog, nullptr);
    // A button's notice other than its click (BN_SETFOCUS).
    constexpr plat::UINT kNotAClick = 6;
    const auto press = [dialog](int button, plat::UINT code) {
        plat::SendMessage(dialog->m_hWnd, plat::WM_COMMAND, plat::MAKEWPARAM(button, code),
                          reinterpret_cast<plat::LPARAM>(dialog->GetDlgItem(button)));
    };
    WatchSelection() = {{"Anna", 0}};
    press(CPlayerWatchListDia::kAdd, kNotAClick);
    EXPECT_EQ(ShownNames(*dialog), 0) << "not a click";
    press(CPlayerWatchListDia::kAdd, plat::BN_CLICKED);
    EXPECT_EQ(ShownNames(*dialog), 1);
    EXPECT_TRUE(list.IsWatchedName(SString("Anna")));
    plat::SendMessage(dialog->GetDlgItem(CPlayerWatchListDia::kNames), plat::LB_SETCURSEL, 0, 0);
    press(CPlayerWatchListDia::kRemove, kNotAClick);
    EXPECT_EQ(ShownNames(*dialog), 1) << "not a click";
    press(CPlayerWatchListDia::kRemove, plat::BN_CLICKED);
    EXPECT_EQ(ShownNames(*dialog), 0);
    EXPECT_FALSE(list.IsWatchedName(SString("Anna")));
    plat::DestroyWindow(dialog->m_hWnd);
    LobbyManagerLobbyWinLink::SetSelectionSource({});
    WatchSelection().clear();
    unsetenv("ARDENIX_RESOURCES");
}
