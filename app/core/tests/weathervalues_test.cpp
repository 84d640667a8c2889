/*
 * Checks the small weather value types: their defaults, their reading from bytes, and the
 * temperature estimate for a place and time. WeatherBuffer supplies the bytes, rewound for
 * reading, and each Read takes its share and moves the buffer on. The last test relies on this to
 * walk through a megabyte of records.
 */
#include "app/core/weather/weathervalues.h"

#include "app/core/data/databuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

DataBuffer WeatherBuffer(const std::vector<std::uint8_t>& bytes) {
    DataBuffer buffer;
    buffer.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    buffer.Rewind();
    return buffer;
}

TEST(WeatherValuesTest, DefaultsMeanUnknown) {
    // The unknown pressure is 1013 - 100, the value that a byte of -100 would give.
    EXPECT_EQ(AirPressure().Get(), 913);
    EXPECT_EQ(AirTemperature().Get(), -120.0);
    const WeatherCodes codes;
    EXPECT_EQ(codes.GetValue(), -1.0);
    EXPECT_EQ(codes.GetFirst(), 0);
    EXPECT_EQ(codes.GetSecond(), 255);
}

TEST(WeatherValuesTest, ByteForms) {
    struct Case {
        std::uint8_t byte;
        std::int32_t pressure;
        double temperature;
    };
    // Both types read one signed byte: 0xFB is -5, giving 1013 - 5 = 1008 for the pressure and -5
    // for the temperature.
    for (const Case c :
         {Case{0, 1013, 0}, Case{0x80, 885, -128}, Case{0x7F, 1140, 127}, Case{0xFB, 1008, -5}}) {
        DataBuffer buffer = WeatherBuffer({c.byte, c.byte});
        AirPressure pressure;
        pressure.Read(buffer);
        AirTemperature temperature;
        temperature.Read(buffer);
        EXPECT_EQ(pressure.Get(), c.pressure) << int(c.byte);
        EXPECT_EQ(temperature.Get(), c.temperature) << int(c.byte);
    }
    DataBuffer buffer = WeatherBuffer({7, 3});
    WeatherCodes codes;
    codes.Read(buffer);
    // The second code comes first in the buffer.
    EXPECT_EQ(codes.GetSecond(), 7);
    EXPECT_EQ(codes.GetFirst(), 3);
}

TEST(WeatherValuesTest, ShortBuffersReadAsZeroBytes) {
    DataBuffer empty = WeatherBuffer({});
    AirPressure pressure;
    pressure.Read(empty);
    // A missing byte counts as 0 and so gives 1013, not the default 913; after an empty read the
    // value no longer looks unknown.
    EXPECT_EQ(pressure.Get(), 1013);
    WeatherCodes codes;
    codes.Read(empty);
    EXPECT_EQ(codes.GetSecond(), 0);
}

TEST(WeatherValuesTest, EstimatesAreWarmerByDayAndCoolerByNight) {
    PackedDate midsummer;
    midsummer.SetFields(21, 6, 2026);
    PackedTime night;
    night.SetFields(2, 30, 0, 0);
    PackedTime noon;
    noon.SetFields(13, 0, 0, 0);
    const double berlinLatitude = 52.52, berlinLongitude = 13.40;
    EXPECT_DOUBLE_EQ(
        AirTemperature(0).EstimateAt(midsummer, night, 2, berlinLatitude, berlinLongitude), -2);
    // The night estimate in Fahrenheit: -2 * 1.8 + 32 = 28.4.
    EXPECT_DOUBLE_EQ(
        AirTemperature(0).EstimateAt(midsummer, night, 2, berlinLatitude, berlinLongitude) * 1.8 +
            32,
        28.4);
    EXPECT_DOUBLE_EQ(
        AirTemperature(10).EstimateAt(midsummer, noon, 2, berlinLatitude, berlinLongitude), 12);
    // Midnight sun: no sunrise, no sunset, no change.
    EXPECT_DOUBLE_EQ(AirTemperature(5).EstimateAt(midsummer, night, 2, 69.65, 18.96), 5);
    // The result depends on the clock when the test runs, so both outcomes are accepted: -120 less
    // or plus 2. The estimate shifts the unknown value like a real one.
    const double unknown = AirTemperature().EstimateNow(berlinLatitude, berlinLongitude);
    EXPECT_TRUE(unknown == -122.0 || unknown == -118.0) << unknown;
    // 28.4 and 35.6 are -2 and +2 degrees Celsius; the tolerance absorbs rounding in the
    // conversion.
    const double fahrenheit = AirTemperature(0).EstimateNowFahrenheit(0, 0);
    EXPECT_TRUE(std::fabs(fahrenheit - 28.4) < 1e-9 || std::fabs(fahrenheit - 35.6) < 1e-9)
        << fahrenheit;
}

TEST(WeatherValuesTest, SeededRandomRecordsOfAMegabyteStayInTheirRanges) {
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(4159);
    std::vector<std::uint8_t> bytes(1 << 20);
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    DataBuffer buffer = WeatherBuffer(bytes);
    int records = 0;
    while (buffer.Available() > 0) {
        AirPressure pressure;
        pressure.Read(buffer);
        AirTemperature temperature;
        temperature.Read(buffer);
        WeatherCodes codes;
        codes.Read(buffer);
        // The limits are those of a signed byte: 1013 - 128 = 885 and 1013 + 127 = 1140.
        ASSERT_GE(pressure.Get(), 885);
        ASSERT_LE(pressure.Get(), 1140);
        ASSERT_GE(temperature.Get(), -128);
        ASSERT_LE(temperature.Get(), 127);
        ++records;
    }
    // A record takes 1 + 1 + 2 bytes, so the megabyte divides evenly into 262144 records; another
    // count would mean that a Read took too much or too little.
    EXPECT_EQ(records, (1 << 20) / 4);
}

} // namespace
