/*
 * Derives the choices for a tune from a name, so that the same name leads to the same tune apart
 * from what is drawn at random. FromName first fills in the draws and defaults, then overwrites
 * most of them from the letter and digits of the phonetic key and from the name's vowels and
 * length. A key that is too short ends it after the first stage, so the record is usable either
 * way.
 */
#include "app/music/compose/tuneparameters.h"

#include "app/core/numbers/randomgenerator.h"
#include "app/core/texts/phonetickey.h"
#include "app/music/compose/chordprogressionfactory.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace MU {

namespace {

// The rhythm variant of a name's vowel and length measure (taken & 15).
constexpr std::array<std::int32_t, 16> kRhythmVariants = {0, 0, 1, 1, 2,  3,  4,  5,
                                                          6, 7, 8, 9, 10, 11, 12, 13};

// A draw of 0 .. n - 1 from the program's generator; 0 without one.
std::int32_t Draw(std::uint32_t n) {
    RandomGenerator* generator = RandomGenerator::GetGlobal();
    return generator ? static_cast<std::int32_t>(generator->GetRandom(n)) : 0;
}

// The instrument style weight of an upper-case vowel.
std::int32_t VowelWeight(char vowel) {
    switch (vowel) {
    case 'E':
        return 2;
    case 'I':
        return 3;
    case 'O':
        return 4;
    case 'U':
        return 5;
    // A lands here with weight 1, as does a character not listed above.
    default:
        return 1;
    }
}

} // namespace

TuneParameters::TuneParameters(std::int32_t barCount, const MU::Timing& timing,
                               std::int32_t rhythmVariant, std::int32_t contourType,
                               std::int32_t rangeKind, std::int32_t chordTemplate,
                               std::int32_t bassRhythm, std::int32_t compingPattern,
                               std::int32_t instrumentStyle, std::int32_t repetitions)
    : BarCount(barCount), Timing(timing), RhythmVariant(rhythmVariant), ContourType(contourType),
      RangeKind(rangeKind), ChordTemplate(chordTemplate), BassRhythm(bassRhythm),
      CompingPattern(compingPattern), InstrumentStyle(instrumentStyle), Repetitions(repetitions) {}

TuneParameters TuneParameters::FromName(const SString& name, const MU::Timing& timing,
                                        std::int32_t barCount) {
    TuneParameters parameters;
    parameters.Name = name;
    parameters.BarCount = barCount;
    parameters.Timing = timing;
    // Both draws come before the key is looked at, so each name takes the same two draws from the
    // generator, even when RangeKind is replaced below.
    parameters.RangeKind = Draw(2) + 1;
    parameters.BassRhythm = Draw(3) + 1;
    const SString key = PhoneticKey(name);
    const char* k = key.GetStr();
    if (!k || std::strlen(k) < 4)
        return parameters;
    const auto code = [k](int i) {
        return static_cast<std::int32_t>(static_cast<signed char>(k[i]));
    };
    parameters.ChordTemplate = TemplateNumberForLetter(k[0]);
    const std::int32_t vowels = std::max(CountVowels(name), 0);
    const std::int32_t length =
        name.GetStr() ? static_cast<std::int32_t>(std::strlen(name.GetStr())) : 0;
    const std::int32_t longer = std::max(length / 3 - 1, 0);
    // Masking with 15 keeps the index inside the 16 entries. Three vowels in 8 characters give 3 +
    // (8 / 3 - 1) = 4, hence variant 2.
    parameters.RhythmVariant = kRhythmVariants[static_cast<std::size_t>((vowels + longer) & 15)];
    // 96 is twice the code of '0', so this is the sum of two digits; 9 + 9 = 18 wraps to 0.
    parameters.ContourType = (code(1) + code(2) - 96) % 18;
    parameters.RangeKind = (code(3) - 48) % 3;
    parameters.CompingPattern = ((code(2) + code(3) - 96) % 9) + 1;
    std::int32_t style = 0;
    const SString vowelText = VowelsOf(name);
    for (const char* v = vowelText.GetStr(); v && *v; ++v)
        style += VowelWeight(*v);
    // Vowels A and O weigh 1 + 4 = 5; the remainder keeps long names within 0 to 9.
    parameters.InstrumentStyle = style % 10;
    return parameters;
}

} // namespace MU
