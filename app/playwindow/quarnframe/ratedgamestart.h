#pragma once
// What the product's play frame adds when it starts a rated game: the main engine's own rating
// in the strength record the user chooses from, and the kernel's session started for the user
// of the settings, with the window's end of the serious mode for the game's end and the award
// dialog for a title the user reaches; the same session for the user's game of an engine
// tournament, which counts nothing in the rated games.
#include "app/play/quarn/ratedgames.h"
#include "platform/system/messagequeue.h"

#include <cstdint>
#include <functional>

namespace ChessEngine64 {
class EngineWrapper;
}
class PlayQuarnGameKernel;
class SeriousGameEnd;

// Begins the program's long operation of a rated game over the owner window (false when another
// one runs): no other operation starts while the game runs, but the program stays ready and
// the frames keep their bars, so that the game's own commands (resign, draw offer, the cancel)
// stay on.
bool BeginRatedGameOperation(plat::HWND owner);
// The rating the main engine reports (none without an engine) becomes the full strength.
void AddMainEngineRating(EngineStrength& strength, const ChessEngine64::EngineWrapper* engine);
// Starts the kernel's rated game for the settings' user in the store (kept by the caller while
// the game runs) against the engine's rating, with doubling or without; the engine moves first
// when the user's turn to play Black has come. `ended` (not owned; null: none) is told at the
// game's end, `stopped` runs when the user stops the long operation (the game stops then,
// counted as it stands), which the rated game then owns.
void StartRatedGameSession(PlayQuarnGameKernel& kernel, RatedResultStore& games,
                           std::int32_t engineRating, bool doubling, SeriousGameEnd* ended,
                           std::function<void()> stopped);
// Starts the kernel's session and its game for the user's game of an engine tournament: the
// result goes to the tournament and is not counted in the rated games; `ended` and `stopped`
// as above.
void StartTournamentGameSession(PlayQuarnGameKernel& kernel, SeriousGameEnd* ended,
                                std::function<void()> stopped);
