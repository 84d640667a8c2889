#include "app/core/nations/geoposition.h"

#include "app/core/data/databuffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
// The Earth's radius of the distance formula, in kilometres.
constexpr double kEarthRadiusKm = 6378.0;
// Miles per degree of latitude and of longitude in the quick planar distance.
constexpr double kMilesPerLatitudeDegree = 69.1;
constexpr double kMilesPerLongitudeDegree = 53.0;

// The largest magnitude the texts show; a position read from a payload may hold any single.
constexpr double kLargestMagnitude = 1e9;

// The coordinate's magnitude, bounded so that whole degrees fit an int (0 for not a number).
double Magnitude(double value) {
    return std::isnan(value) ? 0.0 : std::min(std::fabs(value), kLargestMagnitude);
}

int WholeDegrees(double value) {
    return static_cast<int>(Magnitude(value));
}

int WholeMinutes(double value) {
    return static_cast<int>((Magnitude(value) - WholeDegrees(value)) * 60.0);
}

// Seconds are rounded but do not carry into the minutes: 10.99999 degrees gives 0 seconds.
int RoundedSeconds(double value) {
    return static_cast<int>((Magnitude(value) - WholeDegrees(value)) * 3600.0 + 0.5) % 60;
}

double WithSign(double magnitude, bool positive) {
    return positive ? std::fabs(magnitude) : -std::fabs(magnitude);
}

// The text's number multiplied by the sign of the current value (+1 unless it is below 0).
double KeepHemisphere(double current, const SString& text) {
    const double number = static_cast<double>(text);
    return current < 0.0 ? -number : number;
}

} // namespace

void GeoPosition::Write(DataBuffer& buffer) const {
    buffer.WriteFloat(static_cast<float>(latitude));
    buffer.WriteFloat(static_cast<float>(longitude));
    buffer.WriteInt(nation);
}

bool GeoPosition::Read(DataBuffer& buffer) {
    latitude = buffer.ReadFloat();
    longitude = buffer.ReadFloat();
    nation = buffer.ReadInt();
    return nation >= 0 && nation <= kLastNation;
}

int GeoPosition::LatitudeDegrees() const {
    return WholeDegrees(latitude);
}

int GeoPosition::LatitudeMinutes() const {
    return WholeMinutes(latitude);
}

int GeoPosition::LatitudeSeconds() const {
    return RoundedSeconds(latitude);
}

int GeoPosition::LongitudeDegrees() const {
    return WholeDegrees(longitude);
}

int GeoPosition::LongitudeMinutes() const {
    return WholeMinutes(longitude);
}

int GeoPosition::LongitudeSeconds() const {
    return RoundedSeconds(longitude);
}

SString GeoPosition::FormatDecimal() const {
    SString text;
    text.Format("%2.4f %c, %3.4f %c", std::fabs(latitude), LatitudeLetter(), std::fabs(longitude),
                LongitudeLetter());
    return text;
}

SString GeoPosition::FormatDecimalShort() const {
    SString text;
    text.Format("%2.1f %c, %3.1f %c", std::fabs(latitude), LatitudeLetter(), std::fabs(longitude),
                LongitudeLetter());
    return text;
}

SString GeoPosition::FormatDegMinSec() const {
    SString text;
    text.Format("%.2d\xB0%.2d'%.2d'' %c  %.3d\xB0%.2d'%.2d'' %c", LatitudeDegrees(),
                LatitudeMinutes(), LatitudeSeconds(), LatitudeLetter(), LongitudeDegrees(),
                LongitudeMinutes(), LongitudeSeconds(), LongitudeLetter());
    return text;
}

void GeoPosition::SetNorth(bool north) {
    latitude = WithSign(latitude, north);
}

void GeoPosition::SetEast(bool east) {
    longitude = WithSign(longitude, east);
}

void GeoPosition::SetLatitudeText(const SString& text) {
    latitude = KeepHemisphere(latitude, text);
}

void GeoPosition::SetLongitudeText(const SString& text) {
    longitude = KeepHemisphere(longitude, text);
}

double GeoPosition::DistanceKm(const GeoPosition& other) const {
    if (latitude == other.latitude && longitude == other.longitude)
        return 0.0;
    const double phi1 = latitude * kDegreesToRadians;
    const double phi2 = other.latitude * kDegreesToRadians;
    const double deltaLambda = (other.longitude - longitude) * kDegreesToRadians;
    const double cosine =
        std::sin(phi2) * std::sin(phi1) + std::cos(phi2) * std::cos(phi1) * std::cos(deltaLambda);
    // Rounding can push the cosine of nearly equal positions just past 1.
    return kEarthRadiusKm * std::acos(std::clamp(cosine, -1.0, 1.0));
}

int GeoPosition::ApproxMiles(const GeoPosition& other) const {
    const double east = (other.longitude - longitude) * kMilesPerLongitudeDegree;
    const double north = (other.latitude - latitude) * kMilesPerLatitudeDegree;
    const double miles = std::sqrt(east * east + north * north);
    // Positions far outside the Earth's ranges give the largest distance, not an overflow.
    if (std::isnan(miles))
        return 0;
    return static_cast<int>(std::min(miles, static_cast<double>(std::numeric_limits<int>::max())));
}

GeoPosition GeoPosition::Interpolate(const GeoPosition& other, double f) const {
    const double phi1 = latitude * kDegreesToRadians;
    const double lambda1 = longitude * kDegreesToRadians;
    const double phi2 = other.latitude * kDegreesToRadians;
    const double lambda2 = other.longitude * kDegreesToRadians;
    const double cosine = std::cos(phi2) * std::cos(phi1) * std::cos(lambda2 - lambda1) +
                          std::sin(phi2) * std::sin(phi1);
    const double delta = std::acos(std::clamp(cosine, -1.0, 1.0));
    if (std::sin(delta) == 0.0)
        return GeoPosition{latitude, longitude, 0};
    const double a = std::sin((1.0 - f) * delta) / std::sin(delta);
    const double b = std::sin(f * delta) / std::sin(delta);
    const double x =
        a * std::cos(phi1) * std::cos(lambda1) + b * std::cos(phi2) * std::cos(lambda2);
    const double y =
        a * std::cos(phi1) * std::sin(lambda1) + b * std::cos(phi2) * std::sin(lambda2);
    const double z = a * std::sin(phi1) + b * std::sin(phi2);
    return GeoPosition{std::atan2(z, std::sqrt(x * x + y * y)) / kDegreesToRadians,
                       std::atan2(y, x) / kDegreesToRadians, 0};
}
