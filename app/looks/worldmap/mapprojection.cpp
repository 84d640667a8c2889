/*
 * Converts between positions in degrees and view pixels, relative to the centre, zoom and view
 * size held in the base class. Both projections put the centre position at half the view size and
 * flip the vertical axis, as latitude grows upwards and y downwards. The globe also depends on the
 * sine and cosine that its SetCenter stores, so the centre must be changed through that method.
 */
#include "app/looks/worldmap/mapprojection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kMapDegreesToRadians = 0.017453292519943295;
// 180 / pi and pi as single-precision values: the globe divides longitude differences by the
// former, and AdjustLongitude steps by full turns of the latter.
constexpr double kSingleDegreesPerRadian = 57.2957763671875;
constexpr double kSinglePi = 3.1415927410125732;
constexpr double kSingleTwoPi = 6.2831854820251465;
constexpr double kMapTolerance = 1e-10;
constexpr double kLargestTurnCount = 2147483647.0;

} // namespace

double AdjustLongitude(double x) {
    // Stops as soon as the angle is in range. The pass limit bounds the work for huge values,
    // which may then still be out of range.
    for (int pass = 0; pass < 5; ++pass) {
        if (std::fabs(x) <= M_PI)
            break;
        // Below two half turns one full turn is enough: 4.0 becomes about -2.283. Larger angles
        // lose all their whole turns at once: 20 loses three and becomes about 1.150.
        if (std::trunc(std::fabs(x) / kSinglePi) < 2)
            x -= std::copysign(kSingleTwoPi, x);
        else if (std::fabs(x) / kSingleTwoPi < kLargestTurnCount)
            x -= std::trunc(x / (2 * M_PI)) * (2 * M_PI);
        else
            x -= std::copysign(kLargestTurnCount * kSingleTwoPi, x);
    }
    return x;
}

void MapProjection::SetCenter(GeoPosition position) {
    center = position;
}

void MapProjection::SetViewSize(int width, int height) {
    viewWidth = width;
    viewHeight = height;
}

void MapProjection::GetViewSize(int& width, int& height) const {
    width = viewWidth;
    height = viewHeight;
}

FlatMapProjection::FlatMapProjection() {
    FlatMapProjection::SetCenter(GeoPosition{});
}

GeoPosition FlatMapProjection::ScreenToGeo(int x, int y) const {
    GeoPosition result;
    // The view height and zoom must not be zero. With height 100 and zoom 2 a pixel is 1.8
    // degrees, so row 0 lies 90 degrees north of the centre.
    result.latitude = std::clamp(
        center.latitude + (HalfHeight() - y) * 360.0 / (viewHeight * zoomFactor), -90.0, 90.0);
    result.longitude = std::clamp(
        center.longitude + (x - HalfWidth()) * 720.0 / (viewWidth * zoomFactor), -180.0, 180.0);
    return result;
}

MapPoint FlatMapProjection::GeoToScreen(const GeoPosition& position, bool& visible) const {
    visible = true;
    // Neither clamped nor wrapped, so the point may lie outside the view. With width 200 and zoom
    // 2, 90 degrees east of the centre gives 50 + 100 = 150.
    return {(position.longitude - center.longitude) * viewWidth * zoomFactor / 720.0 + HalfWidth(),
            HalfHeight() - (position.latitude - center.latitude) * viewHeight * zoomFactor / 360.0};
}

GlobeMapProjection::GlobeMapProjection() {
    // Fills the stored sine and cosine for the initial centre.
    GlobeMapProjection::SetCenter(GeoPosition{});
}

void GlobeMapProjection::SetCenter(GeoPosition position) {
    MapProjection::SetCenter(position);
    sinCenterLatitude = std::sin(center.latitude * kMapDegreesToRadians);
    cosCenterLatitude = std::cos(center.latitude * kMapDegreesToRadians);
}

MapPoint GlobeMapProjection::GeoToScreen(const GeoPosition& position, bool& visible) const {
    const double r = static_cast<double>(globeRadius) * zoomFactor;
    // Wrapping carries the difference across the date line: from centre 170 to -170 is -340
    // degrees, which becomes 20 degrees east.
    const double dLambda =
        AdjustLongitude((position.longitude - center.longitude) / kSingleDegreesPerRadian);
    const double phi = position.latitude * kMapDegreesToRadians;
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    const double cosDLambda = std::cos(dLambda);
    // The cosine of the angular distance from the centre: positive on the near hemisphere, 0 on
    // the rim. The tolerance keeps rim points visible despite rounding.
    const double g = sinCenterLatitude * sinPhi + cosCenterLatitude * cosPhi * cosDLambda;
    visible = g > 0 || std::fabs(g) <= kMapTolerance;
    if (!visible)
        return {};
    return {r * cosPhi * std::sin(dLambda) + HalfWidth(),
            HalfHeight() -
                r * (cosCenterLatitude * sinPhi - sinCenterLatitude * cosPhi * cosDLambda)};
}

GeoPosition GlobeMapProjection::ScreenToGeo(int x, int y) const {
    const double r = static_cast<double>(globeRadius) * zoomFactor;
    // Held in 64 bits so that the squares below do not overflow.
    const std::int64_t dx = x - HalfWidth();
    const std::int64_t dy = HalfHeight() - y;
    const double rho = std::sqrt(static_cast<double>(dx * dx + dy * dy));
    // The angular distance from the centre: with r 200, a pixel 100 away gives 30 degrees, and one
    // 250 away is clamped to 90.
    const double c = std::asin(std::clamp(rho / r, -1.0, 1.0));
    GeoPosition result;
    result.latitude = center.latitude;
    result.longitude = center.longitude;
    // The centre pixel must leave here, because the formulas below divide by rho.
    if (std::fabs(rho) <= kMapTolerance)
        return result;

    const double sinC = std::sin(c);
    const double cosC = std::cos(c);
    const double latitude = std::asin(
        std::clamp(cosC * sinCenterLatitude + dy * sinC * cosCenterLatitude / rho, -1.0, 1.0));
    result.latitude = latitude / kMapDegreesToRadians;
    const double lambdaC = center.longitude * kMapDegreesToRadians;
    // With the centre on a pole its cosine vanishes and the general formula loses the longitude,
    // so it is read from the pixel's direction around the pole.
    if (std::fabs(std::fabs(center.latitude * kMapDegreesToRadians) - M_PI / 2) <= kMapTolerance) {
        const double longitude =
            center.latitude >= 0
                ? AdjustLongitude(lambdaC + std::atan2(static_cast<double>(dx), -dy))
                : AdjustLongitude(lambdaC - std::atan2(static_cast<double>(-dx), dy));
        result.longitude = longitude / kMapDegreesToRadians;
        return result;
    }
    const double g = cosC - std::sin(latitude) * sinCenterLatitude;
    // When both atan2 arguments would be practically zero the direction is undefined, and the
    // centre's longitude stays.
    if (std::fabs(g) >= kMapTolerance || std::llabs(dx) >= 1)
        result.longitude =
            AdjustLongitude(std::atan2(dx * sinC * cosCenterLatitude, rho * g) + lambdaC) /
            kMapDegreesToRadians;
    return result;
}
