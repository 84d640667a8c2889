/*
 * Holds the state of one map view and hands its size, centre and zoom to a flat or globe
 * projection; the dirty flag tells the renderer that its cached map is stale. The views share one
 * layer loader, counted up in the constructor and down in the destructor. Marker access here goes
 * through a lock. Spacecraft places come from an element file that is fetched on first need and
 * read again by a new tracker for each request.
 */
#include "app/looks/worldmap/shapefile.h"

#include "app/core/astronomy/satellitetracker.h"
#include "app/core/sky/skyclock.h"
#include "app/core/system/systeminfo.h"
#include "platform/internet/httpdownloader.h"

#include <cmath>

namespace {

// A kind other than the globe gives the flat map, so the result is never null.
std::unique_ptr<MapProjection> ProjectionOfKind(std::int32_t kind) {
    if (kind == MapKindGlobe)
        return std::make_unique<GlobeMapProjection>();
    return std::make_unique<FlatMapProjection>();
}

GeoPosition ArcEnd(const float* pair) {
    GeoPosition position;
    position.latitude = pair[0];
    position.longitude = pair[1];
    return position;
}

// Download takes the path first and the address second, the reverse of this function's order.
bool HttpDownloadFile(const std::string& url, const std::string& path) {
    plat::HttpDownloader downloader;
    return downloader.Download(path, url) == plat::kDownloadDone;
}

// Without system information the path is empty, and DownloadSatelliteElements then fetches
// nothing.
std::string DefaultElementFile() {
    const SystemInfo* info = GetSystemInfo();
    if (!info)
        return {};
    return std::string(info->GetAppDataProgramFolder().GetFull(true).GetStr()) + "sats.tle";
}

} // namespace

bool MapClipBox::Meets(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const {
    // An empty box has to be refused first: the default box (0 to -1) would pass the test below
    // for a rectangle from -5 to 5, as -5 <= -1 and 5 >= 0.
    if (minLongitude > maxLongitude || minLatitude > maxLatitude)
        return false;
    return x1 <= maxLongitude && x2 >= minLongitude && y1 <= maxLatitude && y2 >= minLatitude;
}

ShapeFile::ShapeFile(std::int32_t width, std::int32_t height, std::int32_t kind,
                     const MapLayerSettings& layers)
    : viewWidth(width), viewHeight(height), projectionKind(kind),
      projection(ProjectionOfKind(kind)), elementFile(DefaultElementFile()),
      fetchElements(HttpDownloadFile) {
    markers.reserve(16);
    // Only the model that creates the loader has its layer settings used; later ones join the
    // existing loader.
    if (!layerStore)
        layerStore = new ShapeFileLoader(layers);
    ++layerStore->userCount;
}

ShapeFile::~ShapeFile() {
    if (layerStore && --layerStore->userCount == 0) {
        delete layerStore;
        layerStore = nullptr;
    }
}

void ShapeFile::SetSize(std::int32_t, std::int32_t, std::int32_t width, std::int32_t height) {
    viewWidth = width;
    viewHeight = height;
    projection->SetViewSize(width, height);
    dirty = true;
}

void ShapeFile::CenterOn(const GeoPosition& position) {
    center = position;
    zoom = 1.0;
    // Half the smaller side makes the globe fit at zoom 1: a view of 800 by 600 gives a radius of
    // 300.
    globeRadius =
        viewHeight < viewWidth ? std::int32_t(viewHeight * 0.5) : std::int32_t(viewWidth * 0.5);
    projection->SetRadius(globeRadius);
    projection->SetZoom(1.0);
    projection->SetCenter(position);
}

void ShapeFile::SetCenter(const GeoPosition& position) {
    if (&position != &center)
        center = position;
    projection->SetCenter(center);
    dirty = true;
}

MapProjection* ShapeFile::ToggleProjection() {
    if (projectionKind != MapKindFlat && projectionKind != MapKindGlobe)
        return projection.get();
    projectionKind = projectionKind == MapKindFlat ? MapKindGlobe : MapKindFlat;
    // This destroys the old projection, so a pointer or reference to it must not be kept across a
    // toggle.
    projection = ProjectionOfKind(projectionKind);
    return projection.get();
}

void ShapeFile::ZoomBy(double factor) {
    // A refused step changes nothing, not even the dirty flag.
    if (globeRadius * zoom * factor > kZoomLimit)
        return;
    zoom *= factor;
    // On the flat map, zooming out from 2 gives 1.33, which is raised to 2 again.
    if (projectionKind == MapKindFlat && zoom < 2)
        zoom = 2;
    projection->SetZoom(zoom);
    dirty = true;
}

void ShapeFile::SetZoom(double zoomIn) {
    zoom = zoomIn;
    projection->SetZoom(zoom);
    dirty = true;
}

bool ShapeFile::IsInView(double latitude, double longitude) const {
    return minVisibleLatitude <= latitude && latitude <= maxVisibleLatitude &&
           minVisibleLongitude <= longitude && longitude <= maxVisibleLongitude;
}

void ShapeFile::SetHome(const GeoPosition& position) {
    showHome = true;
    homePosition = position;
    dirty = true;
}

void ShapeFile::SetDayNight(bool on) {
    dayAndNight = on;
    // Paint calls ShadeNight only while it rebuilds the map, so the switch needs a rebuild to take
    // effect.
    dirty = true;
}

bool ShapeFile::ToggleEmphasis() {
    emphasis = !emphasis;
    return emphasis;
}

void ShapeFile::AddMarker(const GeoPosition& position, const SString& text, std::int32_t value,
                          bool emphasised) {
    CritSecGuard guard(markerLock);
    markers.emplace_back(position, text, value, emphasised);
}

void ShapeFile::ClearMarkers() {
    CritSecGuard guard(markerLock);
    markers.clear();
}

bool ShapeFile::FindNearestMarker(const GeoPosition& position, std::int32_t& distanceKm,
                                  GeoMarker& marker) {
    CritSecGuard guard(markerLock);
    std::int32_t best = 20000;
    bool found = false;
    for (const GeoMarker& candidate : markers) {
        // Distances are cut to whole kilometres before they are compared, so 12.9 and 12.1 tie and
        // the earlier marker wins. The marker argument stays untouched when none is found.
        const std::int32_t distance = std::int32_t(candidate.position.DistanceKm(position));
        if (distance < best) {
            best = distance;
            marker = candidate;
            found = true;
        }
    }
    distanceKm = best;
    return found;
}

std::vector<GeoMarker> ShapeFile::Markers() {
    CritSecGuard guard(markerLock);
    return markers;
}

void ShapeFile::BuildConnectionArcs(std::int32_t sourceCount, const std::int32_t* targetsPerSource,
                                    const float* sources, const float* targets) {
    connectionArcs.clear();
    // The target index runs on across the sources: with counts 2 and 1, source 0 takes targets 0
    // and 1, and source 1 takes target 2. It advances in the loop header, so a skipped pair does
    // not shift the later ones.
    std::int32_t target = 0;
    for (std::int32_t j = 0; j < sourceCount; ++j) {
        const GeoPosition from = ArcEnd(sources + 2 * j);
        for (std::int32_t k = 0; k < targetsPerSource[j]; ++k, ++target) {
            const GeoPosition to = ArcEnd(targets + 2 * target);
            if (!from.IsSet() || !to.IsSet())
                continue;
            const GeoPosition middle = from.Interpolate(to, 0.5);
            connectionArcs.push_back({from, middle});
            connectionArcs.push_back({middle, to});
        }
    }
}

void ShapeFile::SetSatelliteSource(const SString& url, const std::string& file,
                                   ElementFileFetcher fetcher) {
    satelliteUrl = url;
    elementFile = file;
    fetchElements = std::move(fetcher);
}

bool ShapeFile::DownloadSatelliteElements() {
    const std::string url = satelliteUrl.GetStr();
    // The rfind at position 0 is a prefix test; other addresses are refused before the fetcher is
    // called.
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
        return false;
    if (fetchElements && !elementFile.empty() && fetchElements(url, elementFile))
        satelliteElementsLoaded = true;
    // The flag is not cleared here, so a failed fetch after an earlier success still returns true.
    return satelliteElementsLoaded;
}

GeoPosition ShapeFile::SatellitePosition(std::int32_t kind) {
    GeoPosition place;
    // After a failed fetch the next call tries again.
    if (!satelliteElementsLoaded)
        DownloadSatelliteElements();
    if (!satelliteElementsLoaded)
        return place;
    SatelliteTracker tracker(elementFile);
    tracker.SetClock([this] { return Now(); });
    tracker.Setup(kind);
    if (!tracker.HasPosition())
        return place;
    place.latitude = tracker.GetLatitude();
    place.longitude = tracker.GetLongitude();
    // Longitudes above 180 are brought into the map's western half: 270 becomes -90.
    if (place.longitude > 180)
        place.longitude -= 360;
    place.nation = 246;
    return place;
}

double ShapeFile::Now() const {
    // A clock set through SetClock replaces the system time, for the tracker too.
    if (clock)
        return clock();
    return SkyClock::NowSeconds();
}
