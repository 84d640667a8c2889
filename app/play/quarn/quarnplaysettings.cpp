/*
 * Keeps the friend mode's record in half points, so score * 50 / games is a percentage, and turns
 * it into the proposed strength.
 */
#include "app/play/quarn/quarnplaysettings.h"

#include <algorithm>

namespace friend_record {

int Strength(std::int32_t games, std::int32_t score) {
    if (games <= 0)
        return 0;
    const std::int64_t percent = std::int64_t{score} * 50 / games;
    const int strength = static_cast<int>((static_cast<double>(percent) * 0.128 - 7.0) * 100.0);
    if (games >= 5)
        return strength;
    // Four lost games give -700 / 2 = -350, which is raised to -300.
    return std::max(strength / (6 - games), kLowestEarlyStrength);
}

void Count(QuarnPlaySettings& settings, int userColour, int result) {
    ++settings.friendGames;
    if (result == 1)
        settings.friendScore += 1;
    else if ((userColour == 1 && result == 2) || (userColour == 0 && result == 0))
        settings.friendScore += 2;
}

} // namespace friend_record
