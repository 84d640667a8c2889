#pragma once
// What the tactics code asks of a position before it hands it to the engine.

class ChessPosition;

// True for standard chess, and for Chess960 without castling rights (then the same game).
bool IsPlainChessPosition(const ChessPosition& position);

#include <cstdint>
#include <memory>

#include "app/chess/bitboard.h"

class MoveList;

// The piece values of the position features: king 15000, queen 900, rook 500, bishop and
// knight 325, pawn 100 (index = program piece kind 1..6).
int FeaturePieceValue(int piece);

// Per side the sum of the piece values of all its pieces, king and pawns included.
struct MaterialCount {
    std::int32_t white = 0;
    std::int32_t black = 0;

    void Compute(const ChessPosition& position);
};

// Squares of each piece code (entry 0 the empty squares), counts and bishop colours.
struct PieceBoards {
    Bitboard masks[16] = {};
    std::int8_t counts[16] = {};
    std::uint8_t bishopColours[2] = {}; // 1 a bishop on a light square, 2 on a dark one

    void Build(const ChessPosition& position);
};

// Exchange values of one side's moves and squares.
struct MoveTable {
    std::int16_t moveValues[256] = {};
    std::int8_t attackCounts[64] = {};
    std::int16_t squareValues[64] = {};
    int moveCount = 0;
};

// Builds the table of the side to move of the position from its move list (legal moves).
void BuildMoveTable(const ChessPosition& position, const MoveList& moves, MoveTable& table);
