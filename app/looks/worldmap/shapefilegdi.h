#pragma once
// ShapeFileGDI: the map model drawn in two dimensions on the framework's devices: the flat map
// or the globe from space with its countries, lakes, rivers and roads (cached in the map
// bitmap), the night side, the Sun, the Moon with its phase and the stars, and over them on
// every paint the track, the markers, the weather, the place names, the home arrow, the
// spacecraft and the scale bar.
#include "app/looks/worldmap/shapefile.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/geometry.h"

#include <memory>
#include <vector>

class VirtualDevice;

// A country or city name of the place catalogue; cities are named level by level.
struct MapPlaceName {
    SString name;
    GeoPosition position;
    bool flag = false;
    std::int32_t level = 0;
};

// The rectangles the labels of one paint took; a label goes only where it meets none.
class MapLabelRegion {
public:
    bool Meets(const CRectangle& rect) const;
    void Add(const CRectangle& rect) { rects.push_back(rect); }
    std::size_t Count() const { return rects.size(); }

private:
    std::vector<CRectangle> rects;
};

class ShapeFileGDI : public ShapeFile {
public:
    ShapeFileGDI(std::int32_t width, std::int32_t height, std::int32_t kind,
                 const MapLayerSettings& layers);
    ~ShapeFileGDI() override;

    std::int32_t Paint(OutputDevice* device, std::int32_t x, std::int32_t y) override;
    // The anchor of a new track: 50.10399 N, 8.6872 E.
    void ClearTrack() override;
    // A yellow segment from the anchor to the point, which becomes the anchor.
    void AddTrackPoint(const GeoPosition& position) override;
    void DrawStars() override;
    void DrawMoon() override;
    void DrawSun() override;
    void DrawCountries() override;
    void DrawLakes() override;
    void DrawAreas() override;
    void DrawRivers() override;
    void DrawRoads() override;
    void ShadeNight() override;

    void DrawWeather(MapLabelRegion& labels);
    void DrawPlaceNames(MapLabelRegion& labels, std::int32_t labelLevel);
    void DrawScaleBar();
    void DrawSpacecraft();

    // The back buffer's picture of the view size.
    Bitmap GetMapBitmap() const;
    // The back buffer of the last paint; null before the first.
    VirtualDevice* BackBuffer() const { return backBuffer.get(); }
    // The cached picture of the layers.
    const Bitmap& MapBitmap() const { return mapBitmap; }
    // The label level of the city names for the zoom: 2, 4 above 8, 6 above 16, 8 above 32.
    static std::int32_t LabelLevel(double zoom);
    // The scale bar's label for a distance in km: one decimal below 10, else whole.
    static SString ScaleLabel(float distanceKm);
    // Whether ShadeNight darkens, blends or keeps a pixel of solar altitude sine s, and the
    // pixel (0x00RRGGBB) it becomes.
    static std::uint32_t ShadePixel(std::uint32_t pixel, double s);
    // The Moon picture with its dark part painted magenta for the phase angle (radians).
    static Bitmap MoonPhasePicture(const Bitmap& moon, double phase);

    // The settings the map window takes from the program's settings.
    bool gradientFill = false;
    bool showSpacecraft = false;
    bool showWeather = false;
    bool temperatureInCelsius = true;
    SString interfaceFace = "Arial";
    // The place catalogue.
    std::vector<MapPlaceName> countryNames;
    std::vector<MapPlaceName> cityNames;
    // The marker and spacecraft pictures.
    Bitmap moonPicture;
    Bitmap spacecraftPictures[3];

private:
    // The visible bounds from eight view points, when the globe covers the view.
    void ComputeVisibleBounds(std::int32_t w, std::int32_t h);
    // The globe disk; false when neither it nor the fallback could be drawn.
    bool DrawGlobeDisk(std::int32_t w, std::int32_t h, double r);
    void DrawTrack();
    void DrawMarkers();
    void DrawHighlightedLabel(const GeoMarker& marker);
    void DrawHomeArrow();
    // The disk gradient of a colour as the map's gradients use it.
    void DrawGradientDisk(const CRectangle& rect, const Color& colour, bool darken);
    // One catalogue name with its dot, when it is visible, in view and free.
    bool DrawPlaceName(const MapPlaceName& place, const SString& text, const Color& dot,
                       MapLabelRegion& labels);
    double Radius() const;

    GeoPosition trackAnchor;
    std::unique_ptr<VirtualDevice> backBuffer;
    Bitmap mapBitmap;
};

// Draws one marker dot: 4 to 6 pixels by zoom, doubled for an emphasised one, which is purple
// in the blink's alternate phase.
void DrawGeoMarker(const GeoMarker& marker, OutputDevice& device, const MapProjection& projection,
                   bool emphasis, bool alternateColour);
