#pragma once
// The ply mask of the automatic analysis and the blunder check: which moves of the cursor's
// line are analysed, by the side selector of the settings (0 White, 1 Black, 2 both, 16 the
// winner, 32 the loser).
#include <array>
#include <cstdint>

class GameCursor;

// One flag per ply: 1 analyses the move played at that ply.
using PlyMask = std::array<std::uint8_t, 600>;

// Side selectors.
inline constexpr int kPlyMaskWhite = 0;
inline constexpr int kPlyMaskBlack = 1;
inline constexpr int kPlyMaskBoth = 2;
inline constexpr int kPlyMaskWinner = 16;
inline constexpr int kPlyMaskLoser = 32;

// Fills the mask for the cursor's line: every ply, then for the selector only the plies of
// that side. The side of a ply follows the side to move of the game's start, so a game set
// up with Black to move is judged as played. The winner and loser come from the game's result
// (2 White won, 0 Black won); without a decisive result every ply stays.
void BuildPlyMask(int selector, GameCursor& cursor, PlyMask& mask);
