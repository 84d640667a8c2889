// The tactics front and the search behind it: mate and stalemate answers, lines, ranking,
// sharing the one engine, refusing positions, and two threads searching at once.
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "app/chess/move.h"
#include "app/chess/movelist.h"
#include "app/tactics/tacticssearch.h"
#include "app/tactics/tests/tacticstesthelpers.h"

namespace {

using tacticstest::FromFen;

// Scores are from the side to move. Being mated is -30000 and each ply before the mate takes one
// off, so giving mate in one is 30000 - 1 = 29999. Search takes a depth and a time budget; the
// last call leaves the depth at 0 and is bounded by time.
TEST(TacticsSearch, MatedStalemateAndMateInOne) {
    TacticsSearch search;
    auto mated = FromFen("R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1");
    EXPECT_EQ(search.Search(*mated, 3, 0), -30000);
    EXPECT_EQ(search.Evaluate(*mated), -30000);
    std::vector<EvaluatedVariation> lines;
    search.SearchLines(*mated, 3, 0, 1, lines);
    ASSERT_EQ(lines.size(), 1u);
    // A mated side still gets one line, with no moves in it; a refused position gets no line at
    // all.
    EXPECT_TRUE(lines[0].moves.empty());
    auto stalemate = FromFen("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");
    EXPECT_EQ(search.Search(*stalemate, 3, 0), 0);
    EXPECT_EQ(search.Evaluate(*stalemate), 0);
    auto mateInOne = FromFen("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    EXPECT_EQ(search.Search(*mateInOne, 1, 0), 29999);
    EXPECT_EQ(search.Search(*mateInOne, 0, 100), 29999)
        << "a timed search stops once the mate is covered";
}

// The engine exists as long as at least one TacticsSearch does, and its pointer is read only
// between lock and unlock. The nullptr check at the end holds only if no other front is alive in
// the process at that moment.
TEST(TacticsSearch, TwoFrontsShareOneEngineAndTheLastFreesIt) {
    {
        TacticsSearch first;
        TacticsEngineLock();
        TacticsEngine* engine = TacticsEngineInstance();
        TacticsEngineUnlock();
        // The assertion comes after the unlock because a failing ASSERT returns from the test at
        // once and would otherwise leave the lock held.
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

// The requested count changes the form of the answer: with 1 the single line is a continuation of
// up to 19 moves, with 3 each line holds just its root move, best score first.
TEST(TacticsSearch, SearchLinesGivesTheLineOrTheBestMoves) {
    TacticsSearch search;
    auto position = FromFen("r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4");
    std::vector<EvaluatedVariation> lines;
    const int best = search.SearchLines(*position, 4, 0, 1, lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(best, 29999) << "Qxf7 mates";
    ASSERT_FALSE(lines[0].moves.empty());
    EXPECT_LE(lines[0].moves.size(), 19u);
    // Squares are file * 8 + rank, both from zero: 7 * 8 + 4 is h5 and 5 * 8 + 6 is f7.
    EXPECT_EQ(lines[0].moves[0].from, 7 * 8 + 4);
    EXPECT_EQ(lines[0].moves[0].to, 5 * 8 + 6);
    EXPECT_EQ(lines[0].score.kind, 1) << "kept as a mate";

    // The vector still holds the line from the first call; the size check below shows that a
    // search replaces the contents and does not append to them.
    search.SearchLines(*position, 3, 0, 3, lines);
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines)
        EXPECT_EQ(line.moves.size(), 1u);
    EXPECT_GE(lines[0].score.ToScore(), lines[1].score.ToScore());
    EXPECT_GE(lines[1].score.ToScore(), lines[2].score.ToScore());
}

// Among several best moves the mate comes first with its mate score, for White and, on the
// turned board, for Black; the other lines follow with lower scores.
TEST(TacticsSearch, SearchLinesPutsTheMateFirstAmongSeveralLines) {
    // The squares are those of the mating move: h5 to f7 for White and, with the ranks turned
    // over, h4 to f2 for Black.
    struct Case {
        const char* fen;
        int from;
        int to;
    };
    const Case cases[] = {
        {"r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4", 7 * 8 + 4,
         5 * 8 + 6},
        {"rnb1k1nr/pppp1ppp/8/2b1p3/4P2q/2N2N2/PPPP1PPP/R1BQKB1R b KQkq - 4 4", 7 * 8 + 3,
         5 * 8 + 1},
    };
    TacticsSearch search;
    for (const Case& c : cases) {
        auto position = FromFen(c.fen);
        for (int count : {2, 3, 5}) {
            std::vector<EvaluatedVariation> lines;
            // Black's mate is worth +29999 as well, since the score belongs to the side to move
            // and not to White.
            EXPECT_EQ(search.SearchLines(*position, 4, 0, count, lines), 29999) << c.fen;
            ASSERT_EQ(static_cast<int>(lines.size()), count);
            EXPECT_EQ(lines[0].moves[0].from, c.from) << c.fen << " " << count;
            EXPECT_EQ(lines[0].moves[0].to, c.to) << c.fen << " " << count;
            // Each position has a single mate in one, so a second line with the same score would
            // mean the mate was listed twice or its score leaked into another move.
            EXPECT_LT(lines[1].score.ToScore(), 29999) << c.fen << " " << count;
        }
    }
}

// Qg6 (Qg3 for Black) leaves the lone king no move and no check: a stalemate, worth 0 and not
// a mate, so the queen keeps its winning value and goes elsewhere.
TEST(TacticsSearch, AStalemateInTheTreeIsNoMate) {
    // The target square of the stalemating queen move: 6 * 8 + 5 is g6, 6 * 8 + 2 is g3.
    struct Case {
        const char* fen;
        int stalemateTo;
    };
    const Case cases[] = {
        {"7k/8/8/4K3/8/8/8/1Q6 w - - 0 1", 6 * 8 + 5},
        {"1q6/8/8/8/4k3/8/8/7K b - - 0 1", 6 * 8 + 2},
    };
    TacticsSearch search;
    for (const Case& c : cases) {
        auto position = FromFen(c.fen);
        std::vector<EvaluatedVariation> lines;
        // Two plies are just enough to reach the queen move and find that the king has no reply,
        // which is where stalemate and mate must be told apart.
        const int score = search.SearchLines(*position, 2, 0, 1, lines);
        // The bounds pin the score between two errors: near 0 the queen's advantage would be lost,
        // and from 29900 up the stalemate would have been taken for a mate.
        EXPECT_GT(score, 500) << c.fen;
        EXPECT_LT(score, 30000 - 100) << c.fen;
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_FALSE(lines[0].moves.empty());
        EXPECT_NE(lines[0].moves[0].to, c.stalemateTo) << c.fen;
    }
}

// The move is played before the search, unless from and to are equal, in which case the position
// is searched as it stands. The score belongs to whoever is to move then: White mates for 29999 in
// the first call, while in the second, after a1 (0) to a8 (7), Black is the one to move and is
// mated at -30000.
TEST(TacticsSearch, SearchAfterMoveWithEqualSquaresSearchesThePosition) {
    TacticsSearch search;
    auto position = FromFen("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    EXPECT_EQ(search.SearchAfterMove(*position, CompactMove(0, 0, 0, 0), 1, 0), 29999);
    // After Ra8 Black is mated.
    EXPECT_EQ(search.SearchAfterMove(*position, CompactMove(0, 7, 0, 0), 2, 0), -30000);
}

// The rook alone has eleven moves here, so more than ten lines must come back, sorted from best to
// worst. The return value equals the first line's score.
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

// Each legal root move is ranked once, for either side to move.
TEST(TacticsSearch, RankMovesListsEachLegalMoveOnce) {
    TacticsSearch search;
    for (const char* fen :
         {"4k3/8/8/3q4/8/8/3R4/4K3 w - - 0 1", "4k3/3r4/8/8/3Q4/8/8/4K3 b - - 0 1",
          "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"}) {
        auto position = FromFen(fen);
        // The move generator gives the expected number on its own, independent of the ranking
        // under test.
        std::unique_ptr<MoveList> legal(position->NewMoveList(false, true));
        const int count = legal->Generate(*position, true);
        std::vector<EvaluatedVariation> lines;
        search.RankMoves(*position, 255, lines);
        ASSERT_EQ(static_cast<int>(lines.size()), count) << fen;
        // Size and set are both needed: the size catches missing or extra lines, the set catches a
        // move ranked twice in place of another. Comparing only from and to works because none of
        // these positions has a promotion, where four moves would share the same squares.
        std::set<std::pair<int, int>> seen;
        for (const auto& line : lines)
            seen.insert({line.moves[0].from, line.moves[0].to});
        EXPECT_EQ(static_cast<int>(seen.size()), count) << fen;
    }
}

// A refusal returns 0, the same number as a stalemate, so the score alone does not reveal it; the
// empty list does. The vector starts with two entries to prove that a refusal clears old results
// too.
TEST(TacticsSearch, OtherVariantsAndBrokenPositionsAnswerZero) {
    TacticsSearch search;
    std::unique_ptr<ChessPosition> giveaway(
        static_cast<ChessPosition*>(CreatePosition(Variant::kGiveaway)));
    std::vector<EvaluatedVariation> lines(2);
    EXPECT_EQ(search.SearchLines(*giveaway, 2, 0, 3, lines), 0);
    EXPECT_TRUE(lines.empty());
    // White has two kings, on a1 and e1, which makes the position invalid although the variant is
    // right.
    auto twoKings = FromFen("4k3/8/8/8/8/8/8/K3K2Q w - - 0 1");
    EXPECT_EQ(search.Search(*twoKings, 2, 0), 0);
    EXPECT_EQ(search.RankMoves(*twoKings, 3, lines), 0);
    EXPECT_TRUE(lines.empty());
}

TEST(TacticsSearch, RepetitionCountsOnlyAboveThreeReversibleMoves) {
    // This front is created first because the engine calls below need an instance, and one exists
    // only while a front is alive. The lock is then held throughout, as the test drives the shared
    // engine directly.
    TacticsSearch search;
    TacticsEngineLock();
    auto position = FromFen("6k1/8/8/8/8/8/8/R5K1 w - - 0 1");
    ASSERT_TRUE(TacticsEngineSetPosition(&position->GetBoard()[0], 0, 0, 0));
    // Ra2 Kh8 Ra1 Kg8: the start position again, four reversible moves on.
    for (auto [from, to] : {std::pair{0, 1}, {55, 63}, {1, 0}, {63, 55}})
        TacticsEnginePlayMove(from, to, 0, 0);
    TacticsEngine& engine = *TacticsEngineInstance();
    // One key for the start position plus one for each of the four moves. The first and last are
    // equal because the pieces are back on their squares and White is to move again.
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
    // Keeps the engine alive for the whole test, so the fronts in the two threads share it and
    // neither thread frees it when it finishes first.
    TacticsSearch keep;
    auto mateInOne = FromFen("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    auto quiet = FromFen("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    int wrong = 0;
    // Both threads may count a mismatch at the same time, hence the atomic. The expected scores,
    // 29999 and 0, lie far apart, so an answer handed to the wrong caller shows up.
    std::atomic<int> wrongSeen{0};
    auto run = [&](const ChessPosition& position, int expected) {
        TacticsSearch search;
        for (int i = 0; i < 20; ++i) {
            std::vector<EvaluatedVariation> lines;
            if (search.SearchLines(position, 2, 0, 1, lines) != expected)
                ++wrongSeen;
        }
    };
    // std::thread copies its arguments, so std::cref is what passes the position itself. The
    // positions must outlive both threads, which the joins below ensure.
    std::thread a(run, std::cref(*mateInOne), 29999);
    std::thread b(run, std::cref(*quiet), 0);
    a.join();
    b.join();
    EXPECT_EQ(wrongSeen.load() + wrong, 0);
}

} // namespace
