// Reference games from a real database classified into the supplied openings key: the finder
// ranks the games that follow the analysed line, a whole analysis merges the branching game,
// and a database without a key, a game number out of range and an unknown key answer nothing.
#include "app/analysis/keyedreferencedatabase.h"

#include "app/analysis/gameannotator.h"
#include "app/analysis/tests/analysistesthelpers.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/keyfiles.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace analysistest;

class KeyedReferenceDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = plat::SetUiService(&ui);
        feedback = std::make_unique<FeedBackManager>();
        db = std::make_unique<RzgDatabase>(dir.SPath("reference.rzh"), true, false);
        // Two Caro-Kann games that part at their fifth move, and a queen's pawn game.
        Add({"e2e4", "c7c6", "d2d4", "d7d5", "e4e5", "c8f5", "g1f3", "e7e6", "f1e2"});
        Add({"e2e4", "c7c6", "d2d4", "d7d5", "e4e5", "c8f5", "b1c3", "e7e6"});
        Add({"d2d4", "g8f6", "c1g5", "h7h6"});
    }
    void TearDown() override {
        db.reset();
        feedback.reset();
        plat::SetUiService(previous);
    }
    void Add(std::initializer_list<const char*> moves) {
        RZGame game = rzgtest::GameOfMoves(moves);
        ASSERT_EQ(db->AppendGame(&game), 0);
    }
    void Classify() {
        ASSERT_TRUE(CopyKeyFiles(dir.SPath("reference.rzh"), "Small.cko", 4, 0));
        KeyFiles keys(db.get());
        ASSERT_TRUE(keys.Find(4, 0, false));
        ASSERT_TRUE(keys.ClassifyFrom(1));
    }

    AppEventBus bus;
    ScratchDir dir;
    plat::RecordingUiService ui;
    plat::UiService* previous = nullptr;
    std::unique_ptr<FeedBackManager> feedback;
    std::unique_ptr<RzgDatabase> db;
};

constexpr const char* kAnalysedCaroKann = "e4 c6 d4 d5 e5 Bf5 Nf3 e6 Be2 c5";

TEST_F(KeyedReferenceDatabaseTest, TheFinderRanksTheGamesOfTheDeepestKeyedPosition) {
    Classify();
    KeyedReferenceDatabase reference(*db);
    ASSERT_TRUE(reference.HasPositionIndex());
    AnalysedGame analysed(kAnalysedCaroKann);
    ReferenceGameFinder finder(analysed.cursor);
    ASSERT_EQ(finder.FindReferenceGames(reference), 2);
    std::vector<std::int32_t> games(2);
    std::vector<std::int32_t> plies(2);
    finder.GetGameNumbers(games.data(), 2);
    finder.GetMatchPlies(plies.data(), 2);
    // The first game follows the line through 1. ... 5. Be2; the second leaves it at 4. Nc3.
    EXPECT_EQ(games, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(plies, (std::vector<std::int32_t>{9, 6}));
}

TEST_F(KeyedReferenceDatabaseTest, AWholeAnalysisMergesTheBranchingGameAndStopsAtItsBranch) {
    Classify();
    KeyedReferenceDatabase reference(*db);
    AnalysedGame analysed(kAnalysedCaroKann);
    ScriptedEngine engine;
    analysed.AgreeEverywhere(engine);
    AnalysisRunSettings settings;
    settings.PlyDepth = 1;
    ASSERT_TRUE(RunFullAnalysis(engine, analysed.cursor, settings, SString(), nullptr, &reference));
    // The first game follows the analysed line up to 5. Be2 and ends there: 5. ... c5 is the
    // novelty, marked as such.
    analysed.cursor.GotoStart();
    const MoveNode& novelty = analysed.Node(9);
    EXPECT_EQ(novelty.annotations ? novelty.annotations->GetSymbols() : 0, 146 << 8);
}

TEST_F(KeyedReferenceDatabaseTest, WithoutAKeyOrAGameNothingIsFound) {
    KeyedReferenceDatabase unkeyed(*db);
    EXPECT_FALSE(unkeyed.HasPositionIndex());
    AnalysedGame analysed(kAnalysedCaroKann);
    ReferenceGameFinder finder(analysed.cursor);
    EXPECT_EQ(finder.FindReferenceGames(unkeyed), -1);

    Classify();
    KeyedReferenceDatabase reference(*db);
    RZGame game;
    EXPECT_FALSE(reference.LoadGame(0, 0, game));
    EXPECT_FALSE(reference.LoadGame(4, 0, game));
    EXPECT_TRUE(reference.LoadGame(3, 600, game));
    EXPECT_EQ(reference.CountGames(-1), -1);
    std::vector<std::int32_t> numbers;
    EXPECT_FALSE(reference.ReadGameNumbers(0, 10, numbers));
    EXPECT_TRUE(numbers.empty());
}

// A key whose position file was lost (deleted beside the program) is no index: the finder
// finds nothing and says so, and the games still load.
TEST_F(KeyedReferenceDatabaseTest, AKeyThatLostItsPositionFileFindsNothing) {
    Classify();
    {
        KeyedReferenceDatabase reference(*db);
        ASSERT_TRUE(reference.HasPositionIndex()) << "the classified key before the loss";
    }
    db.reset();
    ASSERT_TRUE(std::filesystem::remove(dir.Path("reference.cpo")));
    db = std::make_unique<RzgDatabase>(dir.SPath("reference.rzh"), false, false);
    KeyedReferenceDatabase reference(*db);
    EXPECT_FALSE(reference.HasPositionIndex());
    AnalysedGame analysed(kAnalysedCaroKann);
    ReferenceGameFinder finder(analysed.cursor);
    EXPECT_EQ(finder.FindReferenceGames(reference), -1);
    RZGame game;
    EXPECT_TRUE(reference.LoadGame(3, 0, game));
}

// A reference game is loaded whole without a ply limit, or up to the limit; the limit cuts the
// main line there.
TEST_F(KeyedReferenceDatabaseTest, AGameIsLoadedWholeOrUpToThePlyLimit) {
    KeyedReferenceDatabase reference(*db);
    for (const auto& [limit, plies] : std::vector<std::pair<int, int>>{{0, 9}, {4, 4}, {9, 9}}) {
        RZGame game;
        ASSERT_TRUE(reference.LoadGame(1, limit, game)) << limit;
        EXPECT_EQ(game.body.mainLine.GetCount(), plies) << limit;
    }
}

} // namespace
