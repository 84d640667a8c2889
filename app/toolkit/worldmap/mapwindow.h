#pragma once
// MapWindow: the child window of the lobby's world map pane that shows the map, and
// MapWindowGDI, the one drawn by the 2D map renderer (flat map or globe from space). The pane
// speaks to the map only through these operations and hears of view changes, the position
// under the pointer and context-menu requests through MapWindowOwner.
#include "app/looks/worldmap/shapefilegdi.h"
#include "framework/draw/texture.h"
#include "framework/window/timer.h"
#include "framework/window/window.h"

#include <memory>

class ChessParams;
class KeyEvent;
class ShapeFileDXWin;

// What a map window asks of the pane that holds it.
class MapWindowOwner {
public:
    virtual ~MapWindowOwner() = default;
    // The view's centre or zoom changed: the pane reads the centre again and refreshes its
    // weather request.
    virtual void OnViewChanged() = 0;
    // The position under the pointer, for the pane's position text.
    virtual void ShowPointerPosition(const GeoPosition& position) = 0;
    // A click of another button than the left one on the position: the pane's context menu at
    // the screen point; false when the pane has none for it.
    virtual bool ShowContextMenu(const GeoPosition& position, const Point& screenPoint) = 0;
    // Whether the pane is shown (a hidden pane's window does not lay itself out).
    virtual bool IsPaneShown() const = 0;
};

class MapWindow : public Window {
public:
    MapWindow(Window* parent, MapWindowOwner& owner);

    virtual bool IsReady() const = 0;
    virtual void ScreenToGeo(std::int32_t x, std::int32_t y, GeoPosition& position) const = 0;
    virtual MapPoint GeoToScreen(const GeoPosition& position, bool& visible) const = 0;
    virtual void ClearMarkers() = 0;
    virtual void AddMarker(const GeoPosition& position, const SString& text, std::int32_t value,
                           bool emphasised) = 0;
    virtual void ResetView(const GeoPosition& position) = 0;
    virtual void Redraw() = 0;
    virtual void Refresh() = 0;
    virtual void SetZoom(double zoom, bool refresh) = 0;
    virtual void ZoomBy(double factor, bool refresh) = 0;
    virtual void ZoomIn(bool flag) = 0;
    virtual void ZoomOut(bool flag) = 0;
    virtual void SetCenter(const GeoPosition& position) = 0;
    virtual void GetCenter(GeoPosition& position) const = 0;
    virtual bool HasToolButtons() const { return true; }
    virtual double GetZoom() const = 0;
    virtual void ShowLocation(const GeoPosition& position, double zoom) = 0;
    // The text of the marker under the pointer; false when none is shown.
    virtual bool GetToolTip(SString& text) const = 0;
    virtual void SetShowCityNames(bool show) = 0;
    virtual void SetShowShadow(bool show) = 0;
    virtual void SetShowSun(bool show) = 0;
    virtual void SetShowMoon(bool show) = 0;
    virtual bool CanReplaceView() const { return true; }
    virtual bool IsGlobe() const { return false; }
    virtual void UpdateSky() {}
    virtual void ResetTrack() = 0;
    virtual void AddTrackPoint(const GeoPosition& position) = 0;
    virtual void ToggleProjection() = 0;
    virtual void SetArcs(std::int32_t count, const std::int32_t* counts, const float* from,
                         const float* to) = 0;
    virtual void ClearWeatherStations() = 0;
    virtual void AddWeatherStation(const WeatherStation& station) = 0;
    virtual void ToggleEmphasis() = 0;
    virtual void InvalidateMap() = 0;
    // The globe's: its render window and the server's cloud picture; the 2D map has neither.
    virtual void AttachToWindow(Window*) {}
    virtual void SetCloudImage(const Bitmap&) {}
    // A key for the map; false when it does nothing with it.
    virtual bool HandleKey(const KeyEvent&) { return false; }

protected:
    MapWindowOwner& owner;
};

class MapWindowGDI : public MapWindow {
public:
    static constexpr unsigned long kBlinkMilliseconds = 337;
    static constexpr unsigned long kRepaintMilliseconds = 60000;
    // Markers nearer than this many pixels to the pointer show their name.
    static constexpr std::int32_t kToolTipPixels = 5;

    MapWindowGDI(Window* parent, MapWindowOwner& owner, const MapLayerSettings& layers);
    ~MapWindowGDI() override;

    bool IsReady() const override;
    void ScreenToGeo(std::int32_t x, std::int32_t y, GeoPosition& position) const override;
    MapPoint GeoToScreen(const GeoPosition& position, bool& visible) const override;
    void ClearMarkers() override { renderer->ClearMarkers(); }
    void AddMarker(const GeoPosition& position, const SString& text, std::int32_t value,
                   bool emphasised) override {
        renderer->AddMarker(position, text, value, emphasised);
    }
    void ResetView(const GeoPosition& position) override;
    void Redraw() override;
    void Refresh() override;
    void SetZoom(double zoom, bool refresh) override;
    void ZoomBy(double factor, bool refresh) override;
    void ZoomIn(bool flag) override;
    void ZoomOut(bool flag) override;
    void SetCenter(const GeoPosition& position) override;
    void GetCenter(GeoPosition& position) const override { position = renderer->GetCenter(); }
    double GetZoom() const override { return renderer->GetZoom(); }
    void ShowLocation(const GeoPosition& position, double zoom) override;
    bool GetToolTip(SString& text) const override;
    void SetShowCityNames(bool show) override;
    void SetShowShadow(bool show) override;
    void SetShowSun(bool show) override { renderer->SetShowSun(show); }
    void SetShowMoon(bool show) override { renderer->SetShowMoon(show); }
    void ResetTrack() override { renderer->ClearTrack(); }
    void AddTrackPoint(const GeoPosition& position) override { renderer->AddTrackPoint(position); }
    void ToggleProjection() override;
    void SetArcs(std::int32_t count, const std::int32_t* counts, const float* from,
                 const float* to) override {
        renderer->BuildConnectionArcs(count, counts, from, to);
    }
    void ClearWeatherStations() override { renderer->ClearWeatherStations(); }
    void AddWeatherStation(const WeatherStation& station) override {
        renderer->AddWeatherStation(station);
    }
    void ToggleEmphasis() override { renderer->ToggleEmphasis(); }
    void InvalidateMap() override { renderer->Invalidate(); }

    void ChangeBackgroundTexture(const Texture& texture) override;
    void Paint(const CRectangle& area) override;
    void Resize() override;
    void MouseMove(const MouseEvent& event) override;
    void MouseButtonDown(const MouseEvent& event) override;

    // The renderer's options from the program's settings: the spacecraft, the weather
    // stations and the temperature unit.
    void TakeSettings(const ChessParams& settings);
    // One tick of the blink timer: the alternate marker colour follows the phase.
    void Blink();
    ShapeFileGDI& Renderer() { return *renderer; }
    bool BlinkPhase() const { return blinkPhase; }

private:
    // A timer that calls back into the window.
    class MapTimer : public Timer {
    public:
        MapTimer(MapWindowGDI& window, void (MapWindowGDI::*tick)()) : window(window), tick(tick) {}
        void Timeout() override;

    private:
        MapWindowGDI& window;
        void (MapWindowGDI::*tick)();
    };

    void Repaint();
    void UpdateToolTip();

    std::unique_ptr<ShapeFileGDI> renderer;
    MapTimer blinkTimer;
    MapTimer repaintTimer;
    GeoPosition mouseGeo;
    Point mousePoint;
    bool toolTipShown = false;
    SString toolTipText;
    Texture background;
    bool blinkPhase = false;
};

// MapWindowDX: the map window that hosts the 3D globe. It forwards the pane's operations to
// the globe, keeps the centre it was last given and tells the pane of the pointer's place, the
// marker under it and clicks. Its constructor throws when the globe's device cannot be made:
// the pane then takes the 2D map.
class MapWindowDX : public MapWindow {
public:
    MapWindowDX(Window* parent, MapWindowOwner& owner, ChessParams& settings);
    ~MapWindowDX() override;

    bool IsReady() const override;
    // The globe converts no pixels for the pane: (0, 0) and no point.
    void ScreenToGeo(std::int32_t, std::int32_t, GeoPosition&) const override {}
    MapPoint GeoToScreen(const GeoPosition&, bool& visible) const override;
    void ClearMarkers() override;
    void AddMarker(const GeoPosition& position, const SString& text, std::int32_t value,
                   bool emphasised) override;
    void ResetView(const GeoPosition& position) override;
    void Redraw() override;
    void Refresh() override;
    void SetZoom(double zoom, bool refresh) override;
    void ZoomBy(double factor, bool refresh) override;
    void ZoomIn(bool flag) override;
    void ZoomOut(bool flag) override;
    void SetCenter(const GeoPosition& position) override;
    void GetCenter(GeoPosition& position) const override { position = lastCenter; }
    double GetZoom() const override;
    void ShowLocation(const GeoPosition& position, double zoom) override;
    bool GetToolTip(SString& text) const override;
    void SetShowCityNames(bool) override { UpdateCamera(); }
    void SetShowShadow(bool) override { UpdateCamera(); }
    void SetShowSun(bool) override { UpdateCamera(); }
    void SetShowMoon(bool) override { UpdateCamera(); }
    bool CanReplaceView() const override;
    bool HandleKey(const KeyEvent& event) override;
    bool IsGlobe() const override { return true; }
    void UpdateSky() override;
    void ResetTrack() override {}
    void AddTrackPoint(const GeoPosition&) override {}
    void ToggleProjection() override {}
    void SetArcs(std::int32_t, const std::int32_t*, const float*, const float*) override {}
    void ClearWeatherStations() override {}
    void AddWeatherStation(const WeatherStation&) override {}
    void ToggleEmphasis() override {}
    void InvalidateMap() override {}
    void SetCloudImage(const Bitmap& picture) override;

    void ChangeBackgroundTexture(const Texture& texture) override;
    void Resize() override;
    void MouseMove(const MouseEvent& event) override;
    void MouseButtonDown(const MouseEvent& event) override;
    bool MouseWheel(const MouseEvent& event) override;

    ShapeFileDXWin& Globe() { return *globe; }

private:
    void UpdateCamera();

    bool toolTipShown = false;
    Point mousePoint;
    SString toolTipText;
    std::unique_ptr<ShapeFileDXWin> globe;
    GeoPosition lastCenter;
};
