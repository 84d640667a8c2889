// Monte Carlo play: the tree-size rule of the dialog, the adjudication margins, the share of
// start games per worker, and real runs of stockfish: on two worker threads with engine
// processes of their own, and one after the other on the window's engine; the settings file;
// the fake UCI engine's illegal answers and its randomizer.
#include "app/autoplay/montecarlo.h"
#include "app/autoplay/montecarlobook.h"
#include "app/autoplay/physicalprocessors.h"
#include "app/autoplay/tests/autoplaytesthelpers.h"
#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/core/events/pumpingwait.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/messagelist.h"
#include "app/db/database/rzgdatabase.h"
#include "app/engines/searchsettings.h"
#include "app/settings/chessparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/settingssets.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using autoplaytest::StockfishKernelTest;

TEST(MonteCarloRulesTest, OneWorkerClearsTheStartLinesAndSizesSetTheTree) {
    MonteCarloSettings settings = MonteCarlo::DefaultSettings();
    EXPECT_EQ(settings.flags, 15);
    EXPECT_EQ(settings.depth, 5);
    settings.parallel = 1;
    MonteCarlo::ApplyTreeSize(settings, 1);
    EXPECT_EQ(settings.flags & MonteCarlo::kFlagStartLines, 0);
    EXPECT_EQ(settings.flags & 7, 7);
    EXPECT_EQ(settings.moves, 80);
    EXPECT_EQ(settings.randomDepth, settings.depth + 5);
    EXPECT_EQ(settings.randomValue, 10);
    EXPECT_EQ(settings.randomMoves, 8);
    settings.parallel = 2;
    MonteCarlo::ApplyTreeSize(settings, 7);
    EXPECT_NE(settings.flags & MonteCarlo::kFlagStartLines, 0);
    EXPECT_EQ(settings.randomValue, 8);
    EXPECT_EQ(settings.randomMoves, 6);
}

TEST(MonteCarloRulesTest, AdjudicationMargins) {
    MonteCarloSettings settings = MonteCarlo::DefaultSettings();
    EXPECT_EQ(MonteCarlo::AdjudicateWin(settings, 451), 2);
    EXPECT_EQ(MonteCarlo::AdjudicateWin(settings, 450), 3);
    EXPECT_EQ(MonteCarlo::AdjudicateWin(settings, -451), 0);
    settings.flags &= ~MonteCarlo::kFlagWinAdjudication;
    EXPECT_EQ(MonteCarlo::AdjudicateWin(settings, 900), 3);
    EXPECT_EQ(MonteCarlo::AdjudicateMoveLimit(settings, 150), 1);
    EXPECT_EQ(MonteCarlo::AdjudicateMoveLimit(settings, 151), 2);
    EXPECT_EQ(MonteCarlo::AdjudicateMoveLimit(settings, -151), 0);
}

TEST(MonteCarloRulesTest, StartGamesAreSharedAmongTheWorkers) {
    EXPECT_EQ(MonteCarlo::ShareStartGames(9, 4), (std::vector<int>{2, 2, 2, 3}));
    EXPECT_EQ(MonteCarlo::ShareStartGames(2, 4), (std::vector<int>{1, 1}));
    EXPECT_TRUE(MonteCarlo::ShareStartGames(0, 4).empty());
}

// The settings file "MonteCarlo.rzmatch" in the CompBase folder: a confirmed dialog writes the
// eleven stored words under their keys (the tree size is not stored), the next
// Monte Carlo reads them back, and a damaged depth or worker count comes back within bounds.
class MonteCarloSettingsFileTest : public playtest::PlayKernelTest {
protected:
    void SetUp() override {
        PlayKernelTest::SetUp();
        chess.GameRoot = DirEntry(dir.SPath("games"));
        BindChessSettings(&chess);
    }
    void TearDown() override {
        BindChessSettings(nullptr);
        MonteCarlo::SetSettingsDialog(nullptr);
        PlayKernelTest::TearDown();
    }
    ChessParams chess;
};

TEST_F(MonteCarloSettingsFileTest, AConfirmedDialogStoresTheWordsAndTheNextRunReadsThem) {
    const std::string path = dir.Path("games/CompBase/MonteCarlo.rzmatch");
    {
        MonteCarlo run(*kernel, nullptr);
        EXPECT_STREQ(run.GetSettingsPath(), path.c_str());
        EXPECT_FALSE(run.LoadSettings()) << "no file yet";
        MonteCarlo::SetSettingsDialog([](MonteCarloSettings& edited) {
            edited.depth = 12;
            edited.parallel = 1;
            edited.treeSize = 2;
            return true;
        });
        ASSERT_TRUE(run.EditSettings());
    }
    {
        // Every stored word under its key; the tree size is chosen anew each time.
        RZConfig stored{DirEntry(SString(path.c_str()))};
        ASSERT_TRUE(stored.OpenGroup(SString("Monte Carlo")));
        const MonteCarloSettings defaults = MonteCarlo::DefaultSettings();
        const std::uint32_t expected[11] = {std::uint32_t(defaults.flags),
                                            std::uint32_t(defaults.threshold),
                                            12u,
                                            std::uint32_t(defaults.moves),
                                            std::uint32_t(defaults.adjustValue),
                                            std::uint32_t(defaults.winValue),
                                            std::uint32_t(defaults.randomPlies),
                                            std::uint32_t(defaults.randomDepth),
                                            std::uint32_t(defaults.randomValue),
                                            std::uint32_t(defaults.randomMoves),
                                            1u};
        for (int i = 0; i < 11; ++i) {
            std::uint32_t value = 0;
            EXPECT_TRUE(stored.ReadULong(SString(MonteCarlo::kSettingsKeys[i]), value))
                << MonteCarlo::kSettingsKeys[i];
            EXPECT_EQ(value, expected[i]) << MonteCarlo::kSettingsKeys[i];
        }
    }
    MonteCarlo next(*kernel, nullptr);
    EXPECT_EQ(next.GetSettings().depth, 12);
    EXPECT_EQ(next.GetSettings().parallel, 1);
    EXPECT_EQ(next.GetSettings().treeSize, 0) << "the tree size is chosen anew";

    {
        RZConfig damaged{DirEntry(SString(path.c_str()))};
        damaged.ResetGroup(SString("Monte Carlo"));
        damaged.WriteULong(SString("NDepth"), 0);
        damaged.WriteULong(SString("NParallel"), 4000000000u);
        ASSERT_TRUE(damaged.Save());
    }
    MonteCarlo clamped(*kernel, nullptr);
    EXPECT_EQ(clamped.GetSettings().depth, 1);
    EXPECT_GE(clamped.GetSettings().parallel, 1);
    EXPECT_LE(clamped.GetSettings().parallel, 1024);
}

class MonteCarloRunTest : public StockfishKernelTest {
protected:
    void SetUp() override {
        StockfishKernelTest::SetUp();
        auto stockfish = EngineRecord();
        ASSERT_TRUE(stockfish->LoadEngine(wrapper));
    }
    // Plays the games from 1. e4 e5 into the database; the run's counts.
    int Play(MonteCarlo& run, RzgDatabase& database, int games) {
        run.GetSettings().depth = 2;
        run.GetSettings().moves = 8;
        run.SetGameLimit(games);
        run.Run(&database);
        return run.GetWhiteWins() + run.GetDraws() + run.GetBlackWins();
    }
};

// What the end of a run is asked about its book: the games it holds and where its files were.
struct KeptBook {
    KeptBook() {
        MonteCarlo::SetBookKeeper([this](MonteCarloBook& book) {
            ++asked;
            games = book.GetGameCount();
            path = book.GetPath();
            if (!keepAs.empty())
                kept = book.SaveAs(keepAs);
        });
    }
    ~KeptBook() { MonteCarlo::SetBookKeeper(nullptr); }
    int asked = 0;
    std::uint32_t games = 0;
    std::string path;
    std::string keepAs;
    bool kept = false;
};

TEST_F(MonteCarloRunTest, TwoWorkersPlayOnTheirOwnThreadsAndEveryFinishedGameIsStored) {
    ASSERT_TRUE(UserPlays("e2e4 e7e5"));
    MonteCarlo run(*kernel, &wrapper);
    run.GetSettings().parallel = 2;
    RzgDatabase database(dir.SPath("MonteCarlo.rzh"), true, false);
    KeptBook book;
    book.keepAs = dir.Path("Kept.rtg");
    EXPECT_EQ(Play(run, database, 4), 4);
    // The book holds every finished game and is kept where the user asked; its temporary
    // files are gone.
    EXPECT_EQ(book.asked, 1);
    EXPECT_EQ(book.games, 4u);
    EXPECT_TRUE(book.kept);
    EXPECT_TRUE(fs::exists(dir.Path("Kept.rtg")));
    EXPECT_FALSE(fs::exists(book.path));
    EXPECT_FALSE(fs::exists(fs::path(book.path).parent_path())) << "the private folder goes";
    ASSERT_EQ(database.GetGameCount(), 4);
    for (int n = 1; n <= 4; ++n) {
        RZGame game;
        ASSERT_EQ(database.LoadGame(n, &game, 0), 0);
        EXPECT_GT(game.body.mainLine.GetCount(), 2) << "the start position's moves come first";
        EXPECT_LE(game.header.GetResult(), 2) << "every stored game is finished";
    }
    EXPECT_EQ(kernel->GetCurrentPly(), 2) << "the window's game stays at its position";
}

TEST_F(MonteCarloRunTest, GamesOfWorkersFromOneStartDifferByTheirStartLines) {
    ASSERT_TRUE(UserPlays("e2e4 e7e5"));
    // One worker on the window's engine plays from the start lines as two workers do: the
    // start lines make the games of both runs alike.
    for (const auto& [workers, openingsAtLeast] : {std::pair{1, 2u}, std::pair{2, 3u}}) {
        MonteCarlo run(*kernel, &wrapper);
        run.GetSettings().parallel = workers;
        run.GetSettings().flags |= MonteCarlo::kFlagStartLines;
        run.GetSettings().randomDepth = 6;
        run.GetSettings().randomValue = 40;
        run.GetSettings().randomMoves = 4;
        RzgDatabase database(dir.SPath("Lines" + std::to_string(workers) + ".rzh"), true, false);
        EXPECT_EQ(Play(run, database, 6), 6) << workers << " workers";
        ASSERT_EQ(database.GetGameCount(), 6) << workers << " workers";
        // The two plies after the board position: the branches of the engine's best lines.
        std::set<std::string> openings;
        for (int n = 1; n <= 6; ++n) {
            RZGame game;
            ASSERT_EQ(database.LoadGame(n, &game, 0), 0);
            ASSERT_GT(game.body.mainLine.GetCount(), 4);
            openings.insert(game.body.ToNotationText(2, 4, false).GetStr());
        }
        EXPECT_GE(openings.size(), openingsAtLeast)
            << workers << " workers play their own start lines in turn";
    }
}

TEST_F(MonteCarloRunTest, TheMoveLimitCountsAMoveOfEachSide) {
    for (int workers : {1, 2}) {
        MonteCarlo run(*kernel, &wrapper);
        run.GetSettings().parallel = workers;
        run.GetSettings().flags &= ~MonteCarlo::kFlagStartLines;
        run.GetSettings().depth = 2;
        run.GetSettings().moves = 3;
        run.SetGameLimit(2);
        RzgDatabase database(dir.SPath("Limit" + std::to_string(workers) + ".rzh"), true, false);
        run.Run(&database);
        ASSERT_EQ(database.GetGameCount(), 2) << workers << " workers";
        for (int n = 1; n <= 2; ++n) {
            RZGame game;
            ASSERT_EQ(database.LoadGame(n, &game, 0), 0);
            EXPECT_EQ(game.body.mainLine.GetCount(), 6) << workers << " workers, game " << n;
        }
        EXPECT_EQ(run.GetPliesPlayed(), 12) << workers << " workers";
    }
}

TEST_F(MonteCarloRunTest, TheSideAQueenAheadWinsWhicheverSideMovedLast) {
    // Black has taken White's queen and moves first: the engine's scores (White's view) are
    // far below zero from the first move on.
    ASSERT_TRUE(UserPlays("e2e4 d7d5 d1g4 c8g4 a2a3"));
    for (int workers : {1, 2}) {
        MonteCarlo run(*kernel, &wrapper);
        run.GetSettings().parallel = workers;
        RzgDatabase database(dir.SPath("Queen" + std::to_string(workers) + ".rzh"), true, false);
        EXPECT_EQ(Play(run, database, 2), 2) << workers << " workers";
        EXPECT_EQ(run.GetBlackWins(), 2) << workers << " workers";
        for (int n = 1; n <= database.GetGameCount(); ++n) {
            RZGame game;
            ASSERT_EQ(database.LoadGame(n, &game, 0), 0);
            EXPECT_EQ(game.header.GetResult(), 0) << workers << " workers, game " << n;
        }
    }
}

TEST_F(MonteCarloRunTest, AFinishedStartPositionPlaysNothing) {
    ASSERT_TRUE(UserPlays("f2f3 e7e5 g2g4 d8h4"));
    for (int workers : {1, 2}) {
        MonteCarlo run(*kernel, &wrapper);
        run.GetSettings().parallel = workers;
        RzgDatabase database(dir.SPath("Mated.rzh"), true, false);
        KeptBook book;
        EXPECT_EQ(Play(run, database, 2), 0);
        EXPECT_EQ(database.GetGameCount(), 0);
        EXPECT_EQ(book.asked, 1) << "the book is asked about all the same";
        EXPECT_EQ(book.games, 0u) << "the book stays empty";
        EXPECT_FALSE(fs::exists(book.path)) << "a book not kept goes";
    }
}

TEST_F(MonteCarloRunTest, AnEngineThatGivesNoMoveEndsTheRunWithNothingStored) {
    // The window's handle has lost its engine: no game gets a first move, and the run ends
    // instead of starting game after game, also when the settings ask for two workers.
    for (int workers : {1, 2}) {
        ChessEngine64::EngineWrapper empty;
        MonteCarlo run(*kernel, &empty);
        run.GetSettings().parallel = workers;
        run.GetSettings().flags &= ~MonteCarlo::kFlagStartLines;
        run.SetGameLimit(20);
        RzgDatabase database(dir.SPath("NoMove" + std::to_string(workers) + ".rzh"), true, false);
        KeptBook book;
        run.Run(&database);
        EXPECT_EQ(database.GetGameCount(), 0) << workers << " workers";
        EXPECT_EQ(book.games, 0u) << workers << " workers";
        EXPECT_EQ(book.asked, 1) << workers << " workers";
    }
}

// Counts the lines the window's engine handle shows.
struct ShownLines : ChessEngine64::EngineProgressListener {
    void LinesChanged(ChessEngine64::EngineWrapper&) override { ++count; }
    int count = 0;
};

TEST_F(MonteCarloRunTest, OneWorkerShowsNothingInTheWindowWhoseEngineAnalysesAgainAfterTheRun) {
    ShownLines shown;
    wrapper.SetLinesLink(&shown);
    MonteCarlo run(*kernel, &wrapper);
    run.GetSettings().parallel = 1;
    run.GetSettings().flags &= ~MonteCarlo::kFlagStartLines;
    RzgDatabase database(dir.SPath("Shown.rzh"), true, false);
    EXPECT_EQ(Play(run, database, 2), 2);
    EXPECT_EQ(shown.count, 0) << "the worker's searches reach no window";
    // The window's handle takes its engine's messages again.
    ASSERT_TRUE(wrapper.AnalysePosition(*kernel->GetCursor().position, 1, 6));
    for (int waited = 0; shown.count == 0 && waited < ardenix_testing::kGenerousWaitMs;
         waited += 10)
        WaitPumpingMessages(10, false);
    wrapper.Stop();
    EXPECT_GT(shown.count, 0);
}

// Stops the run when its first game is finished, while the other worker is still searching.
struct AbortAtFirstGame : GameKernelWinLink {
    void UpdateBookPane(const Move* /*move*/) override {
        if (run != nullptr)
            run->Abort();
    }
    MonteCarlo* run = nullptr;
};

// A window whose link is the test's own (the link outlives the kernel).
template <class Link> class MonteCarloRunLinkTest : public MonteCarloRunTest {
protected:
    void SetUp() override {
        MonteCarloRunTest::SetUp();
        kernel = std::make_unique<GameDocument::PlayGameKernel>(new RZGame, true, &link, ticks);
    }
    Link link;
};

// A window whose link stops the run at its first finished game.
using MonteCarloRunStopTest = MonteCarloRunLinkTest<AbortAtFirstGame>;

// The workers' engines are stopped mid-search: their late answers reach the handles on the
// user-interface thread after the workers let go of them (the thread tests run this too).
TEST_F(MonteCarloRunStopTest, ARunStoppedWhileAWorkerSearchesStoresOnlyFinishedGames) {
    ASSERT_TRUE(UserPlays("e2e4 e7e5"));
    MonteCarlo run(*kernel, &wrapper);
    link.run = &run;
    run.GetSettings().parallel = 2;
    run.GetSettings().depth = 9;
    run.GetSettings().moves = 40;
    RzgDatabase database(dir.SPath("Stopped.rzh"), true, false);
    KeptBook book;
    run.Run(&database);
    link.run = nullptr;
    const int counted = run.GetWhiteWins() + run.GetDraws() + run.GetBlackWins();
    EXPECT_GE(counted, 1);
    EXPECT_LE(counted, 2) << "a game began after the stop";
    EXPECT_EQ(database.GetGameCount(), counted);
    for (int n = 1; n <= database.GetGameCount(); ++n) {
        RZGame game;
        ASSERT_EQ(database.LoadGame(n, &game, 0), 0);
        EXPECT_LE(game.header.GetResult(), 2) << "game " << n << " is stored finished";
    }
    EXPECT_EQ(book.asked, 1);
    // The window's handle answers again.
    ASSERT_TRUE(wrapper.AnalysePosition(*kernel->GetCursor().position, 1, 4));
    for (int waited = 0; wrapper.IsSearching() && waited < ardenix_testing::kGenerousWaitMs;
         waited += 10)
        WaitPumpingMessages(10, false);
    EXPECT_FALSE(wrapper.IsSearching());
}

// Counts the engines loaded while the run reports its finished games.
struct CountEnginesAtEveryGame : GameKernelWinLink {
    void UpdateBookPane(const Move* /*move*/) override {
        std::vector<Engine*> loaded;
        GetLoadedEngineManager()->CollectEngines(loaded);
        most = std::max(most, loaded.size());
    }
    std::size_t most = 0;
};

// A window whose link counts the engines at every finished game.
using MonteCarloRunEnginesTest = MonteCarloRunLinkTest<CountEnginesAtEveryGame>;

// Two workers asked for play on two engine processes of their own beside the window's engine
// (on a machine of one core one worker plays on the window's); one worker plays on the window's.
TEST_F(MonteCarloRunEnginesTest, EachOfSeveralWorkersPlaysOnAnEngineProcessOfItsOwn) {
    ASSERT_TRUE(UserPlays("e2e4 e7e5"));
    const std::size_t twoWorkers = PhysicalProcessors::GetCount() >= 2 ? 3u : 1u;
    for (const auto& [workers, engineCount] :
         {std::pair{1, std::size_t{1}}, std::pair{2, twoWorkers}}) {
        link.most = 0;
        MonteCarlo run(*kernel, &wrapper);
        run.GetSettings().parallel = workers;
        // A window wide enough for the start lines to branch: two workers have two start games.
        run.GetSettings().flags |= MonteCarlo::kFlagStartLines;
        run.GetSettings().randomDepth = 6;
        run.GetSettings().randomValue = 40;
        run.GetSettings().randomMoves = 4;
        RzgDatabase database(dir.SPath("Engines" + std::to_string(workers) + ".rzh"), true, false);
        EXPECT_EQ(Play(run, database, 4), 4) << workers << " workers";
        EXPECT_EQ(link.most, engineCount) << workers << " workers";
    }
}

TEST_F(MonteCarloRunTest, OneWorkerPlaysOnTheWindowsEngine) {
    FeedBackManager* feedback = GetFeedBackManager();
    ASSERT_NE(feedback, nullptr);
    feedback->GetMessageList().Clear();
    MonteCarlo run(*kernel, &wrapper);
    run.GetSettings().parallel = 1;
    RzgDatabase database(dir.SPath("MonteCarlo.rzh"), true, false);
    EXPECT_EQ(Play(run, database, 3), 3);
    ASSERT_EQ(database.GetGameCount(), 3);
    // The program's message list shows the run's lines, the caption and the score after every
    // game, and then its final line.
    const std::vector<SString>& shown = feedback->GetMessageList().GetTexts();
    ASSERT_EQ(run.GetLogLines().size(), 4u);
    ASSERT_EQ(shown.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_STREQ(shown[i], run.GetLogLines()[i]) << "line " << i;
    // Each game is played out to the move limit or its end, not only the first: the result
    // of one game does not end the next after its first move.
    for (int n = 1; n <= 3; ++n) {
        RZGame game;
        ASSERT_EQ(database.LoadGame(n, &game, 0), 0);
        EXPECT_GT(game.body.mainLine.GetCount(), 8) << "game " << n;
        EXPECT_LE(game.header.GetResult(), 2) << "game " << n << " is stored finished";
        EXPECT_STREQ(game.header.tournament.GetTitle(), "Monte Carlo") << "game " << n;
    }
}

// The window's engine analysed until the user began the run: the end of its stopped analysis
// is still on its way when the run's handle takes the engine, and must not end the run's first
// search (the run then gave up after its move wait with no game played).
TEST_F(MonteCarloRunTest, OneWorkerPlaysOnTheWindowsEngineStoppedJustBefore) {
    ChessEngine64::SearchSettings infinite;
    infinite.Kind = ChessEngine64::kLevelInfinite;
    wrapper.SetSearchSettings(&infinite);
    // The engine has the search once it shows its first line.
    ShownLines shown;
    wrapper.SetLinesLink(&shown);
    ASSERT_TRUE(wrapper.AnalysePosition(*kernel->GetCursor().position, 1, 0));
    for (int waited = 0; shown.count == 0 && waited < ardenix_testing::kGenerousWaitMs;
         waited += 10)
        WaitPumpingMessages(10, false);
    ASSERT_GT(shown.count, 0);
    wrapper.SetLinesLink(nullptr);
    wrapper.Stop();
    MonteCarlo run(*kernel, &wrapper);
    run.GetSettings().parallel = 1;
    run.GetSettings().flags &= ~MonteCarlo::kFlagStartLines;
    RzgDatabase database(dir.SPath("Stopped.rzh"), true, false);
    EXPECT_EQ(Play(run, database, 2), 2);
    EXPECT_EQ(database.GetGameCount(), 2);
}

} // namespace

namespace {

// The fake UCI engine, which answers e2e4 to every position.
class MonteCarloFakeEngineTest : public StockfishKernelTest {
protected:
    void LoadFakeEngine() {
        const std::string fake = root + "/Fake.uci";
        std::ofstream(fake) << "[ENGINE]\nName=Fake\nFilename=" << ARDENIX_FAKE_UCI_ENGINE << "\n";
        std::int32_t status = -1;
        const int index =
            engines->LoadUciEngine(SString(), SString(fake.c_str()), status, 16 * 1024);
        ASSERT_GE(index, 0) << status;
        wrapper.SetEngine(engines->GetEngine(index));
    }
};

// With Black to move the engine's e2e4 is no legal move: no game gets a first move, and the run
// ends instead of storing game after game without one.
TEST_F(MonteCarloFakeEngineTest, AnEngineThatAnswersAnIllegalMoveEndsTheRunWithNothingStored) {
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_NO_FATAL_FAILURE(LoadFakeEngine());
    MonteCarlo run(*kernel, &wrapper);
    run.GetSettings().parallel = 1;
    run.GetSettings().flags &= ~MonteCarlo::kFlagStartLines;
    run.GetSettings().depth = 1;
    run.SetGameLimit(3);
    RzgDatabase database(dir.SPath("Illegal.rzh"), true, false);
    KeptBook book;
    run.Run(&database);
    EXPECT_EQ(database.GetGameCount(), 0);
    EXPECT_EQ(book.games, 0u);
    EXPECT_EQ(book.asked, 1);
}

// The window's engine analysed until the run began: the start lines are analysed with the
// engine's tables cleared, so that how far that analysis came does not shape them.
TEST_F(MonteCarloFakeEngineTest, TheStartLinesAreAnalysedWithTheEnginesTablesCleared) {
    const std::string log = root + "/fake.log";
    setenv("ARDENIX_FAKE_UCI_LOG", log.c_str(), 1);
    ASSERT_NO_FATAL_FAILURE(LoadFakeEngine());
    unsetenv("ARDENIX_FAKE_UCI_LOG");
    const auto received = [&log] {
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    ChessEngine64::SearchSettings infinite;
    infinite.Kind = ChessEngine64::kLevelInfinite;
    wrapper.SetSearchSettings(&infinite);
    ASSERT_TRUE(wrapper.AnalysePosition(*kernel->GetCursor().position, 1, 0));
    for (int waited = 0; received().find("go infinite\n") == std::string::npos &&
                         waited < ardenix_testing::kGenerousWaitMs;
         waited += 10)
        WaitPumpingMessages(10, false);
    wrapper.Stop();
    MonteCarlo run(*kernel, &wrapper);
    run.GetSettings().parallel = 1;
    run.GetSettings().flags |= MonteCarlo::kFlagStartLines;
    run.GetSettings().depth = 1;
    run.SetGameLimit(1);
    RzgDatabase database(dir.SPath("Cleared.rzh"), true, false);
    run.Run(&database);
    // The run waited for every answer of its tree's analysis: the lines it sent are all there.
    const std::string text = received();
    const std::size_t analysed = text.find("go infinite\n");
    ASSERT_NE(analysed, std::string::npos) << text;
    const std::size_t treeSearch = text.find("go depth", analysed);
    ASSERT_NE(treeSearch, std::string::npos) << text;
    EXPECT_LT(text.find("setoption name Clear Hash\n", analysed), treeSearch) << text;
}

// The fake UCI engine with its randomizer: the randomizer words reach it as they are sent,
// and its seeded first moves make the games differ.
class MonteCarloRandomizerTest : public StockfishKernelTest {};

TEST_F(MonteCarloRandomizerTest, TheRandomizerReachesTheEngineAndTheGamesDiffer) {
    const std::string log = root + "/fake.log";
    setenv("ARDENIX_FAKE_UCI_LOG", log.c_str(), 1);
    const std::string fake = root + "/Fake.uci";
    std::ofstream(fake) << "[ENGINE]\nName=Fake\nFilename=" << ARDENIX_FAKE_UCI_ENGINE
                        << "\nParameter=randomizer 7\n";
    std::int32_t status = -1;
    const int index = engines->LoadUciEngine(SString(), SString(fake.c_str()), status, 16 * 1024);
    ASSERT_GE(index, 0) << status;
    wrapper.SetEngine(engines->GetEngine(index));
    MonteCarlo run(*kernel, &wrapper);
    run.GetSettings().parallel = 1;
    run.GetSettings().depth = 1;
    run.SetGameLimit(4);
    RzgDatabase database(dir.SPath("MonteCarlo.rzh"), true, false);
    run.Run(&database);
    const auto received = [&log] {
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    // The run's last command, the randomizer switched off, goes to the engine on its command
    // thread: the engine is let go once it arrived (unloading drops commands still queued).
    const std::string off = "setoption name rzr3_randomizer_mode value false\n";
    for (int waited = 0;
         received().find(off) == std::string::npos && waited < ardenix_testing::kGenerousWaitMs;
         waited += 10)
        WaitPumpingMessages(10, false);
    wrapper.Stop();
    wrapper.SetEngine(nullptr);
    unsetenv("ARDENIX_FAKE_UCI_LOG");
    const std::string text = received();
    EXPECT_NE(text.find("setoption name rzr3_randomizer_mode value true\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("setoption name rzr3_randomizer_threshold value 8\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find(off), std::string::npos) << text;
    std::set<int> firstMoves;
    for (int n = 1; n <= database.GetGameCount(); ++n) {
        RZGame game;
        if (database.LoadGame(n, &game, 0) == 0 && game.body.mainLine.GetCount() > 0)
            firstMoves.insert(game.body.mainLine.At(0).from * 64 + game.body.mainLine.At(0).to);
    }
    EXPECT_GT(firstMoves.size(), 1u) << "the seeded choices make the games differ";
}

} // namespace
