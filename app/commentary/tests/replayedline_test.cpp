// The replayed line: a game's moves followed from its start, from a move line or a move list;
// an illegal move ends it, and the position before any ply is rebuilt.
#include "app/chess/moveline.h"
#include "app/chess/movenode.h"
#include "app/commentary/replayedline.h"
#include "app/commentary/tests/commentarytesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using commentarytest::After;
using commentarytest::Moves;
using commentarytest::Sq;
using commentarytest::Start;
namespace {

std::string LineSquares(const Board& board) {
    return std::string(reinterpret_cast<const char*>(board.squares), 64);
}

std::string LineSquares(const ChessPosition& position) {
    return LineSquares(position.board);
}

MoveLine LineOf(const std::string& moves) {
    MoveLine line;
    for (const Move& move : Moves(moves))
        line.Append(MoveNode(move));
    return line;
}

TEST(ReplayedLineTest, AMoveLineIsFollowedToItsEnd) {
    const MoveLine line = LineOf("e2e4 e7e5 g1f3");
    const ReplayedLine replayed(*Start(), line);
    ASSERT_EQ(replayed.GetCount(), 3);
    EXPECT_EQ(replayed.MoveAt(2).from, Sq("g1"));
    EXPECT_EQ(replayed.MoveAt(2).to, Sq("f3"));
    EXPECT_EQ(LineSquares(replayed.BoardBefore(3)),
              LineSquares(*After(*Start(), "e2e4 e7e5 g1f3")));
    EXPECT_EQ(LineSquares(replayed.BoardBefore(0)), LineSquares(*Start()));
}

// The third move is illegal; the fourth would be legal after the second, and is not taken.
TEST(ReplayedLineTest, AnIllegalMoveEndsTheLineFromAMoveLineAndFromAList) {
    const char* moves = "e2e4 e7e5 e4e6 g1f3";
    const ReplayedLine fromLine(*Start(), LineOf(moves));
    const ReplayedLine fromList(*Start(), Moves(moves));
    for (const ReplayedLine* replayed : {&fromLine, &fromList}) {
        EXPECT_EQ(replayed->GetCount(), 2);
        EXPECT_EQ(LineSquares(replayed->BoardBefore(2)),
                  LineSquares(*After(*Start(), "e2e4 e7e5")));
    }
}

// Knights out and back: a line of any length, every move legal.
std::string Shuffles(int plies) {
    static const char* const kCycle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    std::string moves;
    for (int ply = 0; ply < plies; ++ply)
        moves += std::string(kCycle[ply % 4]) + " ";
    return moves;
}

// The per-ply tables hold kMaxPlies plies: a longer game is followed to there, from a move line
// and from a list alike.
TEST(ReplayedLineTest, ALongGameIsFollowedToTheLastPlyTheTablesHold) {
    constexpr int kMax = ReplayedLine::kMaxPlies;
    for (const auto& [plies, followed] :
         {std::pair{kMax - 1, kMax - 1}, std::pair{kMax, kMax}, std::pair{kMax + 1, kMax}}) {
        const std::string moves = Shuffles(plies);
        const ReplayedLine fromLine(*Start(), LineOf(moves));
        const ReplayedLine fromList(*Start(), Moves(moves));
        EXPECT_EQ(fromLine.GetCount(), followed) << plies;
        EXPECT_EQ(fromList.GetCount(), followed) << plies;
    }
}

TEST(ReplayedLineTest, ThePositionBeforeAPlyHasThePliesBeforeItPlayed) {
    const ReplayedLine replayed(*Start(), Moves("d2d4 d7d5 c2c4"));
    struct Case {
        int ply;
        const char* played;
    };
    for (const Case& c : {Case{0, ""}, Case{1, "d2d4"}, Case{2, "d2d4 d7d5"},
                          Case{3, "d2d4 d7d5 c2c4"}, Case{4, "d2d4 d7d5 c2c4"}}) {
        EXPECT_EQ(LineSquares(*replayed.PositionBefore(c.ply)),
                  LineSquares(*After(*Start(), c.played)))
            << c.ply;
    }
    EXPECT_EQ(replayed.PositionBefore(1)->sideToMove, 1);
    EXPECT_EQ(replayed.PositionBefore(2)->sideToMove, 0);
}

} // namespace
