// The shoot-out dialog: what it opens with, the game count that follows the depths, the skip
// switch and the participants, OK only with a participant, Delete, Cancel that keeps every
// setting, and its picture (screenshots/autoplay_shootout_dialog.png); an engine needs a program
// and a name, typing a depth recounts, Long Game takes the tournament control only on its OK,
// and the Monte Carlo book is kept only after Yes.
#include "app/playwindow/autoplaydialogs/shootoutdia.h"

#include "app/analysis/cheating/cheatinganalysissettings.h"
#include "app/autoplay/montecarlo.h"
#include "app/autoplay/montecarlobook.h"
#include "app/autoplay/shootout.h"
#include "app/autoplay/testsuitecommand.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/engines/configuredengine.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/dialogs/filedialog.h"
#include "platform/system/uiservice.h"

#include <unistd.h>

#include <filesystem>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each test gets a fresh fixture, so the settings start from their defaults. Run binds the dialog
// to them, the steps work on the open window, and the test compares the settings once the dialog
// has closed.
class ShootOutDiaTest : public EntryDialogTest {
protected:
    bool Run(const std::function<void(plat::HWND, CShootOutDia&)>& steps, int button = plat::IDOK) {
        CShootOutDia dialog(nullptr, settings, 0);
        dialog.chooseEngine = [this](ChessEngine64::EngineSpec& engine, int) {
            if (!offered)
                return false;
            engine.Name = SString("Stockfish");
            engine.Path = SString("/usr/games/stockfish");
            // The hash is counted in KB: 64 * 1024 = 65536 KB, which the participant line shows as
            // "64MB".
            engine.HashKB = 64 * 1024;
            return true;
        };
        driver.Arm([&](plat::HWND window) {
            steps(window, dialog);
            // The steps may have closed the dialog themselves; the button is clicked only while
            // the window still exists.
            if (plat::IsWindow(window))
                ModalDialogDriver::Click(window, button);
        });
        return dialog.DoModal() == plat::IDOK;
    }
    static bool Enabled(plat::HWND dialog, int id) {
        return plat::IsWindowEnabled(plat::GetDlgItem(dialog, id));
    }
    static int ListCount(plat::HWND dialog) {
        return static_cast<int>(plat::SendMessage(
            plat::GetDlgItem(dialog, CShootOutDia::kParticipants), plat::LB_GETCOUNT, 0, 0));
    }
    // Types the text into the field as the keyboard does: the field reports the change.
    static void TypeInto(plat::HWND dialog, int id, const char* text) {
        plat::SendMessage(plat::GetDlgItem(dialog, id), plat::WM_SETTEXT, 0,
                          reinterpret_cast<plat::LPARAM>(text));
    }
    // Builds the expected count line from the message catalog instead of a fixed word, so the
    // comparison does not depend on the language of the texts. For 8 it is "= 8 " followed by
    // message 50527.
    static std::string Games(int n) {
        return "= " + std::to_string(n) + " " + GetPlainMessageText(50527).GetStr();
    }

    // Declared in the fixture, so it outlives the dialog made in Run and can be read after the
    // dialog is gone.
    ShootOutSettings settings;
    bool offered = true;
};

// The count is the number of depths from first to last, without the even ones while the skip
// switch is on, times the number of participants. Each step below changes one of these factors.
TEST_F(ShootOutDiaTest, GameCountFollowsDepthsSkipAndParticipants) {
    ASSERT_TRUE(Run([&](plat::HWND window, CShootOutDia& dialog) {
        EXPECT_EQ(Text(window, CShootOutDia::kMaxMoves), "999");
        EXPECT_EQ(Text(window, CShootOutDia::kPlyFrom), "3");
        EXPECT_EQ(Text(window, CShootOutDia::kPlyTo), "9");
        EXPECT_TRUE(Checked(window, CShootOutDia::kDepth));
        EXPECT_TRUE(Checked(window, CShootOutDia::kSkipEven));
        EXPECT_FALSE(Enabled(window, plat::IDOK)) << "no participant yet";
        EXPECT_EQ(Text(window, CShootOutDia::kGameCount), Games(0));
        dialog.OnNew();
        dialog.OnNew();
        EXPECT_EQ(ListCount(window), 2);
        EXPECT_TRUE(Enabled(window, plat::IDOK));
        // Depths 3 to 9 without the even ones are 3, 5, 7 and 9: 4 depths * 2 participants = 8.
        EXPECT_EQ(Text(window, CShootOutDia::kGameCount), Games(8)) << "3, 5, 7, 9 twice";
        ClickCheck(window, CShootOutDia::kSkipEven);
        // The recount is called directly here and after the typed depths, so this test checks the
        // arithmetic alone; that typing triggers a recount by itself is tested separately below.
        dialog.RefreshGameCount();
        // With the even depths included, 3 to 9 are 7 depths, * 2 participants = 14.
        EXPECT_EQ(Text(window, CShootOutDia::kGameCount), Games(14));
        Type(window, CShootOutDia::kPlyTo, "2");
        dialog.RefreshGameCount();
        // A range from 3 to 2 holds no depth; the count must become 0, not negative.
        EXPECT_EQ(Text(window, CShootOutDia::kGameCount), Games(0)) << "last below first";
        Type(window, CShootOutDia::kPlyTo, "4");
        dialog.RefreshGameCount();
        EXPECT_EQ(Text(window, CShootOutDia::kGameCount), Games(4)) << "3 and 4, twice";
        Type(window, CShootOutDia::kMaxMoves, "40");
        ScreenshotInside(window, CShootOutDia::kSkipEven, "autoplay_shootout_dialog");
    }));
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(settings.participants.size(), 2u);
    EXPECT_STREQ(ShootOutParticipantLine(*settings.participants[0]), "Stockfish (64MB)");
    // The settings hold the text that stood in the field at OK; the 2 typed earlier has left no
    // trace.
    EXPECT_EQ(settings.plyTo, 4u);
    EXPECT_EQ(settings.maxMoves, 40u);
    EXPECT_FALSE(settings.skipEven);
}

// The dialog must edit its own list and take it over only on OK: a participant deleted and a depth
// typed before Cancel may not reach the settings.
TEST_F(ShootOutDiaTest, DeleteAndCancelKeepTheSettings) {
    settings.participants.push_back(std::make_unique<ChessEngine64::EngineSpec>());
    settings.participants.back()->Name = SString("Kept");
    EXPECT_FALSE(Run(
        [&](plat::HWND window, CShootOutDia& dialog) {
            EXPECT_EQ(ListCount(window), 1);
            plat::SendMessage(plat::GetDlgItem(window, CShootOutDia::kParticipants),
                              plat::LB_SETCURSEL, 0, 0);
            dialog.OnDelete();
            EXPECT_EQ(ListCount(window), 0);
            // With the last participant gone, OK is disabled again, just as when the dialog opens
            // without one.
            EXPECT_FALSE(Enabled(window, plat::IDOK));
            Type(window, CShootOutDia::kPlyFrom, "5");
        },
        plat::IDCANCEL));
    ASSERT_EQ(settings.participants.size(), 1u);
    EXPECT_STREQ(settings.participants[0]->Name, "Kept");
    // The 5 typed before Cancel is dropped and the default 3 stays.
    EXPECT_EQ(settings.plyFrom, 3u);
}

// A chosen engine joins only with a program and a name: a choice without either is left out.
TEST_F(ShootOutDiaTest, AnEngineJoinsOnlyWithAProgramAndAName) {
    struct Offer {
        const char* name;
        const char* path;
    };
    // One offer without a program, one without a name, and one with both; only the last may add a
    // line.
    const Offer offers[] = {
        {"Stockfish", ""}, {"", "/usr/games/stockfish"}, {"Stockfish", "/usr/games/stockfish"}};
    std::vector<int> counts;
    ASSERT_TRUE(Run([&](plat::HWND window, CShootOutDia& dialog) {
        for (const Offer& offer : offers) {
            // Replaces the chooser set by Run. It returns true even for an incomplete engine, so
            // leaving that engine out has to be the work of OnNew. The reference to the offer is
            // used only by the OnNew call in the same round.
            dialog.chooseEngine = [&offer](ChessEngine64::EngineSpec& engine, int) {
                engine.Name = SString(offer.name);
                engine.Path = SString(offer.path);
                return true;
            };
            dialog.OnNew();
            counts.push_back(ListCount(window));
        }
    }));
    // The list length after each offer: it stays 0 for the two incomplete ones and becomes 1 with
    // the third, which also makes the closing OK possible.
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 1}));
    ASSERT_EQ(settings.participants.size(), 1u);
    EXPECT_STREQ(settings.participants[0]->Name, "Stockfish");
}

// Typing in either depth field recounts the games at once; another field's text leaves the
// count alone.
TEST_F(ShootOutDiaTest, TypingEitherDepthRecountsTheGames) {
    ASSERT_TRUE(Run([&](plat::HWND window, CShootOutDia& dialog) {
        dialog.OnNew();
        dialog.OnNew();
        EXPECT_EQ(Text(window, CShootOutDia::kGameCount), Games(8)) << "3, 5, 7, 9 twice";
        // No RefreshGameCount follows here: the field's own change notice has to cause the
        // recount. Depths 5, 7 and 9 for two participants make 3 * 2 = 6.
        TypeInto(window, CShootOutDia::kPlyFrom, "5");
        EXPECT_EQ(Text(window, CShootOutDia::kGameCount), Games(6)) << "5, 7, 9 twice";
        TypeInto(window, CShootOutDia::kPlyTo, "7");
        EXPECT_EQ(Text(window, CShootOutDia::kGameCount), Games(4)) << "5 and 7 twice";
        // The move limit is no factor of the count, so the line keeps its 4 games.
        TypeInto(window, CShootOutDia::kMaxMoves, "40");
        EXPECT_EQ(Text(window, CShootOutDia::kGameCount), Games(4));
    }));
    EXPECT_EQ(settings.plyFrom, 5u);
    EXPECT_EQ(settings.plyTo, 7u);
}

// The program's dialog: Long Game opens the tournament-control dialog; its Cancel keeps the
// depth mode, its OK makes the shoot-out a long game.
TEST_F(ShootOutDiaTest, LongGameTakesTheTournamentControlOnlyOnItsOk) {
    // A participant is needed from the start: OK is disabled without one, and this test has to
    // leave the dialog by OK.
    settings.participants.push_back(std::make_unique<ChessEngine64::EngineSpec>());
    settings.participants.back()->Name = SString("Kept");
    bool afterCancel[2] = {false, false};
    bool afterOk = false;
    driver.Arm([&](plat::HWND window) {
        // The inner dialog's answer is armed before the click on Long Game, because that click
        // opens a second modal dialog and comes back only when it has closed.
        driver.Arm(
            [](plat::HWND tournament) { ModalDialogDriver::Click(tournament, plat::IDCANCEL); });
        ModalDialogDriver::Click(window, CShootOutDia::kLongGame);
        afterCancel[0] = Checked(window, CShootOutDia::kDepth);
        afterCancel[1] = Checked(window, CShootOutDia::kLongGame);
        // Armed again for the second opening, this time with OK, to show that the earlier Cancel
        // does not block a later change.
        driver.Arm([](plat::HWND tournament) { ModalDialogDriver::Click(tournament, plat::IDOK); });
        ModalDialogDriver::Click(window, CShootOutDia::kLongGame);
        afterOk = Checked(window, CShootOutDia::kLongGame);
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    ASSERT_TRUE(RunShootOutDialog(settings, 0));
    EXPECT_TRUE(afterCancel[0]) << "Cancel keeps the depth mode";
    EXPECT_FALSE(afterCancel[1]);
    EXPECT_TRUE(afterOk);
    EXPECT_FALSE(settings.depthMode);
    EXPECT_EQ(settings.timeControlKind, 1u);
}

// The end of a Monte Carlo run: after Yes the book goes to the name chosen in the save dialog;
// after No no dialog opens and nothing is written.
TEST_F(ShootOutDiaTest, TheMonteCarloBookIsKeptOnlyAfterYesUnderTheChosenName) {
    FeedBackManager feedback;
    plat::RecordingUiService ui;
    // The previous service is remembered and put back at the end, since the recording one is a
    // local object of this test.
    plat::UiService* previous = plat::SetUiService(&ui);
    InstallAutoplayDialogs();
    // The keeper is fetched from MonteCarlo after the installation, so the test runs the very
    // function that the dialogs registered there.
    const MonteCarlo::BookKeeper keep = MonteCarlo::GetBookKeeper();
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ardenix-keptbook-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const int answer : {plat::IDYES, plat::IDNO}) {
        SCOPED_TRACE(answer == plat::IDYES ? "Yes" : "No");
        // Each answer has its own file name, so the book written after Yes cannot be mistaken for
        // one written after No.
        const std::filesystem::path target =
            folder / (answer == plat::IDYES ? "Kept.rtg" : "Dropped.rtg");
        MonteCarloBook book("Run", 0);
        ASSERT_TRUE(book.IsOpen());
        ui.ScriptAnswers({answer});
        // Set only by the armed steps, so it stays false when no save dialog opens.
        bool saveDialog = false;
        driver.Arm([&](plat::HWND dialog) {
            saveDialog = true;
            plat::SetWindowText(plat::GetDlgItem(dialog, plat::IDC_FILE_NAME), target.string());
            ModalDialogDriver::Click(dialog, plat::IDOK);
        });
        ASSERT_TRUE(keep);
        keep(book);
        EXPECT_EQ(saveDialog, answer == plat::IDYES);
        EXPECT_EQ(std::filesystem::exists(target), answer == plat::IDYES);
    }
    // One question for each of the two rounds: No also has to be asked for, not assumed.
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].caption, "Monte Carlo");
    // The registered dialogs and the keeper are held outside the fixture and would stay in place
    // for later tests, so they are cleared one by one.
    ShootOut::SetSettingsDialog(nullptr);
    MonteCarlo::SetSettingsDialog(nullptr);
    MonteCarlo::SetBookKeeper(nullptr);
    TestSuiteCommand::Install(nullptr);
    CheatingAnalysisSettings::SetDialog(nullptr);
    plat::SetUiService(previous);
    std::filesystem::remove_all(folder);
}

} // namespace
