#pragma once
// One part (a ring or a line) of a map shape record: its vertices in degrees, its bounding
// box, its colours, and for a country polygon the colour offsets of the gradient fill and the
// scratch buffers its drawing reuses.
#include "app/looks/worldmap/mapprojection.h"
#include "framework/draw/color.h"

#include <cstdint>
#include <vector>

class OutputDevice;
class ShapeFile;

// The layer kinds of the shapes.
enum MapLayerKind : std::int32_t {
    MapLayerLakes = 1,
    MapLayerCountries = 2,
    MapLayerDetailedCountries = 3,
    MapLayerAreas = 4,
    MapLayerRivers = 5,
    MapLayerRoads = 6,
};

// The 8-bit channels as a colour.
Color MapColour(unsigned red, unsigned green, unsigned blue);

// One geographic vertex, latitude first.
struct Pointr {
    double latitude = 0;
    double longitude = 0;
};

class MapPolygon {
public:
    virtual ~MapPolygon() = default;

    // Appends one vertex per 16 bytes of the array of (longitude, latitude) pairs; the point
    // count becomes byteCount / 16.
    void SetPoints(const double* vertices, std::int32_t byteCount);
    // Stores the box (the argument order of a layer file's box).
    void SetBounds(double minLongitude, double minLatitude, double maxLongitude,
                   double maxLatitude);

    std::vector<Pointr> points;
    double minLatitude = -90;
    double maxLatitude = 90;
    double minLongitude = -180;
    double maxLongitude = 180;
    std::int32_t partIndex = 0;
    std::int32_t recordId = 0;
    std::int32_t pointCount = 0;
    Color borderColor;
    Color fillColor;
    Color innerFillColor;
    std::int32_t kind = 0;
};

class CountryPolygon : public MapPolygon {
public:
    CountryPolygon() = default;
    // Copies everything but the scratch buffers: a copy allocates its own on first drawing.
    CountryPolygon(const CountryPolygon& other);
    CountryPolygon& operator=(const CountryPolygon& other);
    CountryPolygon(CountryPolygon&&) = default;
    CountryPolygon& operator=(CountryPolygon&&) = default;

    std::int16_t redOffset = 255;
    std::int16_t greenOffset = 255;
    std::int16_t blueOffset = 255;

    // Draws the part through the projection, unless its box (widened by 2 degrees) misses the
    // model's clip box: lines of rivers and roads on the flat map, filled areas otherwise. On the
    // globe the hidden vertices of a partly visible part are replaced by the nearest of the
    // model's first rimCount rim points. Answers the number of points drawn (0: nothing).
    std::int32_t Draw(ShapeFile& model, OutputDevice& device, const MapProjection& projection,
                      std::int32_t rimCount, bool gradient);

    // The vertex count the scratch buffers hold.
    std::int32_t BufferCapacity() const { return bufferCapacity; }

protected:
    // Makes room for the point count in the three scratch buffers.
    void ReserveBuffers();
    // Sets the brush and pen of this part where the device's differ.
    void ChooseTools(OutputDevice& device) const;
    // Fills the first count points, with the gradient of the shifted fill colour when asked.
    void FillOutline(OutputDevice& device, const std::vector<MapPoint>& outline, std::int32_t count,
                     bool gradient) const;

    std::int32_t bufferCapacity = 0;
    std::vector<MapPoint> windowPoints;
    std::vector<MapPoint> clippedPoints;
    std::vector<std::uint8_t> visibleFlags;
};
