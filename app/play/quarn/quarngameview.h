#pragma once
// QuarnGameView: what the product play kernel asks of the product play window beyond the play
// kernel's view: the settings store its level is kept in between runs, and the waiting threat
// search behind the coach's hints. The window implements both, so a window that leaves one out
// does not compile. A kernel without a view keeps no level between runs and finds no hint line.
#include "app/tactics/evaluatedvariation.h"

#include <memory>
#include <vector>

class EngineConfigStore;
namespace ChessEngine64 {
class EngineWrapper;
}

class QuarnGameView {
public:
    virtual ~QuarnGameView() = default;

    // Opens the settings store the level is kept in between runs (the main settings file) for
    // one save or load; the store writes itself back when it goes. None: the level is neither
    // saved with "Saved.game" nor read back.
    virtual std::unique_ptr<EngineConfigStore> OpenLevelStore() = 0;
    // The coach's threat search with the engine: the lines found in the seconds.
    virtual std::vector<EvaluatedVariation> SearchHints(ChessEngine64::EngineWrapper& engine,
                                                        int lines, int seconds) = 0;
};
