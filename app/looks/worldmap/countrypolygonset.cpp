/*
 * Splits the vertex array of one map record into a polygon per part and keeps the attributes those
 * parts share. Build creates the polygons; the record id and colour setters then store a value in
 * the set and copy it to the polygons present at that moment. They therefore have to run after
 * Build, which hands on only the kind, part index and colour offsets. Draw passes its arguments on
 * to the polygons in part order.
 */
#include "app/looks/worldmap/countrypolygonset.h"

#include "app/core/numbers/randomgenerator.h"

#include <algorithm>

namespace {

// Without a global generator the offset is 0.
std::uint8_t RandomColourOffset(std::uint32_t range) {
    RandomGenerator* generator = RandomGenerator::GetGlobal();
    return static_cast<std::uint8_t>(generator ? generator->GetRandom(range) : 0);
}

} // namespace

// Vertices are longitude, latitude pairs; vertexCount and partStarts count pairs, not doubles.
void CountryPolygonSet::Build(const double* vertices, std::int32_t vertexCount,
                              const std::int32_t* partStarts, std::int32_t partCount) {
    // Drawn once per set, so the parts of a country share one tint.
    if (kind == MapLayerCountries || kind == MapLayerDetailedCountries) {
        redOffset = RandomColourOffset(20);
        greenOffset = RandomColourOffset(30);
        blueOffset = RandomColourOffset(20);
    }
    polygons.reserve(polygons.size() + static_cast<std::size_t>(std::max(partCount, 0)));
    for (std::int32_t i = 0; i < partCount; ++i) {
        const std::int32_t start = partStarts[i];
        // A part ends just before the next one starts, the last at the final vertex: starts 0 and
        // 5 with 12 vertices give 0 to 4 and 5 to 11.
        const std::int32_t end = i + 1 < partCount ? partStarts[i + 1] - 1 : vertexCount - 1;
        CountryPolygon polygon;
        // The box starts inside out, so the first vertex replaces both limits on each axis.
        double partMinLatitude = 90;
        double partMaxLatitude = -90;
        double partMinLongitude = 180;
        double partMaxLongitude = -180;
        for (std::int32_t v = start; v <= end; ++v) {
            partMinLongitude = std::min(partMinLongitude, vertices[2 * v]);
            partMaxLongitude = std::max(partMaxLongitude, vertices[2 * v]);
            partMinLatitude = std::min(partMinLatitude, vertices[2 * v + 1]);
            partMaxLatitude = std::max(partMaxLatitude, vertices[2 * v + 1]);
        }
        // The length is in bytes, 16 per pair of doubles: 5 vertices make 80. An end before the
        // start counts as 0.
        polygon.SetPoints(vertices + 2 * start, std::max(end - start + 1, 0) * 16);
        if (kind != MapLayerCountries)
            polygon.SetBounds(partMinLongitude, partMinLatitude, partMaxLongitude, partMaxLatitude);
        polygon.kind = kind;
        polygon.partIndex = i;
        polygon.redOffset = redOffset;
        polygon.greenOffset = greenOffset;
        polygon.blueOffset = blueOffset;
        polygons.push_back(std::move(polygon));
    }
    polygonCount = partCount;
}

// These limits describe the whole set and come from the caller; Build does not derive them from
// the vertices. LiesInside relies on them.
void CountryPolygonSet::SetBounds(double minLongitudeIn, double minLatitudeIn,
                                  double maxLongitudeIn, double maxLatitudeIn) {
    minLongitude = minLongitudeIn;
    minLatitude = minLatitudeIn;
    maxLongitude = maxLongitudeIn;
    maxLatitude = maxLatitudeIn;
}

void CountryPolygonSet::SetRecordId(std::int32_t id) {
    recordId = id;
    for (CountryPolygon& polygon : polygons)
        polygon.recordId = id;
}

void CountryPolygonSet::SetBorderColor(const Color& color) {
    borderColor = color;
    for (CountryPolygon& polygon : polygons)
        polygon.borderColor = color;
}

void CountryPolygonSet::SetFillColor(const Color& color) {
    fillColor = color;
    for (CountryPolygon& polygon : polygons)
        polygon.fillColor = color;
}

void CountryPolygonSet::SetInnerFillColor(const Color& color) {
    innerFillColor = color;
    for (CountryPolygon& polygon : polygons)
        polygon.innerFillColor = color;
}

// Both corners of the set's box must lie strictly within the area, so a box touching the edge
// fails: longitudes 10 to 20 are not inside 0 to 20. An area whose minimum longitude exceeds its
// maximum, as across the 180 degree meridian, contains nothing.
bool CountryPolygonSet::LiesInside(const GeoPosition& minimum, const GeoPosition& maximum) const {
    auto between = [](double low, double value, double high) {
        return low < value && value < high;
    };
    return between(minimum.longitude, minLongitude, maximum.longitude) &&
           between(minimum.latitude, minLatitude, maximum.latitude) &&
           between(minimum.longitude, maxLongitude, maximum.longitude) &&
           between(minimum.latitude, maxLatitude, maximum.latitude);
}

void CountryPolygonSet::Draw(ShapeFile& model, OutputDevice& device,
                             const MapProjection& projection, std::int32_t rimCount,
                             bool gradient) {
    for (CountryPolygon& polygon : polygons)
        polygon.Draw(model, device, projection, rimCount, gradient);
}
