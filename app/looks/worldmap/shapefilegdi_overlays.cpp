// The overlays of the 2D map drawn on every paint: the weather of the stations, the country
// and city names, the scale bar when the globe fills the view, and the crewed spacecraft.
#include "app/core/astronomy/sunposition.h"
#include "app/core/sky/skytime.h"
#include "app/looks/worldmap/mappictures.h"
#include "app/looks/worldmap/shapefilegdi.h"
#include "framework/draw/brush.h"
#include "framework/draw/font.h"
#include "framework/draw/pen.h"
#include "framework/draw/virtualdevice.h"

#include <cmath>

namespace {

// The interface font in the colour.
Font OverlayFont(const SString& face, const Color& colour) {
    // Shared by the weather, the place names and the scale bar, so a change of the size 9 here
    // alters the measured text rectangles of all of them.
    Font font(face, 9);
    font.ChangeColor(colour);
    return font;
}

} // namespace

// Goes through the stations in their stored order, and the first to claim a place keeps it: a
// later station whose rectangle meets a taken one is left out whole. Sky picture, wind picture and
// temperature are independent, so a station may show just one of them.
void ShapeFileGDI::DrawWeather(MapLabelRegion& labels) {
    if (!showWeather || weatherStations.empty())
        return;
    backBuffer->ChangeFont(OverlayFont(interfaceFace, MapColour(0, 0, 128)));
    double rightAscension = 0;
    double declination = 0;
    LowPrecisionSun(JulianCenturiesNow(), rightAscension, declination);
    // Sidereal time minus right ascension is the Sun's hour angle at Greenwich. It is worked out
    // once before the loop because it holds for the whole paint.
    const double gha = GreenwichSiderealTime(ModifiedJulianDateNow()) - rightAscension;
    const Color magenta = MapColour(255, 0, 255);
    for (const WeatherStation& station : weatherStations) {
        bool visible = false;
        const MapPoint point = projection->GeoToScreen(station.position, visible);
        if (!visible)
            continue;
        const CRectangle area(std::int32_t(point.x - 32), std::int32_t(point.y - 30),
                              std::int32_t(point.x + 47), std::int32_t(point.y + 46));
        // The tested rectangle starts 5 pixels further right than the claimed one, so a station
        // may overlap a label on its left by up to 5 pixels and still be drawn.
        const CRectangle test(std::int32_t(point.x - 27), std::int32_t(point.y - 30),
                              std::int32_t(point.x + 47), std::int32_t(point.y + 46));
        if (labels.Meets(test))
            continue;
        bool drawn = false;
        // Symbol 0 stands for no sky picture; wind and temperature are still tried after it.
        if (station.skySymbol != 0) {
            const std::int32_t sky =
                station.SkySymbol(gha, std::cos(declination), std::sin(declination));
            backBuffer->DrawBitmapTransparent(
                Point(std::int32_t(point.x - 32), std::int32_t(point.y - 16)), Size(32, 32),
                GetWeatherIconBitmap(sky), magenta);
            drawn = true;
        }
        const std::int32_t wind = station.WindSymbol();
        // Wind symbol 57 leaves out the picture together with its force number.
        if (wind != 57) {
            backBuffer->DrawBitmapTransparent(
                Point(std::int32_t(point.x), std::int32_t(point.y - 16)), Size(32, 32),
                GetWeatherIconBitmap(wind), magenta);
            const std::int8_t force = station.GetWind().GetForce();
            // The force is a signed byte, so a stored 255 reads as -1 and would not equal 255
            // after promotion to int. The cast to unsigned makes the comparison work. Force 0
            // keeps its picture but gets no number.
            if (std::uint8_t(force) != 255 && force != 0) {
                const SString number(static_cast<int>(force));
                backBuffer->DrawTextHQ({point.x + 32, point.y}, number, 0, number.Len(), 100);
            }
            drawn = true;
        }
        const StationTemperature temperature = station.GetTemperature();
        // -120 marks a station without a temperature; the value is cut to a whole number before
        // the comparison.
        if (std::int32_t(temperature.Get()) != -120) {
            SString text;
            if (temperatureInCelsius) {
                // The conversion to int cuts toward zero, so an estimate of 3.8 is shown as 3. The
                // number comes from Estimate at the station's position, while the raw value of Get
                // serves just for the test above.
                text = SString(int(temperature.Estimate(station.position)));
                text += char(0xB0);
            } else {
                text = SString(int(temperature.EstimateFahrenheit(station.position)));
                text += "F";
            }
            backBuffer->DrawTextHQ(
                {double(std::int32_t(point.x - 4)), double(std::int32_t(point.y - 32))}, text, 0,
                text.Len(), 100);
            drawn = true;
        }
        // A station that drew nothing claims no room, so it cannot push away the place names that
        // share this label region.
        if (drawn)
            labels.Add(area);
    }
}

// Measures and draws with whatever font, brush and pen the back buffer holds, so the caller has to
// set them first. The text is centred under the point; the result tells whether anything was
// drawn.
bool ShapeFileGDI::DrawPlaceName(const MapPlaceName& place, const SString& text, const Color& dot,
                                 MapLabelRegion& labels) {
    bool visible = false;
    const MapPoint point = projection->GeoToScreen(place.position, visible);
    if (!visible || !IsInView(place.position.latitude, place.position.longitude))
        return false;
    const Size size = backBuffer->GetTextSize(text, 0, text.Len());
    const double half = size.Width() / 2.0;
    // The test reaches 2 pixels above the point to cover the whole dot, while the rectangle
    // claimed below starts at the point itself. With the point at (100, 50) and a text of 40 by
    // 12, the test covers (78, 48) to (122, 66) and the claim (78, 50) to (122, 66).
    const CRectangle test(std::int32_t(point.x - half - 2), std::int32_t(point.y - 2),
                          std::int32_t(point.x + half + 2),
                          std::int32_t(point.y + size.Height() + 4));
    if (labels.Meets(test))
        return false;
    const CRectangle dotRect(std::int32_t(point.x - 2), std::int32_t(point.y - 2),
                             std::int32_t(point.x + 2), std::int32_t(point.y + 2));
    // The dot colour passed in reaches just the gradient; the plain ellipse is filled with the
    // brush the caller selected.
    if (gradientFill)
        DrawGradientDisk(dotRect, dot, true);
    else
        backBuffer->DrawEllipse(dotRect);
    labels.Add(CRectangle(std::int32_t(point.x - half - 2), std::int32_t(point.y),
                          std::int32_t(point.x + half + 2),
                          std::int32_t(point.y + size.Height() + 4)));
    backBuffer->DrawTextHQ({point.x - half, point.y + 2}, text, 0, text.Len(), 100);
    return true;
}

// The order of drawing is the priority: countries come first and take their room, then the cities
// level by level into what is left.
void ShapeFileGDI::DrawPlaceNames(MapLabelRegion& labels, std::int32_t labelLevel) {
    const Color yellow = MapColour(255, 255, 0);
    const Color white = MapColour(255, 255, 255);
    backBuffer->ChangeFont(OverlayFont(interfaceFace, yellow));
    backBuffer->ChangeFillInBrush(Brush(white));
    backBuffer->ChangePen(Pen(5));
    for (const MapPlaceName& country : countryNames) {
        // Works on a copy, so the catalogue keeps its spelling while "None" and "NONE" are skipped
        // alike.
        SString lower = country.name;
        lower.ToLower();
        if (lower == SString("none"))
            continue;
        SString upper = country.name;
        upper.ToUpper();
        DrawPlaceName(country, upper, yellow, labels);
    }
    backBuffer->ChangeFont(OverlayFont(interfaceFace, white));
    backBuffer->ChangeFillInBrush(Brush(white));
    // One pass over the catalogue for each even level makes the lower levels win the free room. A
    // labelLevel of 4 gives the passes 0, 2 and 4; a city with an odd level matches no pass.
    for (std::int32_t level = 0; level <= labelLevel; level += 2)
        for (const MapPlaceName& city : cityNames)
            if (!city.flag && city.level == level)
                DrawPlaceName(city, city.name, white, labels);
}

SString ShapeFileGDI::ScaleLabel(float distanceKm) {
    SString label;
    if (distanceKm < 10)
        label.Format("%1.1f", double(distanceKm));
    else
        label = SString(int(distanceKm + 0.5f));
    // Adding 0.5 before the cut to int rounds to the nearest whole: 12.6 becomes 13.1 and is shown
    // as 13.
    return label;
}

// Draws a box 80 pixels long and 5 high in the lower left corner, its left half filled, with a
// tick rising 3 pixels at either end. The bar's 5 and 85 and the 40 pixels to each side of the
// centre used for measuring have to change together, or the label no longer fits the bar.
void ShapeFileGDI::DrawScaleBar() {
    int w = 0;
    int h = 0;
    projection->GetViewSize(w, h);
    const Color black = MapColour(0, 0, 0);
    backBuffer->ChangeFillInBrush(Brush(black));
    backBuffer->ChangePen(Pen(black, 1, 0));
    const auto line = [this](int x1, int y1, int x2, int y2) {
        backBuffer->DrawLine(Point(x1, y1), Point(x2, y2));
    };
    line(5, h - 15, 5, h - 18);
    line(85, h - 15, 85, h - 18);
    line(5, h - 15, 5, h - 10);
    line(5, h - 15, 85, h - 15);
    line(85, h - 10, 5, h - 10);
    line(85, h - 10, 85, h - 15);
    backBuffer->DrawRect(CRectangle(5, h - 15, 45, h - 10));
    // The label gives the length of the drawn bar: 80 pixels across the view's centre.
    const float distance =
        float(ScreenToGeo(w / 2 - 40, h / 2).DistanceKm(ScreenToGeo(w / 2 + 40, h / 2)));
    backBuffer->ChangeFont(OverlayFont(interfaceFace, black));
    // Centres a text on x and leaves 5 pixels between its lower edge and the bar. In a view 400
    // high, a text 12 high starts at 368 and ends at 380; the bar's top is at 385.
    const auto centred = [this, h](const SString& text, int x) {
        const Size size = backBuffer->GetTextSize(text, 0, text.Len());
        backBuffer->DrawTextHQ({x - size.Width() / 2.0, double(h - 15 - size.Height() - 5)}, text,
                               0, text.Len(), 100);
    };
    centred("0", 5);
    centred(ScaleLabel(distance), 85);
}

// Takes no label region, so a spacecraft is drawn over names and weather without claiming room.
// The showSpacecraft setting is not tested here, unlike showWeather in DrawWeather.
void ShapeFileGDI::DrawSpacecraft() {
    // The same index picks the orbit and the picture, so the bound has to match the size of
    // spacecraftPictures.
    for (std::int32_t craft = 0; craft < 3; ++craft) {
        const GeoPosition below = SatellitePosition(craft);
        // A craft without a known position is passed over; the others are still drawn.
        if (!below.IsSet())
            continue;
        bool visible = false;
        const MapPoint point = projection->GeoToScreen(below, visible);
        if (!visible)
            continue;
        const Bitmap& picture = spacecraftPictures[craft];
        backBuffer->DrawBitmapTransparent(
            Point(std::int32_t(point.x - picture.GetSize().Width() / 2),
                  std::int32_t(point.y - picture.GetSize().Height() / 2)),
            picture, MapColour(255, 0, 255));
    }
}
