/*
 * Keeps the latest stream time of each position text, and separate marks that pull seeks back.
 */
#include "app/game/gamekernel/movetimemap.h"

#include "app/game/kernel/gameaction.h"

void MoveTimeMap::Clear() {
    marks.clear();
    times.clear();
}

bool MoveTimeMap::Lookup(const SString& text, double& seconds) const {
    const auto found = times.find(text.GetStr());
    if (found == times.end())
        return false;
    seconds = found->second;
    return true;
}

void MoveTimeMap::Record(const GameAction& action, const SString& text, double seconds) {
    if (action.GetKind() == GameAction::kNewGame) {
        Clear();
        return;
    }
    // A position reached again replaces its earlier time.
    times[text.GetStr()] = seconds;
    if (action.GetKind() == GameAction::kSetGame)
        marks.push_back(seconds);
}

double MoveTimeMap::Snap(double seconds) const {
    // The first match wins, not the nearest: with marks 10 and 15, a time of 17 gives 9.5.
    for (const double mark : marks) {
        const double after = seconds - mark;
        if (after > 0 && after < kSnapRange)
            return mark - kSnapLead;
    }
    return seconds;
}
