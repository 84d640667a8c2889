#pragma once
// What the product's play frame adds when it starts a rated game: the main engine's own rating
// in the strength record the user chooses from, and the kernel's session started for the user
// of the settings, with the window's end of the serious mode for the game's end and the award
// dialog for a title the user reaches.
#include "app/play/quarn/ratedgames.h"

#include <cstdint>
#include <functional>

namespace ChessEngine64 {
class EngineWrapper;
}
class PlayQuarnGameKernel;

// The rating the main engine reports (none without an engine) becomes the full strength.
void AddMainEngineRating(EngineStrength& strength, const ChessEngine64::EngineWrapper* engine);
// Starts the kernel's session and its game for the settings' user in the record (kept by the
// caller while the session runs) against the engine's rating; `ended` runs at the game's end.
void StartRatedGameSession(PlayQuarnGameKernel& kernel, RatedGames& games,
                           std::int32_t engineRating, std::function<void()> ended);
