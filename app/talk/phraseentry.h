#pragma once
// PhraseEntry: the alternative wordings (variants) of one numbered situation in one phrase file,
// and the choice of one of them. Every variant counts how often it was chosen.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

class RandomGenerator;

// One alternative wording; its text exactly as written between the quotes.
struct PhraseVariant {
    // The highest use count; a count stays there instead of overflowing its 16 bits.
    static constexpr std::int16_t kMaxUseCount = 32767;

    std::string text;
    std::int16_t useCount = 0;

    // Counts one more use, saturating at kMaxUseCount.
    void CountUse() {
        if (useCount < kMaxUseCount)
            ++useCount;
    }
};

// The wordings of one situation: its symbol's number and name, its variants in file order.
struct PhraseEntry {
    std::int16_t key = 0;
    std::string name;
    std::vector<PhraseVariant> variants;
};

// The choice of a variant, shared by every store: at random, by the least use, or by the clock.
class PhraseChoice {
public:
    // Counts below this are "used less" in least-used mode; all at or above it give variant 0.
    static constexpr std::int16_t kLeastUsedStart = 32760;

    // Chooses a variant of the entry, counts its use and stores its text in text; with no
    // variants nothing is chosen and text stays as it was. Least-used mode walks a shuffled
    // order and takes the first variant used strictly less than any before it; otherwise, with
    // the time-based switch on, (hours + minutes) mod n; otherwise a random index.
    static void ChooseVariant(PhraseEntry& entry, bool leastUsed, std::string& text);

    // The process-wide switch of the choice by the clock; answers the previous value.
    static bool SetTimeBased(bool on);
    static bool IsTimeBased();

    // The generator of the random choices: the program's, else one of this class seeded
    // from the clock.
    static RandomGenerator& Generator();
    // The local time the choices read; tests install a fixed clock (an empty function restores
    // the real one).
    static void SetClock(std::function<std::tm()> clock);
    static std::tm LocalTime();
};
