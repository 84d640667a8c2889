#include "app/chess/attacktests.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "app/chess/linefilters.h"
#include "app/chess/move.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/setupposition.h"
#include "app/chess/tests/chesstesthelpers.h"

namespace {

constexpr int a1 = 0, a3 = 2, a8 = 7, b1 = 8, b5 = 12, b7 = 14, c3 = 18, c5 = 20, d1 = 24, d2 = 25,
              d4 = 27, d5 = 28, d8 = 31, e5 = 36, e8 = 39, f6 = 45, g2 = 49, h1 = 56, h2 = 57,
              h4 = 59, h8 = 63;

TEST(AttackTests, LinesStopAtTheFirstPiece) {
    Board board;
    board[a1] = Piece::kRook;
    EXPECT_TRUE(IsSquareAttacked(board, h1, false));
    board[d1] = Piece::kKnight + Piece::kBlack;
    EXPECT_FALSE(IsSquareAttacked(board, h1, false));
    board[d1] = Piece::kKnight;
    EXPECT_FALSE(IsSquareAttacked(board, h1, false));
}

TEST(AttackTests, NoStepWrapsAroundTheBoard) {
    Board board;
    board[h4] = Piece::kKnight;
    EXPECT_FALSE(IsSquareAttacked(board, a3, false));
    EXPECT_FALSE(IsSquareAttacked(board, b5, false));
    board[a1] = Piece::kBishop;
    EXPECT_FALSE(IsSquareAttacked(board, h2, false));
    EXPECT_TRUE(IsSquareAttacked(board, h8, false));
}

// The attack test answers as the attacker walk behind CountAttackers on random boards of every
// density, with stray bytes (7, 15, 16 and above) that are no piece of either colour.
TEST(AttackTests, AttackTestAgreesWithTheAttackerWalkOnRandomBoards) {
    std::mt19937 random(7);
    const std::uint8_t stray[] = {7, 15, 16, 17, 19, 25, 200, 255};
    for (int round = 0; round < 400; ++round) {
        Board board;
        const unsigned density = 2 + round % 6;
        for (int square = 0; square < 64; ++square) {
            if (random() % density != 0)
                continue;
            board[square] = random() % 16 == 0
                                ? stray[random() % std::size(stray)]
                                : static_cast<std::uint8_t>(1 + random() % 6 + (random() % 2) * 8);
        }
        for (int square = 0; square < 64; ++square)
            for (const bool byBlack : {false, true})
                ASSERT_EQ(IsSquareAttacked(board, square, byBlack),
                          CountAttackers(board, square, byBlack) > 0)
                    << "round " << round << " square " << square << " byBlack " << byBlack;
    }
}

// The test of a set of squares answers whether any one of them is attacked, on random boards and
// random sets (the empty set included).
TEST(AttackTests, AnySquareAttackedAgreesWithTheTestOfEachSquare) {
    std::mt19937_64 random(11);
    for (int round = 0; round < 200; ++round) {
        Board board;
        for (int square = 0; square < 64; ++square)
            if (random() % (2 + round % 5) == 0)
                board[square] = static_cast<std::uint8_t>(1 + random() % 6 + (random() % 2) * 8);
        const Bitboard squares = round % 10 == 0 ? 0 : random() & random() & random();
        for (const bool byBlack : {false, true}) {
            bool any = false;
            for (int square = 0; square < 64; ++square)
                any = any ||
                      ((squares >> square & 1) != 0 && IsSquareAttacked(board, square, byBlack));
            ASSERT_EQ(IsAnySquareAttacked(board, squares, byBlack), any)
                << "round " << round << " byBlack " << byBlack;
        }
    }
}

// The attacked squares of a set are those the test of each square finds attacked, on random
// boards of every density with stray bytes, for sets of one square and of many.
TEST(AttackTests, AttackedSquaresAmongAgreesWithTheTestOfEachSquare) {
    std::mt19937_64 random(13);
    const std::uint8_t stray[] = {7, 15, 16, 25, 255};
    for (int round = 0; round < 400; ++round) {
        Board board;
        for (int square = 0; square < 64; ++square)
            if (random() % (2 + round % 6) == 0)
                board[square] =
                    random() % 16 == 0
                        ? stray[random() % std::size(stray)]
                        : static_cast<std::uint8_t>(1 + random() % 6 + (random() % 2) * 8);
        const Bitboard squares = round % 4 == 0   ? Bitboard{1} << (random() % 64)
                                 : round % 4 == 1 ? ~Bitboard{0}
                                                  : random() & random();
        for (const bool byBlack : {false, true}) {
            Bitboard expected = 0;
            for (int square = 0; square < 64; ++square)
                if ((squares >> square & 1) != 0 && IsSquareAttacked(board, square, byBlack))
                    expected |= Bitboard{1} << square;
            ASSERT_EQ(AttackedSquaresAmong(board, squares, byBlack), expected)
                << "round " << round << " byBlack " << byBlack;
        }
    }
}

// The attack test after a move answers as the attack test on the board made by playing it: the
// piece on the origin (of either colour, or none) goes to the target and the removed square
// empties, on random boards of every density; so does its shortcut for a move of the side that
// is not attacking.
TEST(AttackTests, AttackTestAfterAMoveAgreesWithTheBoardAfterIt) {
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        Board board;
        const unsigned density = 2 + round % 5;
        for (int square = 0; square < 64; ++square)
            if (random() % density == 0)
                board[square] = static_cast<std::uint8_t>(1 + random() % 6 + (random() % 2) * 8);
        for (int move = 0; move < 20; ++move) {
            const int from = static_cast<int>(random() % 64);
            const int to = static_cast<int>(random() % 64);
            const int removed = move % 4 == 0 ? static_cast<int>(random() % 64) : -1;
            if (from == to || removed == from || removed == to)
                continue;
            Board after = board;
            after[to] = after[from];
            after[from] = 0;
            if (removed >= 0)
                after[removed] = 0;
            for (int square = 0; square < 64; ++square)
                for (const bool byBlack : {false, true}) {
                    const bool attacked = IsSquareAttacked(after, square, byBlack);
                    ASSERT_EQ(IsSquareAttackedAfterMove(board, square, byBlack, from, to, removed),
                              attacked)
                        << "round " << round << " " << from << "-" << to << " removed " << removed
                        << " square " << square << " byBlack " << byBlack;
                    // The shortcut for a move of the side that is not attacking.
                    const bool ownMove =
                        removed < 0 && board[from] != 0 && (board[from] & 8) != (byBlack ? 8 : 0);
                    if (ownMove) {
                        ASSERT_EQ(IsSquareAttackedAfterOwnMove(board, OccupiedSquares(board),
                                                               square, byBlack, from, to),
                                  attacked)
                            << "round " << round << " " << from << "-" << to << " square " << square
                            << " byBlack " << byBlack;
                    }
                }
        }
    }
}

TEST(AttackTests, PawnsAttackDiagonallyForward) {
    Board board;
    board[d4] = Piece::kPawn;
    EXPECT_TRUE(IsSquareAttacked(board, c5, false));
    EXPECT_TRUE(IsSquareAttacked(board, e5, false));
    EXPECT_FALSE(IsSquareAttacked(board, d5, false));
    EXPECT_FALSE(IsSquareAttacked(board, c5, true));
}

TEST(AttackTests, CountAndFindSeeOnlyTheFrontPieceOfABattery) {
    Board board;
    board[d1] = Piece::kQueen;
    board[d2] = Piece::kRook;
    EXPECT_EQ(CountAttackers(board, d8, false), 1);
    Bitboard attackers;
    FindAttackers(attackers, board, d8, false);
    EXPECT_EQ(attackers, Bitboard{1} << d2);
}

// Only pieces of exactly the asked code count, each along its own directions, the first piece
// of a line blocking the rest; a piece pinned to its king still reaches the square.
// On random boards of every density, the sources of each piece code on each square are the
// pieces of that code that reach the square by their own move.
TEST(AttackTests, PieceSourcesAreThePiecesOfTheCodeThatReachTheSquare) {
    std::mt19937 random(29);
    for (int round = 0; round < 100; ++round) {
        Board board;
        const unsigned density = 2 + round % 5;
        for (int square = 0; square < 64; ++square)
            if (random() % density == 0)
                board[square] = static_cast<std::uint8_t>(1 + random() % 6 + (random() % 2) * 8);
        for (int piece = 1; piece < 16; ++piece)
            for (int square = 0; square < 64; ++square) {
                Bitboard expected = 0;
                for (int from = 0; from < 64; ++from)
                    if (board[from] == piece && Piece::KindOf(piece) != Piece::kPawn &&
                        PieceReachesSquare(board, from, square))
                        expected |= Bitboard{1} << from;
                Bitboard sources = 0;
                FindPieceSources(sources, board, square, piece);
                ASSERT_EQ(sources, expected)
                    << "round " << round << " piece " << piece << " square " << square;
            }
    }
}

TEST(AttackTests, PieceSourcesLookAlongThePieceOwnDirections) {
    Board board;
    board[d1] = Piece::kQueen;
    board[d2] = Piece::kRook;                   // in front of the queen on the d-file
    board[a1] = Piece::kRook;                   // sees b1 along the first rank
    board[b5] = Piece::kKnight;                 // a knight's jump from d4
    board[c3] = Piece::kKnight + Piece::kBlack; // black: not a white knight
    board[h8] = Piece::kBishop;                 // on the long diagonal to d4
    board[e5] = Piece::kPawn;                   // blocks it
    Bitboard sources = 0;
    FindPieceSources(sources, board, d4, Piece::kRook);
    EXPECT_EQ(sources, Bitboard{1} << d2);
    FindPieceSources(sources, board, d4, Piece::kQueen);
    EXPECT_EQ(sources, Bitboard{0}); // behind the rook
    FindPieceSources(sources, board, d4, Piece::kKnight);
    EXPECT_EQ(sources, Bitboard{1} << b5);
    FindPieceSources(sources, board, d4, Piece::kKnight + Piece::kBlack);
    EXPECT_EQ(sources, Bitboard{0}); // c3 is no knight's jump from d4
    FindPieceSources(sources, board, d4, Piece::kBishop);
    EXPECT_EQ(sources, Bitboard{0});
    board[e5] = 0;
    FindPieceSources(sources, board, d4, Piece::kBishop);
    EXPECT_EQ(sources, Bitboard{1} << h8);
    FindPieceSources(sources, board, d4, Piece::kPawn);
    EXPECT_EQ(sources, Bitboard{0});
    FindPieceSources(sources, board, b1, Piece::kRook);
    EXPECT_EQ(sources, Bitboard{1} << a1);
    FindPieceSources(sources, board, b1, Piece::kQueen);
    EXPECT_EQ(sources, Bitboard{1} << d1); // the rook on a1 is no queen
}

// On crowded random boards the sources of every piece code at every square are the pieces of
// that code that reach the square one by one.
TEST(AttackTests, PieceSourcesAreThePiecesThatReachTheSquare) {
    std::mt19937 random(61);
    for (int round = 0; round < 200; ++round) {
        Board board;
        for (int square = 0; square < 64; ++square)
            if (random() % 3 == 0)
                board[square] = static_cast<std::uint8_t>(1 + random() % 6 + (random() % 2) * 8);
        for (int square = 0; square < 64; ++square)
            for (int piece : {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14}) {
                Bitboard expected = 0;
                if (piece % 8 != Piece::kPawn)
                    for (int from = 0; from < 64; ++from)
                        if (board[from] == piece && PieceReachesSquare(board, from, square))
                            expected |= Bitboard{1} << from;
                Bitboard sources = 0;
                FindPieceSources(sources, board, square, piece);
                ASSERT_EQ(sources, expected)
                    << "round " << round << ", square " << square << ", piece " << piece;
            }
    }
}

// Whether the piece on `from` reaches `to` by its own kind of move, found by stepping square by
// square over files and ranks (square = file * 8 + rank): the reference for the mask tests.
bool ReachesByWalking(const Board& board, int from, int to) {
    const int kind = Piece::KindOf(board[from]);
    const bool diagonals = kind == Piece::kBishop || kind == Piece::kQueen;
    const bool lines = kind == Piece::kRook || kind == Piece::kQueen;
    const bool leaper = kind == Piece::kKing || kind == Piece::kKnight;
    const int steps[16][2] = {{1, 1},   {1, -1},  {-1, 1}, {-1, -1}, {1, 0},  {-1, 0},
                              {0, 1},   {0, -1},  {1, 2},  {2, 1},   {2, -1}, {1, -2},
                              {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
    for (int i = 0; i < 16; ++i) {
        const bool knightStep = i >= 8;
        if (kind == Piece::kKnight
                ? !knightStep
                : knightStep || (i < 4 ? !diagonals && !leaper : !lines && !leaper))
            continue;
        int file = from / 8 + steps[i][0];
        int rank = from % 8 + steps[i][1];
        while (file >= 0 && file < 8 && rank >= 0 && rank < 8) {
            if (file * 8 + rank == to)
                return true;
            if (leaper || board[file * 8 + rank] != 0)
                break;
            file += steps[i][0];
            rank += steps[i][1];
        }
    }
    return false;
}

// On random boards of every density, whether a knight, bishop, rook, queen or king reaches a
// square and the sources of each piece code at each square answer as a walk square by square.
TEST(AttackTests, ReachAndSourcesAgreeWithAWalkOnRandomBoards) {
    std::mt19937 random(83);
    for (int round = 0; round < 150; ++round) {
        Board board;
        const unsigned density = 2 + round % 6;
        for (int square = 0; square < 64; ++square)
            if (random() % density == 0)
                board[square] = static_cast<std::uint8_t>(1 + random() % 6 + (random() % 2) * 8);
        for (int to = 0; to < 64; ++to) {
            Bitboard walked[16] = {};
            for (int from = 0; from < 64; ++from) {
                if (board[from] == 0 || Piece::KindOf(board[from]) == Piece::kPawn)
                    continue;
                const bool expected = ReachesByWalking(board, from, to);
                ASSERT_EQ(PieceReachesSquare(board, from, to), expected)
                    << "round " << round << ", " << from << " -> " << to;
                if (expected)
                    walked[board[from]] |= Bitboard{1} << from;
            }
            for (int piece = 1; piece < 16; ++piece) {
                if (piece == 7 || piece == 8 || Piece::KindOf(piece) == Piece::kPawn)
                    continue;
                Bitboard sources = 0;
                FindPieceSources(sources, board, to, piece);
                ASSERT_EQ(sources, walked[piece])
                    << "round " << round << ", square " << to << ", piece " << piece;
            }
        }
    }
}

// Whether one piece reaches a square answers what the sources of that square say of it, for
// every pair of squares on a crowded board with pieces of both colours.
TEST(AttackTests, PieceReachesSquareAgreesWithThePieceSources) {
    Board board;
    board[d1] = Piece::kQueen;
    board[d2] = Piece::kRook;
    board[a1] = Piece::kRook;
    board[b5] = Piece::kKnight;
    board[c3] = Piece::kKnight + Piece::kBlack;
    board[h8] = Piece::kBishop;
    board[e5] = Piece::kPawn;
    board[g2] = Piece::kKing;
    board[f6] = Piece::kQueen + Piece::kBlack;
    board[b7] = Piece::kBishop + Piece::kBlack;
    board[h1] = Piece::kRook + Piece::kBlack;
    board[e8] = Piece::kKing + Piece::kBlack;
    int reached = 0;
    for (int from = 0; from < 64; ++from) {
        for (int to = 0; to < 64; ++to) {
            Bitboard sources = 0;
            if (board[from] != 0 && Piece::KindOf(board[from]) != Piece::kPawn)
                FindPieceSources(sources, board, to, board[from]);
            const bool expected = from != to && ((sources >> from) & 1) != 0;
            EXPECT_EQ(PieceReachesSquare(board, from, to), expected) << from << " -> " << to;
            reached += expected ? 1 : 0;
        }
    }
    EXPECT_GT(reached, 60);
}

TEST(AttackTests, LeastValuableAttacker) {
    Board board;
    board[d1] = Piece::kQueen;  // attacks d4 along the file
    board[b5] = Piece::kKnight; // b5 attacks d4
    EXPECT_EQ(LeastValuableAttackerSquare(board, d4, false), b5);
    EXPECT_EQ(LeastValuableAttackerSquare(board, d4, true), 64);
}

// A man on a1 (square 0) is found as any other: the cheapest attacker, and the slider that
// gives a discovered check.
TEST(AttackTests, AManOnA1IsFoundAsAnyOther) {
    const struct {
        const char* name;
        int kind;
        int target;
    } attackers[] = {{"bishop", Piece::kBishop, d4},
                     {"rook", Piece::kRook, MakeSquare(0, 4)},
                     {"queen", Piece::kQueen, a3}};
    for (const auto& c : attackers) {
        Board board;
        board[a1] = static_cast<std::uint8_t>(c.kind);
        EXPECT_EQ(LeastValuableAttackerSquare(board, c.target, false), a1) << c.name;
    }
    // After the knight's move the rook on a1 checks the king on a8, the bishop the king on h8.
    Board file;
    file[a1] = Piece::kRook;
    file[c5] = Piece::kKnight;
    file[a8] = Piece::kKing + Piece::kBlack;
    EXPECT_TRUE(IsCheckByMove(file, a8, MakeSquare(0, 3), c5));
    Board diagonal;
    diagonal[a1] = Piece::kBishop;
    diagonal[MakeSquare(3, 2)] = Piece::kKnight;
    diagonal[h8] = Piece::kKing + Piece::kBlack;
    EXPECT_TRUE(IsCheckByMove(diagonal, h8, MakeSquare(1, 1), MakeSquare(3, 2)));
}

TEST(AttackTests, ReachTable) {
    EXPECT_TRUE(CanReach(b1, c3, Piece::kKnight));
    EXPECT_TRUE(CanReach(a1, h8, Piece::kBishop));
    EXPECT_FALSE(CanReach(a1, h8, Piece::kRook));
    EXPECT_TRUE(CanReach(33, 35, Piece::kPawn));
    EXPECT_FALSE(CanReach(33, 35, Piece::kPawn + Piece::kBlack));
    EXPECT_TRUE(CanReachInVariant(3, 24, 9, Piece::kKing))
        << "the Cambodian king's first leap d1-b2";
    EXPECT_FALSE(CanReachInVariant(0, 24, 9, Piece::kKing));
}

TEST(AttackTests, MovePlausibility) {
    std::unique_ptr<Position> start(CreatePosition(0));
    const auto& position = dynamic_cast<const ChessPosition&>(*start);
    EXPECT_TRUE(IsMovePlausible(position, 33, 35));
    EXPECT_FALSE(IsMovePlausible(position, 33, 37));
    EXPECT_FALSE(IsMovePlausible(position, 38, 36)) << "black piece, white to move";
    EXPECT_TRUE(IsMovePlausible(position, 0, 0)) << "a null move out of check";
    EXPECT_FALSE(IsMovePlausible(position, 48, 48));
    std::unique_ptr<Position> chess960(CreatePosition(2));
    EXPECT_TRUE(IsMovePlausible(dynamic_cast<const ChessPosition&>(*chess960), 48, 48));
    EXPECT_FALSE(IsMovePlausible(dynamic_cast<const ChessPosition&>(*chess960), 55, 55));
    EXPECT_FALSE(IsMovePlausible(position, 64, 35));
    EXPECT_FALSE(IsMovePlausible(position, 33, -1));
    // Black's castlings are coded on the eighth rank.
    auto& black960 = dynamic_cast<ChessPosition&>(*chess960);
    black960.sideToMove = 1;
    for (const auto& [square, plausible] :
         {std::pair{23, true}, {55, true}, {16, false}, {48, false}})
        EXPECT_EQ(IsMovePlausible(black960, square, square), plausible) << square;
}

TEST(AttackTests, OtherPiecesForNotation) {
    SetupPosition setup(SString("4k3/8/8/8/8/8/8/RN2K1NR w - - 0 1"), kFenPieceLetters);
    auto& position = dynamic_cast<ChessPosition&>(*setup.position);
    // Knight b1 to d2 played: the g1 knight cannot reach d2, the rook a1 is another kind.
    position.MakeMove(b1, d2, 0);
    EXPECT_EQ(CountOtherPieces(position, d2, b1, 0x38), 0);
    position.board[MakeSquare(5, 2)] = Piece::kKnight; // f3 reaches d2
    EXPECT_EQ(CountOtherPieces(position, d2, b1, 0), 1);
    EXPECT_EQ(CountOtherPieces(position, d2, b1, 0x38), 0) << "on another file";
    Move move(b1, d2, 0);
    move.piece = Piece::kKnight;
    EXPECT_EQ(CountOtherPiecesForMove(position, move), 1);
    setup.Free();
}

TEST(AttackTests, CambodianAttacks) {
    Board board;
    board[24] = Piece::kKing; // d1 with its leap right
    board[39] = Piece::kKing + Piece::kBlack;
    EXPECT_TRUE(IsSquareAttackedOuk(board, 9, false, 1));
    EXPECT_FALSE(IsSquareAttackedOuk(board, 9, false, 0));
    board[20] = Piece::kBishop; // c5: a Cambodian bishop also steps straight ahead (c6)
    EXPECT_TRUE(IsSquareAttackedOuk(board, 21, false, 0));
    EXPECT_FALSE(IsSquareAttackedOuk(board, 19, false, 0));
    board[32] = Piece::kQueen; // e1 with right 4 reaches e3
    EXPECT_TRUE(IsSquareAttackedOuk(board, 34, false, 4));
    EXPECT_EQ(CountAttackersOuk(board, 34, false, 4), 1);
}

// The line shortcuts answer as the full attack test on every move of random games from
// positions rich in pins, discovered checks, promotions and en passant: IsLineOpenedByMove for
// the generated moves of a side out of check, IsCheckByMove for the legal moves; the filters
// before them (SharesLine, MayGiveCheck) pass every move the tests answer yes for.
TEST(AttackTests, LineShortcutsAgreeWithTheFullTestAlongRandomGames) {
    const char* const fens[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "8/8/8/K2pP2r/8/8/8/7k w - d6 0 2",
    };
    std::mt19937 random(26);
    int pinsTested = 0;
    int checksTested = 0;
    for (const char* fen : fens) {
        for (int game = 0; game < 6; ++game) {
            std::unique_ptr<Position> position = chesstest::SetupFromFen(fen);
            for (int ply = 0; ply < 120; ++ply) {
                const auto& chess = *position->AsChessPosition();
                const int king =
                    chess.sideToMove == 0 ? chess.whiteKingSquare : chess.blackKingSquare;
                const std::unique_ptr<MoveList> all(position->NewMoveList(true, false));
                for (int i = 0; i < all->GetCount() && !chess.IsInCheck(); ++i) {
                    const CompactMove& move = all->At(i);
                    if ((move.special & (MoveFlag::kCastlingMask | MoveFlag::kEnPassant)) ||
                        Piece::KindOf(chess.board[move.from]) == Piece::kKing)
                        continue;
                    ++pinsTested;
                    const bool opened = IsLineOpenedByMove(chess.board, king, move.from, move.to,
                                                           chess.sideToMove == 0);
                    EXPECT_TRUE(!opened || SharesLine(king, move.from));
                    EXPECT_EQ(opened, !chess.IsKingSafeAfter(move.from, move.to, move.special))
                        << fen << " ply " << ply << " move " << int(move.from) << "-"
                        << int(move.to);
                }
                const std::unique_ptr<MoveList> legal(position->NewMoveList(true, true));
                if (legal->GetCount() == 0)
                    break;
                for (int i = 0; i < legal->GetCount(); ++i) {
                    const CompactMove& move = legal->At(i);
                    if (move.special & (MoveFlag::kCastlingMask | MoveFlag::kEnPassant))
                        continue;
                    std::unique_ptr<Position> after(position->Clone());
                    after->DoMove(move);
                    const auto& moved = *after->AsChessPosition();
                    const int checked =
                        moved.sideToMove == 0 ? moved.whiteKingSquare : moved.blackKingSquare;
                    ++checksTested;
                    EXPECT_EQ(IsCheckByMove(moved.board, checked, move.from, move.to),
                              moved.IsInCheck())
                        << fen << " ply " << ply << " move " << int(move.from) << "-"
                        << int(move.to);
                    // The filter lets every check through.
                    if (moved.IsInCheck())
                        EXPECT_TRUE(MayGiveCheck(moved.board[move.to], checked, move.from, move.to))
                            << fen << " ply " << ply << " move " << int(move.from) << "-"
                            << int(move.to);
                }
                position->DoMove(legal->At(
                    static_cast<int>(random() % static_cast<unsigned>(legal->GetCount()))));
            }
        }
    }
    EXPECT_GT(pinsTested, 10000);
    EXPECT_GT(checksTested, 10000);
}

// Other pieces of the moved kind that reach its square, for the notation's disambiguation: on the
// first and last squares of the board and past them, and for a pawn its capture but not its step
// straight ahead; each case with its Black mirror.
TEST(AttackTests, OtherPiecesOnTheCornerSquaresAndForPawnCaptures) {
    struct Case {
        const char* name;
        const char* fen;
        const char* from;
        const char* to;
        int others;
    };
    const Case cases[] = {
        {"WhiteRookToH8", "R7/8/8/8/3k4/8/8/4K2R w - - 0 1", "a8", "h8", 1},
        {"BlackRookToH8", "r7/8/8/3K4/8/8/4k3/7r b - - 0 1", "a8", "h8", 1},
        {"WhiteRookToA1", "R7/4k3/8/8/8/8/4K3/7R w - - 0 1", "h1", "a1", 1},
        {"BlackRookToA1", "r3k3/8/8/8/8/8/4K3/7r b - - 0 1", "h1", "a1", 1},
        {"WhitePawnCaptures", "4k3/8/8/3p4/2P1P3/8/8/4K3 w - - 0 1", "e4", "d5", 1},
        {"BlackPawnCaptures", "4k3/8/8/2p1p3/3P4/8/8/4K3 b - - 0 1", "e5", "d4", 1},
        {"WhitePawnStepsAhead", "4k3/8/8/8/8/8/3PP3/4K3 w - - 0 1", "e2", "e3", 0},
        {"BlackPawnStepsAhead", "4k3/3pp3/8/8/8/8/8/4K3 b - - 0 1", "e7", "e6", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetupPosition setup(SString(c.fen), kFenPieceLetters);
        auto& position = dynamic_cast<ChessPosition&>(*setup.position);
        const int from = chesstest::Square(c.from);
        const int to = chesstest::Square(c.to);
        position.MakeMove(from, to, 0);
        EXPECT_EQ(CountOtherPieces(position, to, from, 0), c.others);
        for (const int outside : {-1, 64})
            EXPECT_EQ(CountOtherPieces(position, outside, from, 0), 0) << outside;
        setup.Free();
    }
}

} // namespace
