// The autoplayer dialog: what it opens with, OK without an openings database (none stored, the
// first game 1), the three states of "This game only", the publishing settings edited from it,
// Cancel that changes nothing, a chosen openings database (its first game, and no "This game
// only" after it), the program's dialog's answer, and its picture
// (screenshots/autoplayer_dialog.png).
#include "app/playwindow/autoplayerdialogs/cauto232dia.h"

#include "app/autoplayer/autoplayer.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/databasefilechoice.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/playwindow/publishingdialogs/cpublishtournamentdia.h"
#include "platform/controls/spincontrol.h"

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
    EXPECT_FALSE(player.OppSave) << "the boxes as they were shown";
    EXPECT_TRUE(player.Master);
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

// The program's dialog answers whether OK was pressed; without an openings database the
// "This game only" state stays the one chosen.
TEST_F(AutoplayerDialogTest, TheProgramsDialogAnswersWhetherOkWasPressed) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        player.OneGame = 0;
        player.Opponent = SString("Board Computer");
        driver.Arm([&](plat::HWND window) {
            ModalDialogDriver::Click(window, CAuto232Dia::kOneGame);
            Type(window, CAuto232Dia::kOpponent, "Other");
            ModalDialogDriver::Click(window, ok ? plat::IDOK : plat::IDCANCEL);
        });
        EXPECT_EQ(RunAutoplayerDialog(player), ok);
        EXPECT_EQ(player.OneGame, ok ? 1 : 0);
        EXPECT_STREQ(player.Opponent, ok ? "Other" : "Board Computer");
    }
}

// The openings button: a cancelled choice leaves the first game closed; a chosen database of
// three games opens it within 1 and 3, OK stores the database with the first game typed, and
// the program's dialog then plays the database's games instead of this game only.
TEST_F(AutoplayerDialogTest, AChosenOpeningsDatabaseOpensItsFirstGameAndEndsThisGameOnly) {
    const SString path = dir.SPath("Openings.rzh");
    {
        RzgDatabase openings(path, true, false);
        for (unsigned seed = 1; seed <= 3; ++seed) {
            RZGame game = rzgtest::MakeGame(seed, 12, false);
            ASSERT_EQ(openings.AppendGame(&game), 0);
        }
    }
    bool choose = false;
    DatabaseFileChoice::SetAnswerer([&](int, const DirEntry&, DirEntry& chosen) {
        chosen = DirEntry(path);
        return choose;
    });
    player.OneGame = 1;
    driver.Arm([&](plat::HWND window) {
        const plat::HWND first = plat::GetDlgItem(window, CAuto232Dia::kFirstGame);
        ModalDialogDriver::Click(window, CAuto232Dia::kOpeningsDb);
        EXPECT_FALSE(plat::IsWindowEnabled(first)) << "the choice was cancelled";
        choose = true;
        ModalDialogDriver::Click(window, CAuto232Dia::kOpeningsDb);
        EXPECT_TRUE(plat::IsWindowEnabled(first));
        int low = 0;
        int high = 0;
        plat::SendMessage(plat::GetDlgItem(window, CAuto232Dia::kFirstGameSpin),
                          plat::UDM_GETRANGE32, reinterpret_cast<plat::WPARAM>(&low),
                          reinterpret_cast<plat::LPARAM>(&high));
        EXPECT_EQ(low, 1);
        EXPECT_EQ(high, 3);
        Type(window, CAuto232Dia::kFirstGame, "2");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    EXPECT_TRUE(RunAutoplayerDialog(player));
    DatabaseFileChoice::SetAnswerer(nullptr);
    EXPECT_STREQ(player.Database.GetFull(), DirEntry(path).GetFull());
    EXPECT_EQ(player.FirstGame, 2);
    EXPECT_EQ(player.OneGame, 0) << "the database's games, not this game only";
}

} // namespace
