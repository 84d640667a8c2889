// The administration dialogs: a new account's name of 16 characters is taken and one of 17
// refused with its excess, and the watch list dialog clears list bit 8 while it is open and
// lists the names the watch list holds, thirty at most.
#include "app/onlinedialogs/admin/admindialogs.h"

#include "app/online/lobby/quarnlobbymanager.h"
#include "app/online/models/startgamedata.h"
#include "app/online/watchlist/watchlist.h"
#include "app/onlinedialogs/admin/cbroadcastdia.h"
#include "app/onlinedialogs/admin/cplayerwatchlistdia.h"
#include "app/onlinewin/lobbywin/quarnlobbywin.h"
#include "app/onlinewin/lobbywin/tests/lobbywintesthelpers.h"
#include "app/shell/frames/lobbyframes.h"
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
