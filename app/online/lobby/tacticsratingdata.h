#pragma once
// TacticsRatingData: the own tactics rating data, the result records of the user's tactics
// exercises in the order they came. The games handler keeps it with the tactics run's messages.
#include "app/online/models/tacticgamesession.h"

#include <vector>

class TacticsRatingData {
public:
    void AddResult(const TacticsRecord& result) { results.push_back(result); }
    std::vector<TacticsRecord> results;
};
