#pragma once
// LocationInfo: the sky of the user's own place in the lobby's output pane. Once a minute it
// watches the Sun, the Moon and the bright planets cross the horizon and announces their
// rising and setting; with every own-area weather answer it writes the sky report: sunrise,
// sunset, moonrise and moonset, and the bodies above the horizon with altitude, direction and
// brightness. Bodies are numbered by BodyNumber (0 Sun .. 9 Pluto, 10 Moon).
#include "app/core/nations/geoposition.h"
#include "app/online/lobbybase/lobbyclock.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>

class LobbyManager;
struct WeatherOptions;

// Altitude and azimuth in degrees (azimuth from north through east).
struct HorizonPlace {
    double altitude = 0;
    double azimuth = 0;
};

class LocationInfo : public LinkHdl {
public:
    static constexpr int kBodies = 11;

    // Fills the horizon table for the place now and starts the watch (first run in 15 s).
    LocationInfo(LobbyManager& owner, const WeatherOptions& options);
    ~LocationInfo();

    // The catalog name of the body; empty for numbers outside 0..10.
    static SString BodyName(int body);
    // The body's altitude and azimuth at the own place now.
    HorizonPlace AltAzimuth(int body) const;
    // The body's place at a place and Julian centuries since J2000.
    static HorizonPlace AltAzimuthAt(int body, const GeoPosition& place, double t, double mjd);
    // True while the Sun is down at the own place (a day without sunrise or sunset is day).
    bool IsNight() const;
    // "low" (below 20 degrees) or "high", then " (Alt=h°), ".
    static SString AltitudeText(double altitude);
    // The compass point of the azimuth's 45-degree sector, then " (AZ=a°)".
    static SString AzimuthText(double azimuth);
    // " " and the body's visual magnitude now cut toward zero, then "m " and text 3155.
    static SString MagnitudeText(int body);
    // The same text for a given magnitude.
    static SString MagnitudeTextOf(double magnitude);
    // The visual magnitude at Julian centuries since J2000, corrected for light time.
    static double VisualMagnitude(int body, double t);
    void AnnounceRise(int body);
    void AnnounceSet(int body);
    // The sky report of a 678 answer.
    void WriteSkyReport();
    // One run of the horizon watch (the timer's work): the places now, then UpdateHorizon.
    void WatchHorizon();
    // Announces every crossing from the stored places to these (strictly from below 0 to
    // above or back; the Earth is skipped, and nothing before the first run with the own
    // position set), stores them and starts watching once the own position is set.
    void UpdateHorizon(const std::array<HorizonPlace, kBodies>& places);
    bool IsWatching() const { return watching; }

private:
    static constexpr std::uint32_t kFirstRunMs = 15000;
    static constexpr std::uint32_t kWatchMs = 60000;

    long OnTimer(void*);
    GeoPosition OwnPosition() const;
    // A line of the output pane with the colour of the sky lines, when the setting is on.
    void AddLine(const SString& text, std::int16_t colour);
    // Whether the body's horizon crossings are announced now.
    bool Announces(int body) const;

    LobbyManager& owner;
    const WeatherOptions& options;
    LobbyTimer timer;
    bool watching = false;
    std::array<HorizonPlace, kBodies> horizon{};
};
