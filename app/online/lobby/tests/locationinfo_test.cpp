// The sky information of the own place: the horizon watch's announcements, the report's
// altitude, direction and brightness texts, and the places of the bodies against the rise and
// set search.
#include "app/online/lobby/locationinfo.h"

#include "app/core/sky/skyclock.h"
#include "app/core/sky/skytime.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/geodatamanager.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/localplayeritem.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Both instants are Unix seconds. At the fixture's place they fall on different sides of the night
// test: IsNight() is true for this one and false for the summer one, and the tests assert that
// before they rely on it.
constexpr double kWinterNight = 1797894000; // 2026-12-21 23:00 UTC
constexpr double kSummerNoon = 1782043200;  // 2026-06-21 12:00 UTC

// Expected texts come from the catalogue by number, so the tests hold whatever wording the
// catalogue has.
std::string SkyText(std::int32_t number) {
    return GetMessageText(number).GetStr();
}

std::string Body(int body) {
    return LocationInfo::BodyName(body).GetStr();
}

// The members are built in this order and destroyed in reverse: the manager takes the address of
// the link, and the hearing takes the output and the manager, so each must be declared after what
// it uses.
class LocationInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The horizon watch runs because the own position is set, and the altitudes of the sky
        // report depend on it.
        manager.GetLocalPlayer()->data.geoPosition = {53.55, 9.99, 53};
        At(kWinterNight);
    }
    // The clock is shared by the whole process; without this a later test would still see the
    // fixed time of this one.
    void TearDown() override { SkyClock::Set({}); }
    static void At(double seconds) {
        // The seconds are captured by value, because the function stays installed after At() has
        // returned.
        SkyClock::Set([seconds] { return seconds; }, [] { return 0; });
    }
    LocationInfo& Sky() { return manager.GetGeoData()->GetLocationInfo(); }
    // Every body at the altitude, the one body at its own.
    static std::array<HorizonPlace, LocationInfo::kBodies> Places(double all, int body = -1,
                                                                  double its = 0) {
        std::array<HorizonPlace, LocationInfo::kBodies> places{};
        for (auto& place : places)
            place.altitude = all;
        // -1 stands for no exception; other values are body numbers and index the array directly.
        if (body >= 0)
            places[body].altitude = its;
        return places;
    }
    int Lines(const std::string& text) { return bed.output.Count(text); }

    LobbyTestBed bed;
    LobbyManagerWinLink link;
    LobbyManager manager{LogonIdentity("tester", "secret", SString()), &link};
    OutputHearing heard{bed.output, manager};
};

// A crossing is judged between two successive calls, from strictly below 0 to strictly above or
// the reverse. So -5 to 5 is a rise and 3 to -3 a setting, while 5, 0, 3 and -3, 0, -3 announce
// nothing in either step.
TEST_F(LocationInfoTest, TheWatchAnnouncesStrictCrossingsOfTheBrightBodiesOnly) {
    ASSERT_TRUE(Sky().IsNight());
    Sky().UpdateHorizon(Places(-5));
    EXPECT_TRUE(Sky().IsWatching()) << "the own position is set";
    EXPECT_EQ(bed.output.lines.size(), 0u) << "the first run never announces";
    // Everything rises at once: Mercury, the Earth and the outer planets stay silent.
    Sky().UpdateHorizon(Places(5));
    const std::string rises = SkyText(3156);
    EXPECT_EQ(Lines(rises), 6) << "the Sun, Venus, Mars, Jupiter, Saturn and the Moon";
    // The numbers left out, 0, 2, 4, 5, 6 and 10, are the six bodies counted above.
    for (const int silent : {1, 3, 7, 8, 9})
        EXPECT_EQ(Lines(Body(silent) + " " + rises), 0) << silent;
    EXPECT_EQ(Lines(Body(2) + " " + rises), 1);
    EXPECT_EQ(bed.output.last.colour, 10);
    // From exactly 0 is no crossing, either way.
    bed.output.lines.clear();
    Sky().UpdateHorizon(Places(0));
    EXPECT_EQ(Lines(SkyText(3157)), 0) << "down to exactly 0 is no setting";
    // The watch now remembers 0, not the 5 before it, so a body that stops at exactly 0 between
    // two calls is announced in neither step.
    Sky().UpdateHorizon(Places(3));
    EXPECT_EQ(Lines(rises), 0) << "up from exactly 0 is no rise";
    Sky().UpdateHorizon(Places(-3));
    EXPECT_EQ(Lines(SkyText(3157)), 6);
    bed.output.lines.clear();
    Sky().UpdateHorizon(Places(0));
    EXPECT_EQ(Lines(rises), 0) << "up to exactly 0 is no rise";
    Sky().UpdateHorizon(Places(-3));
    EXPECT_EQ(Lines(SkyText(3157)), 0) << "down from exactly 0 is no setting";
}

TEST_F(LocationInfoTest, VenusSettingInDaylightIsSilentTheSunIsNot) {
    At(kSummerNoon);
    ASSERT_FALSE(Sky().IsNight());
    Sky().UpdateHorizon(Places(10));
    // Venus alone goes from 10 to -1, the others stay where they were.
    Sky().UpdateHorizon(Places(10, 2, -1));
    EXPECT_EQ(Lines(SkyText(3157)), 0);
    Sky().UpdateHorizon(Places(10, 0, -1));
    EXPECT_EQ(Lines(Body(0) + " " + SkyText(3157)), 1);
    manager.GetGeoData()->SetOptions({false, true});
    // The Sun goes from -1 back to 10, which would be a rise. The lines were not cleared, so the
    // count of 0 also covers Venus, which came up again in daylight when the Sun was put down.
    Sky().UpdateHorizon(Places(10));
    EXPECT_EQ(Lines(SkyText(3156)), 0) << "AstroWeatherMessages off";
}

// The numbers are cut, not rounded, while the words follow the exact value: 19.99 shows 19 with
// the lower text, and 337.4 and 337.5 both show 337 under different directions. The direction
// sectors include their lower edge, so 22.4 still belongs to the one around 0 and 22.5 to the
// next.
TEST_F(LocationInfoTest, ReportTexts) {
    EXPECT_EQ(std::string(LocationInfo::AltitudeText(19.99).GetStr()),
              SkyText(3159) + " (Alt=19\xb0), ");
    EXPECT_EQ(std::string(LocationInfo::AltitudeText(20).GetStr()),
              SkyText(3160) + " (Alt=20\xb0), ");
    EXPECT_EQ(std::string(LocationInfo::AzimuthText(337.5).GetStr()),
              SkyText(3147) + " (AZ=337\xb0)");
    EXPECT_EQ(std::string(LocationInfo::AzimuthText(337.4).GetStr()),
              SkyText(3153) + " (AZ=337\xb0)");
    EXPECT_EQ(std::string(LocationInfo::AzimuthText(100).GetStr()),
              SkyText(3148) + " (AZ=100\xb0)");
    EXPECT_EQ(std::string(LocationInfo::AzimuthText(0).GetStr()), SkyText(3147) + " (AZ=0\xb0)");
    EXPECT_EQ(std::string(LocationInfo::AzimuthText(22.4).GetStr()),
              SkyText(3147) + " (AZ=22\xb0)");
    EXPECT_EQ(std::string(LocationInfo::AzimuthText(22.5).GetStr()),
              SkyText(3151) + " (AZ=22\xb0)");
    // Cutting goes towards zero and leaves no minus sign: -0.7 becomes 0, -4.2 becomes -4.
    EXPECT_EQ(std::string(LocationInfo::MagnitudeTextOf(-0.7).GetStr()), " 0m " + SkyText(3155));
    EXPECT_EQ(std::string(LocationInfo::MagnitudeTextOf(-4.2).GetStr()), " -4m " + SkyText(3155));
    // Body numbers end at 10; the next one gives an empty name.
    EXPECT_EQ(LocationInfo::BodyName(11).Len(), 0u);
    EXPECT_EQ(Body(10), SkyText(3133));
}

TEST_F(LocationInfoTest, MagnitudesOfTheBrightPlanets) {
    // Julian centuries since J2000, whose modified Julian date is 51544.5: 61395 - 51544.5 =
    // 9850.5 days, about 0.27.
    const double t = (ModifiedJulianDate(2026, 12, 21) - 51544.5) / 36525;
    // Venus is never fainter than -3.7, Jupiter lies between -3 and -1.5, Saturn between 1.5
    // and -0.6.
    EXPECT_LT(LocationInfo::VisualMagnitude(2, t), -3.6);
    EXPECT_GT(LocationInfo::VisualMagnitude(2, t), -5.0);
    EXPECT_LT(LocationInfo::VisualMagnitude(5, t), -1.5);
    EXPECT_GT(LocationInfo::VisualMagnitude(5, t), -3.0);
    EXPECT_LT(LocationInfo::VisualMagnitude(6, t), 1.6);
    EXPECT_GT(LocationInfo::VisualMagnitude(6, t), -0.6);
    EXPECT_EQ(LocationInfo::VisualMagnitude(0, t), 0);
}

TEST_F(LocationInfoTest, TheSkyReportListsTheRisesAndTheBodiesAboveTheHorizon) {
    Sky().WriteSkyReport();
    ASSERT_GE(bed.output.lines.size(), 2u);
    // rfind with position 0 finds the text at the very start or not at all, so this checks how the
    // line begins.
    EXPECT_EQ(bed.output.lines[0].rfind(SkyText(3144), 0), 0u) << bed.output.lines[0];
    EXPECT_NE(bed.output.lines[0].find(SkyText(3143)), std::string::npos);
    EXPECT_EQ(bed.output.last.colour, 15);
    // At 23h in December the Sun is down: no Sun line, no Mercury line.
    EXPECT_FALSE(bed.output.Has(Body(0) + ": "));
    EXPECT_FALSE(bed.output.Has(Body(1)));
    // The Moon's altitude is taken from the same object at the same fixed time, so the expectation
    // needs no altitude written into the test.
    const HorizonPlace moon = Sky().AltAzimuth(10);
    EXPECT_EQ(bed.output.Has(Body(10) + ": "), moon.altitude > 0);
    // Has() would otherwise still find the lines of the winter report.
    bed.output.lines.clear();
    At(kSummerNoon);
    Sky().WriteSkyReport();
    EXPECT_TRUE(bed.output.Has(Body(0) + ": " + SkyText(3160))) << "the Sun high at noon in June";
}

} // namespace
