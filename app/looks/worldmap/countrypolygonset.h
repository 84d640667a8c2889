#pragma once
// CountryPolygonSet: one shape record of a map layer (a country, a lake, a river) made of
// its parts, with the record's box, id, kind and colours.
#include "app/looks/worldmap/mappolygon.h"

#include <cstdint>
#include <vector>

class CountryPolygonSet {
public:
    virtual ~CountryPolygonSet() = default;

    // Splits the (longitude, latitude) vertex array into one polygon per part; a part runs from
    // its start to the next part's start (the last to the vertex count). The starts must be
    // ascending within 0..vertexCount, as the layer reader checks. Country records draw their
    // three colour offsets from the program's random generator first.
    void Build(const double* vertices, std::int32_t vertexCount, const std::int32_t* partStarts,
               std::int32_t partCount);
    // Stores the record box (the argument order of a layer file's box).
    void SetBounds(double minLongitude, double minLatitude, double maxLongitude,
                   double maxLatitude);
    // On the set and on every polygon built so far.
    void SetRecordId(std::int32_t id);
    void SetBorderColor(const Color& color);
    void SetFillColor(const Color& color);
    void SetInnerFillColor(const Color& color);
    // Draws every polygon in order.
    void Draw(ShapeFile& model, OutputDevice& device, const MapProjection& projection,
              std::int32_t rimCount, bool gradient);
    // All four box edges lie strictly inside the corners.
    bool LiesInside(const GeoPosition& minimum, const GeoPosition& maximum) const;

    double minLatitude = -90;
    double maxLatitude = 90;
    double minLongitude = -180;
    double maxLongitude = 180;
    std::int32_t recordId = 0;
    std::int32_t polygonCount = 0;
    std::int32_t kind = 0;
    Color borderColor;
    Color fillColor;
    Color innerFillColor;
    std::uint8_t redOffset = 0;
    std::uint8_t greenOffset = 0;
    std::uint8_t blueOffset = 0;
    std::vector<CountryPolygon> polygons;
};
