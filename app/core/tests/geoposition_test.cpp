#include "app/core/nations/geoposition.h"

#include "app/core/data/databuffer.h"
#include "app/core/tests/catalogtestfolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct FormatRow {
    const char* name;
    GeoPosition position;
    const char* degMinSec;
    const char* decimal;
    const char* decimalShort;
};

class GeoPositionFormats : public testing::TestWithParam<FormatRow> {};

TEST_P(GeoPositionFormats, ComeOutAsShown) {
    const FormatRow& row = GetParam();
    EXPECT_EQ(std::string(row.position.FormatDegMinSec()), row.degMinSec);
    EXPECT_EQ(std::string(row.position.FormatDecimal()), row.decimal);
    EXPECT_EQ(std::string(row.position.FormatDecimalShort()), row.decimalShort);
}

INSTANTIATE_TEST_SUITE_P(Examples, GeoPositionFormats,
                         testing::Values(FormatRow{"Sydney",
                                                   {-33.8688, 151.2093, 0},
                                                   "33\xB0"
                                                   "52'08'' S  151\xB0"
                                                   "12'33'' E",
                                                   "33.8688 S, 151.2093 E",
                                                   "33.9 S, 151.2 E"},
                                         FormatRow{"Paris",
                                                   {48.8566, 2.3522, 0},
                                                   "48\xB0"
                                                   "51'24'' N  002\xB0"
                                                   "21'08'' E",
                                                   "48.8566 N, 2.3522 E",
                                                   "48.9 N, 2.4 E"},
                                         FormatRow{"SecondsDoNotCarry",
                                                   {10.99999, 0, 0},
                                                   "10\xB0"
                                                   "59'00'' N  000\xB0"
                                                   "00'00'' W",
                                                   "11.0000 N, 0.0000 W",
                                                   "11.0 N, 0.0 W"},
                                         FormatRow{"HalfDegreeWest",
                                                   {0, -0.5, 0},
                                                   "00\xB0"
                                                   "00'00'' N  000\xB0"
                                                   "30'00'' W",
                                                   "0.0000 N, 0.5000 W",
                                                   "0.0 N, 0.5 W"}),
                         [](const testing::TestParamInfo<FormatRow>& info) {
                             return std::string(info.param.name);
                         });

TEST(GeoPosition, IsSetByLatitudeOrLongitudeOnly) {
    EXPECT_FALSE(GeoPosition{}.IsSet());
    EXPECT_FALSE((GeoPosition{0, 0, 7}.IsSet()));
    EXPECT_TRUE((GeoPosition{0.0001, 0, 0}.IsSet()));
    EXPECT_TRUE((GeoPosition{0, -0.0001, 0}.IsSet()));
}

TEST(GeoPosition, ZeroReadsNorthAndWest) {
    const GeoPosition zero;
    EXPECT_EQ(zero.LatitudeLetter(), 'N');
    EXPECT_EQ(zero.LongitudeLetter(), 'W');
    EXPECT_TRUE(zero.IsNorth());
    EXPECT_FALSE(zero.IsWest());
    EXPECT_EQ((GeoPosition{-1, 1, 0}.LatitudeLetter()), 'S');
    EXPECT_EQ((GeoPosition{-1, 1, 0}.LongitudeLetter()), 'E');
}

// The 12 bytes of a position with the given nation, read back.
bool ReadsBackWithNation(std::int32_t nation, GeoPosition& out) {
    DataBuffer buffer;
    GeoPosition{12.5, -7.25, nation}.Write(buffer);
    EXPECT_EQ(buffer.GetDataLength(), 12);
    buffer.Rewind();
    const bool accepted = out.Read(buffer);
    EXPECT_EQ(out.latitude, 12.5);
    EXPECT_EQ(out.longitude, -7.25);
    EXPECT_EQ(out.nation, nation);
    return accepted;
}

TEST(GeoPosition, ReadAcceptsNationsUpTo454AndStoresTheRest) {
    GeoPosition out;
    EXPECT_TRUE(ReadsBackWithNation(0, out));
    EXPECT_TRUE(ReadsBackWithNation(454, out));
    EXPECT_FALSE(ReadsBackWithNation(455, out));
    EXPECT_FALSE(ReadsBackWithNation(-1, out));
}

TEST(GeoPosition, WireFormIsLittleEndianSinglesThenTheNation) {
    DataBuffer buffer;
    GeoPosition{1.0, -2.0, 0x01020304}.Write(buffer);
    const std::vector<std::uint8_t> expected{0x00, 0x00, 0x80, 0x3F, 0x00, 0x00,
                                             0x00, 0xC0, 0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.GetData(), buffer.GetData() + 12), expected);
}

TEST(GeoPosition, TravelsInSinglePrecision) {
    DataBuffer buffer;
    GeoPosition{48.85661, -179.99999, 3}.Write(buffer);
    buffer.Rewind();
    GeoPosition out;
    EXPECT_TRUE(out.Read(buffer));
    EXPECT_EQ(out.latitude, static_cast<double>(48.85661f));
    EXPECT_EQ(out.longitude, static_cast<double>(-179.99999f));
    EXPECT_NE(out.latitude, 48.85661);
}

TEST(GeoPosition, ReadPastThePayloadGivesZerosAndReadsNoMore) {
    DataBuffer buffer;
    buffer.WriteFloat(5.0f);
    buffer.Rewind();
    GeoPosition out{1, 1, 1};
    EXPECT_TRUE(out.Read(buffer));
    EXPECT_EQ(out.latitude, 5.0);
    EXPECT_EQ(out.longitude, 0.0);
    EXPECT_EQ(out.nation, 0);
    EXPECT_EQ(buffer.GetPosition(), 8);
}

TEST(GeoPosition, AnyPayloadValueGivesTextsAndDistances) {
    DataBuffer buffer;
    buffer.WriteFloat(4.0e36f);
    buffer.WriteFloat(std::numeric_limits<float>::quiet_NaN());
    buffer.WriteInt(0);
    buffer.Rewind();
    GeoPosition far;
    far.Read(buffer);
    EXPECT_EQ(far.LatitudeDegrees(), 1000000000);
    EXPECT_EQ(far.LongitudeDegrees(), 0);
    EXPECT_EQ(far.FormatDegMinSec().Len() > 0, true);
    EXPECT_EQ((GeoPosition{4.0e36, 0, 0}.ApproxMiles(GeoPosition{})),
              std::numeric_limits<int>::max());
    EXPECT_EQ(far.ApproxMiles(GeoPosition{}), 0);
}

TEST(GeoPosition, HemisphereSettersKeepTheMagnitude) {
    GeoPosition position{-20.0, 30.0, 0};
    position.SetLatitudeText("12.5");
    EXPECT_EQ(position.latitude, -12.5);
    position.SetNorth(true);
    EXPECT_EQ(position.latitude, 12.5);
    position.SetEast(false);
    EXPECT_EQ(position.longitude, -30.0);
    position.SetLongitudeText("-4");
    EXPECT_EQ(position.longitude, 4.0);
    position.SetLongitudeText("east");
    EXPECT_EQ(position.longitude, 0.0);
}

TEST(GeoPosition, ApproxMilesIsPlanar) {
    EXPECT_EQ((GeoPosition{0, 0, 0}.ApproxMiles(GeoPosition{1, 0, 0})), 69);
    EXPECT_EQ((GeoPosition{60, 0, 0}.ApproxMiles(GeoPosition{60, 1, 0})), 53);
    EXPECT_EQ((GeoPosition{0, 0, 0}.ApproxMiles(GeoPosition{3, 4, 0})), 296);
}

TEST(GeoPosition, DistanceToItselfIsZeroAndParisLondonAbout344) {
    const GeoPosition paris{48.8566, 2.3522, 0};
    EXPECT_EQ(paris.DistanceKm(paris), 0.0);
    EXPECT_NEAR(paris.DistanceKm(GeoPosition{51.5074, -0.1278, 0}), 344.0, 0.5);
}

TEST(GeoPosition, InterpolateEnds) {
    const GeoPosition a{10, 20, 5};
    const GeoPosition b{-30, 100, 6};
    EXPECT_NEAR(a.Interpolate(b, 0).latitude, 10, 1e-9);
    EXPECT_NEAR(a.Interpolate(b, 0).longitude, 20, 1e-9);
    EXPECT_NEAR(a.Interpolate(b, 1).latitude, -30, 1e-9);
    EXPECT_NEAR(a.Interpolate(b, 1).longitude, 100, 1e-9);
    EXPECT_EQ(a.Interpolate(b, 0.5).nation, 0);
    EXPECT_EQ(a.Interpolate(a, 0.5).latitude, 10);
}

// Runs GeodSolve (GeographicLib) on a sphere of radius 6378 km with the given extra options;
// one input line per question, one output line per answer.
std::vector<std::string> RunGeodSolve(const std::string& options, const std::string& input) {
    const std::filesystem::path file = UniqueTempPath("geodsolve");
    std::ofstream(file) << input;
    const std::string command =
        "GeodSolve -e 6378000 0 -p 6 " + options + " < " + file.string() + " 2>/dev/null";
    std::vector<std::string> lines;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, pipe))
            lines.emplace_back(line);
        pclose(pipe);
    }
    std::filesystem::remove(file);
    return lines;
}

struct RandomPair {
    GeoPosition from;
    GeoPosition to;
};

std::vector<RandomPair> RandomPairs(int count) {
    std::mt19937 random(20261218);
    std::uniform_real_distribution<double> latitude(-89.0, 89.0);
    std::uniform_real_distribution<double> longitude(-180.0, 180.0);
    std::vector<RandomPair> pairs;
    for (int i = 0; i < count; ++i)
        pairs.push_back(
            {{latitude(random), longitude(random), 0}, {latitude(random), longitude(random), 0}});
    return pairs;
}

// GeodSolve's inverse answers (first azimuth, second azimuth, metres) for the pairs.
std::vector<std::string> InverseAnswers(const std::vector<RandomPair>& pairs) {
    std::ostringstream input;
    input.precision(12);
    for (const RandomPair& pair : pairs)
        input << pair.from.latitude << ' ' << pair.from.longitude << ' ' << pair.to.latitude << ' '
              << pair.to.longitude << '\n';
    return RunGeodSolve("-i", input.str());
}

TEST(GeoPositionPeer, DistancesMatchGeodSolve) {
    const std::vector<RandomPair> pairs = RandomPairs(1000);
    const std::vector<std::string> answers = InverseAnswers(pairs);
    ASSERT_EQ(answers.size(), pairs.size())
        << "GeodSolve (package geographiclib-tools) did not answer";
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        double azimuth1 = 0, azimuth2 = 0, metres = 0;
        std::istringstream(answers[i]) >> azimuth1 >> azimuth2 >> metres;
        const double expected = metres / 1000.0;
        EXPECT_NEAR(pairs[i].from.DistanceKm(pairs[i].to), expected, expected * 1e-4)
            << "pair " << i << ": " << answers[i];
    }
}

TEST(GeoPositionPeer, InterpolatedPointsLieOnGeodSolvesArc) {
    const std::vector<RandomPair> pairs = RandomPairs(100);
    const std::vector<std::string> answers = InverseAnswers(pairs);
    ASSERT_EQ(answers.size(), pairs.size());
    const double fraction = 0.3;
    std::ostringstream input;
    input.precision(12);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        double azimuth1 = 0, azimuth2 = 0, metres = 0;
        std::istringstream(answers[i]) >> azimuth1 >> azimuth2 >> metres;
        input << pairs[i].from.latitude << ' ' << pairs[i].from.longitude << ' ' << azimuth1 << ' '
              << metres * fraction << '\n';
    }
    const std::vector<std::string> points = RunGeodSolve("", input.str());
    ASSERT_EQ(points.size(), pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        GeoPosition expected;
        std::istringstream(points[i]) >> expected.latitude >> expected.longitude;
        const GeoPosition point = pairs[i].from.Interpolate(pairs[i].to, fraction);
        EXPECT_LT(point.DistanceKm(expected), 0.01) << "pair " << i << ": " << points[i];
    }
}

} // namespace
