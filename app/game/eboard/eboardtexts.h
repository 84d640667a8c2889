#pragma once
// The texts exchanged with the electronic board's driver: piece placements, moves, clock times
// and results that arrive, and the position text that goes out.
#include "app/chess/board.h"
#include "app/chess/move.h"
#include "framework/base/sstring.h"

#include <cstdint>

class Position;

namespace EBoardTexts {

// Result codes of a result text; kNoResult for any other text.
constexpr int kBlackWins = 0;
constexpr int kDraw = 1;
constexpr int kWhiteWins = 2;
constexpr int kNoResult = -1;
// The largest clock value in seconds: a hundred times it still fits a signed 32-bit value.
constexpr std::int32_t kMaxClockSeconds = 21474836;

// The placement text (squares a8, b8 ... h1; piece letters, runs of empty squares as decimal
// numbers, any other character one empty square) as a board in the program's numbering.
// Null or short texts leave the remaining squares empty; huge numbers end the board.
Board ReadPlacement(const char* text);
// The move text "Pe2Pe4" (moving piece, from, piece on the target afterwards, to). Two letters
// that differ in one colour make a promotion to the second. Shorter than six characters: an
// empty move with both squares 64; a square outside the board: both squares 0.
Move ReadMove(const char* text);
// Seconds of a clock text of up to three numbers separated by ':' (h:m:s, m:s or s); other
// characters are skipped. Numbers too large for a clock end at kMaxClockSeconds.
std::int32_t ReadClockSeconds(const char* text);
// The result code of "1-0", "0-1" or "1/2-1/2"; kNoResult otherwise (also for null).
int ReadResult(const char* text);
// The position's FEN text with move number 1, as the driver takes it.
SString PositionText(const Position& position);

} // namespace EBoardTexts
