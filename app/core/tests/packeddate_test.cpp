#include "app/core/dates/packeddate.h"

#include "app/core/texts/messagecatalog.h"
#include "framework/base/datetime.h"
#include "framework/base/sstring.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(PackedDate, TextRoundTripsFullPartialAndYearOnly) {
    const struct {
        const char* text;
        std::uint32_t word;
    } cases[] = {
        {"24.12.2005", (2005u << 9) | (12u << 5) | 24u},
        {"12.2005", (2005u << 9) | (12u << 5)},
        {"2005", 2005u << 9},
    };
    for (const auto& c : cases) {
        PackedDate date(0);
        date.FromText(c.text);
        EXPECT_EQ(date.GetWord(), c.word) << c.text;
        EXPECT_STREQ(date.ToText().GetStr(), c.text);
    }
}

TEST(PackedDate, UnknownYearGivesEmptyTextAndBadTokenCountGivesZero) {
    PackedDate date(0);
    date.SetFields(3, 4, 0);
    EXPECT_EQ(date.ToText().Len(), 0u);
    date.FromText("1.2.3.4");
    EXPECT_EQ(date.GetWord(), 0u);
    date.FromText("");
    EXPECT_EQ(date.GetWord(), 0u);
}

TEST(PackedDate, DayArithmeticFollowsTheCalendar) {
    PackedDate date(0);
    date.SetFields(28, 2, 2004);
    date.AddDays(2);
    EXPECT_STREQ(date.ToText().GetStr(), "01.03.2004");
    PackedDate earlier(0);
    earlier.SetFields(1, 1, 2004);
    EXPECT_EQ(PackedDate::DaysBetween(date, earlier), 60);
    PackedDate monday(0);
    monday.SetFields(2, 1, 2006);
    EXPECT_EQ(monday.GetDayOfWeek(), 0);
    EXPECT_STREQ(PackedDate::DayName(7).GetStr(), "?Day?");
}

TEST(PackedDate, OleDatesConvertBothWaysAndInvalidGivesAllBits) {
    PackedDate date(0);
    date.SetFields(1, 1, 2000);
    EXPECT_DOUBLE_EQ(date.ToOleDate(), 36526.0);
    PackedDate back(0);
    back.FromOleDate(36526.75, true);
    EXPECT_EQ(back.GetWord(), date.GetWord());
    back.FromOleDate(36526.0, false);
    EXPECT_EQ(back.GetWord(), 0xFFFFFFFFu);
    back.FromOleDate(1e12, true);
    EXPECT_EQ(back.GetWord(), 0xFFFFFFFFu);
    PackedTime time;
    time.FromOleDate(36526.75, true);
    EXPECT_EQ(time.GetHours(), 18u);
}

// Known OLE day numbers: a missing day or month counts as the first, and the months on either
// side of the leap day are counted through it.
TEST(PackedDate, OleDatesOfPartialDatesAndAroundTheLeapDayAreKnownDays) {
    const struct {
        const char* text;
        double ole;
    } cases[] = {
        {"2000", 36526.0},       {"02.2000", 36557.0},    {"15.01.2000", 36540.0},
        {"15.02.2000", 36571.0}, {"29.02.2000", 36585.0}, {"01.03.2000", 36586.0},
        {"28.02.1999", 36219.0}, {"01.03.1999", 36220.0},
    };
    for (const auto& c : cases) {
        PackedDate date(0);
        date.FromText(c.text);
        EXPECT_DOUBLE_EQ(date.ToOleDate(), c.ole) << c.text;
        PackedDate back(0);
        back.FromOleDate(c.ole, true);
        EXPECT_EQ(back.GetDay(), date.GetDay() == 0 ? 1u : date.GetDay()) << c.text;
    }
}

// The convertible range runs from 1 January 100 up to, not including, 1 January 10000.
TEST(PackedDate, OleDatesAreConvertedExactlyInsideTheRange) {
    PackedDate date(0);
    date.FromOleDate(-657434.0, true);
    EXPECT_STREQ(date.ToText().GetStr(), "01.01.0100");
    date.FromOleDate(-657434.01, true);
    EXPECT_EQ(date.GetWord(), 0xFFFFFFFFu);
    date.FromOleDate(2958465.0, true);
    EXPECT_STREQ(date.ToText().GetStr(), "31.12.9999");
    date.FromOleDate(2958466.0, true);
    EXPECT_EQ(date.GetWord(), 0xFFFFFFFFu);
}

TEST(PackedDate, EachDayOfTheWeekHasItsNameAndOthersHaveNone) {
    const std::int32_t messages[7] = {2932, 2933, 2934, 2935, 2936, 2937, 2931};
    for (int day = 0; day < 7; ++day) {
        EXPECT_STREQ(PackedDate::DayName(day).GetStr(), GetMessageText(messages[day]).GetStr())
            << day;
        EXPECT_STRNE(PackedDate::DayName(day).GetStr(), "?Day?") << day;
    }
    EXPECT_STREQ(PackedDate::DayName(-1).GetStr(), "?Day?");
    EXPECT_STREQ(PackedDate::DayName(7).GetStr(), "?Day?");
}

TEST(PackedTime, FromTextClampsAndScalesFractions) {
    const struct {
        const char* text;
        unsigned h, m, s, hs;
    } cases[] = {
        {"1:02:03.5", 1, 2, 3, 50}, {"75", 0, 0, 59, 0},
        {"-3:10", 0, 0, 10, 0},     {"0:99:01.05", 0, 59, 1, 5},
        {"300:1:1", 255, 1, 1, 0},  {"7.123", 0, 0, 7, 12},
        {"", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        PackedTime time(0xFFFFFFFF);
        time.FromText(c.text);
        EXPECT_EQ(time.GetHours(), c.h) << c.text;
        EXPECT_EQ(time.GetMinutes(), c.m) << c.text;
        EXPECT_EQ(time.GetSeconds(), c.s) << c.text;
        EXPECT_EQ(time.GetHundredths(), c.hs) << c.text;
    }
}

TEST(PackedTime, ToTextLeavesOutLeadingZeroFieldsInShortMode) {
    const struct {
        unsigned h, m, s;
        int mode;
        const char* text;
    } cases[] = {
        {0, 0, 7, 1, "7"},       {0, 3, 7, 1, "3:07"},    {1, 3, 7, 1, "1:03:07"},
        {0, 0, 7, 0, "0:00:07"}, {1, 0, 7, 1, "1:00:07"}, {12, 34, 56, 0, "12:34:56"},
    };
    for (const auto& c : cases) {
        PackedTime time;
        time.SetFields(c.h, c.m, c.s, 0);
        EXPECT_STREQ(time.ToText(c.mode, false).GetStr(), c.text);
    }
    PackedTime tenths;
    tenths.SetFields(0, 0, 5, 47);
    EXPECT_STREQ(tenths.ToText(1, true).GetStr(), "5.4");
    EXPECT_STREQ(tenths.ToShortText().GetStr(), "00:00");
}

TEST(PackedTime, CountsRoundAndSplit) {
    PackedTime time;
    time.SetFields(0, 0, 1, 49);
    EXPECT_EQ(time.ToSeconds(), 1u);
    time.SetFields(0, 0, 1, 50);
    EXPECT_EQ(time.ToSeconds(), 2u);
    time.SetHundredths(366100);
    EXPECT_EQ(time.GetHours(), 1u);
    EXPECT_EQ(time.GetMinutes(), 1u);
    EXPECT_EQ(time.GetSeconds(), 1u);
    EXPECT_EQ(time.GetHundredths(), 0u);
    EXPECT_EQ(time.ToHundredths(), 366100u);
    EXPECT_EQ(time.ToMinutes(), 61u);
    time.SetTime(Time(-1020304));
    EXPECT_EQ(time.GetHours(), 1u);
    EXPECT_EQ(time.GetMinutes(), 2u);
    EXPECT_EQ(time.GetSeconds(), 3u);
    EXPECT_EQ(time.GetHundredths(), 4u);
}

// Fixes the local zone for one test and restores the previous one.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        const char* old = std::getenv("TZ");
        hadOld_ = old != nullptr;
        if (hadOld_)
            old_ = old;
        setenv("TZ", zone, 1);
    }
    ~ZoneScope() {
        if (hadOld_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
    }

private:
    bool hadOld_ = false;
    std::string old_;
};

TEST(TimeZoneConverter, ShiftsByWholeHoursBetweenZones) {
    ZoneScope zone("UTC0");
    EXPECT_EQ(LocalZoneOffsetMinutes(), 0);
    PackedDate date(0);
    date.SetFields(31, 12, 2020);
    PackedTime time;
    time.SetFields(23, 30, 0, 0);
    TimeZoneConverter fromEast(-150); // UTC+2:30 counts as two hours
    fromEast.ToLocalZone(date, time);
    EXPECT_STREQ(date.ToText().GetStr(), "31.12.2020");
    EXPECT_EQ(time.GetHours(), 21u);
    TimeZoneConverter toEast(-180);
    toEast.ToOtherZone(date, time);
    EXPECT_STREQ(date.ToText().GetStr(), "01.01.2021");
    EXPECT_EQ(time.GetHours(), 0u);
    EXPECT_EQ(time.GetMinutes(), 30u);
    PackedTime utc;
    time.ToUtc(utc);
    EXPECT_EQ(utc.GetWord(), time.GetWord());
}

} // namespace
