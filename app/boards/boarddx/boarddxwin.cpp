/*
 * Runs a 3-D chess board in a device window. A timer paces the frames; each one moves the scene by
 * the time elapsed and, while the window is active, draws it. Start picks a device, trying once
 * more with fewer features, and the device callbacks then hand the device, its capabilities and
 * the shadow objects to the scene. Mouse and keys steer the scene's camera, and what the scene
 * does not take goes on to the host, which moves the pieces. Failures to make the scene or to
 * begin a frame stop the drawing and ask for a new board, or for the flat board after several in a
 * row.
 */
#include "app/boards/boarddx/boarddxwin.h"

#include "app/boards/board3d/chessmenmodels.h"
#include "app/boards/boarddx/boardwindow3d.h"
#include "app/boards/boarddx/chessmanmeshes.h"
#include "app/boards/boarddx/d3designsettings.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/direct3d/dxmath.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/game/direct3d/hirestimer.h"
#include "app/game/direct3d/mediafiles.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/settings/chessparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/rzframewinmgr.h"
#include "app/sound/speechvoice.h"
#include "platform/window/screen.h"
#include "platform/window/window.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// The camera keys' steps.
constexpr double kTargetStep = 0.25;
// The frame rate is counted over this much time at least.
constexpr double kFrameRateSeconds = 0.5;

// The board that last got through Start. The destructor clears it only when it still points to
// itself, so an old board going away does not wipe out the entry of its successor.
BoardDXWin* currentBoard = nullptr;

// The count is cut to 32 bits and wraps after about 49.7 days. Use it only for differences in
// unsigned arithmetic, which stay right across the wrap.
std::uint32_t SteadyMilliseconds() {
    using namespace std::chrono;
    return std::uint32_t(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

BoardDXWin::BoardDXWin(Window* parent)
    : DX3DWindow(parent), sceneLink(std::make_unique<BoardDXWinSceneLink>(this)) {
    // During construction this reaches the CreateScene of this class even when the object is of a
    // derived class.
    MakeScene();
}

BoardDXWin::BoardDXWin() : sceneLink(std::make_unique<BoardDXWinSceneLink>(this)) {
    MakeScene();
}

// Replaces the scene and carries the shadow mode over, starting from 1 when there is no scene yet.
// The old scene is destroyed before the new one is made, so if CreateScene throws, no scene is
// left; TryMakeScene catches that and fills the gap.
void BoardDXWin::MakeScene() {
    const std::int32_t mode = scene ? scene->GetShadowMode() : 1;
    scene.reset();
    scene = CreateScene(sceneLink.get(), design, deviceCaps.get(), &renderParams);
    scene->SetShadowMode(mode);
    scene->Init();
    scene->SetPhysics(physicsOn);
}

std::unique_ptr<D3Scene> BoardDXWin::CreateScene(D3SceneLink* link, D3DesignSettings* settings,
                                                 const DeviceCaps* caps, RenderParams* params) {
    return std::make_unique<D3Scene>(link, settings, caps, 0, params);
}

// ---- The scene's making, its steps and its questions ----

bool BoardDXWin::TryMakeScene() {
    try {
        MakeScene();
        return true;
    } catch (...) {
        // The plain scene stands in (no window is left without one) until the board is
        // built again.
        const std::int32_t mode = scene ? scene->GetShadowMode() : 1;
        // The qualified name bypasses an override in a derived class, as that override may be what
        // has just thrown.
        scene = BoardDXWin::CreateScene(sceneLink.get(), design, deviceCaps.get(), &renderParams);
        scene->SetShadowMode(mode);
        scene->Init();
        scene->SetPhysics(physicsOn);
        return false;
    }
}

// Remakes the scene for the current design. On failure the error is shown and HandleRenderFailure
// arranges for the board to be built again.
void BoardDXWin::InitScene() {
    if (TryMakeScene())
        return;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(SString("Severe error in BoardDXWin::InitScene"));
    HandleRenderFailure();
}

// Makes the shadow map only in the scene's shadow map mode. renderParams merely borrows the map
// that shadowMapper owns, so its pointer is cleared whenever the map goes, here and in
// DeleteDeviceObjects.
void BoardDXWin::CreateRenderParams() {
    shadowMapper.reset();
    renderParams.shadowMap = nullptr;
    if (scene->GetShadowMode() != ShadowTechnique::kShadowMapMode)
        return;
    shadowMapper = std::make_unique<ShadowTechnique>(ShadowTechnique::kShadowMapMode);
    renderParams.shadowMap = shadowMapper.get();
}

void BoardDXWin::FrameMoveScene(double seconds) {
    if (scene)
        scene->FrameMove(seconds);
}

void BoardDXWin::PrepareScene() {
    // Before Start has finished, and after a failure has cleared ready, there is nothing to
    // prepare.
    if (!ready || !GetDevice())
        return;
    scene->SetDevice(GetDevice());
    scene->UpdatePiecePlacement();
}

SString BoardDXWin::GetDesignDescription() const {
    if (!design)
        return SString();
    return design->GetDesignName() + SString(", ") + design->GetPiecesResolutionName();
}

int BoardDXWin::GetHoverSquare(const Point& point) {
    return scene->GetHoverSquare(point);
}

void BoardDXWin::SetSceneMousePoint(int x, int y) {
    scene->SetMousePoint(Point(x, y));
}

bool BoardDXWin::IsPhysicsOn() const {
    return design && design->GetPhysics();
}

// The order matters: the view is read while the scene exists, the timers stop before the device
// goes, and the device goes before the scene, because the device callbacks use the scene without a
// check.
BoardDXWin::~BoardDXWin() {
    // The view survives in the board settings.
    if (host && host->GetBoardSettings() && ready) {
        SaveCameraView(*host->GetBoardSettings());
        SaveCameraTarget(*host->GetBoardSettings());
    }
    if (currentBoard == this)
        currentBoard = nullptr;
    // The frame manager holds handlers that capture this window; telling it false removes them.
    TellFrameManager(false);
    renderTimer.Stop();
    designChangeTimer.Stop();
    DestroyDevice();
    scene.reset();
}

BoardDXWin* BoardDXWin::GetCurrent() {
    return currentBoard;
}

// The scene gets the settings when it is created, so a new design needs a new scene.
void BoardDXWin::SetDesignSettings(D3DesignSettings* value) {
    design = value;
    InitScene();
}

void BoardDXWin::SetBackgroundColour(std::uint32_t colorref) {
    // Swaps red and blue, since the input has red in its lowest byte and the device colour has
    // blue there, and makes the colour opaque: 0x00112233 becomes 0xFF332211.
    background =
        0xFF000000u | ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}

std::uint32_t BoardDXWin::Now() const {
    // A ticks function, when set, takes the place of the steady clock, so the sweep can run on a
    // time given from outside.
    return ticks ? ticks() : SteadyMilliseconds();
}

// ---- Render loop ----

unsigned long BoardDXWin::PacedInterval(std::int32_t percentTimeEngine, double renderSeconds) {
    // The wait is a percentage of the mean time of a frame. If the counted frames took 20 ms each
    // on average, 50 percent gives 10 ms, which is then held between the shortest and the longest
    // interval and cut to whole milliseconds.
    const double milliseconds =
        double(percentTimeEngine) / 100 * (renderSeconds / kPacingFrames) * 1000;
    const double bounded =
        std::clamp(milliseconds, double(kShortestInterval), double(kLongestInterval));
    return static_cast<unsigned long>(bounded);
}

long BoardDXWin::OnRenderTimer(void*) {
    if (fullScreen)
        KeepFullScreenKeyboard();
    if (sweepOn)
        UpdateCameraSweep();
    // The interval is worked out afresh after every kPacingFrames ticks from the time they took,
    // and both counters start again together so that the mean stays right.
    if (framesSincePacing >= kPacingFrames) {
        const std::int32_t percent = design ? design->GetScenery()->PercentTimeEngine : 50;
        renderTimer.ChangeTimeout(PacedInterval(percent, renderSeconds));
        renderSeconds = 0;
        framesSincePacing = 0;
    }
    // This comes after the pacing so that the slow interval of an inactive window wins over the
    // one just worked out.
    if (!active)
        renderTimer.ChangeTimeout(kInactiveInterval);
    renderTimer.Start();
    // Only the frame itself is timed; the pacing must not count the wait between the ticks.
    const auto start = std::chrono::steady_clock::now();
    if (ready)
        RenderFrame();
    ++framesSincePacing;
    renderSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return 0;
}

void BoardDXWin::RenderFrame() {
    // The scene moves on even when the window is inactive and nothing is drawn. This uses up the
    // elapsed time in small steps, so the scene does not jump when the window becomes active
    // again.
    FrameMove();
    if (active)
        DrawFrame();
}

// ---- Gamma ----

std::array<std::uint16_t, 256> BoardDXWin::GammaRamp(std::int32_t setting) {
    std::array<std::uint16_t, 256> ramp{};
    // A setting of 192 gives exponent 1, a straight ramp whose entry 128 is 32767. Setting 0 gives
    // exponent 2 and darkens that entry to 16383, while settings above 192 brighten it. Settings
    // up to 384 keep the exponent from going negative. As the index is divided by 256, entry 255
    // of the straight ramp is 65279 and not 65535.
    const double exponent = double(384 - setting) / 192;
    for (int i = 0; i < 256; ++i)
        ramp[std::size_t(i)] = std::uint16_t(std::pow(double(i) / 256, exponent) * 65535);
    return ramp;
}

void BoardDXWin::ApplyGammaRamp() {
    if (!design || !design->GetUseGamma())
        return;
    // The ramps are kept in gamma even when there is no device yet to take them.
    gamma = {GammaRamp(design->GetGammaRed()), GammaRamp(design->GetGammaGreen()),
             GammaRamp(design->GetGammaBlue())};
    if (plat::gl::Device* device = GetDevice())
        device->SetGammaRamp(plat::gl::GammaRamp{gamma[0], gamma[1], gamma[2]});
}

// ---- Camera ----

double BoardDXWin::SweepYaw(std::uint32_t elapsed, std::uint32_t period) {
    // The yaw swings between minus and plus a quarter turn, one way in each period. With a period
    // of 1000, elapsed 0 gives -pi/2, 500 gives 0, 1000 gives pi/2, 1500 gives 0 again and 2000 is
    // back at -pi/2. A zero period would divide by zero, so it holds the yaw at 0.
    if (period == 0)
        return 0;
    const std::uint32_t half = elapsed / period;
    const double part = double(elapsed % period) * std::numbers::pi / double(period);
    return half % 2 == 0 ? part - std::numbers::pi / 2 : std::numbers::pi / 2 - part;
}

void BoardDXWin::StartCameraSweep(bool on, double seconds) {
    sweepOn = on;
    // Kept in whole milliseconds; less than one millisecond becomes 0, for which SweepYaw holds
    // the yaw at 0.
    sweepPeriod = std::uint32_t(seconds * 1000);
    sweepStart = Now();
}

void BoardDXWin::UpdateCameraSweep() {
    GetCamera().SetYaw(SweepYaw(Now() - sweepStart, sweepPeriod));
}

void BoardDXWin::Zoom(double factor) {
    scene->Zoom(factor);
    Invalidate();
}

// ---- Capabilities and the stored view ----

SString BoardDXWin::GetAdapterIdentity() const {
    if (!currentAdapter)
        return SString();
    const auto& id = currentAdapter->identifier.deviceIdentifier;
    // The text takes 38 characters: 32 hex digits, four dashes and two braces. With the terminator
    // it fits the 40 bytes. The first three groups are stored low byte first and are printed
    // reversed, so the bytes 78 56 34 12 read 12345678.
    char text[40];
    std::snprintf(text, sizeof text,
                  "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id[3],
                  id[2], id[1], id[0], id[5], id[4], id[7], id[6], id[8], id[9], id[10], id[11],
                  id[12], id[13], id[14], id[15]);
    return SString(text);
}

// Works out the stored answers about the device again only when the adapter or the version of the
// record has changed. Raise kCapabilityRecordVersion when a rule below changes, or boards stored
// earlier keep the old answers.
void BoardDXWin::RefreshCapabilityRecord(BoardParams& board) const {
    const SString identity = GetAdapterIdentity();
    if (!deviceCaps ||
        (board.adapter == identity && board.driverSerial == kCapabilityRecordVersion))
        return;
    const DeviceCaps& device = *deviceCaps;
    board.adapter = identity;
    board.canEnvMapping = device.HasSimultaneousTextures(2) && device.HasAddSmooth();
    board.canStencilBuffers =
        device.HasStencilDecrement() && device.HasStencilIncrement() && device.HasStencilKeep();
    // The pre-rendered shadows are textures with alpha laid under the pieces.
    board.canShadowRendered = device.HasAlphaInTextures();
    board.canVertexShaders = device.HasVertexShaderVersion(0x101);
    board.canPixelShader = device.HasPixelShaderVersion(0x100);
    board.canBumpMapping = device.HasBumpEnvMap();
    board.canMirror = true;
    // Despite its name this field holds the version of the record, which the check at the top
    // compares.
    board.driverSerial = kCapabilityRecordVersion;
}

void BoardDXWin::SaveCameraView(BoardParams& board) const {
    const OrbitCamera& camera = scene->GetCamera();
    // The stored angle X is the yaw and angle Y the pitch. RestoreCameraView must read them the
    // same way round.
    board.cameraAngleX = camera.GetYaw();
    board.cameraAngleY = camera.GetPitch();
    board.cameraRadius = camera.GetDistance();
}

void BoardDXWin::SaveCameraTarget(BoardParams& board) const {
    const D3Vector target = scene->GetCamera().GetTarget();
    board.lookAtX = target.x;
    board.lookAtY = target.y;
    board.lookAtZ = target.z;
}

void BoardDXWin::RestoreCameraView(const BoardParams& board) {
    OrbitCamera& camera = scene->GetCamera();
    camera.SetYaw(board.cameraAngleX);
    camera.SetPitch(board.cameraAngleY);
    camera.SetDistance(board.cameraRadius);
    Invalidate();
}

void BoardDXWin::RestoreCameraTarget(const BoardParams& board) {
    scene->GetCamera().SetTarget(board.lookAtX, board.lookAtY, board.lookAtZ);
    Invalidate();
}

void BoardDXWin::TurnLeft() {
    scene->AddYaw(kTurnStep);
    Invalidate();
}

void BoardDXWin::TurnRight() {
    scene->AddYaw(-kTurnStep);
    Invalidate();
}

void BoardDXWin::AddYaw(int pixels) {
    // Turns a distance in pixels into radians. Unlike TurnLeft and TurnRight this does not
    // invalidate the window, so the change shows with the next frame drawn.
    scene->AddYaw(double(pixels) / kPixelsPerRadian);
}

void BoardDXWin::AddPitch(int pixels) {
    scene->AddPitch(double(pixels) / kPixelsPerRadian);
}

void BoardDXWin::SetDistance(int value) {
    // Maps the value linearly to the camera's distance: 0 gives 30 and 50 gives 40.
    scene->SetDistance(double(value) / 5 + 30);
}

void BoardDXWin::SetSideShown(bool black) {
    // These two designs keep their side, so the request is dropped without a word.
    if (design && (design->IsMiaDesign() || design->IsTurkDesign()))
        return;
    SetFlipped(black);
}

void BoardDXWin::SetHighlightValue(int square) {
    GetBoardFrame()->highlight = std::uint8_t(square);
    PrepareScene();
    Invalidate();
}

void BoardDXWin::SetCentreText(const SString& text) {
    GetBoardFrame()->centreText = text;
}

void BoardDXWin::SetCharacterText(const SString& text) {
    GetBoardFrame()->characterText = text;
}

// ---- Picking ----

Point BoardDXWin::ProjectToWindow(const dxmath::Vector3f& point) const {
    Point screen;
    scene->ProjectToScreen(point, screen);
    return screen;
}

int BoardDXWin::GetSquareAtPoint(const Point& point) {
    return scene->GetSquareAtPoint(point);
}

bool BoardDXWin::IsOverBorder(const Point& point) {
    return scene->IsOverBorder(point);
}

// ---- Failures ----

int& BoardDXWin::ConsecutiveFailures() {
    // One count shared by all boards, because each failure leads to a new board and a count in the
    // window would start again with it. Render sets it back to 0 once a frame begins.
    static int failures = 0;
    return failures;
}

// Acts once for each window: errorReported is not cleared again here, so repeated failures before
// the board is replaced count as one. Clearing ready stops the render timer from drawing in the
// meantime.
void BoardDXWin::HandleRenderFailure() {
    if (errorReported)
        return;
    errorReported = true;
    ready = false;
    FeedBackManager* feedback = GetFeedBackManager();
    // The count goes up before the test, so the failure that reaches the limit already switches to
    // the flat board, and the count then starts from 0 for a later try.
    if (++ConsecutiveFailures() >= kFailuresBeforeFlatBoard) {
        // The failure does not go with the design: the flat board takes over, and the
        // accelerated board is not tried again by itself.
        ConsecutiveFailures() = 0;
        if (feedback)
            feedback->ShowInfo(kFlatBoardMessage);
        if (ChessParams* chess = GetChessSettings())
            chess->D3CloseOk = false;
        if (host)
            host->FallBackToFlatBoard();
    } else {
        // Only the first failure in a row is announced; the further tries stay silent until the
        // flat board takes over.
        if (ConsecutiveFailures() == 1 && feedback)
            feedback->ShowInfo(kRenderFailureMessage);
        if (design) {
            // The next board starts from the last material known to work and without shadows, so
            // that it asks less of the device than the one that failed.
            D3SceneryParams& scenery = *design->GetScenery();
            SString lastGood = scenery.LastKnownGoodMat;
            lastGood.ToLower();
            scenery.SetCurrent(lastGood);
            design->SetShowShadow(0);
        }
    }
    // The event goes out from a timer and not from here, because Render, which can call this, is
    // still running and the event may lead to the board being replaced.
    designChangeTimer.Start(
        Link(this, static_cast<Link::Function>(&BoardDXWin::OnDesignChangeTimer)),
        kDesignChangeDelay);
}

// ---- Full screen ----

void BoardDXWin::EnterFullScreen() {
    if (fullScreen)
        return;
    // The state is set before the window is looked up, so a board without a platform window goes
    // into full screen as far as its flags and the frame manager are concerned.
    fullScreen = true;
    TellFrameManager(true);
    RestartFrameRate();
    const plat::HWND window = GetHWND();
    if (!window)
        return;
    // SetParent returns the parent it replaces, which LeaveFullScreen needs to put the window
    // back. A window without a parent must be a popup and not a child, hence the change of style.
    windowedParent = plat::SetParent(window, nullptr);
    plat::SetWindowStyle(window, (plat::GetWindowStyle(window) & ~plat::WS_CHILD) | plat::WS_POPUP);
    SetPosSizePixel(Point(0, 0), Size(plat::GetSystemMetrics(plat::SM_CXSCREEN),
                                      plat::GetSystemMetrics(plat::SM_CYSCREEN)));
    plat::ShowWindow(window, plat::SW_SHOW);
    plat::SetFocus(window);
    // The menu that asked for the full screen gives the focus back to the game window as it
    // closes: the next pass of the loop, at once, takes it for the board again, so that a key
    // pressed right away reaches the board and not the game window below.
    renderTimer.ChangeTimeout(kShortestInterval);
}

void BoardDXWin::KeepFullScreenKeyboard() {
    // The popup takes no activation: the keys go to the window with the focus, which the
    // closing menu or the game window gives back to itself. While the focus stays inside the
    // game window, the board over it takes it, so that Escape reaches it; a dialog keeps it.
    const plat::HWND window = GetHWND();
    const plat::HWND focus = plat::GetFocus();
    if (!window || focus == window)
        return;
    if (!focus ||
        plat::GetAncestor(focus, plat::GA_ROOT) == plat::GetAncestor(windowedParent, plat::GA_ROOT))
        plat::SetFocus(window);
}

void BoardDXWin::LeaveFullScreen() {
    if (!fullScreen)
        return;
    fullScreen = false;
    TellFrameManager(false);
    RestartFrameRate();
    // Clears the setting as well, otherwise the next Start would go back into full screen.
    // RestoreAfterDialog sets it again when the leaving was only for a dialog.
    if (FrameParams* frame = GetFrameSettings())
        frame->fullScreen3D = false;
    const plat::HWND window = GetHWND();
    if (window && windowedParent) {
        // The reverse order of EnterFullScreen: the window has to be a child by its style before
        // it gets a parent again.
        plat::SetWindowStyle(window,
                             (plat::GetWindowStyle(window) & ~plat::WS_POPUP) | plat::WS_CHILD);
        plat::SetParent(window, windowedParent);
        windowedParent = nullptr;
    }
    // The host lays the device window out in its client area again.
    if (host)
        host->Resize();
}

void BoardDXWin::TellFrameManager(bool on) {
    RZFrameWinMgr* frames = GetFrameWinMgr();
    // Calls that repeat the last state do nothing, so the callers need not keep track. The
    // handlers capture this window, so a true has to be followed by a false before the window is
    // destroyed.
    if (!frames || on == frameManagerTold)
        return;
    frameManagerTold = on;
    frames->SetFullScreen3D(on);
    if (on)
        frames->SetFullScreenDialogHandlers([this] { LeaveFullScreenForDialog(); },
                                            [this] { RestoreAfterDialog(); });
    else
        frames->SetFullScreenDialogHandlers({}, {});
}

// LeaveFullScreen tells the frame manager false, which also removes the handlers. Telling it true
// afterwards installs them again; without that RestoreAfterDialog would not be called when the
// dialog closes.
void BoardDXWin::LeaveFullScreenForDialog() {
    if (!fullScreen)
        return;
    if (ChessParams* chess = GetChessSettings())
        chess->D3CloseOk = true;
    LeaveFullScreen();
    // The frame manager keeps the flag: the board returns when the dialog closes.
    TellFrameManager(true);
}

void BoardDXWin::RestoreAfterDialog() {
    if (ChessParams* chess = GetChessSettings())
        chess->D3CloseOk = true;
    if (fullScreen)
        return;
    if (FrameParams* frame = GetFrameSettings())
        frame->fullScreen3D = true;
    EnterFullScreen();
}

// ---- Features the device cannot draw ----

std::int32_t BoardDXWin::CheckShadowSupport() {
    // Switches off what the device cannot draw and needs deviceCaps for it. The result is the
    // shadow mode less one for modes other than 1, so mode 0 gives -1 and mode 2 gives 1. Mode 1
    // is tested against the device and gives 1 when supported; otherwise the shadows go off in
    // both design and scene and the result is 0.
    if (!deviceCaps)
        return 0;
    if (design && design->GetEnvMapping() &&
        !(deviceCaps->HasSimultaneousTextures(2) && deviceCaps->HasAddSmooth()))
        design->SetEnvMapping(0);
    const std::int32_t mode = scene->GetShadowMode();
    if (mode != 1)
        return mode - 1;
    if (ShadowMapper::IsModeSupported(*deviceCaps, 1))
        return 1;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(kShadowsOffMessage);
    if (design)
        design->SetShowShadow(0);
    scene->SetShadowMode(0);
    return 0;
}

void BoardDXWin::ResetToMinimumFeatures() {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(kMinimumFeaturesMessage);
    // The scene keeps a shadow mode of its own, which decides what InitDeviceObjects makes, so it
    // is cleared even when there is no design.
    scene->SetShadowMode(0);
    if (!design)
        return;
    design->SetShowShadow(0);
    design->SetEnvMapping(0);
    design->SetMirror(0);
}

long BoardDXWin::OnDesignChangeTimer(void*) {
    // Stopped first so that one request sends one event. Nothing uses the window after the
    // broadcast, as a listener may replace the board in answer to it.
    designChangeTimer.Stop();
    DesignChangeEvent event(DesignChangeEvent::kBoardDesigns);
    BroadcastAppEvent(event);
    return 0;
}

bool BoardDXWin::Start() {
    if (design) {
        D3SceneryParams& scenery = *design->GetScenery();
        // The setting is a step from 0 to 3 and the request is twice that: 3 asks for 6 samples,
        // while a stored 4 or -1 is put back to 0.
        if (scenery.MultiSample > 3 || scenery.MultiSample < 0)
            scenery.MultiSample = 0;
        requestedMultiSample = std::uint32_t(scenery.MultiSample) * 2;
    }
    // Without the device library the run-time object has told the user already.
    if (CreateInitializerWindow(nullptr, std::uintptr_t(GetHWND())) != 0 || !direct3D)
        return false;
    if (EnumerateAndChoose() < 0) {
        // A choice that failed leaves the system; a second try asks the least of the device.
        if (!direct3D)
            return false;
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowInfo(kNoFittingDeviceMessage);
        ResetToMinimumFeatures();
        if (EnumerateAndChoose() < 0)
            return false;
    }
    if (InitDevice() < 0)
        return false;
    HiResTimer::GetGlobalTimer().Start();
    // Read once and thrown away, so that the first frame measures its time from here and not from
    // before the device was made.
    HiResTimer::GetGlobalTimer().GetElapsedTime();
    ready = true;
    // The assignment destroys the record made in InitDeviceObjects, whose raw pointer the scene
    // was given, so the new one must be handed over at once.
    deviceCaps = std::make_unique<DeviceCaps>(caps);
    deviceCaps->SetAdapter(currentAdapter);
    scene->SetDeviceCaps(deviceCaps.get());
    currentBoard = this;
    if (host && host->GetBoardSettings())
        RefreshCapabilityRecord(*host->GetBoardSettings());
    // Needs the capabilities set just above. The timer starts only after this, so the first frame
    // already has the reduced features.
    CheckShadowSupport();
    ApplyGammaRamp();
    renderTimer.Start(Link(this, static_cast<Link::Function>(&BoardDXWin::OnRenderTimer)),
                      kFirstRenderInterval);
    if (const FrameParams* frame = GetFrameSettings(); frame && frame->fullScreen3D)
        EnterFullScreen();
    return true;
}

void BoardDXWin::ShowBoard(const Board& board) {
    // ShowPosition is passed no board, so the new position has to be stored before the call.
    shown = board;
    scene->ShowPosition();
    Invalidate();
}

void BoardDXWin::SetFlipped(bool on) {
    // The half turn is added only on a real change; asking twice for the same side must not turn
    // the board back.
    if (on != flipped)
        scene->GetCamera().AddYaw(M_PI);
    flipped = on;
    Invalidate();
}

plat::gl::Result BoardDXWin::InitDeviceObjects() {
    plat::gl::Device* target = GetDevice();
    // The device and the shadow map must be in renderParams before the scene makes its own objects
    // further down, since the scene was given a pointer to these parameters.
    renderParams.device = target;
    CreateRenderParams();
    // Mode 4 draws with a depth-of-field effect, which the window owns and the scene only borrows.
    if (scene->GetShadowMode() == 4) {
        depthOfField = std::make_unique<DepthOfFieldEffect>();
        scene->SetDepthOfField(depthOfField.get());
    }
    scene->SetDevice(target);
    // The scene chooses its paths (the bump-map format among them) by the new device's
    // capabilities.
    deviceCaps = std::make_unique<DeviceCaps>(caps);
    deviceCaps->SetAdapter(currentAdapter);
    scene->SetDeviceCaps(deviceCaps.get());
    // Missing environment textures leave the scene without them; the board is drawn.
    const plat::gl::Result result = scene->InitDeviceObjects();
    return result == D3Scene::kMissingTexture ? 0 : result;
}

plat::gl::Result BoardDXWin::RestoreDeviceObjects() {
    return scene->RestoreDeviceObjects();
}

plat::gl::Result BoardDXWin::InvalidateDeviceObjects() {
    return scene->InvalidateDeviceObjects();
}

plat::gl::Result BoardDXWin::DeleteDeviceObjects() {
    // The scene lets go of its objects and of the effect's pointer before the effect and the
    // shadow map are destroyed. Clearing renderParams last leaves no pointer to a device that is
    // going away.
    scene->DeleteDeviceObjects();
    scene->SetDepthOfField(nullptr);
    if (depthOfField)
        depthOfField->ReleaseTargets();
    depthOfField.reset();
    shadowMapper.reset();
    renderParams.shadowMap = nullptr;
    renderParams.device = nullptr;
    return 0;
}

void BoardDXWin::RestartFrameRate() {
    countedFrames = 0;
    countedSeconds = 0;
    frameRate = 0;
    // Drops the time that has passed so far, so that a switch of the window does not count as one
    // long frame. The highest rate is kept.
    HiResTimer::GetGlobalTimer().GetElapsedTime();
}

plat::gl::Result BoardDXWin::FrameMove() {
    const double seconds = HiResTimer::GetGlobalTimer().GetElapsedTime();
    // The rate counts the frames over half a second at least: two frames drawn at once (a
    // resize, the switch to the full screen) make no rate of thousands a second, and the slow
    // loop of an inactive window one of about one a second.
    if (seconds > 0) {
        ++countedFrames;
        countedSeconds += seconds;
        // Four frames of 0.125 s reach the half second and give a rate of 8. Until a count is
        // full, the previous rate goes on being shown, or 0 after a restart.
        if (countedSeconds >= kFrameRateSeconds) {
            frameRate = double(countedFrames) / countedSeconds;
            highestFrameRate = std::max(highestFrameRate, frameRate);
            countedFrames = 0;
            countedSeconds = 0;
        }
    }
    scene->SetCounters(frameRate, highestFrameRate);
    scene->SetDeviceStatistics(deviceStats);
    FrameMoveScene(seconds);
    return 0;
}

// One frame in the scene's order: the passes before the scene, the clear, and only when the
// device begins the scene the scene itself and its end; the passes after it always.
plat::gl::Result BoardDXWin::Render() {
    if (!GetDXRuntime())
        return plat::gl::kFail;
    scene->SetClearColour(background);
    scene->PreRenderScene();
    scene->ClearViewport();
    const plat::gl::Result begun = scene->BeginScene();
    if (begun < 0) {
        // The passes after the scene still run to match PreRenderScene, but EndScene must not be
        // called for a scene that did not begin.
        scene->PostRenderScene();
        HandleRenderFailure();
        return begun;
    }
    // A frame that begins ends the run of failures, so only failures in a row lead to the flat
    // board.
    ConsecutiveFailures() = 0;
    scene->RenderScene();
    scene->EndScene();
    scene->PostRenderScene();
    return 0;
}

void BoardDXWin::Resize() {
    OnResize();
    // Comes after OnResize so that the projection follows the new size; without a device there is
    // none to update.
    if (GetDevice())
        scene->UpdateProjection();
    Invalidate();
}

void BoardDXWin::MouseButtonDown(const MouseEvent& event) {
    if (fullScreen)
        KeepFullScreenKeyboard();
    // The scene takes the presses that move its camera; a left press on the squares goes on
    // to the host, which moves the pieces.
    const bool taken = scene->OnMouseButtonDown(event);
    if (taken)
        return;
    // The scene can start a camera drag without reporting the press as taken. The capture then
    // keeps the moves coming when the pointer leaves the window, until MouseButtonUp releases it.
    if (scene->IsCameraDragged()) {
        CaptureMouse();
        return;
    }
    // A press of the right button alone stays here and does not reach the host.
    if (event.GetButtons() != MouseRight && host)
        host->MouseButtonDown(event);
}

void BoardDXWin::MouseButtonUp(const MouseEvent& event) {
    // Done for every release, whether or not a drag was under way, so that no navigation runs on
    // after the button is up.
    scene->StopNavigation();
    if (!scene->IsCameraDragged()) {
        if (host)
            host->MouseButtonUp(event);
        return;
    }
    scene->SetCameraDrag(false);
    ReleaseMouse();
}

void BoardDXWin::MouseMove(const MouseEvent& event) {
    if (!scene->IsCameraDragged()) {
        if (OfferMoveToPad(event))
            return;
        if (host)
            host->MouseMove(event);
        return;
    }
    scene->OnMouseMove(event);
    Invalidate();
}

bool BoardDXWin::OfferMoveToPad(const MouseEvent& event) {
    // The pad shows the part under a free pointer and turns the camera while its ball is
    // held; a piece dragged across it goes on to the host.
    D3NavControl* pad = scene->GetNavControl();
    if (!pad || (event.GetButtons() != 0 && !pad->IsDragging()))
        return false;
    // The picture is compared before and after, so the window is redrawn only when something
    // changed. A change of picture alone does not take the move: it still goes on to the host.
    const int shown = pad->GetShownPicture();
    const bool taken = pad->OnMouseMove(event);
    if (taken || pad->GetShownPicture() != shown)
        Invalidate();
    return taken;
}

bool BoardDXWin::MouseWheel(const MouseEvent& event) {
    // Only with Ctrl held: the plain wheel is the window's.
    if ((event.GetModifier() & KeyMod1) == 0)
        return false;
    Zoom(event.GetWheelDelta() < 0 ? kZoomIn : kZoomOut);
    return true;
}

// A key that breaks out of the switch counts as handled and redraws the board; returning false
// passes it on.
bool BoardDXWin::KeyInput(const KeyEvent& event) {
    // Shift, Ctrl and Alt change nothing.
    switch (event.GetKeyCode().GetCode()) {
    case KEY_0:
        scene->MoveTargetX(-kTargetStep);
        break;
    case KEY_0 + 9:
        scene->MoveTargetX(kTargetStep);
        break;
    case KEY_A + ('I' - 'A'):
        scene->MoveTargetZ(kTargetStep);
        break;
    case KEY_A + ('O' - 'A'):
        scene->MoveTargetZ(-kTargetStep);
        break;
    case KEY_A + ('Z' - 'A'):
        scene->MoveTargetY(kTargetStep);
        break;
    case KEY_A + ('V' - 'A'):
        scene->MoveTargetY(-kTargetStep);
        break;
    case KEY_A + ('L' - 'A'):
        ToggleRoom();
        break;
    case KEY_A + ('T' - 'A'):
        GetBoardFrame()->ToggleMarker();
        break;
    case KEY_POINT:
        TurnRight();
        break;
    case KEY_COMMA:
        TurnLeft();
        break;
    // Does nothing but redraw, yet counts as handled, so the key is not passed on.
    case KEY_F1 + 4:
        break;
    case KEY_A + ('W' - 'A'):
        // The view is stored and the board built again with it.
        if (BoardParams* board = host ? host->GetBoardSettings() : nullptr) {
            SaveCameraView(*board);
            SaveCameraTarget(*board);
        }
        // The view is saved before the timer starts, since the board built in answer to the event
        // has only the settings to take it from.
        designChangeTimer.Start(
            Link(this, static_cast<Link::Function>(&BoardDXWin::OnDesignChangeTimer)),
            kDesignChangeDelay);
        break;
    case KEY_F1 + 5:
        // Stores the angles and the distance but not the camera's target; the next key brings the
        // same three values back.
        if (BoardParams* board = host ? host->GetBoardSettings() : nullptr)
            SaveCameraView(*board);
        break;
    case KEY_F1 + 6:
        if (BoardParams* board = host ? host->GetBoardSettings() : nullptr)
            RestoreCameraView(*board);
        break;
    case KEY_F1 + 7:
        // Mia's board takes the command key; the other boards outside the character rooms
        // knock the white king over.
        if (design && design->IsMiaDesign())
            GetBoardFrame()->OnKeyCommand();
        else if (!design || !design->UsesMaterial9Folder())
            scene->KnockOverWhiteKingLater();
        break;
    case KEY_F1 + 8:
        scene->KnockOverBlackKingLater();
        break;
    case KEY_ESCAPE:
        // Escape in a window is passed on; in the full screen it goes back.
        if (!fullScreen)
            return false;
        LeaveFullScreen();
        break;
    default:
        return false;
    }
    Invalidate();
    return true;
}

// ---- The character's new game and speech ----

void BoardDXWin::PrepareCharacterNewGame() {
    // The scene is checked because MakeScene leaves none for a moment while it replaces it.
    D3FrameBoard* frame = scene ? scene->GetBoardFrame() : nullptr;
    if (frame && design && (design->IsMiaDesign() || design->IsTurkDesign()))
        frame->PrepareNewGame();
}

void BoardDXWin::StartNewGame() {
    if (D3FrameBoard* frame = scene ? scene->GetBoardFrame() : nullptr)
        frame->StartNewGame();
}

void BoardDXWin::Say(const SString& text, std::int16_t value) {
    D3FrameBoard* frame = scene ? scene->GetBoardFrame() : nullptr;
    // Text that arrives while the window is inactive, or for another design, is dropped and not
    // kept for later.
    if (frame && active && design && design->IsMiaDesign())
        frame->Say(text, value);
}

void BoardDXWin::CharacterEvent(std::int32_t code) {
    D3FrameBoard* frame = scene ? scene->GetBoardFrame() : nullptr;
    if (frame && active && GetDXRuntime())
        frame->CharacterEvent(code);
}

void BoardDXWin::SetSpeechWindow(plat::HWND handle) {
    SpeechVoice* voice = SpeechVoice::Get();
    // The voice is initialised at the first need; if that fails, no window is set and a later call
    // tries again.
    if (voice && (voice->IsInitialized() || voice->Init()))
        voice->SetNotifyWindow(handle);
}

void BoardDXWin::ProcessSpeechEvents() {
    if (D3FrameBoard* frame = scene ? scene->GetBoardFrame() : nullptr)
        frame->ProcessSpeechEvents();
}

bool BoardDXWin::IsCharacterBusyOnDeactivate() const {
    D3FrameBoard* frame = scene ? scene->GetBoardFrame() : nullptr;
    // Without a scene or a frame there is no character to wait for, so the answer is false.
    return frame && frame->IsCharacterBusyOnDeactivate();
}
