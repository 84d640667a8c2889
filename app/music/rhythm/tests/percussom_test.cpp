// Percussion events read from and written as tokens, and the rhythms of the pattern texts.
#include "app/core/data/databuffer.h"
#include "app/music/model/tests/musictesthelpers.h"
#include "app/music/rhythm/percussom.h"
#include "app/music/rhythm/percussomvector.h"
#include "common/testing/hangwatch.h"
#include "framework/base/sstring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using MU::Duration;
using MU::Percussom;
using MU::PercussomVector;
using music_testing::CaseName;

// The std::string holds its own copy of the characters, so the result outlives the argument and
// compares by content with a literal in EXPECT_EQ.
std::string Text(const SString& text) {
    return std::string(text.GetStr());
}

// The rows below fill these fields by position. Three integers stand side by side after the length
// (articulation, marks, timing offset), so swapping two of them still compiles and shows up only
// as a failing case.
struct TokenCase {
    const char* name;
    const char* token;
    std::int32_t accent;
    Duration length;
    std::int32_t articulation;
    std::int32_t marks;
    std::int32_t timingOffset;
};

class PercussomToken : public testing::TestWithParam<TokenCase> {};

// The length is checked term by term, so a reader that returned 2/16 for "1/8" would fail here
// although the value is the same. A token gives one length, and the written length must equal the
// played one.
TEST_P(PercussomToken, ReadsAccentLengthAndMarks) {
    const TokenCase& c = GetParam();
    const Percussom event{SString(c.token)};
    EXPECT_EQ(event.accent, c.accent);
    EXPECT_EQ(event.playedLength.numerator, c.length.numerator);
    EXPECT_EQ(event.playedLength.denominator, c.length.denominator);
    EXPECT_EQ(event.writtenLength, event.playedLength);
    EXPECT_EQ(event.articulation, c.articulation);
    EXPECT_EQ(event.marks, c.marks);
    EXPECT_EQ(event.timingRecord.timingOffset, c.timingOffset);
}

// A token is an optional accent sign, a length and optional suffixes. A lone number is the
// denominator, so "4." is 1/4, and a bare "/" is 1/1. Without a suffix the articulation is 3. A
// "+" with no digit behind it gives the offset 5, even when a mark follows, while "+7" gives 7.
// Marks add up in one integer, as "sc" gives 20. The signs \xB4 and \xB0 stand in a literal of
// their own because a hex escape would otherwise take the digit 1 of "1/4" as its own.
INSTANTIATE_TEST_SUITE_P(
    Tokens, PercussomToken,
    testing::Values(TokenCase{"PlainEighth", "1/8", 0, {1, 8}, 3, 0, 0},
                    TokenCase{"RestEighth", "r1/8", 1, {1, 8}, 3, 0, 0},
                    TokenCase{"AccentedDottedQuarter", "'3/8", 6, {3, 8}, 3, 0, 0},
                    TokenCase{"StrongQuarter", "!1/4", 8, {1, 4}, 3, 0, 0},
                    TokenCase{"AcuteAfterBlank",
                              " \xB4"
                              "1/4",
                              5,
                              {1, 4},
                              3,
                              0,
                              0},
                    TokenCase{"DegreeSign",
                              "\xB0"
                              "1/4",
                              5,
                              {1, 4},
                              3,
                              0,
                              0},
                    TokenCase{"StaccatoQuarter", "4.", 0, {1, 4}, 8, 0, 0},
                    TokenCase{"StaccatissimoEighth", "8;", 0, {1, 8}, 9, 0, 0},
                    TokenCase{"PlusAlone", "1/4+", 0, {1, 4}, 3, 0, 5},
                    TokenCase{"PlusBeforeAMark", "1/4+p", 0, {1, 4}, 3, 1, 5},
                    TokenCase{"MinusThree", "1/4-3", 0, {1, 4}, 3, 0, -3},
                    TokenCase{"PlusSeven", "1/4+7", 0, {1, 4}, 3, 0, 7},
                    TokenCase{"Ampersand", "1/4&", 0, {1, 4}, 8, 8, 0},
                    TokenCase{"RollThenCrescendoMark", "1/4sc", 0, {1, 4}, 3, 20, 0},
                    TokenCase{"SlashAlone", "/", 0, {1, 1}, 3, 0, 0},
                    TokenCase{"SlashEight", "/8", 0, {1, 8}, 3, 0, 0},
                    TokenCase{"LessThanIsNine", "<1/4", 9, {1, 4}, 3, 0, 0},
                    TokenCase{"StaccatoThenPedal", "1/4.p", 0, {1, 4}, 8, 1, 0}),
    CaseName());

// The text is one letter for the accent, an underscore and the length. The letter is a blank for
// an unaccented event and "r" for a rest, so the first character is present in both cases.
TEST(PercussomText, WritesLetterUnderscoreAndLength) {
    EXPECT_EQ(Text(Percussom(SString("1/8")).ToText()), " _1/8");
    EXPECT_EQ(Text(Percussom(SString("r3/8")).ToText()), "r_3/8");
    // Code 9 is read from "<" but written as a blank.
    EXPECT_EQ(Text(Percussom(SString("<1/4")).ToText()), " _1/4");
    // A rest is an event whose accent code is 1, the code that "r" sets. There is no separate
    // flag, so changing the accent of a rest makes it sound.
    EXPECT_TRUE(Percussom(SString("r1/8")).IsRest());
    EXPECT_FALSE(Percussom(SString("!1/8")).IsRest());
    // Built from two numbers the event gets accent 6, while the token "3/8" gives accent 0. Code
    // that swaps one way of building for the other changes the accent.
    const Percussom dotted(3, 8);
    EXPECT_EQ(dotted.accent, 6);
    EXPECT_EQ(dotted.articulation, 3);
    EXPECT_EQ(dotted.playedLength, Duration(3, 8));
}

// The event starts with length 2/8 and accent 6, so a refused token that had already stored part
// of its content would show: "r." would leave accent 1 and "0/4" a length of zero.
TEST(PercussomText, RefusesZeroLengthsAndKeepsTheEvent) {
    // The tokens fail in different ways: a zero denominator ("0", "/0"), a zero numerator ("0/4"),
    // or no number to read at all ("", " ", "g", "r."). An accent sign or a suffix does not rescue
    // a token without a length.
    for (const char* token : {"0", "'0", "/0", "0/4", "00.", "", " ", "g", "r."}) {
        Percussom event(2, 8);
        EXPECT_FALSE(event.FromText(SString(token))) << token;
        EXPECT_EQ(event.playedLength, Duration(2, 8)) << token;
        EXPECT_EQ(event.accent, 6) << token;
    }
}

TEST(PercussomRecord, WritesAndReadsEveryField) {
    // The token sets accent 6, length 3/8 and offset 4 in one go. The fields below are then set
    // directly, each to a value other than zero, so that a field lost on the way can't pass as an
    // untouched default.
    Percussom event(SString("'3/8+4"));
    event.marks = 0x11;
    event.ornament = 6;
    // A negative value also shows that the sign survives the trip through the buffer.
    event.reservedValue = -2;
    DataBuffer buffer;
    event.Write(buffer, 18);
    // Writing leaves the position behind the record, so without the rewind the read would start
    // after the data.
    buffer.Rewind();
    // The target starts with 0, 1/1 and 1, none of which is expected below, so a field that the
    // read skips can't match by chance.
    Percussom read(0, Duration(1, 1), 1);
    ASSERT_TRUE(read.Read(buffer, 18));
    EXPECT_EQ(read.accent, 6);
    EXPECT_EQ(read.playedLength, Duration(3, 8));
    EXPECT_EQ(read.articulation, 3);
    EXPECT_EQ(read.timingRecord.timingOffset, 4);
    EXPECT_EQ(read.reservedValue, -2);
    EXPECT_EQ(read.marks, 0x11);
    EXPECT_EQ(read.ornament, 6);
}

// The second argument is the number of times the text is read: two tokens taken 3 times give 6
// events. A count of 0 still reads the text once and gives 2.
TEST(PercussomVectorText, ParsesTokenListsAndStopsAtABadToken) {
    const PercussomVector rhythm(SString("3/8, '3/8, 1/4"), 1);
    ASSERT_EQ(rhythm.GetCount(), 3);
    EXPECT_EQ(rhythm[0].playedLength, Duration(3, 8));
    EXPECT_EQ(rhythm[1].playedLength, Duration(3, 8));
    EXPECT_EQ(rhythm[2].playedLength, Duration(1, 4));
    EXPECT_EQ(rhythm[0].accent, 0);
    EXPECT_EQ(rhythm[1].accent, 6);
    EXPECT_EQ(rhythm[2].accent, 0);
    EXPECT_EQ(PercussomVector(SString("1/4, 1/8"), 3).GetCount(), 6);
    EXPECT_EQ(PercussomVector(SString("1/4, 1/8"), 0).GetCount(), 2);

    PercussomVector partial;
    // The reading is not undone on failure. The 1/4 in front of the bad token stays, and the 1/8
    // behind it is never reached, so a caller that gets false still holds one event.
    EXPECT_FALSE(partial.AppendText(SString("1/4, 0, 1/8"), 1));
    EXPECT_EQ(partial.GetCount(), 1);
    // A comma at the start, between two tokens or at the end leaves an empty token, an event
    // without a length: the reading stops there.
    struct EmptyTokenCase {
        const char* text;
        std::int32_t events;
    };
    // The counts are the tokens before the first empty one. "1/4, 1/8," keeps both events and
    // still returns false, so the result alone does not tell whether anything was added. The "r"
    // case shows that a rest needs a length too.
    for (const EmptyTokenCase& c :
         {EmptyTokenCase{",1/4, 1/8", 0}, EmptyTokenCase{"1/4,, 1/8", 1},
          EmptyTokenCase{"1/4, 1/8,", 2}, EmptyTokenCase{"1/4, r, 1/8", 1}}) {
        PercussomVector read;
        EXPECT_FALSE(read.AppendText(SString(c.text), 1)) << c.text;
        ASSERT_EQ(read.GetCount(), c.events) << c.text;
        // The token that stopped the reading must not stay behind as an event of zero length.
        for (const Percussom& event : read)
            EXPECT_GT(event.playedLength.numerator, 0) << c.text;
    }
    // An index outside the events removes nothing; the last event can be removed.
    PercussomVector three(SString("1/4, 1/8, 1/2"), 1);
    // Index 3 equals the count and so lies one past the last event; -1 lies before the first.
    three.RemoveAt(3);
    three.RemoveAt(-1);
    ASSERT_EQ(three.GetCount(), 3);
    three.RemoveAt(2);
    ASSERT_EQ(three.GetCount(), 2);
    EXPECT_EQ(three[1].playedLength, Duration(1, 8));
    EXPECT_EQ(Text(partial.GetTitle()), "PercVec: ");
    EXPECT_EQ(Text(partial.GetSeparator()), " | ");
    // Two blanks follow the colon: the title ends with one, and the unaccented first event writes
    // the other in place of its letter.
    EXPECT_EQ(Text(PercussomVector(SString("1/8, r1/4"), 1).ToText()), "PercVec:  _1/8 | r_1/4");
}

struct PatternCase {
    const char* name;
    std::int32_t type;
    std::int32_t bars;
    std::int32_t events;
    Duration unit;
};

class PercussomPattern : public testing::TestWithParam<PatternCase> {};

// The quarter is added before the fill to show that FillPattern replaces what the vector holds:
// with no bars the count must be 0, not 1.
TEST_P(PercussomPattern, FillsItsBars) {
    const PatternCase& c = GetParam();
    PercussomVector pattern(MU::Meter(), c.bars, c.type);
    pattern.Add(Percussom(1, 4));
    pattern.FillPattern();
    EXPECT_EQ(pattern.GetCount(), c.events);
    EXPECT_EQ(pattern.unit, c.unit);
    // Under the default 4/4 meter a bar is 1/1, so two bars must add up to 2/1. The pulse types
    // and the types above them are checked by count and unit only.
    if (c.type < 8)
        EXPECT_EQ(pattern.GetTotalLength(), Duration(c.bars, 1));
}

// Two bars are not simply one bar twice: type 3 gives 3 and then 7 events, type 1 gives 4 and then
// 10. The types 11 and -1 lie outside the known ones and behave like type 1. The pulses do scale
// with the bars, 8 events a bar for type 8 and 6 for type 10, and they set the unit to 1/2.
INSTANTIATE_TEST_SUITE_P(Patterns, PercussomPattern,
                         testing::Values(PatternCase{"Type3OneBar", 3, 1, 3, {1, 4}},
                                         PatternCase{"Type3TwoBars", 3, 2, 7, {1, 4}},
                                         PatternCase{"Type1TwoBars", 1, 2, 10, {1, 4}},
                                         PatternCase{"Type11LikeType1", 11, 2, 10, {1, 4}},
                                         PatternCase{"TypeMinus1LikeType1", -1, 2, 10, {1, 4}},
                                         PatternCase{"Type0NoBars", 0, 0, 0, {1, 4}},
                                         PatternCase{"Type0TwoBars", 0, 2, 8, {1, 4}},
                                         PatternCase{"Type1OneBar", 1, 1, 4, {1, 4}},
                                         PatternCase{"Type7NoBars", 7, 0, 0, {1, 4}},
                                         PatternCase{"Type9NoBars", 9, 0, 0, {1, 2}},
                                         PatternCase{"EighthPulseFourBars", 8, 4, 32, {1, 2}},
                                         PatternCase{"SixthPulseFourBars", 10, 4, 24, {1, 2}}),
                         CaseName());

// Type 8 gives 32 events over four bars. Those at 0, 4, 8 and so on get accent 6, which makes two
// accents in each bar of eight events.
TEST(PercussomPattern, PulseAccentsEveryBeatsthEvent) {
    PercussomVector pulse(MU::Meter(), 4, 8);
    pulse.FillPattern();
    for (std::int32_t i = 0; i < pulse.GetCount(); ++i) {
        EXPECT_EQ(pulse[i].accent, i % 4 == 0 ? 6 : 0) << i;
        // Filled events have articulation 1, while events read from text have 3.
        EXPECT_EQ(pulse[i].articulation, 1);
    }
    PercussomVector type3(MU::Meter(), 1, 3);
    type3.FillPattern();
    // The three events fill one bar of 1/1. The last takes 1/2 with accent 5, which leaves 1/2 for
    // the first two together.
    EXPECT_EQ(type3[2].accent, 5);
    EXPECT_EQ(type3[2].playedLength, Duration(1, 2));
}

// The longest event before the last sounding one, never that one itself.
TEST(PercussomVector, LongestBeforeTheLastSoundingEvent) {
    EXPECT_EQ(PercussomVector(SString("1/8, 1/2"), 1).LongestBeforeLastSounding().playedLength,
              Duration(1, 8));
    // The closing rest is passed over although it is the longest event. The last sounding event is
    // then the 1/2, and the longest of the 1/8 and 1/4 before it is 1/4.
    EXPECT_EQ(
        PercussomVector(SString("1/8, 1/4, 1/2, r1/1"), 1).LongestBeforeLastSounding().playedLength,
        Duration(1, 4));
}

struct EndingCase {
    const char* name;
    const char* rhythm;
    std::int32_t endingClass;
};

class PercussomEnding : public testing::TestWithParam<EndingCase> {};

// The default meter is 4/4, so a beat is 1/4. The class depends on the last sounding event and on
// the rest behind it, which counts as time the note is held.
TEST_P(PercussomEnding, ClassifiesTheEndIn44) {
    EXPECT_EQ(PercussomVector(SString(GetParam().rhythm), 1).GetEndingClass(MU::Meter()),
              GetParam().endingClass);
}

// In "1/8, 1/8, 1/8, r5/8" the last note is held for 1/8 + 5/8 = 3/4 and gives class 4; in "1/8,
// 1/8, r1/4" it is held for 3/8 and gives class 1. Rhythms with nothing sounding, the empty one
// included, also give class 1, so that class does not prove that a last note exists.
INSTANTIATE_TEST_SUITE_P(
    Endings, PercussomEnding,
    testing::Values(EndingCase{"TwoHalves", "1/2, 1/2", 3},
                    EndingCase{"EighthsThenLongRest", "1/8, 1/8, 1/8, r5/8", 4},
                    EndingCase{"RestsOnly", "r1/4, r1/4", 1}, EndingCase{"Empty", "", 1},
                    EndingCase{"OneShortNote", "1/4, r1/4", 2},
                    EndingCase{"OneLongNote", "3/8, r1/8", 3},
                    EndingCase{"ShortLastNote", "1/4, 1/4, 1/4, 1/16", 0},
                    EndingCase{"QuarterAfterEighths", "1/8, 1/8, 1/8, 1/8, 1/4", 2},
                    // Past a beat and held a beat more; exactly a beat and held a beat more.
                    EndingCase{"LongerThanABeatThenABeatsRest", "1/8, 1/8, 3/8, r1/4", 3},
                    EndingCase{"ABeatThenABeatsRest", "1/8, 1/8, 1/4, r1/4", 2},
                    // Not the longest note; held no longer than the mean; shorter than a beat.
                    EndingCase{"ShorterThanAnEarlierNote", "3/8, 1/8, 1/4, r1/8", 1},
                    EndingCase{"HeldAsLongAsTheMean", "1/4, 1/4, 1/4", 1},
                    EndingCase{"EighthsBeforeARest", "1/8, 1/8, r1/4", 1}),
    CaseName());

} // namespace
