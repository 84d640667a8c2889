#pragma once
// A game pasted through the "RZV Game" clipboard format (app/db/collections/pastedgame.h),
// loaded from the pasted database through the database manager.
#include <cstddef>
#include <cstdint>

class RZGame;

// Loads game 1 of the pasted block's database into the game; false (without a message) when
// the block is refused, the archive does not unpack or the database holds no game.
bool LoadPastedGame(const std::uint8_t* data, std::size_t size, RZGame& game);
