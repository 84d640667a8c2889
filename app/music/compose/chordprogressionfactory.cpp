/*
 * Turns a template number into a four-bar chord sequence for a given meter. The templates are
 * fixed tables that name roots and basses relative to C and give lengths only as parts of a bar,
 * so the same table serves different meters. A letter can be mapped to a template number first;
 * the factory then picks the table, works out the real lengths from the meter and appends the
 * chords in table order. Nothing here transposes the result.
 */
#include "app/music/compose/chordprogressionfactory.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/music/harmony/timedchord.h"
#include "framework/base/sstring.h"

#include <array>
#include <vector>

namespace MU {

namespace {

// The length of a template chord: a whole bar, or the first or second part of the bar.
enum ChordPart : std::int8_t { kBar, kFirst, kSecond };

// The root that template 29 spells as A flat rather than by the default spelling.
constexpr std::int32_t kAFlat = -2;

// A chord of a template: root (semitones above C), chord code, length, bass (-1 none).
struct TemplateChord {
    // Turned into a pitch name by RootName. Ordinary roots run from 0 to 11, so the negative
    // kAFlat can't be mistaken for one.
    std::int32_t root;
    // Handed to TimedChord unchanged; nothing in the factory interprets it.
    std::int32_t code;
    // Kept symbolic because the real duration depends on the meter and is chosen only when the
    // sequence is built.
    ChordPart part;
    // Counted from C like the root, not from the root itself: in template 24 the second chord has
    // root 7 and bass 11, a G chord over B. Any negative value means no separate bass.
    std::int32_t bass;
};

using ChordTemplate = std::vector<TemplateChord>;

// Built once, on the first call, and shared by reference afterwards. A template's place in the
// array is its number, which kLetterTemplates and callers rely on, so inserting or reordering
// entries changes the chords that existing numbers produce. In the forty templates listed, each
// kFirst is directly followed by a kSecond and the parts add up to four bars; template 6, for
// example, is a bar, two split bars and a bar. A new entry must keep this, since the lengths
// aren't checked when the sequence is built.
const std::array<ChordTemplate, ChordProgressionFactory::kTemplates>& Templates() {
    static const std::array<ChordTemplate, ChordProgressionFactory::kTemplates> templates = {{
        /*  0 */ {{0, 145, kBar, -1},
                  {2, 1161, kBar, -1},
                  {7, 1185, kFirst, -1},
                  {7, 1169, kSecond, -1},
                  {0, 145, kBar, -1}},
        /*  1 */
        {{0, 145, kBar, -1},
         {0, 145, kBar, 4},
         {2, 1161, kFirst, -1},
         {7, 161, kSecond, -1},
         {0, 145, kBar, -1}},
        /*  2 */
        {{0, 145, kBar, -1},
         {10, 145, kBar, -1},
         {5, 145, kFirst, -1},
         {7, 1169, kSecond, -1},
         {0, 145, kBar, -1}},
        /*  3 */
        {{0, 1169, kBar, -1}, {5, 1169, kBar, -1}, {0, 1169, kBar, -1}, {5, 1169, kBar, -1}},
        /*  4 */ {{0, 1169, kBar, -1}, {3, 145, kBar, -1}, {5, 145, kBar, -1}, {0, 145, kBar, -1}},
        /*  5 */
        {{9, 1161, kBar, -1}, {2, 1169, kBar, -1}, {7, 1169, kBar, -1}, {0, 1169, kBar, -1}},
        /*  6 */
        {{0, 145, kBar, -1},
         {4, 1161, kFirst, -1},
         {5, 145, kSecond, -1},
         {7, 145, kFirst, -1},
         {7, 1169, kSecond, -1},
         {0, 145, kBar, -1}},
        /*  7 */ {{0, 145, kBar, -1}, {9, 1161, kBar, -1}, {5, 657, kBar, -1}, {7, 1169, kBar, -1}},
        /*  8 */ {{0, 145, kBar, -1}, {9, 137, kBar, -1}, {2, 1161, kBar, -1}, {7, 1169, kBar, -1}},
        /*  9 */ {{4, 137, kBar, -1}, {9, 137, kBar, -1}, {2, 1161, kBar, -1}, {7, 1169, kBar, -1}},
        /* 10 */ {{9, 137, kBar, -1}, {7, 145, kBar, -1}, {5, 145, kBar, -1}, {4, 1169, kBar, -1}},
        /* 11 */ {{9, 1161, kBar, -1}, {2, 649, kBar, -1}, {4, 137, kBar, -1}, {8, 585, kBar, -1}},
        /* 12 */ {{0, 145, kBar, -1}, {2, 137, kBar, -1}, {4, 137, kBar, -1}, {5, 145, kBar, -1}},
        /* 13 */ {{9, 137, kBar, -1}, {0, 145, kBar, -1}, {5, 145, kBar, -1}, {4, 1169, kBar, -1}},
        /* 14 */ {{9, 137, kBar, -1}, {9, 2185, kBar, -1}, {9, 1161, kBar, -1}, {9, 649, kBar, -1}},
        /* 15 */ {{9, 137, kBar, -1}, {9, 2185, kBar, -1}, {9, 1161, kBar, 7}, {5, 2193, kBar, -1}},
        /* 16 */
        {{5, 145, kFirst, -1},
         {7, 145, kSecond, -1},
         {4, 137, kFirst, -1},
         {9, 137, kSecond, -1},
         {2, 1161, kFirst, -1},
         {7, 145, kSecond, -1},
         {0, 145, kFirst, -1},
         {0, 1169, kSecond, -1}},
        /* 17 */
        {{9, 137, kFirst, -1},
         {0, 145, kSecond, -1},
         {2, 145, kFirst, -1},
         {5, 145, kSecond, -1},
         {9, 137, kBar, -1},
         {4, 145, kBar, -1}},
        /* 18 */
        {{9, 137, kFirst, -1},
         {2, 137, kSecond, -1},
         {7, 145, kFirst, -1},
         {0, 145, kSecond, -1},
         {5, 145, kFirst, -1},
         {11, 1097, kSecond, 5},
         {4, 145, kBar, -1}},
        /* 19 */
        {{9, 137, kFirst, -1},
         {2, 145, kSecond, -1},
         {7, 145, kFirst, -1},
         {0, 145, kSecond, -1},
         {6, 585, kFirst, -1},
         {11, 145, kSecond, -1},
         {4, 1169, kBar, -1}},
        /* 20 */
        {{0, 145, kFirst, -1},
         {5, 145, kSecond, -1},
         {11, 1169, kFirst, -1},
         {4, 137, kSecond, -1},
         {9, 137, kFirst, -1},
         {2, 1161, kSecond, -1},
         {7, 161, kBar, -1}},
        /* 21 */
        {{0, 145, kFirst, -1},
         {6, 585, kSecond, -1},
         {11, 137, kFirst, -1},
         {4, 137, kSecond, -1},
         {9, 137, kFirst, -1},
         {2, 145, kSecond, -1},
         {7, 161, kBar, -1}},
        /* 22 */
        {{0, 145, kFirst, -1},
         {4, 137, kSecond, -1},
         {7, 137, kFirst, -1},
         {9, 145, kSecond, -1},
         {2, 137, kFirst, -1},
         {5, 145, kSecond, -1},
         {7, 1169, kBar, -1}},
        /* 23 */
        {{0, 145, kFirst, -1},
         {7, 145, kSecond, -1},
         {9, 137, kFirst, -1},
         {4, 137, kSecond, -1},
         {5, 145, kFirst, -1},
         {0, 1169, kSecond, -1},
         {2, 1161, kFirst, -1},
         {7, 1169, kSecond, -1}},
        /* 24 */
        {{0, 145, kFirst, -1},
         {7, 145, kSecond, 11},
         {9, 137, kFirst, -1},
         {0, 1169, kSecond, 7},
         {5, 145, kFirst, -1},
         {7, 161, kSecond, -1},
         {0, 145, kFirst, -1},
         {7, 145, kSecond, -1}},
        /* 25 */
        {{0, 145, kFirst, -1},
         {7, 145, kSecond, 11},
         {9, 137, kFirst, -1},
         {0, 145, kSecond, 7},
         {5, 145, kFirst, -1},
         {0, 145, kSecond, 4},
         {2, 1161, kFirst, -1},
         {7, 1169, kSecond, -1}},
        /* 26 */ {{0, 145, kBar, -1}, {0, 1169, kBar, 10}, {9, 1161, kBar, -1}, {7, 161, kBar, -1}},
        /* 27 */
        {{0, 145, kFirst, -1},
         {4, 137, kSecond, 11},
         {7, 137, kFirst, 10},
         {9, 1169, kSecond, -1},
         {2, 137, kFirst, -1},
         {7, 145, kSecond, -1},
         {2, 137, kFirst, -1},
         {7, 145, kSecond, -1}},
        /* 28 */
        {{0, 145, kBar, -1},
         {10, 145, kFirst, -1},
         {7, 1185, kSecond, -1},
         {0, 145, kBar, -1},
         {10, 145, kFirst, -1},
         {7, 1185, kSecond, -1}},
        /* 29 */
        {{0, 145, kFirst, -1},
         {0, 2193, kSecond, 11},
         {0, 657, kFirst, 9},
         {0, 145, kSecond, 7},
         {5, 145, kFirst, -1},
         {kAFlat, 145, kSecond, -1},
         {0, 145, kBar, -1}},
        /* 30 */
        {{9, 137, kFirst, -1},
         {4, 1169, kSecond, 8},
         {8, 2193, kFirst, -1},
         {7, 137, kSecond, 10},
         {10, 145, kFirst, -1},
         {2, 137, kSecond, -1},
         {4, 1185, kBar, -1}},
        /* 31 */ {{9, 137, kBar, -1}, {2, 137, kBar, -1}, {4, 145, kBar, -1}, {9, 137, kBar, -1}},
        /* 32 */ {{9, 137, kBar, -1}, {5, 145, kBar, -1}, {2, 137, kBar, -1}, {4, 145, kBar, -1}},
        /* 33 */
        {{9, 137, kBar, -1},
         {5, 145, kFirst, -1},
         {7, 145, kSecond, -1},
         {4, 137, kFirst, -1},
         {5, 145, kSecond, -1},
         {2, 137, kFirst, -1},
         {4, 145, kSecond, -1}},
        /* 34 */
        {{0, 145, kFirst, -1},
         {0, 145, kSecond, 4},
         {5, 145, kFirst, -1},
         {9, 137, kSecond, -1},
         {2, 1161, kFirst, -1},
         {7, 161, kSecond, -1},
         {0, 145, kBar, -1}},
        /* 35 */
        {{0, 1169, kBar, -1}, {3, 1097, kBar, -1}, {2, 1161, kBar, -1}, {7, 1169, kBar, 2}},
        /* 36 */
        {{0, 145, kFirst, -1},
         {1, 585, kSecond, -1},
         {2, 137, kFirst, -1},
         {3, 585, kSecond, -1},
         {4, 137, kFirst, -1},
         {9, 145, kSecond, -1},
         {2, 137, kFirst, -1},
         {7, 145, kSecond, -1}},
        /* 37 */
        {{0, 145, kBar, -1},
         {0, 2185, kFirst, 11},
         {0, 1161, kSecond, 10},
         {9, 1097, kFirst, -1},
         {8, 1169, kSecond, -1},
         {7, 1169, kBar, -1}},
        /* 38 */
        {{0, 145, kBar, -1},
         {7, 145, kFirst, -1},
         {2, 137, kSecond, -1},
         {9, 137, kFirst, -1},
         {5, 145, kSecond, -1},
         {0, 145, kFirst, -1},
         {7, 161, kSecond, -1}},
        /* 39 */
        {{0, 145, kFirst, -1},
         {5, 145, kSecond, -1},
         {2, 137, kFirst, -1},
         {7, 145, kSecond, -1},
         {4, 137, kFirst, -1},
         {9, 137, kSecond, -1},
         {5, 145, kFirst, -1},
         {7, 145, kSecond, -1}},
    }};
    return templates;
}

// The template numbers of the letters A to Z.
constexpr std::array<std::int32_t, 26> kLetterTemplates = {5,  2,  1,  8,  30, 38, 28, 39, 20,
                                                           24, 22, 29, 27, 17, 4,  23, 0,  18,
                                                           16, 13, 36, 16, 25, 15, 0,  15};

// Gives a template root its spelling. Other roots take the default spelling of PitchName,
// including the 8 used in templates 11, 30 and 37, which is the same key as A flat. The marker
// instead sets the name by hand: step 9 is A, counted in semitones above C, and the alteration of
// -1 lowers it to 8.
PitchName RootName(std::int32_t root) {
    if (root != kAFlat)
        return PitchName(root);
    PitchName aFlat;
    aFlat.step = 9;
    aFlat.alteration = -1;
    return aFlat;
}

} // namespace

// Accepts any character and always returns a usable number. Different letters may share a
// template: S and V both give 16, X and Z both give 15. A result of 0 doesn't reveal a bad
// character, because Q and Y map to 0 as well.
std::int32_t TemplateNumberForLetter(char letter) {
    // Clearing bit 5 folds lower case onto upper case: 'k' is 107, becomes 75, and 75 - 65 gives
    // index 10, template 22.
    const auto masked = static_cast<std::uint8_t>(static_cast<std::uint8_t>(letter) & 0xDF);
    // The unsigned cast makes one upper bound enough. The digit '5' is 53, masks to 21, and 21 -
    // 65 wraps to 212, which is above 25 and so yields 0; without the wrap a negative index would
    // pass the test.
    const auto index = static_cast<std::uint8_t>(masked - 65);
    return index > 25 ? 0 : kLetterTemplates[index];
}

// Only a length of four bars is supported. For any other the user sees an error, provided a
// feedback manager exists, and the result is null, so callers must check the pointer before using
// it.
std::unique_ptr<ChordSequence>
ChordProgressionFactory::CreateProgression(const Meter& meter, std::int32_t bars,
                                           std::int32_t templateNumber) {
    if (bars == 4)
        return CreateFourBarProgression(meter, templateNumber);
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(SString("Not implemented yet"));
    return nullptr;
}

std::unique_ptr<ChordSequence>
ChordProgressionFactory::CreateFourBarProgression(const Meter& meter, std::int32_t templateNumber) {
    auto sequence = std::make_unique<ChordSequence>(PitchName(0));
    const Duration bar(meter.beats, meter.unit);
    Duration first;
    Duration second;
    // The meter decides where the bar divides, so the two parts need not be equal. Both durations
    // must be set before the loop, which picks from them for every chord.
    meter.SplitBar(first, second);
    // Numbers past the end wrap round: with forty templates, 43 selects template 3. In C++ the
    // remainder of a negative number is zero or negative, so negative inputs are caught by the
    // test in the loop header and select template 0 instead of indexing before the array.
    const std::int32_t n = templateNumber % kTemplates;
    for (const TemplateChord& chord : Templates()[static_cast<std::size_t>(n > 0 ? n : 0)]) {
        const Duration& length = chord.part == kBar ? bar : chord.part == kFirst ? first : second;
        // Chords without a bass of their own use the constructor that takes none, since -1 is a
        // marker and must not reach PitchName. The test is for negative values, so that 0, a bass
        // of C, would still count as a bass.
        if (chord.bass < 0)
            sequence->Add(TimedChord(RootName(chord.root), chord.code, length));
        else
            sequence->Add(
                TimedChord(RootName(chord.root), chord.code, PitchName(chord.bass), length));
    }
    return sequence;
}

} // namespace MU
