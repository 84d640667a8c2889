#pragma once
// MoveTimeMap: where in a replayed media stream the game's positions were reached. Each position
// (by its piece list text) keeps the stream time of its last action; every set-game action also
// leaves a time mark, to which nearby seeks snap.
#include "framework/base/sstring.h"

#include <map>
#include <string>
#include <vector>

class GameAction;

class MoveTimeMap {
public:
    // A seek this close after a mark (seconds, exclusive) goes to just before the mark.
    static constexpr double kSnapRange = 10.0;
    // How far before the mark such a seek goes.
    static constexpr double kSnapLead = 0.5;

    // Empties the marks and the positions.
    void Clear();
    // The time of the position text; false when it is not known.
    bool Lookup(const SString& text, double& seconds) const;
    // Takes the action reached at the time: a new game empties the map; any other kind keeps the
    // position's time, and a set-game action leaves a mark too.
    void Record(const GameAction& action, const SString& text, double seconds);
    // The seek time for a time: half a second before the first mark m (in recording order) with
    // 0 < time - m < 10; the time itself without such a mark.
    double Snap(double seconds) const;
    std::size_t GetMarkCount() const { return marks.size(); }

private:
    std::vector<double> marks;
    std::map<std::string, double> times;
};
