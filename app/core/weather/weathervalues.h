#pragma once
// The values of the weather records the server sends for players' locations: air pressure,
// air temperature and weather codes, each with its default meaning "unknown" and its one- or
// two-byte form in a DataBuffer.
#include <cstdint>

#include "app/core/dates/packeddate.h"

class DataBuffer;

// Air pressure in hectopascals; sent as one signed byte, the pressure minus 1013.
class AirPressure {
public:
    // The pressure that means "unknown".
    static constexpr std::int32_t kUnknown = 913;

    // Reads the byte form: 885 to 1140 hPa.
    void Read(DataBuffer& buffer);
    std::int32_t Get() const { return pressure; }

private:
    std::int32_t pressure = kUnknown;
};

// Air temperature in degrees Celsius; sent as one signed byte of whole degrees.
class AirTemperature {
public:
    // The temperature that means "unknown" (nothing is drawn for it).
    static constexpr double kUnknown = -120.0;

    AirTemperature() = default;
    explicit AirTemperature(double celsius) : celsius(celsius) {}

    // Reads the byte form.
    void Read(DataBuffer& buffer);
    double Get() const { return celsius; }

    // The temperature estimated for the present moment at the place (degrees, north and east
    // positive): 2 degrees less before sunrise and after sunset, 2 more in between, unchanged
    // on a day without sunrise or sunset. Callers test for kUnknown first.
    double EstimateNow(double latitude, double longitude) const;
    // EstimateNow in degrees Fahrenheit.
    double EstimateNowFahrenheit(double latitude, double longitude) const;
    // The estimate for a given local date and time at a place whose offset from universal time
    // is zoneHours.
    double EstimateAt(const PackedDate& date, const PackedTime& time, int zoneHours,
                      double latitude, double longitude) const;

private:
    double celsius = kUnknown;
};

// Two coded weather bytes and a value not carried in the byte form.
class WeatherCodes {
public:
    // The second byte's "unknown".
    static constexpr std::uint8_t kUnknownCode = 255;

    // Reads the byte form: the second byte first, then the first.
    void Read(DataBuffer& buffer);
    double GetValue() const { return value; }
    std::uint8_t GetFirst() const { return first; }
    std::uint8_t GetSecond() const { return second; }

private:
    double value = -1.0;
    std::uint8_t first = 0;
    std::uint8_t second = kUnknownCode;
};
