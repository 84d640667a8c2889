#pragma once
// TacticsRating: the user's tactics rating as the server's results of his runs, kept as
// samples; the rating's own figures come with the online ratings.
#include "app/online/tactics/tacticresults.h"

#include <vector>

class TacticsRating {
public:
    // At most this many runs are kept; the oldest go first.
    static constexpr std::size_t kMaxSamples = 1000;

    void AddSample(const TacticResults& results);
    const std::vector<TacticResults>& GetSamples() const { return samples_; }

private:
    std::vector<TacticResults> samples_;
};
