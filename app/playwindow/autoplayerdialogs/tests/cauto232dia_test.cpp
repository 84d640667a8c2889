// The autoplayer dialog: what it opens with, OK without an openings database (none stored, the
// first game 1), the three states of "This game only", the publishing settings edited from it,
// Cancel that changes nothing, and its picture (screenshots/autoplayer_dialog.png).
#include "app/playwindow/autoplayerdialogs/cauto232dia.h"

#include "app/autoplayer/autoplayer.h"
#include "app/db/tests/testfiles.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/playwindow/publishingdialogs/cpublishtournamentdia.h"

namespace {

class AutoplayerDialogTest : public EntryDialogTest {
protected:
    bool Run(const std::function<void(plat::HWND)>& steps, int button = plat::IDOK) {
        CAuto232Dia dialog(nullptr, player);
        driver.Arm([&](plat::HWND window) {
            steps(window);
            if (plat::IsWindow(window))
                ModalDialogDriver::Click(window, button);
        });
        return dialog.DoModal() == plat::IDOK;
    }

    ScratchDir dir;
    Autoplayer player{DirEntry(dir.SPath(Autoplayer::kSettingsFileName)), SString("Blitz"), true};
};

TEST_F(AutoplayerDialogTest, OpensWithTheAutoplayerAndStoresOnOk) {
    player.Opponent = SString("Board Computer");
    player.OppSave = false;
    player.Database = DirEntry(SString("/old/openings.rzh"));
    player.FirstGame = 40;
    ASSERT_TRUE(Run([&](plat::HWND window) {
        EXPECT_EQ(Text(window, CAuto232Dia::kTitle), "Blitz");
        EXPECT_EQ(Text(window, CAuto232Dia::kOpponent), "Board Computer");
        EXPECT_EQ(Text(window, CAuto232Dia::kFirstGame), "1");
        EXPECT_FALSE(plat::IsWindowEnabled(plat::GetDlgItem(window, CAuto232Dia::kFirstGame)));
        EXPECT_FALSE(Checked(window, CAuto232Dia::kOppSave));
        EXPECT_TRUE(Checked(window, CAuto232Dia::kMaster));
        ScreenshotInside(window, CAuto232Dia::kPublishing, "autoplayer_dialog");
        // "This game only" runs through its three states.
        for (int state : {1, 2, 0, 1, 2}) {
            ModalDialogDriver::Click(window, CAuto232Dia::kOneGame);
            EXPECT_EQ(plat::SendMessage(plat::GetDlgItem(window, CAuto232Dia::kOneGame),
                                        plat::BM_GETCHECK, 0, 0),
                      state);
        }
        Type(window, CAuto232Dia::kEngine, "Ardenix");
        // The publishing settings, edited from here, reach the autoplayer only with OK.
        driver.Arm([](plat::HWND publishing) {
            ClickCheck(publishing, CPublishTournamentDia::kActive);
            Type(publishing, CPublishTournamentDia::kMinutes, "4");
            ModalDialogDriver::Click(publishing, plat::IDOK);
        });
        ModalDialogDriver::Click(window, CAuto232Dia::kPublishing);
        EXPECT_FALSE(player.GetSettings().Active);
    }));
    EXPECT_EQ(player.OneGame, 2);
    EXPECT_STREQ(player.Engine, "Ardenix");
    EXPECT_EQ(player.FirstGame, 1);
    EXPECT_STREQ(player.Database.GetFull(), DirEntry().GetFull()) << "no database chosen";
    EXPECT_TRUE(player.GetSettings().Active);
    EXPECT_EQ(player.GetSettings().Minutes, 4);
}

TEST_F(AutoplayerDialogTest, CancelChangesNothing) {
    player.Title = SString("Series");
    EXPECT_FALSE(Run(
        [&](plat::HWND window) {
            Type(window, CAuto232Dia::kTitle, "Other");
            ClickCheck(window, CAuto232Dia::kMaster);
        },
        plat::IDCANCEL));
    EXPECT_STREQ(player.Title, "Series");
    EXPECT_TRUE(player.Master);
}

} // namespace
