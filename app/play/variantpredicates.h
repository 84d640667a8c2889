#pragma once
// Which variant a position belongs to, as the PGN reader, the UCI writer and the game body ask.
class Position;

// The position is a Chess960 position (variant 2).
bool IsChess960Position(const Position& position);
// The position is one of illegal chess (variant 5), where any move may be entered.
bool IsIllegalChessPosition(const Position& position);
