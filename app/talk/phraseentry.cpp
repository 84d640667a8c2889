/*
 * Picks one variant of an entry, counts the use and copies its text out. Least-used mode goes
 * before the clock, and the clock before plain chance. The time switch, the clock and the fallback
 * generator are process-wide, so they affect all stores at once.
 */
#include "app/talk/phraseentry.h"

#include "app/core/numbers/randomgenerator.h"

#include <memory>

namespace {

bool timeBased = false;

std::function<std::tm()>& Clock() {
    static std::function<std::tm()> clock;
    return clock;
}

} // namespace

bool PhraseChoice::SetTimeBased(bool on) {
    const bool previous = timeBased;
    timeBased = on;
    return previous;
}

bool PhraseChoice::IsTimeBased() {
    return timeBased;
}

RandomGenerator& PhraseChoice::Generator() {
    // Asked on every call, so a global generator installed later takes over from the fallback.
    if (RandomGenerator* global = RandomGenerator::GetGlobal())
        return *global;
    static RandomGenerator own;
    return own;
}

void PhraseChoice::SetClock(std::function<std::tm()> clock) {
    Clock() = std::move(clock);
}

std::tm PhraseChoice::LocalTime() {
    if (Clock())
        return Clock()();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

void PhraseChoice::ChooseVariant(PhraseEntry& entry, bool leastUsed, std::string& text) {
    const auto count = static_cast<std::int32_t>(entry.variants.size());
    if (count == 0)
        return;
    std::int32_t chosen = 0;
    if (leastUsed) {
        // The vector starts as zeros, so Shuffle itself has to write the indices. With counts 2,
        // 1, 1 and order 2, 0, 1, index 2 wins: index 1 is only equal, not less. Ties thus fall by
        // the shuffle.
        std::vector<std::int32_t> order(static_cast<std::size_t>(count));
        Generator().Shuffle(order.data(), count);
        std::int32_t smallest = kLeastUsedStart;
        for (std::int32_t index : order) {
            if (entry.variants[static_cast<std::size_t>(index)].useCount < smallest) {
                smallest = entry.variants[static_cast<std::size_t>(index)].useCount;
                chosen = index;
            }
        }
    } else if (timeBased) {
        const std::tm now = LocalTime();
        chosen = (now.tm_hour + now.tm_min) % count;
    } else {
        chosen =
            static_cast<std::int32_t>(Generator().GetRandom(static_cast<std::uint32_t>(count)));
    }
    PhraseVariant& variant = entry.variants[static_cast<std::size_t>(chosen)];
    variant.CountUse();
    text = variant.text;
}
