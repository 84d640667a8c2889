// The legality check of single moves (what the PGN reader, the board's mouse and the engines'
// answers go through) against the move generator, whose trees the perft tests compare with
// stockfish: in every position of seeded random games from positions full of castlings, en
// passant captures, pins, checks and promotions, a move passes the check exactly when the
// generator lists it.
#include <gtest/gtest.h>

#include <bitset>
#include <memory>
#include <random>
#include <span>
#include <sstream>
#include <string>

#include "app/chess/moveaction.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/tests/chesstesthelpers.h"

namespace legalitytest {

using chesstest::SquareName;

struct LegalityCase {
    const char* name;
    const char* fen;
};

std::ostream& operator<<(std::ostream& out, const LegalityCase& c) {
    return out << c.name;
}

// The moves of a position as both sides name them: the squares and, for a promotion, the kind
// promoted to, one bit each.
using MoveSet = std::bitset<64 * 64 * 8>;

std::size_t Key(int from, int to, int promotion) {
    return static_cast<std::size_t>((from * 64 + to) * 8 + promotion);
}

std::string Text(std::size_t key) {
    const int promotion = static_cast<int>(key % 8);
    return SquareName(static_cast<int>(key / 8 / 64)) + SquareName(static_cast<int>(key / 8 % 64)) +
           (promotion ? std::string(1, " kqnbrp"[promotion]) : std::string());
}

MoveSet GeneratedMoves(const Position& position) {
    const std::unique_ptr<MoveList> list(position.NewMoveList(true, true));
    MoveSet moves;
    for (int i = 0; i < list->GetCount(); ++i) {
        const CompactMove& entry = list->At(i);
        const int promotion =
            (entry.special & MoveFlag::kPromotion) ? Piece::KindOf(entry.promotion) : 0;
        moves.set(Key(entry.from, entry.to, promotion));
    }
    return moves;
}

// Every pair of squares (and each promotion kind where a pawn of the side to move reaches the
// last rank), completed from the position as a move from outside is, that the check passes;
// a king taking its own rook is completed into the castling it names. In Chess960 a square to
// itself is tried too (the castling coded as the king's destination twice; a1-a1 is the null
// move). Without every square, only the moves of the side to move's men are tried.
MoveSet AcceptedMoves(const Position& position, bool everySquare) {
    MoveSet moves;
    const bool chess960 = position.GetVariant() == Variant::kChess960;
    const int lastRank = position.GetSideToMove() == 0 ? 7 : 0;
    static constexpr int kPromotions[] = {Piece::kQueen, Piece::kRook, Piece::kBishop,
                                          Piece::kKnight};
    static constexpr int kNone[] = {0};
    for (int from = 0; from < 64; ++from)
        for (int to = 0; to < 64; ++to) {
            const int man = position.GetPieceAt(from);
            const bool castlingCode = from == to && chess960 && from != 0;
            if ((from == to && !castlingCode) ||
                (!everySquare && !castlingCode &&
                 (man == 0 || Piece::ColourOf(man) != position.GetSideToMove())))
                continue;
            const bool promotes =
                Piece::KindOf(position.GetPieceAt(from)) == Piece::kPawn && to % 8 == lastRank;
            for (const int promotion :
                 promotes ? std::span<const int>(kPromotions) : std::span<const int>(kNone)) {
                MoveNode node;
                node.from = static_cast<std::uint8_t>(from);
                node.to = static_cast<std::uint8_t>(to);
                node.promotion = static_cast<std::uint8_t>(promotion);
                Position::CompleteMove(position, node);
                if (position.IsLegal(node))
                    moves.set(Key(node.from, node.to, promotion));
            }
        }
    return moves;
}

// The moves one side lists and the other does not; empty when they agree.
std::string Disagreements(const Position& position, bool everySquare) {
    const MoveSet generated = GeneratedMoves(position);
    const MoveSet accepted = AcceptedMoves(position, everySquare);
    std::ostringstream out;
    for (std::size_t key = 0; key < generated.size(); ++key)
        if (generated[key] != accepted[key])
            out << (generated[key] ? " refused " : " accepted ") << Text(key);
    return out.str();
}

// Plays seeded random games of legal moves from the case's position; calls check with each
// position and the node of the move about to be played, completed from it. Stops at the first
// fatal failure.
template <typename Check> void WalkRandomGames(const char* fen, Check check) {
    constexpr int kGames = 3;
    constexpr int kPlies = 40;
    std::mt19937 random(20270101);
    for (int game = 0; game < kGames; ++game) {
        const std::unique_ptr<Position> position = chesstest::SetupFromFen(fen);
        ASSERT_NE(position, nullptr);
        std::string played;
        for (int ply = 0; ply < kPlies; ++ply) {
            const std::unique_ptr<MoveList> list(position->NewMoveList(true, true));
            if (list->GetCount() == 0)
                break;
            const CompactMove& entry = list->At(static_cast<int>(random() % list->GetCount()));
            MoveNode node = chesstest::CompletedNode(*position, entry);
            SCOPED_TRACE("after" + played + " from " + fen + ", ply " + std::to_string(ply));
            check(*position, node, ply);
            if (testing::Test::HasFatalFailure())
                return;
            position->DoMove(node);
            played += " " + SquareName(entry.from) + SquareName(entry.to);
        }
    }
}

class LegalityAgreesWithTheGenerator : public testing::TestWithParam<LegalityCase> {};

TEST_P(LegalityAgreesWithTheGenerator, InEveryPositionOfRandomGames) {
    WalkRandomGames(GetParam().fen, [](const Position& position, const MoveNode&, int ply) {
        // Moves of empty squares and of the other side's men are tried at the start.
        ASSERT_EQ(Disagreements(position, ply == 0), "");
    });
}

// The board after the elementary actions of a move (the board's animation plays them, each
// naming the man it moves, takes off or changes: a failure when another stands there).
Board AfterActions(const Board& before, const MoveActionList& actions) {
    Board board = before;
    for (const auto& action : actions) {
        const std::uint8_t man = static_cast<std::uint8_t>(action->kind | action->colour);
        switch (action->GetKind()) {
        case 0:
        case 1: {
            const auto& slot = static_cast<const ChangeSlot&>(*action);
            EXPECT_EQ(board[slot.fromSquare], man) << "moved from " << SquareName(slot.fromSquare);
            board[slot.fromSquare] = 0;
            board[slot.square] = man;
            break;
        }
        case 2:
            EXPECT_EQ(board[action->square], 0) << "put on " << SquareName(action->square);
            board[action->square] = man;
            break;
        case 3:
            EXPECT_EQ(board[action->square], man) << "taken off " << SquareName(action->square);
            board[action->square] = 0;
            break;
        case 4: {
            const auto& change = static_cast<const Transfiguration&>(*action);
            EXPECT_EQ(board[action->square], change.oldKind | change.oldColour)
                << "changed on " << SquareName(action->square);
            board[action->square] = man;
            break;
        }
        default:
            ADD_FAILURE() << "an action of kind " << action->GetKind();
            break;
        }
    }
    return board;
}

std::string BoardText(const Board& board) {
    std::string text;
    for (int square = 0; square < 64; ++square)
        text += " KQNBRP  kqnbrp "[board[square] & 15];
    return text;
}

// A move played as a node (the way the perft tests check), as a move record (the way engines'
// and books' moves are played) and as the board's actions forward and back gives one board:
// every legal move of every position of the games.
void ExpectEveryWayAlike(const ChessPosition& chess, const CompactMove& entry) {
    MoveNode node = chesstest::CompletedNode(chess, entry);
    std::unique_ptr<ChessPosition> byNode(chess.CloneChess());
    byNode->DoMove(node);
    Move move(node.from, node.to, node.promotion);
    ChessPosition::CompleteMove(chess, move);
    std::unique_ptr<ChessPosition> byMove(chess.CloneChess());
    byMove->DoMove(move);
    const std::string text = SquareName(node.from) + SquareName(node.to);
    EXPECT_TRUE(byMove->IsEqual(*byNode))
        << text << ": " << BoardText(byMove->board) << " vs " << BoardText(byNode->board);
    EXPECT_EQ(byMove->whiteKingSquare, byNode->whiteKingSquare) << text;
    EXPECT_EQ(byMove->blackKingSquare, byNode->blackKingSquare) << text;
    EXPECT_EQ(byMove->plyCount, byNode->plyCount) << text;

    MoveActionList forward;
    chess.GetMoveActions(move, forward);
    EXPECT_EQ(BoardText(AfterActions(chess.board, forward)), BoardText(byNode->board)) << text;
    MoveActionList back;
    chess.GetUndoActions(move, back);
    EXPECT_EQ(BoardText(AfterActions(byNode->board, back)), BoardText(chess.board)) << text;
}

TEST_P(LegalityAgreesWithTheGenerator, EveryWayOfPlayingAMoveGivesTheSameBoard) {
    WalkRandomGames(GetParam().fen, [](const Position& position, const MoveNode&, int) {
        const auto* chess = position.AsChessPosition();
        ASSERT_NE(chess, nullptr);
        const std::unique_ptr<MoveList> list(position.NewMoveList(true, true));
        for (int i = 0; i < list->GetCount(); ++i)
            ExpectEveryWayAlike(*chess, list->At(i));
    });
}

const LegalityCase kLegalityCases[] = {
    {"Start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
    {"Kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"},
    {"EnPassantRookEndgame", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"},
    {"PromotionsAndChecks", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1"},
    {"PromotionCapture", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8"},
    {"EnPassantDiscoveredCheck", "8/8/8/K2pP2r/8/8/8/7k w - d6 0 2"},
    {"EnPassantTakesTheCheckingPawn", "8/8/8/2k5/3Pp3/8/8/4K3 b - d3 0 1"},
    {"CastlingOutOfAndThroughCheck", "r3k2r/8/8/8/4q3/8/8/R3K2R w KQkq - 0 1"},
    {"CastlingWithAttackedRooks", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"},
    {"DoubleCheck", "4r1k1/8/8/8/8/5n2/8/R3K2R w KQ - 0 1"},
    {"PinnedPieces", "4k3/4r3/8/b7/8/2N5/4B3/4K3 w - - 0 1"},
    // Chess960: castlings across the other's start square, with the king already on its
    // destination, and through men, checks and attacked squares as the games bring them.
    {"Chess960KingOnB", "rk3nr1/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RK3NR1 w GAga - 0 1"},
    {"Chess960KingOnG", "rbbq1rk1/pppppppp/8/8/8/8/PPPPPPPP/RBBQ1RK1 w FAfa - 0 1"},
    {"Chess960OpenLines", "1r2k2r/p1p2p1p/8/3q4/3Q4/8/P1P2P1P/1R2K2R w HBhb - 0 1"},
    {"Chess960KingAndRookSwap", "1r3kr1/pppppppp/8/8/8/8/PPPPPPPP/1R3KR1 w GBgb - 0 1"},
};

INSTANTIATE_TEST_SUITE_P(Positions, LegalityAgreesWithTheGenerator,
                         testing::ValuesIn(kLegalityCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace legalitytest
