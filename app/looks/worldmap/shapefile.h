#pragma once
// ShapeFile: the model of one map view. It owns the projection and the view (size, centre,
// zoom, globe radius), the markers, the home position, the display options, the clip box and
// the rim of the globe, the track, the connection arcs, the weather stations and the
// spacecraft places. It draws nothing itself: the renderer derives from it. The layers live in
// the loader that the first model creates and the last one deletes.
#include "app/core/nations/geoposition.h"
#include "app/core/threads/critseclock.h"
#include "app/core/weather/weatherstation.h"
#include "app/looks/worldmap/mapprojection.h"
#include "app/looks/worldmap/shapefileloader.h"
#include "framework/draw/color.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The projection kinds of a map model.
enum MapProjectionKind : std::int32_t { MapKindFlat = 1, MapKindGlobe = 2 };

// The visible area in whole degrees (x longitude, y latitude), edges inclusive; empty when
// left > right or top > bottom.
struct MapClipBox {
    std::int32_t minLongitude = 0;
    std::int32_t minLatitude = 0;
    std::int32_t maxLongitude = -1;
    std::int32_t maxLatitude = -1;

    // The rectangle from (x1, y1) to (x2, y2) meets the box.
    bool Meets(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const;
};

// One great-circle segment of a connection arc.
struct MapArcSegment {
    GeoPosition from;
    GeoPosition to;
};

class OutputDevice;

// Fetches the element file from an HTTP address into a local file; true on success.
using ElementFileFetcher = std::function<bool(const std::string& url, const std::string& path)>;

class ShapeFile {
public:
    static constexpr int kRimPoints = 23;
    // The largest pixel radius of the globe.
    static constexpr double kZoomLimit = 8388352;

    // A model of the view size and projection kind; the first one loads the shared layers.
    ShapeFile(std::int32_t width, std::int32_t height, std::int32_t kind,
              const MapLayerSettings& layers);
    virtual ~ShapeFile();
    ShapeFile(const ShapeFile&) = delete;
    ShapeFile& operator=(const ShapeFile&) = delete;

    // Renders the whole map into the back buffer; x and y are not used.
    virtual std::int32_t Paint(OutputDevice* device, std::int32_t x, std::int32_t y) = 0;
    virtual void SetSize(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    virtual void ZoomIn() { ZoomBy(1.5); }
    virtual void ZoomOut() { ZoomBy(0.6666666666666666); }
    // Centre, zoom 1 and a globe radius of half the smaller view side.
    virtual void CenterOn(const GeoPosition& position);
    virtual void SetCenter(const GeoPosition& position);
    virtual bool IsReady() const { return true; }
    virtual void ClearTrack() = 0;
    virtual void AddTrackPoint(const GeoPosition& position) = 0;
    virtual void DrawStars() = 0;
    virtual void DrawMoon() = 0;
    virtual void DrawSun() = 0;
    virtual void DrawCountries() = 0;
    virtual void DrawLakes() = 0;
    virtual void DrawAreas() = 0;
    virtual void DrawRivers() = 0;
    virtual void DrawRoads() = 0;
    virtual void ShadeNight() = 0;
    // Flat to globe or back, the new projection at its defaults.
    virtual MapProjection* ToggleProjection();

    // Refuses a step past the largest pixel radius; the flat map stays at zoom 2 or more.
    void ZoomBy(double factor);
    void SetZoom(double zoom);
    double GetZoom() const { return zoom; }
    GeoPosition GetCenter() const { return center; }
    MapPoint GeoToScreen(const GeoPosition& position, bool& visible) const {
        return projection->GeoToScreen(position, visible);
    }
    GeoPosition ScreenToGeo(std::int32_t x, std::int32_t y) const {
        return projection->ScreenToGeo(x, y);
    }
    // Inside the visible bounds the renderer wrote last.
    bool IsInView(double latitude, double longitude) const;
    void Invalidate() { dirty = true; }
    void SetBackgroundColor(const Color& color) { backgroundColor = color; }
    void SetHome(const GeoPosition& position);
    void HideHome() { showHome = false; }
    void SetShowPlaceNames(bool show) { showPlaceNames = show; }
    void SetDayNight(bool on);
    void SetShowSun(bool show) { showSun = show; }
    void SetShowMoon(bool show) { showMoon = show; }
    bool ToggleEmphasis();
    void ClearHighlightedName() { highlightedName = SString(); }
    void SetHighlightedName(const SString& name) { highlightedName = name; }

    void AddMarker(const GeoPosition& position, const SString& text, std::int32_t value,
                   bool emphasised);
    void ClearMarkers();
    // The first nearest marker closer than 20000 km; distance 20000 when none.
    bool FindNearestMarker(const GeoPosition& position, std::int32_t& distanceKm,
                           GeoMarker& marker);
    // A copy of the markers, taken under the marker lock.
    std::vector<GeoMarker> Markers();
    // Great-circle arcs from each source to its targets, split at their midpoints; pairs of
    // (latitude, longitude) singles.
    void BuildConnectionArcs(std::int32_t sourceCount, const std::int32_t* targetsPerSource,
                             const float* sources, const float* targets);
    void ClearWeatherStations() { weatherStations.clear(); }
    void AddWeatherStation(const WeatherStation& station) { weatherStations.push_back(station); }

    // Fetches "sats.tle" from "DownloadSatDataUrl" when that names an HTTP address.
    bool DownloadSatelliteElements();
    // The point below the crewed spacecraft of kind 0 (station), 1 (shuttle) or 2 (Soyuz) now;
    // 0, 0 when no element set gives one.
    GeoPosition SatellitePosition(std::int32_t kind);
    // The address, the element file and the fetch of the spacecraft elements, and the clock
    // of "now" (seconds since 1970).
    void SetSatelliteSource(const SString& url, const std::string& elementFile,
                            ElementFileFetcher fetcher);
    void SetClock(std::function<double()> secondsSince1970) { clock = std::move(secondsSince1970); }

    std::int32_t ProjectionKind() const { return projectionKind; }
    MapProjection& Projection() { return *projection; }
    const MapProjection& Projection() const { return *projection; }
    // The shared layers; null only when none was ever loaded.
    static ShapeFileLoader* Layers() { return layerStore; }

    // The rim of the globe the renderer computed last.
    std::array<MapPoint, kRimPoints> rimWindowPoints{};
    std::array<GeoPosition, kRimPoints> rimPositions{};
    MapClipBox clipBox;
    std::int32_t viewWidth = 0;
    std::int32_t viewHeight = 0;
    Color backgroundColor;
    SString highlightedName;
    GeoPosition homePosition;
    bool showHome = false;
    bool showPlaceNames = true;
    std::int32_t globeRadius = 150;
    bool dayAndNight = false;
    bool showSun = false;
    bool showMoon = false;
    bool dirty = true;
    bool outsideGlobe = true;
    double minVisibleLatitude = -90;
    double maxVisibleLatitude = 90;
    double minVisibleLongitude = -180;
    double maxVisibleLongitude = 180;
    bool satelliteElementsLoaded = false;
    std::vector<CountryPolygonSet> trackSets;
    std::vector<MapArcSegment> connectionArcs;
    std::vector<WeatherStation> weatherStations;
    bool emphasis = false;
    bool alternateMarkerColour = true;

protected:
    double Now() const;

    GeoPosition center;
    double zoom = 2.0;
    std::int32_t projectionKind;
    std::unique_ptr<MapProjection> projection;
    std::vector<GeoMarker> markers;
    CritSecLock markerLock;
    SString satelliteUrl;
    std::string elementFile;
    ElementFileFetcher fetchElements;
    std::function<double()> clock;

private:
    static inline ShapeFileLoader* layerStore = nullptr;
};
