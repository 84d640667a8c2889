#pragma once
// Pawn-structure questions asked by the material criterion of a game search, answered from
// pawn bitboards alone (byte k file a + k, bit r rank r + 1).
#include "app/chess/bitboard.h"

// True when a pawn of the colour (0 White, 1 Black) on ranks 2 to 7 has no opposing pawn in
// front of it on its own or a neighbouring file.
bool HasPassedPawn(Bitboard white, Bitboard black, int colour);
// True when a file holds more than one of the pawns.
bool HasDoubledPawns(Bitboard pawns);
// The number of files of the smaller of the two outer runs of adjacent pawn files (the first
// run and the last run); 0 without pawns.
int PawnChainWidth(Bitboard pawns);
// White pawns on ranks 3 to 6 blocked head-on by a black pawn that has no black pawn beside it.
int CountRams(Bitboard white, Bitboard black);
// The number of pawns on dark squares (dark true) or light squares (a1 is dark).
int CountPawnsOnColour(Bitboard pawns, bool dark);
// True when every file holds as many pawns of one side as of the other.
bool IsPawnStructureSymmetric(Bitboard a, Bitboard b);
// True when the pawns stand on file a, b or c and on file f, g or h.
bool HasPawnsOnBothWings(Bitboard pawns);
// True when a set of bishops stands on light squares only.
bool IsOnLightSquares(Bitboard bishops);
