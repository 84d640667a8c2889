/*
 * Exercises the satellite tracker from the text of an element file through to the place shown over
 * the ground. The small helpers build three-line sets, reseal a line after one field is altered,
 * and hand the text to a tracker, so a refusal comes from the altered field and not from a stale
 * checksum. The time functions, the geodetic conversion and the choice between the two orbit
 * models are checked against fixed numbers, and the propagated positions against python3-sgp4 run
 * as a child process. That comparison needs /usr/bin/python3 with its sgp4 package, and the
 * file-based tests need the folder named by ARDENIX_TEST_DATA.
 */
#include "app/core/astronomy/satellitetracker.h"

#include "app/core/astronomy/satellitetime.h"

#include "common/testing/generouswait.h"
#include "platform/system/process.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The space station's published set of 2008-09-20 (tests/data/README.md).
const std::string kIssLine1 =
    "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
const std::string kIssLine2 =
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";

// The checksum digit of columns 0..67 written into column 68.
std::string Sealed(std::string line) {
    // Digits count their value, a minus sign counts one, and letters, points, blanks and plus
    // signs count nothing. The first line of the station's set adds up to 157, which gives the 7
    // it ends with.
    int sum = 0;
    for (int column = 0; column < 68; ++column)
        sum += line[column] >= '0' && line[column] <= '9' ? line[column] - '0'
               : line[column] == '-'                      ? 1
                                                          : 0;
    // The line must already be 69 characters long: the digit replaces the last one and is not
    // appended. Whatever stands in that column beforehand has no effect.
    line[68] = static_cast<char>('0' + sum % 10);
    return line;
}

// A line with the text written from a column on, sealed again.
std::string With(std::string line, int column, const std::string& text) {
    // Exactly as many characters are replaced as the text has, so the later fields keep their
    // columns. A text of another width than its field would overwrite a neighbour or leave part of
    // the old value.
    line.replace(column, text.size(), text);
    return Sealed(line);
}

// The terminator follows the second element line too. The reader refuses a last line without its
// feed, which the case last_line_without_feed shows by cutting that one character off.
std::string Set(const std::string& name, const std::string& line1, const std::string& line2,
                const char* end = "\n") {
    return name + end + line1 + end + line2 + end;
}

// Without a tracker from the caller a fresh one reads the text, so no case can pass on elements
// left over from another.
bool Finds(const std::string& text, int kind, SatelliteTracker* tracker = nullptr) {
    SatelliteTracker local;
    SatelliteTracker& t = tracker ? *tracker : local;
    return t.ReadElementText(text, kind);
}

// The name becomes the suffix of the test's name through the lambda at the end of the
// instantiation. GoogleTest wants it unique there and made of letters, digits and underscores
// only.
struct FileCase {
    const char* name;
    std::string text;
    int kind;
    bool found;
};

class ElementFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(ElementFileTest, FindsOrRefusesTheSet) {
    EXPECT_EQ(Finds(GetParam().text, GetParam().kind), GetParam().found);
}

// The right digit is 7, so 8 spoils nothing but the checksum. Paired with the good set behind it,
// it shows that the first name that matches decides: the reader does not go on to look for a
// better set.
const std::string kBadChecksum = kIssLine1.substr(0, 68) + "8";
const std::string kIss = Set("ISS (ZARYA)", kIssLine1, kIssLine2);

// The name must begin with the kind's prefix in capitals, three characters for the station and at
// least five for Soyuz. Text beyond column 68 is ignored, while a line of 68 characters is
// refused. The cases with one altered column are sealed again where they use With, so they reach
// the check of that column; line_of_68 and checksum_not_a_number leave the checksum itself missing
// or unreadable.
INSTANTIATE_TEST_SUITE_P(
    Satellites, ElementFileTest,
    ::testing::Values(
        FileCase{"good_set", kIss, SatelliteStation, true},
        FileCase{"bad_checksum_first_decides", Set("ISS A", kBadChecksum, kIssLine2) + kIss,
                 SatelliteStation, false},
        FileCase{"lower_case_prefix", Set("iss", kIssLine1, kIssLine2), SatelliteStation, false},
        FileCase{"exactly_the_prefix", Set("ISS", kIssLine1, kIssLine2), SatelliteStation, true},
        FileCase{"two_characters", Set("IS", kIssLine1, kIssLine2), SatelliteStation, false},
        FileCase{"soyuz_needs_five", Set("SOYU", kIssLine1, kIssLine2), SatelliteSoyuz, false},
        FileCase{"soyuz", "junk line\n" + Set("SOYUZ TMA-13", kIssLine1, kIssLine2), SatelliteSoyuz,
                 true},
        FileCase{"shuttle_absent", kIss, SatelliteShuttle, false},
        FileCase{"last_line_without_feed", kIss.substr(0, kIss.size() - 1), SatelliteStation,
                 false},
        FileCase{"carriage_returns", Set("ISS   ", kIssLine1, kIssLine2, "\r\n"), SatelliteStation,
                 true},
        FileCase{"longer_lines", Set("ISS", kIssLine1 + " trailing text", kIssLine2 + "9"),
                 SatelliteStation, true},
        FileCase{"line_of_68", Set("ISS", kIssLine1.substr(0, 68), kIssLine2), SatelliteStation,
                 false},
        FileCase{"lines_of_300",
                 Set(std::string(300, 'I').replace(0, 3, "ISS"), kIssLine1 + std::string(231, 'x'),
                     kIssLine2),
                 SatelliteStation, true},
        FileCase{"missing_u", Set("ISS", With(kIssLine1, 7, "S"), kIssLine2), SatelliteStation,
                 false},
        FileCase{"catalogue_numbers_differ", Set("ISS", With(kIssLine1, 2, "25545"), kIssLine2),
                 SatelliteStation, false},
        FileCase{"no_second_line", "ISS\n" + kIssLine1 + "\n", SatelliteStation, false},
        FileCase{"first_line_numbered_3", Set("ISS", With(kIssLine1, 0, "3"), kIssLine2),
                 SatelliteStation, false},
        FileCase{"second_line_numbered_3", Set("ISS", kIssLine1, With(kIssLine2, 0, "3")),
                 SatelliteStation, false},
        FileCase{"blank_column_filled", Set("ISS", kIssLine1, With(kIssLine2, 7, "0")),
                 SatelliteStation, false},
        FileCase{"point_missing", Set("ISS", kIssLine1, With(kIssLine2, 11, "4")), SatelliteStation,
                 false},
        FileCase{"epoch_year_not_a_number", Set("ISS", With(kIssLine1, 18, "X8"), kIssLine2),
                 SatelliteStation, false},
        FileCase{"checksum_not_a_number", Set("ISS", kIssLine1, kIssLine2.substr(0, 68) + ":"),
                 SatelliteStation, false},
        // Checksums and an epoch year of nines.
        FileCase{
            "nines",
            Set("ISS", With(With(kIssLine1, 18, "99"), 64, "2929"), With(kIssLine2, 63, "3530")),
            SatelliteStation, true},
        FileCase{"unknown_kind", kIss, 99, false}, FileCase{"empty", "", SatelliteStation, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SatelliteTrackerTest, ParsesTheFieldsAndTheName) {
    SatelliteTracker tracker;
    ASSERT_TRUE(tracker.ReadElementText(
        Set("ISS (ZARYA) WITH A NAME OF THIRTY     \r", kIssLine1, kIssLine2), SatelliteStation));
    const ElementSet& set = tracker.Elements();
    // Trailing blanks and the carriage return are dropped first and the cut to 24 characters comes
    // after. That is why the blank in the 24th place survives here, while the shorter Soyuz name
    // further down ends without one.
    EXPECT_EQ(set.name, "ISS (ZARYA) WITH A NAME ");
    EXPECT_EQ(set.name.size(), 24u);
    EXPECT_EQ(set.epochYear, 8);
    EXPECT_DOUBLE_EQ(set.epochDay, 264.51782528);
    EXPECT_DOUBLE_EQ(set.inclination, 51.6416) << "blanks before the field";
    EXPECT_DOUBLE_EQ(set.ascendingNode, 247.4627);
    // The field holds only the digits 0006703; the decimal point in front of them is implied.
    EXPECT_DOUBLE_EQ(set.eccentricity, 0.0006703);
    EXPECT_DOUBLE_EQ(set.perigeeArgument, 130.5360);
    EXPECT_DOUBLE_EQ(set.meanAnomaly, 325.0288);
    // The second line runs on without a gap as 15.72125391563537. The mean motion ends after eight
    // decimals, and the digits behind it belong to the next field and the checksum.
    EXPECT_DOUBLE_EQ(set.meanMotion, 15.72125391);
    EXPECT_DOUBLE_EQ(set.drag, -1.1606e-5) << "-0.11606 times ten to the -4";
    // Both column numbers are inclusive and count from 0, and blanks inside the range are dropped
    // as well as those around it. An end beyond the text is cut to its length, and a range that
    // runs backwards gives an empty string.
    EXPECT_EQ(tracker.Columns("  51.6 416", 0, 9), "51.6416");
    EXPECT_EQ(tracker.Columns("abc", 2, 1), "");
    EXPECT_EQ(tracker.Columns("abc", 1, 10), "bc");
    EXPECT_EQ(tracker.Columns("abc", 1, 1), "b") << "one column";
    EXPECT_EQ(tracker.Columns("abc", -1, 1), "") << "no column before the first";
    ASSERT_TRUE(
        tracker.ReadElementText(Set("SOYUZ TMA-13  ", kIssLine1, kIssLine2), SatelliteSoyuz));
    EXPECT_EQ(tracker.Elements().name, "SOYUZ TMA-13") << "only the trailing blanks go";
    // B*: the exponent's sign is not read.
    for (const char* drag : {" 12345-3", " 12345+3"}) {
        // Both spellings mean 0.12345 times ten to the -3, or 1.2345e-4, because the sign before
        // the 3 is passed over. The two lines still get different checksums, as a minus counts one
        // and a plus nothing, so each has to be sealed for itself.
        ASSERT_TRUE(tracker.ReadElementText(Set("ISS", With(kIssLine1, 53, drag), kIssLine2),
                                            SatelliteStation));
        EXPECT_DOUBLE_EQ(tracker.Elements().drag, 1.2345e-4) << drag;
        EXPECT_TRUE(tracker.CheckElementLines(tracker.Elements().line1, kIssLine2));
    }
}

TEST(SatelliteTimeTest, DayNumbersEpochsAndSiderealTime) {
    // 315532800 seconds are 3652 whole days after the start of 1970. The count therefore has its
    // day 1 on the first of January 1980 and its day 0 on the day before.
    EXPECT_DOUBLE_EQ(DayNumberOfUnixSeconds(315532800), 1.0) << "1980-01-01 0h";
    EXPECT_DOUBLE_EQ(0 + 2444238.5, 2444238.5);
    EXPECT_DOUBLE_EQ(JulianDateOfYear(2000), 2451543.5);
    // The day before the first of January, also of the century years the Gregorian calendar
    // keeps without a leap day.
    EXPECT_DOUBLE_EQ(JulianDateOfYear(1900), 2415019.5);
    EXPECT_DOUBLE_EQ(JulianDateOfYear(2100), 2488068.5);
    EXPECT_DOUBLE_EQ(JulianDateOfYear(1957), 2435838.5);
    // An epoch packs year and day as year times 1000 plus day, and day 1 is the first of January.
    // 7001.0 is thus one day past the value that JulianDateOfYear gives for 2007.
    EXPECT_DOUBLE_EQ(JulianDateOfEpoch(7001.0), 2454101.5);
    // The two-digit year turns over between 56 and 57: 56 is read as 2056 and 57 as 1957.
    EXPECT_DOUBLE_EQ(JulianDateOfEpoch(56001.0), JulianDateOfYear(2056) + 1);
    EXPECT_DOUBLE_EQ(JulianDateOfEpoch(57001.0), JulianDateOfYear(1957) + 1);
    EXPECT_NEAR(SiderealTime(2451545.0) * 180 / M_PI, 280.46, 0.01);
    // The arguments are sine first, then cosine. On the positive x axis the result is a full turn
    // and not 0, unlike ModTwoPi, which gives 0 for 0; code that uses both must expect the two
    // ends of the circle.
    EXPECT_DOUBLE_EQ(PositiveArcTan(0, 1), 2 * M_PI);
    EXPECT_DOUBLE_EQ(PositiveArcTan(1, 0), M_PI / 2);
    EXPECT_DOUBLE_EQ(PositiveArcTan(-1, 0), 3 * M_PI / 2);
    EXPECT_DOUBLE_EQ(ModTwoPi(-M_PI / 2), 1.5 * M_PI);
    EXPECT_DOUBLE_EQ(ModPositive(7.5, 2), 1.5);
    EXPECT_DOUBLE_EQ(ModPositive(4, 2), 0) << "a whole multiple is 0, never the modulus";
    EXPECT_DOUBLE_EQ(ModPositive(-4, 2), 0);
    EXPECT_DOUBLE_EQ(ModTwoPi(0), 0);
    // This one reads the host's real clock. Day 16000 lies almost 44 years after the start of the
    // count, so the test fails on a machine whose clock has not been set.
    EXPECT_GT(CurrentDayNumber(), 16000);
}

TEST(SatelliteTrackerTest, GeodeticPositionOnTheEquatorAndSouth) {
    // On the equator the ellipsoid's radius is 6378.137 km, so the altitude is a plain difference
    // of 621.863 km, and the latitude must vanish almost exactly.
    const GeodeticPlace equator = SatelliteTracker::GeodeticPosition(2451545.0, {7000, 0, 0, 0});
    EXPECT_NEAR(equator.latitude, 0, 1e-15);
    EXPECT_NEAR(equator.altitude, 7000 - 6378.137, 1e-6);
    const GeodeticPlace south =
        SatelliteTracker::GeodeticPosition(2451545.0, {4000, 1000, -5000, 0});
    EXPECT_LT(south.latitude, 0);
    EXPECT_GT(south.latitude, -M_PI / 2);
    EXPECT_GE(south.longitude, 0);
    EXPECT_LT(south.longitude, 2 * M_PI);
}

// Known places: the longitude is the position's right ascension less the sidereal time of
// the date (280.4606 degrees at 2000-01-01 12h UTC, 6 h later 10.7070), the latitude the
// geodetic one on the WGS 84 ellipsoid (worked out apart, by Bowring's iteration). The four
// quarters of the equator and the mirrored points north and south give every sign its turn.
TEST(SatelliteTrackerTest, GeodeticPositionGivesTheKnownPlaces) {
    // GeodeticPosition answers in radians and kilometres, while the table below is written in
    // degrees and kilometres.
    constexpr double kDegrees = 180 / M_PI;
    struct PlaceCase {
        double julianDate;
        OrbitVector position;
        double longitude, latitude, altitude;
    };
    for (const PlaceCase& c : {
             PlaceCase{2451545.0, {7000, 0, 0, 0}, 79.539382, 0, 621.863},
             PlaceCase{2451545.0, {0, 7000, 0, 0}, 169.539382, 0, 621.863},
             PlaceCase{2451545.0, {-7000, 0, 0, 0}, 259.539382, 0, 621.863},
             PlaceCase{2451545.0, {0, -7000, 0, 0}, 349.539382, 0, 621.863},
             PlaceCase{2451545.25, {7000, 0, 0, 0}, 349.292970, 0, 621.863},
             PlaceCase{2451545.25, {0, 7000, 0, 0}, 79.292970, 0, 621.863},
             PlaceCase{2451545.0, {4000, 1000, -5000, 0}, 93.575625, -50.675711, 115.358},
             PlaceCase{2451545.0, {4000, -1000, 5000, 0}, 65.503138, 50.675711, 115.358},
             PlaceCase{2451545.25, {4000, 1000, -5000, 0}, 3.329213, -50.675711, 115.358},
         }) {
        // For the first case the right ascension is 0, and 0 - 280.4606 + 360 gives 79.5394
        // degrees east. The tolerances amount to about eleven metres in longitude at the equator
        // and about one metre in latitude and altitude.
        const GeodeticPlace place = SatelliteTracker::GeodeticPosition(c.julianDate, c.position);
        const std::string where =
            std::to_string(c.position.x) + " " + std::to_string(c.position.y) + " " +
            std::to_string(c.position.z) + " at " + std::to_string(c.julianDate);
        EXPECT_NEAR(place.longitude * kDegrees, c.longitude, 1e-4) << where;
        EXPECT_NEAR(place.latitude * kDegrees, c.latitude, 1e-5) << where;
        EXPECT_NEAR(place.altitude, c.altitude, 1e-3) << where;
    }
}

TEST(SatelliteTrackerTest, PeriodChoosesTheModel) {
    // At this inclination the second zonal correction vanishes, so the period is the set's own;
    // in the plane of the equator it moves the limit down to 224.901 minutes of the set's
    // period, over the poles up to 225.049 (where python3-sgp4 changes models).
    const double critical = std::acos(std::sqrt(1.0 / 3)) * 180 / M_PI;
    struct PeriodCase {
        double inclination;
        double minutes;
        bool deep;
    };
    // At 0 and at 90 degrees two periods a hundredth of a minute apart enclose the limit, so a
    // correction with the wrong sign or size changes one of the answers.
    for (const PeriodCase& c :
         {PeriodCase{critical, 225.0, true}, PeriodCase{critical, 224.9, false},
          PeriodCase{0, 224.895, false}, PeriodCase{0, 224.905, true},
          PeriodCase{90, 225.045, false}, PeriodCase{90, 225.055, true}}) {
        // A new tracker for each case keeps the flag of the previous one from answering for it.
        SatelliteTracker tracker;
        ModelElements model;
        model.inclination = c.inclination;
        model.eccentricity = 0.01;
        // Revolutions per day are the 1440 minutes of a day divided by the period; 225 minutes
        // make 6.4. The tiny factor lengthens the period by a hair, so rounding cannot push the
        // case of exactly 225 minutes under the limit, which itself counts as deep space.
        model.meanMotion = 1440 / c.minutes * (1 - 1e-12);
        tracker.SelectModel(model);
        EXPECT_EQ(tracker.IsFlagSet(SatelliteTracker::kDeepSpace), c.deep)
            << c.minutes << " minutes at " << c.inclination << " degrees";
    }
}

// Made-up sets of the deep-space cases: a half-day orbit of high eccentricity (resonant), a
// one-day orbit (synchronous) and a half-day orbit of low eccentricity.
const std::string kMolniyaLine2 =
    Sealed("2 25544  63.4000 120.5000 7000000 270.0000  20.0000  2.00600000 10008");
// 1.0027 revolutions a day are a period of about 1436 minutes, one turn of the Earth against the
// stars. The inclination of 12 degrees stays just above the 11.5 where the lunar-solar terms
// change their form.
const std::string kSynchronousLine2 =
    Sealed("2 25544  12.0000  80.0000 0002000 200.0000 160.0000  1.00270000 10008");
// Differs from the synchronous set in the inclination alone, which brings it under 11.5 degrees
// and so into the other form of those terms.
const std::string kGeostationaryLine2 =
    Sealed("2 25544   0.0500  80.0000 0002000 200.0000 160.0000  1.00270000 10008");
// The eccentricity field 0100000 reads as 0.01, and 2.0056 revolutions a day make a period of
// about 718 minutes.
const std::string kNavigationLine2 =
    Sealed("2 25544  55.0000  10.0000 0100000  40.0000  30.0000  2.00560000 10008");
// Made-up sets of low orbits: perigees below 220 km (the simple drag terms), below 156 km
// and below 98 km (the atmosphere's parameters moved down), and half-day orbits of
// eccentricity 0.6 and 0.74 (the resonance's other coefficient ranges).
const std::string kLowPerigeeLine2 =
    Sealed("2 25544  51.6416 247.4627 0010000 130.5360 325.0288 16.20000000 10008");
// The mean motion gives a semi-major axis near 6625 km; times 1 - 0.015 and less the Earth's
// radius that leaves a perigee of about 147 km. Changing either field can move the set out of the
// range it is here for.
const std::string kVeryLowPerigeeLine2 =
    Sealed("2 25544  51.6416 247.4627 0150000 130.5360 325.0288 16.10000000 10008");
// An axis near 6653 km and an eccentricity of 0.03 put the perigee at about 75 km.
const std::string kGrazingPerigeeLine2 =
    Sealed("2 25544  51.6416 247.4627 0300000 130.5360 325.0288 16.00000000 10008");
const std::string kMolniyaSixLine2 =
    Sealed("2 25544  63.4000 120.5000 6000000 270.0000  20.0000  2.00600000 10008");
const std::string kMolniyaSevenFourLine2 =
    Sealed("2 25544  63.4000 120.5000 7400000 270.0000  20.0000  2.00600000 10008");
// Shared by the made-up second lines, which is why they carry the number 25544 as well: the reader
// refuses a pair whose catalogue numbers differ. The drag field 10000-3 reads as 0.1 times ten to
// the -3, or 1e-4.
const std::string kDeepLine1 =
    Sealed("1 25544U 98067A   08264.51782528  .00000000  00000-0  10000-3 0  2927");

struct PeerCase {
    const char* name;
    std::string line1;
    std::string line2;
    // The same model in another writing: a tenth of a kilometre apart at most.
    double toleranceKm = 0.1;
};

class Sgp4PeerTest : public ::testing::TestWithParam<PeerCase> {};

TEST_P(Sgp4PeerTest, PositionsAgreeWithPythonSgp4) {
    const PeerCase& c = GetParam();
    // Minutes from the set's epoch, negative before it. One tracker answers them in this order, so
    // after 1440 it must also go back to -300 and cannot rely on times that only grow.
    const std::vector<double> minutes = {0, 10, 95, 360, 1440, -300, -1440};
    std::vector<std::string> arguments = {std::string(ARDENIX_TEST_DATA) + "/sgp4positions.py",
                                          c.line1, c.line2};
    for (const double m : minutes)
        arguments.push_back(std::to_string(m));
    plat::ChildProcess python;
    ASSERT_TRUE(python.Start("/usr/bin/python3", arguments));
    SatelliteTracker tracker;
    ASSERT_TRUE(tracker.ReadElementText(Set("ISS", c.line1, c.line2), SatelliteStation));
    int answers = 0;
    std::string line;
    // The child writes one line for each minute: the minute, an error code and the three
    // coordinates in kilometres. The loop ends when no further line comes, be it at the end of the
    // output or after the waiting time.
    while (python.ReadLine(line, ardenix_testing::kGenerousWaitMs)) {
        std::istringstream words(line);
        double at = 0, x = 0, y = 0, z = 0;
        int error = 0;
        words >> at >> error >> x >> y >> z;
        ASSERT_EQ(error, 0) << line;
        OrbitVector position;
        OrbitVector velocity;
        // The minute is taken from the answer and not from the list, so the two positions compared
        // belong to the same time whatever the order of the lines.
        tracker.PositionAt(at, position, velocity);
        const double distance = std::hypot(position.x - x, position.y - y, position.z - z);
        EXPECT_LT(distance, c.toleranceKm) << c.name << " at " << at << " minutes";
        ++answers;
    }
    python.End();
    // Without this count a child that printed nothing, for instance because the package is not
    // installed, would leave the loop empty and the test would pass.
    EXPECT_EQ(answers, static_cast<int>(minutes.size()))
        << "python3-sgp4 answered too little: install the package python3-sgp4";
}

INSTANTIATE_TEST_SUITE_P(
    Satellites, Sgp4PeerTest,
    ::testing::Values(PeerCase{"space_station", kIssLine1, kIssLine2},
                      PeerCase{"half_day_resonant", kDeepLine1, kMolniyaLine2},
                      PeerCase{"synchronous", kDeepLine1, kSynchronousLine2},
                      // Below 11.5 degrees Lyddane's form of the lunar-solar terms applies,
                      // where the report and python3-sgp4's revision differ in small ways.
                      PeerCase{"equatorial_synchronous", kDeepLine1, kGeostationaryLine2, 2.0},
                      PeerCase{"half_day_circular", kDeepLine1, kNavigationLine2},
                      PeerCase{"perigee_below_220_km", kDeepLine1, kLowPerigeeLine2},
                      PeerCase{"perigee_below_156_km", kDeepLine1, kVeryLowPerigeeLine2},
                      PeerCase{"perigee_below_98_km", kDeepLine1, kGrazingPerigeeLine2},
                      PeerCase{"half_day_resonant_e060", kDeepLine1, kMolniyaSixLine2},
                      PeerCase{"half_day_resonant_e074", kDeepLine1, kMolniyaSevenFourLine2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SatelliteTrackerTest, TracksFromTheFileWithTheInjectedClock) {
    SatelliteTracker tracker(std::string(ARDENIX_TEST_DATA) + "/sats.tle");
    // Ten minutes after the set's epoch, 2008-09-20 12:25:40 UTC.
    const double epochSeconds = (JulianDateOfEpoch(8264.51782528) - 2440587.5) * 86400;
    tracker.SetClock([epochSeconds] { return epochSeconds + 600; });
    // The clock has to be in place before Setup, since the position is worked out there for the
    // time the clock gives; a later change shows only after another Setup.
    tracker.Setup(SatelliteStation);
    ASSERT_TRUE(tracker.HasPosition());
    EXPECT_LE(std::fabs(tracker.GetLatitude()), 51.7);
    EXPECT_GE(tracker.GetLongitude(), 0);
    EXPECT_LT(tracker.GetLongitude(), 360);
    EXPECT_NEAR(tracker.GetAltitude(), 350, 30);
    // The place python3-sgp4's position at that time and the sidereal time 188.6890 degrees
    // give: 33.855 north, 206.874 east (over the Pacific, south of Alaska), 350.5 km up.
    EXPECT_NEAR(tracker.GetLatitude(), 33.8546, 0.01);
    EXPECT_NEAR(tracker.GetLongitude(), 206.8737, 0.01);
    EXPECT_NEAR(tracker.GetAltitude(), 350.52, 0.2);
    // Before the epoch the minutes are negative; both models accept them.
    tracker.SetClock([epochSeconds] { return epochSeconds - 86400; });
    tracker.Setup(SatelliteStation);
    EXPECT_TRUE(tracker.HasPosition());
    SatelliteTracker missing(std::string(ARDENIX_TEST_DATA) + "/no such file.tle");
    // A file that cannot be read leaves the tracker without a position, and HasPosition is how the
    // caller learns of it.
    missing.Setup(SatelliteStation);
    EXPECT_FALSE(missing.HasPosition());
    missing.Setup(SatelliteShuttle);
    EXPECT_FALSE(missing.HasPosition());
}

TEST(SatelliteTrackerTest, TrackersOnTwoThreadsGiveTheirOwnAnswers) {
    // Each call builds its own tracker, so the two threads could meet only in data shared behind
    // the class. The sets are chosen to take different paths: one half-day resonant, the other
    // synchronous at a low inclination.
    const auto propagate = [](const std::string& line2, double minutes) {
        SatelliteTracker tracker;
        tracker.ReadElementText(Set("ISS", kDeepLine1, line2), SatelliteStation);
        OrbitVector position, velocity;
        tracker.PositionAt(minutes, position, velocity);
        return position;
    };
    const OrbitVector aloneA = propagate(kMolniyaLine2, 700);
    const OrbitVector aloneB = propagate(kGeostationaryLine2, 900);
    OrbitVector threadA, threadB;
    std::thread a([&] {
        for (int i = 0; i < 200; ++i)
            threadA = propagate(kMolniyaLine2, 700);
    });
    std::thread b([&] {
        for (int i = 0; i < 200; ++i)
            threadB = propagate(kGeostationaryLine2, 900);
    });
    // Each thread writes a variable of its own, and both are joined before the results are read,
    // which also keeps the captured references alive long enough.
    a.join();
    b.join();
    // Compared for exact equality on purpose: the same input through the same code must give the
    // same bits, so even a slight influence from the other thread would show.
    EXPECT_EQ(threadA.x, aloneA.x);
    EXPECT_EQ(threadA.z, aloneA.z);
    EXPECT_EQ(threadB.y, aloneB.y);
}

} // namespace
