#pragma once
// The weather records the server sends for the map and the lobby's reports: the wind of a
// station, its pressure and temperature, the station with its hourly pressure history, the
// decoded station lists of the answers 676, 678 and 680, and the pictures of answer 686.
#include "app/core/nations/geoposition.h"
#include "app/core/weather/weathervalues.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <map>
#include <vector>

class DataBuffer;

// Wind direction (tens of degrees from north, 0..36; -101 variable; other negatives none) and
// force (Beaufort; -1, byte 255, none reported).
class WeatherWind {
public:
    static constexpr std::int8_t kVariable = -101;
    static constexpr std::int8_t kNoForce = -1;

    WeatherWind() = default;
    WeatherWind(std::int8_t direction, std::int8_t force) : direction(direction), force(force) {}

    // The catalog number of the 16-point compass text of the direction, 3176 for a variable
    // wind, 0 for none.
    std::int32_t DirectionTextNumber() const;
    // The compass text of the direction; empty for none.
    SString DirectionText() const;
    // Force 9 or more (the force compared as a signed byte).
    bool IsStrong() const { return force >= 9; }
    std::int8_t GetDirection() const { return direction; }
    std::int8_t GetForce() const { return force; }

private:
    std::int8_t direction = 0;
    std::int8_t force = kNoForce;
};

// A station's air pressure in hPa; 913 (AirPressure::kUnknown) means none.
class StationPressure {
public:
    StationPressure() = default;
    explicit StationPressure(std::int32_t hectopascals) : hectopascals(hectopascals) {}
    std::int32_t Get() const { return hectopascals; }
    bool IsKnown() const { return hectopascals != AirPressure::kUnknown; }
    // Reads the byte form of AirPressure: the pressure minus 1013.
    void Read(DataBuffer& buffer);

private:
    std::int32_t hectopascals = AirPressure::kUnknown;
};

// A station's air temperature in degrees Celsius; -120 means none.
class StationTemperature : public AirTemperature {
public:
    StationTemperature() = default;
    explicit StationTemperature(double celsius) : AirTemperature(celsius) {}
    bool IsKnown() const { return Get() != kUnknown; }
    // The temperature estimated for the time of day now at the place, in Celsius.
    double Estimate(const GeoPosition& position) const;
    // The estimate in Fahrenheit: Estimate * 1.8 + 32.
    double EstimateFahrenheit(const GeoPosition& position) const;
};

// One observation point of the server's weather answers.
class WeatherStation {
public:
    WeatherStation();

    // The wind symbol code: 58 variable, 57 no direction, else the sector's 49..66; the
    // strong-wind variant (+18) from force 9.
    std::int32_t WindSymbol() const;
    // The sky symbol for day or night: codes 1..23 become their night codes 24..46 when the
    // Sun, at Greenwich hour angle H (radians) and declination of the given cosine and sine,
    // stands more than about 4.9 degrees below the station's horizon.
    std::int32_t SkySymbol(double hourAngle, double cosDeclination, double sinDeclination) const;
    // The compass text of the wind direction.
    SString WindDirectionText() const { return wind.DirectionText(); }
    WeatherWind GetWind() const { return wind; }
    StationTemperature GetTemperature() const { return temperature; }

    GeoPosition position;
    std::int32_t skySymbol = 0;
    WeatherWind wind;
    StationPressure pressure;
    StationTemperature temperature;
    // Pressure by hour of the day in UTC (0..23); only the 678 answer fills it.
    std::map<int, StationPressure> pressureHistory;
    std::uint8_t extraByte = 0;
};

// The decoded station list of a 676, 678 or 680 answer.
struct WeatherStationList {
    // The highest count of stations an answer may carry.
    static constexpr std::int32_t kMaxStations = 624;

    // Decodes the payload (after the buffer's length word): a first word, the status, the
    // count and the station records, with the hourly pressure histories of 678 when
    // withHistory. A count outside 1..624 gives an empty list. False, with the list emptied,
    // when the payload is shorter than its header or its records claim.
    bool Decode(DataBuffer& buffer, bool withHistory);
    bool IsEmpty() const { return stations.empty(); }

    std::int32_t firstWord = 0;
    std::int32_t status = 0;
    std::vector<WeatherStation> stations;
};

// One record of the 686 answer: the JPEG bytes of the weather picture and its description.
struct WeatherPicture {
    // Longest text of a record.
    static constexpr std::int32_t kMaxText = 1024;

    std::int32_t firstWord = 0;
    std::int32_t secondWord = 0;
    GeoPosition cornerA;
    GeoPosition cornerB;
    SString title;
    SString source;
    std::uint32_t date = 0;
    std::uint32_t time = 0;
    SString comment;
    std::int32_t extraWord = 0;
    std::vector<std::uint8_t> jpeg;
};

// The decoded 686 answer.
struct WeatherPictureList {
    static constexpr std::int32_t kMaxPictures = 3;

    // Decodes the payload; a count outside 1..3 gives an empty list. False, with the list
    // emptied, for a record cut short, an over-long text or a byte count beyond the payload.
    bool Decode(DataBuffer& buffer);

    std::int32_t firstWord = 0;
    std::int32_t status = 0;
    std::vector<WeatherPicture> pictures;
};

// The pressure trend line of a station's hourly history at UTC hour `utcHour`: text 3163 and
// the rising (3164), falling (3165) or steady (3167) text when more than two of the last six
// hourly steps are known; empty otherwise.
SString PressureTrendText(const std::map<int, StationPressure>& history, int utcHour);
