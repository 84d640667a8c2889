#pragma once
// ThreatSearcher: the background search of the opponent's threat that the spy draws. This form
// searches nothing: a started search finishes at once without a threat. The training item
// brings the real search.
#include "app/chess/move.h"

#include <functional>

class GameCursor;

class ThreatSearcher {
public:
    // Starts a search of the cursor's position; found is called with each threat, finished once
    // at the end. Answers whether the search started.
    bool Start(const GameCursor& cursor, std::function<void()> found,
               std::function<void()> finished);
    // Ends a running search without calling back.
    void Reset() { running = false; }
    bool IsRunning() const { return running; }
    // The threat found; false when there is none.
    bool GetThreat(Move& move) const;

private:
    bool running = false;
};
