// The time control of server games: the minimum rule, speed classes and rating categories,
// variations, the wire form and the conversion to and from the clock's periods.
#include "app/core/data/databuffer.h"
#include "app/game/clock/clockparams.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

namespace {

// A control and everything derived from it. The minutes are listed separately because the
// constructor may raise them to the minimum.
struct ControlCase {
    std::string label;
    ClockParams control;
    std::int32_t minutes;
    std::int32_t expectedSeconds;
    int speedClass;
    std::int32_t ratingFlags;
    std::int32_t engineFlags;
};

void PrintTo(const ControlCase& c, std::ostream* out) {
    *out << c.label;
}

class ServerTimeControl : public testing::TestWithParam<ControlCase> {};

// Expected seconds are the minutes plus forty increments, so 2 minutes with 1 second give 160. The
// speed class follows from them: 160 is class 0, 180 and 900 are class 1, 940 is class 2. The
// rating flag is the bit with the number of the class.
TEST_P(ServerTimeControl, HasItsMinutesSpeedAndRatingCategories) {
    const ControlCase& c = GetParam();
    EXPECT_EQ(c.control.minutes, c.minutes);
    EXPECT_EQ(c.control.ExpectedSeconds(), c.expectedSeconds);
    EXPECT_EQ(c.control.GetSpeedClass(), c.speedClass);
    EXPECT_EQ(c.control.GetRatingFlags(0), c.ratingFlags);
    EXPECT_EQ(c.control.GetEngineRatingFlags(false), c.engineFlags);
    // With true the speed class no longer matters and the same flag results for each control.
    EXPECT_EQ(c.control.GetEngineRatingFlags(true), 8);
}

INSTANTIATE_TEST_SUITE_P(
    Clock, ServerTimeControl,
    testing::Values(ControlCase{"NothingBecomesOneMinute", ClockParams(0, 0, 0), 1, 60, 0, 1, 9},
                    ControlCase{"IncrementOnlyStays", ClockParams(0, 5, 0), 0, 200, 1, 2, 8},
                    ControlCase{"NegativeBecomesOneMinute", ClockParams(-3, 0, 0), 1, 60, 0, 1, 9},
                    ControlCase{"Three", ClockParams(3, 0, 0), 3, 180, 1, 2, 8},
                    ControlCase{"TwoPlusOne", ClockParams(2, 1, 0), 2, 160, 0, 1, 9},
                    ControlCase{"Fifteen", ClockParams(15, 0, 0), 15, 900, 1, 2, 8},
                    ControlCase{"FifteenPlusOne", ClockParams(15, 1, 0), 15, 940, 2, 4, 12}),
    [](const auto& info) { return info.param.label; });

TEST(ClockParamsValues, VariantsAndGameFlagsSelectRatingCategories) {
    const ClockParams blitz(3, 0, 0);
    // Each expected value keeps the 2 of the blitz's speed class and adds a bit for the variant,
    // as in 66 = 64 + 2. Variant 9 adds none.
    const std::map<std::int32_t, std::int32_t> variants = {
        {1, 66}, {2, 34}, {3, 4098}, {4, 130}, {9, 2}};
    for (const auto& [variant, flags] : variants)
        EXPECT_EQ(blitz.GetRatingFlags(variant), flags) << variant;

    EXPECT_EQ(GetGameRatingFlags(0x400, 0, 1), 0); // not rated
    EXPECT_EQ(GetGameRatingFlags(0x20 | 0x400 | 0x40, 0, 1), 16);
    // With 0x200 set, the last argument picks between the same three values that
    // GetEngineRatingFlags(false) gives for speed classes 2, 0 and 1.
    EXPECT_EQ(GetGameRatingFlags(0x20 | 0x200, 0, 2), 12);
    EXPECT_EQ(GetGameRatingFlags(0x20 | 0x200, 0, 0), 9);
    EXPECT_EQ(GetGameRatingFlags(0x20 | 0x200, 0, 1), 8);
    EXPECT_EQ(GetGameRatingFlags(0x20 | 0x80, 0, 1), 2);
    EXPECT_EQ(GetGameRatingFlags(0x20 | 0x100, 0, 1), 4);
    EXPECT_EQ(GetGameRatingFlags(0x20, 0, 1), 0);
    EXPECT_EQ(GetGameRatingFlags(0x20, 3, 1), 4098);
    EXPECT_EQ(GetGameRatingFlags(0x20, 7, 1), 0);
}

TEST(ClockParamsValues, VariationsDifferencesAndText) {
    const ClockParams base(5, 2, 0);
    const ClockVariation variation{-5, -2};
    // 5 - 5 minutes and 2 - 2 seconds leave nothing, and a control of nothing becomes one minute.
    EXPECT_EQ(base.Plus(variation), ClockParams(1, 0, 0)); // the minimum rule
    const ClockParams longer(8, 3, 0);
    const ClockVariation difference = longer.Minus(base);
    EXPECT_EQ(difference.minutes, 3);
    EXPECT_EQ(difference.seconds, 1);
    EXPECT_FALSE(difference.Differs(ClockVariation{3, 1}));
    EXPECT_TRUE(difference.Differs(ClockVariation{3, 2}));
    EXPECT_EQ(longer.DurationDifference(base), 3 * 60 + 40);
    EXPECT_TRUE(base.IsShorterThan(longer));
    // The comparison uses the expected duration in whole minutes: 180 seconds give 3 and 160 give
    // 2. 180 and 220 both give 3, so neither of those controls is shorter than the other.
    EXPECT_FALSE(ClockParams(3, 0, 0).IsShorterThan(ClockParams(2, 1, 0))); // 3 and 2 minutes
    EXPECT_TRUE(ClockParams(2, 1, 0).IsShorterThan(ClockParams(3, 0, 0)));
    EXPECT_FALSE(ClockParams(3, 0, 0).IsShorterThan(ClockParams(3, 1, 0))) << "both 3 minutes";
    EXPECT_FALSE(ClockParams(3, 1, 0).IsShorterThan(ClockParams(3, 0, 0))) << "both 3 minutes";
    EXPECT_STREQ(ClockParams(3, 2, 0).Format().GetStr(), "3m + 2s");

    TimeControlRange range;
    TimeControlRange other = range;
    EXPECT_FALSE(range.Differs(other));
    other.control.spare2 = 1;
    EXPECT_TRUE(range.Differs(other));
    // Starting again from an equal copy leaves one changed field at a time, so each check proves
    // that its own field is compared.
    other = range;
    other.variation.seconds = 5;
    EXPECT_TRUE(range.Differs(other));
    other = range;
    other.valueA = 1;
    EXPECT_TRUE(range.Differs(other)) << "the first value alone";
    other = range;
    other.valueB = 1;
    EXPECT_TRUE(range.Differs(other)) << "the second value alone";
}

// The form is fixed at 16 bytes, low byte first: four for the minutes, four for the increment, two
// for the odds, where -2 is FE FF, two for the first spare field and four for the second. Changing
// a width or the order would break the exchange with the server.
TEST(ClockParamsValues, WireForm) {
    ClockParams control(5, 3, -2);
    control.spare = 7;
    control.spare2 = 9;
    DataBuffer out;
    control.Write(out);
    const std::uint8_t expected[] = {5, 0, 0, 0, 3, 0, 0, 0, 0xFE, 0xFF, 7, 0, 9, 0, 0, 0};
    // The length has to be right before the bytes are compared, since the comparison reads all
    // sixteen.
    ASSERT_EQ(out.GetDataLength(), 16);
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), out.GetData()));
    // Moves the buffer back to its beginning so that the bytes just written can be read.
    out.Rewind();
    ClockParams read;
    EXPECT_TRUE(read.Read(out));
    EXPECT_EQ(read, control);

    ClockVariation variation{-1, 30};
    DataBuffer varied;
    variation.Write(varied);
    varied.Rewind();
    ClockVariation back;
    EXPECT_TRUE(back.Read(varied));
    EXPECT_FALSE(back.Differs(variation));
}

// A settings store that records what is written and answers what was written.
struct FakeConfig {
    void WriteLong(const char* key, std::int32_t value) { values[key] = value; }
    void WriteShort(const char* key, std::int16_t value) { values[key] = value; }
    // A key that was never written makes at() throw, so loading under another name than the one
    // saved fails the test.
    bool ReadLong(const char* key, std::int32_t& out) const {
        out = values.at(key);
        return true;
    }
    bool ReadShort(const char* key, std::int16_t& out) const {
        // Values are kept as 32 bits and narrowed here; negative odds such as -1 survive both
        // conversions.
        out = static_cast<std::int16_t>(values.at(key));
        return true;
    }
    std::map<std::string, std::int32_t> values;
};

// The whole map is compared, so a renamed key or an extra one fails. Settings already stored can
// be found only under these exact names.
TEST(ClockParamsValues, SettingsKeys) {
    FakeConfig config;
    ClockParams(7, 4, -1).Save(config);
    ClockVariation{2, 10}.Save(config);
    EXPECT_EQ(config.values, (std::map<std::string, std::int32_t>{{"ClockParamsMin", 7},
                                                                  {"ClockParamsSecs", 4},
                                                                  {"ClockParamsMinInc", -1},
                                                                  {"ClockVarMin", 2},
                                                                  {"ClockVarSec", 10}}));
    ClockParams control;
    control.Load(config);
    EXPECT_EQ(control, ClockParams(7, 4, -1));
}

TEST(ClockParamsValues, ConvertsToAndFromTheClocksPeriods) {
    // Minutes and seconds become hundredths, and the odds go into the second period with their
    // sign: -2 minutes are -12000.
    const TimeControlPeriods clock = ClockParams(5, 2, -2).ToClock();
    EXPECT_EQ(clock.periods[0], (TimeControlPeriod{30000, 200, 1000, 3}));
    EXPECT_EQ(clock.periods[1], (TimeControlPeriod{-12000, 0, 1000, 5}));
    EXPECT_EQ(ClockParams::FromClock(clock), ClockParams(5, 2, -2));

    // Odds that would take all the time are dropped.
    EXPECT_EQ(ClockParams(3, 0, -3).ToClock().periods[1].time, 0);
    EXPECT_EQ(ClockParams(3, 0, -3).ToClock().periods[0].kind, 0);

    // Rounded to whole minutes and seconds; a period of another kind gives the minimum.
    TimeControlPeriods played;
    // Rounding goes to the nearest whole: 17999 hundredths are just under three minutes and give
    // 3, and 149 give 1 second.
    played.periods[0] = TimeControlPeriod{17999, 149, 1000, 3};
    EXPECT_EQ(ClockParams::FromClock(played), ClockParams(3, 1, 0));
    played.periods[0].kind = TimeControlPeriod::Tournament;
    EXPECT_EQ(ClockParams::FromClock(played), ClockParams(1, 0, 0));

    // Only an odds period gives extra minutes.
    TimeControlPeriods withSecond = ClockParams(5, 2, 0).ToClock();
    // Read as odds, these 12000 hundredths would add two minutes. The period's kind has to be
    // checked before its time is used.
    withSecond.periods[1] = TimeControlPeriod{12000, 0, 20, TimeControlPeriod::Tournament};
    EXPECT_EQ(ClockParams::FromClock(withSecond), ClockParams(5, 2, 0));
}

} // namespace
