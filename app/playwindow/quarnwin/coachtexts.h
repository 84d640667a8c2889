#pragma once
// The texts the coach's phrases fill in: the opening a move leads to, the opening of a game,
// the talking opponent's remark on the side to move, and the coach's fixed remark (message
// 263).
#include "framework/base/sstring.h"

class Chatter;
class GameCursor;
class Position;
class Move;

// The catalog text of the coach's fixed remark.
inline constexpr int kCoachRemarkMessage = 263;

// The name of the opening the move leads to from the position; false (text unchanged) when
// the position after it has no code in the openings table.
bool OpeningNameAfterMove(const Position& position, const Move& move, SString& text);
// The name of the opening of the game at the cursor (a copy of it is walked); empty when the
// game has no code.
SString OpeningNameOfGame(const GameCursor& cursor);
// The chatter's remark on the position's side to move (its sentence 163) into text; true.
bool SideToMoveSituationText(Chatter& chatter, const Position& position, SString& text);
// Message 263 into text; true.
bool CoachMessage263Text(SString& text);
