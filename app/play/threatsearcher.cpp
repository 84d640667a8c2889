/*
 * Ends a search inside the Start call itself, so nothing is left running afterwards.
 */
#include "app/play/threatsearcher.h"

bool ThreatSearcher::Start(const GameCursor& cursor, std::function<void()> found,
                           std::function<void()> finished) {
    (void)cursor;
    (void)found;
    // Cleared first, so that finished already sees an idle searcher.
    running = false;
    if (finished)
        finished();
    return true;
}

bool ThreatSearcher::GetThreat(Move& move) const {
    move = Move();
    return false;
}
