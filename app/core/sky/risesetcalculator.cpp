/*
 * Finds when the Sun or the Moon crosses its horizon altitude during a local day, by fitting
 * parabolas through hourly samples. The constructor fixes the place and the start of the day,
 * FindCrossings searches the 24 hours from there, and StoreTime turns the hour found into a
 * PackedTime. A negative hour stands for no crossing; the getter then returns false and leaves the
 * time untouched.
 */
#include "app/core/sky/risesetcalculator.h"

#include "app/core/astronomy/moonposition.h"
#include "app/core/astronomy/sunposition.h"
#include "app/core/numbers/numericutils.h"
#include "app/core/sky/skytime.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Sines of the horizon altitudes by event kind: the Moon's centre at +8 arc minutes (parallax
// less refraction and semi-diameter), the Sun's centre at -50 arc minutes (refraction and
// semi-diameter), then the civil, nautical and astronomical twilights.
const std::array<double, 5>& HorizonSines() {
    // Indexed directly by the event kind, so the order must follow the values of EventKind.
    static const std::array<double, 5> sines = {
        std::sin(8.0 / 60 * M_PI / 180), std::sin(-50.0 / 60 * M_PI / 180),
        std::sin(-6.0 * M_PI / 180), std::sin(-12.0 * M_PI / 180), std::sin(-18.0 * M_PI / 180)};
    return sines;
}

} // namespace

RiseSetCalculator::RiseSetCalculator(double latitude, double longitude, std::uint32_t packedDate,
                                     double timeZoneHours)
    : longitude(longitude / 180 * M_PI), latitude(latitude / 180 * M_PI),
      timeZone(timeZoneHours / 24) {
    const PackedDate date(packedDate);
    // Local midnight as a universal date: a zone of +1 hour starts the day 1/24 earlier.
    dayStart =
        ModifiedJulianDate(static_cast<int>(date.GetYear()), static_cast<int>(date.GetMonth()),
                           static_cast<int>(date.GetDay())) -
        timeZone;
}

double RiseSetCalculator::AltitudeAboveHorizon(EventKind kind, double hour) const {
    const double mjd = dayStart + hour / 24;
    const double t = (mjd - 51544.5) / 36525;
    double rightAscension = 0;
    double declination = 0;
    if (kind == Moon)
        LowPrecisionMoon(t, rightAscension, declination);
    else
        LowPrecisionSun(t, rightAscension, declination);
    // Longitude is added, so it counts positive to the east.
    const double hourAngle = GreenwichSiderealTime(mjd) + longitude - rightAscension;
    const double sine = std::sin(latitude) * std::sin(declination) +
                        std::cos(latitude) * std::cos(declination) * std::cos(hourAngle);
    // A difference of sines, not an angle: its sign tells above from below, and it is zero at the
    // crossing.
    return sine - HorizonSines()[kind];
}

RiseSetCalculator::Crossings RiseSetCalculator::FindCrossings(EventKind kind) const {
    Crossings found;
    double yMinus = AltitudeAboveHorizon(kind, 0);
    // Centres 1, 3, ... 23 cover hours 0 to 24 in spans of two, and the last sample of a span
    // serves as the first of the next.
    for (int hour = 1; hour <= 23 && (found.rise < 0 || found.set < 0); hour += 2) {
        const double y0 = AltitudeAboveHorizon(kind, hour);
        const double yPlus = AltitudeAboveHorizon(kind, hour + 1);
        double xExtremum = 0, yExtremum = 0, root1 = 0, root2 = 0;
        int roots = 0;
        QuadraticInterpolation(yMinus, y0, yPlus, xExtremum, yExtremum, root1, root2, roots);
        if (roots == 1) {
            // Starting below the horizon, a single crossing must be a rise. A root of -0.4 around
            // hour 5 means 4.6.
            if (yMinus < 0)
                found.rise = hour + root1;
            else
                found.set = hour + root1;
        } else if (roots == 2) {
            // An extremum below the horizon is a dip, so the body sets at the earlier root and
            // rises at the later; above it, the order is reversed.
            found.rise = hour + (yExtremum < 0 ? root2 : root1);
            found.set = hour + (yExtremum < 0 ? root1 : root2);
        }
        yMinus = yPlus;
    }
    return found;
}

bool RiseSetCalculator::StoreTime(double hour, PackedTime& time) {
    if (hour < 0)
        return false;
    // To the nearest minute, but never past the day's last minute.
    const int minutes = std::min(static_cast<int>(std::lround(hour * 60)), 24 * 60 - 1);
    // Hour 4.6 gives 276 minutes, hence 4:36, while 23.995 rounds to 1440 and is held at 23:59.
    // Seconds and hundredths are handed back as they were.
    time.SetFields(static_cast<unsigned>(minutes / 60), static_cast<unsigned>(minutes % 60),
                   time.GetSeconds(), time.GetHundredths());
    return true;
}

// Each getter runs the search anew, so asking for both rise and set computes the samples twice.
bool RiseSetCalculator::GetSunrise(PackedTime& time) const {
    return StoreTime(FindCrossings(Sun).rise, time);
}

bool RiseSetCalculator::GetSunset(PackedTime& time) const {
    return StoreTime(FindCrossings(Sun).set, time);
}

bool RiseSetCalculator::GetMoonrise(PackedTime& time) const {
    return StoreTime(FindCrossings(Moon).rise, time);
}

bool RiseSetCalculator::GetMoonset(PackedTime& time) const {
    return StoreTime(FindCrossings(Moon).set, time);
}
