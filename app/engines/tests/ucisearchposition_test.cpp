// The UCI driver's own copy of the searched position, kept to read the engine's Chess960
// castling (the king onto its own rook): castling of either side and wing, the rights a king
// move gives up, en passant, promotions and a pass, each on a fixed board.
#include "app/engines/ucisearchinfo.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace ChessEngine64;
using namespace ChessEngineUCI;

namespace {

constexpr std::uint8_t kCastles = 16; // the mark of a piece that may still castle

int At(const char* name) {
    return (name[0] - 'a') * 8 + (name[1] - '1');
}

EngineMove Step(const char* from, const char* to, std::uint8_t promotion = 0) {
    return EngineMove{static_cast<std::uint8_t>(At(from)), static_cast<std::uint8_t>(At(to)), 0,
                      promotion};
}

// A castling as the engine's move is read: from = to = the king's target square.
EngineMove Castling(const char* target, std::uint8_t right) {
    return EngineMove{static_cast<std::uint8_t>(At(target)), static_cast<std::uint8_t>(At(target)),
                      right, 0};
}

// Kings on e1 and e8 with their rooks in the corners, all rights; Chess960 rules.
UCISearchPosition CornerRooks(int side) {
    EngSearchGame game;
    game.start.flags = StartPosition::kFlagPresent | StartPosition::kFlagChess960;
    game.start.castling = 15;
    game.start.side = side;
    for (const auto& [square, piece] :
         {std::pair{"e1", 1}, std::pair{"a1", 5}, std::pair{"h1", 5}, std::pair{"e8", 9},
          std::pair{"a8", 13}, std::pair{"h8", 13}})
        game.start.board[static_cast<std::size_t>(At(square))] =
            static_cast<std::uint8_t>(piece | kCastles);
    return UCISearchPosition::FromGame(game);
}

// The piece codes (without marks) of the named squares.
std::vector<int> Pieces(const UCISearchPosition& position, std::vector<const char*> squares) {
    std::vector<int> pieces;
    for (const char* square : squares)
        pieces.push_back(position.squares[static_cast<std::size_t>(At(square))] & 15);
    return pieces;
}

TEST(UCISearchPositionPlay, CastlingMovesKingAndRookOnEitherWingForEitherSide) {
    struct Case {
        const char* name;
        int side;
        EngineMove move;
        std::vector<const char*> squares; // king's and rook's from and to squares
        std::vector<int> pieces;
        int rightsLeft;
    };
    const Case cases[] = {
        {"WhiteShort", 0, Castling("g1", 2), {"e1", "h1", "g1", "f1", "a1"}, {0, 0, 1, 5, 5}, 12},
        {"WhiteLong", 0, Castling("c1", 1), {"e1", "a1", "c1", "d1", "h1"}, {0, 0, 1, 5, 5}, 12},
        {"BlackShort", 1, Castling("g8", 8), {"e8", "h8", "g8", "f8", "a8"}, {0, 0, 9, 13, 13}, 3},
        {"BlackLong", 1, Castling("c8", 4), {"e8", "a8", "c8", "d8", "h8"}, {0, 0, 9, 13, 13}, 3},
    };
    for (const Case& c : cases) {
        UCISearchPosition position = CornerRooks(c.side);
        position.Play(c.move);
        EXPECT_EQ(Pieces(position, c.squares), c.pieces) << c.name;
        EXPECT_EQ(position.castling, c.rightsLeft) << c.name;
        EXPECT_EQ(position.side, 1 - c.side) << c.name;
    }
}

TEST(UCISearchPositionPlay, AKingMoveGivesUpItsSidesRightsOnlyAndARookMoveNone) {
    UCISearchPosition white = CornerRooks(0);
    white.Play(Step("a1", "a4"));
    EXPECT_EQ(white.castling, 15);
    white.Play(Step("e8", "d8"));
    EXPECT_EQ(white.castling, 3);
    white.Play(Step("e1", "e2"));
    EXPECT_EQ(white.castling, 0);
    EXPECT_EQ(Pieces(white, {"e2", "e1", "d8", "a4", "a1"}), (std::vector<int>{1, 0, 9, 5, 0}));
}

TEST(UCISearchPositionPlay, APawnTakesEnPassantOnlyOntoAnEmptySquare) {
    EngSearchGame game;
    game.start.flags = StartPosition::kFlagPresent;
    game.start.board[static_cast<std::size_t>(At("e1"))] = 1;
    game.start.board[static_cast<std::size_t>(At("e8"))] = 9;
    game.start.board[static_cast<std::size_t>(At("e5"))] = 6;
    game.start.board[static_cast<std::size_t>(At("d7"))] = 14;
    game.start.board[static_cast<std::size_t>(At("b4"))] = 14;
    game.start.board[static_cast<std::size_t>(At("a3"))] = 11; // a black knight
    game.start.board[static_cast<std::size_t>(At("b2"))] = 6;
    game.start.board[static_cast<std::size_t>(At("a2"))] = 4;  // a white bishop beside
    game.start.board[static_cast<std::size_t>(At("g8"))] = 11; // a black knight
    game.start.board[static_cast<std::size_t>(At("f8"))] = 12; // a black bishop
    game.start.side = 1;
    // The pawn on b2 takes the knight on a3 (no en passant: the bishop on a2 stays); the knight's
    // sideways move leaves the bishop on f8.
    game.moves.moves = {Step("d7", "d5"), Step("e5", "d6"), Step("b4", "b3"), Step("b2", "a3"),
                        Step("g8", "f6")};
    const UCISearchPosition position = UCISearchPosition::FromGame(game);
    EXPECT_EQ(Pieces(position, {"d6", "d5", "e5", "a3", "b3", "b2", "a2", "f6", "f8", "g8"}),
              (std::vector<int>{6, 0, 0, 6, 14, 0, 4, 11, 12, 0}));
    EXPECT_EQ(position.side, 0);
}

TEST(UCISearchPositionPlay, APawnPromotesToThePieceNamedForEitherSide) {
    EngSearchGame game;
    game.start.flags = StartPosition::kFlagPresent;
    game.start.board[static_cast<std::size_t>(At("a1"))] = 1;
    game.start.board[static_cast<std::size_t>(At("h8"))] = 9;
    game.start.board[static_cast<std::size_t>(At("e7"))] = 6;
    game.start.board[static_cast<std::size_t>(At("b2"))] = 14;
    game.start.board[static_cast<std::size_t>(At("c3"))] = 5; // a white rook, no pawn
    game.moves.moves = {Step("e7", "e8", 2), Step("b2", "b1", 3), Step("c3", "c8", 4)};
    const UCISearchPosition position = UCISearchPosition::FromGame(game);
    EXPECT_EQ(Pieces(position, {"e8", "e7", "b1", "b2", "c8"}), (std::vector<int>{2, 0, 11, 0, 5}));
}

TEST(UCISearchPositionPlay, APassOnlyChangesTheSideToMove) {
    UCISearchPosition position = CornerRooks(0);
    const auto before = position.squares;
    position.Play(EngineMove{});
    EXPECT_EQ(position.squares, before);
    EXPECT_EQ(position.castling, 15);
    EXPECT_EQ(position.side, 1);
}

} // namespace
