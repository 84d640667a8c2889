// Monte Carlo play: the tree-size rule of the dialog, the adjudication margins, the share of
// start games per worker, and real runs of stockfish: on two worker threads with engine
// processes of their own, and one after the other on the window's engine.
#include "app/autoplay/montecarlo.h"
#include "app/autoplay/montecarlobook.h"
#include "app/autoplay/tests/autoplaytesthelpers.h"
#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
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

TEST_F(MonteCarloRunTest, OneWorkerPlaysOnTheWindowsEngine) {
    MonteCarlo run(*kernel, &wrapper);
    run.GetSettings().parallel = 1;
    RzgDatabase database(dir.SPath("MonteCarlo.rzh"), true, false);
    EXPECT_EQ(Play(run, database, 3), 3);
    ASSERT_EQ(database.GetGameCount(), 3);
    // Each game is played out to the move limit or its end, not only the first: the result
    // of one game does not end the next after its first move.
    for (int n = 1; n <= 3; ++n) {
        RZGame game;
        ASSERT_EQ(database.LoadGame(n, &game, 0), 0);
        EXPECT_GT(game.body.mainLine.GetCount(), 8) << "game " << n;
        EXPECT_LE(game.header.GetResult(), 2) << "game " << n << " is stored finished";
    }
}

} // namespace

namespace {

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
    wrapper.Stop();
    wrapper.SetEngine(nullptr);
    unsetenv("ARDENIX_FAKE_UCI_LOG");
    std::ifstream in(log);
    std::stringstream received;
    received << in.rdbuf();
    const std::string text = received.str();
    EXPECT_NE(text.find("setoption name rzr3_randomizer_mode value true\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("setoption name rzr3_randomizer_threshold value 8\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("setoption name rzr3_randomizer_mode value false\n"), std::string::npos)
        << text;
    std::set<int> firstMoves;
    for (int n = 1; n <= database.GetGameCount(); ++n) {
        RZGame game;
        if (database.LoadGame(n, &game, 0) == 0 && game.body.mainLine.GetCount() > 0)
            firstMoves.insert(game.body.mainLine.At(0).from * 64 + game.body.mainLine.At(0).to);
    }
    EXPECT_GT(firstMoves.size(), 1u) << "the seeded choices make the games differ";
}

} // namespace
