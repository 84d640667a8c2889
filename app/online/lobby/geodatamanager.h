#pragma once
// GeoDataManager: the lobby's weather. It asks the server for the stations of an area, of the
// own place and of a chosen player's place (routed 675, 677, 679), keeps the area and the
// own-weather answers as caches (the own weather for an hour), hands stations to the lobby
// window's map and writes the weather reports into the output pane. It owns the weather
// picture's manager (685 and 686) and the sky information of the own place (LocationInfo),
// whose sky report comes before the weather report of every 677 answer.
#include "app/core/weather/weatherstation.h"
#include "app/online/lobby/lobbyroommodel.h"
#include "app/online/lobby/locationinfo.h"
#include "app/online/lobbybase/lobbyclock.h"
#include "framework/base/link.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class LobbyManager;
class SocketsMessage;
class DataBuffer;

// The settings the weather and sky lines follow ("AstroWeatherMessages" and
// "TemperatureInDegr", both on by default).
struct WeatherOptions {
    bool astroWeatherMessages = true;
    bool temperatureInDegrees = true;
};

// The weather picture of the globe: asked for at most once at a time, kept 15 minutes.
class WeatherPictureManager {
public:
    explicit WeatherPictureManager(LobbyManager& owner) : owner(owner) {}

    // Shows the kept picture when it is at most 15 minutes old, else asks for one (685) unless
    // a request is pending.
    void RequestPicture();
    // Answer 686: one picture is kept and shown; anything else is dropped.
    void OnPicture(const SocketsMessage& message);
    bool IsPending() const { return pending; }

private:
    static constexpr std::uint32_t kPictureLifeMs = 900000;

    LobbyManager& owner;
    GeoPosition cornerA{90, -180, 0};
    GeoPosition cornerB{-90, 180, 0};
    std::vector<std::uint8_t> picture;
    bool pending = false;
    std::uint32_t arrivedAt = 0;
};

class GeoDataManager : public LinkHdl {
public:
    // The request kinds.
    static constexpr std::int32_t kAreaKind = 0;
    static constexpr std::int32_t kOwnAreaKind = 1;
    static constexpr std::int32_t kPlayerKind = 2;

    explicit GeoDataManager(LobbyManager& owner);
    ~GeoDataManager();

    // After a successful log-on: starts the hourly weather messages, 15 seconds on and then
    // every hour; a guest gets none.
    void Start();
    // Kind 2: the weather at the place of the player with that user id; kind 1: the own area's
    // weather and sky report. Sends 675 or 677 around the place.
    void RequestWeather(std::int32_t userId, std::int32_t kind);
    // The own weather for the map: the cache of the last hour, else a 679.
    void RequestOwnWeather();
    // The weather of a map area: the cache when the area moved less than 0.3 degrees, else 675.
    void RequestAreaWeather(const GeoPosition& cornerA, const GeoPosition& cornerB);
    void OnAreaWeather(const SocketsMessage& message);
    void OnOwnAreaWeather(const SocketsMessage& message);
    void OnOwnWeather(const SocketsMessage& message);
    // The lobby manager's dispatch of the routed sub-types 676, 678, 680, 686 and 688.
    void Handle(const SocketsMessage& message);

    // The lobby manager's former entry points of the same requests.
    int Request(std::int32_t userId, std::int32_t kind);
    int PassPosition(std::int32_t position);
    void OnOnline() { Start(); }

    // True when the great-circle distance from the sort centre to b is greater than to a.
    static bool CompareStationDistance(const GeoPosition& centre, const WeatherStation& a,
                                       const WeatherStation& b);

    void SetOptions(const WeatherOptions& value) { options = value; }
    const WeatherOptions& GetOptions() const { return options; }
    WeatherPictureManager& GetPictures() { return pictures; }
    LocationInfo& GetLocationInfo() { return *location; }
    // The routed messages handled ("Handle 1000/676"), for the lobby manager's tests.
    CallRecord record;

private:
    static constexpr std::uint32_t kFirstTimeoutMs = 15000;
    static constexpr std::uint32_t kRepeatMs = 3600000;
    static constexpr std::uint32_t kOwnWeatherLifeMs = 3600000;
    static constexpr double kAreaTolerance = 0.3;

    long OnTimer(void*);
    // Decodes an answer; a refused one writes a line and leaves the caches as they were.
    std::optional<WeatherStationList> Decode(const SocketsMessage& message, bool withHistory);
    // Hands the stations to the lobby window's map.
    void Replay(const WeatherStationList& list);
    // The stations nearest first about the own place.
    std::vector<WeatherStation> SortedByDistance(const WeatherStationList& list) const;
    // The report lines of the sorted stations (at least one).
    void ReportWeather(const std::vector<WeatherStation>& stations, bool withPressure);
    void AddLine(const SString& text);
    void SendArea(std::uint16_t subType, const GeoPosition& a, const GeoPosition& b);

    LobbyManager& owner;
    GeoPosition requestPosition;
    std::int32_t requestKind = -1;
    LobbyTimer timer;
    std::uint32_t ownWeatherTime = 0;
    std::optional<WeatherStationList> ownWeatherCache;
    std::optional<WeatherStationList> areaCache;
    GeoPosition lastAreaA{90, -180, 0};
    GeoPosition lastAreaB{-90, 180, 0};
    WeatherOptions options;
    WeatherPictureManager pictures;
    std::unique_ptr<LocationInfo> location;
};
