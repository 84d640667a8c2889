/*
 * Draws an interactive 3-D globe in a Direct3D window: the Earth with its clouds, Sun, Moon,
 * planets, stars and icon markers, seen by a camera that keys and setters move. Start brings up
 * the runtime, window and device; InitDeviceObjects fills the textures and sphere strips that
 * Render draws. Camera changes go into distance, azimuth, elevation, target and viewMode, from
 * which UpdateCamera and ApplyCamera derive the view and projection matrices that both drawing and
 * picking read. Markers live in a list guarded by markerLock; UpdateSky turns them into quads, and
 * Render copies those under the same lock.
 */
#include "app/toolkit/worldmap/shapefiledxwin.h"

#include "app/core/astronomy/moonposition.h"
#include "app/core/astronomy/sunposition.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/sky/skytime.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/game/direct3d/mediafiles.h"
#include "app/looks/worldmap/mapprojection.h"
#include "app/settings/chessparams.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/brush.h"
#include "framework/draw/font.h"
#include "framework/draw/pen.h"
#include "framework/window/inputevent.h"
#include "platform/window/gdiobject.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDegreesPerRadian = 57.29577951308232;
// Far enough for the Sun placed at one astronomical unit in scene units.
constexpr double kSunDistance = 2345.479095227964;
constexpr double kSunRadius = 109.12272229835028;
constexpr double kStarRadius = 5456.1361149175145;
constexpr double kMoonRadius = 27.249323470478856;
// Kilometres per Earth radius; MoonVector divides the Moon's distance by it to get scene units.
constexpr double kEarthKm = 6378.14;
// The camera comes no nearer than this in the Earth view, and moves so on a zoom.
constexpr double kNearestZoom = 10.416666666666668;
constexpr double kZoomInFactor = 0.97;
constexpr double kZoomOutFactor = 1.03;
// Distances of the surface views, and the distance the reset view takes.
constexpr double kSkyDistance = 10.009999999999998;
constexpr double kPlanetDistance = 10.02;
constexpr double kHorizonDistance = 10.2;
constexpr double kEarthViewDistance = 10.600000000000001;
constexpr double kResetDistance = 12;
// Half sizes of a marker's quad and of its hit box, in degrees.
constexpr double kQuadHalfLatitude = 0.1;
constexpr double kQuadHalfLongitude = 0.2;
constexpr double kHitHalf = 0.2;
// Picks nearer than this along the ray count.
constexpr float kFarthestPick = 100;
// Starting value of the search in HitTest and its mark for "nothing found": a marker hit counts
// only when it is nearer than this.
constexpr float kNoHit = 1000;
// The texture-stage preset that shows the texture alone, and the blend of the markers.
constexpr int kTexturePreset = 6;
// These blend and cull numbers are Direct3D's own enumeration values and go to the runtime as they
// are, so they must not be renumbered.
constexpr std::uint32_t kBlendSourceAlpha = 5;
constexpr std::uint32_t kBlendInverseSourceAlpha = 6;
constexpr std::uint32_t kBlendOne = 2;
constexpr std::uint32_t kCullNone = 1;
// The cloud layer's sphere, a little above the surface.
constexpr double kCloudHeight = 1.003;
constexpr std::uint32_t kCullCounterClockwise = 3;
// Keys of the surface views.
constexpr int kKeyLeft = 0x25;
constexpr int kKeyUp = 0x26;
constexpr int kKeyRight = 0x27;
constexpr int kKeyDown = 0x28;
// The light of the Sun on the Earth: the global ambient colour (0x0F) and the light's own
// ambient part (0.1) below its diffuse light, drawn in this many steps.
constexpr float kGlobeAmbient = 0x0F / 255.0f + 0.1f;
// More steps give a smoother edge between day and night but more draw calls, up to kLightSteps + 1
// for each lit sphere.
constexpr int kLightSteps = 32;
// Direct3D's texture-stage arguments and operations the lit Earth uses.
constexpr std::uint32_t kStageDiffuse = 0;
constexpr std::uint32_t kStageTexture = 2;
constexpr std::uint32_t kStageSelectArg1 = 2;
constexpr std::uint32_t kStageModulate = 4;
// The catalog text of the cloud picture's credit.
constexpr std::int32_t kMsgCloudCredit = 3393;

using dxmath::Vector3f;

Vector3f Minus(const Vector3f& a, const Vector3f& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector3f Cross(const Vector3f& a, const Vector3f& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const Vector3f& a, const Vector3f& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector3f VertexPoint(const plat::gl::SceneVertex& vertex) {
    return {vertex.x, vertex.y, vertex.z};
}

// The distance along the ray to the triangle (Moeller and Trumbore); a negative value: none.
float RayTriangle(const Vector3f& origin, const Vector3f& direction, const Vector3f& a,
                  const Vector3f& b, const Vector3f& c) {
    // Both edges start at a, so u and v below are the weights of b and c at the hit point; the hit
    // is inside when neither is negative and their sum is at most 1.
    const Vector3f edge1 = Minus(b, a);
    const Vector3f edge2 = Minus(c, a);
    const Vector3f p = Cross(direction, edge2);
    const float determinant = Dot(edge1, p);
    // A determinant near zero means a ray parallel to the triangle or a triangle without area,
    // such as those that join two bands of a sphere strip. The absolute value lets triangles of
    // either winding be hit, which strips need because their winding alternates.
    if (std::fabs(determinant) < 1e-9f)
        return -1;
    const float inverse = 1.0f / determinant;
    const Vector3f s = Minus(origin, a);
    const float u = Dot(s, p) * inverse;
    if (u < 0 || u > 1)
        return -1;
    const Vector3f q = Cross(s, edge1);
    const float v = Dot(direction, q) * inverse;
    if (v < 0 || u + v > 1)
        return -1;
    // This is negative too when the triangle lies behind the origin, so callers treat every value
    // not above zero as a miss. The unit is the length of direction, which PickRay does not
    // normalise.
    return Dot(edge2, q) * inverse;
}

// The point of the sphere of the radius as the planets' placement puts it.
Vector3f PlacementPoint(double latitude, double longitude, double radius) {
    const GlobeMatrix placement = GlobePlanet::PlacementMatrix(latitude, longitude, radius);
    // Matrices here work on row vectors, so the translation stands in the fourth row.
    return {placement.m[3][0], placement.m[3][1], placement.m[3][2]};
}

plat::gl::SceneVertex QuadVertex(const Vector3f& point, float u, float v) {
    plat::gl::SceneVertex vertex;
    vertex.x = point.x;
    vertex.y = point.y;
    vertex.z = point.z;
    vertex.u = u;
    vertex.v = v;
    return vertex;
}

// The triangles of a strip as a list: each vertex from the third on closes one.
std::vector<plat::gl::SceneVertex> StripToList(const std::vector<plat::gl::SceneVertex>& strip) {
    std::vector<plat::gl::SceneVertex> list;
    // The early return also keeps size() - 2 from wrapping around, since the size is unsigned.
    if (strip.size() < 3)
        return list;
    list.reserve((strip.size() - 2) * 3);
    // A strip of n vertices gives n - 2 triangles: the Earth's 56910 vertices become 56908
    // triangles, or 170724 list vertices. The corners are not swapped in every second triangle, so
    // the winding alternates and Render must keep culling off while strips are drawn.
    for (std::size_t i = 2; i < strip.size(); ++i)
        list.insert(list.end(), {strip[i - 2], strip[i - 1], strip[i]});
    return list;
}

bool IsJpegName(const char* path) {
    const std::string name(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    std::string extension = name.substr(dot + 1);
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return extension == "jpg" || extension == "jpeg";
}

// The sub-point of an equatorial position now: right ascension less sidereal time.
Vector3f SubPoint(SpaceVector position, double radius) {
    const double rightAscension = position.Polar(0) * kDegreesPerRadian;
    const double declination = position.Polar(1) * kDegreesPerRadian;
    // The sidereal time comes in radians.
    const double longitude =
        rightAscension - GreenwichSiderealTime(ModifiedJulianDateNow()) * kDegreesPerRadian;
    // The difference can leave the usual range, and remainder folds it into -180 to 180: a right
    // ascension of 10 degrees at a sidereal time of 200 gives -190, which becomes 170 degrees
    // east.
    return ShapeFileDXWin::SphericalToVector(declination, std::remainder(longitude, 360.0), radius);
}

} // namespace

ShapeFileDXWin::ShapeFileDXWin(Window* owner, ChessParams& settingsIn)
    : DX3DWindow(owner), settings(settingsIn) {
    InitCommon();
}

ShapeFileDXWin::ShapeFileDXWin(ChessParams& settingsIn) : settings(settingsIn) {
    InitCommon();
}

void ShapeFileDXWin::InitCommon() {
    // False while a globe exists: a run that ends without closing it leaves the pane on the
    // 2D map next time.
    settings.DxGlobeCloseOk = false;
    // A setting outside 0 to 3 is put back to 0 in the settings themselves, so the doubled value
    // is 0, 2, 4 or 6.
    if (settings.GlobeAntiAliasing > 3 || settings.GlobeAntiAliasing < 0)
        settings.GlobeAntiAliasing = 0;
    antiAliasing = 2 * settings.GlobeAntiAliasing;
    for (const int body : kPlanetBodies)
        planets.push_back(std::make_unique<GlobePlanet>(body));
    // This must follow the planet loop, because ClearMarkers makes the first markers from the
    // planets.
    ClearMarkers();
}

ShapeFileDXWin::~ShapeFileDXWin() {
    hasRendered = false;
    // The device goes while this class's members still exist; a virtual call made later from the
    // base destructor would no longer reach the overrides here. The close flag is set last, so it
    // becomes true only after the device has been torn down.
    DestroyDevice();
    settings.DxGlobeCloseOk = true;
}

bool ShapeFileDXWin::Start() {
    // The program's 3-D runtime, else one of the globe's own.
    if (!GetDXRuntime()) {
        // Static, because the runtime's address is handed to SetDXRuntime and must stay valid
        // after this window is gone.
        static DXRuntime globeRuntime;
        SetDXRuntime(&globeRuntime);
    }
    // The steps build on each other: window and Direct3D object, then the choice of a device, then
    // the device itself. The first failure ends the start with false.
    if (CreateInitializerWindow(nullptr, std::uintptr_t(GetHWND())) != 0 || !direct3D)
        return false;
    if (EnumerateAndChoose() < 0)
        return false;
    return InitDevice() >= 0;
}

// ---- Camera ----

float ShapeFileDXWin::FarPlane() const {
    // A nearer far plane leaves more depth precision for the surface, at the price of clipping. At
    // distance 12 the plane lies at 20, so the Sun at about 2345 and the star sphere at about 5456
    // are cut off; the sky views and distances above 100 need 20000 to show them.
    if (distance > 100 || skyView)
        return 20000;
    return distance > 19 ? 500 : 20;
}

void ShapeFileDXWin::UpdateCamera() {
    // The same formula as SphericalToVector with distance as the radius, since azimuth is the
    // negated longitude in radians. The eye therefore stands straight above the aimed place:
    // latitude 0, longitude 90 and distance 12 give (12, 0, 0).
    eye = {float(distance * -std::sin(azimuth) * std::cos(elevation)),
           float(distance * std::sin(elevation)),
           float(distance * -std::cos(azimuth) * std::cos(elevation))};
    // Render calls ApplyCamera alone, so this update of the planets runs on camera changes and not
    // with each frame.
    for (const std::unique_ptr<GlobePlanet>& planet : planets)
        planet->UpdatePlacement();
    ApplyCamera();
}

void ShapeFileDXWin::ApplyCamera() {
    // From the surface the up vector is the observer's vertical.
    const Vector3f viewUp = viewMode == kEarthView ? up : eye;
    view = dxmath::MatrixLookAtLH(eye, target, viewUp);
    const float aspect =
        backBufferHeight > 0 ? float(backBufferWidth) / float(backBufferHeight) : 1;
    // The vertical field of view is 45 degrees. PickRay divides by the first two diagonal terms of
    // this matrix, so picking follows a change made here.
    projection = dxmath::MatrixPerspectiveFovLH(float(kPi / 4), aspect, 0.1f, FarPlane());
}

void ShapeFileDXWin::ZoomIn() {
    // The limit is tested before the step, so the last step may pass it: 10.5 becomes 10.185, and
    // the next call leaves that unchanged. Surface views do not zoom at all.
    if (viewMode == kEarthView && distance > kNearestZoom)
        distance *= kZoomInFactor;
    UpdateCamera();
}

void ShapeFileDXWin::ZoomOut() {
    // There is no upper limit. Going outward, the distance passes the thresholds of FarPlane and
    // CloudsVisible, so the clouds appear once it exceeds 20.
    if (viewMode == kEarthView)
        distance *= kZoomOutFactor;
    UpdateCamera();
}

void ShapeFileDXWin::SetDistance(double value) {
    // The value is taken without a range check; the zoom limit applies only in ZoomIn.
    distance = value;
    UpdateCamera();
}

void ShapeFileDXWin::AimAtCentre() {
    // The minus matches the negated longitude in SphericalToVector. A centre at 48 north, 11 east
    // gives an azimuth of about -0.192 and an elevation of about 0.838.
    azimuth = centre.longitude / -kDegreesPerRadian;
    elevation = centre.latitude / kDegreesPerRadian;
}

void ShapeFileDXWin::SetCenter(const GeoPosition& position) {
    skyView = false;
    {
        // The marker worker reads the centre for the quads it builds.
        std::lock_guard<std::mutex> guard(markerLock);
        // The lock covers only the write, and viewMode, target and distance keep their values, so
        // a surface view stays one.
        centre = position;
    }
    AimAtCentre();
    UpdateCamera();
}

void ShapeFileDXWin::ResetView(double latitude, double longitude) {
    distance = kResetDistance;
    skyView = false;
    viewMode = kEarthView;
    // The given place aims the camera but does not become the centre. Marker visibility and the
    // keys that call AimAtCentre still go by the centre set before.
    azimuth = longitude / -kDegreesPerRadian;
    elevation = latitude / kDegreesPerRadian;
    target = {0, 0, 0};
    UpdateCamera();
}

bool ShapeFileDXWin::KeyInput(const KeyEvent& event) {
    return HandleKey(event);
}

void ShapeFileDXWin::Paint(const CRectangle& area) {
    DX3DWindow::Paint(area);
    // The overlay is drawn after the base class has painted, so that the texts lie over the
    // picture.
    DrawOverlay(*this);
}

void ShapeFileDXWin::DrawImageCredit(OutputDevice& device) {
    // The credit belongs to a picture handed to SetCloudImage; until one has been accepted, the
    // clouds loaded from the texture file are shown without it.
    if (!cloudImageSet || !CloudsVisible())
        return;
    const SString credit = GetUiMessageText(kMsgCloudCredit);
    Font font("Times New Roman", 11);
    font.ChangeColor(Color(ColorWhite));
    device.ChangeFont(font);
    const Size size = device.GetTextSize(credit, 0, credit.Len());
    const Size area = device.GetOutputSizePixel();
    // The text size is subtracted from the output size, which puts the credit flush into the lower
    // right corner.
    device.DrawTextA(Point(area.Width() - size.Width(), area.Height() - size.Height()), credit, 0,
                     credit.Len());
}

void ShapeFileDXWin::DrawOverlay(OutputDevice& device) {
    DrawImageCredit(device);
    if (hoveredName.Len() == 0)
        return;
    // The match is copied, so the lock can be released before the slower text drawing. The loop
    // runs to the end, so among markers of equal text the last one counts.
    GeoMarker label;
    bool found = false;
    bool planet = false;
    {
        std::lock_guard<std::mutex> guard(markerLock);
        for (std::size_t index = 0; index < markers.size(); ++index)
            if (markers[index].text == hoveredName) {
                label = markers[index];
                found = true;
                // This relies on ClearMarkers putting the planets at the front of the list and on
                // AddMarker appending behind them.
                planet = index < std::size_t(kPlanets);
            }
    }
    // A planet's marker stands at (0, 0) wherever the planet is: its name shows all the same.
    if (!found || (!planet && !IsVisible(label.position)))
        return;
    Font font("Times New Roman", 11);
    font.ChangeColor(Color(ColorBlack));
    device.ChangeFont(font);
    const Size size = device.GetTextSize(label.text, 0, label.text.Len());
    const int x = lastPointer.X();
    const int y = lastPointer.Y();
    // The box stands centred above the pointer with a gap of 2 pixels. With the pointer at (200,
    // 100) and a text of 60 by 16 it spans 169 to 231 and 82 to 98; the drawn frame is one pixel
    // larger on each side and the text starts at (170, 82).
    const CRectangle box(x - size.Width() / 2 - 1, y - size.Height() - 2, x + size.Width() / 2 + 1,
                         y - 2);
    device.ChangePen(Pen(Color(ColorBlack), 1, 0));
    device.ChangeFillInBrush(Brush(Color(ColorYellow)));
    device.DrawRect(CRectangle(box.Left() - 1, box.Top() - 1, box.Right() + 1, box.Bottom() + 1));
    device.DrawTextA(Point(x - size.Width() / 2, y - size.Height() - 2), label.text, 0,
                     label.text.Len());
}

void ShapeFileDXWin::MouseMove(const MouseEvent& event) {
    // Mouse events are passed to the parent unchanged and are dropped when there is none; for the
    // wheel that means false, so the caller knows it was not handled.
    if (Window* holder = GetParent())
        holder->MouseMove(event);
}

void ShapeFileDXWin::MouseButtonDown(const MouseEvent& event) {
    if (Window* holder = GetParent())
        holder->MouseButtonDown(event);
}

bool ShapeFileDXWin::MouseWheel(const MouseEvent& event) {
    Window* holder = GetParent();
    return holder && holder->MouseWheel(event);
}

bool ShapeFileDXWin::HandleKey(const KeyEvent& event) {
    // Keys pressed with a modifier are left to others, so shortcuts such as Ctrl+S do not switch
    // the view.
    if (event.GetKeyCode().GetModifier() != 0)
        return false;
    return HandleKeyCode(event.GetKeyCode().GetCode());
}

bool ShapeFileDXWin::HandleKeyCode(int code) {
    // Cases set camera state only, and the UpdateCamera after the switch turns it into matrices.
    // An unknown key returns from the default case, before the camera is recomputed or a repaint
    // is asked for.
    switch (code) {
    case kKeyLeft:
        // The arrows shift the point looked at and not the eye, so the camera turns on the spot.
        target.x += 1;
        break;
    case kKeyRight:
        target.x -= 1;
        break;
    case kKeyUp:
        target.y += 1;
        break;
    case kKeyDown:
        target.y -= 1;
        break;
    case 'N':
        distance = kSkyDistance;
        // The point looked at lies far out along the y axis, so that the camera's own position
        // hardly affects the direction.
        target = {0, 100000, 0};
        skyView = true;
        break;
    case 'H':
        target = {0, -100000, 0};
        distance = kHorizonDistance;
        skyView = false;
        break;
    case 'M':
        // The target is taken at the moment of the key press; it does not follow the Moon until
        // the key is pressed again.
        target = MoonVector();
        distance = kSkyDistance;
        viewMode = kMoonView;
        skyView = true;
        break;
    case 'S':
        target = SunVector();
        viewMode = kSunView;
        AimAtCentre();
        distance = kPlanetDistance;
        skyView = true;
        break;
    case '3':
        skyView = false;
        AimAtCentre();
        target = {0, 0, 0};
        UpdateCamera();
        // The distance is set after the UpdateCamera just above, and takes effect through the one
        // that follows the switch.
        distance = kEarthViewDistance;
        viewMode = kEarthView;
        break;
    case 'I':
        ZoomIn();
        break;
    case 'O':
        ZoomOut();
        break;
    default: {
        // A digit key names a body by its number: '5' less '0' is 5. The index found serves for
        // planets as well, because InitCommon fills that list in the order of kPlanetBodies. The
        // digit 3 never gets here, as it has its own case.
        const auto planet = std::find(kPlanetBodies.begin(), kPlanetBodies.end(), code - '0');
        if (planet == kPlanetBodies.end())
            return false;
        AimAtCentre();
        const GlobeMatrix direction = planets[planet - kPlanetBodies.begin()]->UpdateDirection();
        target = {direction.m[3][0], direction.m[3][1], direction.m[3][2]};
        distance = kPlanetDistance;
        skyView = true;
        // Any value other than kEarthView makes ApplyCamera use the observer's vertical as up and
        // stops the zoom keys from changing the distance.
        viewMode = *planet;
        break;
    }
    }
    UpdateCamera();
    Invalidate();
    return true;
}

Vector3f ShapeFileDXWin::SphericalToVector(double latitude, double longitude, double radius) {
    // Latitude 0, longitude 0 lies on the negative z axis, longitude 90 east on the positive x
    // axis and the north pole on the positive y axis. UpdateCamera and the texture coordinates of
    // BuildSphere use the same axes, so all three must change together.
    const double a = latitude * kPi / 180;
    const double o = longitude * kPi / -180;
    return {float(-(std::sin(o) * radius * std::cos(a))), float(radius * std::sin(a)),
            float(-(radius * std::cos(a) * std::cos(o)))};
}

Vector3f ShapeFileDXWin::SunVector() const {
    return SubPoint(SunEquatorial(JulianCenturiesNow()), kSunDistance);
}

Vector3f ShapeFileDXWin::MoonVector() const {
    SpaceVector moon = MoonEquatorial(JulianCenturiesNow());
    // Polar(2) is the distance in kilometres; 384400 km gives about 60.27 times kEarthRadius.
    return SubPoint(moon, moon.Polar(2) / kEarthKm * kEarthRadius);
}

// ---- Markers and picking ----

void ShapeFileDXWin::ClearMarkers() {
    std::lock_guard<std::mutex> guard(markerLock);
    // The planets' markers always come first, since DrawOverlay tells planets by their index. The
    // quads are left as they are, so Render shows the old ones until UpdateSky runs; the same
    // holds for a marker added by AddMarker.
    markers.clear();
    for (const std::unique_ptr<GlobePlanet>& planet : planets)
        markers.emplace_back(GeoPosition{}, planet->Name(), 0, false);
}

void ShapeFileDXWin::AddMarker(const GeoMarker& marker) {
    std::lock_guard<std::mutex> guard(markerLock);
    markers.push_back(marker);
}

std::vector<GeoMarker> ShapeFileDXWin::Markers() {
    std::lock_guard<std::mutex> guard(markerLock);
    // The caller gets a copy made under the lock and can walk through it without holding the lock.
    return markers;
}

bool ShapeFileDXWin::IsVisible(const GeoPosition& position) const {
    return IsVisibleFrom(centre, position);
}

bool ShapeFileDXWin::IsVisibleFrom(const GeoPosition& from, const GeoPosition& position) {
    // A projection of its own for each call keeps this free of shared state, so it can run on any
    // thread. Only the visibility flag is used; the screen point is dropped.
    GlobeMapProjection projection;
    projection.SetRadius(int(kEarthRadius));
    projection.SetZoom(1);
    projection.SetCenter(from);
    bool visible = false;
    projection.GeoToScreen(position, visible);
    return visible;
}

void ShapeFileDXWin::UpdateSky() {
    // The lock is held for the whole rebuild, so Render sees either the old quads or the complete
    // new set. IsVisibleFrom takes no lock itself, which matters because std::mutex must not be
    // locked twice by one thread.
    std::lock_guard<std::mutex> guard(markerLock);
    markerQuads.clear();
    for (const GeoMarker& marker : markers) {
        if (!IsVisibleFrom(centre, marker.position))
            continue;
        const double lat = marker.position.latitude;
        const double lon = marker.position.longitude;
        // The corners run from the south-west over north-west and north-east to the south-east.
        // Meridians draw together toward the poles, so the quad, twice as wide as high in degrees,
        // looks about square at 60 degrees of latitude.
        const Vector3f c1 =
            PlacementPoint(lat - kQuadHalfLatitude, lon - kQuadHalfLongitude, kEarthRadius);
        const Vector3f c2 =
            PlacementPoint(lat + kQuadHalfLatitude, lon - kQuadHalfLongitude, kEarthRadius);
        const Vector3f c3 =
            PlacementPoint(lat + kQuadHalfLatitude, lon + kQuadHalfLongitude, kEarthRadius);
        const Vector3f c4 =
            PlacementPoint(lat - kQuadHalfLatitude, lon + kQuadHalfLongitude, kEarthRadius);
        // The icons stand side by side in one texture, and the marker's value picks the column:
        // value 2 takes the part from 2/kMarkerIcons to 3/kMarkerIcons.
        const float u0 = float(marker.value) / kMarkerIcons;
        const float u1 = float(marker.value + 1) / kMarkerIcons;
        // Two triangles share the diagonal from c1 to c3. Texture v is 1 at the southern edge and
        // 0 at the northern one, which puts the icon upright.
        markerQuads.insert(markerQuads.end(),
                           {QuadVertex(c1, u0, 1), QuadVertex(c2, u0, 0), QuadVertex(c3, u1, 0),
                            QuadVertex(c1, u0, 1), QuadVertex(c3, u1, 0), QuadVertex(c4, u1, 1)});
    }
}

void ShapeFileDXWin::PickRay(int x, int y, Vector3f& origin, Vector3f& direction) const {
    // A back buffer size of zero counts as 1, which avoids a division by zero.
    const float width = float(std::max(backBufferWidth, 1u));
    const float height = float(std::max(backBufferHeight, 1u));
    // The pixel becomes a point on the plane one unit before the eye. In an 800 by 600 view the
    // middle (400, 300) gives (0, 0, 1), and the corner (0, 0) gives about (-0.552, 0.414, 1). The
    // y term is negated because screen rows count downward.
    const Vector3f local{(2 * x / width - 1) / projection.m[0][0],
                         -(2 * y / height - 1) / projection.m[1][1], 1};
    // The inverse view matrix leads from camera to scene space: its upper 3 by 3 part turns the
    // direction and its fourth row is the eye. ApplyCamera must have run before, or the matrices
    // do not fit the picture.
    const plat::gl::Matrix inverse = dxmath::MatrixInverse(view);
    direction = {local.x * inverse.m[0][0] + local.y * inverse.m[1][0] + local.z * inverse.m[2][0],
                 local.x * inverse.m[0][1] + local.y * inverse.m[1][1] + local.z * inverse.m[2][1],
                 local.x * inverse.m[0][2] + local.y * inverse.m[1][2] + local.z * inverse.m[2][2]};
    origin = {inverse.m[3][0], inverse.m[3][1], inverse.m[3][2]};
}

GeoPosition ShapeFileDXWin::ScreenToGeo(int x, int y) {
    if (earthStrip.size() < 3)
        return GeoPosition{};
    Vector3f origin;
    Vector3f direction;
    PickRay(x, y, origin, direction);
    // Keeping the smallest distance picks the near side of the globe, as the ray also meets the
    // far side.
    float nearest = kFarthestPick;
    GeoPosition found;
    for (std::size_t i = 2; i < earthStrip.size(); ++i) {
        const plat::gl::SceneVertex& a = earthStrip[i - 2];
        const plat::gl::SceneVertex& b = earthStrip[i - 1];
        const plat::gl::SceneVertex& c = earthStrip[i];
        const float t =
            RayTriangle(origin, direction, VertexPoint(a), VertexPoint(b), VertexPoint(c));
        if (t <= 0 || t >= nearest)
            continue;
        nearest = t;
        // The place comes from the texture coordinates, averaged over the triangle, so it is exact
        // only to a triangle of about 1.7 by 1.3 degrees. A mean v of 0.25 gives latitude 45, and
        // a mean u of -0.25 gives longitude 90. A ray that misses leaves the default position.
        found.latitude = 90 - (a.v + b.v + c.v) / 3 * 180;
        found.longitude = (a.u + b.u + c.u) / 3 * 360 + 180;
    }
    return found;
}

bool ShapeFileDXWin::HitTest(int x, int y, GeoMarker& hit) {
    // The pointer is kept even when nothing is hit; DrawOverlay places the name label by it.
    lastPointer = Point(x, y);
    Vector3f origin;
    Vector3f direction;
    PickRay(x, y, origin, direction);
    float best = kNoHit;
    {
        std::lock_guard<std::mutex> guard(markerLock);
        for (const GeoMarker& marker : markers) {
            // IsVisible takes no lock, so it may be called while markerLock is held.
            if (!IsVisible(marker.position))
                continue;
            const double lat = marker.position.latitude;
            const double lon = marker.position.longitude;
            const Vector3f c1 = PlacementPoint(lat - kHitHalf, lon - kHitHalf, kEarthRadius);
            const Vector3f c2 = PlacementPoint(lat + kHitHalf, lon - kHitHalf, kEarthRadius);
            const Vector3f c3 = PlacementPoint(lat + kHitHalf, lon + kHitHalf, kEarthRadius);
            const Vector3f c4 = PlacementPoint(lat - kHitHalf, lon + kHitHalf, kEarthRadius);
            float t = RayTriangle(origin, direction, c1, c2, c3);
            // The box is two triangles, and the second is tried only when the first was missed.
            if (t <= 0)
                t = RayTriangle(origin, direction, c1, c3, c4);
            if (t > 0 && t < best) {
                hit = marker;
                best = t;
            }
        }
    }
    // Markers go before planets. Among the planets the first one hit in list order wins, not the
    // nearest, and hit stays untouched when the result is false.
    if (best < kNoHit)
        return true;
    const float rayOrigin[3] = {origin.x, origin.y, origin.z};
    const float rayDirection[3] = {direction.x, direction.y, direction.z};
    for (const std::unique_ptr<GlobePlanet>& planet : planets)
        if (planet->HitTest(rayOrigin, rayDirection)) {
            hit = GeoMarker(GeoPosition{}, planet->Name(), 0, false);
            return true;
        }
    return false;
}

// ---- The device ----

std::vector<plat::gl::SceneVertex> ShapeFileDXWin::BuildSphere(int bands, int segments,
                                                               double radius) {
    std::vector<plat::gl::SceneVertex> strip;
    // Each band holds segments + 1 vertex pairs: 105 bands of 270 segments make 105 * 271 * 2 =
    // 56910 vertices.
    strip.reserve(std::size_t(bands) * (segments + 1) * 2);
    const auto vertex = [radius](double t, double p, float u, float v) {
        plat::gl::SceneVertex point;
        // The normal is the unit vector from the centre, with t measured from the north pole and p
        // around the axis; the position is that vector times the radius. DrawLitStrip needs these
        // normals for the light.
        point.nx = float(std::sin(p) * std::sin(t));
        point.ny = float(std::cos(t));
        point.nz = float(std::cos(p) * std::sin(t));
        point.x = float(radius * point.nx);
        point.y = float(radius * point.ny);
        point.z = float(radius * point.nz);
        point.u = u;
        point.v = v;
        return point;
    };
    for (int i = 0; i < bands; ++i) {
        const double t0 = i * kPi / bands;
        const double t1 = (i + 1) * kPi / bands;
        // The last column repeats the place of the first with u = -1 instead of 0; without it the
        // last segment would squeeze the whole texture backwards. At the end of a band the strip
        // runs on into the next through triangles without area, which stay invisible.
        for (int j = 0; j <= segments; ++j) {
            const double p = j * 2 * kPi / segments;
            // The negative u runs from 0 at longitude 180 to -1 at -180, which ScreenToGeo undoes
            // with u * 360 + 180.
            const float u = -float(j) / float(segments);
            strip.push_back(vertex(t0, p, u, float(i) / float(bands)));
            strip.push_back(vertex(t1, p, u, float(i + 1) / float(bands)));
        }
    }
    return strip;
}

bool ShapeFileDXWin::RequireFile(const char* name, char* path, int size) {
    const SString relative = SString("Textures/") + SString(name);
    // On success the full path is in the caller's buffer. A missing file is reported to the user
    // when a feedback manager exists, and the caller goes on without the texture.
    if (FindMediaFile(path, size, relative.GetStr()) >= 0)
        return true;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(SString("File ") + relative + SString(" is missing."));
    return false;
}

plat::gl::Texture* ShapeFileDXWin::TextureFromBitmap(const Bitmap& picture) {
    if (!picture.GetHBitmap() || !GetDevice())
        return nullptr;
    const Size size = picture.GetSize();
    std::vector<std::uint32_t> argb(std::size_t(size.Width()) * size.Height());
    plat::BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = size.Width();
    // The negative height asks for rows from the top down, the order CreateTexture gets them in; a
    // positive one would turn the picture upside down.
    header.biHeight = -size.Height();
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biSizeImage = std::uint32_t(argb.size() * 4);
    // Anything but the full number of rows counts as a failure, so a partly filled buffer never
    // becomes a texture.
    if (plat::GetDIBits(picture.GetHBitmap(), header, nullptr,
                        reinterpret_cast<plat::BYTE*>(argb.data())) != size.Height())
        return nullptr;
    // GDI pixels carry no usable alpha, so each one is made opaque for the A8R8G8B8 texture.
    for (std::uint32_t& pixel : argb)
        pixel |= 0xFF000000u;
    std::unique_ptr<plat::gl::Texture> texture;
    if (GetDevice()->CreateTexture(std::uint32_t(size.Width()), std::uint32_t(size.Height()),
                                   plat::gl::kA8R8G8B8, argb.data(), texture) < 0 ||
        !texture)
        return nullptr;
    // The textures list owns the texture and callers hold plain pointers. They stay valid when the
    // list grows, since only the unique_ptrs move, and end when DeleteDeviceObjects clears it.
    textures.push_back(std::move(texture));
    return textures.back().get();
}

plat::gl::Texture* ShapeFileDXWin::LoadTexture(const char* name) {
    char path[512];
    if (!RequireFile(name, path, sizeof path))
        return nullptr;
    return LoadTextureFile(path);
}

plat::gl::Texture* ShapeFileDXWin::LoadTextureFile(const std::string& file) {
    const char* path = file.c_str();
    // The device's reader takes BMP and PNG; the photographs are JPEG files, read here.
    if (IsJpegName(path)) {
        Bitmap picture;
        if (picture.Load(DirEntry(SString(path))) != ERR_NONE)
            return nullptr;
        return TextureFromBitmap(picture);
    }
    std::unique_ptr<plat::gl::Texture> texture;
    if (CreateTextureFromFile(GetDevice(), SString(path), texture, plat::gl::kFormatUnknown) < 0 ||
        !texture)
        return nullptr;
    textures.push_back(std::move(texture));
    return textures.back().get();
}

bool ShapeFileDXWin::CloudsVisible() const {
    // The clouds show only from a distance above 20, so at the reset distance of 12 they are
    // hidden.
    return distance > 20 && caps.maxSimultaneousTextures >= 2;
}

void ShapeFileDXWin::SetCloudImage(const Bitmap& picture) {
    if (!settings.ShowRealTimeSat)
        return;
    // If no texture can be made, for example before a device exists, the clouds shown so far stay.
    if (plat::gl::Texture* texture = TextureFromBitmap(picture)) {
        cloudTexture = texture;
        cloudImageSet = true;
    }
}

plat::gl::Result ShapeFileDXWin::InitDeviceObjects() {
    if (DXRuntime* runtime = GetDXRuntime())
        runtime->SetDevice(GetDevice());
    // A texture that cannot be loaded leaves a null pointer and does not fail the device: the
    // result is 0 in any case. Render checks the cloud and marker textures before it uses them.
    markerTexture = LoadTexture("Player.png");
    earthTexture = LoadTexture("smallEarth.jpg");
    cloudTexture = LoadTexture("clouds.jpg");
    sunTexture = LoadTexture("sun.jpg");
    starTexture = settings.DxGlobeShowStars ? LoadTexture("stars.jpg") : nullptr;
    moonTexture = LoadTexture("Moon.jpg");
    sunStrip = BuildSphere(15, 30, kSunRadius);
    starStrip = BuildSphere(15, 30, kStarRadius);
    earthStrip = BuildSphere(105, 270, kEarthRadius);
    cloudStrip = BuildSphere(105, 270, kEarthRadius * kCloudHeight);
    moonStrip = BuildSphere(15, 30, kMoonRadius);
    // This starts the loading only; TakeHiResPicture makes the texture in a later Render, and
    // until then smallEarth.jpg covers the globe.
    hiRes.Start(std::string(settings.DXGlobeHiResImage.GetFull().GetStr()),
                settings.DxGlobeHiResInThread);
    planetDevice = std::make_unique<GlobeSceneDevice>(
        *GetDevice(), *GetDXRuntime(),
        [this](const std::string& path) { return LoadTextureFile(path); });
    for (const std::unique_ptr<GlobePlanet>& planet : planets) {
        char path[512];
        if (RequireFile(planet->TextureFile().c_str(), path, sizeof path))
            planet->LoadTextureFile(*planetDevice, path);
        // The sphere is made even when the planet's texture file is missing.
        planet->CreateSphere(*planetDevice);
    }
    return 0;
}

plat::gl::Result ShapeFileDXWin::RestoreDeviceObjects() {
    UpdateCamera();
    return 0;
}

plat::gl::Result ShapeFileDXWin::DeleteDeviceObjects() {
    // The plain pointers are cleared first, as textures.clear() frees what they point to. The
    // planets must be released while planetDevice still exists, so it is reset after them.
    earthTexture = moonTexture = sunTexture = starTexture = markerTexture = cloudTexture = nullptr;
    hiResTexture = nullptr;
    if (planetDevice)
        for (const std::unique_ptr<GlobePlanet>& planet : planets)
            planet->Release(*planetDevice);
    planetDevice.reset();
    textures.clear();
    return 0;
}

void ShapeFileDXWin::DrawStrip(const std::vector<plat::gl::SceneVertex>& strip,
                               plat::gl::Texture* texture, const plat::gl::Matrix& world) {
    // The runtime is used without a check; Render has made sure of it before it draws.
    DXRuntime& runtime = *GetDXRuntime();
    runtime.SetTransform(plat::gl::kWorld, world);
    runtime.SetTexture(0, texture);
    const std::vector<plat::gl::SceneVertex> list = StripToList(strip);
    GetDevice()->DrawSceneTriangles(list.data(), std::uint32_t(list.size()));
}

void ShapeFileDXWin::FollowHiResSettings() {
    const std::string path(settings.DXGlobeHiResImage.GetFull().GetStr());
    // Render calls this for each frame, so the comparison keeps a running load from being started
    // over. A changed path or thread setting drops the picture in use, and smallEarth.jpg shows
    // until the new one is ready.
    if (path == hiRes.Path() && settings.DxGlobeHiResInThread == hiRes.InThread())
        return;
    hiResTexture = nullptr;
    hiRes.Start(path, settings.DxGlobeHiResInThread);
}

void ShapeFileDXWin::TakeHiResPicture() {
    // The upload happens here, on the thread that renders, because the loader may run on its own.
    // It is done once for each picture; if creating the texture fails, the next frame tries again.
    if (hiResTexture || !hiRes.IsLoaded() || !GetDevice())
        return;
    const plat::gl::TextureImage& image = hiRes.Image();
    std::unique_ptr<plat::gl::Texture> texture;
    if (GetDevice()->CreateTexture(image.width, image.height, plat::gl::kA8R8G8B8,
                                   image.argb.data(), texture) < 0 ||
        !texture)
        return;
    textures.push_back(std::move(texture));
    hiResTexture = textures.back().get();
}

void ShapeFileDXWin::SetEarthStage(bool lit) {
    DXRuntime& runtime = *GetDXRuntime();
    runtime.SetColorArg1(0, kStageTexture);
    runtime.SetColorArg2(0, kStageDiffuse);
    // Modulate multiplies the texture by the light colour from DrawLitStrip, while SelectArg1
    // passes the texture on unchanged. Render sets the unlit mode again before it draws the Moon
    // and the Sun.
    runtime.SetColorOp(0, lit ? kStageModulate : kStageSelectArg1);
}

// The Sun's point light on a sphere about the origin: each triangle takes the light of its
// mean normal; triangles of one light step are drawn together in that step's colour.
void ShapeFileDXWin::DrawLitStrip(const std::vector<plat::gl::SceneVertex>& strip,
                                  plat::gl::Texture* texture, const Vector3f& sun) {
    DXRuntime& runtime = *GetDXRuntime();
    runtime.SetTransform(plat::gl::kWorld, plat::gl::Matrix::Identity());
    runtime.SetTexture(0, texture);
    const float length = std::sqrt(Dot(sun, sun));
    // One direction from the origin serves for all triangles. The fixed fallback avoids a division
    // by zero for a zero vector.
    const Vector3f toSun =
        length > 0 ? Vector3f{sun.x / length, sun.y / length, sun.z / length} : Vector3f{0, 0, -1};
    std::array<std::vector<plat::gl::SceneVertex>, kLightSteps + 1> steps;
    for (std::size_t i = 2; i < strip.size(); ++i) {
        const plat::gl::SceneVertex& a = strip[i - 2];
        const plat::gl::SceneVertex& b = strip[i - 1];
        const plat::gl::SceneVertex& c = strip[i];
        const Vector3f normal{(a.nx + b.nx + c.nx) / 3, (a.ny + b.ny + c.ny) / 3,
                              (a.nz + b.nz + c.nz) / 3};
        // The ambient part is 15/255 + 0.1, about 0.159. On the night side that gives lround(0.159
        // * 32) = 5 and so a level of 5/32; on the day side the sum reaches 1 once the dot product
        // passes about 0.84.
        const float light =
            std::clamp(kGlobeAmbient + std::max(0.0f, Dot(normal, toSun)), 0.0f, 1.0f);
        steps[std::size_t(std::lround(light * kLightSteps))].insert(
            steps[std::size_t(std::lround(light * kLightSteps))].end(), {a, b, c});
    }
    // Counts the steps drawn for this strip; a second call for the clouds starts it over.
    litLevels = 0;
    for (std::size_t step = 0; step < steps.size(); ++step) {
        if (steps[step].empty())
            continue;
        const float level = float(step) / kLightSteps;
        plat::gl::Material material;
        material.diffuse = {level, level, level, 1};
        GetDevice()->SetMaterial(material);
        GetDevice()->DrawSceneTriangles(steps[step].data(), std::uint32_t(steps[step].size()));
        ++litLevels;
    }
    // Later draws would otherwise keep the colour of the last light step.
    plat::gl::Material white;
    white.diffuse = {1, 1, 1, 1};
    GetDevice()->SetMaterial(white);
}

void ShapeFileDXWin::DrawPlanets() {
    if (!planetDevice)
        return;
    for (const std::unique_ptr<GlobePlanet>& planet : planets)
        planet->Render(*planetDevice, GlobeMatrix());
}

plat::gl::Result ShapeFileDXWin::Render() {
    // This local hides the member of the same name, the point the camera looks at; ApplyCamera
    // still uses the member.
    plat::gl::Device* target = GetDevice();
    DXRuntime* runtime = GetDXRuntime();
    if (!target || !runtime)
        return plat::gl::kFail;
    // The order matters: a changed setting first drops the old picture, then a loaded one can
    // become the texture for this same frame.
    FollowHiResSettings();
    TakeHiResPicture();
    runtime->SetDevice(target);
    runtime->SyncStateCache();
    // The matrices are made anew for each frame, so a changed back buffer size reaches the aspect
    // ratio without a camera move.
    ApplyCamera();
    if (target->Clear(0xFF000000, 1) < 0 || target->BeginScene() < 0) {
        // A frame that cannot be cleared or begun counts as rendered and returns 0, so the caller
        // does not take it for an error.
        hasRendered = true;
        return 0;
    }
    runtime->SetTransform(plat::gl::kView, view);
    runtime->SetTransform(plat::gl::kProjection, projection);
    runtime->SetAlphaBlend(false, kBlendSourceAlpha, kBlendInverseSourceAlpha);
    runtime->SetZEnable(1);
    runtime->SetZWriteEnable(true);
    // Strips turned into lists have alternating winding, so with culling on every second triangle
    // would vanish.
    runtime->SetCullMode(kCullNone);
    runtime->SetTextureStageMode(kTexturePreset);
    const plat::gl::Matrix identity = plat::gl::Matrix::Identity();
    // The Earth, lit by the Sun (day and night) under the clouds or when "DxGlobeShowShadow"
    // is on; the clouds brighten it where they lie, a slightly larger sphere added on and lit
    // alike.
    const bool clouds = CloudsVisible() && cloudTexture;
    const bool lit = clouds || settings.DxGlobeShowShadow;
    // The Sun's place is needed for the light even when the Sun itself is not shown.
    const Vector3f sun = SunVector();
    plat::gl::Texture* earth = hiResTexture ? hiResTexture : earthTexture;
    SetEarthStage(lit);
    if (lit)
        DrawLitStrip(earthStrip, earth, sun);
    else
        DrawStrip(earthStrip, earth, identity);
    if (clouds) {
        runtime->SetZWriteEnable(false);
        // Adding source to target leaves the Earth unchanged where the cloud picture is black.
        // Depth is still tested, so the Earth hides the far half of the cloud sphere, but it is
        // not written.
        runtime->SetAlphaBlend(true, kBlendOne, kBlendOne);
        if (lit)
            DrawLitStrip(cloudStrip, cloudTexture, sun);
        else
            DrawStrip(cloudStrip, cloudTexture, identity);
        runtime->SetAlphaBlend(false, kBlendSourceAlpha, kBlendInverseSourceAlpha);
        runtime->SetZWriteEnable(true);
    }
    SetEarthStage(false);
    if (settings.DxGlobeShowMoon) {
        const Vector3f moon = MoonVector();
        DrawStrip(moonStrip, moonTexture, dxmath::MatrixTranslation(moon.x, moon.y, moon.z));
    }
    if (settings.DxGlobeShowSun) {
        DrawStrip(sunStrip, sunTexture, dxmath::MatrixTranslation(sun.x, sun.y, sun.z));
    }
    if (settings.DxGlobeShowPlanets)
        DrawPlanets();
    if (settings.DxGlobeShowStars) {
        // The stars come after the solid bodies and are tested against their depth, so they fill
        // only the background.
        runtime->SetZWriteEnable(false);
        DrawStrip(starStrip, starTexture, identity);
        runtime->SetZWriteEnable(true);
    }
    std::vector<plat::gl::SceneVertex> quads;
    {
        std::lock_guard<std::mutex> guard(markerLock);
        // The copy keeps the lock short, so the marker worker does not wait for the drawing.
        quads = markerQuads;
    }
    if (!quads.empty() && markerTexture) {
        runtime->SetZWriteEnable(false);
        // The markers are blended by their alpha and come last, so that what shows through their
        // transparent parts is already in the picture.
        runtime->SetAlphaBlend(true, kBlendSourceAlpha, kBlendInverseSourceAlpha);
        runtime->SetTransform(plat::gl::kWorld, identity);
        runtime->SetTexture(0, markerTexture);
        target->DrawSceneTriangles(quads.data(), std::uint32_t(quads.size()));
        runtime->SetAlphaBlend(false, kBlendSourceAlpha, kBlendInverseSourceAlpha);
        runtime->SetZWriteEnable(true);
    }
    // Puts back Direct3D's default culling, as the runtime may be shared with other drawing code.
    runtime->SetCullMode(kCullCounterClockwise);
    target->EndScene();
    hasRendered = true;
    return 0;
}
