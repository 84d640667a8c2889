/*
 * Carries a challenge formula into plain dialog fields and back, with the corrections made on the
 * way. FromFormula copies the values unchanged and splits the flag word into bools; the change
 * handlers then raise a highest value that has fallen below its lowest one. IsValid belongs before
 * StoreInto, which corrects the ratings and the highest times but takes the lowest times, the
 * thalers and the rank as they come.
 */
#include "app/onlinedialogs/challenge/challengeformulafields.h"

#include <algorithm>

namespace {

std::int32_t SetBit(std::int32_t flags, std::int32_t bit, bool on) {
    return on ? flags | bit : flags & ~bit;
}

bool InTimeRange(std::int32_t value) {
    return value >= 0 && value <= ChallengeFormulaFields::kTimeHigh;
}

} // namespace

ChallengeFormulaFields ChallengeFormulaFields::FromFormula(const ChallengeFormula& formula) {
    ChallengeFormulaFields fields;
    fields.eloMin = formula.eloMin;
    fields.eloMax = formula.eloMax;
    fields.totalMin = formula.totalMin;
    fields.totalMax = formula.totalMax;
    fields.incrementMin = formula.incrementMin;
    fields.incrementMax = formula.incrementMax;
    fields.minThalers = formula.minThalers;
    fields.minRank = formula.minRank;
    fields.active = (formula.flags & ChallengeFormula::kActive) != 0;
    fields.rated = (formula.flags & ChallengeFormula::kRated) != 0;
    fields.unrated = (formula.flags & ChallengeFormula::kUnrated) != 0;
    fields.noComputers = (formula.flags & ChallengeFormula::kNoComputers) != 0;
    fields.noCentaurs = (formula.flags & ChallengeFormula::kNoCentaurs) != 0;
    fields.thalers = (formula.flags & ChallengeFormula::kThalers) != 0;
    fields.connection = (formula.flags & ChallengeFormula::kConnectionTest) != 0;
    return fields;
}

bool ChallengeFormulaFields::IsValid() const {
    // The ratings are left out because StoreInto clamps them instead of refusing them. Both ends
    // count as valid: a time of 500 passes, 501 does not.
    return minThalers >= kThalersLow && minThalers <= kThalersHigh && InTimeRange(totalMin) &&
           InTimeRange(totalMax) && InTimeRange(incrementMin) && InTimeRange(incrementMax);
}

void ChallengeFormulaFields::StoreInto(ChallengeFormula& formula) const {
    std::int32_t highestStart = std::max(totalMax, totalMin);
    std::int32_t highestIncrement = std::max(incrementMax, incrementMin);
    // With both start times 0 and a highest increment of 1, the formula gets 1 minute and 1
    // second; a highest increment of 2 or more may keep 0 minutes.
    if (highestStart <= 0 && highestIncrement <= 1) {
        highestStart = 1;
        highestIncrement = std::max(highestIncrement, 0);
    }
    std::int32_t flags = formula.flags;
    flags = SetBit(flags, ChallengeFormula::kActive, active);
    flags = SetBit(flags, ChallengeFormula::kRated, rated);
    flags = SetBit(flags, ChallengeFormula::kUnrated, unrated);
    flags = SetBit(flags, ChallengeFormula::kThalers, thalers);
    const std::int32_t lowestRating = std::clamp(eloMin, kEloMinLow, kEloMinHigh);
    std::int32_t highestRating = std::clamp(eloMax, kEloMaxLow, kEloMaxHigh);
    // Lowest 1500 with highest 1550 is stored as 1500 to 1600. The sum cannot pass kEloMaxHigh,
    // since the lowest is already clamped to 3000.
    if (highestRating < lowestRating + kEloDistance)
        highestRating = lowestRating + kEloDistance;
    formula.eloMin = lowestRating;
    formula.eloMax = highestRating;
    if (highestStart == 0 && highestIncrement == 0)
        highestStart = 1;
    formula.totalMin = totalMin;
    formula.totalMax = highestStart;
    formula.incrementMin = incrementMin;
    formula.incrementMax = highestIncrement;
    flags = SetBit(flags, ChallengeFormula::kNoComputers, noComputers);
    flags = SetBit(flags, ChallengeFormula::kNoCentaurs, noCentaurs);
    flags = SetBit(flags, ChallengeFormula::kConnectionTest, connection);
    formula.flags = flags;
    // An amount that passed IsValid fits 16 bits; the cast itself checks nothing.
    formula.minThalers = static_cast<std::int16_t>(minThalers);
    formula.minRank = static_cast<std::int16_t>(minRank);
}

bool ChallengeFormulaFields::OnLowestStartChanged() {
    if (totalMax >= totalMin)
        return false;
    totalMax = totalMin;
    return true;
}

bool ChallengeFormulaFields::OnLowestIncrementChanged() {
    if (incrementMax >= incrementMin)
        return false;
    incrementMax = incrementMin;
    return true;
}

bool ChallengeFormulaFields::OnLowestRatingChanged() {
    eloMin = std::clamp(eloMin, kEloMinLow, kEloMinHigh);
    if (eloMax >= eloMin)
        return false;
    // The highest field has its own floor: lowest 500 over highest 300 gives 1000, not 500.
    eloMax = std::max(eloMin, kEloMaxLow);
    return true;
}
