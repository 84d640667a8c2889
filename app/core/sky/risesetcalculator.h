#pragma once
// RiseSetCalculator: the local times of sunrise, sunset, moonrise and moonset at one place on
// one day. The body's altitude is sampled every hour and each two-hour window fitted with a
// parabola whose roots are the crossings of the horizon (Montenbruck and Pfleger's method).
#include <cstdint>

#include "app/core/dates/packeddate.h"

class RiseSetCalculator {
public:
    // The place (degrees, north and east positive), the packed date (day bits 0-4, month 5-8,
    // year from bit 9) and the local offset from universal time in hours.
    RiseSetCalculator(double latitude, double longitude, std::uint32_t packedDate,
                      double timeZoneHours);

    // Each answers true and stores the local hour and minute of the event in `time` (its
    // seconds and hundredths stay) when it happens that day; false otherwise.
    bool GetSunrise(PackedTime& time) const;
    bool GetSunset(PackedTime& time) const;
    bool GetMoonrise(PackedTime& time) const;
    bool GetMoonset(PackedTime& time) const;

private:
    // The bodies and twilights whose horizon crossings are searched.
    enum EventKind : int {
        Moon = 0,
        Sun = 1,
        CivilTwilight = 2,
        NauticalTwilight = 3,
        AstronomicalTwilight = 4
    };
    // Rise and set hours of one search; a negative hour means none.
    struct Crossings {
        double rise = -1;
        double set = -1;
    };

    // Sine of the body's altitude minus the sine of its horizon, `hour` hours into the day.
    double AltitudeAboveHorizon(EventKind kind, double hour) const;
    // Searches the day for the body's rise and set.
    Crossings FindCrossings(EventKind kind) const;
    // Stores the hour of the day in the time; false for none.
    static bool StoreTime(double hour, PackedTime& time);

    double longitude; // radians, east positive
    double latitude;  // radians
    double timeZone;  // days
    double dayStart;  // Modified Julian Date of the local midnight
};
