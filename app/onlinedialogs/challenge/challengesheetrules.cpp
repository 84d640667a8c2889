/*
 * Moves a challenge item's clock, colour and flags into plain page structs and back, and holds the
 * edits made in between. A page is loaded, changed by the ticking, typing and preset functions,
 * then stored, all without touching a window. Times stay text in the structs, so an empty or
 * half-typed field survives a round trip; they become numbers only for comparing and storing. The
 * stake takes a separate path and reaches the item through ApplyStakes.
 */
#include "app/onlinedialogs/challenge/challengesheetrules.h"

#include <algorithm>
#include <cctype>

namespace challengesheet {

namespace {

std::int32_t SetFlag(std::int32_t flags, std::int32_t bit, bool on) {
    return on ? flags | bit : flags & ~bit;
}

// The rated, clock and colour part both main pages store.
template <typename Page> void StoreCommon(const Page& page, ChallengeItem& item) {
    // Only these three bits change here. Rated and kUnrated are written as a pair: an unrated page
    // clears the first and sets 0x8.
    item.challengeFlags = SetFlag(item.challengeFlags, ChallengeItem::kRated, page.rated);
    item.challengeFlags = SetFlag(item.challengeFlags, kUnrated, !page.rated);
    item.challengeFlags = SetFlag(item.challengeFlags, ChallengeItem::kTimed, page.withClock);
    item.colour = page.colour;
}

// A highest field below its lowest one takes the lowest one's text.
void Snap(const std::string& lowest, std::string& highest) {
    // Numbers are compared, not text, so 10 is not below 9. Without the empty test, clearing the
    // field to retype it would bring the lowest text back at once whenever that is above 0.
    if (!highest.empty() && LeadingNumber(highest) < LeadingNumber(lowest))
        highest = lowest;
}

} // namespace

std::int32_t LeadingNumber(const std::string& text) {
    std::int64_t value = 0;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            break;
        // The cap at each step holds a long run of digits at 2147483647, and ten times that still
        // fits 64 bits. The text 12a gives 12, while -5 gives 0 because the sign ends the scan.
        value = std::min<std::int64_t>(value * 10 + (c - '0'), 0x7FFFFFFF);
    }
    return static_cast<std::int32_t>(value);
}

bool HasThalersPage(std::int16_t rankWord) {
    return rankWord != kGuestRank;
}

ChallengePage LoadChallengePage(const ChallengeItem& item, bool guest) {
    ChallengePage page;
    page.minutes = std::to_string(item.clock.minutes);
    page.increment = std::to_string(item.clock.incrementSeconds);
    // A guest's page loads unrated even from a rated item, so storing it clears the item's rated
    // flag.
    page.rated = !guest && (item.challengeFlags & ChallengeItem::kRated) != 0;
    page.withClock = (item.challengeFlags & ChallengeItem::kTimed) != 0;
    page.option = (item.challengeFlags & ChallengeItem::kTypeSuffix) != 0;
    page.colour = item.colour;
    // Brings a rated item that carries a colour wish or no clock into line before it is shown.
    if (page.rated)
        OnRatedTicked(page);
    return page;
}

void StoreChallengePage(const ChallengePage& page, ChallengeItem& item) {
    item.clock = ClockParams(LeadingNumber(page.minutes), LeadingNumber(page.increment), 0);
    item.challengeFlags = SetFlag(item.challengeFlags, ChallengeItem::kTypeSuffix, page.option);
    StoreCommon(page, item);
}

SeekPage LoadSeekPage(const ChallengeItem& item, bool guest) {
    SeekPage page;
    const ClockParams highest = item.GetVariedClock();
    page.lowestMinutes = std::to_string(item.clock.minutes);
    page.lowestIncrement = std::to_string(item.clock.incrementSeconds);
    page.highestMinutes = std::to_string(highest.minutes);
    page.highestIncrement = std::to_string(highest.incrementSeconds);
    page.rated = !guest && (item.challengeFlags & ChallengeItem::kRated) != 0;
    page.withClock = (item.challengeFlags & ChallengeItem::kTimed) != 0;
    page.colour = item.colour;
    if (page.rated)
        OnRatedTicked(page);
    return page;
}

void StoreSeekPage(const SeekPage& page, ChallengeItem& item) {
    item.clock =
        ClockParams(LeadingNumber(page.lowestMinutes), LeadingNumber(page.lowestIncrement), 0);
    item.SetVariationTo(
        ClockParams(LeadingNumber(page.highestMinutes), LeadingNumber(page.highestIncrement), 0));
    StoreCommon(page, item);
}

void OnRatedTicked(ChallengePage& page) {
    page.rated = true;
    page.colour = 0;
    page.withClock = true;
    page.option = false;
}

void OnRatedTicked(SeekPage& page) {
    page.rated = true;
    page.colour = 0;
    page.withClock = true;
}

void OnLowestMinutesChanged(SeekPage& page) {
    page.withClock = true;
    // Copied even when the highest was larger: if the lowest of a 5 to 20 minute range becomes 7,
    // the range ends as 7 to 7.
    page.highestMinutes = page.lowestMinutes;
}

void OnLowestIncrementChanged(SeekPage& page) {
    page.withClock = true;
    page.highestIncrement = page.lowestIncrement;
}

void OnHighestMinutesChanged(SeekPage& page) {
    page.withClock = true;
    Snap(page.lowestMinutes, page.highestMinutes);
}

void OnHighestIncrementChanged(SeekPage& page) {
    page.withClock = true;
    Snap(page.lowestIncrement, page.highestIncrement);
}

bool ApplyPreset(int button, SeekPage& page) {
    struct Preset {
        int button, lowestMinutes, lowestIncrement, highestMinutes, highestIncrement;
    };
    // Button 5380, for example, gives 15 minutes plus 1 second up to 25 minutes plus 10 seconds.
    // The rated, clock and colour choices are not part of a preset.
    static constexpr Preset kPresets[] = {
        {5376, 1, 0, 1, 0}, {5377, 3, 0, 4, 0}, {5379, 3, 1, 5, 2}, {5380, 15, 1, 25, 10}};
    for (const Preset& preset : kPresets)
        if (preset.button == button) {
            page.lowestMinutes = std::to_string(preset.lowestMinutes);
            page.lowestIncrement = std::to_string(preset.lowestIncrement);
            page.highestMinutes = std::to_string(preset.highestMinutes);
            page.highestIncrement = std::to_string(preset.highestIncrement);
            return true;
        }
    return false;
}

RatingStakes ClampStakes(RatingStakes stakes) {
    stakes.a = std::clamp(stakes.a, kBaseLow, kBaseHigh);
    stakes.b = std::clamp(stakes.b, kStakeLow, kStakeHigh);
    return stakes;
}

void ApplyStakes(const RatingStakes& edited, std::int16_t rankWord, ChallengeItem& item) {
    RatingStakes stakes = ClampStakes(edited);
    // Has to come before the flag is worked out. At rank 3, base 20 with stake 2 leaves only the 2
    // and kStakes on; base 20 with stake 0 leaves nothing and the flag goes off.
    if (rankWord < kBaseAmountRank)
        stakes.a = 0;
    stakes.ownerId = item.challengerId;
    item.stakes = stakes;
    item.challengeFlags =
        SetFlag(item.challengeFlags, ChallengeItem::kStakes, stakes.a != 0 || stakes.b != 0);
}

} // namespace challengesheet
