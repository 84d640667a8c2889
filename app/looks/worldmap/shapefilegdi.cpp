/*
 * Renders the map view into an off-screen buffer that Paint creates anew each time. While the
 * model is dirty, Paint draws the countries and, at higher zoom, the finer layers, and keeps the
 * result as a bitmap; otherwise it reuses that bitmap. The track, markers, labels and other
 * overlays are drawn on top at every paint, so they can change without a rebuild of the map. The
 * drawing methods write to the buffer and so need Paint to have created it.
 */
#include "app/looks/worldmap/shapefilegdi.h"

#include "app/looks/worldmap/mappictures.h"
#include "framework/draw/brush.h"
#include "framework/draw/font.h"
#include "framework/draw/gradient.h"
#include "framework/draw/pen.h"
#include "framework/draw/polygon.h"
#include "framework/draw/virtualdevice.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t kNoPenStyle = 5;

// The framework rectangle of the view from (0, 0) with inclusive far edges.
CRectangle ViewRect(std::int32_t w, std::int32_t h) {
    return CRectangle(0, 0, w, h);
}

} // namespace

// Edges count as part of both rectangles, so labels that merely touch already meet. With no
// rectangle taken yet the answer is false.
bool MapLabelRegion::Meets(const CRectangle& rect) const {
    for (const CRectangle& taken : rects)
        if (rect.Left() <= taken.Right() && rect.Right() >= taken.Left() &&
            rect.Top() <= taken.Bottom() && rect.Bottom() >= taken.Top())
            return true;
    return false;
}

ShapeFileGDI::ShapeFileGDI(std::int32_t width, std::int32_t height, std::int32_t kind,
                           const MapLayerSettings& layers)
    : ShapeFile(width, height, kind, layers), moonPicture(MakeMoonPicture()) {
    // The index is the spacecraft kind, 0 to 2, as in SatellitePosition. The pictures are made
    // once here and kept for later paints.
    for (int craft = 0; craft < 3; ++craft)
        spacecraftPictures[craft] = MakeSpacecraftPicture(craft);
}

ShapeFileGDI::~ShapeFileGDI() = default;

// The radius on screen in pixels: a base radius of 300 at zoom 1.5 gives 450.
double ShapeFileGDI::Radius() const {
    return double(projection->GetRadius()) * projection->GetZoom();
}

// The limits belong to the lower step: zoom 8 gives 2, 16 gives 4 and 32 gives 6, while anything
// above 32 gives 8.
std::int32_t ShapeFileGDI::LabelLevel(double zoomValue) {
    if (zoomValue > 32)
        return 8;
    if (zoomValue > 16)
        return 6;
    if (zoomValue > 8)
        return 4;
    return 2;
}

std::int32_t ShapeFileGDI::Paint(OutputDevice* device, std::int32_t, std::int32_t) {
    if (!device)
        return 0;
    backBuffer = std::make_unique<VirtualDevice>(static_cast<plat::HDC>(nullptr));
    // The buffer takes its size from the device, whereas DrawCountries and the bitmap copy use
    // viewWidth and viewHeight. SetSize must have been given the same size, or the globe's disk
    // and rim have different centres.
    const Size size = device->GetOutputSizePixel();
    backBuffer->SetOutputSize(size, false);
    const std::int32_t w = size.Width();
    const std::int32_t h = size.Height();
    if (h == 0)
        return 0;
    outsideGlobe = false;
    backBuffer->Erase(backgroundColor, ViewRect(w, h));
    const double r = Radius();
    if (projectionKind == MapKindFlat) {
        backBuffer->Erase(MapColour(0, 0, 200), ViewRect(w, h));
    } else {
        DrawStars();
        if (!DrawGlobeDisk(w, h, r))
            return 0;
    }
    // Start from the whole world; ComputeVisibleBounds narrows this during a rebuild when the
    // globe fills the view.
    minVisibleLatitude = -90;
    maxVisibleLatitude = 90;
    minVisibleLongitude = -180;
    maxVisibleLongitude = 180;
    backBuffer->ChangePen(Pen(kNoPenStyle));
    backBuffer->ChangeFillInBrush(Brush(MapColour(0, 200, 0)));
    outsideGlobe = true;
    // Half the view's diagonal is the distance from the centre to a corner. For 800 by 600 it is
    // 500, so a radius of 450 leaves the corners outside the globe and a radius of 600 covers
    // them.
    if (float(std::sqrt((w / 2.0) * (w / 2.0) + (h / 2.0) * (h / 2.0))) < r)
        outsideGlobe = false;

    if (dirty) {
        // A corner beyond the disk names no point on the globe, so bounds can be taken from the
        // corners only when the globe covers them all.
        if (!outsideGlobe)
            ComputeVisibleBounds(w, h);
        // The casts cut toward zero and can lose almost a degree, which the margin of one degree
        // in ComputeVisibleBounds makes up for: a left edge at -10.7 becomes -11.7 and then -11.
        clipBox = {std::int32_t(minVisibleLongitude), std::int32_t(minVisibleLatitude),
                   std::int32_t(maxVisibleLongitude), std::int32_t(maxVisibleLatitude)};
        DrawCountries();
        // Areas go first so that lakes lie on top of them.
        if (projection->GetZoom() > 12) {
            DrawAreas();
            DrawLakes();
        }
        if (projection->GetZoom() > 24) {
            DrawRivers();
            DrawRoads();
        }
        mapBitmap = backBuffer->GetBitmap(Point(0, 0), Size(viewWidth, viewHeight));
        // The bitmap has already been copied and is drawn over the buffer below, so shading must
        // reach mapBitmap to be seen.
        if (dayAndNight)
            ShadeNight();
        dirty = false;
    }
    // The buffer is new at each paint, so the map has to be put back even when nothing was
    // rebuilt.
    backBuffer->DrawBitmap(Point(0, 0), mapBitmap, 255);

    DrawTrack();
    if (showMoon)
        DrawMoon();
    if (showSpacecraft)
        DrawSpacecraft();
    const std::int32_t labelLevel = LabelLevel(projection->GetZoom());
    DrawMarkers();
    // DrawHighlightedLabel may have left a black pen selected, which would outline the shapes that
    // follow.
    backBuffer->ChangePen(Pen(kNoPenStyle));
    MapLabelRegion labels;
    DrawWeather(labels);
    if (showPlaceNames && r > 50)
        DrawPlaceNames(labels, labelLevel);
    if (showSun)
        DrawSun();
    if (showHome && zoom > 8)
        DrawHomeArrow();
    if (!outsideGlobe)
        DrawScaleBar();
    return 1;
}

// Draws the sea as a disk around the view's centre: for 800 by 600 and a radius of 300 it spans
// 100 to 700 across and 0 to 600 down. The result is false only if the fallback fails too, and
// Paint then gives up.
bool ShapeFileGDI::DrawGlobeDisk(std::int32_t w, std::int32_t h, double r) {
    const CRectangle disk(std::int32_t(w / 2 - r), std::int32_t(h / 2 - r), std::int32_t(w / 2 + r),
                          std::int32_t(h / 2 + r));
    backBuffer->ChangePen(Pen(kNoPenStyle));
    int drawn = 0;
    if (gradientFill) {
        const Color light = MapColour(110, 110, 220);
        Color centre = light;
        centre = centre.Lighten(10, 1);
        centre = centre.Lighten(40, 1);
        CenterPointGradient fill(ColorPair(light, 12), centre);
        fill.SetCenterPercent(20, 10);
        fill.SetHorizontal(true);
        drawn = backBuffer->DrawEllipse(disk, fill);
    } else {
        backBuffer->ChangeFillInBrush(Brush(MapColour(0, 0, 200)));
        drawn = backBuffer->DrawEllipse(disk);
    }
    if (drawn)
        return true;
    // If the ellipse could not be drawn, the whole view is filled instead.
    return backBuffer->DrawRect(ViewRect(w, h)) != 0;
}

// Samples the four corners and the middle of each edge. Meridians and parallels are curved on the
// globe, so the extreme value of an edge can lie at its middle rather than at a corner.
void ShapeFileGDI::ComputeVisibleBounds(std::int32_t w, std::int32_t h) {
    const GeoPosition leftTop = ScreenToGeo(0, 0);
    const GeoPosition leftBottom = ScreenToGeo(0, h);
    const GeoPosition rightTop = ScreenToGeo(w, 0);
    const GeoPosition rightBottom = ScreenToGeo(w, h);
    const GeoPosition leftMiddle = ScreenToGeo(0, h / 2);
    const GeoPosition topMiddle = ScreenToGeo(w / 2, 0);
    const GeoPosition rightMiddle = ScreenToGeo(w, h / 2);
    const GeoPosition bottomMiddle = ScreenToGeo(w / 2, h);
    minVisibleLongitude =
        std::min({leftTop.longitude, leftMiddle.longitude, leftBottom.longitude}) - 1;
    maxVisibleLongitude =
        std::max({rightTop.longitude, rightMiddle.longitude, rightBottom.longitude}) + 1;
    maxVisibleLatitude = std::max({leftTop.latitude, topMiddle.latitude, rightTop.latitude}) + 1;
    minVisibleLatitude =
        std::min({leftBottom.latitude, bottomMiddle.latitude, rightBottom.latitude}) - 1;
    // A view across the 180th meridian has its left edge at, say, 170 and its right edge at -170.
    // With the margins that is 169 to -169, which is no usable range, so all longitudes are taken.
    if (minVisibleLongitude > maxVisibleLongitude) {
        minVisibleLongitude = -180;
        maxVisibleLongitude = 180;
    }
}

void ShapeFileGDI::DrawCountries() {
    const std::int32_t w = viewWidth;
    const std::int32_t h = viewHeight;
    float rimRadius = float(Radius());
    // When the globe reaches past the view, the rim shrinks to the circle through the view's
    // corners. That circle still lies on the globe, so its points can be turned into positions.
    if (!outsideGlobe)
        rimRadius = float(std::sqrt((w / 2.0) * (w / 2.0) + (h / 2.0) * (h / 2.0)));
    if (projectionKind != MapKindFlat) {
        // The points run clockwise from the top, about 15.7 degrees apart. They must be set before
        // the trees are drawn, as the sets receive this model and the rim count. The flat map has
        // no rim.
        for (int k = 0; k < kRimPoints; ++k) {
            const double angle = k * 360.0 / kRimPoints * 0.017453292519943295;
            rimWindowPoints[k] = {w / 2 + std::sin(angle) * rimRadius,
                                  h / 2 - std::cos(angle) * rimRadius};
            rimPositions[k] = ScreenToGeo(std::int32_t(rimWindowPoints[k].x + 0.5),
                                          std::int32_t(rimWindowPoints[k].y + 0.5));
        }
    }
    ShapeFileLoader* layers = Layers();
    if (!layers)
        return;
    GeoPosition viewMinimum;
    viewMinimum.latitude = minVisibleLatitude;
    viewMinimum.longitude = minVisibleLongitude;
    GeoPosition viewMaximum;
    viewMaximum.latitude = maxVisibleLatitude;
    viewMaximum.longitude = maxVisibleLongitude;
    const bool detailed = projection->GetZoom() > 12;
    // The detailed set replaces the coarse one above zoom 12, but the coarse one stays as a base
    // until the detailed one is loaded. Zoom 10 draws only the country tree, zoom 15 only the
    // detail tree once it is loaded.
    if (!detailed || !layers->IsDetailedSetLoaded())
        layers->CountryTree().Draw(*this, *backBuffer, viewMinimum, viewMaximum, *projection,
                                   kRimPoints, gradientFill);
    if (detailed)
        layers->DetailTree().Draw(*this, *backBuffer, viewMinimum, viewMaximum, *projection,
                                  kRimPoints, gradientFill);
}

namespace {

void DrawLayerList(ShapeFile& model, OutputDevice& device,
                   const std::vector<CountryPolygonSet>& list, bool gradient) {
    // Draw is not a const method, hence the cast; the listed sets must not be const objects
    // themselves. Later sets cover earlier ones.
    for (const CountryPolygonSet& set : list)
        const_cast<CountryPolygonSet&>(set).Draw(model, device, model.Projection(),
                                                 ShapeFile::kRimPoints, gradient);
}

} // namespace

void ShapeFileGDI::DrawLakes() {
    if (Layers())
        DrawLayerList(*this, *backBuffer, Layers()->Lakes(), gradientFill);
}

void ShapeFileGDI::DrawAreas() {
    if (Layers())
        DrawLayerList(*this, *backBuffer, Layers()->Areas(), gradientFill);
}

void ShapeFileGDI::DrawRivers() {
    if (Layers())
        DrawLayerList(*this, *backBuffer, Layers()->Rivers(), gradientFill);
}

void ShapeFileGDI::DrawRoads() {
    if (Layers())
        DrawLayerList(*this, *backBuffer, Layers()->Roads(), gradientFill);
}

// Also puts the anchor back to the fixed starting place, from which the next AddTrackPoint draws
// its first line.
void ShapeFileGDI::ClearTrack() {
    trackSets.clear();
    trackAnchor = GeoPosition{};
    trackAnchor.latitude = 50.10399;
    trackAnchor.longitude = 8.6872;
}

void ShapeFileGDI::AddTrackPoint(const GeoPosition& position) {
    // Build takes longitude before latitude, the reverse of the order in GeoPosition. The two
    // vertices form one part that starts at index 0.
    const double vertices[] = {trackAnchor.longitude, trackAnchor.latitude, position.longitude,
                               position.latitude};
    const std::int32_t start = 0;
    CountryPolygonSet segment;
    segment.kind = MapLayerRoads;
    segment.Build(vertices, 2, &start, 1);
    // The margin of one degree gives a line that runs exactly north or east a box with some width:
    // longitudes 8 and 8 become 7 to 9.
    segment.SetBounds(std::min(trackAnchor.longitude, position.longitude) - 1,
                      std::min(trackAnchor.latitude, position.latitude) - 1,
                      std::max(trackAnchor.longitude, position.longitude) + 1,
                      std::max(trackAnchor.latitude, position.latitude) + 1);
    segment.SetBorderColor(MapColour(255, 255, 0));
    segment.SetFillColor(MapColour(255, 255, 0));
    trackSets.push_back(std::move(segment));
    // Moved last, because the segment above still needs the old anchor; each point thus continues
    // from the one before.
    trackAnchor = position;
}

void ShapeFileGDI::DrawTrack() {
    for (CountryPolygonSet& set : trackSets)
        set.Draw(*this, *backBuffer, *projection, kRimPoints, gradientFill);
}

void DrawGeoMarker(const GeoMarker& marker, OutputDevice& device, const MapProjection& projection,
                   bool emphasis, bool alternateColour) {
    bool visible = false;
    const MapPoint point = projection.GeoToScreen(marker.position, visible);
    if (!visible)
        return;
    // The diameter grows with the zoom between 4 and 6 pixels: zoom 8 gives 3, raised to 4, zoom
    // 12 gives 5 and zoom 20 gives 9, cut to 6. Emphasis doubles it.
    std::int32_t d = std::int32_t(std::max(std::min(projection.GetZoom() / 2 - 1, 6.0), 4.0));
    device.ChangePen(Pen(kNoPenStyle));
    const bool emphasised = emphasis && marker.emphasised;
    if (emphasised)
        d *= 2;
    // An emphasised marker blinks between the alternate colour and the markers' own, never the
    // brush that was drawn with before.
    device.ChangeFillInBrush(
        Brush(emphasised && alternateColour ? MapColour(128, 0, 128) : MapColour(230, 40, 0)));
    // The far edges use d - half so that an odd diameter keeps its full size: 5 reaches from -2 to
    // +3.
    const std::int32_t half = d / 2;
    device.DrawEllipse(CRectangle(std::int32_t(point.x - half), std::int32_t(point.y - half),
                                  std::int32_t(point.x + d - half),
                                  std::int32_t(point.y + d - half)));
}

// Draws the dots under the lock and copies the marker whose text is the highlighted name; the last
// match wins. Its label follows after the loop so that no later dot covers it, and after the block
// because DrawHighlightedLabel takes the lock itself.
void ShapeFileGDI::DrawMarkers() {
    std::int32_t highlighted = -1;
    GeoMarker label;
    {
        CritSecGuard guard(markerLock);
        for (std::size_t i = 0; i < markers.size(); ++i) {
            DrawGeoMarker(markers[i], *backBuffer, *projection, emphasis, alternateMarkerColour);
            if (markers[i].text == highlightedName) {
                highlighted = std::int32_t(i);
                label = markers[i];
            }
        }
    }
    if (highlighted >= 0)
        DrawHighlightedLabel(label);
}

void ShapeFileGDI::DrawHighlightedLabel(const GeoMarker& marker) {
    CritSecGuard guard(markerLock);
    const Color yellow = MapColour(255, 255, 0);
    backBuffer->ChangeFillInBrush(Brush(yellow));
    bool visible = false;
    const MapPoint point = projection->GeoToScreen(marker.position, visible);
    if (!visible)
        return;
    Font font("Times New Roman", 11);
    font.ChangeColor(MapColour(0, 0, 0));
    backBuffer->ChangeFont(font);
    // The font must be selected before this, since the measured size depends on it.
    const Size text = backBuffer->GetTextSize(highlightedName, 0, highlightedName.Len());
    // The text is centred above the marker with a gap of 2 pixels. At (100, 200) a text of 40 by
    // 15 spans 80 to 120 across and 183 to 198 down, and the frame lies 2 pixels further out at
    // the sides and 1 at the top and bottom.
    const std::int32_t left = std::int32_t(point.x - text.Width() / 2.0);
    const std::int32_t right = std::int32_t(point.x + text.Width() / 2.0);
    const std::int32_t bottom = std::int32_t(point.y - 2);
    const std::int32_t top = bottom - text.Height();
    backBuffer->Erase(yellow, CRectangle(left - 1, top, right + 1, bottom));
    backBuffer->ChangePen(Pen(MapColour(0, 0, 0), 1, 0));
    // The rectangle is filled as well as framed, so the brush has to be yellow and the text has to
    // come last.
    backBuffer->DrawRect(CRectangle(left - 2, top - 1, right + 2, bottom + 1));
    backBuffer->DrawTextA(Point(left, top), highlightedName, 0, highlightedName.Len());
}

void ShapeFileGDI::DrawHomeArrow() {
    bool visible = false;
    const MapPoint home = projection->GeoToScreen(homePosition, visible);
    if (!visible)
        return;
    const std::int32_t x = std::int32_t(home.x);
    const std::int32_t y = std::int32_t(home.y);
    // Screen y grows downward, so the arrow points down at the home position. With home at y 300,
    // the tip is at 280, the head ends at 250 and the shaft at 210.
    const Point corners[] = {{x, y - 20},      {x - 25, y - 50}, {x - 10, y - 50}, {x - 10, y - 90},
                             {x + 10, y - 90}, {x + 10, y - 50}, {x + 25, y - 50}};
    backBuffer->ChangeFillInBrush(Brush(MapColour(200, 0, 0)));
    backBuffer->DrawPolygon(CPolygon(7, corners));
}

Bitmap ShapeFileGDI::GetMapBitmap() const {
    // Before the first paint there is no buffer, and the caller gets an empty bitmap. Later the
    // copy includes the overlays, unlike mapBitmap.
    if (!backBuffer)
        return Bitmap();
    return backBuffer->GetBitmap(Point(0, 0), Size(viewWidth, viewHeight));
}

// Fills a disk with a gradient between the given colour and a centre derived from it, which is
// darker or lighter as asked. It needs the buffer of a running or earlier paint.
void ShapeFileGDI::DrawGradientDisk(const CRectangle& rect, const Color& colour, bool darken) {
    Color centre = colour;
    centre = centre.Lighten(10, 1);
    centre = darken ? centre.Darken(40) : centre.Lighten(40, 1);
    CenterPointGradient fill(ColorPair(colour, 12), centre);
    fill.SetCenterPercent(20, 10);
    fill.SetHorizontal(true);
    backBuffer->DrawEllipse(rect, fill);
}
