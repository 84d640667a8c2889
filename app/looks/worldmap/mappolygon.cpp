/*
 * Stores the parts of map shapes and draws them through a projection. Draw rejects a part outside
 * the clip box, sets the device's tools, projects the vertices into scratch buffers and then
 * either draws the outline whole or closes it along the globe's rim. The steps share state:
 * ReserveBuffers must run before the buffers are indexed, and ChooseTools before FillOutline,
 * which reads the brush colour back from the device.
 */
#include "app/looks/worldmap/mappolygon.h"

#include "app/looks/worldmap/shapefile.h"
#include "framework/draw/brush.h"
#include "framework/draw/gradient.h"
#include "framework/draw/outputdevice.h"
#include "framework/draw/pen.h"
#include "framework/draw/polygon.h"

#include <cmath>

namespace {

// The channel with the offset added while the sum stays below 256.
unsigned ShiftedChannel(unsigned channel, std::int16_t offset) {
    // A sum outside 0..255 leaves the channel as it was rather than clamping it: with offset 40,
    // 200 becomes 240 but 230 stays 230.
    const int sum = int(channel) + offset;
    return sum < 256 && sum >= 0 ? unsigned(sum) : channel;
}

} // namespace

Color MapColour(unsigned red, unsigned green, unsigned blue) {
    // The 8-bit value moves into the high byte of a wider channel: 255 becomes 65280.
    return Color(red << 8, green << 8, blue << 8);
}

void MapPolygon::SetPoints(const double* vertices, std::int32_t byteCount) {
    // Sixteen bytes are two doubles. A remainder is ignored, so 40 bytes give 2 vertices. The
    // count covers this call alone and equals points.size() when the polygon was empty before.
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
    // The capacity must drop to 0 along with the cleared buffers. With the old value
    // ReserveBuffers could return early and Draw would index empty vectors.
    bufferCapacity = 0;
    windowPoints.clear();
    clippedPoints.clear();
    visibleFlags.clear();
    return *this;
}

void CountryPolygon::ReserveBuffers() {
    // Buffers grow but do not shrink. The vertex count is enough for the clipped outline too,
    // since a vertex adds at most one point to it.
    if (pointCount <= bufferCapacity)
        return;
    windowPoints.assign(static_cast<std::size_t>(pointCount), MapPoint{});
    clippedPoints.assign(static_cast<std::size_t>(pointCount), MapPoint{});
    visibleFlags.assign(static_cast<std::size_t>(pointCount), 0);
    bufferCapacity = pointCount;
}

std::int32_t CountryPolygon::Draw(ShapeFile& model, OutputDevice& device,
                                  const MapProjection& projection, std::int32_t rimCount,
                                  bool gradient) {
    // The conversion to whole degrees truncates by less than one degree, so at least one degree of
    // the margin remains: a west edge of 10.7 becomes 8.
    if (!model.clipBox.Meets(std::int32_t(minLongitude - 2), std::int32_t(minLatitude - 2),
                             std::int32_t(maxLongitude + 2), std::int32_t(maxLatitude + 2)))
        return 0;
    ChooseTools(device);
    ReserveBuffers();
    std::int32_t visibleCount = 0;
    for (std::int32_t i = 0; i < pointCount; ++i) {
        GeoPosition vertex;
        vertex.latitude = points[i].latitude;
        vertex.longitude = points[i].longitude;
        bool visible = false;
        windowPoints[i] = projection.GeoToScreen(vertex, visible);
        visibleFlags[i] = visible ? 1 : 0;
        visibleCount += visible ? 1 : 0;
    }
    const bool wholeOutline = model.ProjectionKind() == MapKindFlat || visibleCount == pointCount;
    if (wholeOutline && (kind == MapLayerRivers || kind == MapLayerRoads)) {
        // Joins neighbouring points and leaves the line open, with no segment from the last point
        // back to the first.
        for (std::int32_t i = 0; i + 1 < pointCount; ++i)
            device.DrawLineHQ({windowPoints[i].x, windowPoints[i].y},
                              {windowPoints[i + 1].x, windowPoints[i + 1].y}, 100, 2);
        return pointCount;
    }
    if (wholeOutline) {
        FillOutline(device, windowPoints, pointCount, gradient);
        return pointCount;
    }
    if (visibleCount == 0)
        return 0;
    std::int32_t clippedCount = 0;
    // Bounds the index into the model's rim arrays, whatever count the caller passes.
    const std::int32_t rims = std::min<std::int32_t>(rimCount, ShapeFile::kRimPoints);
    for (std::int32_t i = 0; i < pointCount; ++i) {
        if (visibleFlags[i]) {
            clippedPoints[clippedCount++] = windowPoints[i];
            continue;
        }
        GeoPosition vertex;
        vertex.latitude = points[i].latitude;
        vertex.longitude = points[i].longitude;
        // A rim point must be nearer than 10000 miles to be taken, and on a tie the lower index
        // wins. A hidden vertex without such a point is dropped, which happens to all of them when
        // the rim count is 0.
        int best = 10000;
        std::int32_t nearest = -1;
        for (std::int32_t k = 0; k < rims; ++k) {
            const int miles = model.rimPositions[k].ApproxMiles(vertex);
            if (miles < best) {
                best = miles;
                nearest = k;
            }
        }
        if (nearest >= 0)
            clippedPoints[clippedCount++] = model.rimWindowPoints[nearest];
    }
    // Fewer than three points enclose no area.
    if (clippedCount < 3)
        return 0;
    FillOutline(device, clippedPoints, clippedCount, gradient);
    return clippedCount;
}

void CountryPolygon::ChooseTools(OutputDevice& device) const {
    if (device.GetFillInBrush().GetColor() != fillColor)
        device.ChangeFillInBrush(Brush(fillColor, BrushStyleSolid));
    if (device.GetPen().GetColor() != borderColor)
        device.ChangePen(Pen(borderColor, 1, 0));
    // Comes after the fill colour test so that it overrides it. The next part compares against the
    // device's actual brush and so switches back from the inner colour where needed.
    if (kind == MapLayerLakes && partIndex > 1)
        device.ChangeFillInBrush(Brush(innerFillColor, BrushStyleSolid));
}

void CountryPolygon::FillOutline(OutputDevice& device, const std::vector<MapPoint>& outline,
                                 std::int32_t count, bool gradient) const {
    // The buffers may be longer than count and hold points of an earlier drawing beyond it, so the
    // size comes from count.
    FPolygon polygon(static_cast<unsigned>(count));
    for (std::int32_t i = 0; i < count; ++i)
        polygon[unsigned(i)] = FPoint{outline[i].x, outline[i].y};
    if (!gradient) {
        device.DrawPolygonHQ(polygon);
        return;
    }
    // Taken from the device rather than fillColor, so an inner lake part shades its own inner
    // colour.
    const Color brush = device.GetFillInBrush().GetColor();
    const Color shifted = MapColour(ShiftedChannel(brush.Get8BitRed(), redOffset),
                                    ShiftedChannel(brush.Get8BitGreen(), greenOffset),
                                    ShiftedChannel(brush.Get8BitBlue(), blueOffset));
    CenterPointGradient fill(ColorPair(shifted, 12), shifted);
    fill.SetCenterPercent(20, 10);
    fill.SetHorizontal(true);
    device.DrawPolygonHQ(polygon, fill);
}
