// The administration dialogs: a new account's name of 16 characters is taken and one of 17
// refused with its excess, the broadcast dialog
// runs for the lobby's broadcast command, and the watch list dialog clears list bit 8 while
// it is open.
#include "app/onlinedialogs/admin/admindialogs.h"

#include "app/online/models/startgamedata.h"
#include "app/onlinedialogs/admin/cbroadcastdia.h"
#include "app/onlinedialogs/admin/cplayerwatchlistdia.h"
#include "app/onlinewin/lobbywin/quarnlobbywin.h"
#include "app/onlinewin/lobbywin/tests/lobbywintesthelpers.h"
#include "app/shell/frames/lobbyframes.h"

#include <gtest/gtest.h>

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

TEST_F(LobbyWinTest, TheWatchListDialogClearsListBitEightWhileOpen) {
    InstallLobbyDialogs();
    QuarnLobbyWin lobby(host.get());
    lobby.CreateLobbyManager(LogonIdentity(SString("Operator")));
    lobby.InitPanes();
    std::int32_t bitsWhileOpen = -1;
    CPlayerWatchListDia::SetAnswer(
        [&](CPlayerWatchListDia& dialog) { bitsWhileOpen = dialog.GetLobby().ListInterestBits(); });
    EXPECT_EQ(lobby.ListInterestBits(), 8);
    EXPECT_TRUE(lobby.OpenWatchList());
    EXPECT_EQ(bitsWhileOpen, 0);
    EXPECT_EQ(lobby.ListInterestBits(), 8);
    CPlayerWatchListDia::SetAnswer({});
    QuarnLobbyWin::SetWatchListOpener({});
}

TEST_F(LobbyWinTest, TheBroadcastDialogRunsForTheLobbysBroadcasts) {
    InstallLobbyDialogs();
    bool told = false;
    CBroadcastDia::SetAnswer([&](RZStartBroadcastData& start, bool aboveRank2) {
        told = aboveRank2;
        start.broadcastText = SString("edited");
        return true;
    });
    RZStartBroadcastData start;
    EXPECT_TRUE(CBroadcastDia(start, true).DoModal());
    EXPECT_TRUE(told);
    EXPECT_EQ(start.broadcastText, SString("edited"));
    CBroadcastDia::SetAnswer({});
    EXPECT_FALSE(CBroadcastDia(start, false).DoModal());
    NewBroadcastCmd::SetDialog({});
}
