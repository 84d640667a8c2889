/*
 * Implements two map windows behind one interface: MapWindowGDI has a 2D renderer draw the map and
 * copies its bitmap to the screen, MapWindowDX passes the work to a globe window it holds as a
 * child. In the 2D window, changes to the view go to the renderer first and Redraw then has it
 * paint, with two timers for blinking and regular renewal. Both windows turn mouse positions into
 * places on the Earth, keep the tooltip state that GetToolTip reads, and report to the pane
 * through the owner.
 */
#include "app/toolkit/worldmap/mapwindow.h"

#include "app/settings/chessparams.h"
#include "app/toolkit/worldmap/shapefiledxwin.h"
#include "framework/window/inputevent.h"

#include <cmath>
#include <stdexcept>

MapWindow::MapWindow(Window* parent, MapWindowOwner& ownerIn)
    : Window(parent, 0, WinKindChild), owner(ownerIn) {}

// The timer is started again after each tick, so the next interval begins when the tick's work is
// done and slow drawing cannot pile up ticks.
void MapWindowGDI::MapTimer::Timeout() {
    (window.*tick)();
    Start();
}

MapWindowGDI::MapWindowGDI(Window* parent, MapWindowOwner& ownerIn, const MapLayerSettings& layers)
    : MapWindow(parent, ownerIn), blinkTimer(*this, &MapWindowGDI::Blink),
      repaintTimer(*this, &MapWindowGDI::Repaint) {
    const Size size = GetOutputSizePixel();
    renderer = std::make_unique<ShapeFileGDI>(size.Width(), size.Height(), MapKindGlobe, layers);
    // The timers start last because both ticks use the renderer without testing it for null.
    blinkTimer.Start(kBlinkMilliseconds);
    repaintTimer.Start(kRepaintMilliseconds);
}

MapWindowGDI::~MapWindowGDI() {
    // Stopped before the members go, since a tick calls into this window and its renderer.
    blinkTimer.Stop();
    repaintTimer.Stop();
}

bool MapWindowGDI::IsReady() const {
    return renderer && renderer->IsReady();
}

void MapWindowGDI::ScreenToGeo(std::int32_t x, std::int32_t y, GeoPosition& position) const {
    position = renderer->ScreenToGeo(x, y);
}

MapPoint MapWindowGDI::GeoToScreen(const GeoPosition& position, bool& visible) const {
    return renderer->GeoToScreen(position, visible);
}

// Centres the map without marking the place: it hides the home mark that ShowLocation sets.
void MapWindowGDI::ResetView(const GeoPosition& position) {
    renderer->CenterOn(position);
    renderer->HideHome();
    Refresh();
}

// Has the renderer paint first and then only invalidates; the finished bitmap reaches the screen
// in Paint.
void MapWindowGDI::Redraw() {
    if (!renderer)
        return;
    renderer->Paint(this, 0, 0);
    Invalidate();
}

void MapWindowGDI::Refresh() {
    Redraw();
}

void MapWindowGDI::SetZoom(double zoom, bool refresh) {
    renderer->SetZoom(zoom);
    // The owner hears of the zoom before the refresh, so what it changes on the map in reply is
    // part of the same drawing.
    owner.OnViewChanged();
    if (refresh)
        Refresh();
}

void MapWindowGDI::ZoomBy(double factor, bool refresh) {
    renderer->ZoomBy(factor);
    owner.OnViewChanged();
    if (refresh)
        Refresh();
}

void MapWindowGDI::ZoomIn(bool) {
    renderer->ZoomIn();
    owner.OnViewChanged();
}

void MapWindowGDI::ZoomOut(bool) {
    renderer->ZoomOut();
    owner.OnViewChanged();
}

void MapWindowGDI::SetCenter(const GeoPosition& position) {
    renderer->SetCenter(position);
    Refresh();
}

// The zoom is passed on as a factor to the current one, so showing the same place twice applies it
// twice. The home is set before Refresh so that the new drawing includes it.
void MapWindowGDI::ShowLocation(const GeoPosition& position, double zoom) {
    renderer->CenterOn(position);
    renderer->ZoomBy(zoom);
    owner.OnViewChanged();
    renderer->SetHome(position);
    Refresh();
}

// The text is handed out in either case and may be the name of an earlier marker; only the result
// tells whether it is showing.
bool MapWindowGDI::GetToolTip(SString& text) const {
    text = toolTipText;
    return toolTipShown;
}

void MapWindowGDI::SetShowCityNames(bool show) {
    renderer->SetShowPlaceNames(show);
    Refresh();
}

void MapWindowGDI::SetShowShadow(bool show) {
    renderer->SetDayNight(show);
    Refresh();
}

// Goes through Resize so that the renderer is given the window's size again before it draws. While
// the pane is hidden, Resize returns early and nothing is redrawn here.
void MapWindowGDI::ToggleProjection() {
    renderer->ToggleProjection();
    Resize();
}

// Ends in ResetView, so a new background also moves the view to the default position and hides the
// home mark.
void MapWindowGDI::ChangeBackgroundTexture(const Texture& texture) {
    background = texture;
    MapWindow::ChangeBackgroundTexture(texture);
    renderer->SetBackgroundColor(texture.GetColor());
    ResetView(GeoPosition{});
}

void MapWindowGDI::Paint(const CRectangle&) {
    if (!IsReady())
        return;
    // Usually the bitmap exists and is just copied. The map is drawn here only when there is no
    // back buffer yet, and the test after it gives up if that drawing produced none.
    if (!renderer->BackBuffer())
        renderer->Paint(this, 0, 0);
    if (!renderer->BackBuffer())
        return;
    DrawBitmap(Point(0, 0), renderer->GetMapBitmap(), 255);
}

void MapWindowGDI::Resize() {
    if (!owner.IsPaneShown())
        return;
    const Size size = GetOutputSizePixel();
    renderer->SetSize(0, 0, size.Width(), size.Height());
    Refresh();
}

void MapWindowGDI::MouseMove(const MouseEvent& event) {
    mousePoint = event.GetPosPixel();
    ScreenToGeo(mousePoint.X(), mousePoint.Y(), mouseGeo);
    // The pane hears only of positions in these ranges: latitude 90 and longitude 180 pass, -90
    // and -180 do not. The position stays in mouseGeo either way, and UpdateToolTip works from it.
    if (mouseGeo.latitude > -90 && mouseGeo.latitude <= 90 && mouseGeo.longitude > -180 &&
        mouseGeo.longitude <= 180)
        owner.ShowPointerPosition(mouseGeo);
    renderer->ClearHighlightedName();
    UpdateToolTip();
}

// Finds the nearest marker by distance on the Earth, then measures the gap on the screen, so the
// reach in pixels is the same at every zoom. The gap is cut to whole pixels: 3 across and 3 down
// gives 4 and shows the name, 3 across and 4 down gives 5 and hides it.
void MapWindowGDI::UpdateToolTip() {
    std::int32_t distanceKm = 0;
    GeoMarker marker;
    if (!renderer->FindNearestMarker(mouseGeo, distanceKm, marker))
        return;
    bool visible = false;
    const MapPoint markerPoint = renderer->GeoToScreen(marker.position, visible);
    const MapPoint pointer = renderer->GeoToScreen(mouseGeo, visible);
    const std::int32_t pixels =
        std::int32_t(std::hypot(markerPoint.x - pointer.x, markerPoint.y - pointer.y));
    if (pixels >= kToolTipPixels) {
        toolTipShown = false;
        return;
    }
    // The nearest marker's name, also when the pointer went straight on from another marker
    // within reach: the pane's context menu acts on the player the tooltip names.
    toolTipText = marker.text;
    toolTipShown = true;
}

void MapWindowGDI::MouseButtonDown(const MouseEvent& event) {
    GeoPosition position;
    ScreenToGeo(event.GetPosPixel().X(), event.GetPosPixel().Y(), position);
    // The limits themselves are refused here, unlike in MouseMove. Because the whole condition is
    // negated, a position that is not a number is refused as well.
    if (!(position.latitude > -90 && position.latitude < 90 && position.longitude > -180 &&
          position.longitude < 180))
        return;
    if (event.IsLeft()) {
        renderer->SetCenter(position);
        owner.OnViewChanged();
        return;
    }
    owner.ShowContextMenu(position, OutputToScreenPixel(event.GetPosPixel()));
}

void MapWindowGDI::TakeSettings(const ChessParams& settings) {
    // The gradient fill ("WorldMapGradient") stays off: the platform's path-gradient brush
    // colours every pixel of every country's box one by one, which keeps a whole map from
    // being drawn in any time a user would wait.
    renderer->showSpacecraft = settings.ShowISS;
    renderer->showWeather = settings.ShowWeather;
    renderer->temperatureInCelsius = settings.TemperatureInDegr;
    renderer->Invalidate();
}

// The renderer gets the phase before it flips, so the first tick passes false and the second true,
// and BlinkPhase tells the value for the coming tick. The phase runs on without emphasis, but the
// map is redrawn only while emphasis is on.
void MapWindowGDI::Blink() {
    renderer->alternateMarkerColour = blinkPhase;
    if (renderer->emphasis)
        Refresh();
    blinkPhase = !blinkPhase;
}

void MapWindowGDI::Repaint() {
    renderer->Invalidate();
}

// ---- The globe's window ----

namespace {

// The globe camera's distance for a zoom of the pane.
constexpr double kGlobeZoomOffset = 10;

// All four limits are excluded: latitude 89.9 passes and 90 does not.
bool IsInsideMapGlobe(const GeoPosition& position) {
    return position.latitude > -90 && position.latitude < 90 && position.longitude > -180 &&
           position.longitude < 180;
}

} // namespace

MapWindowDX::MapWindowDX(Window* parent, MapWindowOwner& ownerIn, ChessParams& settings)
    : MapWindow(parent, ownerIn), globe(std::make_unique<ShapeFileDXWin>(this, settings)) {
    globe->SetPosSizePixel(Point(0, 0), GetOutputSizePixel());
    globe->Show();
    // Start comes once the globe's window has its size and is shown. If it fails, the throw still
    // destroys the globe, which is a fully built member by then.
    if (!globe->Start())
        throw std::runtime_error("the globe's 3-D device cannot be made");
}

MapWindowDX::~MapWindowDX() {
    // Destroys the globe, a child of this window, before the other members and the base window go.
    globe.reset();
}

bool MapWindowDX::IsReady() const {
    return globe && globe->GetDevice();
}

MapPoint MapWindowDX::GeoToScreen(const GeoPosition&, bool& visible) const {
    visible = false;
    return MapPoint{};
}

void MapWindowDX::ClearMarkers() {
    globe->ClearMarkers();
}

void MapWindowDX::AddMarker(const GeoPosition& position, const SString& text, std::int32_t value,
                            bool emphasised) {
    globe->AddMarker(GeoMarker(position, text, value, emphasised));
}

// Keeps the position in lastCenter, because GetCenter answers from there and does not ask the
// globe.
void MapWindowDX::ResetView(const GeoPosition& position) {
    globe->ResetView(position.latitude, position.longitude);
    lastCenter = position;
    Redraw();
}

void MapWindowDX::Redraw() {
    globe->Invalidate();
}

void MapWindowDX::UpdateCamera() {
    globe->UpdateCamera();
    Redraw();
}

void MapWindowDX::Refresh() {
    UpdateCamera();
}

// A zoom of 5 sets the distance to 15. The refresh flag is not used: the globe is invalidated in
// either case.
void MapWindowDX::SetZoom(double zoom, bool) {
    globe->SetDistance(zoom + kGlobeZoomOffset);
    Redraw();
}

void MapWindowDX::ZoomBy(double, bool) {
    UpdateCamera();
}

void MapWindowDX::ZoomIn(bool) {
    globe->ZoomIn();
    Redraw();
}

void MapWindowDX::ZoomOut(bool) {
    globe->ZoomOut();
    Redraw();
}

void MapWindowDX::SetCenter(const GeoPosition& position) {
    globe->SetCenter(position);
    lastCenter = position;
    Refresh();
}

double MapWindowDX::GetZoom() const {
    return globe->GetDistance();
}

void MapWindowDX::ShowLocation(const GeoPosition& position, double) {
    ResetView(position);
}

bool MapWindowDX::GetToolTip(SString& text) const {
    text = toolTipText;
    return toolTipShown;
}

// Tells the pane whether this view may be exchanged, which depends on the globe's high-resolution
// picture being ready.
bool MapWindowDX::CanReplaceView() const {
    return globe->IsHiResReady();
}

bool MapWindowDX::HandleKey(const KeyEvent& event) {
    return globe->HandleKey(event);
}

void MapWindowDX::UpdateSky() {
    globe->UpdateSky();
}

void MapWindowDX::SetCloudImage(const Bitmap& picture) {
    globe->SetCloudImage(picture);
    Redraw();
}

void MapWindowDX::ChangeBackgroundTexture(const Texture&) {
    ResetView(GeoPosition{});
}

void MapWindowDX::Resize() {
    // The globe's window takes its new size first, so that the size change and the camera update
    // that follow work from it.
    globe->SetPosSizePixel(Point(0, 0), GetOutputSizePixel());
    globe->HandleSizeChange();
    UpdateCamera();
}

void MapWindowDX::MouseMove(const MouseEvent& event) {
    const Point pixel = event.GetPosPixel();
    owner.ShowPointerPosition(globe->ScreenToGeo(pixel.X(), pixel.Y()));
    GeoMarker hit;
    if (globe->HitTest(mousePoint.X(), mousePoint.Y(), hit)) {
        globe->SetHoveredName(hit);
        toolTipShown = true;
        toolTipText = hit.text;
        Redraw();
    } else if (toolTipShown) {
        // Only the move that leaves a marker clears the name and redraws; further moves over empty
        // ground skip both.
        toolTipShown = false;
        globe->ClearHoveredName();
        Redraw();
    }
    mousePoint = pixel;
}

void MapWindowDX::MouseButtonDown(const MouseEvent& event) {
    const GeoPosition position =
        globe->ScreenToGeo(event.GetPosPixel().X(), event.GetPosPixel().Y());
    if (!IsInsideMapGlobe(position))
        return;
    if (event.IsLeft()) {
        // A left click moves the centre in the Earth view alone. The context menu below does not
        // depend on the view mode.
        if (globe->GetViewMode() != ShapeFileDXWin::kEarthView)
            return;
        // Stored before the owner is told, since the pane reads the centre back through GetCenter.
        lastCenter = position;
        globe->SetCenter(position);
        owner.OnViewChanged();
        Redraw();
        return;
    }
    owner.ShowContextMenu(position, OutputToScreenPixel(event.GetPosPixel()));
}

bool MapWindowDX::MouseWheel(const MouseEvent& event) {
    // A negative delta zooms in, and zero or a positive one zooms out.
    if (event.GetWheelDelta() < 0)
        globe->ZoomIn();
    else
        globe->ZoomOut();
    Redraw();
    return true;
}
