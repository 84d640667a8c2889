// The square attack counter: tallies of direct and hidden attackers and the classes of
// squares, as tables of small boards written piece by piece.
#include "app/analysis/squareattackcounter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A board from a list such as "Ra1 qd8 Pe4": upper-case letters White, lower-case Black.
PieceBoard MakeBoard(const std::string& pieces) {
    PieceBoard board{};
    const std::string letters = "kqnbrp";
    for (std::size_t i = 0; i + 2 < pieces.size() + 1; i += 4) {
        const char letter = pieces[i];
        const int kind =
            static_cast<int>(letters.find(static_cast<char>(std::tolower(letter)))) + 1;
        const int square = (pieces[i + 1] - 'a') * 8 + (pieces[i + 2] - '1');
        board[square] = static_cast<std::uint8_t>(kind + (std::islower(letter) ? 8 : 0));
    }
    return board;
}

int Square(const char* name) {
    return (name[0] - 'a') * 8 + (name[1] - '1');
}

struct TallyCase {
    const char* name;
    const char* pieces;
    const char* square;
    AttackTally white;
    AttackTally black;
};

void PrintTo(const TallyCase& c, std::ostream* out) {
    *out << c.name;
}

class TallyAttackersTest : public ::testing::TestWithParam<TallyCase> {};

TEST_P(TallyAttackersTest, CountsCheapestAndDearest) {
    const TallyCase& c = GetParam();
    PieceBoard board = MakeBoard(c.pieces);
    const PieceBoard before = board;
    AttackTally white;
    AttackTally black;
    white.count = 99; // the tally starts afresh
    TallyAttackers(board, white, black, Square(c.square));
    EXPECT_EQ(white.count, c.white.count);
    EXPECT_EQ(white.cheapest, c.white.cheapest);
    EXPECT_EQ(white.dearest, c.white.dearest);
    EXPECT_EQ(black.count, c.black.count);
    EXPECT_EQ(black.cheapest, c.black.cheapest);
    EXPECT_EQ(black.dearest, c.black.dearest);
    EXPECT_EQ(board, before) << "the board changed while tallying";
}

INSTANTIATE_TEST_SUITE_P(
    Boards, TallyAttackersTest,
    ::testing::Values(
        TallyCase{"Nobody", "Ka1 ka8", "e4", {0, 127, 0}, {0, 127, 0}},
        TallyCase{"RookBeforeQueen", "Rd2 Qd1", "d5", {2, 44, 44}, {0, 127, 0}},
        TallyCase{"BishopBehindPawn", "Pd3 Bc2", "e4", {2, 11, 34}, {0, 127, 0}},
        TallyCase{"BlackPawnAndQueenBehind", "pf5 qg6", "e4", {0, 127, 0}, {2, 11, 80}},
        TallyCase{"BatteryOfBothColours", "Re1 re8 qe7", "e4", {1, 44, 44}, {2, 80, 80}},
        TallyCase{"KnightAndKing", "Nf6 Kd3 ne2", "e4", {2, 31, 90}, {0, 127, 0}},
        TallyCase{"BlockedLine", "Ra4 Nb4 Bb1 Pc2", "e4", {0, 127, 0}, {0, 127, 0}},
        TallyCase{"PawnsOnlyForward", "Pd5 pd3", "e4", {0, 127, 0}, {0, 127, 0}},
        TallyCase{"CornerSquare", "Nb3 pb2 Ra8", "a1", {2, 31, 44}, {1, 11, 11}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClassCase {
    const char* name;
    const char* pieces;
    const char* square;
    bool blackToMove;
    int bits;
};

void PrintTo(const ClassCase& c, std::ostream* out) {
    *out << c.name;
}

class ClassifySquareTest : public ::testing::TestWithParam<ClassCase> {};

TEST_P(ClassifySquareTest, GivesTheClassBits) {
    const ClassCase& c = GetParam();
    PieceBoard board = MakeBoard(c.pieces);
    AttackTally white;
    AttackTally black;
    TallyAttackers(board, white, black, Square(c.square));
    EXPECT_EQ(ClassifySquare(board, white, black, Square(c.square), c.blackToMove), c.bits);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, ClassifySquareTest,
    ::testing::Values(
        ClassCase{"NobodyOnEmpty", "", "e4", false, 32},
        ClassCase{"NobodyOnPiece", "Qe4", "e4", true, 32},
        ClassCase{"EvenOnEmpty", "Nf2 nf6", "e4", false, 0},
        ClassCase{"EvenOnPiece", "Nf2 nf6 Pe4", "e4", false, 4 | 8 | 16},
        // A Black queen attacked by a pawn is lost however often it is defended.
        ClassCase{"QueenHitByPawn", "Pd3 qe4 rh4 ne6", "e4", false, 1 | 8 | 16},
        ClassCase{"KnightOutnumbered", "Nf2 Rh4 ne4", "e4", false, 1 | 8},
        ClassCase{"KnightEvenlyHeld", "Ne4 Pd3 rh4", "e4", false, 4 | 8 | 16},
        ClassCase{"KnightProtected", "Ne4 Pd3 Pf3 rh4", "e4", false, 2 | 8 | 16},
        ClassCase{"WhiteKingAttacked", "Ke4 Qd4 Qf4 nf6", "e4", false, 1 | 8 | 16},
        // Outnumbered but defended by something cheaper than the attackers: contested while the
        // cheapest attacker is worth more than the piece, lost from an attacker of its worth.
        ClassCase{"KnightOutnumberedByRooksHeldByAPawn", "Ne4 Pd3 rh4 ra4", "e4", false,
                  4 | 8 | 16},
        ClassCase{"KnightOutnumberedByKnightsHeldByAPawn", "Ne4 Pd3 nf6 nd6", "e4", false,
                  1 | 8 | 16},
        // Held by a piece as cheap as the cheapest attacker, or dearer, it is lost, for either
        // colour.
        ClassCase{"KnightOutnumberedByRooksHeldByARook", "Ne4 Re1 ra4 rh4", "e4", false,
                  1 | 8 | 16},
        ClassCase{"BlackKnightOutnumberedByRooksHeldByARook", "ne5 re8 Ra5 Rh5", "e5", true,
                  1 | 8 | 16},
        ClassCase{"KnightOutnumberedByRooksHeldByAQueen", "Ne4 Qe1 ra4 rh4", "e4", false,
                  1 | 8 | 16},
        ClassCase{"BlackKnightOutnumberedByRooksHeldByAPawn", "ne5 pd6 Ra5 Rh5", "e5", true,
                  4 | 8 | 16},
        ClassCase{"BlackKnightOutnumberedByKnightsHeldByAPawn", "ne5 pd6 Nf3 Nd3", "e5", true,
                  1 | 8 | 16},
        // Evenly held: a knight or bishop is lost to a pawn, not to a minor piece; a pawn is
        // lost to nothing.
        ClassCase{"KnightEvenlyHeldAgainstAPawn", "Ne4 Pf3 pd5", "e4", false, 1 | 8 | 16},
        ClassCase{"KnightEvenlyHeldAgainstAKnight", "Ne4 Pd3 nf6", "e4", false, 4 | 8 | 16},
        ClassCase{"BlackBishopEvenlyHeldAgainstABishop", "be5 pd6 Bc3", "e5", true, 4 | 8 | 16},
        ClassCase{"PawnEvenlyHeldAgainstAPawn", "Pe4 Pd3 pd5", "e4", false, 4 | 8 | 16},
        // On an empty square the majority is weighed against the cheapest attackers too: a
        // side with no attacker counts as cheapest 127, so a lone majority is contested.
        ClassCase{"EmptyWhiteAloneWhiteToMove", "Nf2 Nd2", "e4", false, 4},
        ClassCase{"EmptyWhiteAloneBlackToMove", "Nf2 Nd2", "e4", true, 4},
        ClassCase{"EmptyWhiteMoreCheaperBlack", "Nf2 Nd2 pd5", "e4", false, 2},
        ClassCase{"EmptyWhiteMoreCheaperBlackBlackToMove", "Nf2 Nd2 pd5", "e4", true, 1},
        ClassCase{"EmptyBlackAloneBlackToMove", "nf6 nd6", "e4", true, 4}),
    [](const auto& info) { return std::string(info.param.name); });

struct CaptureCase {
    const char* name;
    int bits;
    int mover;
    int captured;
    int adjusted;
};

void PrintTo(const CaptureCase& c, std::ostream* out) {
    *out << c.name;
}

class AdjustCaptureClassTest : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(AdjustCaptureClassTest, TurnsEvenOrUpwardTradesProtected) {
    const CaptureCase& c = GetParam();
    EXPECT_EQ(AdjustCaptureClass(c.bits, c.mover, c.captured), c.adjusted);
}

INSTANTIATE_TEST_SUITE_P(Trades, AdjustCaptureClassTest,
                         ::testing::Values(CaptureCase{"EmptyTarget", 1 | 8, 6, 0, 1 | 8},
                                           CaptureCase{"KingMoverKept", 4, 1, 2, 4},
                                           CaptureCase{"QueenTakesQueen", 1 | 8, 2, 2, 2 | 8},
                                           CaptureCase{"QueenTakesRook", 1 | 8, 2, 5, 1 | 8},
                                           CaptureCase{"RookTakesRook", 4 | 16, 5, 5, 2 | 16},
                                           CaptureCase{"RookTakesKnight", 4, 5, 3, 4},
                                           CaptureCase{"PawnTakesPawn", 1, 6, 6, 2},
                                           CaptureCase{"KnightTakesBishop", 4 | 8, 3, 4, 2 | 8},
                                           CaptureCase{"BishopTakesPawn", 1, 4, 6, 1},
                                           CaptureCase{"AlreadySafe", 2 | 8, 6, 2, 2 | 8}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
