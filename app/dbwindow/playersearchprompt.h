#pragma once
// A search for one player's games, as the database window's tests and benchmarks set it up.
class GameSearchMask;

// The mask reset to the games of the player (either colour; the name's start must match).
void SetPlayerSearch(GameSearchMask& mask, const char* lastName);
