/*
 * Plays seeded random legal games from three set positions, using the position's own board as the
 * reference for a second, incrementally kept record of the squares. The codes of the moving and
 * the captured piece are read before the move is made, since both records need the same move but
 * only one still has the old board. After a plain move, occupancy, attacks and piece squares are
 * rebuilt by scanning all 64 squares and compared with the kept sets. Other moves reload the sets
 * and skip the comparison.
 */
#include "app/chess/trackedsquaresets.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "app/chess/attacktests.h"
#include "app/chess/linefilters.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/tests/chesstesthelpers.h"

namespace {

// Along random games the sets followed through every plain move (captures and pawn moves
// among them) and the sets sorted anew are those of the board after it, and the piece sources
// and attacks read from them are those the board gives; castling, en passant and promotion sort
// the board again, as a reader does.
TEST(TrackedSquareSets, FollowTheBoardThroughPlainMovesOfRandomGames) {
    const char* const fens[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    };
    // The fixed seed makes failures repeatable. Moves and taken squares draw from this one
    // generator, so an added draw changes all later games.
    std::mt19937 random(44);
    int followed = 0;
    for (const char* fen : fens) {
        for (int game = 0; game < 8; ++game) {
            std::unique_ptr<Position> position = chesstest::SetupFromFen(fen);
            TrackedSquareSets sets;
            sets.Take(position->AsChessPosition()->board.squares);
            for (int ply = 0; ply < 150; ++ply) {
                const std::unique_ptr<MoveList> legal(position->NewMoveList(true, true));
                // Mate or stalemate ends the game here; without this the remainder below would
                // divide by zero.
                if (legal->GetCount() == 0)
                    break;
                const CompactMove move = legal->At(
                    static_cast<int>(random() % static_cast<unsigned>(legal->GetCount())));
                // This is a reference, not a copy, so both codes must be read before DoMove
                // changes the board under it.
                const Board& before = position->AsChessPosition()->board;
                const int mover = before[move.from];
                const int victim = before[move.to];
                position->DoMove(move);
                const Board& board = position->AsChessPosition()->board;
                // These moves change more than PlayPlain is told: castling also moves a rook, en
                // passant empties a square other than the target, and promotion changes the
                // piece's code.
                if (move.special &
                    (MoveFlag::kCastlingMask | MoveFlag::kEnPassant | MoveFlag::kPromotion)) {
                    sets.Take(board.squares);
                    continue;
                }
                sets.PlayPlain(move.from, move.to, mover, victim);
                ++followed;
                Bitboard occupied = 0;
                for (int square = 0; square < 64; ++square)
                    if (board[square] != 0)
                        occupied |= Bitboard{1} << square;
                ASSERT_EQ(sets.Occupied(), occupied) << fen << " ply " << ply;
                // A piece left out as taken still blocks, as a piece of the other side would.
                const int taken = static_cast<int>(random() % 64);
                for (int square = 0; square < 64; ++square)
                    for (const bool byBlack : {false, true}) {
                        ASSERT_EQ(sets.IsAttacked(square, byBlack, occupied),
                                  IsSquareAttacked(board, square, byBlack))
                            << fen << " ply " << ply << " square " << square;
                        // The piece on the taken square becomes a pawn of the side not asked
                        // about, so it still blocks lines but no longer counts as an attacker. An
                        // empty taken square must change nothing.
                        Board without = board;
                        if (without[taken] != 0)
                            without[taken] = Piece::kPawn | (byBlack ? 0 : Piece::kBlack);
                        if (square != taken)
                            ASSERT_EQ(
                                sets.IsAttacked(square, byBlack, occupied, Bitboard{1} << taken),
                                IsSquareAttacked(without, square, byBlack))
                                << fen << " ply " << ply << " square " << square << " taken "
                                << taken;
                    }
                for (int code : {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14}) {
                    Bitboard held = 0;
                    for (int square = 0; square < 64; ++square)
                        if (board[square] == code)
                            held |= Bitboard{1} << square;
                    ASSERT_EQ(sets.Holding(code), held)
                        << fen << " ply " << ply << " code " << code;
                    // Sorting into a fresh object tells a fault in Take from one in PlayPlain.
                    TrackedSquareSets fresh;
                    fresh.Take(board.squares);
                    ASSERT_EQ(fresh.Holding(code), held)
                        << fen << " ply " << ply << " code " << code;
                    // KindOf drops the colour, on which a pawn's direction of attack depends, so
                    // pawns are covered only by the attack checks above.
                    if (Piece::KindOf(code) == Piece::kPawn)
                        continue;
                    for (int square = 0; square < 64; ++square) {
                        Bitboard expected = 0;
                        FindPieceSources(expected, board, square, code);
                        ASSERT_EQ(PieceSourcesAmong(sets.Holding(code), sets.Occupied(), square,
                                                    Piece::KindOf(code)),
                                  expected)
                            << fen << " ply " << ply << " code " << code << " square " << square;
                    }
                }
            }
        }
    }
    // At most 3 * 8 * 150 = 3600 plies are played; this bound fails the test if early endings or
    // reloads leave too few comparisons.
    EXPECT_GT(followed, 1500);
}

} // namespace
