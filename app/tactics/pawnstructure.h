#pragma once
// The pawn structure of a position: per pawn the properties (passed, backward, isolated, ...)
// as square sets shared by both colours, with islands, advancement and colour counts.
#include <cstdint>

#include "app/chess/bitboard.h"

class ChessPosition;
struct PieceBoards;

// A set of squares: byte f for file f, bit r of it for rank r (the chess core's Bitboard).
using SquareMask = Bitboard;

struct PawnStructure {
    std::int32_t advancement[2] = {};
    std::uint8_t colourCounts[4] = {}; // White light, White dark, Black light, Black dark
    std::uint8_t islands[2] = {};
    SquareMask pawns[2] = {};
    SquareMask passed = 0, blocked = 0, contact = 0, outnumbered = 0, undefended = 0,
               undefendable = 0, backward = 0, doubled = 0, isolated = 0, linked = 0,
               sideBySide = 0, unmoved = 0, advancedDefended = 0;
    SquareMask freePair = 0;

    // Fills the record from the position and its piece masks.
    void Build(const ChessPosition& position, const PieceBoards& boards);
    // Builds the piece masks of the position, then the record.
    void FromPosition(const ChessPosition& position);
    // White pawns attacking the square minus Black pawns attacking it (-2 .. +2).
    static int PawnControl(const ChessPosition& position, int square);
    // The contact test for a pawn of the side (0 White, 8 Black) on the square.
    bool IsInContact(int square, int side) const;
    // Defended by an own pawn, no enemy pawn ahead on its own or a neighbouring file.
    bool IsProtectedFree(int square, int side) const;
    // The square directly ahead holds an enemy pawn that is backward or isolated.
    bool IsInFrontOfWeakPawn(int square, int side) const;
    // Both the d-file and the e-file hold pawns.
    static bool HasCentralPawns(const PieceBoards& boards);
};
