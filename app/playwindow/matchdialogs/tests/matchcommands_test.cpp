// The play window's engine match and tournament commands as far as their dialogs: without the
// program's settings they ask nothing; a cancelled match dialog plays nothing and leaves the
// window's game unmodified; a confirmed one makes the match, and its number of games and move
// limit come back in the next match's dialog; the tournament file is chosen first and a cancelled
// choice keeps the last one; the next tournament game needs the last tournament's file.
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/engines/enginewrapper.h"
#include "app/matches/enginegamerunner.h"
#include "app/matches/enginematch.h"
#include "app/matches/enginetournament.h"
#include "app/playwindow/matchdialogs/engengdialog.h"
#include "app/playwindow/matchdialogs/enginematchcommand.h"
#include "app/playwindow/matchdialogs/tournamentcommand.h"
#include "app/playwindow/window/tests/playwindowtesthelpers.h"
#include "app/settings/rzconfig.h"
#include "platform/dialogs/filedialog.h"
#include "platform/system/uiservice.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace match_commands_test {

class MatchCommandTest : public PlayWindowTest {
protected:
    void SetUp() override {
        PlayWindowTest::SetUp();
        chess.GameRoot = folder.Entry("Games/");
        previousUi = plat::SetUiService(&ui);
    }
    void TearDown() override {
        runner.reset();
        plat::SetUiService(previousUi);
        PlayWindowTest::TearDown();
    }
    // The play window with a runner over its kernel; the game on its board is modified.
    PlayGameWin& Open() {
        PlayGameWin& window = MakeWindow();
        runner = std::make_unique<EngineGameRunner>(*window.GetPlayKernel());
        window.GetPlayKernel()->SetModified(true);
        return window;
    }
    // The matches' and tournaments' folder below the game folder.
    std::string CompBaseFolder() const {
        return std::string(folder.Entry("Games/").GetFull().GetStr()) + "CompBase";
    }
    std::string MatchFile() const {
        return CompBaseFolder() + "/" + EngineGameRunner::kMatchFileName;
    }
    static std::string Field(plat::HWND dialog, int id) {
        return plat::GetWindowText(plat::GetDlgItem(dialog, id));
    }

    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    ModalDialogDriver driver;
    std::unique_ptr<EngineGameRunner> runner;
};

TEST_F(MatchCommandTest, WithoutTheSettingsNothingIsAskedOrPlayed) {
    PlayGameWin& window = Open();
    BindChessSettings(nullptr);
    driver.Arm([](plat::HWND dialog) {
        ADD_FAILURE() << "\"" << plat::GetWindowText(dialog) << "\" was asked";
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(RunEngineMatchCommand(window, *runner));
    DirEntry last;
    EXPECT_EQ(RunEngineTournamentCommand(window, true, last, *runner),
              EngineTournament::EditCancelled);
    EXPECT_FALSE(NextEngineGameCommand(window, DirEntry(SString("/kept/Spring.rztourn")), *runner));
    EXPECT_EQ(driver.Pending(), 1u) << "no dialog opened";
    EXPECT_EQ(runner->GetMatch(), nullptr);
    EXPECT_EQ(runner->GetTournament(), nullptr);
    EXPECT_TRUE(window.GetPlayKernel()->IsModified()) << "the game on the board stays the user's";
}

TEST_F(MatchCommandTest, ACancelledMatchDialogPlaysNothingAndTheBoardsGameIsNoLongerModified) {
    PlayGameWin& window = Open();
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
    EXPECT_FALSE(RunEngineMatchCommand(window, *runner));
    EXPECT_EQ(driver.Pending(), 0u) << "the match dialog was shown";
    EXPECT_EQ(runner->GetMatch(), nullptr);
    EXPECT_FALSE(window.GetPlayKernel()->IsModified())
        << "the board's game belongs to the match, not to the user";
    EXPECT_TRUE(std::filesystem::is_directory(CompBaseFolder())) << "the folder is made";
}

// A confirmed match dialog makes the match, whose engines (missing here) then play no game; the
// number of games and the move limit chosen, which the match file does not keep, are offered
// again by the next match's dialog.
TEST_F(MatchCommandTest, AConfirmedMatchIsMadeAndItsGamesAndMoveLimitAreOfferedAgain) {
    PlayGameWin& window = Open();
    const auto writeMatchFile = [&] {
        EngineGameRunner writer(*window.GetPlayKernel());
        ChessEngine64::EngineWrapper handles[2];
        EngineMatch stored(*window.GetPlayKernel(), writer, handles[0], handles[1]);
        for (ChessEngine64::EngineSpec& engine : stored.engineSpecs) {
            engine = ChessEngine64::EngineSpec(SString("/nonexistent/ardenix-engine"),
                                               SString("/nonexistent/ardenix-engine.uci"), 1024);
            engine.Name = engine.Title = SString("Nowhere");
        }
        std::filesystem::create_directories(CompBaseFolder());
        RZConfig config(DirEntry(SString(MatchFile().c_str())));
        stored.Save(config);
        config.Save();
    };
    writeMatchFile();
    driver.Arm([](plat::HWND dialog) {
        plat::SetWindowText(plat::GetDlgItem(dialog, EngEngDialog::kGames), "6");
        plat::SetWindowText(plat::GetDlgItem(dialog, EngEngDialog::kMoves), "70");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_FALSE(RunEngineMatchCommand(window, *runner)) << "no engine loads: no game played";
    EXPECT_EQ(driver.Pending(), 0u);
    ASSERT_NE(runner->GetMatch(), nullptr) << "the confirmed match";
    EXPECT_EQ(runner->GetMatch()->GetGameCount(), 6);
    EXPECT_TRUE(runner->GetMatch()->GetResults().empty());

    writeMatchFile();
    runner = std::make_unique<EngineGameRunner>(*window.GetPlayKernel());
    driver.Arm([](plat::HWND dialog) {
        EXPECT_EQ(Field(dialog, EngEngDialog::kGames), "6");
        EXPECT_EQ(Field(dialog, EngEngDialog::kMoves), "70");
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(RunEngineMatchCommand(window, *runner));
    EXPECT_EQ(driver.Pending(), 0u);
}

// The tournament file is chosen first: the chooser starts at the default file of the folder,
// or at the last tournament's; a cancelled choice keeps the last tournament, a chosen file
// becomes it, also when its tournament dialog is then cancelled.
TEST_F(MatchCommandTest, TheTournamentFileIsChosenFirstStartingAtTheLastOne) {
    PlayGameWin& window = Open();
    DirEntry last;
    std::string shownFolder;
    std::string shownName;
    const auto cancelChooser = [&](plat::HWND dialog) {
        shownFolder = Field(dialog, plat::IDC_FILE_FOLDER);
        shownName = Field(dialog, plat::IDC_FILE_NAME);
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    };
    driver.Arm(cancelChooser);
    EXPECT_EQ(RunEngineTournamentCommand(window, true, last, *runner),
              EngineTournament::EditCancelled);
    EXPECT_EQ(shownFolder, CompBaseFolder());
    EXPECT_EQ(shownName, "Default.rztourn");
    EXPECT_EQ(last.GetName().Len(), 0) << "nothing chosen";

    driver.Arm([](plat::HWND dialog) {
        plat::SetWindowText(plat::GetDlgItem(dialog, plat::IDC_FILE_NAME), "Autumn.rztourn");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
    EXPECT_EQ(RunEngineTournamentCommand(window, true, last, *runner),
              EngineTournament::EditCancelled);
    EXPECT_EQ(driver.Pending(), 0u) << "the tournament dialog was shown";
    const std::string autumn = CompBaseFolder() + "/Autumn.rztourn";
    EXPECT_STREQ(last.GetFull(), autumn.c_str());
    EXPECT_EQ(runner->GetTournament(), nullptr) << "the cancelled tournament is dropped";

    driver.Arm(cancelChooser);
    EXPECT_EQ(RunEngineTournamentCommand(window, false, last, *runner),
              EngineTournament::EditCancelled);
    EXPECT_EQ(shownName, "Autumn.rztourn") << "the last tournament";
    EXPECT_STREQ(last.GetFull(), autumn.c_str()) << "kept by the cancelled choice";
}

TEST_F(MatchCommandTest, TheNextTournamentGameNeedsTheLastTournamentsFile) {
    PlayGameWin& window = Open();
    EXPECT_FALSE(NextEngineGameCommand(window, DirEntry(), *runner)) << "no last tournament";
    const std::string file = CompBaseFolder() + "/Spring.rztourn";
    EXPECT_FALSE(NextEngineGameCommand(window, DirEntry(SString(file.c_str())), *runner))
        << "its file is gone";
    EXPECT_EQ(runner->GetTournament(), nullptr);
    std::filesystem::create_directories(CompBaseFolder());
    std::ofstream(file) << "";
    EXPECT_TRUE(NextEngineGameCommand(window, DirEntry(SString(file.c_str())), *runner));
    ASSERT_NE(runner->GetTournament(), nullptr) << "opened for its next game";
    EXPECT_FALSE(runner->GetTournament()->complete);
    BindChessSettings(nullptr);
    EXPECT_FALSE(NextEngineGameCommand(window, DirEntry(SString(file.c_str())), *runner))
        << "no settings";
}

} // namespace match_commands_test
