/*
 * Decodes weather bytes from a DataBuffer and adjusts a stored temperature for day or night.
 * EstimateNow takes the computer's local date, time and zone and hands them with the place to
 * EstimateAt, which compares the time with the sunrise and sunset there. Estimates are computed
 * afresh and leave the stored temperature unchanged.
 */
#include "app/core/weather/weathervalues.h"

#include "app/core/data/databuffer.h"
#include "app/core/sky/risesetcalculator.h"
#include "app/core/sky/skytime.h"
#include "platform/system/clock.h"

#include <cmath>
#include <ctime>

namespace {

// The Modified Julian Date of 1 January 1970, where Unix time begins.
constexpr double kUnixEpochMjd = 40587.0;

std::int8_t ReadWeatherByte(DataBuffer& buffer) {
    return static_cast<std::int8_t>(buffer.ReadByte());
}

// Minutes since midnight of a packed time.
int MinutesOfDay(const PackedTime& time) {
    return static_cast<int>(time.GetHours() * 60 + time.GetMinutes());
}

} // namespace

void AirPressure::Read(DataBuffer& buffer) {
    // Byte 0xF6 is -10 and gives 1003 hPa; byte -100 gives 913, which is kUnknown.
    pressure = ReadWeatherByte(buffer) + 1013;
}

void AirTemperature::Read(DataBuffer& buffer) {
    celsius = ReadWeatherByte(buffer);
}

double AirTemperature::EstimateAt(const PackedDate& date, const PackedTime& time, int zoneHours,
                                  double latitude, double longitude) const {
    const RiseSetCalculator calculator(latitude, longitude, date.GetWord(), zoneHours);
    PackedTime sunrise;
    PackedTime sunset;
    if (!calculator.GetSunrise(sunrise) || !calculator.GetSunset(sunset))
        return celsius;
    const int now = MinutesOfDay(time);
    // Both limits count as day: with sunrise at 6:00 (360), 10 degrees become 8 at minute 359 and
    // 12 at 360. A stored kUnknown would shift as well and then pass as known.
    const bool night = now < MinutesOfDay(sunrise) || now > MinutesOfDay(sunset);
    return night ? celsius - 2 : celsius + 2;
}

double AirTemperature::EstimateNow(double latitude, double longitude) const {
    const std::time_t seconds = std::time(nullptr);
    const plat::SYSTEMTIME local = plat::LocalTimeFromUnix(seconds);
    // The offset from universal time in whole hours, daylight saving included.
    const double localSeconds =
        (ModifiedJulianDate(local.wYear, local.wMonth, local.wDay) - kUnixEpochMjd) * 86400 +
        local.wHour * 3600.0 + local.wMinute * 60.0 + local.wSecond;
    // Local clock fields counted as if universal, minus the true seconds, leave the offset: 7200 s
    // gives 2, and 19800 s (5.5 hours) rounds to 6.
    const int zoneHours =
        static_cast<int>(std::lround((localSeconds - static_cast<double>(seconds)) / 3600));
    PackedDate date;
    date.SetFields(local.wDay, local.wMonth, local.wYear);
    PackedTime time;
    time.SetFields(local.wHour, local.wMinute, local.wSecond, 0);
    return EstimateAt(date, time, zoneHours, latitude, longitude);
}

double AirTemperature::EstimateNowFahrenheit(double latitude, double longitude) const {
    return EstimateNow(latitude, longitude) * 1.8 + 32;
}

void WeatherCodes::Read(DataBuffer& buffer) {
    second = buffer.ReadByte();
    first = buffer.ReadByte();
}
