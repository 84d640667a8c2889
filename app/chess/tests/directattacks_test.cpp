// Direct-attack tables of chess and Cambodian chess.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "app/chess/attacktests.h"
#include "app/chess/bitboard.h"
#include "app/chess/classicalposition.h"
#include "app/chess/directattacks.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/oukchatrangposition.h"
#include "app/chess/tests/chesstesthelpers.h"

namespace directattackstest {

using namespace chesstest;

// The shift starts from a 64-bit one, because an int one could not reach the squares from 32 up.
// The square must lie in 0 to 63, since a shift by 64 or more is undefined.
constexpr Bitboard Bit(int square) {
    return Bitboard{1} << square;
}

// The letter strings are indexed by piece code, so both variants share the codes 1 to 6 for white
// and 9 to 14 for black: M takes the code of Q (2) and S that of B (4). That is why the Cambodian
// tests ask QueenAttacks about the Met and BishopAttacks about the Khon.
std::unique_ptr<ChessPosition> Board(int variant, const char* fen) {
    return PositionFromFen(
        variant, fen, variant == Variant::kOukChatrang ? " KMNSRP  kmnsrp " : " KQNBRP  kqnbrp ",
        variant == Variant::kOukChatrang ? CambodianRights : ChessRights);
}

TEST(ChessDirectAttacks, StepAndSlideSets) {
    // No men at all, not even kings, so the counts below are the bare reach of a piece: a rook on
    // a1 has 7 squares up the file and 7 along the rank, 14 together.
    const auto empty = Board(Variant::kClassical, "8/8/8/8/8/8/8/8 w - - 0 1");
    DirectAttacksPtr attacks(*empty);
    const DirectAttacksImpl& table = attacks.Get();
    EXPECT_EQ(table.KnightAttacks(0), Bit(17) | Bit(10)); // a1: b3, c2
    EXPECT_EQ(CountBits64(table.KnightAttacks(27)), 8);   // d4
    EXPECT_EQ(CountBits64(table.RookAttacks(0)), 14);
    EXPECT_EQ(table.PawnAttacks(7, 0), Bitboard{0}); // a white pawn square on rank 8
    EXPECT_EQ(table.PawnAttacks(3, 0), Bit(12));     // file a: one square
    EXPECT_EQ(CountBits64(table.KingAttacks(0)), 3);

    ClassicalPosition start;
    DirectAttacksPtr startAttacks(start);
    // Squares held by own men belong to these sets: the rook on a1 stops on a2 (1) and b1 (8),
    // both white. AttacksFrom likewise keeps d2 (25) for the knight, while PieceAttacks must
    // answer nothing for the same rook.
    EXPECT_EQ(startAttacks.Get().RookAttacks(0), Bit(1) | Bit(8));
    EXPECT_EQ(startAttacks.PieceAttacks(0, 0), Bitboard{0});
    EXPECT_EQ(startAttacks.AttacksFrom(8), Bit(2) | Bit(18) | Bit(25)); // b1: a3, c3 and d2
}

TEST(ChessDirectAttacks, LineAttackersStopAtTheFirstPiece) {
    const auto open = Board(Variant::kClassical, "4q3/8/8/8/4P3/8/8/K6k w - - 0 1");
    DirectAttacksPtr attacks(*open);
    // The table's queries take the colour bit of the piece codes, 0 for white and 8 for black. The
    // methods of DirectAttacksPtr itself take a side, 0 or 1.
    EXPECT_EQ(attacks.Get().RookQueenAttackers(35, 8), Bit(39)); // e4 seen from e8
    // A black knight on e6 now stands between e8 and e4. The line ends at it although it has the
    // queen's own colour.
    const auto blocked = Board(Variant::kClassical, "4q3/8/4n3/8/4P3/8/8/K6k w - - 0 1");
    DirectAttacksPtr blockedAttacks(*blocked);
    EXPECT_EQ(blockedAttacks.Get().RookQueenAttackers(35, 8), Bitboard{0});
}

TEST(DirectAttacksPtr, AttackersAndCounts) {
    const auto position = Board(Variant::kClassical, "4k3/8/8/3p4/8/2N5/8/4K3 w - - 0 1");
    DirectAttacksPtr attacks(*position);
    EXPECT_EQ(attacks.AllAttackers(28, 0), Bit(18)); // d5 attacked by the knight on c3
    EXPECT_EQ(attacks.AllAttackers(63, 0), Bitboard{0});
    // The argument names the side under attack, not the attacker: 1 asks for the men that attack
    // black ones.
    EXPECT_EQ(attacks.AttackersOfSide(1), Bit(18));
    int counts[64];
    // The mask holds d5 (28) and h8 (63). The array starts uninitialised, so the check of
    // counts[27], a square outside the mask, relies on CountAttackers writing the other entries
    // too.
    attacks.CountAttackers(0, Bit(28) | Bit(63), counts);
    EXPECT_EQ(counts[28], 1);
    EXPECT_EQ(counts[63], 0);
    EXPECT_EQ(counts[27], 0);
    EXPECT_NE(attacks.SideAttacks(0) & Bit(28), Bitboard{0});
    SquareArray targets;
    attacks.MoveTargets(18, targets);
    EXPECT_EQ(targets.count, 8);
}

// The tables the training hints read (which men attack, which squares a side covers, how many
// attackers a square has, where a man may go) agree with the attack tests of the move
// generator in every position of seeded random games, for both sides.
void ExpectTablesAgreeWithTheAttackTests(const Position& position) {
    const DirectAttacksPtr attacks(position);
    const ::Board& board = position.GetBoard();
    const std::unique_ptr<MoveList> moves(position.NewMoveList(true, true));
    for (int side = 0; side < 2; ++side) {
        Bitboard covered = 0;
        Bitboard attackersOfMen = 0;
        int counts[64];
        attacks.CountAttackers(side, ~Bitboard{0}, counts);
        for (int s = 0; s < 64; ++s) {
            Bitboard attackers = 0;
            FindAttackers(attackers, board, s, side == 1);
            EXPECT_EQ(attacks.AllAttackers(s, side), attackers) << "side " << side << " on " << s;
            EXPECT_EQ(counts[s], CountBits64(attackers)) << "side " << side << " on " << s;
            if (attackers != 0)
                covered |= Bit(s);
            // The empty square must be ruled out first: its code 0 shifted by 3 gives 0 and would
            // pass for a white man. For men the shift gives the side, 0 for codes 1 to 6 and 1 for
            // 9 to 14.
            if (board[s] != 0 && (board[s] >> 3) == 1 - side)
                attackersOfMen |= attackers;
        }
        EXPECT_EQ(attacks.SideAttacks(side), covered) << "side " << side;
        EXPECT_EQ(attacks.AttackersOfSide(1 - side), attackersOfMen) << "side " << side;
    }
    // The list holds moves of the side to move alone, so MoveTargets must answer nothing for empty
    // squares and for the other side's men. Comparing sets lets a pawn's promotions on one square,
    // which differ only in the piece chosen, count once.
    for (int s = 0; s < 64; ++s) {
        Bitboard listed = 0;
        for (int i = 0; i < moves->GetCount(); ++i)
            if (moves->At(i).from == s)
                listed |= Bit(moves->At(i).to);
        SquareArray targets;
        attacks.MoveTargets(s, targets);
        Bitboard found = 0;
        for (int i = 0; i < targets.count; ++i)
            found |= Bit(targets.squares[i]);
        EXPECT_EQ(found, listed) << "targets of " << s;
    }
}

TEST(DirectAttacksPtr, TablesAgreeWithTheAttackTestsInRandomGames) {
    const char* const starts[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    };
    // The fixed seed gives the same games on each run, so a failure can be repeated.
    std::mt19937 random(20270314);
    for (const char* fen : starts) {
        const std::unique_ptr<Position> position = SetupFromFen(fen);
        ASSERT_NE(position, nullptr) << fen;
        for (int ply = 0; ply < 60; ++ply) {
            SCOPED_TRACE(std::string(fen) + ", ply " + std::to_string(ply));
            ExpectTablesAgreeWithTheAttackTests(*position);
            // Stops at the first position that disagrees; its FEN and ply are in the trace above.
            if (HasFailure())
                return;
            // An empty list ends the game, and leaving here keeps the remainder below from
            // dividing by zero.
            const std::unique_ptr<MoveList> list(position->NewMoveList(true, true));
            if (list->GetCount() == 0)
                break;
            const CompactMove& entry = list->At(static_cast<int>(random() % list->GetCount()));
            MoveNode node = chesstest::CompletedNode(*position, entry);
            // The move is not taken back: the next ply checks the position it leads to.
            position->DoMove(node);
        }
    }
}

TEST(OukChatrangDirectAttacks, MetKhonAndFirstMoves) {
    const auto position = Board(Variant::kOukChatrang, "4k3/8/8/8/8/8/8/3K4 w D - 0 1");
    DirectAttacksPtr attacks(*position);
    const DirectAttacksImpl& table = attacks.Get();
    EXPECT_EQ(CountBits64(table.QueenAttacks(27)), 4);
    // From d4 the Khon reaches c3 (18), c5 (20), e3 (34) and e5 (36) for either colour, and one
    // square straight ahead: d5 (28) for white, d3 (26) for black.
    EXPECT_EQ(table.BishopAttacks(27, 0), Bit(18) | Bit(20) | Bit(34) | Bit(36) | Bit(28));
    EXPECT_EQ(table.BishopAttacks(27, 8), Bit(18) | Bit(20) | Bit(34) | Bit(36) | Bit(26));
    // These are c3, e3, b2 and f2, the knight jumps from d1 (24) that stay on the board. The right
    // D in the FEN opens them to the king.
    for (int target : {18, 34, 9, 41})
        EXPECT_NE(table.KingAttackers(target, 0) & Bit(24), Bitboard{0}) << target;

    const auto noRight = Board(Variant::kOukChatrang, "4k3/8/8/8/8/8/8/3K4 w - - 0 1");
    DirectAttacksPtr plain(*noRight);
    EXPECT_EQ(plain.Get().KingAttackers(18, 0), Bitboard{0});
}

TEST(OukChatrangDirectAttacks, KhonAttacksStraightAheadAndMetDoubleStep) {
    const auto position = Board(Variant::kOukChatrang, "4k3/8/8/8/8/8/8/3KM3 w DE - 0 1");
    DirectAttacksPtr attacks(*position);
    EXPECT_EQ(attacks.Get().BishopQueenAttackers(34, 0), Bit(32)); // e3 from the Met on e1
    const auto khon = Board(Variant::kOukChatrang, "4k3/8/8/8/3S4/8/8/3K4 w - - 0 1");
    DirectAttacksPtr khonAttacks(*khon);
    EXPECT_EQ(khonAttacks.Get().BishopQueenAttackers(28, 0),
              Bit(27)); // d5 in front of the Khon on d4
    // The step straight ahead is reported among the men with the bishop's code, so the rook query
    // for the same square stays empty.
    EXPECT_EQ(khonAttacks.Get().RookQueenAttackers(28, 0), Bitboard{0});
}

// The Met's double step and the king's leap on their first moves: each side's own square, its
// right, a free square between and (for the king) no check.
TEST(OukChatrangDirectAttacks, FirstMovesNeedTheirRightAFreeWayAndNoCheck) {
    const struct {
        const char* name;
        const char* fen;
        // The target asked about, while `from` is where the Met or king stands. In BlackMet that
        // is d6 (29) from d8 (31); in BlackMetBlocked a pawn on d7 (30) closes the way.
        int square;
        int colour;
        int from;
        bool met;
        bool attacks;
    } cases[] = {
        {"BlackMet", "3mk3/8/8/8/8/8/8/3KM3 w DEde - 0 1", 29, 8, 31, true, true},
        {"BlackMetWithoutRight", "3mk3/8/8/8/8/8/8/3KM3 w DEe - 0 1", 29, 8, 31, true, false},
        {"BlackMetBlocked", "3mk3/3p4/8/8/8/8/8/3KM3 w DEde - 0 1", 29, 8, 31, true, false},
        {"WhiteMetBlocked", "3mk3/8/8/8/8/8/4P3/3KM3 w DEde - 0 1", 34, 0, 32, true, false},
        {"WhiteMetOtherSquare", "3mk3/8/8/8/8/8/8/3KM3 w DEde - 0 1", 35, 0, 32, true, false},
        {"BlackKingLeap", "3mk3/8/8/8/8/8/8/3KM3 w DEde - 0 1", 29, 8, 39, false, true},
        {"BlackKingWithoutRight", "3mk3/8/8/8/8/8/8/3KM3 w DEd - 0 1", 29, 8, 39, false, false},
        {"WhiteKingInCheck", "3rk3/8/8/8/8/8/8/3K4 w De - 0 1", 18, 0, 24, false, false},
        {"WhiteKingOnItsSquare", "4k3/8/8/8/8/8/8/3K4 w De - 0 1", 24, 0, 24, false, false},
    };
    for (const auto& c : cases) {
        const auto position = Board(Variant::kOukChatrang, c.fen);
        ASSERT_NE(position, nullptr) << c.name;
        DirectAttacksPtr attacks(*position);
        const Bitboard found = c.met ? attacks.Get().BishopQueenAttackers(c.square, c.colour)
                                     : attacks.Get().KingAttackers(c.square, c.colour);
        // Only the bit of the man under test is read, so other attackers of the square cannot
        // change the result.
        EXPECT_EQ((found & Bit(c.from)) != 0, c.attacks) << c.name;
    }
}

} // namespace directattackstest
