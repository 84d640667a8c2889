// The play window's engine match and tournament commands: without the program's settings they
// ask nothing; a cancelled match dialog plays nothing and leaves the window's game unmodified; a
// confirmed one makes the match, and its number of games and move limit come back in the next
// match's dialog; the match database is let go afterwards; a match two scripted engines play shows
// its table and says which games the database refused; the tournament file is chosen first and a
// cancelled choice keeps the last one; the next tournament game needs the last tournament's file.
#include "app/db/database/rzgdatabase.h"
#include "app/db/files/filestatus.h"
#include "app/db/manager/dbmanager.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/tests/scratchengines.h"
#include "app/matches/enginegamerunner.h"
#include "app/matches/enginematch.h"
#include "app/matches/enginetournament.h"
#include "app/playwindow/matchdialogs/engengdialog.h"
#include "app/playwindow/matchdialogs/enginematchcommand.h"
#include "app/playwindow/matchdialogs/tournamentcommand.h"
#include "app/playwindow/quarnwin/evaluationprofile.h"
#include "app/playwindow/window/playquarngamewin.h"
#include "app/playwindow/window/tests/playwindowtesthelpers.h"
#include "app/settings/rzconfig.h"
#include "platform/dialogs/filedialog.h"
#include "platform/system/uiservice.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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

// The command opens the match database through the database manager and lets go of it again:
// a database nobody else held is closed, one a database window holds stays open for it.
TEST_F(MatchCommandTest, TheMatchDatabaseIsLetGoAfterTheMatch) {
    PlayGameWin& window = Open();
    const SString path = SString(CompBaseFolder().c_str()) + "/EngMatch.rzh";
    DBManager* manager = GetDBManager();
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
    EXPECT_FALSE(RunEngineMatchCommand(window, *runner));
    EXPECT_EQ(driver.Pending(), 0u);
    EXPECT_FALSE(manager->IsOpen(path)) << "closed";

    Database* shown = manager->OpenDatabase(path, 0, 1);
    ASSERT_NE(shown, nullptr);
    runner = std::make_unique<EngineGameRunner>(*window.GetPlayKernel());
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
    EXPECT_FALSE(RunEngineMatchCommand(window, *runner));
    EXPECT_TRUE(manager->IsOpen(path)) << "held by the database window";
    EXPECT_EQ(manager->GetReferenceCount(shown), 1);
    manager->CloseDatabase(shown);
    EXPECT_FALSE(manager->IsOpen(path));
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

// A match database whose every game is refused with the status.
class RefusingDatabase : public RzgDatabase {
public:
    RefusingDatabase(const SString& path, bool create, int refusal)
        : RzgDatabase(path, create, false), refusal(refusal) {}
    int AppendGame(RZGame*) override { return refusal; }

private:
    int refusal;
};

class RefusingDBManager : public DBManager {
public:
    explicit RefusingDBManager(int refusal) : refusal(refusal) {}
    std::unique_ptr<Database> NewDatabaseObject(const SString& path, int, int create) override {
        return std::make_unique<RefusingDatabase>(path, create != 0, refusal);
    }

private:
    int refusal;
};

// A match the command plays on the product's play window between two scripted test engines,
// into a match database that refuses the games.
class PlayedMatchCommandTest : public MatchCommandTest {
protected:
    class TestQuarnFrame : public PlayGameFrameWnd {
    public:
        void ShowIn(Window* host) {
            ReplaceGameWin(std::make_unique<PlayQuarnGameWin>(host, this));
        }
    };

    void SetUp() override {
        MatchCommandTest::SetUp();
        root = folder / "engines";
        std::filesystem::create_directories(root);
        engines = enginetest::ScratchEngineManager(enginetest::UserEngineFolder(root));
    }
    void TearDown() override {
        runner.reset();
        quarnFrame.reset();
        Pump();
        engines.reset();
        SetDBManager(nullptr);
        MatchCommandTest::TearDown();
    }
    PlayQuarnGameWin& OpenQuarn() {
        quarnFrame = std::make_unique<TestQuarnFrame>();
        quarnFrame->ShowIn(host.get());
        auto& window = *static_cast<PlayQuarnGameWin*>(quarnFrame->GetPlayGameWindow());
        window.SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
        window.Build();
        window.Show();
        PumpAndPaint();
        runner = std::make_unique<EngineGameRunner>(*window.GetPlayKernel());
        return window;
    }
    // The match file of two test engines, each playing the moves of its searches in turn
    // ("move:score" each, the searches separated by ';').
    void WriteMatchFile(PlayGameWin& window, const std::string& firstSearches,
                        const std::string& secondSearches) {
        EngineGameRunner writer(*window.GetPlayKernel());
        ChessEngine64::EngineWrapper handles[2];
        EngineMatch stored(*window.GetPlayKernel(), writer, handles[0], handles[1]);
        const std::string searches[2] = {firstSearches, secondSearches};
        for (int side = 0; side < 2; ++side) {
            const std::string name = side == 0 ? "Ansgar" : "Brigida";
            const std::string description =
                enginetest::WriteUciDescriptor(root, name, ARDENIX_FAKE_UCI_ENGINE, "",
                                               "Parameter=lines " + searches[side] + "\n");
            ChessEngine64::EngineSpec& engine = stored.engineSpecs[side];
            engine = ChessEngine64::EngineSpec(SString(ARDENIX_FAKE_UCI_ENGINE),
                                               SString(description.c_str()), 16);
            engine.Name = engine.Title = SString(name.c_str());
        }
        stored.fixedDepth = true;
        stored.depth[0] = stored.depth[1] = 1;
        std::filesystem::create_directories(CompBaseFolder());
        RZConfig config(DirEntry(SString(MatchFile().c_str())));
        stored.Save(config);
        config.Save();
    }
    // Confirms the match dialog with the number of games and the move limit.
    void ArmMatchDialog(int games, int moves) {
        driver.Arm([games, moves](plat::HWND dialog) {
            plat::SetWindowText(plat::GetDlgItem(dialog, EngEngDialog::kGames),
                                std::to_string(games));
            plat::SetWindowText(plat::GetDlgItem(dialog, EngEngDialog::kMoves),
                                std::to_string(moves));
            ModalDialogDriver::Click(dialog, plat::IDOK);
        });
    }
    // Closes the result table, keeping its title.
    void ArmResultTable() {
        driver.Arm([this](plat::HWND dialog) {
            resultTitle = plat::GetWindowText(dialog);
            ModalDialogDriver::Click(dialog, plat::IDOK);
        });
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : ui.boxes)
            texts.push_back(box.text);
        return texts;
    }

    std::filesystem::path root;
    std::unique_ptr<LoadedEngineManager> engines;
    std::unique_ptr<TestQuarnFrame> quarnFrame;
    std::string resultTitle;
};

// A match whose games the database refuses shows its table and says how many games were not
// stored, where and why: one game "game", two "games"; a write failure in words, any other
// refusal by its status. In the second game the engines change colours, and each plays on
// through its searches; the evaluation profile shows the engines' evaluations.
TEST_F(PlayedMatchCommandTest, RefusedGamesAreCountedNamedAndExplainedAfterTheTable) {
    struct Case {
        const char* name;
        int games;
        int refusal;
        std::string text;
    };
    const std::string stored =
        " of the match could not be stored in \"" + CompBaseFolder() + "/EngMatch.rzh\": ";
    const Case cases[] = {
        {"OneGameOtherStatus", 1, 7, "1 game" + stored + "the database answered status 7."},
        {"TwoGamesWriteFailed", 2, EC_WRITE_FAILED,
         "2 games" + stored + "the file could not be written (the disk may be full)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.boxes.clear();
        resultTitle.clear();
        PlayQuarnGameWin& window = OpenQuarn();
        SetDBManager(std::make_unique<RefusingDBManager>(c.refusal));
        WriteMatchFile(window, "e2e4:25;g1f3:35;f1c4:45;e7e5:-15;b8c6:-20",
                       "e7e5:-15;b8c6:-20;e2e4:25;g1f3:35;f1c4:45");
        ArmMatchDialog(c.games, 2);
        ArmResultTable();
        RunEngineMatchCommand(window, *runner);
        EXPECT_EQ(driver.Pending(), 0u);
        EXPECT_EQ(resultTitle, "Engine match result");
        ASSERT_NE(runner->GetMatch(), nullptr);
        const std::vector<MatchGameResult>& results = runner->GetMatch()->GetResults();
        ASSERT_EQ(results.size(), std::size_t(c.games));
        for (std::size_t game = 0; game < results.size(); ++game) {
            const bool changed = game % 2 == 1;
            EXPECT_STREQ(results[game].white, changed ? "Brigida" : "Ansgar") << game;
            EXPECT_STREQ(results[game].black, changed ? "Ansgar" : "Brigida") << game;
            EXPECT_EQ(results[game].plies, 5) << "the move limit of two ends the game at ply 5";
            EXPECT_STREQ(results[game].reason, "") << "played out";
        }
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.text});
        // The evaluation profile holds the last game's evaluation of each ply, in White's view,
        // and nothing past the game's end.
        ASSERT_NE(window.GetEvaluationProfile(), nullptr);
        const EvaluationArr& profile = window.GetEvaluationProfile()->GetEvaluations();
        const int scores[] = {25, 15, 35, 20, 45};
        for (int ply = 0; ply < 5; ++ply) {
            EXPECT_EQ(profile.GetEntry(ply).kind, 0) << ply;
            EXPECT_EQ(profile.GetEntry(ply).ToScore(), scores[ply]) << ply;
            EXPECT_EQ(profile.GetDepth(ply), 1) << ply;
        }
        EXPECT_EQ(profile.GetEntry(5).kind, -1) << "no evaluation past the last move";
        runner.reset();
        quarnFrame.reset();
        Pump();
    }
}

} // namespace match_commands_test
