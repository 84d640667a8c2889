// The variant position classes: start positions, setup rules, orientation, castling forms,
// king counts, first moves and the stored form.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/chess/chess960position.h"
#include "app/chess/classicalposition.h"
#include "app/chess/giveawayposition.h"
#include "app/chess/illegalchessposition.h"
#include "app/chess/movelist.h"
#include "app/chess/oukchatrangposition.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/chess/twinchessposition.h"
#include "app/core/data/databuffer.h"

namespace {

using namespace chesstest;

constexpr const char* kChessLetters = " KQNBRP  kqnbrp ";
constexpr const char* kCambodianLetters = " KMNSRP  kmnsrp ";

std::unique_ptr<ChessPosition> FromFen(int variant, const char* fen) {
    return PositionFromFen(variant, fen,
                           variant == Variant::kOukChatrang ? kCambodianLetters : kChessLetters,
                           variant == Variant::kOukChatrang ? CambodianRights : ChessRights);
}

// Plays a legal move given by its squares through a completed node.
MoveNode Play(ChessPosition& position, int from, int to, int promotion = 0) {
    MoveNode node;
    node.from = static_cast<std::uint8_t>(from);
    node.to = static_cast<std::uint8_t>(to);
    node.promotion = static_cast<std::uint8_t>(promotion);
    Position::CompleteMove(position, node);
    position.DoMove(node);
    return node;
}

TEST(VariantPositions, FactoryMakesEachClassInItsStartPosition) {
    for (int variant = 0; variant <= 5; ++variant) {
        std::unique_ptr<Position> position(CreatePosition(variant));
        EXPECT_EQ(position->GetVariant(), variant);
        std::unique_ptr<Position> copy(position->Clone());
        EXPECT_TRUE(copy->IsEqual(*position));
    }
    std::unique_ptr<Position> seven(CreatePosition(7));
    EXPECT_EQ(seven->GetVariant(), 0);
}

TEST(ClassicalPosition, ToClassicalCopiesAndReadDropsImpossibleRights) {
    auto position = FromFen(Variant::kClassical, "4k3/8/8/8/8/8/8/4K2R w K - 0 1");
    std::unique_ptr<ClassicalPosition> copy(position->ToClassical());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsEqual(*position));

    DataBuffer buffer;
    position->castlingRights = 15;
    position->Write(buffer);
    buffer.Rewind();
    ClassicalPosition read;
    ASSERT_TRUE(read.Read(buffer));
    EXPECT_EQ(read.castlingRights, 2);
}

TEST(GiveawayPosition, SetupRulesCountKingsAsPieces) {
    EXPECT_TRUE(FromFen(Variant::kGiveaway, "8/8/8/8/8/8/8/R7 w - - 0 1")->IsValidSetup());
    EXPECT_TRUE(FromFen(Variant::kGiveaway, "k7/8/8/8/8/8/PPPPPP2/KKK5 w - - 0 1")->IsValidSetup());
    EXPECT_FALSE(
        FromFen(Variant::kGiveaway, "k7/8/8/8/8/8/PPPPPPP1/KKK5 w - - 0 1")->IsValidSetup());
    EXPECT_FALSE(FromFen(Variant::kGiveaway, "P7/8/8/8/8/8/8/k7 w - - 0 1")->IsValidSetup());
}

TEST(GiveawayPosition, CastlesThroughAttackedSquaresAndAlwaysPasses) {
    auto position = FromFen(Variant::kGiveaway, "5r2/8/8/8/8/8/8/4K2R w K - 0 1");
    EXPECT_TRUE(position->CanCastle(2));
    EXPECT_TRUE(position->IsLegal(CompactMove(32, 48, 2, 0)));
    EXPECT_TRUE(position->IsNullMoveAllowed());
    EXPECT_EQ(position->GetPieceValue(1), 375);
    EXPECT_EQ(position->GetDefaultPromotionKind(), 1);
    EXPECT_EQ(position->ToClassical(), nullptr);
}

TEST(GiveawayPosition, NormalizeUsesTheFirstPiecePresent) {
    auto position = FromFen(Variant::kGiveaway, "8/8/8/8/8/8/R7/k7 w - - 0 1");
    position->castlingRights = 0;
    EXPECT_EQ(position->Normalize(), 2);
    EXPECT_EQ(position->board[56], 9); // the black king now on h1
    EXPECT_EQ(position->board[57], 5); // the rook on h2
}

TEST(Chess960Position, SetBoardInfersRightsAndStartSquares) {
    auto position = FromFen(Variant::kChess960, "1r1k2r1/8/8/8/8/8/8/1R1K2R1 w KQkq - 0 1");
    position->SetBoard(position->board.squares);
    auto& chess960 = static_cast<Chess960Position&>(*position);
    EXPECT_EQ(chess960.castlingRights, 15);
    EXPECT_EQ(chess960.whiteKingStart, 24);
    EXPECT_EQ(chess960.blackKingStart, 31);
    EXPECT_EQ(chess960.whiteShortRookStart, 48);
    EXPECT_EQ(chess960.blackShortRookStart, 55);
    EXPECT_EQ(chess960.whiteLongRookStart, 8);
    EXPECT_EQ(chess960.blackLongRookStart, 15);
    EXPECT_EQ(chess960.GetChess960Number(), -1);
}

TEST(Chess960Position, LongCastlingAndItsTakeBack) {
    auto position = FromFen(Variant::kChess960, "1r1k2r1/8/8/8/8/8/8/1R1K2R1 w KQkq - 0 1");
    ASSERT_TRUE(position->IsLegal(CompactMove(16, 16, 1, 0)));
    std::unique_ptr<ChessPosition> before(position->CloneChess());
    const MoveNode node = Play(*position, 16, 16);
    EXPECT_EQ(node.special, 1);
    EXPECT_EQ(position->board[16], 1); // king c1
    EXPECT_EQ(position->board[24], 5); // rook d1
    EXPECT_EQ(position->board[8], 0);
    EXPECT_EQ(position->castlingRights & 3, 0);
    position->UndoMove(node);
    EXPECT_TRUE(position->IsEqual(*before));
    EXPECT_EQ(position->board[24], 1);
    EXPECT_EQ(position->board[8], 5);
}

TEST(Chess960Position, KingTakesRookBecomesCastling) {
    auto position = FromFen(Variant::kChess960, "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    CompactMove drag(32, 56, 0, 0);
    position->NormalizeCastling(drag);
    EXPECT_EQ(drag, CompactMove(48, 48, 0, 0));
    auto nearRook = FromFen(Variant::kChess960, "4k3/8/8/8/8/8/8/R4K1R w KQkq - 0 1");
    CompactMove step(40, 48, 0, 0); // the king on f1 steps to g1: not castling
    nearRook->NormalizeCastling(step);
    EXPECT_EQ(step, CompactMove(40, 48, 0, 0));
}

// Each colour keeps the rights its own king and rooks allow, whatever the other colour's
// pieces stand on (different rook files, different king files).
TEST(Chess960Position, EachColourKeepsItsOwnStartSquares) {
    auto position = FromFen(Variant::kChess960, "1k5r/8/8/8/8/8/8/R2K2R1 w KQkq - 0 1");
    auto& chess960 = static_cast<Chess960Position&>(*position);
    EXPECT_EQ(chess960.castlingRights,
              Castling::kWhiteLong | Castling::kWhiteShort | Castling::kBlackShort);
    EXPECT_EQ(chess960.whiteKingStart, 24);
    EXPECT_EQ(chess960.whiteShortRookStart, 48);
    EXPECT_EQ(chess960.whiteLongRookStart, 0);
    EXPECT_EQ(chess960.blackKingStart, 15);
    EXPECT_EQ(chess960.blackShortRookStart, 63);
}

// With several rooks on one wing the outermost one is the castling rook.
TEST(Chess960Position, OutermostRookOfAWingCastles) {
    auto position = FromFen(Variant::kChess960, "4k3/8/8/8/8/8/8/1R1K1R1R w KQ - 0 1");
    auto& chess960 = static_cast<Chess960Position&>(*position);
    EXPECT_EQ(chess960.castlingRights, Castling::kWhiteLong | Castling::kWhiteShort);
    EXPECT_EQ(chess960.whiteShortRookStart, 56);
    EXPECT_EQ(chess960.whiteLongRookStart, 8);
}

TEST(Chess960Position, StoredFormKeepsStartSquaresAndRejectsBadOnes) {
    auto position = FromFen(Variant::kChess960, "1r1k2r1/8/8/8/8/8/8/1R1K2R1 w KQkq - 0 1");
    position->SetChess960Number(518);
    DataBuffer buffer;
    position->Write(buffer);
    EXPECT_EQ(buffer.GetDataLength(), 78);
    buffer.Rewind();
    Chess960Position read;
    ASSERT_TRUE(read.Read(buffer));
    EXPECT_TRUE(read.IsEqual(*position));
    EXPECT_EQ(read.GetChess960Number(), 518);
    EXPECT_EQ(read.whiteKingStart, 24);

    DataBuffer truncated;
    position->Write(truncated);
    DataBuffer shortBuffer(truncated.GetData(), 74);
    shortBuffer.Rewind();
    Chess960Position fromShort;
    EXPECT_FALSE(fromShort.Read(shortBuffer));
    EXPECT_EQ(fromShort.whiteKingStart, 32);

    std::vector<std::uint8_t> bytes(truncated.GetData(), truncated.GetData() + 78);
    bytes[70] = 200; // a king start square off the board
    DataBuffer damaged(bytes.data(), 78);
    damaged.Rewind();
    Chess960Position fromDamaged;
    EXPECT_FALSE(fromDamaged.Read(damaged));
    EXPECT_EQ(fromDamaged.whiteKingStart, 32);
    EXPECT_TRUE(fromDamaged.IsEqual(Chess960Position()));
}

TEST(OukChatrangPosition, StartAndFirstMoves) {
    OukChatrangPosition start;
    EXPECT_EQ(start.whiteKingSquare, 24);
    EXPECT_EQ(start.blackKingSquare, 39);
    EXPECT_TRUE(start.IsLegal(CompactMove(24, 9, 0, 0))); // d1-b2 while right 1 holds
    OukChatrangPosition moved(start);
    Play(moved, 24, 25); // Kd1-d2
    EXPECT_EQ(moved.castlingRights & 1, 0);
    EXPECT_FALSE(start.IsLegal(CompactMove(32, 34, 0, 0))); // e3 holds a white pawn
}

TEST(OukChatrangPosition, PromotionIsAlwaysAMet) {
    auto position = FromFen(Variant::kOukChatrang, "4k3/8/8/P7/8/8/8/3K4 w - - 0 1");
    MoveNode node;
    node.from = 4;
    node.to = 5;
    node.promotion = 5;
    Position::CompleteMove(*position, node);
    EXPECT_EQ(node.special & 0x40, 0x40);
    EXPECT_EQ(node.promotion, 2);
    position->DoMove(node);
    EXPECT_EQ(position->board[5], 2);
    position->UndoMove(node);
    EXPECT_EQ(position->board[4], 6);
}

TEST(OukChatrangPosition, MirrorTurnsTheBoard) {
    OukChatrangPosition start;
    start.MirrorColours();
    EXPECT_EQ(start.board[39], 9); // the old white king on d1 now a black king on e8
    EXPECT_EQ(start.board[24], 1);
    EXPECT_EQ(start.whiteKingSquare, 24);
    EXPECT_EQ(start.blackKingSquare, 39);
    EXPECT_EQ(start.sideToMove, 1);
}

TEST(OukChatrangPosition, SetupRules) {
    EXPECT_TRUE(OukChatrangPosition().IsValidSetup());
    EXPECT_FALSE(FromFen(Variant::kOukChatrang, "4k3/8/P7/8/8/8/8/3K4 w - - 0 1")->IsValidSetup());
    EXPECT_FALSE(
        FromFen(Variant::kOukChatrang, "4k3/8/8/8/8/8/8/NNN1K3 w - - 0 1")->IsValidSetup());
}

TEST(TwinChessPosition, CapturingKingsEndsTheGame) {
    auto position = FromFen(Variant::kTwinChess, "3kk3/8/8/8/8/8/8/R2KK3 w - - 0 1");
    auto& twin = static_cast<TwinChessPosition&>(*position);
    EXPECT_EQ(twin.GetBlackKingCount(), 2);
    Play(twin, 0, 7); // Ra1-a8
    Play(twin, 39, 38);
    MoveNode first = Play(twin, 7, 31); // Rxd8
    EXPECT_EQ(twin.GetBlackKingCount(), 1);
    EXPECT_FALSE(twin.IsMate());
    twin.UndoMove(first);
    EXPECT_EQ(twin.GetBlackKingCount(), 2);
    Play(twin, 7, 31);
    Play(twin, 38, 39);
    Play(twin, 31, 39); // Rxe8
    EXPECT_EQ(twin.GetBlackKingCount(), 0);
    EXPECT_TRUE(twin.IsMate());
    EXPECT_FALSE(twin.HasLegalMove());
}

TEST(TwinChessPosition, PromotionAndCastlingRules) {
    TwinChessPosition start;
    EXPECT_FALSE(start.IsPromotionKind(2));
    EXPECT_EQ(start.GetDefaultPromotionKind(), 5);
    auto position = FromFen(Variant::kTwinChess, "r2kk2r/8/8/8/8/8/8/R2KK2R w KQkq - 0 1");
    const MoveNode node = Play(*position, 24, 8); // d1-b1
    EXPECT_EQ(node.special, 1);
    EXPECT_EQ(position->board[8], 1);
    EXPECT_EQ(position->board[16], 5);
    EXPECT_EQ(position->board[0], 0);
    EXPECT_EQ(position->castlingRights & 1, 0);
    CompactMove drag(32, 56, 0, 0);
    position->NormalizeCastling(drag);
    EXPECT_EQ(drag, CompactMove(32, 48, 0, 0));
}

TEST(TwinChessPosition, SetupRules) {
    EXPECT_TRUE(TwinChessPosition().IsValidSetup());
    EXPECT_FALSE(FromFen(Variant::kTwinChess, "3kkk2/8/8/8/8/8/8/3KK3 w - - 0 1")->IsValidSetup());
    EXPECT_FALSE(FromFen(Variant::kTwinChess, "3kk3/8/8/8/8/8/8/3KKQ2 w - - 0 1")->IsValidSetup());
    EXPECT_FALSE(FromFen(Variant::kTwinChess, "8/8/8/8/8/8/8/3KK3 w - - 0 1")->IsValidSetup());
}

TEST(IllegalChessPosition, AcceptsAnyBoard) {
    IllegalChessPosition empty;
    EXPECT_TRUE(empty.IsValidSetup());
    EXPECT_TRUE(empty.HasLegalMove());
    EXPECT_FALSE(empty.IsNullMoveAllowed());
    EXPECT_EQ(empty.Normalize(), 0);
    auto kings = FromFen(Variant::kIllegal, "8/8/8/8/8/8/8/K6k b - - 0 1");
    kings->SetBlackToMove(true);
    std::unique_ptr<ClassicalPosition> classical(kings->ToClassical());
    ASSERT_NE(classical, nullptr);
    EXPECT_TRUE(classical->IsBlackToMove());
    DataBuffer buffer;
    kings->board[7] = 6; // a white pawn on a8, refused by the other variants
    kings->Write(buffer);
    buffer.Rewind();
    IllegalChessPosition read;
    EXPECT_TRUE(read.Read(buffer));
    EXPECT_EQ(read.board[7], 6);
}

} // namespace

namespace {

TEST(Chess960Position, SettersIgnoreSquaresOffTheBoard) {
    Chess960Position position;
    position.SetWhiteKingStart(40);
    position.SetWhiteKingStart(200);
    position.SetBlackLongRookStart(64);
    EXPECT_EQ(position.whiteKingStart, 40);
    EXPECT_EQ(position.blackLongRookStart, 7);
}

// The king moved onto its castling destination is castling when it comes from farther than the
// next square; from the next square (or from the destination itself) it is a king's step. Both
// wings, each with its Black mirror.
TEST(Chess960Position, AKingMovedOntoItsDestinationFromAfarCastles) {
    struct Case {
        const char* name;
        const char* fen;
        const char* from;
        const char* to;
        bool castles;
    };
    const Case cases[] = {
        {"WhiteShortFromB1", "4k3/8/8/8/8/8/8/RK5R w KQ - 0 1", "b1", "g1", true},
        {"BlackShortFromB8", "rk5r/8/8/8/8/8/8/4K3 b kq - 0 1", "b8", "g8", true},
        {"WhiteLongFromG1", "4k3/8/8/8/8/8/8/R5KR w KQ - 0 1", "g1", "c1", true},
        {"BlackLongFromG8", "r5kr/8/8/8/8/8/8/4K3 b kq - 0 1", "g8", "c8", true},
        {"WhiteShortStepFromF1", "4k3/8/8/8/8/8/8/R4K1R w KQ - 0 1", "f1", "g1", false},
        {"BlackShortStepFromF8", "r4k1r/8/8/8/8/8/8/4K3 b kq - 0 1", "f8", "g8", false},
        {"WhiteLongStepFromD1", "4k3/8/8/8/8/8/8/R2K3R w KQ - 0 1", "d1", "c1", false},
        {"BlackLongStepFromD8", "r2k3r/8/8/8/8/8/8/4K3 b kq - 0 1", "d8", "c8", false},
        {"WhiteLongStepFromB1", "4k3/8/8/8/8/8/8/RK5R w KQ - 0 1", "b1", "c1", false},
        {"BlackLongStepFromB8", "rk5r/8/8/8/8/8/8/4K3 b kq - 0 1", "b8", "c8", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto position = FromFen(Variant::kChess960, c.fen);
        const int from = Square(c.from);
        const int to = Square(c.to);
        CompactMove move(static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to), 0, 0);
        position->NormalizeCastling(move);
        const CompactMove expected =
            c.castles
                ? CompactMove(static_cast<std::uint8_t>(to), static_cast<std::uint8_t>(to), 0, 0)
                : CompactMove(static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to), 0, 0);
        EXPECT_EQ(move, expected);
    }
}

// Castling needs the rook's way clear too: a piece on the rook's destination refuses it even
// where the king's way is free; with that square empty it is allowed. Both wings, each with its
// Black mirror.
TEST(Chess960Position, CastlingNeedsTheRooksWayClear) {
    struct Case {
        const char* name;
        const char* fen;
        int kind;
        bool allowed;
    };
    const Case cases[] = {
        {"WhiteLongBlocked", "4k3/8/8/8/8/8/8/RK1N4 w Q - 0 1", Castling::kWhiteLong, false},
        {"BlackLongBlocked", "rk1n4/8/8/8/8/8/8/4K3 b q - 0 1", Castling::kBlackLong, false},
        {"WhiteShortBlocked", "4k3/8/8/8/8/8/8/5BKR w K - 0 1", Castling::kWhiteShort, false},
        {"BlackShortBlocked", "5bkr/8/8/8/8/8/8/4K3 b k - 0 1", Castling::kBlackShort, false},
        {"WhiteLongClear", "4k3/8/8/8/8/8/8/RK6 w Q - 0 1", Castling::kWhiteLong, true},
        {"BlackLongClear", "rk6/8/8/8/8/8/8/4K3 b q - 0 1", Castling::kBlackLong, true},
        {"WhiteShortClear", "4k3/8/8/8/8/8/8/6KR w K - 0 1", Castling::kWhiteShort, true},
        {"BlackShortClear", "6kr/8/8/8/8/8/8/4K3 b k - 0 1", Castling::kBlackShort, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto position = FromFen(Variant::kChess960, c.fen);
        ASSERT_NE(position->castlingRights & c.kind, 0);
        EXPECT_EQ(position->CanCastle(c.kind), c.allowed);
    }
}

// A castling move is coded as its destination twice: one with two different squares is not a
// castling of that kind, nor is one whose destination belongs to another kind or the other side.
TEST(Chess960Position, ACastlingMoveIsItsDestinationTwice) {
    auto white = FromFen(Variant::kChess960, "rk5r/8/8/8/8/8/8/RK5R w KQkq - 0 1");
    auto black = FromFen(Variant::kChess960, "rk5r/8/8/8/8/8/8/RK5R b KQkq - 0 1");
    struct Case {
        const char* name;
        const ChessPosition* position;
        int from;
        int to;
        int kind;
        bool pseudoLegal;
    };
    const Case cases[] = {
        {"WhiteLong", white.get(), 16, 16, Castling::kWhiteLong, true},
        {"WhiteLongFromTheKing", white.get(), 8, 16, Castling::kWhiteLong, false},
        {"WhiteShortOnTheLongSquare", white.get(), 16, 16, Castling::kWhiteShort, false},
        {"WhiteShort", white.get(), 48, 48, Castling::kWhiteShort, true},
        {"WhiteShortFromTheKing", white.get(), 8, 48, Castling::kWhiteShort, false},
        {"BlacksCastlingWithWhiteToMove", white.get(), 23, 23, Castling::kBlackLong, false},
        {"BlackLong", black.get(), 23, 23, Castling::kBlackLong, true},
        {"BlackLongFromTheKing", black.get(), 15, 23, Castling::kBlackLong, false},
        {"BlackShort", black.get(), 55, 55, Castling::kBlackShort, true},
        {"BlackShortFromTheKing", black.get(), 15, 55, Castling::kBlackShort, false},
        {"WhitesCastlingWithBlackToMove", black.get(), 16, 16, Castling::kWhiteLong, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.position->IsPseudoLegal(c.from, c.to, c.kind), c.pseudoLegal) << c.name;
}

// Rights whose rook no longer stands on its start square are dropped when the position is
// checked (as after reading a stored one), the other wing's kept; each case with its Black
// mirror.
TEST(Chess960Position, ARightWithoutItsRookIsDropped) {
    struct Case {
        const char* name;
        const char* emptied;
        int kept;
    };
    const Case cases[] = {
        {"WhiteLongRookGone", "a1",
         Castling::kWhiteShort | Castling::kBlackLong | Castling::kBlackShort},
        {"WhiteShortRookGone", "h1",
         Castling::kWhiteLong | Castling::kBlackLong | Castling::kBlackShort},
        {"BlackLongRookGone", "a8",
         Castling::kWhiteLong | Castling::kWhiteShort | Castling::kBlackShort},
        {"BlackShortRookGone", "h8",
         Castling::kWhiteLong | Castling::kWhiteShort | Castling::kBlackLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto position = FromFen(Variant::kChess960, "rk5r/8/8/8/8/8/8/RK5R w KQkq - 0 1");
        ASSERT_EQ(position->castlingRights, 15);
        position->board[Square(c.emptied)] = 0;
        position->DropImpossibleCastling();
        EXPECT_EQ(position->castlingRights, c.kept);
    }
}

// Twin chess castlings made by their squares move king and rook (the d-king to b, the e-king to
// g); a king's plain step stays a step, onto the castling square too, and another piece's move
// from the king's square to it is no castling; an origin or target past the board is a pass.
// Each case with its Black mirror.
TEST(TwinChessPosition, MovesBySquaresCastleStepOrPass) {
    constexpr const char* kStart = "r2kk2r/8/8/8/8/8/8/R2KK2R w KQkq - 0 1";
    struct Case {
        const char* name;
        const char* fen;
        int from;
        int to;
        std::vector<std::pair<int, int>> pieces; // square, piece after the move
    };
    const Case cases[] = {
        {"WhiteLong", kStart, 24, 8, {{8, 1}, {16, 5}, {0, 0}, {24, 0}}},
        {"WhiteShort", kStart, 32, 48, {{48, 1}, {40, 5}, {56, 0}, {32, 0}}},
        {"BlackLong", kStart, 31, 15, {{15, 9}, {23, 13}, {7, 0}, {31, 0}}},
        {"BlackShort", kStart, 39, 55, {{55, 9}, {47, 13}, {63, 0}, {39, 0}}},
        {"WhiteKingSteps", kStart, 32, 33, {{33, 1}, {56, 5}, {32, 0}}},
        {"BlackKingSteps", kStart, 39, 38, {{38, 9}, {63, 13}, {39, 0}}},
        {"WhiteKingStepsOntoG1",
         "4k3/8/8/8/8/8/8/5K1R w - - 0 1",
         40,
         48,
         {{48, 1}, {56, 5}, {40, 0}}},
        {"BlackKingStepsOntoG8",
         "5k1r/8/8/8/8/8/8/4K3 b - - 0 1",
         47,
         55,
         {{55, 9}, {63, 13}, {47, 0}}},
        {"WhiteRookFromE1ToG1",
         "4k3/8/8/8/8/8/8/3KR2r w - - 0 1",
         32,
         48,
         {{48, 5}, {56, 13}, {40, 0}}},
        {"BlackRookFromE8ToG8",
         "3kr2R/8/8/8/8/8/8/4K3 b - - 0 1",
         39,
         55,
         {{55, 13}, {63, 5}, {47, 0}}},
        {"OriginPastTheBoard", kStart, 64, 40, {{40, 0}, {32, 1}}},
        {"TargetPastTheBoard", kStart, 32, 64, {{32, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto position = FromFen(Variant::kTwinChess, c.fen);
        if (c.fen == kStart && (c.from == 31 || c.from == 39))
            position->ToggleSideToMove();
        const int mover = position->sideToMove;
        position->MakeMove(c.from, c.to, 0);
        for (const auto& [square, piece] : c.pieces)
            EXPECT_EQ(position->board[square], piece) << square;
        EXPECT_NE(position->sideToMove, mover);
    }
}

// A drag between a wing's king and rook, either way, is that wing's castling while its right
// stands; any other move, a promotion too, is left as it is.
TEST(TwinChessPosition, OnlyADragBetweenKingAndRookBecomesCastling) {
    struct Case {
        const char* name;
        int from;
        int to;
        int promotion;
        int wantFrom;
        int wantTo;
    };
    const Case cases[] = {
        {"WhiteShortKingToRook", 32, 56, 0, 32, 48},
        {"WhiteShortRookToKing", 56, 32, 0, 32, 48},
        {"WhiteLongKingToRook", 24, 0, 0, 24, 8},
        {"WhiteLongRookToKing", 0, 24, 0, 24, 8},
        {"BlackShortKingToRook", 39, 63, 0, 39, 55},
        {"BlackShortRookToKing", 63, 39, 0, 39, 55},
        {"BlackLongKingToRook", 31, 7, 0, 31, 15},
        {"BlackLongRookToKing", 7, 31, 0, 31, 15},
        {"Promotion", 14, 15, 5, 14, 15},
    };
    auto position = FromFen(Variant::kTwinChess, "r2kk2r/8/8/8/8/8/8/R2KK2R w KQkq - 0 1");
    for (const Case& c : cases) {
        CompactMove move(static_cast<std::uint8_t>(c.from), static_cast<std::uint8_t>(c.to),
                         c.promotion != 0 ? MoveFlag::kPromotion : 0,
                         static_cast<std::uint8_t>(c.promotion));
        position->NormalizeCastling(move);
        EXPECT_EQ(move.from, c.wantFrom) << c.name;
        EXPECT_EQ(move.to, c.wantTo) << c.name;
        EXPECT_EQ(move.special, c.promotion != 0 ? MoveFlag::kPromotion : 0) << c.name;
        EXPECT_EQ(move.promotion, c.promotion) << c.name;
    }
    auto noRights = FromFen(Variant::kTwinChess, "r2kk2r/8/8/8/8/8/8/R2KK2R w - - 0 1");
    CompactMove drag(32, 56, 0, 0);
    noRights->NormalizeCastling(drag);
    EXPECT_EQ(drag, CompactMove(32, 56, 0, 0));
}

// A twin chess pawn becomes a knight, bishop or rook, never a queen or a pawn; a side that has
// lost its kings is mated, not stalemated, and the start is neither.
TEST(TwinChessPosition, PromotionKindsAndTheEndOfTheGame) {
    TwinChessPosition start;
    for (const auto& [kind, promotes] :
         {std::pair{2, false}, {3, true}, {4, true}, {5, true}, {6, false}})
        EXPECT_EQ(start.IsPromotionKind(kind), promotes) << kind;
    EXPECT_FALSE(start.IsMate());
    EXPECT_FALSE(start.IsStalemate());
    auto kingless = FromFen(Variant::kTwinChess, "R7/8/8/8/8/8/8/3KK3 b - - 0 1");
    EXPECT_TRUE(kingless->IsMate());
    EXPECT_FALSE(kingless->IsStalemate());
}

// A board byte above the highest piece code is no valid set-up.
TEST(TwinChessPosition, ABoardByteAboveThePieceCodesIsNoValidSetup) {
    TwinChessPosition position;
    ASSERT_TRUE(position.IsValidSetup());
    position.board[20] = 16;
    EXPECT_FALSE(position.IsValidSetup());
}

// A long castling right needs its rook start square on the king's rank and on the long side of
// the king, a short one on the short side: a stored start square elsewhere drops the right even
// with a rook standing on it; each case with its Black mirror.
TEST(Chess960Position, ARightWhoseRookStartIsOnTheWrongSideOrRankIsDropped) {
    struct Case {
        const char* name;
        const char* fen;
        void (Chess960Position::*set)(std::uint8_t);
        const char* start;
        int dropped;
    };
    const Case cases[] = {
        {"WhiteLongOnTheShortSide", "r3k2r/8/8/8/8/8/8/R3K1RR w KQkq - 0 1",
         &Chess960Position::SetWhiteLongRookStart, "g1", Castling::kWhiteLong},
        {"BlackLongOnTheShortSide", "r3k1rr/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
         &Chess960Position::SetBlackLongRookStart, "g8", Castling::kBlackLong},
        {"WhiteShortOnTheLongSide", "r3k2r/8/8/8/8/8/8/RR2K2R w KQkq - 0 1",
         &Chess960Position::SetWhiteShortRookStart, "b1", Castling::kWhiteShort},
        {"BlackShortOnTheLongSide", "rr2k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
         &Chess960Position::SetBlackShortRookStart, "b8", Castling::kBlackShort},
        {"WhiteLongOffTheRank", "r3k2r/8/8/8/8/8/R7/R3K2R w KQkq - 0 1",
         &Chess960Position::SetWhiteLongRookStart, "a2", Castling::kWhiteLong},
        {"BlackLongOffTheRank", "r3k2r/r7/8/8/8/8/8/R3K2R w KQkq - 0 1",
         &Chess960Position::SetBlackLongRookStart, "a7", Castling::kBlackLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto position = FromFen(Variant::kChess960, c.fen);
        auto& chess960 = static_cast<Chess960Position&>(*position);
        ASSERT_EQ(chess960.castlingRights, 15);
        (chess960.*c.set)(static_cast<std::uint8_t>(Square(c.start)));
        chess960.DropImpossibleCastling();
        EXPECT_EQ(chess960.castlingRights, 15 & ~c.dropped);
    }
}

// Twin chess is oriented by the first king of each colour on the board, even one on a1: a white
// king alone on a1 mirrors the files (not the black king's h8, which would mirror the ranks); of
// two black kings the one on a1, not the one on b1, decides against transposing; a black king
// alone on a1 decides for it (with the white king on d5, on the diagonal once turned).
TEST(TwinChessPosition, TheFirstKingOfEachColourOrientsTheBoardEvenOnA1) {
    struct Case {
        const char* name;
        const char* fen;
        int flags;
    };
    const Case cases[] = {
        {"WhiteKingOnA1", "7k/8/8/8/8/8/8/K7 w - - 0 1", 2},
        {"BlackKingsOnA1AndB1", "7K/8/8/8/8/8/8/kk6 w - - 0 1", 4},
        {"BlackKingOnA1", "8/8/8/3K4/8/8/8/k7 w - - 0 1", 14},
    };
    for (const Case& c : cases) {
        auto position = FromFen(Variant::kTwinChess, c.fen);
        EXPECT_EQ(position->Normalize(), c.flags) << c.name;
    }
}

} // namespace
