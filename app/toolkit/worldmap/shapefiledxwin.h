#pragma once
// ShapeFileDXWin: the world map's 3D globe on the program's 3-D device. The Earth is a textured
// sphere of radius 10 (one unit 637.814 km) under a star sphere, with the Sun and the Moon
// where they stand now and the lobby's players as small textured quads on the surface. The
// camera orbits the Earth (azimuth, elevation, distance); keys move it to the surface and aim
// it at the sky. A mouse pixel becomes a place by picking the Earth's triangles, and a marker
// or planet under the pointer is found by a ray test.
//
// The pane's marker worker fills the markers from its own thread: every access to them, and
// the worker's reading of the centre, holds the globe's lock.
#include "app/core/nations/geoposition.h"
#include "app/core/sky/globeplanet.h"
#include "app/game/direct3d/dx3dwindow.h"
#include "app/game/direct3d/dxmath.h"
#include "app/toolkit/worldmap/globehiresloader.h"
#include "app/toolkit/worldmap/globescenedevice.h"

#include <array>
#include <memory>
#include <mutex>
#include <vector>

class ChessParams;
class KeyEvent;

class ShapeFileDXWin : public DX3DWindow {
public:
    // The Earth's radius in globe units, and the planets' body numbers.
    static constexpr double kEarthRadius = 10.0;
    static constexpr int kPlanets = 8;
    static constexpr std::array<int, kPlanets> kPlanetBodies{1, 2, 4, 5, 6, 7, 8, 9};
    // View modes: 3 orbits the Earth, 0 looks at the Sun, 10 at the Moon, the others at the
    // planet of that body number.
    static constexpr int kEarthView = 3;
    static constexpr int kSunView = 0;
    static constexpr int kMoonView = 10;
    // The icons of the marker texture, side by side.
    static constexpr int kMarkerIcons = 12;

    // The globe for the owner window on the settings (not owned); "DxGlobeCloseOk" is false
    // while it exists. Start makes the device; false when it cannot be made.
    ShapeFileDXWin(Window* owner, ChessParams& settings);
    // A globe without a platform window (tests).
    explicit ShapeFileDXWin(ChessParams& settings);
    ~ShapeFileDXWin() override;
    bool Start();

    // ---- Camera ----
    void UpdateCamera();
    void ZoomIn();
    void ZoomOut();
    void SetDistance(double value);
    void SetCenter(const GeoPosition& position);
    void ResetView(double latitude, double longitude);
    bool HandleKey(const KeyEvent& event);
    // The key handling by key code (the letters in upper case, the digits, the arrows).
    bool HandleKeyCode(int code);
    double GetDistance() const { return distance; }
    int GetViewMode() const { return viewMode; }
    bool IsSkyView() const { return skyView; }
    const GeoPosition& GetCentre() const { return centre; }
    // The far plane the distance and the view give: 20, 500 or 20000.
    float FarPlane() const;

    // ---- Markers and picking ----
    // Empties the markers and puts the eight planets back first.
    void ClearMarkers();
    void AddMarker(const GeoMarker& marker);
    std::vector<GeoMarker> Markers();
    // The marker quads' vertices (six per visible marker), rebuilt from the markers.
    void UpdateSky();
    const std::vector<plat::gl::SceneVertex>& MarkerQuads() const { return markerQuads; }
    // The place under the pixel: the nearest Earth triangle the ray meets; (0, 0) for none.
    GeoPosition ScreenToGeo(int x, int y);
    // The marker (or else the planet) under the pixel.
    bool HitTest(int x, int y, GeoMarker& hit);
    void SetHoveredName(const GeoMarker& marker) { hoveredName = marker.text; }
    void ClearHoveredName() { hoveredName = SString(); }
    const SString& GetHoveredName() const { return hoveredName; }
    // Whether the position lies on the hemisphere that faces the camera (about the centre).
    bool IsVisible(const GeoPosition& position) const;
    static bool IsVisibleFrom(const GeoPosition& centre, const GeoPosition& position);
    bool HasRendered() const { return hasRendered; }
    // No high-resolution Earth picture is being read; and whether one shows.
    bool IsHiResReady() const { return hiRes.IsReady(); }
    bool ShowsHiResEarth() const { return hiResTexture != nullptr; }
    // The triangles drawn with each light level in the last frame (day and night shading).
    std::size_t LitLevelsDrawn() const { return litLevels; }
    // The clouds show from further than 20 units when the device binds two textures at once.
    bool CloudsVisible() const;
    // The server's weather picture as the cloud layer, while "ShowRealTimeSat" is on.
    void SetCloudImage(const Bitmap& picture);
    bool IsCloudImageSet() const { return cloudImageSet; }
    int GetAntiAliasing() const { return antiAliasing; }

    // ---- DX3DWindow ----
    plat::gl::Result InitDeviceObjects() override;
    plat::gl::Result RestoreDeviceObjects() override;
    plat::gl::Result Render() override;
    plat::gl::Result DeleteDeviceObjects() override;
    bool KeyInput(const KeyEvent& event) override;
    // The frame, then the overlay.
    void Paint(const CRectangle& area) override;
    // The label of the hovered marker or planet above the pointer of the last hit test.
    void DrawOverlay(OutputDevice& device);
    // The mouse goes to the map window that holds the globe.
    void MouseMove(const MouseEvent& event) override;
    void MouseButtonDown(const MouseEvent& event) override;
    bool MouseWheel(const MouseEvent& event) override;

    // A point on the sphere of the radius at the latitude and longitude (degrees).
    static dxmath::Vector3f SphericalToVector(double latitude, double longitude, double radius);
    // A sphere of the bands and segments as a triangle strip (bands x (segments + 1) x 2).
    static std::vector<plat::gl::SceneVertex> BuildSphere(int bands, int segments, double radius);

private:
    void InitCommon();
    void ApplyCamera();
    void AimAtCentre();
    dxmath::Vector3f SunVector() const;
    dxmath::Vector3f MoonVector() const;
    // The ray through the pixel, in world space.
    void PickRay(int x, int y, dxmath::Vector3f& origin, dxmath::Vector3f& direction) const;
    void DrawStrip(const std::vector<plat::gl::SceneVertex>& strip, plat::gl::Texture* texture,
                   const plat::gl::Matrix& world);
    plat::gl::Texture* LoadTexture(const char* name);
    plat::gl::Texture* LoadTextureFile(const std::string& path);
    // The high-resolution picture's settings changed: read it again; once read, its texture.
    void FollowHiResSettings();
    void TakeHiResPicture();
    // Draws the strip lit by the Sun: each triangle's light from its normals, in steps.
    void DrawLitStrip(const std::vector<plat::gl::SceneVertex>& strip, plat::gl::Texture* texture,
                      const dxmath::Vector3f& sun);
    // The Earth's texture stage: the texture alone, or modulated by the light.
    void SetEarthStage(bool lit);
    void DrawPlanets();
    void DrawImageCredit(OutputDevice& device);
    // The texture of the picture's pixels; none when the device refuses it.
    plat::gl::Texture* TextureFromBitmap(const Bitmap& picture);
    // Whether the file of the 3-D data folder exists; a missing one is told to the user.
    bool RequireFile(const char* name, char* path, int size);

    ChessParams& settings;
    std::vector<GeoMarker> markers;
    std::vector<plat::gl::SceneVertex> markerQuads;
    std::mutex markerLock;
    std::vector<std::unique_ptr<GlobePlanet>> planets;
    std::vector<plat::gl::SceneVertex> earthStrip;
    std::vector<plat::gl::SceneVertex> sunStrip;
    std::vector<plat::gl::SceneVertex> moonStrip;
    std::vector<plat::gl::SceneVertex> starStrip;
    std::vector<std::unique_ptr<plat::gl::Texture>> textures;
    plat::gl::Texture* earthTexture = nullptr;
    plat::gl::Texture* moonTexture = nullptr;
    plat::gl::Texture* sunTexture = nullptr;
    plat::gl::Texture* starTexture = nullptr;
    plat::gl::Texture* markerTexture = nullptr;
    plat::gl::Texture* cloudTexture = nullptr;
    plat::gl::Texture* hiResTexture = nullptr;
    GlobeHiResLoader hiRes;
    std::unique_ptr<GlobeSceneDevice> planetDevice;
    std::size_t litLevels = 0;
    std::vector<plat::gl::SceneVertex> cloudStrip;
    bool cloudImageSet = false;
    int antiAliasing = 0;
    dxmath::Vector3f target{0, 0, 0};
    dxmath::Vector3f up{0, 1, 0};
    dxmath::Vector3f eye{0, 22, 0};
    double azimuth = 3.141592653589793;
    double elevation = 0;
    double distance = 30.0;
    plat::gl::Matrix view = plat::gl::Matrix::Identity();
    plat::gl::Matrix projection = plat::gl::Matrix::Identity();
    SString hoveredName;
    Point lastPointer;
    GeoPosition centre;
    bool hasRendered = false;
    bool skyView = false;
    int viewMode = kEarthView;
};
