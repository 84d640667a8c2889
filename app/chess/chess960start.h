#pragma once
// Chess960 and shuffled start positions made from their numbers, and the number of a
// Chess960 arrangement read back from the back ranks.
#include "app/chess/position.h"

class Chess960Position;

// How many Chess960 start positions there are (numbered 0 to 959, 518 the standard array).
constexpr int kChess960StartCount = 960;
// How many shuffled start positions the larger family has (numbered 0 to 2879).
constexpr int kShuffleStartCount = 2880;

// Puts the piece kind (1-6) on the k-th file (counting from 0, from the a-file) whose rank-1
// square is still empty, and its black twin on rank 8 of the same file; nothing happens when
// fewer than k + 1 files are free.
void PlaceOnFreeFile(ChessPosition& position, int kind, int k);

// Sets the position up as the Chess960 start position of the number taken into 0 to 959
// (so 1478 is 518 and -1 is 959), with castling rights from the rook files; the position
// records that reduced number as its start number.
void SetChess960Start(Chess960Position& position, int number);

// The number 0 to 959 of the Chess960 arrangement on the back ranks (white pieces on rank 1,
// the same black pieces on rank 8), or -1 when the back ranks hold no such arrangement. The
// places of the king and the rooks play no part; the rest of the board is not looked at.
int GetChess960Number(const ChessPosition& position);

// Sets up one of the 2880 shuffled start positions (the number taken into 0 to 2879): bishops
// on squares of both colours, then knights, queen and king anywhere, the rooks on the last two
// files, so the king need not stand between the rooks. The target takes the classical position
// (AssignChess): white to move, castling rights only where king and rooks stand as in the
// standard array.
void SetShuffleStart2880(ChessPosition& target, int number);
