// The chord progressions of the templates and the tune parameters of a name.
#include "app/music/compose/chordprogressionfactory.h"
#include "app/music/compose/tests/composetesthelpers.h"
#include "app/music/compose/tuneparameters.h"
#include "app/music/harmony/timedchord.h"
#include "app/music/model/tests/musictesthelpers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using compose_testing::SeededGenerator;
using MU::ChordProgressionFactory;
using MU::Duration;
using MU::Meter;
using MU::TuneParameters;

// The last rows probe the edges of a lookup by letter: '[' comes right after 'Z' in ASCII, and
// \xC4 is negative where char is signed. Like the digit and the space, both must give template 0.
// Letters such as q and Y give 0 too, so 0 does not tell a non-letter from a letter.
TEST(ChordProgression, LettersChooseTemplates) {
    struct Case {
        char letter;
        std::int32_t number;
    };
    for (const Case& c :
         {Case{'q', 0}, Case{'Y', 0}, Case{'V', 16}, Case{'S', 16}, Case{'X', 15}, Case{'Z', 15},
          Case{'5', 0}, Case{' ', 0}, Case{'a', 5}, Case{'L', 29}, Case{'\xC4', 0}, Case{'[', 0}})
        EXPECT_EQ(MU::TemplateNumberForLetter(c.letter), c.number) << c.letter;
}

// Duration(4, 1) is four whole notes, which is four bars of the default 4/4 meter.
TEST(ChordProgression, TemplatesSpanFourBars) {
    const Meter meter;
    for (std::int32_t n = 0; n < ChordProgressionFactory::kTemplates; ++n) {
        const auto sequence = ChordProgressionFactory::CreateFourBarProgression(meter, n);
        Duration total;
        for (const MU::TimedChord& chord : *sequence)
            total = total + chord.playedLength;
        EXPECT_EQ(total, Duration(4, 1)) << n;
    }
    // Template 16 changes chord twice a bar, so four bars hold 8 chords of 1/2 each.
    const auto sixteen = ChordProgressionFactory::CreateProgression(meter, 4, 16);
    ASSERT_EQ(sixteen->GetCount(), 8);
    for (const MU::TimedChord& chord : *sixteen)
        EXPECT_EQ(chord.playedLength, Duration(1, 2));
    const auto three = ChordProgressionFactory::CreateProgression(meter, 4, 3);
    // ASSERT ends the test on a wrong count, so the indexing below cannot run past the end.
    ASSERT_EQ(three->GetCount(), 4);
    EXPECT_EQ((*three)[0].playedLength, Duration(4, 4));
    // 1169 is 1024 + 128 + 16 + 1, so bits 0, 4, 7 and 10 are set: root, major third, fifth and
    // minor seventh.
    EXPECT_EQ((*three)[1].chord.code, 1169);
    // Three bars of template 3 yield a null pointer, so a caller has to test the result before
    // using it.
    EXPECT_EQ(ChordProgressionFactory::CreateProgression(meter, 3, 3), nullptr);
}

TEST(ChordProgression, NumbersWrapAndRootsAreSpelled) {
    const Meter meter;
    const auto text = [&meter](std::int32_t n) {
        return music_testing::Text(
            ChordProgressionFactory::CreateFourBarProgression(meter, n)->ToText());
    };
    EXPECT_EQ(text(40), text(0));
    EXPECT_EQ(text(41), text(1));
    // In C++ -7 % 40 stays -7, so a remainder alone would not bring a negative number into range;
    // the expected result is template 0.
    EXPECT_EQ(text(-7), text(0));
    const auto twentyNine = ChordProgressionFactory::CreateFourBarProgression(meter, 29);
    ASSERT_EQ(twentyNine->GetCount(), 7);
    // Step and alteration are checked apart because a pitch class alone cannot tell a flat
    // spelling from a sharp one.
    EXPECT_EQ((*twentyNine)[5].chord.root.step, 9);
    EXPECT_EQ((*twentyNine)[5].chord.root.alteration, -1);
    EXPECT_EQ((*twentyNine)[1].chord.bass.GetPitchClass(), 11);
    const auto two = ChordProgressionFactory::CreateFourBarProgression(meter, 2);
    EXPECT_EQ(music_testing::Text((*two)[1].chord.root.ToText()), "Bb");
    const auto thirty = ChordProgressionFactory::CreateFourBarProgression(meter, 30);
    EXPECT_EQ(music_testing::Text((*thirty)[1].chord.bass.ToText()), "G#");
    // In 3/4 the bar's parts are 1/2 and 1/4.
    const auto waltz = ChordProgressionFactory::CreateFourBarProgression(Meter(3, 4), 16);
    EXPECT_EQ((*waltz)[0].playedLength, Duration(1, 2));
    EXPECT_EQ((*waltz)[1].playedLength, Duration(1, 4));
}

// Four letters with two vowels give table index 2 + 0 = 2 and so RhythmVariant 1. A key such as
// A500 gives ContourType 53 + 48 - 96 = 5, RangeKind 0 and CompingPattern 0 % 9 + 1 = 1. Two
// vowels of weight 1 add up to InstrumentStyle 2.
TEST(TuneParameters, FromANameAsTheWorkedExample) {
    const SeededGenerator seeded(4711);
    const TuneParameters anna = TuneParameters::FromName(SString("Anna"), MU::Timing(), 4);
    EXPECT_EQ(music_testing::Text(anna.Name), "Anna");
    EXPECT_EQ(anna.ChordTemplate, 5);
    EXPECT_EQ(anna.RhythmVariant, 1);
    EXPECT_EQ(anna.ContourType, 5);
    EXPECT_EQ(anna.RangeKind, 0);
    EXPECT_EQ(anna.CompingPattern, 1);
    EXPECT_EQ(anna.InstrumentStyle, 2);
    EXPECT_EQ(anna.Repetitions, 1);
    // BassRhythm is drawn and not derived from the name, so only its range of 1 to 3 is checked.
    EXPECT_GE(anna.BassRhythm, 1);
    EXPECT_LE(anna.BassRhythm, 3);
}

TEST(TuneParameters, SameNameSameValuesButTheBass) {
    const SeededGenerator seeded(99);
    std::set<std::int32_t> basses;
    for (int i = 0; i < 30; ++i) {
        const TuneParameters a = TuneParameters::FromName(SString("Kasparov"), MU::Timing(), 4);
        const TuneParameters b = TuneParameters::FromName(SString("Kasparov"), MU::Timing(), 4);
        EXPECT_EQ(a.ChordTemplate, b.ChordTemplate);
        EXPECT_EQ(a.RhythmVariant, b.RhythmVariant);
        EXPECT_EQ(a.ContourType, b.ContourType);
        EXPECT_EQ(a.RangeKind, b.RangeKind);
        EXPECT_EQ(a.CompingPattern, b.CompingPattern);
        EXPECT_EQ(a.InstrumentStyle, b.InstrumentStyle);
        basses.insert(a.BassRhythm);
    }
    // Without a global generator Draw returns 0 and BassRhythm would be 1 in each round, so this
    // check also shows that a generator is in use.
    EXPECT_GT(basses.size(), 1u);

    // A single letter still gets a full key; three zeros after the letter would give exactly these
    // values, 0, 0 and 0 % 9 + 1 = 1.
    const TuneParameters one = TuneParameters::FromName(SString("X"), MU::Timing(), 4);
    EXPECT_EQ(one.ContourType, 0);
    EXPECT_EQ(one.RangeKind, 0);
    EXPECT_EQ(one.CompingPattern, 1);
    EXPECT_EQ(one.ChordTemplate, 15);
    const TuneParameters digits = TuneParameters::FromName(SString("7of9"), MU::Timing(), 4);
    EXPECT_EQ(digits.ChordTemplate, 0);
    const TuneParameters empty = TuneParameters::FromName(SString(""), MU::Timing(), 4);
    // The empty name leaves FromName early, so RangeKind keeps its draw of 1 or 2, while
    // ChordTemplate and CompingPattern keep their defaults.
    EXPECT_GE(empty.RangeKind, 1);
    EXPECT_LE(empty.RangeKind, 2);
    EXPECT_EQ(empty.CompingPattern, 1);
    EXPECT_EQ(empty.ChordTemplate, 0);
    // The length alone contributes 10000 / 3 - 1 = 3332, far beyond the 16 table entries, so this
    // name depends on the masking of the index.
    const std::string longName(10000, 'e');
    const TuneParameters lengthy =
        TuneParameters::FromName(SString(longName.c_str()), MU::Timing(), 4);
    EXPECT_GE(lengthy.RhythmVariant, 0);
    EXPECT_LE(lengthy.RhythmVariant, 13);
}

TEST(TuneParameters, IdleRecordOfTheQueue) {
    const TuneParameters idle(4, MU::Timing(125, Meter()), 0, 0, 1, 0, 0, 0, 0, 1);
    EXPECT_EQ(idle.BarCount, 4);
    EXPECT_EQ(idle.Timing.tempo, 125);
    EXPECT_EQ(idle.RangeKind, 1);
    // The default is 1, so reading 0 here shows that the constructor's argument reached the field.
    EXPECT_EQ(idle.CompingPattern, 0);
    EXPECT_EQ(idle.Repetitions, 1);
    EXPECT_TRUE(idle.Name.GetStr() == nullptr || music_testing::Text(idle.Name).empty());
    const TuneParameters copy = idle;
    EXPECT_EQ(copy.Timing.meter.beats, 4);
}

} // namespace
