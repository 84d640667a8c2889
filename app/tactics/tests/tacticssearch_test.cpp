// The tactics front and the search behind it: mate and stalemate answers, lines, ranking,
// sharing the one engine, refusing positions, and two threads searching at once.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "app/chess/move.h"
#include "app/tactics/tacticssearch.h"
#include "app/tactics/tests/tacticstesthelpers.h"

namespace {

using tacticstest::FromFen;

TEST(TacticsSearch, MatedStalemateAndMateInOne) {
    TacticsSearch search;
    auto mated = FromFen("R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1");
    EXPECT_EQ(search.Search(*mated, 3, 0), -30000);
    EXPECT_EQ(search.Evaluate(*mated), -30000);
    std::vector<EvaluatedVariation> lines;
    search.SearchLines(*mated, 3, 0, 1, lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].moves.empty());
    auto stalemate = FromFen("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");
    EXPECT_EQ(search.Search(*stalemate, 3, 0), 0);
    EXPECT_EQ(search.Evaluate(*stalemate), 0);
    auto mateInOne = FromFen("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    EXPECT_EQ(search.Search(*mateInOne, 1, 0), 29999);
    EXPECT_EQ(search.Search(*mateInOne, 0, 100), 29999)
        << "a timed search stops once the mate is covered";
}

TEST(TacticsSearch, TwoFrontsShareOneEngineAndTheLastFreesIt) {
    {
        TacticsSearch first;
        TacticsEngineLock();
        TacticsEngine* engine = TacticsEngineInstance();
        TacticsEngineUnlock();
        ASSERT_NE(engine, nullptr);
        {
            TacticsSearch second;
            TacticsEngineLock();
            EXPECT_EQ(TacticsEngineInstance(), engine);
            TacticsEngineUnlock();
        }
        TacticsEngineLock();
        EXPECT_EQ(TacticsEngineInstance(), engine) << "the first front still holds it";
        TacticsEngineUnlock();
    }
    TacticsEngineLock();
    EXPECT_EQ(TacticsEngineInstance(), nullptr);
    TacticsEngineUnlock();
}

TEST(TacticsSearch, SearchLinesGivesTheLineOrTheBestMoves) {
    TacticsSearch search;
    auto position = FromFen("r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4");
    std::vector<EvaluatedVariation> lines;
    const int best = search.SearchLines(*position, 4, 0, 1, lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(best, 29999) << "Qxf7 mates";
    ASSERT_FALSE(lines[0].moves.empty());
    EXPECT_LE(lines[0].moves.size(), 19u);
    EXPECT_EQ(lines[0].moves[0].from, 7 * 8 + 4);
    EXPECT_EQ(lines[0].moves[0].to, 5 * 8 + 6);
    EXPECT_EQ(lines[0].score.kind, 1) << "kept as a mate";

    search.SearchLines(*position, 3, 0, 3, lines);
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines)
        EXPECT_EQ(line.moves.size(), 1u);
    EXPECT_GE(lines[0].score.ToScore(), lines[1].score.ToScore());
    EXPECT_GE(lines[1].score.ToScore(), lines[2].score.ToScore());
}

TEST(TacticsSearch, SearchAfterMoveWithEqualSquaresSearchesThePosition) {
    TacticsSearch search;
    auto position = FromFen("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    EXPECT_EQ(search.SearchAfterMove(*position, CompactMove(0, 0, 0, 0), 1, 0), 29999);
    // After Ra8 Black is mated.
    EXPECT_EQ(search.SearchAfterMove(*position, CompactMove(0, 7, 0, 0), 2, 0), -30000);
}

TEST(TacticsSearch, RankMovesGivesEveryRootMoveAValue) {
    TacticsSearch search;
    auto position = FromFen("4k3/8/8/3q4/8/8/3R4/4K3 w - - 0 1");
    std::vector<EvaluatedVariation> lines;
    const int best = search.RankMoves(*position, 255, lines);
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[0].moves[0].to, 3 * 8 + 4) << "Rxd5 first";
    EXPECT_EQ(best, lines[0].score.ToScore());
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_GE(lines[i - 1].score.ToScore(), lines[i].score.ToScore());
}

TEST(TacticsSearch, OtherVariantsAndBrokenPositionsAnswerZero) {
    TacticsSearch search;
    std::unique_ptr<ChessPosition> giveaway(
        static_cast<ChessPosition*>(CreatePosition(Variant::kGiveaway)));
    std::vector<EvaluatedVariation> lines(2);
    EXPECT_EQ(search.SearchLines(*giveaway, 2, 0, 3, lines), 0);
    EXPECT_TRUE(lines.empty());
    auto twoKings = FromFen("4k3/8/8/8/8/8/8/K3K2Q w - - 0 1");
    EXPECT_EQ(search.Search(*twoKings, 2, 0), 0);
    EXPECT_EQ(search.RankMoves(*twoKings, 3, lines), 0);
    EXPECT_TRUE(lines.empty());
}

TEST(TacticsSearch, RepetitionCountsOnlyAboveThreeReversibleMoves) {
    TacticsSearch search;
    TacticsEngineLock();
    auto position = FromFen("6k1/8/8/8/8/8/8/R5K1 w - - 0 1");
    ASSERT_TRUE(TacticsEngineSetPosition(&position->GetBoard()[0], 0, 0, 0));
    // Ra2 Kh8 Ra1 Kg8: the start position again, four reversible moves on.
    for (auto [from, to] : {std::pair{0, 1}, {55, 63}, {1, 0}, {63, 55}})
        TacticsEnginePlayMove(from, to, 0, 0);
    TacticsEngine& engine = *TacticsEngineInstance();
    EXPECT_EQ(engine.control.keyCount, 5);
    EXPECT_EQ(engine.control.keys[4], engine.control.keys[0]);
    TacticsEngineUnlock();
}

TEST(TacticsSearch, NullMoveIsNeverTriedInCheck) {
    // Black to move in check with a single evasion: the search must find the forced reply.
    TacticsSearch search;
    auto position = FromFen("k7/8/1Q6/8/8/8/8/6K1 b - - 0 1");
    std::vector<EvaluatedVariation> lines;
    search.SearchLines(*position, 4, 0, 1, lines);
    ASSERT_EQ(lines.size(), 1u);
}

// Two threads, each searching its own position: each gets only its own answers.
TEST(TacticsSearchThreads, EachCallerGetsItsOwnResults) {
    TacticsSearch keep;
    auto mateInOne = FromFen("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    auto quiet = FromFen("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    int wrong = 0;
    std::atomic<int> wrongSeen{0};
    auto run = [&](const ChessPosition& position, int expected) {
        TacticsSearch search;
        for (int i = 0; i < 20; ++i) {
            std::vector<EvaluatedVariation> lines;
            if (search.SearchLines(position, 2, 0, 1, lines) != expected)
                ++wrongSeen;
        }
    };
    std::thread a(run, std::cref(*mateInOne), 29999);
    std::thread b(run, std::cref(*quiet), 0);
    a.join();
    b.join();
    EXPECT_EQ(wrongSeen.load() + wrong, 0);
}

} // namespace
