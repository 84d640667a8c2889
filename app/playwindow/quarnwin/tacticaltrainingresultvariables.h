#pragma once
// TacticalTrainingResultVariables: the result of the tactical training, built for one showing
// from a copy of the mode's high-score entry: under its heading, the rate of the latest run
// beside the rate of all runs, and the best run's rate (points per minute).
#include "app/playwindow/quarnwin/tacticalhighscores.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

class TacticalTrainingResultVariables {
public:
    // The heading; the latest and the overall rate; the best run.
    static constexpr std::int32_t kMsgHeading = 50302;
    static constexpr std::int32_t kMsgRates = 50300;
    static constexpr std::int32_t kMsgHighest = 50301;

    explicit TacticalTrainingResultVariables(const HighScoreEntry& entry) : entry(entry) {}

    SString GetHeading() const;
    // The static texts in their order, each a label, ": " and its numbers.
    std::vector<SString> GetItems() const;
    // The heading, an empty line and the items, one a line.
    SString GetText() const;
    const HighScoreEntry& GetEntry() const { return entry; }

private:
    HighScoreEntry entry;
};
