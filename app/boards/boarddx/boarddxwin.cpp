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
#include "platform/window/screen.h"
#include "platform/window/window.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr float kFieldOfView = 0.785398f;
constexpr double kStartPitch = 0.95;
constexpr double kStartDistance = 11.5;
constexpr std::uint32_t kLightSquare = 0xFFE8D8B0;
constexpr std::uint32_t kDarkSquare = 0xFF8A6440;
constexpr std::uint32_t kWhitePiece = 0xFFFFFFF0;
constexpr std::uint32_t kBlackPiece = 0xFF101010;
constexpr std::uint32_t kStatsColour = 0xFFFFFF60;
// The darkening of the squares in shadow.
constexpr std::uint32_t kShadowColour = 0x90000000;

// The letter of a piece code: upper case for White, lower case for Black.
char PieceLetter(std::uint8_t code) {
    static const char letters[] = " KQNBRP";
    const int kind = Piece::KindOf(code);
    if (kind < 1 || kind > 6)
        return 0;
    const char letter = letters[kind];
    return Piece::ColourOf(code) ? char(letter - 'A' + 'a') : letter;
}

// The plain square size in the board frame's units: the scene's squares are 1 wide at it.
constexpr float kPlainSquareSize = 2.6f;
// The camera keys' steps.
constexpr double kTargetStep = 0.25;

BoardDXWin* currentBoard = nullptr;

std::uint32_t SteadyMilliseconds() {
    using namespace std::chrono;
    return std::uint32_t(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

BoardDXWin::BoardDXWin(Window* parent)
    : DX3DWindow(parent), sceneLink(std::make_unique<BoardDXWinSceneLink>(this)) {
    camera.SetDistance(kStartDistance);
    camera.SetPitch(kStartPitch);
    frame = CreateBoardFrame(SString(), nullptr);
}

BoardDXWin::BoardDXWin() : sceneLink(std::make_unique<BoardDXWinSceneLink>(this)) {
    camera.SetDistance(kStartDistance);
    camera.SetPitch(kStartPitch);
    frame = CreateBoardFrame(SString(), nullptr);
}

BoardDXWin::~BoardDXWin() {
    // The view survives in the board settings.
    if (host && host->GetBoardSettings() && ready) {
        SaveCameraView(*host->GetBoardSettings());
        SaveCameraTarget(*host->GetBoardSettings());
    }
    if (currentBoard == this)
        currentBoard = nullptr;
    renderTimer.Stop();
    designChangeTimer.Stop();
    EndPhysics();
    DestroyDevice();
}

BoardDXWin* BoardDXWin::GetCurrent() {
    return currentBoard;
}

void BoardDXWin::SetDesignSettings(D3DesignSettings* value) {
    design = value;
    frame = CreateBoardFrame(design ? design->GetDesignName() : SString(), design);
}

void BoardDXWin::SetBackgroundColour(std::uint32_t colorref) {
    background =
        0xFF000000u | ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}

std::uint32_t BoardDXWin::Now() const {
    return ticks ? ticks() : SteadyMilliseconds();
}

plat::gl::Matrix BoardDXWin::SceneView() const {
    const float scale = frame->GetSquareSize() / kPlainSquareSize;
    return dxmath::MatrixScaling(scale, scale, scale) * camera.GetView();
}

// ---- Render loop ----

unsigned long BoardDXWin::PacedInterval(std::int32_t percentTimeEngine, double renderSeconds) {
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
    if (framesSincePacing >= kPacingFrames) {
        const std::int32_t percent = design ? design->GetScenery()->PercentTimeEngine : 50;
        renderTimer.ChangeTimeout(PacedInterval(percent, renderSeconds));
        renderSeconds = 0;
        framesSincePacing = 0;
    }
    if (!active)
        renderTimer.ChangeTimeout(kInactiveInterval);
    renderTimer.Start();
    const auto start = std::chrono::steady_clock::now();
    if (ready)
        RenderFrame();
    ++framesSincePacing;
    renderSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return 0;
}

void BoardDXWin::RenderFrame() {
    FrameMove();
    if (active)
        DrawFrame();
}

// ---- Gamma ----

std::array<std::uint16_t, 256> BoardDXWin::GammaRamp(std::int32_t setting) {
    std::array<std::uint16_t, 256> ramp{};
    const double exponent = double(384 - setting) / 192;
    for (int i = 0; i < 256; ++i)
        ramp[std::size_t(i)] = std::uint16_t(std::pow(double(i) / 256, exponent) * 65535);
    return ramp;
}

void BoardDXWin::ApplyGammaRamp() {
    if (!design || !design->GetUseGamma())
        return;
    gamma = {GammaRamp(design->GetGammaRed()), GammaRamp(design->GetGammaGreen()),
             GammaRamp(design->GetGammaBlue())};
    if (plat::gl::Device* device = GetDevice())
        device->SetGammaRamp(plat::gl::GammaRamp{gamma[0], gamma[1], gamma[2]});
}

// ---- Camera ----

double BoardDXWin::SweepYaw(std::uint32_t elapsed, std::uint32_t period) {
    if (period == 0)
        return 0;
    const std::uint32_t half = elapsed / period;
    const double part = double(elapsed % period) * std::numbers::pi / double(period);
    return half % 2 == 0 ? part - std::numbers::pi / 2 : std::numbers::pi / 2 - part;
}

void BoardDXWin::StartCameraSweep(bool on, double seconds) {
    sweepOn = on;
    sweepPeriod = std::uint32_t(seconds * 1000);
    sweepStart = Now();
}

void BoardDXWin::UpdateCameraSweep() {
    camera.SetYaw(SweepYaw(Now() - sweepStart, sweepPeriod));
}

void BoardDXWin::Zoom(double factor) {
    camera.Zoom(factor);
    Invalidate();
}

// ---- Capabilities and the stored view ----

SString BoardDXWin::GetAdapterIdentity() const {
    if (!currentAdapter)
        return SString();
    const auto& id = currentAdapter->identifier.deviceIdentifier;
    char text[40];
    std::snprintf(text, sizeof text,
                  "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id[3],
                  id[2], id[1], id[0], id[5], id[4], id[7], id[6], id[8], id[9], id[10], id[11],
                  id[12], id[13], id[14], id[15]);
    return SString(text);
}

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
    board.driverSerial = kCapabilityRecordVersion;
}

void BoardDXWin::SaveCameraView(BoardParams& board) const {
    board.cameraAngleX = camera.GetYaw();
    board.cameraAngleY = camera.GetPitch();
    board.cameraRadius = camera.GetDistance();
}

void BoardDXWin::SaveCameraTarget(BoardParams& board) const {
    const D3Vector target = camera.GetTarget();
    board.lookAtX = target.x;
    board.lookAtY = target.y;
    board.lookAtZ = target.z;
}

void BoardDXWin::RestoreCameraView(const BoardParams& board) {
    camera.SetYaw(board.cameraAngleX);
    camera.SetPitch(board.cameraAngleY);
    camera.SetDistance(board.cameraRadius);
    Invalidate();
}

void BoardDXWin::RestoreCameraTarget(const BoardParams& board) {
    camera.SetTarget(board.lookAtX, board.lookAtY, board.lookAtZ);
    Invalidate();
}

void BoardDXWin::TurnLeft() {
    camera.AddYaw(kTurnStep);
    Invalidate();
}

void BoardDXWin::TurnRight() {
    camera.AddYaw(-kTurnStep);
    Invalidate();
}

void BoardDXWin::AddYaw(int pixels) {
    camera.AddYaw(double(pixels) / kPixelsPerRadian);
}

void BoardDXWin::AddPitch(int pixels) {
    camera.AddPitch(double(pixels) / kPixelsPerRadian);
}

void BoardDXWin::SetDistance(int value) {
    camera.SetDistance(double(value) / 5 + 30);
}

void BoardDXWin::SetSideShown(bool black) {
    if (design && (design->IsMiaDesign() || design->IsTurkDesign()))
        return;
    SetFlipped(black);
}

void BoardDXWin::SetHighlightValue(int square) {
    frame->highlight = std::uint8_t(square);
    Invalidate();
}

void BoardDXWin::SetCentreText(const SString& text) {
    frame->centreText = text;
}

void BoardDXWin::SetCharacterText(const SString& text) {
    frame->characterText = text;
}

// ---- Picking ----

bool BoardDXWin::PickRay(const Point& point, dxmath::Vector3f& origin,
                         dxmath::Vector3f& direction) const {
    if (backBufferWidth == 0 || backBufferHeight == 0)
        return false;
    const float x = (float(point.X()) + 0.5f) / float(backBufferWidth) * 2 - 1;
    const float y = 1 - (float(point.Y()) + 0.5f) / float(backBufferHeight) * 2;
    const plat::gl::Matrix inverse = dxmath::MatrixInverse(SceneView() * camera.GetProjection());
    const auto unproject = [&](float depth) {
        float out[4];
        for (int c = 0; c < 4; ++c)
            out[c] = x * inverse.m[0][c] + y * inverse.m[1][c] + depth * inverse.m[2][c] +
                     inverse.m[3][c];
        return dxmath::Vector3f{out[0] / out[3], out[1] / out[3], out[2] / out[3]};
    };
    // The scene's unit squares are S wide in the board frame.
    const float s = frame->GetSquareSize();
    const dxmath::Vector3f near = unproject(0), far = unproject(1);
    origin = {near.x * s, near.y * s, near.z * s};
    direction = {(far.x - near.x) * s, (far.y - near.y) * s, (far.z - near.z) * s};
    return true;
}

Point BoardDXWin::ProjectToWindow(const dxmath::Vector3f& point) const {
    const float s = frame->GetSquareSize();
    const plat::gl::Matrix m = SceneView() * camera.GetProjection();
    const float in[3] = {point.x / s, point.y / s, point.z / s};
    float clip[4];
    for (int c = 0; c < 4; ++c)
        clip[c] = in[0] * m.m[0][c] + in[1] * m.m[1][c] + in[2] * m.m[2][c] + m.m[3][c];
    const float x = (clip[0] / clip[3] + 1) / 2 * float(backBufferWidth) - 0.5f;
    const float y = (1 - clip[1] / clip[3]) / 2 * float(backBufferHeight) - 0.5f;
    return Point(int(std::lround(x)), int(std::lround(y)));
}

int BoardDXWin::GetSquareAtPoint(const Point& point) {
    dxmath::Vector3f origin, direction;
    if (!GetDevice() || !PickRay(point, origin, direction))
        return -1;
    return frame->PickSquare(origin, direction);
}

bool BoardDXWin::IsOverBorder(const Point& point) {
    dxmath::Vector3f origin, direction;
    if (!GetDevice() || !PickRay(point, origin, direction))
        return false;
    return frame->IsOverBorder(origin, direction);
}

// ---- Failures ----

int& BoardDXWin::ConsecutiveFailures() {
    static int failures = 0;
    return failures;
}

void BoardDXWin::HandleRenderFailure() {
    if (errorReported)
        return;
    errorReported = true;
    ready = false;
    FeedBackManager* feedback = GetFeedBackManager();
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
        if (ConsecutiveFailures() == 1 && feedback)
            feedback->ShowInfo(kRenderFailureMessage);
        if (design) {
            D3SceneryParams& scenery = *design->GetScenery();
            SString lastGood = scenery.LastKnownGoodMat;
            lastGood.ToLower();
            scenery.SetCurrent(lastGood);
            design->SetShowShadow(0);
        }
    }
    designChangeTimer.Start(
        Link(this, static_cast<Link::Function>(&BoardDXWin::OnDesignChangeTimer)),
        kDesignChangeDelay);
}

// ---- Full screen ----

void BoardDXWin::EnterFullScreen() {
    if (fullScreen)
        return;
    fullScreen = true;
    const plat::HWND window = GetHWND();
    if (!window)
        return;
    windowedParent = plat::SetParent(window, nullptr);
    plat::SetWindowStyle(window, (plat::GetWindowStyle(window) & ~plat::WS_CHILD) | plat::WS_POPUP);
    SetPosSizePixel(Point(0, 0), Size(plat::GetSystemMetrics(plat::SM_CXSCREEN),
                                      plat::GetSystemMetrics(plat::SM_CYSCREEN)));
    plat::ShowWindow(window, plat::SW_SHOW);
    plat::SetFocus(window);
}

namespace {

plat::HWND FullScreenRootOf(plat::HWND window) {
    while (window && plat::GetParent(window))
        window = plat::GetParent(window);
    return window;
}

} // namespace

void BoardDXWin::KeepFullScreenKeyboard() {
    // The popup takes no activation: the keys go to the window with the focus, which the
    // closing menu or the game window gives back to itself. While the focus stays inside the
    // game window, the board over it takes it, so that Escape reaches it; a dialog keeps it.
    const plat::HWND window = GetHWND();
    const plat::HWND focus = plat::GetFocus();
    if (!window || focus == window)
        return;
    if (!focus || FullScreenRootOf(focus) == FullScreenRootOf(windowedParent))
        plat::SetFocus(window);
}

void BoardDXWin::LeaveFullScreen() {
    if (!fullScreen)
        return;
    fullScreen = false;
    if (FrameParams* frame = GetFrameSettings())
        frame->fullScreen3D = false;
    const plat::HWND window = GetHWND();
    if (window && windowedParent) {
        plat::SetWindowStyle(window,
                             (plat::GetWindowStyle(window) & ~plat::WS_POPUP) | plat::WS_CHILD);
        plat::SetParent(window, windowedParent);
        windowedParent = nullptr;
    }
    // The host lays the device window out in its client area again.
    if (host)
        host->Resize();
}

// ---- Features the device cannot draw ----

std::int32_t BoardDXWin::CheckShadowSupport() {
    if (!deviceCaps)
        return 0;
    if (design && design->GetEnvMapping() &&
        !(deviceCaps->HasSimultaneousTextures(2) && deviceCaps->HasAddSmooth()))
        design->SetEnvMapping(0);
    if (shadowMode != 1)
        return shadowMode - 1;
    if (ShadowMapper::IsModeSupported(*deviceCaps, 1))
        return 1;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(kShadowsOffMessage);
    if (design)
        design->SetShowShadow(0);
    shadowMode = 0;
    return 0;
}

void BoardDXWin::ResetToMinimumFeatures() {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(kMinimumFeaturesMessage);
    shadowMode = 0;
    if (!design)
        return;
    design->SetShowShadow(0);
    design->SetEnvMapping(0);
    design->SetMirror(0);
}

long BoardDXWin::OnDesignChangeTimer(void*) {
    designChangeTimer.Stop();
    DesignChangeEvent event(DesignChangeEvent::kBoardDesigns);
    BroadcastAppEvent(event);
    return 0;
}

bool BoardDXWin::Start() {
    if (design) {
        D3SceneryParams& scenery = *design->GetScenery();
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
    HiResTimer::GetGlobalTimer().GetElapsedTime();
    ready = true;
    deviceCaps = std::make_unique<DeviceCaps>(caps);
    deviceCaps->SetAdapter(currentAdapter);
    currentBoard = this;
    if (host && host->GetBoardSettings())
        RefreshCapabilityRecord(*host->GetBoardSettings());
    CheckShadowSupport();
    ApplyGammaRamp();
    renderTimer.Start(Link(this, static_cast<Link::Function>(&BoardDXWin::OnRenderTimer)),
                      kFirstRenderInterval);
    if (const FrameParams* frame = GetFrameSettings(); frame && frame->fullScreen3D)
        EnterFullScreen();
    return true;
}

void BoardDXWin::ShowBoard(const Board& board) {
    shown = board;
    if (physicsOn)
        DropPieces();
    Invalidate();
}

void BoardDXWin::SetPhysics(bool on) {
    physicsOn = on;
    if (!on)
        EndPhysics();
}

// ---- the pieces ----

bool BoardDXWin::LoadPieceMeshes() {
    usesDesignPieces = false;
    if (design) {
        const std::filesystem::path root(D3SceneryParams::GetDesignRoot().GetFull().GetStr());
        const std::filesystem::path folder =
            root / design->GetMaterialFolder().GetStr() / design->GetDesignName().GetStr();
        std::error_code error;
        if (!root.empty() && std::filesystem::is_directory(folder, error))
            return LoadDesignPieces(root);
    }
    return LoadDataFolderPieces();
}

bool BoardDXWin::LoadDesignPieces(const std::filesystem::path& root) {
    PieceContainer& pieces = frame->GetPieces();
    pieces.CreatePieceObjects();
    const bool complete = pieces.LoadPieceSet(GetDevice(), *design, root) == 0;
    bool any = false;
    for (std::uint8_t code = 1; code < 15; ++code)
        if (D3Object* mesh = pieces.GetRenderMesh(code)) {
            any = true;
            // The lit pass needs normals.
            if (!mesh->GetMesh()->HasNormals())
                mesh->SetVertexFormat(plat::gl::kSceneVertexFormat);
        }
    if (!complete || !any)
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowInfo(kMissingPiecesMessage);
    usesDesignPieces = true;
    return any;
}

bool BoardDXWin::LoadDataFolderPieces() {
    static const PieceModel kinds[] = {PieceModel::King,   PieceModel::Queen, PieceModel::Knight,
                                       PieceModel::Bishop, PieceModel::Rook,  PieceModel::Pawn};
    for (int kind = 1; kind <= 6; ++kind)
        for (int black = 0; black < 2; ++black) {
            const std::string name = std::string(chessmanmeshes::kFolder) + "/" +
                                     chessmanmeshes::FileName(kinds[kind - 1], black != 0);
            char found[1024] = {};
            if (FindMediaFile(found, sizeof found, name.c_str()) < 0)
                return false;
            auto mesh = std::make_unique<D3Object>();
            std::filesystem::path entry(found);
            if (mesh->Create(GetDevice(), entry, false) != 0 || !mesh->GetMesh())
                return false;
            // The cache keeps positions and texture coordinates; the lit pass needs normals.
            if (!mesh->GetMesh()->HasNormals() &&
                mesh->SetVertexFormat(plat::gl::kSceneVertexFormat) < 0)
                return false;
            pieceMeshes[std::size_t(kind)][std::size_t(black)] = std::move(mesh);
        }
    return true;
}

D3Object* BoardDXWin::PieceMesh(std::uint8_t code) const {
    if (usesDesignPieces)
        return frame->GetPieces().GetRenderMesh(code);
    const int kind = Piece::KindOf(code);
    if (kind < 1 || kind > 6)
        return nullptr;
    return pieceMeshes[std::size_t(kind)][std::size_t(Piece::ColourOf(code))].get();
}

plat::gl::Matrix BoardDXWin::PieceMatrix(int square) const {
    const FallingPiece& piece = falling[std::size_t(square)];
    if (!piece.body)
        return dxmath::MatrixTranslation(float(FileOfSquare(square)) - 3.5f, 0,
                                         float(RankOfSquare(square)) - 3.5f);
    // The body is a box round the mesh, centred where the mesh's centre is.
    plat::gl::Matrix body;
    piece.body->GetWorldMatrix(body);
    return dxmath::MatrixTranslation(-piece.centre[0], -piece.centre[1], -piece.centre[2]) * body;
}

std::array<float, 3> BoardDXWin::GetPiecePlace(int square) const {
    const plat::gl::Matrix m = PieceMatrix(square);
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

// A falling body for every piece shown, above its square; the world's plane is the board.
void BoardDXWin::DropPieces() {
    EndPhysics();
    if (!piecesLoaded)
        return;
    physics = std::make_unique<PhysicsWorld>(nullptr);
    physics->CreateGroundPlane();
    for (int square = 0; square < 64; ++square) {
        const D3Object* mesh = PieceMesh(shown.squares[square]);
        if (!mesh)
            continue;
        FallingPiece& piece = falling[std::size_t(square)];
        piece.body = std::make_unique<PhysicsBody>();
        piece.body->CreateFromObject(*mesh, physics.get());
        const Vector3& low = mesh->GetBoundsMin();
        const Vector3& high = mesh->GetBoundsMax();
        piece.centre = {(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2};
        piece.body->SetWorldMatrix(dxmath::MatrixTranslation(
            float(FileOfSquare(square)) - 3.5f + piece.centre[0], kDropHeight + piece.centre[1],
            float(RankOfSquare(square)) - 3.5f + piece.centre[2]));
    }
}

void BoardDXWin::EndPhysics() {
    for (FallingPiece& piece : falling) {
        if (piece.body)
            piece.body->Destroy();
        piece.body.reset();
    }
    physics.reset();
}

void BoardDXWin::StepPhysics(double seconds) {
    if (physics && physics->Step(seconds) > 0)
        Invalidate();
}

void BoardDXWin::SetFlipped(bool on) {
    if (on != flipped)
        camera.AddYaw(M_PI);
    flipped = on;
    Invalidate();
}

plat::gl::Result BoardDXWin::InitDeviceObjects() {
    plat::gl::Device* target = GetDevice();
    // The squares' texture of the 3-D data folder, else the two colours of its own.
    DXRuntime* runtime = GetDXRuntime();
    if (runtime) {
        runtime->SetDevice(target);
        runtime->LoadTextureCached(SString(kSquaresTexture), squares);
    }
    if (!squares) {
        const std::uint32_t colours[2] = {kDarkSquare, kLightSquare};
        if (const plat::gl::Result result =
                target->CreateTexture(2, 1, plat::gl::kA8R8G8B8, colours, ownSquares);
            result < 0)
            return result;
        squares = ownSquares.get();
    }
    pieceFont = std::make_unique<TextureFont>(SString("DejaVu Sans"), 20, TextureFont::kBold);
    statsFont = std::make_unique<TextureFont>(SString("DejaVu Sans"), 10, 0);
    if (const plat::gl::Result result = pieceFont->InitDeviceObjects(target); result < 0)
        return result;
    if (const plat::gl::Result result = statsFont->InitDeviceObjects(target); result < 0)
        return result;
    // Without the meshes the pieces are drawn as letters.
    piecesLoaded = LoadPieceMeshes();
    renderParams.device = target;
    if (shadowMode == ShadowMapper::kShadowMapMode) {
        shadowMapper = std::make_unique<ShadowMapper>(shadowMode);
        shadowMapper->SetDevice(target);
        shadowMapper->LoadEffect();
        renderParams.shadowMap = shadowMapper.get();
    }
    if (physicsOn)
        DropPieces();
    return 0;
}

plat::gl::Result BoardDXWin::RestoreDeviceObjects() {
    pieceFont->RestoreDeviceObjects();
    statsFont->RestoreDeviceObjects();
    if (shadowMapper) {
        shadowMapper->SetDepthFormat(GetPresentParameters().autoDepthStencilFormat);
        shadowMapper->CreateTargets();
    }
    camera.SetProjection(
        kFieldOfView, float(std::max(backBufferWidth, 1u)) / float(std::max(backBufferHeight, 1u)),
        0.5f, 200.0f);
    return 0;
}

plat::gl::Result BoardDXWin::InvalidateDeviceObjects() {
    if (pieceFont)
        pieceFont->InvalidateDeviceObjects();
    if (statsFont)
        statsFont->InvalidateDeviceObjects();
    if (shadowMapper)
        shadowMapper->OnLostDevice();
    return 0;
}

plat::gl::Result BoardDXWin::DeleteDeviceObjects() {
    if (DXRuntime* runtime = GetDXRuntime())
        runtime->ReleaseTextureCache();
    pieceFont.reset();
    statsFont.reset();
    if (shadowMapper) {
        shadowMapper->OnDeleteDevice();
        shadowMapper->Release();
    }
    shadowMapper.reset();
    renderParams.shadowMap = nullptr;
    renderParams.device = nullptr;
    EndPhysics();
    shadows.ReleaseAll();
    for (auto& kind : pieceMeshes)
        for (auto& mesh : kind)
            mesh.reset();
    frame->GetPieces().DeleteDeviceObjects();
    usesDesignPieces = false;
    piecesLoaded = false;
    squares = nullptr;
    ownSquares.reset();
    return 0;
}

plat::gl::Result BoardDXWin::FrameMove() {
    const double seconds = HiResTimer::GetGlobalTimer().GetElapsedTime();
    if (seconds > 0)
        frameRate = frameRate == 0 ? 1 / seconds : 0.9 * frameRate + 0.1 / seconds;
    StepPhysics(seconds);
    return 0;
}

plat::gl::Result BoardDXWin::Render() {
    plat::gl::Device* target = GetDevice();
    DXRuntime* runtime = GetDXRuntime();
    if (!runtime)
        return plat::gl::kFail;
    runtime->SetDevice(target);
    runtime->SyncStateCache();
    target->Clear(background, 1);
    const plat::gl::Result begun = target->BeginScene();
    if (begun < 0) {
        HandleRenderFailure();
        return begun;
    }
    ConsecutiveFailures() = 0;
    if (ready) {
        if (!piecesLoaded) {
            DrawSquares();
            DrawPieces();
        } else if (UsesShadowMap()) {
            DrawShadowMapped();
        } else {
            DrawSquares();
            DrawPieceMeshes();
            if (shadowMode != 0)
                DrawShadows();
        }
    }
    DrawFrameRate();
    target->EndScene();
    ++frames;
    return 0;
}

void BoardDXWin::DrawSquares() {
    DXRuntime& runtime = *GetDXRuntime();
    runtime.SetTransform(plat::gl::kWorld, plat::gl::Matrix::Identity());
    runtime.SetTransform(plat::gl::kView, SceneView());
    runtime.SetTransform(plat::gl::kProjection, camera.GetProjection());
    runtime.SetAlphaBlend(false, 5, 6);
    runtime.SetZEnable(1);
    runtime.SetZWriteEnable(true);
    runtime.SetTextureStageMode(6);
    runtime.SetTexture(0, squares);
    std::vector<plat::gl::SceneVertex> vertices;
    for (int square = 0; square < 64; ++square) {
        const float x = float(FileOfSquare(square)) - 4;
        const float z = float(RankOfSquare(square)) - 4;
        // The dark texel's centre for a1's colour, the light one's for the others.
        const float u = (FileOfSquare(square) + RankOfSquare(square)) % 2 == 0 ? 0.25f : 0.75f;
        const auto corner = [u](float cx, float cz) {
            plat::gl::SceneVertex vertex;
            vertex.x = cx;
            vertex.z = cz;
            vertex.ny = 1;
            vertex.u = u;
            vertex.v = 0.5f;
            return vertex;
        };
        vertices.insert(vertices.end(), {corner(x, z), corner(x, z + 1), corner(x + 1, z),
                                         corner(x + 1, z), corner(x, z + 1), corner(x + 1, z + 1)});
    }
    GetDevice()->DrawSceneTriangles(vertices.data(), std::uint32_t(vertices.size()));
}

void BoardDXWin::DrawPieces() {
    const plat::gl::Matrix viewProjection = SceneView() * camera.GetProjection();
    for (int square = 0; square < 64; ++square) {
        const char letter = PieceLetter(shown.squares[square]);
        if (!letter)
            continue;
        // The square's centre on the screen.
        const float x = float(FileOfSquare(square)) - 3.5f;
        const float z = float(RankOfSquare(square)) - 3.5f;
        float clip[4];
        for (int c = 0; c < 4; ++c)
            clip[c] = x * viewProjection.m[0][c] + 0.3f * viewProjection.m[1][c] +
                      z * viewProjection.m[2][c] + viewProjection.m[3][c];
        if (clip[3] <= 0)
            continue;
        const float screenX = (clip[0] / clip[3] + 1) / 2 * float(backBufferWidth);
        const float screenY = (1 - clip[1] / clip[3]) / 2 * float(backBufferHeight);
        const char text[2] = {letter, 0};
        TextureFont::Size size;
        pieceFont->GetTextExtent(text, &size);
        pieceFont->DrawText(screenX - float(size.width) / 2, screenY - float(size.height) / 2,
                            Piece::ColourOf(shown.squares[square]) ? kBlackPiece : kWhitePiece,
                            text);
    }
}

void BoardDXWin::DrawPieceMeshes(ShadowMapper* mapper) {
    DXRuntime& runtime = *GetDXRuntime();
    runtime.SetTexture(0, nullptr);
    for (int square = 0; square < 64; ++square)
        if (D3Object* mesh = PieceMesh(shown.squares[square])) {
            const plat::gl::Matrix world = PieceMatrix(square);
            runtime.SetTransform(plat::gl::kWorld, world);
            if (mapper) {
                mapper->SetObjectWorld(world);
                runtime.CommitEffectChanges();
            }
            mesh->RenderWithMaterials();
        }
}

// The render parameters carry the shadow map only in mode 2; without its program or its
// target the stencil volumes stand in.
bool BoardDXWin::UsesShadowMap() const {
    const ShadowMapper* mapper = renderParams.shadowMap;
    return mapper && mapper->GetEffect() && mapper->GetShadowTexture();
}

// The shadow map's spot light: at kLightDistance along kLight, looking at the board's centre.
SceneLight BoardDXWin::ShadowLight() const {
    const float length =
        std::sqrt(kLight[0] * kLight[0] + kLight[1] * kLight[1] + kLight[2] * kLight[2]);
    SceneLight light;
    for (std::size_t c = 0; c < 3; ++c) {
        light.position[c] = kLight[c] / length * kLightDistance;
        light.direction[c] = -kLight[c] / length;
    }
    return light;
}

void BoardDXWin::DrawShadowMapped() {
    DXRuntime& runtime = *GetDXRuntime();
    plat::gl::Device* target = GetDevice();
    ShadowMapper& mapper = *renderParams.shadowMap;
    plat::gl::Effect& effect = *mapper.GetEffect();
    const SceneLight light = ShadowLight();
    const plat::gl::Matrix lightView = dxmath::MatrixLookAtLH(
        {light.position[0], light.position[1], light.position[2]}, {0, 0, 0}, {0, 1, 0});
    const plat::gl::Matrix lightProjection =
        dxmath::MatrixPerspectiveFovLH(mapper.GetConeAngle(), 1, 1, kLightDistance * 3);
    runtime.SetAlphaBlend(false, 5, 6);
    runtime.SetZEnable(1);
    runtime.SetZWriteEnable(true);
    std::uint32_t passes = 0;

    // The pieces' depths as the light sees them; the cleared map is as far as can be.
    plat::gl::Texture* savedTarget = nullptr;
    plat::gl::Texture* savedDepth = nullptr;
    mapper.BeginShadowPass(savedTarget, savedDepth);
    target->Clear(0xFFFFFFFF, 1);
    mapper.SetParameters(lightView, lightProjection, light);
    mapper.SetLightViewProjection(lightView * lightProjection);
    effect.Begin(passes);
    effect.BeginPass(0);
    DrawPieceMeshes(&mapper);
    effect.EndPass();
    effect.End();
    mapper.EndShadowPass(savedTarget, savedDepth);

    // The board and the pieces through the camera, lit where the light reaches them.
    runtime.SetEffectTechnique("RenderScene");
    mapper.SetParameters(SceneView(), camera.GetProjection(), light);
    runtime.SetEffectTexture("g_txShadow", mapper.GetShadowTexture());
    effect.Begin(passes);
    effect.BeginPass(0);
    mapper.SetObjectWorld(plat::gl::Matrix::Identity());
    runtime.CommitEffectChanges();
    // The squares' colours are their texture's alone.
    target->SetMaterial(plat::gl::Material{});
    DrawSquares();
    DrawPieceMeshes(&mapper);
    effect.EndPass();
    effect.End();
    mapper.UnbindShadowTexture();
}

// Stencil shadows by inversion: every face of a piece's shadow volume in front of a visible
// point flips that point's stencil bit, so the points inside a volume end odd and are
// darkened by a quad over the whole view.
void BoardDXWin::DrawShadows() {
    DXRuntime& runtime = *GetDXRuntime();
    plat::gl::Device* target = GetDevice();
    runtime.SetZWriteEnable(false);
    target->SetRenderState(plat::gl::kColorWriteEnable, 0);
    target->SetRenderState(plat::gl::kStencilEnable, 1);
    target->SetRenderState(plat::gl::kStencilFunc, 8);
    target->SetRenderState(plat::gl::kStencilPass, 6);
    runtime.SetTexture(0, nullptr);
    for (int square = 0; square < 64; ++square) {
        const int row = RankOfSquare(square), column = FileOfSquare(square);
        const D3Object* mesh = PieceMesh(shown.squares[square]);
        if (!mesh) {
            shadows.Clear(row, column);
            continue;
        }
        const plat::gl::Matrix world = PieceMatrix(square);
        // The light in the piece's own space: a falling piece turns under it.
        const plat::gl::Matrix toPiece = dxmath::MatrixInverse(world);
        float light[3];
        for (int c = 0; c < 3; ++c)
            light[c] = kLight[0] * toPiece.m[0][c] + kLight[1] * toPiece.m[1][c] +
                       kLight[2] * toPiece.m[2][c];
        shadows.Build(target, *mesh, light[0], light[1], light[2], row, column);
        runtime.SetTransform(plat::gl::kWorld, world);
        shadows.Render(target, row, column);
    }
    target->SetRenderState(plat::gl::kColorWriteEnable, 0xF);
    target->SetRenderState(plat::gl::kStencilFunc, 6);
    target->SetRenderState(plat::gl::kStencilRef, 0);
    target->SetRenderState(plat::gl::kStencilPass, 1);
    runtime.SetAlphaBlend(true, 5, 6);
    runtime.SetZEnable(0);
    const auto corner = [](float x, float y) {
        plat::gl::ScreenVertex vertex;
        vertex.x = x;
        vertex.y = y;
        vertex.colour = kShadowColour;
        return vertex;
    };
    const float w = float(backBufferWidth), h = float(backBufferHeight);
    const plat::gl::ScreenVertex quad[6] = {corner(0, 0), corner(w, 0), corner(0, h),
                                            corner(w, 0), corner(w, h), corner(0, h)};
    target->DrawScreenTriangles(quad, 6);
    runtime.SetZEnable(1);
    runtime.SetAlphaBlend(false, 5, 6);
    target->SetRenderState(plat::gl::kStencilEnable, 0);
    runtime.SetZWriteEnable(true);
}

void BoardDXWin::DrawFrameRate() {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f fps", frameRate);
    statsFont->DrawText(4, 4, kStatsColour, text);
    statsFont->DrawText(4, 20, kStatsColour, deviceStats.GetStr());
}

void BoardDXWin::Resize() {
    OnResize();
    camera.SetProjection(
        kFieldOfView, float(std::max(backBufferWidth, 1u)) / float(std::max(backBufferHeight, 1u)),
        0.5f, 200.0f);
    Invalidate();
}

void BoardDXWin::MouseButtonDown(const MouseEvent& event) {
    if (fullScreen)
        KeepFullScreenKeyboard();
    // The right button alone turns the camera; every other press goes to the host.
    if (event.GetButtons() != MouseRight) {
        if (host)
            host->MouseButtonDown(event);
        return;
    }
    dragging = true;
    lastX = event.GetPosPixel().X();
    lastY = event.GetPosPixel().Y();
    CaptureMouse();
}

void BoardDXWin::MouseButtonUp(const MouseEvent& event) {
    if (!dragging) {
        if (host)
            host->MouseButtonUp(event);
        return;
    }
    dragging = false;
    ReleaseMouse();
}

void BoardDXWin::MouseMove(const MouseEvent& event) {
    if (!dragging) {
        if (host)
            host->MouseMove(event);
        return;
    }
    const int x = event.GetPosPixel().X();
    const int y = event.GetPosPixel().Y();
    camera.AddYaw(double(x - lastX) * kTurnPerPixel);
    camera.AddPitch(double(y - lastY) * kTurnPerPixel);
    lastX = x;
    lastY = y;
    Invalidate();
}

bool BoardDXWin::MouseWheel(const MouseEvent& event) {
    // Only with Ctrl held: the plain wheel is the window's.
    if ((event.GetModifier() & KeyMod1) == 0)
        return false;
    Zoom(event.GetWheelDelta() < 0 ? kZoomIn : kZoomOut);
    return true;
}

bool BoardDXWin::KeyInput(const KeyEvent& event) {
    // Shift, Ctrl and Alt change nothing.
    switch (event.GetKeyCode().GetCode()) {
    case KEY_0:
        camera.PanX(-kTargetStep);
        break;
    case KEY_0 + 9:
        camera.PanX(kTargetStep);
        break;
    case KEY_A + ('I' - 'A'):
        camera.PanZ(kTargetStep);
        break;
    case KEY_A + ('O' - 'A'):
        camera.PanZ(-kTargetStep);
        break;
    case KEY_A + ('Z' - 'A'):
        camera.PanY(kTargetStep);
        break;
    case KEY_A + ('V' - 'A'):
        camera.PanY(-kTargetStep);
        break;
    case KEY_A + ('L' - 'A'):
        ToggleRoom();
        break;
    case KEY_POINT:
        TurnRight();
        break;
    case KEY_COMMA:
        TurnLeft();
        break;
    case KEY_F1 + 4:
        break;
    case KEY_A + ('W' - 'A'):
        // The view is stored and the board built again with it.
        if (BoardParams* board = host ? host->GetBoardSettings() : nullptr) {
            SaveCameraView(*board);
            SaveCameraTarget(*board);
        }
        designChangeTimer.Start(
            Link(this, static_cast<Link::Function>(&BoardDXWin::OnDesignChangeTimer)),
            kDesignChangeDelay);
        break;
    case KEY_F1 + 5:
        if (BoardParams* board = host ? host->GetBoardSettings() : nullptr)
            SaveCameraView(*board);
        break;
    case KEY_F1 + 6:
        if (BoardParams* board = host ? host->GetBoardSettings() : nullptr)
            RestoreCameraView(*board);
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
