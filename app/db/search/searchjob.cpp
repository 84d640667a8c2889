/*
 * Feeds hits to the list and the observer, and reports progress changes.
 */
#include "app/db/search/searchjob.h"

#include <algorithm>

SearchJob::SearchJob(const GameSearchMask& searchMask) : mask(searchMask) {}

bool SearchJob::AddHit(RZGame& game, int n, int value) {
    // AddHit also answers false without a keeper, so only a full keeper stops here.
    if (!hits.AddHit(game, n, value) && hits.HasKeeper())
        return false;
    return observer == nullptr || observer->OnHit(game, value);
}

void SearchJob::SetPercentage(std::int32_t value) {
    value = std::clamp(value, 0, 100);
    if (value == percentage)
        return;
    percentage = value;
    progress.Call(this);
}
