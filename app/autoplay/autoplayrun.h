#pragma once
// RunAutoplay: the whole command of an automatic-play experiment on a play kernel, in the order
// the experiments rely on: the factory, the settings dialog (Cancel changes nothing), the wait
// cursor with the clock stopped, the experiment's special database opened when games are to be
// stored, the main engine stopped without its book and out of infinite analysis, the other
// engines of the window (kibitzers) paused, the run, and everything given back as it was.
namespace ChessEngine64 {
class EngineWrapper;
}
namespace GameDocument {
class PlayGameKernel;
}

// Runs the experiment of the kind (1 shoot-out, 2 Monte Carlo) with the engine handle (not
// owned); false when the kind makes nothing, no engine is loaded or the dialog was cancelled.
bool RunAutoplay(int kind, GameDocument::PlayGameKernel& kernel,
                 ChessEngine64::EngineWrapper* engine, bool storeGames);
