#include "app/looks/worldmap/mappolygon.h"

void MapPolygon::SetPoints(const double* vertices, std::int32_t byteCount) {
    pointCount = byteCount / 16;
    points.reserve(points.size() + static_cast<std::size_t>(pointCount));
    for (std::int32_t i = 0; i < pointCount; ++i)
        points.push_back({vertices[2 * i + 1], vertices[2 * i]});
}

void MapPolygon::SetBounds(double minLongitudeIn, double minLatitudeIn, double maxLongitudeIn,
                           double maxLatitudeIn) {
    minLongitude = minLongitudeIn;
    minLatitude = minLatitudeIn;
    maxLongitude = maxLongitudeIn;
    maxLatitude = maxLatitudeIn;
}

CountryPolygon::CountryPolygon(const CountryPolygon& other)
    : MapPolygon(other), redOffset(other.redOffset), greenOffset(other.greenOffset),
      blueOffset(other.blueOffset) {}

CountryPolygon& CountryPolygon::operator=(const CountryPolygon& other) {
    if (this == &other)
        return *this;
    MapPolygon::operator=(other);
    redOffset = other.redOffset;
    greenOffset = other.greenOffset;
    blueOffset = other.blueOffset;
    bufferCapacity = 0;
    windowPoints.clear();
    clippedPoints.clear();
    visibleFlags.clear();
    return *this;
}

void CountryPolygon::ReserveBuffers() {
    if (pointCount <= bufferCapacity)
        return;
    windowPoints.assign(static_cast<std::size_t>(pointCount), MapPoint{});
    clippedPoints.assign(static_cast<std::size_t>(pointCount), MapPoint{});
    visibleFlags.assign(static_cast<std::size_t>(pointCount), 0);
    bufferCapacity = pointCount;
}
