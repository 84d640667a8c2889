// The deep correspondence analysis on scripted engines: the widths, the estimated positions
// and the time per position; the tree grown from a position with new candidates only, the
// leaves' evaluations, the saves after every position, the moves marked "?" kept but not
// descended, a forced move that does not count a level, and the lines of two engines merged.
#include "app/analysis/corranalyzer.h"

#include "app/analysis/tests/analysistesthelpers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace analysistest;

TEST(CorrAnalyzerPlan, FiveThreeTwoOneOverSixLevelsAreOneHundredEightyPositions) {
    AnalysedGame game("");
    CorrAnalysisSettings settings;
    settings.DoTotalTime = true;
    CorrAnalyzer run(game.cursor, settings, {}, nullptr);
    EXPECT_EQ(run.GetEstimatedPositions(), 180);
    EXPECT_EQ(run.SecondsAt(1), 160);
    EXPECT_EQ(run.SecondsAt(0), 320);
    for (const auto& [level, width] :
         std::vector<std::pair<int, int>>{{0, 5}, {1, 3}, {2, 2}, {3, 1}, {4, 1}, {99, 1}})
        EXPECT_EQ(run.GetWidth(level), width) << "level " << level;
}

TEST(CorrAnalyzerPlan, OneSideBranchesEveryOtherLevel) {
    AnalysedGame game("");
    CorrAnalysisSettings settings;
    settings.Side = 1; // Black, while White is to move
    CorrAnalyzer run(game.cursor, settings, {}, nullptr);
    EXPECT_EQ(run.GetWidth(0), 1);
    EXPECT_EQ(run.GetWidth(1), 5);
    EXPECT_EQ(run.GetWidth(3), 3);
    EXPECT_EQ(run.GetWidth(7), 1);
    settings.Side = 0;
    settings.Time = 40;
    settings.ExtraTime = 20;
    CorrAnalyzer white(game.cursor, settings, {}, nullptr);
    EXPECT_EQ(white.GetWidth(0), 5);
    EXPECT_EQ(white.GetWidth(2), 3);
    EXPECT_EQ(white.SecondsAt(0), 60);
    EXPECT_EQ(white.SecondsAt(1), 40);
}

TEST(CorrAnalyzerPlan, DamagedSettingsStayWithinTheTable) {
    AnalysedGame game("");
    CorrAnalysisSettings settings;
    settings.NAhead = 100000;
    settings.Branch = {-5, 0, 1000000, 2};
    settings.TotalTime = -1;
    settings.DoTotalTime = true;
    CorrAnalyzer run(game.cursor, settings, {}, nullptr);
    EXPECT_GT(run.GetEstimatedPositions(), 0);
    EXPECT_EQ(run.GetWidth(0), 1);
    EXPECT_EQ(run.GetWidth(2), CorrAnalyzer::kMaxCandidates);
    EXPECT_GE(run.SecondsAt(1), 0);
}

Move MoveIn(AnalysedGame& game, int ply, const char* san) {
    game.cursor.GotoPly(ply);
    MoveLine line;
    MoveParser parser;
    parser.ParseLine(san, *game.cursor.position, line);
    return Move(line.At(0));
}

class CorrTree : public ::testing::Test {
protected:
    CorrTree() : game("") {
        settings.Branch = {2, 1, 1, 1};
        settings.NAhead = 2;
        settings.Time = 1;
        e4 = MoveIn(game, 0, "e4");
        d4 = MoveIn(game, 0, "d4");
        engine.multi[game.KeyAt(0)] = {{e4, Centipawns(30)}, {d4, Centipawns(20)}};
    }
    bool Run() {
        CorrAnalyzer run(game.cursor, settings, {&engine}, [this] { ++saves; });
        return run.Run();
    }

    AnalysedGame game;
    ScriptedEngine engine;
    CorrAnalysisSettings settings;
    Move e4;
    Move d4;
    int saves = 0;
};

TEST_F(CorrTree, GrowsTheCandidatesWithLeafEvaluationsAndSavesAfterEveryPosition) {
    game.cursor.GotoStart();
    EXPECT_FALSE(Run());
    game.cursor.GotoStart();
    EXPECT_EQ(Move(game.cursor.GetMove(0)), e4) << "the better line leads";
    EXPECT_EQ(game.cursor.GetVariationCount(0), 1);
    EXPECT_EQ(game.cursor.GetLineLength(), 3) << "two levels and the leaf's move";
    const MoveAnnoBlock* leaf = game.cursor.GetMove(2).annotations;
    ASSERT_NE(leaf, nullptr);
    EXPECT_TRUE(leaf->HasEngineEval());
    // Before, after, and once per analysed position (the root, two per candidate line).
    EXPECT_GE(saves, 2 + 5);
}

TEST_F(CorrTree, ACandidateTheGameHoldsIsNotAddedTwice) {
    game.cursor.GotoStart();
    Run();
    game.cursor.GotoStart();
    ASSERT_EQ(game.cursor.GetVariationCount(0), 1) << "e4 leads, d4 beside it";
    Run();
    game.cursor.GotoStart();
    EXPECT_EQ(Move(game.cursor.GetMove(0)), e4);
    ASSERT_EQ(game.cursor.GetVariationCount(0), 1) << "the second run finds both held";
    ASSERT_EQ(game.cursor.EnterVariation(0), 0);
    EXPECT_EQ(Move(game.cursor.GetMove(0)), d4);
}

TEST_F(CorrTree, AMoveMarkedQuestionableStaysButIsNotDescended) {
    game.cursor.GotoStart();
    ASSERT_EQ(game.cursor.AddMove(d4, GameCursor::kModeOverwrite), 0);
    game.cursor.GotoStart();
    game.cursor.SetMoveAnnotation(0, 2);
    Run();
    game.cursor.GotoStart();
    // d4? leads nowhere; the engine's e4 became a variation and was descended.
    bool sawQuestioned = false;
    if (Move(game.cursor.GetMove(0)) == d4) {
        sawQuestioned = true;
        EXPECT_EQ(game.cursor.GetLineLength(), 1);
    }
    for (int i = 0; i < game.cursor.GetVariationCount(0); ++i) {
        game.cursor.GotoStart();
        ASSERT_EQ(game.cursor.EnterVariation(i), 0);
        if (Move(game.cursor.GetMove(0)) == d4) {
            sawQuestioned = true;
            EXPECT_EQ(game.cursor.GetLineLength(), 1) << "not descended";
        } else {
            EXPECT_GT(game.cursor.GetLineLength(), 1);
        }
        game.cursor.LeaveVariation();
    }
    EXPECT_TRUE(sawQuestioned);
}

TEST_F(CorrTree, ToADepthTheRootSearchesItsExtraPliesAndTheLevelsBelowDoNot) {
    settings.DoPly = true;
    settings.PlyDepth = 8;
    settings.ExtraPly = 4;
    game.cursor.GotoStart();
    Run();
    ASSERT_GE(engine.asked.size(), 3u);
    EXPECT_EQ(engine.asked.front(), 12) << "the root";
    for (std::size_t i = 1; i < engine.asked.size(); ++i)
        EXPECT_EQ(engine.asked[i], 8) << "search " << i;
    for (std::size_t i = 0; i < engine.askedDepth.size(); ++i)
        EXPECT_TRUE(engine.askedDepth[i]) << "search " << i;
}

// The engine ranks 1.Kf2 before 1.Ra8; the tree finds 1.Ra8 mates (the position after it
// carries the mate at the move) and makes it the main line in place of the first candidate.
TEST(CorrAnalyzer, AMatingCandidateIsPromotedToTheMainLine) {
    AnalysedGame game("");
    std::unique_ptr<ChessPosition> start = FromFen("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    game.cursor.SetStartPosition(*start);
    const Move kf2 = MoveIn(game, 0, "Kf2");
    const Move ra8 = MoveIn(game, 0, "Ra8");
    ScriptedEngine engine;
    engine.multi[game.KeyAt(0)] = {{kf2, Centipawns(30)}, {ra8, Centipawns(25)}};
    CorrAnalysisSettings settings;
    settings.Branch = {2, 1, 1, 1};
    settings.NAhead = 1;
    settings.Time = 1;
    CorrAnalyzer run(game.cursor, settings, {&engine}, nullptr);
    run.Run();
    game.cursor.GotoStart();
    EXPECT_EQ(Move(game.cursor.GetMove(0)), ra8);
    ASSERT_EQ(game.cursor.GetVariationCount(0), 1);
    ASSERT_EQ(game.cursor.EnterVariation(0), 0);
    EXPECT_EQ(Move(game.cursor.GetMove(0)), kf2) << "the first candidate stands beside it";
}

// Three lines for three places: the third comes in only within 80 centipawns of the best.
TEST(CorrAnalyzer, ACandidateOutsideTheWindowIsNotAdded) {
    for (const auto& [third, added] :
         std::vector<std::pair<int, bool>>{{-40, true}, {-100, false}}) {
        AnalysedGame game("");
        const Move e4 = MoveIn(game, 0, "e4");
        const Move d4 = MoveIn(game, 0, "d4");
        const Move nf3 = MoveIn(game, 0, "Nf3");
        ScriptedEngine engine;
        engine.multi[game.KeyAt(0)] = {
            {e4, Centipawns(30)}, {d4, Centipawns(25)}, {nf3, Centipawns(third)}};
        CorrAnalysisSettings settings;
        settings.Branch = {3, 1, 1, 1};
        settings.NAhead = 1;
        settings.Time = 1;
        CorrAnalyzer run(game.cursor, settings, {&engine}, nullptr);
        run.Run();
        game.cursor.GotoStart();
        EXPECT_EQ(Move(game.cursor.GetMove(0)), e4) << "third " << third;
        EXPECT_EQ(game.cursor.GetVariationCount(0), added ? 2 : 1) << "third " << third;
    }
}

// An engine line whose first move is not legal in the position (a damaged or stale answer)
// stops the candidates there: it is never played into the game, which would store a move the
// position does not allow.
TEST(CorrAnalyzer, AnIllegalCandidateOfTheEngineNeverEntersTheGame) {
    AnalysedGame game("");
    const Move e4 = MoveIn(game, 0, "e4");
    const Move e2e5(MakeSquare(4, 1), MakeSquare(4, 4), 0);
    ScriptedEngine engine;
    engine.multi[game.KeyAt(0)] = {{e4, Centipawns(30)}, {e2e5, Centipawns(25)}};
    CorrAnalysisSettings settings;
    settings.Branch = {2, 1, 1, 1};
    settings.NAhead = 0;
    settings.Time = 1;
    CorrAnalyzer run(game.cursor, settings, {&engine}, nullptr);
    run.Run();
    game.cursor.GotoStart();
    EXPECT_EQ(Move(game.cursor.GetMove(0)), e4);
    EXPECT_EQ(game.cursor.GetLineLength(), 1);
    EXPECT_EQ(game.Variations(0), 0) << "e2-e5 stands beside e4";
}

// A position the engine gives no line for (its search failed) ends its branch: with no move to
// follow, the tree does not search the same position again a level deeper and take that
// answer as a move of the game.
TEST(CorrAnalyzer, APositionWithoutAnEngineLineEndsItsBranch) {
    AnalysedGame game("");
    ScriptedEngine engine;
    engine.multi[game.KeyAt(0)] = {};
    CorrAnalysisSettings settings;
    settings.Branch = {2, 1, 1, 1};
    settings.NAhead = 2;
    settings.Time = 1;
    CorrAnalyzer run(game.cursor, settings, {&engine}, nullptr);
    EXPECT_FALSE(run.Run());
    game.cursor.GotoStart();
    EXPECT_EQ(engine.searches, 1);
    EXPECT_EQ(game.cursor.GetLineLength(), 0);
}

TEST(CorrAnalyzer, AForcedMoveDoesNotCountALevel) {
    AnalysedGame game("");
    std::unique_ptr<ChessPosition> start = FromFen("7k/8/8/8/8/8/6q1/7K w - - 0 1");
    game.cursor.SetStartPosition(*start);
    ScriptedEngine engine;
    CorrAnalysisSettings settings;
    settings.NAhead = 0;
    settings.Time = 1;
    CorrAnalyzer run(game.cursor, settings, {&engine}, nullptr);
    run.Run();
    game.cursor.GotoStart();
    EXPECT_EQ(game.cursor.GetLineLength(), 2) << "Kxg2 and the answer below it";
}

TEST(CorrAnalyzer, TheLinesOfTwoEnginesAreMergedByRank) {
    AnalysedGame game("");
    const Move e4 = MoveIn(game, 0, "e4");
    const Move d4 = MoveIn(game, 0, "d4");
    const Move c4 = MoveIn(game, 0, "c4");
    const Move nf3 = MoveIn(game, 0, "Nf3");
    ScriptedEngine first;
    ScriptedEngine second;
    // Of three candidates, the second engine's second line comes before the first engine's
    // third.
    first.multi[game.KeyAt(0)] = {
        {e4, Centipawns(30)}, {d4, Centipawns(25)}, {nf3, Centipawns(24)}};
    second.multi[game.KeyAt(0)] = {{e4, Centipawns(28)}, {c4, Centipawns(26)}};
    CorrAnalysisSettings settings;
    settings.Branch = {3, 1, 1, 1};
    settings.NAhead = 1;
    settings.Time = 1;
    CorrAnalyzer run(game.cursor, settings, {&first, &second}, nullptr);
    run.Run();
    game.cursor.GotoStart();
    EXPECT_EQ(Move(game.cursor.GetMove(0)), e4) << "both engines' first line";
    ASSERT_EQ(game.cursor.GetVariationCount(0), 2) << "e4 with d4 and c4 beside it";
    std::set<std::string> beside;
    for (int i = 0; i < 2; ++i) {
        game.cursor.GotoStart();
        ASSERT_EQ(game.cursor.EnterVariation(i), 0);
        const Move first(game.cursor.GetMove(0));
        beside.insert(first == d4 ? "d4" : first == c4 ? "c4" : first == nf3 ? "Nf3" : "other");
        game.cursor.LeaveVariation();
    }
    EXPECT_EQ(beside, (std::set<std::string>{"c4", "d4"})) << "each engine's second line, not Nf3";
}

} // namespace
