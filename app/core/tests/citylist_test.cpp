/*
 * Checks how city lines are parsed into a list of all cities plus a list of capitals, and how
 * distances, nearest cities and scattered positions are computed from them. Most tests write their
 * lines to a temporary file, build a list from its entry and query the result; the file must exist
 * before the list is built, since the constructor already loads it. The distance and scatter tests
 * need no file.
 */
#include "app/core/nations/citylist.h"

#include "app/core/tests/catalogtestfolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A cities file in a temporary folder, removed at the end.
class CitiesFile {
public:
    // The stream is a temporary that closes at the end of its statement, so the bytes are written
    // out before a list opens the file.
    explicit CitiesFile(const std::string& bytes)
        : path_(UniqueTempPath("cities").string() + ".strings") {
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~CitiesFile() { std::filesystem::remove(path_); }
    DirEntry Entry() const { return DirEntry(path_.string().c_str()); }

private:
    std::filesystem::path path_;
};

TEST(CitiesList, ACapitalLineAddsToBothLists) {
    // The fields are name, nation, latitude, N or S, longitude, E or W and the capital flag. With
    // no importance given, a capital gets 2 and another city 4.
    CitiesFile file("Vienna, M_NAT_AUSTRIA, 48.2, N, 16.37, E, 1\n");
    CitiesList list(file.Entry());
    ASSERT_EQ(list.GetCount(), 1);
    ASSERT_EQ(list.GetCapitalCount(), 1);
    const RZCitiesData* city = list.GetCity(0);
    EXPECT_EQ(city->name, "Vienna");
    EXPECT_EQ(city->nation, 10);
    EXPECT_EQ(city->nation2, 10);
    EXPECT_DOUBLE_EQ(city->latitude, 48.2);
    EXPECT_DOUBLE_EQ(city->longitude, 16.37);
    EXPECT_EQ(city->capital, 1);
    EXPECT_EQ(city->importance, 2);
    EXPECT_EQ(list.GetCapitalAt(0)->name, "Vienna");
    // The capital list holds its own copy of the city, so the two pointers differ although the
    // names agree.
    EXPECT_NE(list.GetCapitalAt(0), city);
    EXPECT_EQ(list.FindCapital(10), list.GetCapitalAt(0));
    EXPECT_EQ(list.FindCapital(53), nullptr);
    EXPECT_EQ(list.GetCity(1), nullptr);
    EXPECT_EQ(list.GetCity(-1), nullptr);
    EXPECT_EQ(list.GetCapitalAt(1), nullptr);
}

TEST(CitiesList, LinesAreCheckedFieldByField) {
    CitiesFile file("Graz,\tM_NAT_AUSTRIA , 47.07, N, 15.44, E, 0\r\n"
                    "NoLat, M_NAT_AUSTRIA, 47, , 15, E, 0\n"
                    "Short, M_NAT_AUSTRIA, 47, N, 15, E\n"
                    "Lima, M_NAT_PERU, 12.05, S, 77.04, W, 1, 5, extra\n"
                    "\n"
                    "Nowhere, M_NAT_ATLANTIS, 1, N, 1, E, 0\n");
    CitiesList list(file.Entry());
    // Graz, Lima and Nowhere remain: NoLat lacks its N or S, Short has six fields and one line is
    // blank. An unknown nation does not drop a line but gives nation 0.
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetCity(0)->name, "Graz");
    EXPECT_EQ(list.GetCity(0)->nation, 10);
    EXPECT_EQ(list.GetCity(0)->importance, 4);
    // S and W turn the sign, so 12.05 S is -12.05; Lima's eighth field sets the importance and the
    // ninth is ignored.
    EXPECT_DOUBLE_EQ(list.GetCity(1)->latitude, -12.05);
    EXPECT_DOUBLE_EQ(list.GetCity(1)->longitude, -77.04);
    EXPECT_EQ(list.GetCity(1)->importance, 5);
    EXPECT_EQ(list.GetCity(2)->nation, 0);
    EXPECT_EQ(list.GetCapitalCount(), 1);
}

TEST(CitiesList, Utf8FilesAreConvertedAndOthersTakenByteForByte) {
    // The three leading bytes are the UTF-8 mark. The six Cyrillic letters, two bytes each, become
    // one byte each in the Windows Cyrillic page; without the mark, as in the second file, bytes
    // pass unchanged.
    CitiesFile utf8("\xEF\xBB\xBF\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0, M_NAT_RUSSIA, "
                    "55.76, N, 37.62, E, 1\n");
    CitiesList russian(utf8.Entry());
    ASSERT_EQ(russian.GetCount(), 1);
    EXPECT_EQ(russian.GetCity(0)->name, "\xCC\xEE\xF1\xEA\xE2\xE0");
    CitiesFile bytes("M\xFCnchen, M_NAT_GERMANY, 48.14, N, 11.58, E, 0\n");
    CitiesList german(bytes.Entry());
    ASSERT_EQ(german.GetCount(), 1);
    EXPECT_EQ(german.GetCity(0)->name, "M\xFCnchen");
}

TEST(CitiesList, ReloadingKeepsOneCopyOfEachCapital) {
    CitiesFile file("Vienna, M_NAT_AUSTRIA, 48.2, N, 16.37, E, 1\n");
    CitiesList list(file.Entry());
    // The constructor has loaded the file once, so a Load that appended instead of starting afresh
    // would give 2 in both counts.
    list.Load();
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetCapitalCount(), 1);
}

TEST(CitiesList, AMissingFileGivesAnEmptyList) {
    CitiesList list(DirEntry("/no/such/folder/cities.strings"));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.FindNearest(GeoPosition{48.0, 16.0}), nullptr);
}

TEST(CitiesList, FindNearest) {
    CitiesFile file("Vienna, M_NAT_AUSTRIA, 48.21, N, 16.37, E, 1\n"
                    "Wien, M_NAT_AUSTRIA, 48.21, N, 16.37, E, 0\n"
                    "Berlin, M_NAT_GERMANY, 52.52, N, 13.40, E, 1\n"
                    "Null Island, M_NAT_GHANA, 0, N, 5, E, 0\n");
    CitiesList list(file.Entry());
    // Vienna and Wien share their coordinates, and on this tie the earlier line wins.
    EXPECT_EQ(list.FindNearest(GeoPosition{48.0, 16.0})->name, "Vienna");
    EXPECT_EQ(list.FindNearest(GeoPosition{52.0, 13.0})->name, "Berlin");
    // A position with a zero coordinate finds nothing, even though Null Island lies exactly there.
    EXPECT_EQ(list.FindNearest(GeoPosition{0.0, 5.0}), nullptr);
    EXPECT_EQ(list.FindNearest(GeoPosition{10.0, 0.0}), nullptr);
}

TEST(CitiesList, DistanceOnTheSphere) {
    const GeoPosition vienna{48.21, 16.37};
    const GeoPosition berlin{52.52, 13.40};
    EXPECT_DOUBLE_EQ(vienna.DistanceKm(vienna), 0.0);
    EXPECT_NEAR(vienna.DistanceKm(berlin), 524.0, 5.0);
    // The two points are antipodes, so the distance is half the circumference: 6378 km times pi,
    // about 20037 km.
    const double halfWay = GeoPosition{1.0, 1.0}.DistanceKm(GeoPosition{-1.0, -179.0});
    EXPECT_NEAR(halfWay, 6378.0 * 3.14159265, 0.1);
}

TEST(CitiesList, JitterStaysInItsGrid) {
    RZCitiesData city;
    city.latitude = 48.0;
    city.longitude = 16.0;
    std::srand(7);
    for (int i = 0; i < 200; ++i) {
        // The ones are placeholders that must be overwritten; the last check sees the nation go
        // from 1 to 0.
        GeoPosition position{1, 1, 1};
        city.GetScatteredPosition(position);
        const double dLat = position.latitude - 48.0;
        const double dLon = position.longitude - 16.0;
        // Latitude moves in steps of 0.02 from -5 to 4 steps, longitude in steps of 0.01 over the
        // same ten values. The 1e-9 allows for rounding.
        EXPECT_GE(dLat, -0.10 - 1e-9);
        EXPECT_LE(dLat, 0.08 + 1e-9);
        EXPECT_GE(dLon, -0.05 - 1e-9);
        EXPECT_LE(dLon, 0.04 + 1e-9);
        EXPECT_NEAR(std::round(dLat / 0.02) * 0.02, dLat, 1e-9);
        EXPECT_NEAR(std::round(dLon / 0.01) * 0.01, dLon, 1e-9);
        EXPECT_EQ(position.nation, 0);
    }
}

} // namespace
