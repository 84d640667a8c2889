#include "app/core/weather/weatherstation.h"

#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"

#include <cmath>

namespace {

// Catalog texts.
constexpr std::int32_t kAirPressureTrendText = 3163;

// The 16-point compass texts by nearest sector k = 0..17 (N, NNE, ... NNW, N, N).
constexpr std::int32_t kCompassTexts[18] = {3147, 3177, 3151, 3178, 3148, 3179, 3152, 3180, 3149,
                                            3181, 3154, 3182, 3150, 3183, 3153, 3184, 3147, 3147};
// The wind symbols by sector s = trunc(direction * 10 / 22.5) = 0..17.
constexpr std::int32_t kWindSymbols[18] = {49, 55, 53, 54, 50, 61, 60, 62, 51,
                                           64, 63, 65, 52, 66, 59, 56, 49, 49};
constexpr std::int32_t kVariableWindSymbol = 58;
constexpr std::int32_t kNoDirectionSymbol = 57;
constexpr std::int32_t kStrongWindOffset = 18;
constexpr std::int32_t kNightOffset = 23;
// The sine of the Sun's altitude below which a station counts as in the night.
constexpr double kNightSine = -0.08546;
// Bytes of one station record of 676 and 680, and of the fixed part of 678's.
constexpr std::int32_t kStationBytes = 16;
constexpr std::int32_t kHistoryStationBytes = 16;

// The fields of bytes 0..14 of a station record; 678's byte 15 is read by the caller.
WeatherStation ReadStationStart(DataBuffer& buffer) {
    WeatherStation station;
    station.position.latitude = buffer.ReadFloat();
    station.position.longitude = buffer.ReadFloat();
    station.skySymbol = buffer.ReadByte();
    const auto force = static_cast<std::int8_t>(buffer.ReadByte());
    const auto direction = static_cast<std::int8_t>(buffer.ReadByte());
    station.wind = WeatherWind(direction, force);
    station.temperature = StationTemperature(static_cast<std::int8_t>(buffer.ReadByte()));
    station.pressure.Read(buffer);
    station.extraByte = buffer.ReadByte();
    buffer.ReadByte(); // byte 14, not interpreted
    return station;
}

} // namespace

std::int32_t WeatherWind::DirectionTextNumber() const {
    if (direction == kVariable)
        return 3176;
    if (direction < 0)
        return 0;
    const int k = static_cast<int>((direction * 10 + 11.25) / 22.5);
    return k <= 17 ? kCompassTexts[k] : 0;
}

SString WeatherWind::DirectionText() const {
    const std::int32_t number = DirectionTextNumber();
    return number ? GetMessageText(number) : SString();
}

void StationPressure::Read(DataBuffer& buffer) {
    AirPressure pressure;
    pressure.Read(buffer);
    hectopascals = pressure.Get();
}

double StationTemperature::Estimate(const GeoPosition& position) const {
    return EstimateNow(position.latitude, position.longitude);
}

double StationTemperature::EstimateFahrenheit(const GeoPosition& position) const {
    return Estimate(position) * 1.8 + 32;
}

WeatherStation::WeatherStation() {
    for (int hour = 0; hour < 24; ++hour)
        pressureHistory[hour] = StationPressure();
}

std::int32_t WeatherStation::WindSymbol() const {
    const std::int8_t direction = wind.GetDirection();
    std::int32_t symbol = kNoDirectionSymbol;
    if (direction == WeatherWind::kVariable) {
        symbol = kVariableWindSymbol;
    } else if (direction >= 0) {
        const int sector = static_cast<int>(direction * 10 / 22.5);
        symbol = sector <= 17 ? kWindSymbols[sector] : kNoDirectionSymbol;
    }
    if (wind.IsStrong())
        symbol += kStrongWindOffset;
    return symbol;
}

std::int32_t WeatherStation::SkySymbol(double hourAngle, double cosDeclination,
                                       double sinDeclination) const {
    const double latitude = position.latitude * M_PI / 180;
    const double longitude = position.longitude * M_PI / 180;
    const double sine = std::sin(latitude) * sinDeclination +
                        std::cos(latitude) * cosDeclination * std::cos(longitude + hourAngle);
    if (sine < kNightSine && skySymbol >= 1 && skySymbol <= 23)
        return skySymbol + kNightOffset;
    return skySymbol;
}

// Payload: i32 first word, i32 status, i32 count n, then n records (read only for 1 <= n <=
// 624) of 16 bytes: f32 latitude, f32 longitude, u8 sky symbol, u8 wind force, u8 wind
// direction, i8 temperature, i8 pressure - 1013, u8 extra, u8, u8. In 678 byte 15 is a signed
// count h of hourly values and h pairs (u8 hour, i8 pressure - 1013) follow the record.
bool WeatherStationList::Decode(DataBuffer& buffer, bool withHistory) {
    stations.clear();
    if (buffer.Available() < 12)
        return false;
    firstWord = buffer.ReadInt();
    status = buffer.ReadInt();
    const std::int32_t count = buffer.ReadInt();
    if (count < 1 || count > kMaxStations)
        return true;
    std::vector<WeatherStation> read;
    read.reserve(static_cast<std::size_t>(count));
    for (std::int32_t index = 0; index < count; ++index) {
        if (buffer.Available() < (withHistory ? kHistoryStationBytes : kStationBytes))
            return false;
        WeatherStation station = ReadStationStart(buffer);
        const auto hours = static_cast<std::int8_t>(buffer.ReadByte());
        if (withHistory && hours > 0) {
            if (buffer.Available() < 2 * hours)
                return false;
            for (int pair = 0; pair < hours; ++pair) {
                const int hour = buffer.ReadByte();
                StationPressure pressure;
                pressure.Read(buffer);
                // An hour outside the day is inconsistent: the whole answer is refused.
                if (hour > 23)
                    return false;
                station.pressureHistory[hour] = pressure;
            }
        }
        read.push_back(std::move(station));
    }
    stations = std::move(read);
    return true;
}

// Payload: i32 first word, i32 status, i32 count n (records read only for 1 <= n <= 3), then
// per record: i32, i32, f32 latitude A, f32 longitude A, f32 latitude B, f32 longitude B,
// three texts of at most 1024 characters (i32 length and characters) with u32 packed date and
// u32 packed time after the second, i32, i32 byte count m and m bytes of JPEG data.
bool WeatherPictureList::Decode(DataBuffer& buffer) {
    pictures.clear();
    if (buffer.Available() < 12)
        return false;
    firstWord = buffer.ReadInt();
    status = buffer.ReadInt();
    const std::int32_t count = buffer.ReadInt();
    if (count < 1 || count > kMaxPictures)
        return true;
    std::vector<WeatherPicture> read;
    for (std::int32_t index = 0; index < count; ++index) {
        WeatherPicture picture;
        if (buffer.Available() < 24)
            return false;
        picture.firstWord = buffer.ReadInt();
        picture.secondWord = buffer.ReadInt();
        picture.cornerA.latitude = buffer.ReadFloat();
        picture.cornerA.longitude = buffer.ReadFloat();
        picture.cornerB.latitude = buffer.ReadFloat();
        picture.cornerB.longitude = buffer.ReadFloat();
        if (!buffer.ReadString(picture.title, WeatherPicture::kMaxText) ||
            !buffer.ReadString(picture.source, WeatherPicture::kMaxText) ||
            !buffer.ReadUInt(picture.date) || !buffer.ReadUInt(picture.time) ||
            !buffer.ReadString(picture.comment, WeatherPicture::kMaxText) || buffer.Available() < 8)
            return false;
        picture.extraWord = buffer.ReadInt();
        const std::int32_t bytes = buffer.ReadInt();
        if (bytes < 0 || bytes > buffer.Available())
            return false;
        picture.jpeg.resize(static_cast<std::size_t>(bytes));
        if (bytes > 0 && buffer.Read(picture.jpeg.data(), bytes) != bytes)
            return false;
        read.push_back(std::move(picture));
    }
    pictures = std::move(read);
    return true;
}

SString PressureTrendText(const std::map<int, StationPressure>& history, int utcHour) {
    const auto at = [&history](int hour) {
        const auto found = history.find(hour % 24);
        return found == history.end() ? StationPressure() : found->second;
    };
    StationPressure previous = at(utcHour + 17);
    int steps = 0;
    int rises = 0;
    int falls = 0;
    for (int offset = 18; offset <= 23; ++offset) {
        const StationPressure entry = at(utcHour + offset);
        if (previous.IsKnown() && entry.IsKnown()) {
            ++steps;
            rises += entry.Get() > previous.Get();
            falls += entry.Get() < previous.Get();
        }
        if (entry.IsKnown())
            previous = entry;
    }
    if (steps <= 2)
        return SString();
    const std::int32_t trend = rises > falls ? 3164 : falls > rises ? 3165 : 3167;
    return GetMessageText(kAirPressureTrendText) + SString(": ") + GetMessageText(trend);
}
