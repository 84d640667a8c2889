// The database window's engine-assistance analysis as the program binds it: the settings asked
// on the stored ones (Cancel saves nothing, OK without an engine that loads says so), the target
// the user names (an existing database keeps its games, a new name is created), the run that
// appends the graded games to the target and writes its protocol, and the play window that
// takes no commands meanwhile, enters its analysis mode and lends its main engine when the
// settings bring none. Games: the timed openings of the test data.
#include "app/analysis/cheating/cheatinganalysissettings.h"
#include "app/core/feedback/messagelist.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/databasefilechoice.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/tests/testfiles.h"
#include "app/dbwindow/arraygameiterator.h"
#include "app/engines/configuredengine.h"
#include "app/engines/engine.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/localenginemanager.h"
#include "app/engines/tests/scratchengines.h"
#include "app/gamewindow/gamewin/databasecheatinganalysis.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/settings/rzconfig.h"
#include "common/testing/generouswait.h"
#include "platform/system/uiservice.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The games of the timed fixture: three openings of 16 plies, every move with its time.
constexpr int kTimedGames = 3;

class DatabaseCheatingTest : public GameWinTest {
protected:
    void SetUp() override {
        GameWinTest::SetUp();
        previousUi = plat::SetUiService(&ui);
        previousSettings = GetMainSettingsPath();
        SetMainSettingsPath(DirEntry(dir.SPath("Ardenix.ini")));
        SetDBManager(std::make_unique<DBManager>());
        engines =
            enginetest::ScratchEngineManager(enginetest::UserEngineFolder(dir.Path("engines")));
        enginetest::WriteUciDescriptor(dir.Path(""), "Fake", ARDENIX_FAKE_UCI_ENGINE, "");
    }
    void TearDown() override {
        CheatingAnalysisSettings::SetDialog(nullptr);
        DatabaseCheatingAnalysis::SetPlayWindowModeSwitch(nullptr);
        DatabaseFileChoice::SetAnswerer(nullptr);
        analysis.reset();
        engines.reset();
        SetDBManager(nullptr);
        SetMainSettingsPath(previousSettings);
        plat::SetUiService(previousUi);
        GameWinTest::TearDown();
    }

    // The dialog answers OK with the engine (none: an empty engine), or Cancel.
    void DialogAnswers(bool ok, bool withEngine) {
        CheatingAnalysisSettings::SetDialog(
            [this, ok, withEngine](CheatingAnalysisSettings& settings) {
                ++dialogs;
                if (!ok)
                    return false;
                if (withEngine) {
                    settings.GetEngineSpec().Path = SString(ARDENIX_FAKE_UCI_ENGINE);
                    settings.GetEngineSpec().Ini = dir.SPath("Fake.uci");
                    settings.GetEngineSpec().Title = SString("Fake");
                    settings.GetEngineSpec().Name = SString("Fake");
                    settings.GetEngineSpec().HashKB = 1024;
                }
                settings.SetSearch(1);
                settings.LoadEngine();
                return true;
            });
    }
    // The database chooser names the path (empty: cancelled).
    void TargetChoiceIs(const std::string& path) {
        DatabaseFileChoice::SetAnswerer([path](int mode, const DirEntry&, DirEntry& chosen) {
            EXPECT_EQ(mode, DatabaseFileChoice::kNewFile);
            chosen = DirEntry(SString(path.c_str()));
            return !path.empty();
        });
    }
    // A native database holding the timed fixture's games.
    void MakeSource(const std::string& path) {
        std::ifstream file(
            ardenix_testing::SourcePath("testdata/pgn/gnuchess-book_timed_openings.pgn"),
            std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        FilePgn pgn;
        pgn.OpenText(text.str());
        RzgDatabase source(SString(path.c_str()), true, false);
        for (int n = 1; n <= kTimedGames; ++n) {
            RZGame game;
            ASSERT_EQ(pgn.ReadGame(n, game), 0);
            ASSERT_EQ(source.AppendGame(&game), 0);
        }
    }
    bool StoredGroup() {
        RZConfig config(DirEntry(dir.SPath("Ardenix.ini")));
        return config.OpenGroup(SString("CheatingAnalysis"));
    }
    std::vector<std::string> Lines(const std::string& path) {
        std::ifstream file(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line.substr(0, line.find('\r')));
        return lines;
    }

    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    DirEntry previousSettings;
    ScratchDir dir;
    std::unique_ptr<LoadedEngineManager> engines;
    std::unique_ptr<DatabaseCheatingAnalysis> analysis =
        std::make_unique<DatabaseCheatingAnalysis>();
    int dialogs = 0;
};

// Cancel saves nothing; OK stores the settings, and without an engine that loads the run is
// refused with the information; with the engine loaded the run may start.
TEST_F(DatabaseCheatingTest, TheSettingsNeedOkAndAnEngine) {
    DialogAnswers(false, true);
    EXPECT_FALSE(analysis->AskSettings());
    EXPECT_FALSE(StoredGroup());
    EXPECT_TRUE(ui.boxes.empty());

    DialogAnswers(true, false);
    EXPECT_FALSE(analysis->AskSettings());
    EXPECT_TRUE(StoredGroup());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, GetMessageText(DatabaseCheatingAnalysis::kMsgNoEngine).GetStr());

    DialogAnswers(true, true);
    ASSERT_TRUE(analysis->AskSettings());
    ASSERT_NE(analysis->GetSettings(), nullptr);
    EXPECT_NE(analysis->GetSettings()->GetEngine().GetEngine(), nullptr);
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(dialogs, 3);

    // The next run starts from the stored settings.
    CheatingAnalysisSettings stored;
    RZConfig config(DirEntry(dir.SPath("Ardenix.ini")));
    stored.Load(config);
    EXPECT_EQ(stored.GetSearch(), 1);
    EXPECT_EQ(stored.GetSide(), CheatingAnalysisSettings::kBothSides);
    EXPECT_STREQ(stored.GetEngineName(), "Fake");

    // Leaving the play window's mode lets the settings and their engine go.
    analysis->PlayWindowMode(false);
    EXPECT_EQ(analysis->GetSettings(), nullptr);
}

// The play window takes no commands and is in its analysis mode while the run goes on. When
// the settings name no engine, the run borrows the play window's main engine and gives it back
// when the play window leaves the mode; without that engine either, the information says so.
TEST_F(DatabaseCheatingTest, WithoutAnEngineTheRunBorrowsThePlayWindowsMainEngine) {
    TestGameWin& play = MakeWindow();
    LocalEngineManager* manager = play.GetEngineManager();
    ASSERT_NE(manager, nullptr);
    ChessEngine64::EngineWrapper main;
    {
        CheatingAnalysisSettings loader;
        ChessEngine64::EngineSpec& configured = loader.GetEngineSpec();
        configured.Path = SString(ARDENIX_FAKE_UCI_ENGINE);
        configured.Ini = dir.SPath("Fake.uci");
        configured.Name = SString("Fake");
        configured.HashKB = 1024;
        ASSERT_TRUE(loader.LoadEngine());
        main.SetEngine(loader.GetEngine().GetEngine());
    }
    Engine* engine = main.GetEngine();
    ASSERT_NE(engine, nullptr) << "the main handle keeps the engine loaded";
    manager->SetMainEngine(&main);
    std::vector<bool> switched;
    DatabaseCheatingAnalysis::SetPlayWindowModeSwitch([&](GameWin& window, bool entering) {
        EXPECT_EQ(&window, &play);
        EXPECT_EQ(window.GetDisplayFlags(), 0u) << "no commands while in the mode";
        switched.push_back(entering);
    });

    analysis->EnterPlayWindow(&play);
    EXPECT_EQ(play.GetDisplayFlags(), 0u);
    DialogAnswers(true, false);
    ASSERT_TRUE(analysis->AskSettings());
    EXPECT_EQ(analysis->GetSettings()->GetEngine().GetEngine(), engine);
    EXPECT_EQ(main.GetEngine(), nullptr) << "moved, not shared";
    EXPECT_STREQ(analysis->GetSettings()->GetEngineName(), engine->GetName())
        << "the protocol names the borrowed engine";
    EXPECT_TRUE(ui.boxes.empty());
    analysis->LeavePlayWindow(&play);
    EXPECT_EQ(main.GetEngine(), engine) << "given back, still loaded";
    EXPECT_EQ(analysis->GetSettings(), nullptr);
    EXPECT_EQ(play.GetDisplayFlags(), 0xFFFFFFFFu);
    EXPECT_EQ(switched, (std::vector<bool>{true, false}));

    // No engine anywhere.
    manager->SetMainEngine(nullptr);
    analysis->EnterPlayWindow(&play);
    DialogAnswers(true, false);
    EXPECT_FALSE(analysis->AskSettings());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, GetMessageText(DatabaseCheatingAnalysis::kMsgNoEngine).GetStr());
    analysis->LeavePlayWindow(&play);
    EXPECT_EQ(main.GetEngine(), engine);

    // An engine of the settings' own is used as it is; the main engine stays.
    manager->SetMainEngine(&main);
    analysis->EnterPlayWindow(&play);
    DialogAnswers(true, true);
    ASSERT_TRUE(analysis->AskSettings());
    EXPECT_NE(analysis->GetSettings()->GetEngine().GetEngine(), nullptr);
    EXPECT_EQ(main.GetEngine(), engine);
    analysis->LeavePlayWindow(&play);
    EXPECT_EQ(switched.size(), 6u);
    manager->SetMainEngine(nullptr);
    main.SetEngine(nullptr);
}

// The target: cancelled gives none; a new name is created; an existing database is opened with
// its games kept (the run appends to it).
TEST_F(DatabaseCheatingTest, TheTargetIsCreatedOrOpenedNeverEmptied) {
    TargetChoiceIs("");
    EXPECT_EQ(DatabaseCheatingAnalysis::ChooseTarget(), nullptr);

    TargetChoiceIs(dir.Path("Graded.rzh"));
    Database* created = DatabaseCheatingAnalysis::ChooseTarget();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetGameCount(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.Path("Graded.rzh")));
    GetDBManager()->CloseDatabase(created);

    MakeSource(dir.Path("Kept.rzh"));
    TargetChoiceIs(dir.Path("Kept.rzh"));
    Database* existing = DatabaseCheatingAnalysis::ChooseTarget();
    ASSERT_NE(existing, nullptr);
    EXPECT_EQ(existing->GetGameCount(), kTimedGames);
    GetDBManager()->CloseDatabase(existing);
}

// The whole run through the bound hooks: the selected games (one of them missing) are graded
// with the loaded engine, appended to the target and protocolled in the log; the summary has
// one line per player, inside the program's long operation. Without asked settings, or while
// another operation runs, nothing runs.
TEST_F(DatabaseCheatingTest, TheRunAppendsTheGradedGamesAndWritesTheProtocol) {
    const ProductAnalysisHooks saved = GetProductAnalysisHooks();
    InstallDatabaseCheatingAnalysis();
    const ProductAnalysisHooks& hooks = GetProductAnalysisHooks();
    ASSERT_TRUE(hooks.cheatingSettings && hooks.chooseTargetDatabase && hooks.cheatingRun &&
                hooks.playWindowMode);
    MakeSource(dir.Path("Timed.rzh"));
    Database* source = GetDBManager()->OpenDatabase(dir.SPath("Timed.rzh"));
    ASSERT_NE(source, nullptr);
    SortedLONGArr selected;
    for (int number : {1, 9, 3})
        selected.Append(number);
    ArrayGameIterator games(&selected);
    std::vector<SString> summary;
    MessageList log(DirEntry(dir.SPath("Graded.txt")));
    log.SetFileOnly(true);

    TargetChoiceIs(dir.Path("Graded.rzh"));
    Database* target = hooks.chooseTargetDatabase();
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(hooks.cheatingRun(*source, games, *target, summary, log)) << "no settings";
    EXPECT_EQ(target->GetGameCount(), 0);

    hooks.playWindowMode(true);
    DialogAnswers(true, true);
    ASSERT_TRUE(hooks.cheatingSettings());
    // While another long operation runs, the run waits its turn.
    ASSERT_TRUE(feedback->BeginOperation(SString("Other")));
    EXPECT_FALSE(hooks.cheatingRun(*source, games, *target, summary, log));
    EXPECT_TRUE(feedback->IsOperationRunning()) << "the other operation goes on";
    feedback->EndOperation();
    EXPECT_EQ(target->GetGameCount(), 0);
    EXPECT_TRUE(hooks.cheatingRun(*source, games, *target, summary, log));
    EXPECT_FALSE(feedback->IsOperationRunning());
    hooks.playWindowMode(false);
    log.Close();

    EXPECT_EQ(target->GetGameCount(), 2);
    const std::vector<std::string> lines = Lines(dir.Path("Graded.txt"));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Cheating Analysis: Engine = Fake Speed=1");
    int analysing = 0;
    for (const std::string& line : lines)
        analysing += line.rfind("Analysing Game #", 0) == 0 ? 1 : 0;
    EXPECT_EQ(analysing, 2);
    // Games 1 and 3 bring four players, Adams twice.
    ASSERT_EQ(summary.size(), 3u);
    for (const SString& line : summary)
        EXPECT_NE(std::string(line.GetStr()).find(": Points = "), std::string::npos)
            << line.GetStr();
    GetDBManager()->CloseDatabase(target);
    GetDBManager()->CloseDatabase(source);
    GetProductAnalysisHooks() = saved;
}

} // namespace
