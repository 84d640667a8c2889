#pragma once
// The rules of the challenge and seek sheets, apart from their windows: what the main pages
// store into the challenge item, what ticking the rated box does, how the seek page keeps its
// time range in order, and how the thalers page's stake reaches the item on OK.
#include "app/online/models/challengeitem.h"
#include "app/online/ratingstakes.h"

#include <cstdint>
#include <string>

namespace challengesheet {

// The flag the main pages keep opposite to rated.
constexpr std::int32_t kUnrated = 0x8;
// The lowest rank word that may set a base amount, and the guest's.
constexpr std::int16_t kBaseAmountRank = 4;
constexpr std::int16_t kGuestRank = 0;
// The thalers page's ranges.
constexpr std::int32_t kBaseLow = -50, kBaseHigh = 50;
constexpr std::int32_t kStakeLow = 0, kStakeHigh = 5;

// The challenge page's controls.
struct ChallengePage {
    std::string minutes;
    std::string increment;
    bool rated = false;
    bool withClock = false;
    bool option = false; // flag 0x4
    std::int32_t colour = 0;
};

// The seek page's controls.
struct SeekPage {
    std::string lowestMinutes;
    std::string lowestIncrement;
    std::string highestMinutes;
    std::string highestIncrement;
    bool rated = false;
    bool withClock = false;
    std::int32_t colour = 0;
};

// A text's leading decimal digits; 0 without them.
std::int32_t LeadingNumber(const std::string& text);
// Whether the sheet shows the thalers page (not for guests).
bool HasThalersPage(std::int16_t rankWord);

ChallengePage LoadChallengePage(const ChallengeItem& item, bool guest);
void StoreChallengePage(const ChallengePage& page, ChallengeItem& item);
SeekPage LoadSeekPage(const ChallengeItem& item, bool guest);
void StoreSeekPage(const SeekPage& page, ChallengeItem& item);

// Ticking rated: either colour, the clock on and (challenge page) the further option off.
void OnRatedTicked(ChallengePage& page);
void OnRatedTicked(SeekPage& page);
// A new lowest start time or increment is copied into the highest field.
void OnLowestMinutesChanged(SeekPage& page);
void OnLowestIncrementChanged(SeekPage& page);
// A highest value typed below the lowest one snaps back to it (an empty field waits).
void OnHighestMinutesChanged(SeekPage& page);
void OnHighestIncrementChanged(SeekPage& page);

// The seek page's time-range preset of the button (5376, 5377, 5379 or 5380) into the four time
// fields; false for another button.
bool ApplyPreset(int button, SeekPage& page);

// The thalers page's stake clamped to its ranges.
RatingStakes ClampStakes(RatingStakes stakes);
// OK of a sheet: below rank 4 the base amount goes, then the stake replaces the item's, flag
// 0x2000 follows whether any amount is set and the stake's owner is the challenger.
void ApplyStakes(const RatingStakes& edited, std::int16_t rankWord, ChallengeItem& item);

} // namespace challengesheet
