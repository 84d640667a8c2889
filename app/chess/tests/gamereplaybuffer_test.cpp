/*
 * Checks the tables that GameReplayBuffer builds for each side and ply, using short games whose
 * results can be worked out by hand. Three of the tests set up a position from FEN text, let
 * AppendMoves turn square pairs into a MoveLine, and hand both to the buffer, while the first
 * calls Start on an empty buffer. Squares count up the files, file * 8 + rank from 0, so a1 is 0,
 * a2 is 1 and b1 is 8.
 */
#include "app/chess/gamereplaybuffer.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/chess/moveline.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/setupposition.h"

namespace {

// Plays the moves on a clone of the position and appends each completed node to the line.
void AppendMoves(const Position& start, MoveLine& line,
                 std::initializer_list<std::pair<int, int>> moves, int promotion = 0) {
    std::unique_ptr<Position> position(start.Clone());
    for (auto [from, to] : moves) {
        // CompleteMove has to see the position before the move is played, and DoMove then advances
        // the clone for the next pair. A failed ASSERT leaves only this helper, so the calling
        // test would go on with a shorter line.
        MoveNode node;
        node.from = static_cast<std::uint8_t>(from);
        node.to = static_cast<std::uint8_t>(to);
        node.promotion = static_cast<std::uint8_t>(promotion);
        Position::CompleteMove(*position, node);
        position->DoMove(node);
        ASSERT_EQ(line.Append(node), 0);
    }
}

TEST(GameReplayBuffer, StartRecordsTheStartPosition) {
    std::unique_ptr<Position> start(CreatePosition(0));
    GameReplayBuffer buffer;
    ASSERT_EQ(buffer.state, GameReplayBuffer::kReady);
    buffer.Start(*start);
    EXPECT_EQ(buffer.recordedCount, 1);
    EXPECT_EQ(buffer.PawnBlock(0, 0)[8], 8);
    EXPECT_EQ(buffer.PieceSet(0, Piece::kKnight, 0), (Bitboard{1} << 8) | (Bitboard{1} << 48));
    EXPECT_EQ(buffer.PieceBlock(0, 0)[63], 9 + 2 * 5 + 2 * 3 + 2 * 3);
    EXPECT_EQ(buffer.PieceBlock(1, 1)[63], 31) << "block 1 starts as a copy of block 0";
}

TEST(GameReplayBuffer, EnPassantRemovesThePawnBesideTheTarget) {
    SetupPosition setup(SString("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2"), kFenPieceLetters);
    MoveLine line;
    // The white pawn goes from e5 (4 * 8 + 4 = 36) to d6 (29), and the pawn it takes stands on d5
    // (28), not on the target square.
    AppendMoves(*setup.position, line, {{36, 29}});
    GameReplayBuffer buffer(*setup.position, line);
    EXPECT_EQ(buffer.PieceSet(1, Piece::kPawn, 1), 0u);
    EXPECT_EQ(buffer.PawnBlock(1, 1)[8], 0);
    EXPECT_EQ(buffer.PieceSet(0, Piece::kPawn, 1), Bitboard{1} << 29);
    Position* replayed = buffer.ReplayTo(1);
    ASSERT_NE(replayed, nullptr);
    EXPECT_EQ(replayed->GetBoard()[28], 0);
    EXPECT_EQ(buffer.SideAt(1), 1);
    setup.Free();
}

TEST(GameReplayBuffer, PromotionRaisesMaterial) {
    SetupPosition setup(SString("4k3/P7/8/8/8/8/8/4K3 w - - 0 1"), kFenPieceLetters);
    MoveLine line;
    AppendMoves(*setup.position, line, {{6, 7}}, Piece::kQueen);
    GameReplayBuffer buffer(*setup.position, line);
    EXPECT_EQ(buffer.PieceBlock(0, 1)[63], buffer.PieceBlock(0, 0)[63] + 9);
    EXPECT_EQ(buffer.PawnBlock(0, 1)[8], 0);
    EXPECT_EQ(buffer.PieceSet(0, Piece::kQueen, 1), Bitboard{1} << 7);
    setup.Free();
}

TEST(GameReplayBuffer, CastlingMovesTheRookAndReplayFollows) {
    SetupPosition setup(SString("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"), kFenPieceLetters);
    MoveLine line;
    // White castles e1 to g1 (32 to 48), Black e8 to c8 (39 to 23); only the king's squares are
    // given. The rooks must therefore turn up on f1 (40) and d8 (31).
    AppendMoves(*setup.position, line, {{32, 48}, {39, 23}});
    GameReplayBuffer buffer(*setup.position, line);
    EXPECT_EQ(buffer.PieceSet(0, Piece::kRook, 1), (Bitboard{1} << 0) | (Bitboard{1} << 40));
    EXPECT_EQ(buffer.PieceSet(1, Piece::kRook, 2), (Bitboard{1} << 31) | (Bitboard{1} << 63));
    Position* replayed = buffer.ReplayTo(2);
    EXPECT_EQ(replayed->GetBoard()[31], Piece::kRook + Piece::kBlack);
    // Going back from ply 2 to ply 1 must undo Black's castling, so d8 is empty again.
    replayed = buffer.ReplayTo(1);
    EXPECT_EQ(replayed->GetBoard()[40], Piece::kRook);
    EXPECT_EQ(replayed->GetBoard()[31], 0);
    MoveNode node;
    MoveRecordToNode(buffer.moves[1], node);
    EXPECT_EQ(node.from, 32);
    EXPECT_EQ(node.to, 48);
    EXPECT_EQ(node.special, 0);
    setup.Free();
}

} // namespace
