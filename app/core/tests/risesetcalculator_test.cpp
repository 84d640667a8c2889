/*
 * Tests rise and set times from the ground up: date, sidereal time and sun position against known
 * values, then RiseSetCalculator against python3-ephem, which runs as a child process. A
 * comparison computes its own times, asks the peer script for the same place, day and body, and
 * holds both as minutes after local midnight. An empty optional stands for a day without the
 * event, and both sides must agree on that before the minutes are compared.
 */
#include "app/core/sky/risesetcalculator.h"

#include "app/core/astronomy/sunposition.h"
#include "app/core/sky/skytime.h"
#include "common/testing/generouswait.h"
#include "platform/system/process.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

namespace {

// The day takes the low five bits, the month the next four and the year the rest: 21 June 2026
// gives 2026 * 512 + 6 * 32 + 21 = 1037525. Nothing is masked, so a month above 15 would spill
// into the year.
std::uint32_t PackedDay(unsigned year, unsigned month, unsigned day) {
    return year << 9 | month << 5 | day;
}

TEST(SkyPositionsTest, ModifiedJulianDateAndSiderealTime) {
    EXPECT_DOUBLE_EQ(ModifiedJulianDate(2000, 1, 1, 12), 51544.5);
    EXPECT_DOUBLE_EQ(ModifiedJulianDate(1858, 11, 17), 0);
    // The Gregorian calendar followed 4 October 1582 directly with 15 October, so the two dates
    // are one day apart.
    EXPECT_DOUBLE_EQ(ModifiedJulianDate(1582, 10, 15) - ModifiedJulianDate(1582, 10, 4), 1);
    // 1 January 2000, 0h UT: Greenwich mean sidereal time 6h 39m 52.27s.
    EXPECT_NEAR(GreenwichSiderealTime(51544.0) * 12 / M_PI, 6 + 39 / 60.0 + 52.27 / 3600, 1e-5);
}

TEST(SkyPositionsTest, TheSunStandsAtTheEquinoxAndTheSolstice) {
    // The sun's position takes Julian centuries since noon on 1 January 2000, which is day
    // 51544.5; a century has 36525 days.
    const double march = (ModifiedJulianDate(2026, 3, 20, 14, 46) - 51544.5) / 36525;
    double rightAscension = 0;
    double declination = 0;
    LowPrecisionSun(march, rightAscension, declination);
    EXPECT_NEAR(declination, 0, 0.001);
    // Right ascension wraps at a full circle, so a value just below 2 pi is as close to the
    // equinox as one just above zero.
    EXPECT_TRUE(rightAscension < 0.001 || rightAscension > 2 * M_PI - 0.001) << rightAscension;
    const double june = (ModifiedJulianDate(2026, 6, 21, 8, 24) - 51544.5) / 36525;
    LowPrecisionSun(june, rightAscension, declination);
    EXPECT_NEAR(declination * 180 / M_PI, 23.44, 0.01);
    EXPECT_NEAR(rightAscension * 12 / M_PI, 6, 0.01);
}

// A sunset in the day's last half minute rounds to the nearest minute only as far as 23:59:
// the time zone is moved a second at a time until Berlin's midsummer sunset passes midnight.
TEST(RiseSetCalculatorTest, ASunsetJustBeforeMidnightStaysInTheDaysLastMinute) {
    const std::uint32_t day = PackedDay(2026, 6, 21);
    PackedTime set;
    ASSERT_TRUE(RiseSetCalculator(52.52, 13.40, day, 0).GetSunset(set));
    const double universal = set.GetHours() + set.GetMinutes() / 60.0;
    int lastMinute = 0;
    for (int second = -180; second <= 180; ++second) {
        // For a sunset at 19:33 universal time the base zone would be 4.45 hours, which puts it at
        // local midnight. The sweep of three minutes either way leaves room for the first result
        // being in whole minutes.
        const double zone = 24 - universal + second / 3600.0;
        PackedTime local;
        if (!RiseSetCalculator(52.52, 13.40, day, zone).GetSunset(local))
            continue;
        ASSERT_LT(local.GetHours(), 24u)
            << "zone " << zone << " gives " << local.GetHours() << ":" << local.GetMinutes();
        lastMinute += local.GetHours() == 23 && local.GetMinutes() == 59;
    }
    // The minute before midnight was reached, for longer than the half minute rounding gives it.
    EXPECT_GT(lastMinute, 30);
}

// Rise and set of a place and day, compared with python3-ephem.
class RiseSetPeerTest : public ::testing::Test {
protected:
    struct Place {
        const char* name;
        double latitude;
        double longitude;
        unsigned year, month, day;
        double zone;
    };
    struct Times {
        std::optional<int> rise; // minutes after local midnight
        std::optional<int> set;
    };

    void SetUp() override {
        std::string probe;
        plat::ChildProcess python;
        if (!python.Start(kPython, {"-c", "import ephem; print('ok')"}) ||
            !python.ReadLine(probe, ardenix_testing::kGenerousWaitMs) || probe != "ok")
            GTEST_FAIL() << "python3-ephem is missing: install the package python3-ephem";
        python.End();
    }

    static Times PeerTimes(const Place& place, const char* body) {
        plat::ChildProcess python;
        Times times;
        const std::string script = std::string(ARDENIX_TEST_DATA) + "/sky/risesettimes.py";
        if (!python.Start(kPython,
                          {script, std::to_string(place.latitude), std::to_string(place.longitude),
                           std::to_string(place.year), std::to_string(place.month),
                           std::to_string(place.day), std::to_string(place.zone), body}))
            return times;
        std::string line;
        while (python.ReadLine(line, ardenix_testing::kGenerousWaitMs)) {
            std::istringstream words(line);
            std::string event, value;
            words >> event >> value;
            // A line holds an event and its minutes, or the word none, which leaves the optional
            // empty. The minutes may carry a fraction and are rounded, so 271.6 becomes 272.
            std::optional<int> minutes;
            if (value != "none")
                minutes = static_cast<int>(std::lround(std::stod(value)));
            (event == "rise" ? times.rise : times.set) = minutes;
        }
        python.End();
        return times;
    }

    static std::optional<int> Minutes(bool found, const PackedTime& time) {
        if (!found)
            return std::nullopt;
        return static_cast<int>(time.GetHours() * 60 + time.GetMinutes());
    }

    static void ExpectClose(const std::optional<int>& ours, const std::optional<int>& peer,
                            const std::string& what) {
        // ASSERT leaves this helper alone, not the calling test, so the remaining places are still
        // compared.
        ASSERT_EQ(ours.has_value(), peer.has_value()) << what;
        if (ours) {
            EXPECT_LE(std::abs(*ours - *peer), 2) << what << ": " << *ours << " vs " << *peer;
        }
    }

    static constexpr const char* kPython = "/usr/bin/python3";
};

TEST_F(RiseSetPeerTest, SunriseAndSunsetAgreeWithEphem) {
    const Place places[] = {
        {"equator", 0.0, 10.0, 2026, 3, 20, 1},
        {"Berlin midsummer", 52.52, 13.40, 2026, 6, 21, 2},
        {"Berlin midwinter", 52.52, 13.40, 2026, 12, 21, 1},
        {"Sydney", -33.87, 151.21, 2026, 12, 14, 11},
        {"Buenos Aires", -34.60, -58.38, 2026, 7, 1, -3},
        {"Tromso polar day", 69.65, 18.96, 2026, 6, 21, 2},
    };
    for (const Place& place : places) {
        const RiseSetCalculator calculator(place.latitude, place.longitude,
                                           PackedDay(place.year, place.month, place.day),
                                           place.zone);
        // The low 16 bits hold a marker that GetSunrise must leave as it is when it fills in the
        // time; the last check of the loop looks for it.
        PackedTime rise(0x0000ABCD);
        PackedTime set;
        // Minutes takes the time by reference and reads it in its body, so it sees what the call
        // in the first argument has filled in.
        const Times ours{Minutes(calculator.GetSunrise(rise), rise),
                         Minutes(calculator.GetSunset(set), set)};
        const Times peer = PeerTimes(place, "sun");
        ExpectClose(ours.rise, peer.rise, std::string(place.name) + " sunrise");
        ExpectClose(ours.set, peer.set, std::string(place.name) + " sunset");
        if (ours.rise) {
            EXPECT_EQ(rise.GetWord() & 0xFFFF, 0xABCDu) << place.name;
        }
    }
}

TEST_F(RiseSetPeerTest, MoonriseAndMoonsetAgreeWithEphem) {
    // The moon rises about fifty minutes later from one day to the next, so a local day can have
    // no moonrise or no moonset.
    const Place places[] = {
        {"Berlin", 52.52, 13.40, 2026, 5, 10, 2},
        {"equator", 0.0, 10.0, 2026, 9, 3, 1},
        {"Sydney", -33.87, 151.21, 2026, 2, 20, 11},
    };
    for (const Place& place : places) {
        const RiseSetCalculator calculator(place.latitude, place.longitude,
                                           PackedDay(place.year, place.month, place.day),
                                           place.zone);
        PackedTime rise;
        PackedTime set;
        const Times ours{Minutes(calculator.GetMoonrise(rise), rise),
                         Minutes(calculator.GetMoonset(set), set)};
        const Times peer = PeerTimes(place, "moon");
        ExpectClose(ours.rise, peer.rise, std::string(place.name) + " moonrise");
        ExpectClose(ours.set, peer.set, std::string(place.name) + " moonset");
    }
}

} // namespace
