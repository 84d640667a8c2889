#pragma once
// What the challenge formula dialog shows of a formula, and the rules by which its fields are
// kept in line while they are edited and stored on OK.
#include "app/online/models/challengeformula.h"

#include <cstdint>

struct ChallengeFormulaFields {
    // The ranges the dialog's fields accept.
    static constexpr std::int32_t kEloMinLow = 0, kEloMinHigh = 3000;
    static constexpr std::int32_t kEloMaxLow = 1000, kEloMaxHigh = 4000;
    static constexpr std::int32_t kEloDistance = 100;
    static constexpr std::int32_t kTimeHigh = 500;
    static constexpr std::int32_t kThalersLow = -100, kThalersHigh = 100;

    // The fields showing the formula.
    static ChallengeFormulaFields FromFormula(const ChallengeFormula& formula);
    // Whether the fields the dialog validates lie in their ranges (the thalers and the four
    // time fields); OK keeps the dialog open otherwise.
    bool IsValid() const;
    // Stores the fields into the formula in the dialog's OK order: the highest times raised to
    // the lowest, a clock of 0 minutes and at most 1 second made 1 minute, the ratings clamped
    // and kept 100 apart; the audio-video bit and every bit without a box keep their values.
    void StoreInto(ChallengeFormula& formula) const;
    // The change handlers: each answers whether it changed a field.
    bool OnLowestStartChanged();
    bool OnLowestIncrementChanged();
    bool OnLowestRatingChanged();

    std::int32_t eloMin = 0;
    std::int32_t eloMax = 0;
    std::int32_t totalMin = 0;
    std::int32_t totalMax = 0;
    std::int32_t incrementMin = 0;
    std::int32_t incrementMax = 0;
    std::int32_t minThalers = 0;
    std::int32_t minRank = 0;
    bool active = false;
    bool rated = false;
    bool unrated = false;
    bool noComputers = false;
    bool noCentaurs = false;
    bool thalers = false;
    bool connection = false;
};
