/*
 * Checks how weather answers are decoded from bytes and how the decoded values become symbols and
 * texts. Small builders assemble each answer in a DataBuffer and rewind it, since Decode reads on
 * from the buffer's current position. The same list object is decoded into repeatedly, which also
 * shows that an earlier result does not survive a later call. The wind, sky and pressure trend
 * tests need no buffer and set their values directly.
 */
#include "app/core/weather/weatherstation.h"

#include "app/core/data/databuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// One wind as its two raw bytes, with the symbol code and compass text number expected for it. The
// bytes are unsigned here so that the cases can be written as 155 or 255, although the station
// takes them as signed.
struct WindCase {
    const char* name;
    std::uint8_t directionByte;
    std::uint8_t forceByte;
    std::int32_t symbol;
    std::int32_t compassText;
};

class WindTest : public ::testing::TestWithParam<WindCase> {};

TEST_P(WindTest, SymbolAndCompassText) {
    const WindCase& c = GetParam();
    WeatherStation station;
    // The casts keep the bit pattern: direction 155 becomes -101, and force 255 becomes -1, which
    // stands for no force and so must not choose a strong wind symbol.
    station.wind = WeatherWind(static_cast<std::int8_t>(c.directionByte),
                               static_cast<std::int8_t>(c.forceByte));
    EXPECT_EQ(station.WindSymbol(), c.symbol);
    EXPECT_EQ(station.GetWind().DirectionTextNumber(), c.compassText);
}

// Directions count in tens of degrees, so 36 equals 0 and both give north, while 41 lies past the
// circle and gives symbol 57 with text 0. Symbol and text round differently: 34 and 35 share
// symbol 56, yet 35 already has north's text 3147. Strong wind adds 18 to the symbol, as force 9
// shows. The lambda makes test names, which GoogleTest requires to be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(Weather, WindTest,
                         ::testing::Values(WindCase{"variable", 155, 3, 58, 3176},
                                           WindCase{"no_direction", 200, 3, 57, 0},
                                           WindCase{"north_by_west_strong", 35, 9, 56 + 18, 3147},
                                           WindCase{"north_north_west", 34, 4, 56, 3184},
                                           WindCase{"north", 0, 255, 49, 3147},
                                           WindCase{"east", 9, 2, 50, 3148},
                                           WindCase{"full_circle", 36, 1, 49, 3147},
                                           WindCase{"beyond_the_circle", 41, 1, 57, 0},
                                           WindCase{"force_none_is_not_strong", 18, 255, 51, 3149}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WeatherStationTest, SkySymbolTurnsToNightWhenTheSunIsDown) {
    WeatherStation station;
    station.position.latitude = 0;
    station.position.longitude = 0;
    station.skySymbol = 7;
    // The Sun on the equator, overhead at Greenwich (hour angle 0) and on its far side (pi).
    EXPECT_EQ(station.SkySymbol(0, 1, 0), 7);
    // Night forms lie 23 codes above the day forms, so 7 becomes 30.
    EXPECT_EQ(station.SkySymbol(M_PI, 1, 0), 7 + 23);
    // Just below the horizon is still day: the night begins about 4.9 degrees down.
    EXPECT_EQ(station.SkySymbol(M_PI / 2 + 0.05, 1, 0), 7);
    station.skySymbol = 47;
    EXPECT_EQ(station.SkySymbol(M_PI, 1, 0), 47) << "only the codes 1..23 have night forms";
}

// A 676 or 680 payload with the given station bytes.
DataBuffer StationAnswer(std::int32_t status, std::int32_t count, const std::string& records) {
    DataBuffer buffer;
    buffer.WriteInt(0);
    buffer.WriteInt(status);
    buffer.WriteInt(count);
    buffer.Write(records.data(), static_cast<std::int32_t>(records.size()));
    // Without the rewind Decode would start behind the last byte written.
    buffer.Rewind();
    return buffer;
}

// The little-endian bytes of a single.
std::string SingleBytes(float value) {
    std::uint32_t bits = 0;
    // Copying the bits avoids reading the float through a pointer of another type, and the shifts
    // below fix the byte order whatever the host's is: 1.0f, bits 0x3F800000, becomes 00 00 80 3F.
    std::memcpy(&bits, &value, sizeof bits);
    std::string bytes;
    for (int k = 0; k < 4; ++k)
        bytes.push_back(static_cast<char>(bits >> (8 * k)));
    return bytes;
}

std::string StationRecord(float latitude, float longitude, const std::string& tail) {
    return SingleBytes(latitude) + SingleBytes(longitude) + tail;
}

TEST(WeatherStationListTest, DecodesStationsAndHistories) {
    // Sky 7, force 4, direction 27 (west), 21 degrees, 1020 hPa, extra byte 9.
    const std::string station =
        StationRecord(53.5f, 10.0f, std::string("\x07\x04\x1b\x15\x07\x09\x00\x00", 8));
    // The tail's length is given explicitly because a string built from the bare literal would end
    // at its first zero byte. Pressure is stored as a signed difference from 1013, so byte 7 reads
    // as 1020.
    DataBuffer answer = StationAnswer(0, 2, station + station);
    WeatherStationList list;
    ASSERT_TRUE(list.Decode(answer, false));
    ASSERT_EQ(list.stations.size(), 2u);
    const WeatherStation& first = list.stations[0];
    EXPECT_FLOAT_EQ(static_cast<float>(first.position.latitude), 53.5f);
    EXPECT_EQ(first.skySymbol, 7);
    EXPECT_EQ(first.wind.GetForce(), 4);
    EXPECT_EQ(first.wind.GetDirection(), 27);
    EXPECT_EQ(first.temperature.Get(), 21);
    EXPECT_EQ(first.pressure.Get(), 1020);
    EXPECT_EQ(first.extraByte, 9);
    // The history has an entry for each of the 24 hours even when the answer brings none; those
    // entries are just not known.
    EXPECT_EQ(first.pressureHistory.size(), 24u);
    EXPECT_FALSE(first.pressureHistory.at(5).IsKnown());

    // 678: two hourly values follow the record.
    const std::string withHistory =
        StationRecord(1, 2, std::string("\x00\xff\x80\x88\x9c\x00\x00\x02\x05\x03\x06\xfd", 12));
    // The eighth tail byte counts the hourly values, here 2, and pairs of hour and pressure
    // follow: 05 03 is hour 5 with 1013 + 3 = 1016, and 06 fd is hour 6 with 1013 - 3 = 1010.
    DataBuffer own = StationAnswer(0, 1, withHistory);
    ASSERT_TRUE(list.Decode(own, true));
    ASSERT_EQ(list.stations.size(), 1u);
    EXPECT_EQ(list.stations[0].pressureHistory.at(5).Get(), 1016);
    EXPECT_EQ(list.stations[0].pressureHistory.at(6).Get(), 1010);
    EXPECT_FALSE(list.stations[0].temperature.IsKnown()) << "-120 means none";
    EXPECT_FALSE(list.stations[0].pressure.IsKnown()) << "-100 means none";
}

TEST(WeatherStationListTest, RefusesShortAndInconsistentAnswersWhole) {
    const std::string station = StationRecord(1, 2, std::string(8, '\x01'));
    WeatherStationList list;
    // Three stations are announced but only two follow; the two complete ones are not kept either.
    DataBuffer shortAnswer = StationAnswer(0, 3, station + station);
    EXPECT_FALSE(list.Decode(shortAnswer, false));
    EXPECT_TRUE(list.IsEmpty());
    DataBuffer header = StationAnswer(0, 0, "");
    // Starting inside the header leaves too little of it to read.
    header.SetPosition(8);
    EXPECT_FALSE(list.Decode(header, false));
    DataBuffer badHour = StationAnswer(
        0, 1, StationRecord(1, 2, std::string("\x00\xff\x80\x88\x9c\x00\x00\x01\x30\x03", 10)));
    EXPECT_FALSE(list.Decode(badHour, true)) << "hour 48";
    // The count byte promises five pairs, but a single byte follows.
    DataBuffer cutHistory = StationAnswer(
        0, 1, StationRecord(1, 2, std::string("\x00\xff\x80\x88\x9c\x00\x00\x05\x01", 9)));
    EXPECT_FALSE(list.Decode(cutHistory, true));
    // Unlike cut data, a count out of range is no failure: Decode returns true and leaves the list
    // empty, though a station's bytes follow.
    for (const std::int32_t count : {0, -4, 625}) {
        DataBuffer outside = StationAnswer(0, count, station);
        EXPECT_TRUE(list.Decode(outside, false)) << count;
        EXPECT_TRUE(list.IsEmpty()) << count;
    }
}

TEST(WeatherPictureListTest, DecodesOnePictureAndRefusesLies) {
    // Builds a one-picture answer whose announced byte count is separate from the bytes really
    // appended, so that the two can disagree.
    const auto picture = [](std::int32_t byteCount, const std::string& jpeg) {
        DataBuffer buffer;
        buffer.WriteInt(0);
        buffer.WriteInt(0);
        buffer.WriteInt(1);
        buffer.WriteInt(7);
        buffer.WriteInt(8);
        for (const float value : {60.f, -10.f, 35.f, 30.f})
            buffer.WriteFloat(value);
        buffer.WriteString(SString("Europe"));
        buffer.WriteString(SString("satellite"));
        buffer.WriteInt(0x12345);
        buffer.WriteInt(0x6789);
        buffer.WriteString(SString(""));
        buffer.WriteInt(3);
        buffer.WriteInt(byteCount);
        buffer.Write(jpeg.data(), static_cast<std::int32_t>(jpeg.size()));
        buffer.Rewind();
        return buffer;
    };
    WeatherPictureList list;
    DataBuffer good = picture(4, "\xff\xd8\xff\xd9");
    ASSERT_TRUE(list.Decode(good));
    ASSERT_EQ(list.pictures.size(), 1u);
    EXPECT_EQ(list.pictures[0].jpeg.size(), 4u);
    EXPECT_EQ(list.pictures[0].date, 0x12345u);
    // 40 bytes are announced and 4 are there. The refusal also clears the picture decoded just
    // before.
    DataBuffer lying = picture(40, "\xff\xd8\xff\xd9");
    EXPECT_FALSE(list.Decode(lying));
    EXPECT_TRUE(list.pictures.empty());
    DataBuffer negative = picture(-1, "");
    EXPECT_FALSE(list.Decode(negative));
}

TEST(PressureTrendTest, NeedsMoreThanTwoKnownSteps) {
    std::map<int, StationPressure> history;
    // Fill in each hour as unknown first, so the trend finds an entry for hours without a value.
    for (int hour = 0; hour < 24; ++hour)
        history[hour] = StationPressure();
    // At 12h UTC the steps run from 5h to 11h.
    history[5] = StationPressure(1000);
    history[6] = StationPressure(1001);
    history[7] = StationPressure(1002);
    EXPECT_TRUE(PressureTrendText(history, 12).Len() == 0) << "two steps";
    // Hour 8 stays unknown, so the third step goes from 1002 at 7h to 1003 at 9h.
    history[9] = StationPressure(1003);
    EXPECT_TRUE(PressureTrendText(history, 12).Len() > 0) << "three steps across a gap";
    EXPECT_TRUE(PressureTrendText(history, 3).Len() == 0) << "other hours unknown";
}

} // namespace
