#pragma once
// Capture questions of the position tutor: the cheapest piece of the side to move that attacks
// a square, the exchange started on a square, and the exchange of one capture.
#include <cstdint>

class ChessPosition;
struct CompactMove;

// The square of the least valuable piece of the side to move that attacks the square (pins
// ignored); 64 when none does.
int FindCheapestCapturer(const ChessPosition& position, int square);
// The exchange on the square started by the side to move (above 0 when it wins).
int ExchangeValueOnSquare(const ChessPosition& position, int square);
// The exchange that the capture starts (above 0 when it wins).
int MoveExchangeValue(const ChessPosition& position, const CompactMove& move);
