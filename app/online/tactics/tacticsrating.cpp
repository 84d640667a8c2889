/*
 * Keeps the newest results, dropping the oldest sample at the limit.
 */
#include "app/online/tactics/tacticsrating.h"

void TacticsRating::AddSample(const TacticResults& results) {
    if (samples_.size() >= kMaxSamples)
        samples_.erase(samples_.begin());
    samples_.push_back(results);
}
