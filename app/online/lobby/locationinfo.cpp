/*
 * Computes where the Sun, Moon and planets stand over the user's own place and turns that into
 * lines of the lobby's output pane. A timer run takes fresh places from AltAzimuth and hands them
 * to UpdateHorizon, which compares them with the stored table to find risings and settings. The
 * sky report works apart from that table and calculates its places when it is written. Angles are
 * radians inside the calculations and degrees in HorizonPlace, and body numbers index the name and
 * place tables directly.
 */
#include "app/online/lobby/locationinfo.h"

#include "app/core/astronomy/matrix3.h"
#include "app/core/astronomy/moonposition.h"
#include "app/core/astronomy/planetposition.h"
#include "app/core/astronomy/precession.h"
#include "app/core/astronomy/sunposition.h"
#include "app/core/dates/packeddate.h"
#include "app/core/sky/risesetcalculator.h"
#include "app/core/sky/skyclock.h"
#include "app/core/sky/skytime.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/geodatamanager.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/models/localplayeritem.h"

#include <cmath>
#include <ctime>

namespace {

constexpr double kDegrees = 180 / M_PI;
constexpr std::int16_t kAnnounceColour = 10;
constexpr std::int16_t kReportColour = 15;
constexpr std::int16_t kSkyWeight = 700;
// "brightness".
constexpr std::int32_t kBrightnessText = 3155;
// "rises".
constexpr std::int32_t kRisesText = 3156;
// "sets".
constexpr std::int32_t kSetsText = 3157;
// "is visible".
constexpr std::int32_t kIsVisibleText = 3158;
// Days of light travel per AU (173.14 AU a day).
constexpr double kLightSpeedAuPerDay = 173.14;

// Body names by BodyNumber: Sun, Mercury, Venus, Earth, Mars ... Pluto, Moon.
constexpr std::int32_t kBodyTexts[LocationInfo::kBodies] = {3132, 3135, 3134, 3136, 3137, 3138,
                                                            3139, 3140, 3141, 3142, 3133};
// Compass texts of the eight 45-degree sectors and north again (k = 0..9).
constexpr std::int32_t kSectorTexts[10] = {3147, 3151, 3148, 3152, 3149,
                                           3154, 3150, 3153, 3147, 3147};

// The local calendar date and the minutes of the local day now.
struct LocalNow {
    std::uint32_t packedDate = 0;
    int minutes = 0;
};

LocalNow LocalTimeNow() {
    // The offset is taken off the UTC seconds first, so gmtime_r then yields local fields without
    // consulting the system's zone. With 120 minutes west, 12:00 UTC becomes 10:00; places east of
    // Greenwich have a negative offset.
    const auto local = static_cast<std::time_t>(std::floor(SkyClock::NowSeconds())) -
                       static_cast<std::time_t>(SkyClock::MinutesWestOfUtc()) * 60;
    std::tm fields{};
    gmtime_r(&local, &fields);
    LocalNow now;
    // Day in the low 5 bits, month in the next 4, year above them: 15 March 2024 is 2024 * 512 + 3
    // * 32 + 15 = 1036399.
    now.packedDate = static_cast<std::uint32_t>(fields.tm_year + 1900) << 9 |
                     static_cast<std::uint32_t>(fields.tm_mon + 1) << 5 |
                     static_cast<std::uint32_t>(fields.tm_mday);
    now.minutes = fields.tm_hour * 60 + fields.tm_min;
    return now;
}

int Minutes(const PackedTime& time) {
    return static_cast<int>(time.GetHours() * 60 + time.GetMinutes());
}

// The cast cuts toward zero and doesn't round: 19.9 gives "19" and -3.7 gives "-3".
SString WholeNumber(double value) {
    return SString(std::to_string(static_cast<int>(value)).c_str());
}

} // namespace

LocationInfo::LocationInfo(LobbyManager& owner, const WeatherOptions& options)
    : owner(owner), options(options) {
    // AltAzimuth reads the own position through owner, so this has to wait until the member
    // initializers are done. The timer starts after the table is filled.
    for (int body = 0; body < kBodies; ++body)
        horizon[body] = AltAzimuth(body);
    timer.Start(Link(this, static_cast<Link::Function>(&LocationInfo::OnTimer)), kFirstRunMs);
}

LocationInfo::~LocationInfo() {
    // No tick may reach the object once its members are going.
    timer.Stop();
}

SString LocationInfo::BodyName(int body) {
    return body >= 0 && body < kBodies ? GetMessageText(kBodyTexts[body]) : SString();
}

// Without a local player this is a default position; IsSet on the result is what tells
// UpdateHorizon whether to start watching.
GeoPosition LocationInfo::OwnPosition() const {
    const LocalPlayerItem* own = owner.GetLocalPlayer();
    return own ? own->data.GetGeoPosition() : GeoPosition();
}

HorizonPlace LocationInfo::AltAzimuth(int body) const {
    const double mjd = ModifiedJulianDateNow();
    // MJD 51544.5 is the epoch J2000 and a Julian century has 36525 days: MJD 60000 gives 8455.5 /
    // 36525 = 0.2315.
    return AltAzimuthAt(body, OwnPosition(), (mjd - 51544.5) / 36525, mjd);
}

// t drives the positions of the bodies and mjd the rotation of the Earth, so both must describe
// the same moment.
HorizonPlace LocationInfo::AltAzimuthAt(int body, const GeoPosition& place, double t, double mjd) {
    double alpha = 0;
    double delta = 0;
    if (body == 10) {
        LowPrecisionMoon(t, alpha, delta);
    } else {
        // Body minus Earth gives the direction as seen from the Earth, then turned from the
        // ecliptic to the equator. For body 3 the difference is the zero vector, which has no
        // direction; UpdateHorizon skips that entry.
        SpaceVector v =
            EclipticToEquatorMatrix(t) * (PlanetPosition(body, t) - PlanetPosition(3, t));
        alpha = v.Polar(0);
        delta = v.Polar(1);
    }
    const double phi = place.latitude * M_PI / 180;
    // The hour angle: 0 when the body is on the meridian, with a positive sine while it is in the
    // west. Longitude counts positive toward the east.
    const double h = place.longitude * M_PI / 180 + GreenwichSiderealTime(mjd) - alpha;
    const double altitude =
        std::asin(std::cos(h) * std::cos(phi) * std::cos(delta) + std::sin(phi) * std::sin(delta));
    const double cosine = (std::sin(delta) - std::sin(altitude) * std::sin(phi)) /
                          (std::cos(altitude) * std::cos(phi));
    // Rounding can push the cosine slightly past 1 or -1, where acos would return NaN; the clamp
    // prevents that.
    const double a = std::acos(std::fmax(-1.0, std::fmin(1.0, cosine)));
    HorizonPlace result;
    result.altitude = altitude * kDegrees;
    // acos covers just 0 to 180 degrees, the eastern half. In the west the angle is mirrored: 90
    // becomes 270.
    result.azimuth = (std::sin(h) >= 0 ? 2 * M_PI - a : a) * kDegrees;
    return result;
}

bool LocationInfo::IsNight() const {
    const GeoPosition place = OwnPosition();
    const LocalNow now = LocalTimeNow();
    const RiseSetCalculator calculator(place.latitude, place.longitude, now.packedDate,
                                       LocalUtcOffset());
    PackedTime rise;
    PackedTime set;
    // A missing event is replaced by the present minute, which makes its strict comparison false.
    // With sunset at 18:30 (1110) and now 19:00 (1140), 1140 > 1110 means night.
    const int sunrise = calculator.GetSunrise(rise) ? Minutes(rise) : now.minutes;
    const int sunset = calculator.GetSunset(set) ? Minutes(set) : now.minutes;
    return now.minutes > sunset || now.minutes < sunrise;
}

SString LocationInfo::AltitudeText(double altitude) {
    return GetMessageText(altitude < 20 ? 3159 : 3160) + SString(" (Alt=") + WholeNumber(altitude) +
           SString("\xb0), ");
}

SString LocationInfo::AzimuthText(double azimuth) {
    // Adding 22.5 centres the sectors on the compass points: 100 degrees gives 122.5 / 45, so
    // sector 2, and 350 gives 372.5 / 45, so sector 8, which is north again.
    const int k = static_cast<int>((azimuth + 22.5) / 45);
    SString text = k >= 0 && k <= 9 ? GetMessageText(kSectorTexts[k]) : SString();
    return text + SString(" (AZ=") + WholeNumber(azimuth) + SString("\xb0)");
}

double LocationInfo::VisualMagnitude(int body, double t) {
    if (body == 0)
        return 0;
    const Matrix3 toEquator = EclipticToEquatorMatrix(t);
    const SpaceVector earth = toEquator * PlanetPosition(3, t);
    // The light travel time: a planet 5 AU away is seen as it was 5 / 173.14 = 0.029 days ago. Its
    // position is then taken for that earlier time, while the Earth stays at t.
    const double lightDays =
        Norm(toEquator * PlanetPosition(body, t) - earth) / kLightSpeedAuPerDay;
    const SpaceVector planet = toEquator * PlanetPosition(body, t - lightDays / 36525);
    const double r = Norm(planet);
    const double delta = Norm(planet - earth);
    const double sunDistance = Norm(earth);
    // The angle at the planet between the Sun and the Earth, by the law of cosines from the three
    // sides of the triangle. 0 means fully lit as seen from here.
    const double phase =
        std::acos((r * r + delta * delta - sunDistance * sunDistance) / (2 * r * delta));
    // The polynomials below take the phase angle in units of 100 degrees: 20 degrees is 0.2, which
    // gives Mars -1.52 + 0.32 = -1.20.
    const double x = phase * kDegrees / 100;
    double g = 0;
    switch (body) {
    case 1:
        g = -0.42 + (3.80 - (2.73 - 2.00 * x) * x) * x;
        break;
    case 2:
        g = -4.40 + (0.09 + (2.39 - 0.65 * x) * x) * x;
        break;
    case 3:
        g = -3.86;
        break;
    case 4:
        g = -1.52 + 1.60 * x;
        break;
    case 5:
        g = -9.40 + 0.50 * x;
        break;
    case 6: {
        // The rings: Saturn's pole of the IAU rotational elements, in the equator of J2000.
        const double alpha0 = (40.589 - 0.036 * t) * M_PI / 180;
        const double delta0 = (83.537 - 0.004 * t) * M_PI / 180;
        // Turns vectors into a frame whose z axis is Saturn's pole, so the second polar angle is
        // the height over the ring plane.
        const Matrix3 toSaturn = RotationX(M_PI / 2 - delta0) * RotationZ(alpha0 + M_PI / 2) *
                                 EquatorialPrecessionMatrix(t, 0);
        SpaceVector toSun = toSaturn * (-planet);
        SpaceVector toEarth = toSaturn * (earth - planet);
        const double b = toSun.Polar(1);
        double du = std::fabs(toSun.Polar(0) - toEarth.Polar(0)) * kDegrees;
        // Takes the shorter way round: a difference of 350 degrees counts as 10.
        if (du > 180)
            du = 360 - du;
        // Rings seen edge-on (b = 0) add nothing; at b = 26 degrees the two ring terms give -1.14
        // + 0.24 = -0.90, so the planet is brighter.
        g = -8.88 + 0.044 * du - 2.60 * std::fabs(std::sin(b)) + 1.25 * std::sin(b) * std::sin(b);
        break;
    }
    case 7:
        g = -7.19;
        break;
    case 8:
        g = -6.87;
        break;
    case 9:
        g = -1.0;
        break;
    default:
        return 0;
    }
    // g is the magnitude at 1 AU from both Sun and Earth. For Jupiter at r = 5 and delta = 4, 5 *
    // log10(20) adds 6.5 to -9.40, which gives about -2.9.
    return 5 * std::log10(r * delta) + g;
}

SString LocationInfo::MagnitudeText(int body) {
    return MagnitudeTextOf(VisualMagnitude(body, JulianCenturiesNow()));
}

SString LocationInfo::MagnitudeTextOf(double magnitude) {
    return SString(" ") + WholeNumber(magnitude) + SString("m ") + GetMessageText(kBrightnessText);
}

bool LocationInfo::Announces(int body) const {
    if (!options.astroWeatherMessages)
        return false;
    // The Sun and the Moon are announced at any hour, Venus, Mars, Jupiter and Saturn just at
    // night. IsNight stands last, so its calculation runs for those planets alone.
    return body == 0 || body == 10 || (body >= 2 && body <= 6 && body != 3 && IsNight());
}

void LocationInfo::AnnounceRise(int body) {
    if (Announces(body))
        AddLine(BodyName(body) + SString(" ") + GetMessageText(kRisesText), kAnnounceColour);
}

void LocationInfo::AnnounceSet(int body) {
    if (Announces(body))
        AddLine(BodyName(body) + SString(" ") + GetMessageText(kSetsText), kAnnounceColour);
}

// Writes without looking at the setting; Announces and WriteSkyReport test it before they come
// here.
void LocationInfo::AddLine(const SString& text, std::int16_t colour) {
    owner.AddOutputLine(text, colour, kSkyWeight);
}

void LocationInfo::WatchHorizon() {
    std::array<HorizonPlace, kBodies> places{};
    for (int body = 0; body < kBodies; ++body)
        places[body] = AltAzimuth(body);
    UpdateHorizon(places);
}

void LocationInfo::UpdateHorizon(const std::array<HorizonPlace, kBodies>& places) {
    for (int body = 0; body < kBodies; ++body) {
        const HorizonPlace& place = places[body];
        if (body != 3 && watching) {
            // A stored -0.3 followed by 0.2 is a rising. The comparison needs the old place, so
            // the table entry is overwritten after both tests.
            if (place.altitude > 0 && horizon[body].altitude < 0)
                AnnounceRise(body);
            if (place.altitude < 0 && horizon[body].altitude > 0)
                AnnounceSet(body);
        }
        horizon[body] = place;
    }
    // Set after the loop, so the run that first finds a position announces nothing and just leaves
    // the places the next run compares with.
    if (OwnPosition().IsSet())
        watching = true;
}

long LocationInfo::OnTimer(void*) {
    WatchHorizon();
    // Starting again from the tick replaces the short first delay by the regular one-minute
    // period.
    timer.Start(Link(this, static_cast<Link::Function>(&LocationInfo::OnTimer)), kWatchMs);
    return 0;
}

void LocationInfo::WriteSkyReport() {
    const GeoPosition place = OwnPosition();
    const LocalNow now = LocalTimeNow();
    const RiseSetCalculator calculator(place.latitude, place.longitude, now.packedDate,
                                       LocalUtcOffset());
    // Builds the line for the Sun or the Moon; an event that doesn't happen that day is left out
    // of it.
    const auto events = [&calculator](bool moon) {
        SString line;
        PackedTime time;
        if (moon ? calculator.GetMoonrise(time) : calculator.GetSunrise(time))
            line += GetMessageText(moon ? 3146 : 3144) + SString(" ") + time.ToShortText() +
                    SString(" ");
        if (moon ? calculator.GetMoonset(time) : calculator.GetSunset(time))
            line += GetMessageText(moon ? 3145 : 3143) + SString(" ") + time.ToShortText();
        return line;
    };
    if (!options.astroWeatherMessages)
        return;
    AddLine(events(false), kReportColour);
    AddLine(events(true), kReportColour);
    if (IsNight()) {
        // By day the planets are left out and the Sun is reported instead. The Moon follows in
        // both cases, without a brightness, since VisualMagnitude has no formula for it.
        for (const int body : {2, 4, 5, 6}) {
            const HorizonPlace p = AltAzimuth(body);
            if (p.altitude > 0)
                AddLine(BodyName(body) + SString(" ") + GetMessageText(kIsVisibleText) +
                            SString(", ") + AltitudeText(p.altitude) + AzimuthText(p.azimuth) +
                            MagnitudeText(body),
                        kReportColour);
        }
    } else {
        const HorizonPlace sun = AltAzimuth(0);
        if (sun.altitude > 0)
            AddLine(BodyName(0) + SString(": ") + AltitudeText(sun.altitude) +
                        AzimuthText(sun.azimuth),
                    kReportColour);
    }
    const HorizonPlace moon = AltAzimuth(10);
    if (moon.altitude > 0)
        AddLine(BodyName(10) + SString(": ") + AltitudeText(moon.altitude) +
                    AzimuthText(moon.azimuth),
                kReportColour);
}
