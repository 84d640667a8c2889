/*
 * Puts one move to the tactics engine's combination finder and passes on two of its answers, the
 * verdict and the material given up; the deep score, gain and depth class are dropped.
 */
#include "app/db/search/sacrificetest.h"

#include "app/chess/move.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/tactics/combinationfinder.h"

namespace {
// Time of the finder's deep search and its two thresholds (centipawns).
constexpr int kSacrificeSearchMs = 100;
constexpr int kMinimumSacrifice = 100;
constexpr int kMinimumGain = 100;
} // namespace

std::unique_ptr<RZCombinationFinder> MakeSacrificeFinder() {
    return std::make_unique<RZCombinationFinder>(kSacrificeSearchMs, kMinimumSacrifice,
                                                 kMinimumGain);
}

bool IsSacrificeMove(RZCombinationFinder& finder, const ChessPosition& position,
                     const MoveNode& move, std::int32_t& givenUp) {
    int deepScore = 0;
    int sacrifice = 0;
    int gain = 0;
    int depthClass = 0;
    const bool found =
        finder.IsCombination(position, CompactMove(move), deepScore, sacrifice, gain, depthClass);
    // Written whatever the verdict, so the caller's old value is gone even when the answer is
    // false.
    givenUp = sacrifice;
    return found;
}
