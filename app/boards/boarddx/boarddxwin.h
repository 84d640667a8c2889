#pragma once
// BoardDXWin: the device window of the accelerated board, the child its host (BoardWindow3D)
// lays out in its client area. It runs the render loop on a timer paced so that the chess
// engine keeps its share of the processor, applies the design's gamma ramp, turns keys, the
// mouse and the Ctrl wheel into camera moves, and after a failure rebuilds the board 300 ms
// later through a design change; three failures in a row give the flat board. What it shows
// is its one scene's (D3Scene): the window makes the scene with itself, hands it the device
// and its life cycle, calls it per frame in its order and passes it the input; the scene asks
// the window back only through the window's scene link.
#include "app/boards/boarddx/d3frameboard.h"
#include "app/boards/boarddx/d3scene.h"
#include "app/boards/boarddx/d3scenelink.h"
#include "app/chess/board.h"
#include "app/game/d3scene/renderparams.h"
#include "app/game/d3scene/shadowmapper.h"
#include "app/game/direct3d/depthoffieldeffect.h"
#include "app/game/direct3d/devicecaps.h"
#include "app/game/direct3d/dx3dwindow.h"
#include "app/game/direct3d/orbitcamera.h"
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
    static constexpr std::uint32_t kBackground = D3Scene::kBackground;
    // How high above its square a piece starts to fall, in squares.
    static constexpr float kDropHeight = D3Scene::kDropHeight;

    // The catalog message of a render failure, and of the fall-back to the flat board.
    static constexpr std::int32_t kRenderFailureMessage = 3238;
    static constexpr std::int32_t kFlatBoardMessage = 3239;
    // The catalog messages of a device that fits no settings, of the pre-rendered shadows the
    // device cannot draw and of the features switched off for the next try.
    static constexpr std::int32_t kNoFittingDeviceMessage = 3240;
    static constexpr std::int32_t kShadowsOffMessage = 3726;
    static constexpr std::int32_t kMinimumFeaturesMessage = 3727;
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
    D3FrameBoard* GetBoardFrame() const { return scene->GetBoardFrame(); }
    // The window's one scene.
    D3Scene& GetScene() const { return *scene; }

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
    void ToggleRoom() { scene->ToggleRoom(); }
    // A new game: the falling pieces' bodies back on their squares, the watching eye back to
    // its rest.
    void PlayNewGameSetup() {
        if (D3FrameBoard* frame = GetBoardFrame())
            frame->PlayNewGameSetup();
        if (scene)
            scene->PrepareEyeNewGame();
    }
    // ---- The character's new game and speech ----
    // With a character design, the character board plans the set-up of the new game from the
    // position it shows; then PlayNewGameSetup plays it.
    void PrepareCharacterNewGame();
    void StartNewGame();
    // The character's speech of the text or the catalogue number, while the window is active.
    void Say(const SString& text, std::int16_t value);
    // A game event for the character, once the device objects are ready.
    void CharacterEvent(std::int32_t code);
    // The speech voice's events go to the window of the handle (the device window's).
    void SetSpeechWindow(plat::HWND handle);
    // The voice's pending events: the character's lips follow them.
    void ProcessSpeechEvents();
    // Whether the character still has commands to play when the window loses the focus.
    bool IsCharacterBusyOnDeactivate() const;

    // The board frame's highlighted square and its texts.
    void SetHighlightValue(int square);
    void SetCentreText(const SString& text);
    // The blue ring of the dragged piece's square shown or not.
    void SetSelectionShown(bool shown) { GetBoardFrame()->selectionShown = shown; }
    void SetCharacterText(const SString& text);
    // Whether the room is shown (L, Ctrl+L and Shift+L toggle it).
    bool IsRoomShown() const { return scene->IsRoomShown(); }
    bool IsCameraDragged() const { return scene->IsCameraDragged(); }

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
    // A dialog opens over the program while the board is full screen: the board goes back
    // into its window until the last dialog closes, then returns to the full screen (the frame
    // manager calls both while its full-screen flag is set).
    void LeaveFullScreenForDialog();
    void RestoreAfterDialog();

    // ---- Features the device cannot draw ----
    // Fits the design to the device once it is made: environment mapping goes off without two
    // textures in one pass and the add-smooth operation; the pre-rendered shadows (mode 1) go
    // off with a message where the device cannot draw them. Answers mode - 1 for the other
    // shadow modes, else whether the pre-rendered shadows stay.
    std::int32_t CheckShadowSupport();
    // When no device fits the settings: tells the user and switches the shadows, environment
    // mapping and the mirror off, so that the next enumeration asks the least of the device.
    void ResetToMinimumFeatures() override;
    std::int32_t GetShadowMode() const { return scene->GetShadowMode(); }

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
    const Board& GetShown() const { return shown; }
    void SetFlipped(bool on);
    bool IsFlipped() const { return flipped; }
    // Whether the pieces fall under the physics world (the design's "Physics" setting).
    void SetPhysics(bool on) {
        physicsOn = on;
        scene->SetPhysics(on);
    }
    // The design's shadow mode ("ShowShadow"); takes effect when the device is made.
    void SetShadowMode(std::int32_t mode) { scene->SetShadowMode(mode); }
    // Whether the shadows come from the shadow map (mode 2 on a device that made it).
    bool UsesShadowMap() const { return scene->UsesShadowMap(); }
    const RenderParams& GetRenderParams() const { return renderParams; }
    // Whether the piece meshes were loaded (else the pieces are letters).
    bool HasPieceMeshes() const { return scene->HasPieceMeshes(); }
    // Where the piece of the square stands, in squares: the foot's height above the board (0
    // without physics) and its place.
    std::array<float, 3> GetPiecePlace(int square) const { return scene->GetPiecePlace(square); }
    // Runs the physics world for the elapsed seconds; the frames call it with theirs.
    void StepPhysics(double seconds) { scene->StepPhysics(seconds); }
    OrbitCamera& GetCamera() { return scene->GetCamera(); }
    // The frames drawn so far.
    int GetFrameCount() const { return scene->GetFrameCount(); }
    // The frame rate the corner shows: frames over the last half second at least.
    double GetFrameRate() const { return frameRate; }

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
    std::uint32_t Now() const;
    // Gives the full-screen window the keys while the focus lies in the window it covers.
    void KeepFullScreenKeyboard();
    // A mouse move the navigation pad takes (the pointer over it, its ball held); false when
    // it goes on.
    bool OfferMoveToPad(const MouseEvent& event);
    // Sets or clears the frame manager's full-screen flag with this board's dialog handlers.
    void TellFrameManager(bool on);
    // The frame rate's count starts again (after a gap or the switch to or from the full
    // screen, whose first frames come at once).
    void RestartFrameRate();
    // The scene of the design settings, made with the window and again for a new design.
    void MakeScene();

    Board shown;
    bool flipped = false;
    // The render parameters with the shadow map, made with the device in shadow mode 2.
    RenderParams renderParams;
    std::unique_ptr<ShadowMapper> shadowMapper;
    // The depth of field of shadow mode 4, made with the device.
    std::unique_ptr<DepthOfFieldEffect> depthOfField;
    bool physicsOn = false;
    double frameRate = 0;
    double highestFrameRate = 0;
    double countedSeconds = 0;
    int countedFrames = 0;

    BoardWindow3D* host = nullptr;
    D3DesignSettings* design = nullptr;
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
    bool fullScreen = false;
    // Whether the frame manager's full-screen flag and dialog handlers are this board's.
    bool frameManagerTold = false;
    // The platform parent the device window had before the full screen.
    plat::HWND windowedParent = nullptr;
    std::array<std::array<std::uint16_t, 256>, 3> gamma{};
    std::unique_ptr<BoardDXWinSceneLink> sceneLink;
    std::unique_ptr<D3Scene> scene;
    std::uint32_t background = kBackground;

public:
    // Set by the scene through its link; read by the host when it plays a move sound.
    std::array<float, 3> moveSoundPosition{};
    std::array<float, 3> moveSoundDirection{};
    // Kept for the scene (read and written through its link).
    bool boardTurned = false;

    // ---- The scene's making, its steps and its questions ----
    // Makes the scene of the design settings; a scene whose set-up throws shows "Severe error
    // in BoardDXWin::InitScene" and the failure's rebuild follows.
    virtual void InitScene();
    // The render parameters' shadow technique for the scene's shadow mode: the shadow map in
    // mode 2, none otherwise.
    void CreateRenderParams();
    // The scene's animation step, when there is a scene.
    void FrameMoveScene(double seconds);
    // Once the device is made: the scene on the device and the pieces placed for the next frame
    // (the dragged one under the pointer).
    void PrepareScene();
    // The design's name, ", " and its pieces' resolution ("wood, standard").
    SString GetDesignDescription() const;
    // The square a hovering pointer shows: none (-1).
    int GetHoverSquare(const Point& point);
    // The point the scene's drag and picking follow, in this window's pixels.
    void SetSceneMousePoint(int x, int y);
    // Whether the pieces can be drawn (the scene's answer).
    bool QueryBoardReady() const { return scene->QueryBoardReady(); }
    // The design's "Physics" setting (both names the board window asks by).
    bool IsPhysicsOn() const;
    bool IsPhysicsOn2() const { return IsPhysicsOn(); }
    // The depth-of-field object of shadow mode 4; null before the device or in other modes.
    DepthOfFieldEffect* GetDepthOfField() const { return depthOfField.get(); }
    // The text the scene hands to its board frame.
    void PassToBoardNotice(const SString& text) { scene->PassToBoardNotice(text); }
    // The owner's view link the scene hands its board frame's character.
    void PassToBoardRecord(const Link& record) { scene->PassToBoardRecord(record); }

protected:
    // Makes the scene through CreateScene and sets it up; false when that threw (the plain
    // scene then stands in).
    bool TryMakeScene();

protected:
    // The scene object of a new design, with the scene's construction arguments; the product's
    // window makes its own scene class here. The window's constructor makes its first scene
    // with this class's.
    virtual std::unique_ptr<D3Scene> CreateScene(D3SceneLink* link, D3DesignSettings* settings,
                                                 const DeviceCaps* caps, RenderParams* params);
};
