#pragma once
// BoardDXWin: the device window of the accelerated board, the child its host (BoardWindow3D)
// lays out in its client area. It runs the render loop on a timer paced so that the chess
// engine keeps its share of the processor, applies the design's gamma ramp, turns keys, the
// right mouse button and the Ctrl wheel into camera moves, answers which square lies under a
// point through its board frame (D3FrameBoard), and after a failure rebuilds the board 300 ms
// later through a design change; three failures in a row give the flat board. It draws the
// 64 squares on the 3-D device seen through an orbit camera, the pieces as meshes standing on their
// squares with the shadows they cast (as letters when the meshes are missing), and the frame rate
// in the corner, and turns and zooms the camera with the mouse. The design's shadow mode chooses
// the shadows: 2 a shadow map from the light, 0 none, every other mode stencil shadow volumes (and
// so does mode 2 where the device cannot make the map). With physics on, the pieces of
// a position shown fall onto the board from above and come to rest where the world lets them.
#include "app/boards/boarddx/d3frameboard.h"
#include "app/boards/boarddx/d3scenelink.h"
#include "app/chess/board.h"
#include "app/game/d3physics/physicsbody.h"
#include "app/game/d3physics/physicsworld.h"
#include "app/game/d3scene/d3object.h"
#include "app/game/d3scene/renderparams.h"
#include "app/game/d3scene/shadowmapper.h"
#include "app/game/d3scene/shadowvolume.h"
#include "app/game/direct3d/devicecaps.h"
#include "app/game/direct3d/dx3dwindow.h"
#include "app/game/direct3d/orbitcamera.h"
#include "app/game/direct3d/texturefont.h"
#include "framework/window/timer.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

class BoardParams;
class BoardWindow3D;
class D3DesignSettings;

class BoardDXWin : public DX3DWindow {
public:
    // The background behind the board.
    static constexpr std::uint32_t kBackground = 0xFF203040;
    static constexpr float kTurnPerPixel = 0.01f;
    // The squares' texture in the 3-D data folder: a dark and a light texel.
    static constexpr const char* kSquaresTexture = "boardsquares.png";
    // The light the shadows are cast from, as a direction towards it.
    static constexpr float kLight[3] = {0.4f, 1.0f, 0.3f};
    // How far from the board's centre the shadow map's light stands along kLight.
    static constexpr float kLightDistance = 14.0f;
    // How high above its square a piece starts to fall.
    static constexpr float kDropHeight = 1.5f;

    // The catalog message of a render failure, and of the fall-back to the flat board.
    static constexpr std::int32_t kRenderFailureMessage = 3238;
    static constexpr std::int32_t kFlatBoardMessage = 3239;
    // The catalog messages of a device that fits no settings, of the pre-rendered shadows the
    // device cannot draw and of the features switched off for the next try.
    static constexpr std::int32_t kNoFittingDeviceMessage = 3240;
    static constexpr std::int32_t kShadowsOffMessage = 3726;
    static constexpr std::int32_t kMinimumFeaturesMessage = 3727;
    // The catalog message of a design whose pieces are missing or damaged.
    static constexpr std::int32_t kMissingPiecesMessage = 3107;
    // The render loop: the first interval, the bounds of the paced one, the interval of an
    // inactive window and the frames between two pacings.
    static constexpr unsigned long kFirstRenderInterval = 250;
    static constexpr unsigned long kShortestInterval = 10;
    static constexpr unsigned long kLongestInterval = 500;
    static constexpr unsigned long kInactiveInterval = 1000;
    static constexpr int kPacingFrames = 5;
    // The rebuild after a failure or a stored view comes this much later.
    static constexpr unsigned long kDesignChangeDelay = 300;
    // Failures in a row after which the flat board takes over.
    static constexpr int kFailuresBeforeFlatBoard = 3;
    // The camera's turn by the turn keys and pixels a radian of the mouse.
    static constexpr double kTurnStep = 0.02;
    static constexpr double kPixelsPerRadian = 51;
    // Mouse buttons of the camera; the wheel's zoom factors.
    static constexpr double kZoomIn = 0.95;
    static constexpr double kZoomOut = 1.05;
    // The milliseconds of a clock (GetTickCount's stand-in; tests inject theirs).
    using TickSource = std::function<std::uint32_t()>;

    // A child of the parent.
    explicit BoardDXWin(Window* parent);
    // A scene without a platform window (tests).
    BoardDXWin();
    ~BoardDXWin() override;

    // Makes the device for the window's size; false (with the errors shown) when it cannot.
    // "MultiSample" above 3 is stored back as 0; the device takes twice its value as samples.
    bool Start();

    // The accelerated board shown now (null: none): the 3D board options read its device.
    static BoardDXWin* GetCurrent();
    // The device's capabilities; null before Start.
    const DeviceCaps* GetDeviceCaps() const { return deviceCaps.get(); }

    // ---- Host and design ----
    // The host the mouse goes on to (not owned; null: none).
    void SetHost(BoardWindow3D* value) { host = value; }
    BoardWindow3D* GetHost() const { return host; }
    // The link the scene asks this window through.
    D3SceneLink& GetSceneLink() { return *sceneLink; }
    // The colour the frame clears to, from a 0x00BBGGRR colour (red and blue exchanged).
    void SetBackgroundColour(std::uint32_t colorref);
    std::uint32_t GetBackgroundColour() const { return background; }
    // The current design's settings (not owned; null: the plain measures).
    void SetDesignSettings(D3DesignSettings* value);
    D3DesignSettings* GetDesignSettings() const { return design; }
    D3FrameBoard* GetBoardFrame() const { return frame.get(); }

    // ---- Render loop ----
    // The paced interval: "PercentTimeEngine" percent of the average frame of the last
    // kPacingFrames, in 10 .. 500 ms.
    static unsigned long PacedInterval(std::int32_t percentTimeEngine, double renderSeconds);
    // One pass of the render loop (the render timer's callback).
    long OnRenderTimer(void* = nullptr);
    Timer& GetRenderTimer() { return renderTimer; }
    // Steps the scene and, while active, draws a frame now.
    using DX3DWindow::RenderFrame;
    void RenderFrame();
    void Activate() override { active = true; }
    void Deactivate() override { active = false; }
    bool IsActive() const { return active; }
    void SetTickSource(TickSource source) { ticks = std::move(source); }

    // ---- Gamma ----
    // The ramp of one gamma setting: entry i = (i / 256) ^ ((384 - g) / 192) x 65535.
    static std::array<std::uint16_t, 256> GammaRamp(std::int32_t setting);
    // Builds the red, green and blue ramps from the settings when "UseGamma" is on and hands
    // them to the device, whose presented pictures go through them.
    void ApplyGammaRamp();
    // The ramps last applied (the desktop's identity ramp before).
    const std::array<std::array<std::uint16_t, 256>, 3>& GetGammaRamps() const { return gamma; }

    // ---- Camera ----
    // The yaw of the sweep after elapsed milliseconds: from -pi/2 to pi/2 in one period, back
    // in the next.
    static double SweepYaw(std::uint32_t elapsed, std::uint32_t period);
    void StartCameraSweep(bool on, double seconds);
    void StopCameraSweep() { sweepOn = false; }
    bool IsSweeping() const { return sweepOn; }
    void UpdateCameraSweep();
    void Zoom(double factor);
    void ZoomIn() { Zoom(kZoomIn); }
    void ZoomOut() { Zoom(kZoomOut); }
    void TurnLeft();
    void TurnRight();
    // The camera turned or tilted by mouse pixels (51 pixels a radian).
    void AddYaw(int pixels);
    void AddPitch(int pixels);
    // The camera's distance from a slider value: value / 5 + 30.
    void SetDistance(int value);
    // The board seen from Black's side (nothing for the character designs).
    void SetSideShown(bool black);
    void ToggleRoom() { roomShown = !roomShown; }
    // The board frame's highlighted square and its texts.
    void SetHighlightValue(int square);
    void SetCentreText(const SString& text);
    void SetCharacterText(const SString& text);
    // Whether the room is shown (L, Ctrl+L and Shift+L toggle it).
    bool IsRoomShown() const { return roomShown; }
    bool IsCameraDragged() const { return dragging; }

    // ---- Capabilities and the stored view ----
    // The adapter's device identifier as a GUID text in braces; empty without an adapter.
    SString GetAdapterIdentity() const;
    // Rewrites the board settings' capability record ("DxGuid", the "Can..." flags,
    // "DxDriverSerialNr" 2) when the adapter or the record's version changed; an unchanged
    // adapter keeps the stored record.
    void RefreshCapabilityRecord(BoardParams& board) const;
    // The camera's angles and distance, and its target, into the board settings and back.
    void SaveCameraView(BoardParams& board) const;
    void SaveCameraTarget(BoardParams& board) const;
    void RestoreCameraView(const BoardParams& board);
    void RestoreCameraTarget(const BoardParams& board);
    // The capability record's version.
    static constexpr std::int32_t kCapabilityRecordVersion = 2;

    // ---- Picking ----
    // The square under the point of this window (file x 8 + rank); -1 without a device or off
    // the squares.
    int GetSquareAtPoint(const Point& point);
    // Whether the point lies on the board's border.
    bool IsOverBorder(const Point& point);
    // The window point where a point of the board frame (in its units) is drawn.
    Point ProjectToWindow(const dxmath::Vector3f& point) const;
    // The pick ray of the point in the board frame's units; false without a size.
    bool PickRay(const Point& point, dxmath::Vector3f& origin, dxmath::Vector3f& direction) const;

    // ---- Full screen ----
    // Shows the board alone over the whole screen: the device window becomes a top-level
    // window of the screen's size (the device draws at that size). Escape, or LeaveFullScreen,
    // puts it back into its host.
    // Start enters it when the frame setting "FullScreen3D" is on.
    void EnterFullScreen();
    // Back into the host's client area; "FullScreen3D" goes off, so that the board area shows
    // the windowed kind from now on.
    void LeaveFullScreen();
    bool IsFullScreen() const { return fullScreen; }

    // ---- Features the device cannot draw ----
    // Fits the design to the device once it is made: environment mapping goes off without two
    // textures in one pass and the add-smooth operation; the pre-rendered shadows (mode 1) go
    // off with a message where the device cannot draw them. Answers mode - 1 for the other
    // shadow modes, else whether the pre-rendered shadows stay.
    std::int32_t CheckShadowSupport();
    // When no device fits the settings: tells the user and switches the shadows, environment
    // mapping and the mirror off, so that the next enumeration asks the least of the device.
    void ResetToMinimumFeatures() override;
    std::int32_t GetShadowMode() const { return shadowMode; }

    // ---- Failures ----
    // A failed frame: the first shows message 3238, takes the last good design without
    // shadows and rebuilds the board 300 ms later; the third in a row without a good frame
    // between gives the flat board with message 3239 and clears "D3CloseOk".
    void HandleRenderFailure();
    // Broadcasts the rebuild (the design-change timer's callback).
    long OnDesignChangeTimer(void* = nullptr);
    Timer& GetDesignChangeTimer() { return designChangeTimer; }
    // The failures in a row of the program's accelerated boards.
    static int& ConsecutiveFailures();
    void ShowBoard(const Board& board);
    void SetFlipped(bool on);
    bool IsFlipped() const { return flipped; }
    // Whether the pieces fall under the physics world (the design's "Physics" setting).
    void SetPhysics(bool on);
    // The design's shadow mode ("ShowShadow"); takes effect when the device is made.
    void SetShadowMode(std::int32_t mode) { shadowMode = mode; }
    // Whether the shadows come from the shadow map (mode 2 on a device that made it).
    bool UsesShadowMap() const;
    const RenderParams& GetRenderParams() const { return renderParams; }
    // Whether the piece meshes were loaded (else the pieces are letters).
    bool HasPieceMeshes() const { return piecesLoaded; }
    // Where the piece of the square stands: the foot's height above the board (0 without
    // physics) and its place in board units.
    std::array<float, 3> GetPiecePlace(int square) const;
    // Runs the physics world for the elapsed seconds; the frames call it with theirs.
    void StepPhysics(double seconds);
    OrbitCamera& GetCamera() { return camera; }
    // The frames drawn so far.
    int GetFrameCount() const { return frames; }

    plat::gl::Result InitDeviceObjects() override;
    plat::gl::Result RestoreDeviceObjects() override;
    plat::gl::Result FrameMove() override;
    plat::gl::Result Render() override;
    plat::gl::Result InvalidateDeviceObjects() override;
    plat::gl::Result DeleteDeviceObjects() override;

    void Resize() override;
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;
    void MouseMove(const MouseEvent& event) override;
    bool MouseWheel(const MouseEvent& event) override;
    bool KeyInput(const KeyEvent& event) override;

private:
    // The camera's view with the design's square size: the scene's unit squares grow with it.
    plat::gl::Matrix SceneView() const;
    std::uint32_t Now() const;
    void DrawSquares();
    void DrawPieces();
    void DrawFrameRate();
    // The pieces of the design's folder when it has one, else those of the data folder.
    bool LoadPieceMeshes();
    bool LoadDesignPieces(const std::filesystem::path& root);
    bool LoadDataFolderPieces();
    D3Object* PieceMesh(std::uint8_t code) const;
    // The world matrix of the piece of the square: its body's when it falls, else the square's.
    plat::gl::Matrix PieceMatrix(int square) const;
    // The pieces' meshes; with the shadow map's effect running each piece's world goes to it.
    void DrawPieceMeshes(ShadowMapper* mapper = nullptr);
    void DrawShadows();
    // The scene in two passes of the shadow map's effect: the pieces' depths from the light
    // into the map, then the board and pieces lit where the map shows the light reaches.
    void DrawShadowMapped();
    SceneLight ShadowLight() const;
    void DropPieces();
    void EndPhysics();
    // Gives the full-screen window the keys while the focus lies in the window it covers.
    void KeepFullScreenKeyboard();

    Board shown;
    bool flipped = false;
    OrbitCamera camera;
    // The texture of the squares: the run-time object's cached one or the scene's own.
    plat::gl::Texture* squares = nullptr;
    std::unique_ptr<plat::gl::Texture> ownSquares;
    std::unique_ptr<TextureFont> pieceFont;
    std::unique_ptr<TextureFont> statsFont;
    bool dragging = false;
    int lastX = 0;
    int lastY = 0;
    double frameRate = 0;
    int frames = 0;
    // The meshes by piece kind (1 king ... 6 pawn, as the board codes them) and colour.
    std::array<std::array<std::unique_ptr<D3Object>, 2>, 7> pieceMeshes;
    bool piecesLoaded = false;
    bool usesDesignPieces = false;
    ShadowVolume shadows;
    std::int32_t shadowMode = 1;
    // The render parameters with the shadow map, made with the device in shadow mode 2.
    RenderParams renderParams;
    std::unique_ptr<ShadowMapper> shadowMapper;
    bool physicsOn = false;
    std::unique_ptr<PhysicsWorld> physics;
    // A falling piece's body and its mesh's centre (the body is a box round the mesh).
    struct FallingPiece {
        std::unique_ptr<PhysicsBody> body;
        std::array<float, 3> centre{};
    };
    std::array<FallingPiece, 64> falling;

    BoardWindow3D* host = nullptr;
    D3DesignSettings* design = nullptr;
    std::unique_ptr<D3FrameBoard> frame;
    std::unique_ptr<DeviceCaps> deviceCaps;
    Timer renderTimer;
    Timer designChangeTimer;
    TickSource ticks;
    bool active = true;
    bool errorReported = false;
    int framesSincePacing = 0;
    double renderSeconds = 0;
    bool sweepOn = false;
    std::uint32_t sweepStart = 0;
    std::uint32_t sweepPeriod = 0;
    bool roomShown = false;
    bool fullScreen = false;
    // The platform parent the device window had before the full screen.
    plat::HWND windowedParent = nullptr;
    std::array<std::array<std::uint16_t, 256>, 3> gamma{};
    std::unique_ptr<BoardDXWinSceneLink> sceneLink;
    std::uint32_t background = kBackground;

public:
    // Set by the scene through its link; read by the host when it plays a move sound.
    std::array<float, 3> moveSoundPosition{};
    std::array<float, 3> moveSoundDirection{};
    // Kept for the scene (read and written through its link).
    bool boardTurned = false;
};
