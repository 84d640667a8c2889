/*
 * Shows a flat world map in a modal dialog and turns mouse presses, wheel turns and buttons into a
 * picked place or a new map centre. The child window keeps only the drag state and hands its
 * events to the dialog, which owns the painter and the caller's position by reference. A change of
 * centre or zoom goes to the painter first, then through PaintMap, which renders anew and
 * invalidates the window; the window's Paint then copies the painter's bitmap. Picking a place
 * changes the position and its label but leaves the map as it is.
 */
#include "app/dialogs/geo/cworldmapdia.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "framework/draw/brush.h"
#include "framework/draw/virtualdevice.h"
#include "framework/window/inputevent.h"

namespace {

constexpr double kMapStep = 3.0;

MapLayerSettings PickerLayers() {
    // Without program settings the picker still draws, with the layers of a default ChessParams.
    if (const ChessParams* chess = GetChessSettings())
        return MapLayerSettings::FromProgram(*chess);
    return MapLayerSettings::FromProgram(ChessParams());
}

} // namespace

WrapWindow::WrapWindow(Window* parent, CWorldMapDia& owner)
    : Window(parent, 0, WinKindChild), owner(owner) {
    ChangeBackgroundBrush(Brush(Color(ColorWhite)));
    ChangeFillInBrush(Brush(Color(ColorRed)));
}

void WrapWindow::Paint(const CRectangle&) {
    owner.CopyMapTo(*this);
}

// A press both picks and arms a drag, so a drag has already written the place where it began. The
// anchor is a geographic place, not a pixel.
void WrapWindow::MouseButtonDown(const MouseEvent& event) {
    owner.PickAt(event.GetPosPixel());
    dragAnchor = owner.ScreenToGeo(event.GetPosPixel());
    dragging = true;
}

void WrapWindow::MouseButtonUp(const MouseEvent&) {
    dragging = false;
}

void WrapWindow::MouseMove(const MouseEvent& event) {
    if (!dragging)
        return;
    const GeoPosition under = owner.ScreenToGeo(event.GetPosPixel());
    const double dLatitude = under.latitude - dragAnchor.latitude;
    const double dLongitude = under.longitude - dragAnchor.longitude;
    if (dLatitude == 0 || dLongitude == 0)
        return;
    // Shifting the centre against the movement brings the pressed place back under the pointer, so
    // the anchor stays valid. With the anchor at 10, 20 and 12, 25 now under the pointer, the
    // centre moves by -2, -5.
    GeoPosition centre = owner.GetMapCenter();
    centre.latitude -= dLatitude;
    centre.longitude -= dLongitude;
    owner.SetMapCenter(centre);
}

bool WrapWindow::MouseWheel(const MouseEvent& event) {
    owner.Wheel(event.GetWheelDelta());
    return true;
}

CWorldMapDia::CWorldMapDia(plat::CWnd* parent, GeoPosition& picked)
    : RZChessDialog(kTemplate, parent), picked(picked) {}

CWorldMapDia::~CWorldMapDia() {
    // The painter goes first: CopyMapTo tests it for null, so a late paint of the map window draws
    // nothing.
    painter.reset();
    mapWindow.reset();
}

plat::BOOL CWorldMapDia::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kMsgTitle).GetStr());
    painter = std::make_unique<ShapeFileGDI>(kMapWidth, kMapHeight, MapKindFlat, PickerLayers());
    painter->SetSize(0, 0, kMapWidth, kMapHeight);
    painter->SetCenter(GeoPosition{});
    SetDlgItemText(kPositionLabel, GetUiMessageText(kMsgPosition).GetStr());
    // The order matters: the wrap must exist to be the map window's parent, Layout uses mapWindow
    // without a null test, and PaintMap returns at once unless painter and window both exist.
    CreateWindowWrap();
    mapWindow = std::make_unique<WrapWindow>(GetWindowWrap(), *this);
    Layout();
    mapWindow->Show();
    PaintMap();
    return 1;
}

void CWorldMapDia::Layout() {
    struct Place {
        int id, x, y, w, h;
    };
    static constexpr Place kPlaces[] = {
        {plat::IDOK, 16, 482, 130, 30},    {plat::IDCANCEL, 150, 482, 130, 30},
        {kPositionLabel, 16, 18, 718, 30}, {kWest, 510, 482, 30, 30},
        {kNorth, 540, 482, 30, 30},        {kSouth, 570, 482, 30, 30},
        {kEast, 600, 482, 30, 30},         {kZoomIn, 660, 482, 30, 30},
        {kZoomOut, 690, 482, 30, 30},
    };
    // SWP_NOMOVE makes the call ignore the 0, 0; the centring follows because it depends on the
    // new size.
    plat::SetWindowPos(m_hWnd, nullptr, 0, 0, 750, 550, plat::SWP_NOMOVE | plat::SWP_NOZORDER);
    CenterWindow();
    for (const Place& place : kPlaces)
        if (const plat::HWND control = GetDlgItem(place.id))
            plat::MoveWindow(control, place.x, place.y, place.w, place.h, 1);
    mapWindow->SetPosSizePixel(Point(16, 52), Size(kMapWidth, kMapHeight));
}

plat::BOOL CWorldMapDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    GeoPosition centre = GetMapCenter();
    switch (static_cast<int>(wParam & 0xFFFF)) {
    case kZoomIn:
        ZoomIn();
        return 1;
    case kZoomOut:
        ZoomOut();
        return 1;
    case kNorth:
        centre.latitude += kMapStep;
        break;
    case kSouth:
        centre.latitude -= kMapStep;
        break;
    case kEast:
        centre.longitude += kMapStep;
        break;
    case kWest:
        centre.longitude -= kMapStep;
        break;
    default:
        // OK, Cancel and other commands go to the base class; only the four direction buttons
        // reach SetMapCenter below.
        return RZChessDialog::OnCommand(wParam, lParam);
    }
    SetMapCenter(centre);
    return 1;
}

void CWorldMapDia::PickAt(const Point& point) {
    // Replaces the whole position, its nation included, not just the two coordinates.
    picked = ScreenToGeo(point);
    const SString text = GetUiMessageText(kMsgPosition) + ": " + picked.FormatDecimal();
    SetDlgItemText(kPositionLabel, text.GetStr());
}

GeoPosition CWorldMapDia::ScreenToGeo(const Point& point) const {
    return painter->ScreenToGeo(point.X(), point.Y());
}

GeoPosition CWorldMapDia::GetMapCenter() const {
    return painter->GetCenter();
}

void CWorldMapDia::SetMapCenter(const GeoPosition& centre) {
    painter->SetCenter(centre);
    PaintMap();
}

void CWorldMapDia::Wheel(std::int32_t delta) {
    if (delta < 0)
        ZoomIn();
    else if (delta > 0)
        ZoomOut();
}

void CWorldMapDia::ZoomIn() {
    painter->ZoomIn();
    PaintMap();
}

void CWorldMapDia::ZoomOut() {
    painter->ZoomOut();
    PaintMap();
}

void CWorldMapDia::PaintMap() {
    if (!painter || !mapWindow)
        return;
    // The device is local and dropped on return; what the user sees comes later from the painter's
    // own bitmap, through CopyMapTo.
    VirtualDevice target(static_cast<plat::HDC>(nullptr));
    target.SetOutputSize(Size(kMapWidth, kMapHeight), false);
    painter->Paint(&target, 0, 0);
    mapWindow->Invalidate();
}

void CWorldMapDia::CopyMapTo(Window& window) {
    if (!painter || !painter->BackBuffer())
        return;
    window.DrawBitmap(Point(0, 0), painter->GetMapBitmap(), 255);
}

bool PickPlaceOnWorldMap(plat::CWnd* parent, GeoPosition& position) {
    // Declared before the dialog, so it outlives it.
    ResourceHandleSwitch resources;
    CWorldMapDia dialog(parent, position);
    return dialog.DoModal() == plat::IDOK;
}
