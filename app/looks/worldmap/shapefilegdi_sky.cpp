// The sky of the 2D map: the night side shaded on the map bitmap, the Sun and the Moon over the
// places where they stand in the zenith, the Moon with its phase, and the globe's stars.
#include "app/core/astronomy/moonposition.h"
#include "app/core/astronomy/sunposition.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/core/sky/skytime.h"
#include "app/looks/worldmap/mappictures.h"
#include "app/looks/worldmap/shapefilegdi.h"
#include "framework/draw/brush.h"
#include "framework/draw/gradient.h"
#include "framework/draw/pen.h"
#include "framework/draw/virtualdevice.h"

#include <cmath>

namespace {

// Degrees in one radian, 180 divided by pi.
constexpr double kSkyDegrees = 57.29577951308232;
// Both limits are sines of the Sun's altitude, about -4.9 and +0.83 degrees. They lie 0.1 apart,
// and the blend in ShadePixel relies on that distance, so moving one means adjusting the formula
// there.
constexpr double kNightBelow = -0.08546;
constexpr double kDayFrom = 0.01454;

// The point below a body of right ascension and declination (radians) at the sidereal time.
GeoPosition ZenithPoint(double rightAscension, double declination, double siderealTime) {
    GeoPosition point;
    point.latitude = declination * kSkyDegrees;
    point.longitude = rightAscension * kSkyDegrees - siderealTime * kSkyDegrees;
    // One turn is enough while both angles lie within a single turn, because their difference then
    // stays between -360 and 360. A right ascension of 10 degrees at a sidereal time of 300 gives
    // -290, which becomes 70 east.
    if (point.longitude < -180)
        point.longitude += 360;
    if (point.longitude > 180)
        point.longitude -= 360;
    return point;
}

// The channel c in the twilight blend of factor h.
std::uint32_t TwilightChannel(std::uint32_t c, float h) {
    // Blends from half the channel at h = 0 to the full channel at h = 1. Taking the integer half
    // first makes the dark end agree with the halving of the night side.
    const std::uint32_t halfC = c / 2;
    return std::uint32_t((float(c) - float(halfC)) * h + float(halfC));
}

} // namespace

std::uint32_t ShapeFileGDI::ShadePixel(std::uint32_t pixel, double s) {
    // Halves the three channels in one shift. The mask removes the bit that each channel would
    // hand down to its neighbour: 0x010000 shifts to 0x008000, which without the mask would turn a
    // trace of red into a green of 128.
    if (s < kNightBelow)
        return (pixel >> 1) & 0x7F7F7F;
    if (s >= kDayFrom)
        return pixel;
    // Runs from 0 at the night limit to about 1 at the day limit, so neither edge shows a step.
    // For s = -0.03546, h is about 0.5 and a channel of 200 becomes 150.
    const float h = float((s + 0.1 - kDayFrom) / 0.09997);
    return TwilightChannel(pixel >> 16 & 0xFF, h) << 16 |
           TwilightChannel(pixel >> 8 & 0xFF, h) << 8 | TwilightChannel(pixel & 0xFF, h);
}

// Reads the map bitmap, shades it pixel by pixel and stores the result back in place. A second
// call on the same bitmap would darken the night side again, so it needs freshly drawn layers.
void ShapeFileGDI::ShadeNight() {
    const double t = JulianCenturiesNow();
    double rightAscension = 0;
    double declination = 0;
    LowPrecisionSun(t, rightAscension, declination);
    const double gha = GreenwichSiderealTime(ModifiedJulianDateNow()) - rightAscension;
    const double sinDeclination = std::sin(declination);
    const double cosDeclination = std::cos(declination);
    MapPixels picture = ReadMapPixels(mapBitmap);
    if (picture.pixels.empty())
        return;
    std::int32_t firstX = 0;
    // Bounded by the view and by the picture, so At stays inside the pixels even when their sizes
    // differ.
    std::int32_t endX = std::min(viewWidth, picture.width);
    std::int32_t firstY = 0;
    std::int32_t endY = std::min(viewHeight, picture.height);
    const bool globe = projectionKind == MapKindGlobe;
    const double r = globe ? Radius() : 0;
    const double centreX = viewWidth / 2.0;
    const double centreY = viewHeight / 2.0;
    // When the globe is smaller than the view, the loops shrink to the square around its disk; a
    // direction in which the globe reaches past the view keeps its full range.
    if (globe) {
        if (viewWidth / 2.0 - r > 0) {
            firstX = std::int32_t(viewWidth / 2.0 - r);
            endX = std::min(endX, std::int32_t(viewWidth / 2.0 + r));
        }
        if (viewHeight / 2.0 - r > 0) {
            firstY = std::int32_t(viewHeight / 2.0 - r);
            endY = std::min(endY, std::int32_t(viewHeight / 2.0 + r));
        }
    }
    for (std::int32_t y = firstY; y < endY; ++y)
        for (std::int32_t x = firstX; x < endX; ++x) {
            std::uint32_t& pixel = picture.At(x, y);
            // Black stays black in every branch of ShadePixel, so skipping it changes nothing and
            // saves the projection and the trigonometry.
            if (pixel == 0)
                continue;
            // Beside the globe's disk is space, which no night darkens.
            const double dx = x + 0.5 - centreX;
            const double dy = y + 0.5 - centreY;
            if (globe && dx * dx + dy * dy > r * r)
                continue;
            const GeoPosition place = ScreenToGeo(x, y);
            const double phi = place.latitude / kSkyDegrees;
            const double lambda = place.longitude / kSkyDegrees;
            // The sine of the Sun's altitude from latitude, declination and local hour angle. On
            // the equator with declination 0 it is 1 where lambda equals -gha, the place with the
            // Sun overhead.
            const double s = std::sin(phi) * sinDeclination +
                             std::cos(phi) * cosDeclination * std::cos(lambda + gha);
            pixel = ShadePixel(pixel, s);
        }
    mapBitmap = WriteMapPixels(picture);
}

void ShapeFileGDI::DrawSun() {
    double rightAscension = 0;
    double declination = 0;
    LowPrecisionSun(JulianCenturiesNow(), rightAscension, declination);
    const GeoPosition below =
        ZenithPoint(rightAscension, declination, GreenwichSiderealTime(ModifiedJulianDateNow()));
    bool visible = false;
    const MapPoint point = projection->GeoToScreen(below, visible);
    if (!visible)
        return;
    const CRectangle disk(std::int32_t(point.x - 20), std::int32_t(point.y - 20),
                          std::int32_t(point.x + 20), std::int32_t(point.y + 20));
    const Color yellow = MapColour(255, 255, 0);
    backBuffer->ChangeFillInBrush(Brush(yellow));
    if (gradientFill)
        DrawGradientDisk(disk, yellow, false);
    else
        backBuffer->DrawEllipse(disk);
}

// Paints over the dark part row by row, mirrored about row 22, in the magenta that DrawMoon treats
// as transparent. The offsets 21 to 23 are fixed, so they suit a picture of about 45 pixels; paint
// clips whatever falls outside.
Bitmap ShapeFileGDI::MoonPhasePicture(const Bitmap& moon, double phase) {
    MapPixels picture = ReadMapPixels(moon);
    if (picture.pixels.empty())
        return Bitmap();
    if (phase < 0)
        phase += 2 * M_PI;
    const std::int32_t r = picture.width / 2;
    // Places the boundary between light and dark: -1 at phase 0, 0 at a quarter and 1 at half a
    // turn.
    const double c = -std::cos(phase);
    auto paint = [&picture](std::int32_t row, std::int32_t from, std::int32_t to) {
        if (row < 0 || row >= picture.height)
            return;
        for (std::int32_t x = std::max(from, 0); x <= std::min(to, picture.width - 1); ++x)
            picture.At(x, row) = 0xFF00FF;
    };
    for (std::int32_t v = 0; v <= r; ++v) {
        const double x = std::sqrt(double(r) * r - double(v) * v);
        const std::int32_t xi = std::int32_t(x);
        const std::int32_t xc = std::int32_t(x * c);
        // In the first half of the cycle the dark part starts at the left edge, in the second it
        // ends at the right one. At phase pi / 2, xc is 0 and columns up to 22 are painted; at
        // phase 0, xc is -xi and the whole row is.
        const std::int32_t from = phase < M_PI ? 21 - xi : 22 + xc;
        const std::int32_t to = phase < M_PI ? 22 - xc : 23 + xi;
        paint(22 + v, from, to);
        paint(22 - v, from, to);
    }
    return WriteMapPixels(picture);
}

void ShapeFileGDI::DrawMoon() {
    const double t = JulianCenturiesNow();
    double rightAscension = 0;
    double declination = 0;
    LowPrecisionMoon(t, rightAscension, declination);
    const GeoPosition below =
        ZenithPoint(rightAscension, declination, GreenwichSiderealTime(ModifiedJulianDateNow()));
    // A separate projection with the same centre, view and zoom but 1.3 times the radius, 260 for
    // 200, puts the Moon above the surface. The shared projection is left untouched, since the
    // other layers depend on it.
    std::unique_ptr<MapProjection> lifted;
    if (projectionKind == MapKindGlobe)
        lifted = std::make_unique<GlobeMapProjection>();
    else
        lifted = std::make_unique<FlatMapProjection>();
    lifted->SetCenter(projection->GetCenter());
    int w = 0;
    int h = 0;
    projection->GetViewSize(w, h);
    lifted->SetViewSize(w, h);
    lifted->SetZoom(projection->GetZoom());
    lifted->SetRadius(std::int32_t(1.3 * projection->GetRadius()));
    bool visible = false;
    const MapPoint point = lifted->GeoToScreen(below, visible);
    if (!visible)
        return;
    // The phase is the Moon's ecliptic longitude minus the Sun's. The Sun is taken 1.58e-7 Julian
    // centuries earlier, about 499 seconds, which is the time its light needs to reach the Earth.
    const double phase = MoonPosition(t).Polar(0) - SunPosition(t - 1.5818693436763253e-7).Polar(0);
    const Bitmap picture = MoonPhasePicture(moonPicture, phase);
    // An empty moon picture comes back from MoonPhasePicture as an empty bitmap, and nothing is
    // drawn.
    if (picture.GetSize().Width() == 0)
        return;
    backBuffer->DrawBitmapTransparent(Point(std::int32_t(point.x - picture.GetSize().Width() / 2),
                                            std::int32_t(point.y - picture.GetSize().Height() / 2)),
                                      picture, MapColour(255, 0, 255));
}

void ShapeFileGDI::DrawStars() {
    RandomGenerator* random = RandomGenerator::GetGlobal();
    RandomGenerator local;
    // Without a global generator the local one steps in, so the pointer is valid in the loop.
    if (!random)
        random = &local;
    // The pen is kept and put back at the end, so later drawing on the back buffer does not
    // inherit the star pen.
    const Pen previous = backBuffer->GetPen();
    backBuffer->ChangePen(Pen(MapColour(200, 200, 50), 2, 0));
    const Size size = backBuffer->GetOutputSizePixel();
    for (int star = 0; star < 20; ++star) {
        const std::int32_t y = std::int32_t(random->GetRandom(std::uint32_t(size.Height())));
        const std::int32_t x = std::int32_t(random->GetRandom(std::uint32_t(size.Width())));
        backBuffer->DrawLine(Point(x, y), Point(x, y));
    }
    backBuffer->ChangePen(previous);
}
