#pragma once
// CWorldMapDia: the flat world map in which the user picks a place with the mouse. A click
// writes the place under the pointer into the caller's position at once and shows it; the
// map zooms with two buttons or the wheel, moves by 3 degrees with four buttons and follows a
// drag. The callers hand in a copy and take it over only on OK.
#include "app/dialogs/rzframedialog.h"
#include "app/looks/worldmap/shapefilegdi.h"
#include "framework/window/window.h"

#include <memory>

class CWorldMapDia;

// The map's window: it shows the painter's picture and takes the mouse.
class WrapWindow : public Window {
public:
    WrapWindow(Window* parent, CWorldMapDia& owner);

    void Paint(const CRectangle& area) override;
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;
    void MouseMove(const MouseEvent& event) override;
    bool MouseWheel(const MouseEvent& event) override;
    bool IsDragging() const { return dragging; }

private:
    CWorldMapDia& owner;
    GeoPosition dragAnchor;
    bool dragging = false;
};

class CWorldMapDia : public RZChessDialog {
public:
    static constexpr unsigned kTemplate = 25081;
    static constexpr int kZoomIn = 2318;
    static constexpr int kZoomOut = 2319;
    static constexpr int kWest = 2320;
    static constexpr int kSouth = 2321;
    static constexpr int kNorth = 2322;
    static constexpr int kEast = 2323;
    static constexpr int kPositionLabel = 5301;
    static constexpr int kMapWidth = 718;
    static constexpr int kMapHeight = 404;
    static constexpr std::int32_t kMsgTitle = 1974;
    static constexpr std::int32_t kMsgPosition = 2832;

    CWorldMapDia(plat::CWnd* parent, GeoPosition& picked);
    ~CWorldMapDia() override;

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;

    // Writes the place under the map window's point into the caller's position and shows it.
    void PickAt(const Point& point);
    GeoPosition ScreenToGeo(const Point& point) const;
    GeoPosition GetMapCenter() const;
    // Centres the map there and repaints.
    void SetMapCenter(const GeoPosition& centre);
    // The fixed pixel places of the map and the buttons.
    void Layout();
    // Towards the user (negative) zooms in, away zooms out.
    void Wheel(std::int32_t delta);
    void ZoomIn();
    void ZoomOut();
    // Paints the map into the painter and onto the map window.
    void PaintMap();
    // Draws the painter's last picture onto the map window.
    void CopyMapTo(Window& window);

    ShapeFileGDI* Painter() const { return painter.get(); }
    WrapWindow* MapWindow() const { return mapWindow.get(); }

private:
    GeoPosition& picked;
    std::unique_ptr<ShapeFileGDI> painter;
    std::unique_ptr<WrapWindow> mapWindow;
};

// Runs the picker over the parent on the position; true on OK. The position holds the last
// clicked place whatever the answer.
bool PickPlaceOnWorldMap(plat::CWnd* parent, GeoPosition& position);
