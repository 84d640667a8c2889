/*
 * Runs the 3-D board from set-up to the finished frame: it owns the board frame, room, clock,
 * camera, mirror and pad, draws them in passes, and turns mouse input and played moves into camera
 * and piece movement. Init builds the parts and must come before the device calls. A frame goes
 * through FrameMove, PreRenderScene (piece placement, shadow map, eye view), BeginScene,
 * RenderScene, EndScene and PostRenderScene. The shadow mode chooses between the passes, and the
 * world matrix read from the device at the start of a pass is shared through a member. Drags and
 * glides store piece offsets that the next picture uses.
 */
#include "app/boards/boarddx/d3scene.h"

#include "app/boards/board/boardsounds.h"
#include "app/boards/board/threadpriority.h"
#include "app/boards/board3d/chessmenmodels.h"
#include "app/boards/boarddx/chessmanmeshes.h"
#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3statevalues.h"
#include "app/boards/boarddx/designs/designfactory.h"
#include "app/chess/board.h"
#include "app/chess/move.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/d3scene/effectprogram.h"
#include "app/game/direct3d/depthoffieldeffect.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/game/direct3d/mediafiles.h"
#include "app/game/scene/moveplan.h"
#include "framework/draw/bitmap.h"
#include "framework/window/inputevent.h"
#include "framework/window/window.h"
#include "platform/gl/textureimage.h"
#include "platform/window/gdiobject.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr std::uint32_t kSceneLightSquare = 0xFFE8D8B0;
constexpr std::uint32_t kSceneDarkSquare = 0xFF8A6440;
constexpr std::uint32_t kSceneWhitePiece = 0xFFFFFFF0;
constexpr std::uint32_t kSceneBlackPiece = 0xFF101010;
constexpr std::uint32_t kSceneStatsColour = 0xFFFFFF60;
// The darkening of the squares in shadow.
constexpr std::uint32_t kSceneShadowColour = 0x90000000;
// The stencil bits: the board and its pieces mark the highest, the volumes count in the
// others, and only marked points with a count are darkened, so no shadow falls past the
// board's edge.
constexpr std::uint32_t kBoardStencilBit = 0x80;
// Together the two masks cover all eight stencil bits without overlapping, so counting and marking
// cannot disturb each other as long as each sets its own write mask.
constexpr std::uint32_t kShadowCountBits = 0x7F;
// Direct3D's stencil comparisons and operations.
constexpr std::uint32_t kCompareLessEqual = 4;
constexpr std::uint32_t kCompareAlways = 8;
constexpr std::uint32_t kStencilKeep = 1;
constexpr std::uint32_t kStencilReplace = 3;
constexpr std::uint32_t kStencilIncrement = 7;
// Operations 7 and 8 are Direct3D's wrapping forms. The count therefore does not depend on which
// face is drawn first: 0 - 1 wraps, and the following + 1 brings it back to 0, where the
// saturating forms would end at 1.
constexpr std::uint32_t kStencilDecrement = 8;
constexpr std::uint32_t kShadeGouraud = 2;
constexpr std::uint32_t kCullClockwise = 2;
// The piece meshes' vertex formats: position, normal and one texture pair; position and colour.
constexpr std::uint32_t kPieceFormat = 274;
// The numbers are sums of Direct3D's vertex format flags: 66 is position (2) and diffuse colour
// (64), and 274 above is position (2), normal (16) and one texture pair (256).
constexpr std::uint32_t kSimplePieceFormat = 66;
// The device's light types.
constexpr std::uint32_t kDirectionalLight = 3;
constexpr std::uint32_t kSpotLight = 2;
// The device's ambient colour state.
constexpr std::uint32_t kAmbientState = 139;
// The camera target's bounds.
constexpr double kTargetXBound = 90;
constexpr double kTargetZBound = 50;
constexpr double kTargetYLow = -10;
constexpr double kTargetYHigh = 40;
// The plain squares lie this little above the board frame's own surface, so that the two never
// fight over the same depth.
constexpr float kSquaresLift = 0.01f;
// The smallest cell PointOnBoard searches down to.
constexpr float kSmallestCell = 1.1f;

// Set by Init and cleared by the destructor if it still names that scene. A newer scene's Init
// takes it over, and destroying the older scene then leaves it alone.
D3Scene* currentScene = nullptr;

double Degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// The letter of a piece code: upper case for White, lower case for Black.
char SceneLetterOf(std::uint8_t code) {
    // The letters are indexed by the piece kind, 1 to 6, and the blank fills index 0. Kind 3 is
    // 'N' for White and becomes 'n' for Black; any other kind gives 0, which DrawPieceLetters
    // takes as "nothing to draw".
    static const char letters[] = " KQNBRP";
    const int kind = Piece::KindOf(code);
    if (kind < 1 || kind > 6)
        return 0;
    const char letter = letters[kind];
    return Piece::ColourOf(code) ? char(letter - 'A' + 'a') : letter;
}

FeedBackManager* SceneFeedback() {
    return GetFeedBackManager();
}

void ShowSceneError(const char* text) {
    if (FeedBackManager* feedback = SceneFeedback())
        feedback->ShowError(SString(text));
}

// Runs one device-object step; an exception shows the step's text and the next step runs.
template <typename Step> void GuardedStep(const char* text, Step step) {
    // Results are not looked at here. A step whose result matters stores it itself, as the
    // environment textures' step does through its captured variable.
    try {
        step();
    } catch (...) {
        ShowSceneError(text);
    }
}

// Multiplies the point as a row vector, so the translation is in the matrix's row 3. The result is
// not divided by w: callers must reject w <= 0 first and then divide themselves.
dxmath::Vector3f Transformed(const dxmath::Vector3f& v, const plat::gl::Matrix& m, float& w) {
    float out[4];
    for (int c = 0; c < 4; ++c)
        out[c] = v.x * m.m[0][c] + v.y * m.m[1][c] + v.z * m.m[2][c] + m.m[3][c];
    w = out[3];
    return {out[0], out[1], out[2]};
}

} // namespace

// Makes the light's camera and nothing else. The board frame and the viewing camera come from
// Init, and many methods use them without a test, so Init must run before the scene is used.
D3Scene::D3Scene(D3SceneLink* link, D3DesignSettings* designSettings, const DeviceCaps* deviceCaps,
                 std::int32_t constructionValue, RenderParams* renderParams)
    : link(link), designSettings(designSettings), deviceCaps(deviceCaps),
      constructionValue(constructionValue), clockText1("*"), clockText2("*"),
      renderParams(renderParams), lightCamera(std::make_unique<OrbitCamera>()) {
    lightCamera->SetTarget(0, 0, 0);
    lightCamera->SetEyeDirect(kLightPosition[0], kLightPosition[1], kLightPosition[2]);
}

D3Scene::~D3Scene() {
    // The eye manager was given a plain pointer to the camera, so it goes first, while the camera
    // still exists.
    eyeManager.reset();
    if (DXRuntime* runtime = GetDXRuntime())
        runtime->SetEffect(nullptr);
    kingTimer.Stop();
    if (currentScene == this)
        currentScene = nullptr;
    // The last view goes back into the design settings, from which ReadCameraFromDesign starts the
    // next scene.
    if (camera)
        StoreCameraView();
    // The board frame's bodies leave the world before it goes.
    m_pBoard.reset();
    // With the board frame gone, the test in EndPhysics no longer finds a frame holding the world
    // and lets the world go too.
    EndPhysics();
}

D3Scene* D3Scene::GetCurrentScene() {
    return currentScene;
}

// ---- Settings ----

SString D3Scene::DesignName() const {
    if (!designSettings)
        return SString();
    SString name = designSettings->GetDesignName();
    name.ToLower();
    return name;
}

bool D3Scene::IsCharacterMode() const {
    return designSettings && (designSettings->IsMiaDesign() || designSettings->IsTurkDesign());
}

bool D3Scene::IsRoomDesign() const {
    return designSettings && designSettings->HasRoom();
}

// Clamps before narrowing to a byte: 300 becomes 255 and -5 becomes 0, where a bare cast would
// wrap round.
std::uint32_t D3Scene::Grey(std::int32_t value) const {
    return DXRuntime::MakeGrey(std::uint8_t(std::clamp(value, 0, 255)));
}

// A larger setting gives a narrower view: 0 gives 0.37 pi (66.6 degrees) and 20 gives 0.12 pi
// (21.6 degrees).
double D3Scene::FieldOfViewOf(std::int32_t setting) {
    return (double(20 - setting) / 80 + 0.12) * std::numbers::pi;
}

double D3Scene::DesignFieldOfView() const {
    return FieldOfViewOf(designSettings ? designSettings->GetFieldOfView() : kDefaultFieldOfView);
}

// Empty when there are no settings or no design root. Callers must test for that, or they would
// look for design files relative to the working directory.
std::filesystem::path D3Scene::DesignFolder() const {
    const std::filesystem::path root(D3SceneryParams::GetDesignRoot().GetFull().GetStr());
    if (!designSettings || root.empty())
        return {};
    return root / designSettings->GetMaterialFolder().GetStr() /
           designSettings->GetDesignName().GetStr();
}

// The name comes from DesignName in lower case, so the comparisons need lower-case literals. The
// named designs are tested before the general room test, so they keep their own distance even
// where HasRoom is true for them.
double D3Scene::GetFarPlane() const {
    const SString name = DesignName();
    if (name == SString("mia"))
        return 400;
    if (name == SString("turk"))
        return 410;
    if (name == SString("air") || name == SString("airsepia"))
        return 1200;
    if (IsRoomDesign() || name == SString("egypt"))
        return 350;
    return 160;
}

bool D3Scene::IsEyeActive() const {
    const BoardParams* board = link->GetBoardParams();
    return board && board->GetScenery().Eye;
}

bool D3Scene::IsMirrorTableOn() const {
    return designSettings && MaterialParams::GetCurrent(*designSettings->GetScenery()).MirrorTable;
}

// ---- Construction ----

void D3Scene::Init() {
    currentScene = this;
    // The world must exist before the board frame and the room are made, because both are handed
    // its pointer below.
    if (designSettings && designSettings->GetPhysics()) {
        physicsWorld = std::make_unique<PhysicsWorld>(this);
        // The pieces' bodies rest on it.
        physicsWorld->CreateGroundPlane();
    }
    // Remembers the mode the scene starts with; ApplySettings compares against it later.
    lastShadowMode = GetShadowMode();
    ambientColour = Grey(designSettings ? designSettings->GetAmbientLight() : 255);
    mirrorAmbientColour = Grey(designSettings ? designSettings->GetMirrorLight() : 127);
    if (lastShadowMode == 3)
        CreateShadowVolume();
    fieldOfView = DesignFieldOfView();
    CreateBoardFrame();
    room = CreateRoom();
    room->SetDesign(designSettings);
    room->SetPhysicsWorld(physicsWorld.get());
    // The character boards' table top mirrors the scene: its corners are their reflecting
    // surface's.
    if (IsCharacterMode()) {
        // The corners come from the board frame, so this can run only after CreateBoardFrame.
        dxmath::Vector3f c1, c2, c3, c4;
        m_pBoard->GetMirrorPlanePoints(c1, c2, c3, c4);
        mirror = std::make_unique<SceneMirror>(DesignFolder() / "Mirror.x", IsMirrorTableOn(), c1,
                                               c2, c3, c4);
    }
    CreateClock();
    // A wish, not a result: DetectBumpFormat clears it once the device turns out to have no usable
    // format.
    bumpWanted = DesignName() == SString("metal");
    // The pad follows the design settings' "ShowControl"; a scene without settings has none.
    if (designSettings)
        navControl = std::make_unique<D3NavControl>(this, designSettings->GetScenery());
    // The camera has to exist before the view is read from the settings and before the eye manager
    // below takes its pointer.
    camera = std::make_unique<OrbitCamera>();
    ReadCameraFromDesign();
    if (designSettings)
        m_pBoard->GetPieces().SetPlacementJitter(designSettings->GetCenteredPieces());
    const std::filesystem::path root(D3SceneryParams::GetDesignRoot().GetFull().GetStr());
    std::error_code error;
    if (!root.empty() && std::filesystem::is_directory(root / "3d" / "Eye", error))
        eyeManager =
            std::make_unique<EyeManager>(this, camera.get(), GetSquareSize(), root / "3d" / "Eye");
    link->Repaint();
}

void D3Scene::ReadCameraFromDesign() {
    // The settings hold the target in hundredths of a world unit: 250 means 2.5. Its height is not
    // stored; it is 14 for the character designs and 0 for the others. OnMouseButtonDown writes
    // the same two values back with the opposite factor.
    const double height = IsCharacterMode() ? 14 : 0;
    if (designSettings) {
        camera->SetTarget(designSettings->GetLookAtX() / 100.0, height,
                          designSettings->GetLookAtY() / 100.0);
        SetCameraView(Radians(designSettings->GetViewAngleX()),
                      Radians(designSettings->GetViewAngleY()), designSettings->GetViewRadius());
    } else {
        camera->SetTarget(0, height, 0);
        SetCameraView(0, Radians(kDefaultPitchDegrees), kDefaultDistance);
    }
}

void D3Scene::CreateBoardFrame() {
    // The design's pieces stand in the scene's physics world.
    m_pBoard = designSettings
                   ? CreateBoardFrameForDesign(designSettings, nullptr, nullptr, physicsWorld.get())
                   : ::CreateBoardFrame(SString(), nullptr);
}

void D3Scene::CreateClock() {
    if (DesignName() == SString("quarnroom"))
        clock = std::make_unique<D3FrameAnaClock>(this);
}

std::unique_ptr<D3FrameRoom> D3Scene::CreateRoom() {
    if (designSettings && designSettings->IsMiaDesign())
        return std::make_unique<D3FrameRoomMia>(this);
    if (designSettings && designSettings->IsTurkDesign())
        return std::make_unique<D3FrameRoomTurk>(this);
    return std::make_unique<D3FrameRoom>(this);
}

void D3Scene::CreateShadowVolume() {
    shadowVolume = std::make_unique<ShadowVolume>();
}

// ---- Virtual operations ----

void D3Scene::SetCounters(double current, double) {
    currentFrameRate = current;
}

bool D3Scene::QueryBoardReady() const {
    return piecesLoaded && (!m_pBoard || m_pBoard->ArePiecesReady());
}

void D3Scene::TurnBoard() {
    // Half a turn of the camera and the window's turned flag change together. GetSquareAtPoint and
    // BeginDrag mirror square numbers by that flag, so changing one without the other would make
    // picks land on the opposite square.
    camera->AddYaw(std::numbers::pi);
    link->SetBoardTurned(!link->IsBoardTurned());
    UpdateCamera();
    UpdateScissorRect();
    link->Repaint();
}

const std::uint8_t* D3Scene::GetPositionBytes() const {
    // While moves are being animated the drawing reads the scene's own copy, not the window's
    // position. The pointer belongs to whichever of the two is in use, and ShowPosition frees the
    // copy, so it must not be kept across that call.
    return glidePosition ? glidePosition->squares : link->GetPositionBytes();
}

// White's first rank lies at negative z, so an eye at negative z looks from White's side. The
// camera turns only when it is on the wrong side: asking for the side already shown changes
// nothing.
void D3Scene::ViewFromSide(bool black) {
    if (!camera)
        return;
    if (black == camera->IsEyeZNegative())
        camera->AddYaw(std::numbers::pi);
}

void D3Scene::NotifyEyeSquare(std::int32_t square) {
    if (eyeManager)
        eyeManager->NotifySquare(square);
}

void D3Scene::SetEyeLookSquares(std::int32_t a, std::int32_t b) {
    if (eyeManager)
        eyeManager->SetLookSquares(a, b);
}

// ---- Device life cycle ----

void D3Scene::SetDevice(plat::gl::Device* value) {
    // The device is passed on to the parts that keep it themselves. The mirror and the eye manager
    // get it with their own device calls instead. Init must have run, since the board frame is
    // used without a test.
    device = value;
    if (renderParams && renderParams->shadowMap)
        renderParams->shadowMap->SetDevice(value);
    m_pBoard->SetDevice(value);
    m_pBoard->SetRenderParams(renderParams);
    if (room)
        room->SetDevice(value);
    if (clock) {
        clock->SetDevice(value);
        clock->SetDataRoot(
            std::filesystem::path(D3SceneryParams::GetDesignRoot().GetFull().GetStr()));
    }
    if (navControl)
        navControl->SetDevice(value);
    if (const BoardParams* board = link->GetBoardParams())
        m_pBoard->SetScenerySettings(&board->GetScenery());
}

// Later candidates overwrite earlier ones, so the order is the preference: V8U8 at the bottom,
// then L6V5U5, then X8L8V8U8. With all three creatable the last is chosen; 0 means that none can
// be used.
std::uint32_t D3Scene::ChooseBumpFormat(const DeviceCaps& caps,
                                        const TextureFormatCheck& creatable) {
    std::uint32_t chosen = 0;
    if (caps.HasBumpEnvMap() && creatable(D3Object::kV8U8))
        chosen = D3Object::kV8U8;
    if (caps.HasBumpEnvMapLuminance())
        for (const std::uint32_t format : {D3Object::kL6V5U5, D3Object::kX8L8V8U8})
            if (creatable(format))
                chosen = format;
    return chosen;
}

// A failed search clears the wish, so device objects made again later do not repeat it. After a
// success the search does run again and may choose another format for the new device.
void D3Scene::DetectBumpFormat() {
    if (!bumpWanted)
        return;
    bumpFormat = deviceCaps ? ChooseBumpFormat(*deviceCaps,
                                               [this](std::uint32_t format) {
                                                   return link->CheckTextureFormat(format) >= 0;
                                               })
                            : 0;
    bumpWanted = bumpFormat != 0;
}

plat::gl::Result D3Scene::InitDeviceObjects() {
    plat::gl::Result result = 0;
    // Everything below runs on each new device. A missing room, clock or picture is left out and
    // the work goes on, while a failed squares texture, font or shadow buffer returns early,
    // before deviceObjectsReady is set.
    DetectBumpFormat();
    DXRuntime* runtime = GetDXRuntime();
    if (runtime) {
        runtime->SetDevice(device);
        runtime->LoadTextureCached(SString(kSquaresTexture), squares);
    }
    if (!squares) {
        // The substitute is a texture of two texels, dark then light. DrawSquares samples at u =
        // 0.25 and 0.75, the texels' centres, so the order of these colours must match it.
        const std::uint32_t colours[2] = {kSceneDarkSquare, kSceneLightSquare};
        if (const plat::gl::Result made =
                device->CreateTexture(2, 1, plat::gl::kA8R8G8B8, colours, ownSquares);
            made < 0)
            return made;
        squares = ownSquares.get();
    }
    GuardedStep("D3Scene::InitDeviceObjects board", [this] { m_pBoard->InitDeviceObjects(); });
    // A missing or damaged room or clock is told and left out; the board draws on.
    if (room)
        room->InitDeviceObjects();
    if (clock) {
        clock->InitDeviceObjects();
        if (!clock->IsComplete())
            if (FeedBackManager* feedback = SceneFeedback())
                feedback->ShowInfo(SString(D3FrameClock::kIncompleteText));
    }
    if (navControl)
        navControl->InitDeviceObjects();
    if (mirror)
        mirror->InitDeviceObjects(device);
    if (designSettings && designSettings->GetEnvMapping())
        GuardedStep("D3Scene::LoadEnvironmentTextures",
                    [this, &result] { result = LoadEnvironmentTextures(); });
    pieceFont = std::make_unique<TextureFont>(SString("DejaVu Sans"), 20, TextureFont::kBold);
    statsFont = std::make_unique<TextureFont>(SString("DejaVu Sans"), 10, 0);
    if (const plat::gl::Result made = pieceFont->InitDeviceObjects(device); made < 0)
        return made;
    if (const plat::gl::Result made = statsFont->InitDeviceObjects(device); made < 0)
        return made;
    // The piece detail of the design: position, normal and one texture pair, or position and
    // colour for "simple".
    PieceContainer& pieces = m_pBoard->GetPieces();
    const bool simple = DesignName() == SString("simple");
    // The format and the size must agree: three floats of position and a 4-byte colour make 16
    // bytes, while position, normal and a texture pair are eight floats, 32 bytes. Both are set
    // before the piece meshes are examined below.
    pieces.SetVertexFormat(simple ? kSimplePieceFormat : kPieceFormat);
    pieces.SetVertexSize(simple ? 16 : 32);
    // The simple design's pieces carry the design's colours in their vertices, shaded across.
    if (simple)
        m_pBoard->SetPieceColours(false);
    pieces.SetShadowMode(GetShadowMode());
    // Without the meshes the pieces are drawn as letters.
    piecesLoaded = LoadPieceMeshes();
    // The frame loads the design's pieces and stops at the first that fails: a piece left out
    // is told.
    if (HasDesignFolder() && !HasEveryPieceMesh())
        if (FeedBackManager* feedback = SceneFeedback())
            feedback->ShowInfo(kMissingPiecesMessage);
    // The camera update comes first, so that the side given to the frame is taken from the camera
    // as it stands now.
    GuardedStep("D3Scene::InitDeviceObjects Flippiecesorientation", [this] {
        UpdateCamera();
        UpdateScissorRect();
        if (!camera->IsEyeZNegative())
            m_pBoard->ToggleSide();
        m_pBoard->SetSide(camera->IsEyeZNegative());
    });
    if (device->CreateVertexBuffer(80, shadowQuad) < 0) {
        ShowSceneError("Failed to create Shadowvertexbuffer");
        return plat::gl::kFail;
    }
    // PreRenderScene and RenderScene test this flag. Until it is set, a frame draws no board, room
    // or eye, just the pad and the frame rate.
    deviceObjectsReady = true;
    if (renderParams && renderParams->shadowMap)
        renderParams->shadowMap->LoadEffect();
    if (GetShadowMode() == 4 && depthOfField) {
        depthOfField->SetDevice(device);
        depthOfField->OnCreateDevice(GetEffectFolder());
        // The size is fetched here because the effect's quad is built from it, and UpdateCamera
        // later passes the same stored size to the effect.
        backBufferDesc = link->GetBackBufferDesc();
        result = depthOfField->SetupQuad(backBufferDesc.width, backBufferDesc.height);
    }
    if (eyeManager)
        eyeManager->InitDeviceObjects(device);
    // Comes after the meshes are loaded, since each falling body is built from its piece's mesh.
    if (physicsOn && !usesDesignPieces)
        DropPieces();
    return result;
}

plat::gl::Result D3Scene::RestoreDeviceObjects() {
    if (eyeManager)
        eyeManager->RestoreDeviceObjects();
    if (pieceFont)
        pieceFont->RestoreDeviceObjects();
    if (statsFont)
        statsFont->RestoreDeviceObjects();
    // Device states and projection may have been lost with a reset, so they are set again here
    // along with the parts' own resources.
    device->SetMaterial(plat::gl::Material{});
    fieldOfView = DesignFieldOfView();
    UpdateProjection();
    if (renderParams && renderParams->shadowMap)
        shadowMapProjection = dxmath::MatrixPerspectiveFovLH(
            renderParams->shadowMap->GetConeAngle(), 1, 0.1f, 150.0f);
    GuardedStep("m_pBoard->RestoreDeviceObjects", [this] { m_pBoard->RestoreDeviceObjects(); });
    if (room)
        room->RestoreDeviceObjects();
    if (clock)
        clock->RestoreDeviceObjects();
    if (navControl)
        navControl->RestoreDeviceObjects();
    if (mirror)
        mirror->RestoreDeviceObjects(device);
    GuardedStep("CreateLight", [this] { CreateLight(); });
    if (renderParams && renderParams->shadowMap) {
        // The depth format has to be known before the targets are created, because they are made
        // to match the window's depth buffer.
        renderParams->shadowMap->SetDepthFormat(
            link->GetPresentParameters().autoDepthStencilFormat);
        renderParams->shadowMap->CreateTargets();
    }
    backBufferDesc = link->GetBackBufferDesc();
    if (GetShadowMode() == 4 && depthOfField)
        depthOfField->OnResetDevice(backBufferDesc.width, backBufferDesc.height);
    return 0;
}

// Releases what does not survive a device reset; RestoreDeviceObjects brings it back. Loaded
// meshes and textures stay until DeleteDeviceObjects.
plat::gl::Result D3Scene::InvalidateDeviceObjects() {
    if (eyeManager)
        eyeManager->InvalidateDeviceObjects();
    if (pieceFont)
        pieceFont->InvalidateDeviceObjects();
    if (statsFont)
        statsFont->InvalidateDeviceObjects();
    if (m_pBoard)
        m_pBoard->InvalidateDeviceObjects();
    if (room)
        room->InvalidateDeviceObjects();
    if (clock)
        clock->InvalidateDeviceObjects();
    if (mirror)
        mirror->InvalidateDeviceObjects();
    if (renderParams && renderParams->shadowMap)
        renderParams->shadowMap->OnLostDevice();
    if (GetShadowMode() == 4 && depthOfField)
        depthOfField->OnLostDevice();
    return 0;
}

// Counts a release just for a texture that was really there, so clearing an empty pointer leaves
// the counter unchanged.
void D3Scene::ReleaseTexture(std::unique_ptr<plat::gl::Texture>& texture) {
    if (texture)
        ++releases;
    texture.reset();
}

plat::gl::Result D3Scene::DeleteDeviceObjects() {
    if (eyeManager)
        eyeManager->DeleteDeviceObjects();
    if (room)
        room->DeleteDeviceObjects();
    if (clock)
        clock->DeleteDeviceObjects();
    if (navControl)
        navControl->DeleteDeviceObjects();
    if (mirror)
        mirror->DeleteDeviceObjects();
    if (shadowVolume)
        shadowVolume->ReleaseAll();
    if (GetShadowMode() == 4 && depthOfField)
        depthOfField->OnDestroyDevice();
    if (shadowQuad)
        ++releases;
    shadowQuad.reset();
    ReleaseTexture(sphereMapWhite);
    ReleaseTexture(sphereMapBlack);
    ReleaseTexture(sceneryMap);
    ReleaseTexture(sceneryClockMap);
    ReleaseTexture(cubeMap);
    ReleaseTexture(blackCubeMap);
    // From here until it is cleared below, squares may point at a texture the cache has already
    // freed, so nothing in between may draw.
    if (DXRuntime* runtime = GetDXRuntime())
        runtime->ReleaseTextureCache();
    pieceFont.reset();
    statsFont.reset();
    // The falling bodies are destroyed before the meshes they were made from.
    EndPhysics();
    for (auto& kind : pieceMeshes)
        for (auto& mesh : kind)
            mesh.reset();
    if (m_pBoard) {
        m_pBoard->GetPieces().DeleteDeviceObjects();
        m_pBoard->DeleteDeviceObjects();
    }
    if (renderParams && renderParams->shadowMap) {
        renderParams->shadowMap->OnDeleteDevice();
        renderParams->shadowMap->Release();
    }
    usesDesignPieces = false;
    piecesLoaded = false;
    // This is a borrowed pointer, either into the runtime's cache or to ownSquares.
    // InitDeviceObjects makes the two-colour texture only when it finds null here, so a pointer
    // left over would keep the old address in use on the next device.
    squares = nullptr;
    ReleaseTexture(ownSquares);
    deviceObjectsReady = false;
    return 0;
}

bool D3Scene::CheckFileExists(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error))
        return true;
    if (FeedBackManager* feedback = SceneFeedback()) {
        SString text = GetMessageText(kMissingFileMessage);
        text += SString(": ");
        text += SString(path.c_str());
        feedback->ShowInfo(text);
    }
    return false;
}

bool D3Scene::CreateObject(plat::gl::Device* device, D3Object& object,
                           const std::filesystem::path& path) {
    // Create gets a copy of the path, so whatever it does to its argument does not reach the
    // caller's.
    std::filesystem::path file = path;
    return object.Create(device, file, false) == 0 && object.GetMesh();
}

bool D3Scene::TextureFits(const std::filesystem::path& path) const {
    // Reads the whole picture just to learn its size. No device caps or an unreadable file count
    // as "does not fit".
    plat::gl::TextureImage image;
    if (!deviceCaps || !plat::gl::ReadTextureImage(path.c_str(), image, nullptr))
        return false;
    return image.width <= deviceCaps->GetCaps().maxTextureWidth &&
           image.height <= deviceCaps->GetCaps().maxTextureHeight;
}

plat::gl::Texture* D3Scene::LoadTexture(const std::filesystem::path& path, bool& failed) {
    // The raw pointer returned is owned by the caller. A success code without a texture still
    // counts as failed, so "not failed" guarantees a pointer that is not null.
    std::unique_ptr<plat::gl::Texture> texture;
    failed = CreateTextureFromFile(device, SString(path.c_str()), texture,
                                   plat::gl::kFormatUnknown) < 0 ||
             !texture;
    return texture.release();
}

plat::gl::Result D3Scene::LoadEnvironmentTextures() {
    // Returns 0 or kMissingTexture. Textures loaded before a failure stay in place and are drawn
    // with.
    const std::filesystem::path folder = DesignFolder();
    std::error_code error;
    // A design without a folder of its own, or whose folder holds no sphere map at all, has
    // no environment textures to miss: it draws without them and says nothing.
    if (folder.empty() || !std::filesystem::is_directory(folder, error))
        return kMissingTexture;
    const auto exists = [&error](const std::filesystem::path& path) {
        return std::filesystem::is_regular_file(path, error);
    };
    bool anySphereMap = false;
    // One sphere map file is enough to show that the design uses them. From then on a missing
    // partner is reported through CheckFileExists, where a design without any stays silent.
    for (const char* name :
         {"SpheremapWhite.tga", "SpheremapWhite.bmp", "SpheremapBlack.tga", "SpheremapBlack.bmp"})
        anySphereMap = anySphereMap || exists(folder / name);
    if (!anySphereMap)
        return kMissingTexture;
    const auto load = [this](const std::filesystem::path& path,
                             std::unique_ptr<plat::gl::Texture>& into) {
        bool failed = false;
        into.reset(LoadTexture(path, failed));
        return !failed;
    };
    // The two sphere maps: the .tga file, else the .bmp file, which must exist.
    for (const auto& [name, map] : {std::pair{"SpheremapWhite", &sphereMapWhite},
                                    std::pair{"SpheremapBlack", &sphereMapBlack}}) {
        // The .tga file is preferred, and only the .bmp file is reported when both are absent. An
        // existing .tga that fails to load is not replaced by the .bmp: the function ends there.
        std::filesystem::path path = folder / (std::string(name) + ".tga");
        if (!exists(path)) {
            path = folder / (std::string(name) + ".bmp");
            if (!CheckFileExists(path))
                return kMissingTexture;
        }
        if (!load(path, *map))
            return kMissingTexture;
        // The cube maps are read during the white map's turn, so they are in place even if the
        // black sphere map then fails.
        if (map == &sphereMapWhite) {
            // The cube maps are optional: a failing one stays null.
            if (exists(folder / "Cube.dds"))
                load(folder / "Cube.dds", cubeMap);
            if (exists(folder / "CubeBlack.dds"))
                load(folder / "CubeBlack.dds", blackCubeMap);
        }
    }
    // The first of the two files that exists is used. Finding neither is no failure, unlike with
    // the white and black maps.
    for (const char* name : {"SpheremapScenery.tga", "SpheremapScenery.bmp"})
        if (exists(folder / name)) {
            if (!load(folder / name, sceneryMap))
                return kMissingTexture;
            break;
        }
    if (exists(folder / "SpheremapSceneryClock.bmp"))
        return load(folder / "SpheremapSceneryClock.bmp", sceneryClockMap) ? 0 : kMissingTexture;
    return 0;
}

// ---- One frame ----

void D3Scene::FrameMove(double elapsedSeconds) {
    try {
        if (eyeManager && IsEyeActive()) {
            eyeManager->FrameMove(elapsedSeconds);
            // The scene draws on demand: a moving eye asks for its next picture.
            if (eyeManager->IsMoving())
                link->Repaint();
        }
        // A gap of a second or more, as after a pause, is not simulated at all: one huge step
        // could throw the pieces through the board or off it.
        if (elapsedSeconds < 1.0) {
            StepPhysics(elapsedSeconds);
            // The design's pieces fall and topple in the board frame's bodies.
            if (usesDesignPieces)
                m_pBoard->FrameMovePhysics(elapsedSeconds);
        }
        FrameMoveBoardFrame(elapsedSeconds);
    } catch (...) {
        // The flag limits the message to one per scene. ClearViewport shares it, so an error shown
        // by one also silences the other, and a fault in every frame does not flood the user.
        if (!errorShown)
            ShowSceneError("Severe error in FrameMove");
        errorShown = true;
    }
}

void D3Scene::PreRenderScene() {
    if (DXRuntime* runtime = GetDXRuntime()) {
        runtime->SetDevice(device);
        runtime->SyncStateCache();
    }
    // Placement comes before all drawing, because the shadow map, the eye view and the main
    // picture use the same offsets and shadow volumes.
    UpdatePiecePlacement();
    const D3Vector eye = camera->GetEye();
    m_pBoard->SetCameraEye({float(eye.x), float(eye.y), float(eye.z)});
    if (!deviceObjectsReady)
        return;
    // The shadow map and the eye view are drawn into targets of their own. The shadow pass opens
    // and closes a scene itself, so it has to be finished before BeginScene starts the main one.
    if (GetShadowMode() == 2 && UsesShadowMap())
        ShadowMapPrePass();
    RenderEyeView();
    m_pBoard->SpareHook();
}

plat::gl::Result D3Scene::ClearViewport() {
    // On an exception the answer is 0, so the frame goes on over whatever the viewport still
    // holds.
    try {
        return device->Clear(clearColour, 1);
    } catch (...) {
        if (!errorShown)
            ShowSceneError("Error in clearing viewport");
        errorShown = true;
        return 0;
    }
}

plat::gl::Result D3Scene::BeginScene() {
    // In mode 4 the scene is drawn into the effect's texture, and PostRenderScene puts that on the
    // screen. BeginScene, EndScene and PostRenderScene must make the same test; otherwise a begin
    // would be closed by the wrong end.
    if (GetShadowMode() == 4 && depthOfField && depthOfField->GetEffect()) {
        const plat::gl::Result begun = depthOfField->BeginRenderToTexture();
        depthOfField->BeginBlurPass();
        return begun;
    }
    return device->BeginScene();
}

plat::gl::Result D3Scene::EndScene() {
    if (GetShadowMode() == 4 && depthOfField && depthOfField->GetEffect())
        return depthOfField->EndRenderToTexture();
    return device->EndScene();
}

void D3Scene::PostRenderScene() {
    const std::int32_t mode = GetShadowMode();
    if (mode == 2 && UsesShadowMap())
        renderParams->shadowMap->UnbindShadowTexture();
    if (mode == 4 && depthOfField && depthOfField->GetEffect())
        depthOfField->RenderFullScreenQuad();
}

plat::gl::Result D3Scene::RenderScene() {
    if (DXRuntime* runtime = GetDXRuntime())
        runtime->SetDevice(device);
    if (deviceObjectsReady) {
        // The mirroring table's picture first: the scene as the mirror shows it.
        if (mirror && mirror->IsEnabled()) {
            // The mirror gets the inverse view, which holds the eye's position and axes in the
            // world. DrawScene(true) then leaves out the board's own pass, so the mirror shows the
            // room and the pieces.
            mirror->BeginScene(device, dxmath::MatrixInverse(camera->GetView()));
            if (!mirror->IsHidden())
                DrawScene(true);
            mirror->EndScene(device);
        }
        // Order matters for blending. With a reflecting board, the reflection and the translucent
        // board come first, the glass next and the pieces last; DrawScene sees the same setting
        // and does not draw the board again. Without one, the glass is laid over the finished
        // scene.
        if (designSettings && designSettings->GetMirror()) {
            MirrorPasses();
            BlendedRoomPass();
            DrawScene(false);
        } else {
            DrawScene(false);
            BlendedRoomPass();
        }
    }
    if (deviceObjectsReady)
        DrawMirror(camera->GetView(), projection);
    if (navControl)
        navControl->Render();
    if (deviceObjectsReady) {
        RenderEye();
        DrawEyePanel();
    }
    DrawFrameRate();
    // Counted even when the device objects are not ready and nothing but the pad was drawn.
    ++frames;
    return 0;
}

// The room's blended scenery pass: the character rooms' glass over what is drawn before it (no
// room in the shadow-map mode, whose main pass draws the room through the effect).
void D3Scene::BlendedRoomPass() {
    // The two flags are "blended" and "scenery texture only", in the order of the record's fields.
    // DrawScene makes the opaque call with both false.
    if (room && IsRoomShown() && GetShadowMode() != 2)
        room->RenderScenery({world, sceneryMap.get(), true, false});
}

// The pieces of the position shown, placed on their squares for the frame's piece passes.
void D3Scene::UpdatePiecePlacement() {
    const Board board = ShownBoard();
    m_pBoard->SetShownBoard(board);
    m_pBoard->ShowPosition(board);
    m_pBoard->UpdateKnightAngles();
    // The lifted piece is placed after ShowPosition and before the shadow volumes are built, so
    // its shadow follows the mouse in the same picture.
    if (link->IsPieceLifted() && device)
        PlaceDraggedPiece();
    m_pBoard->SetWorldMatrix(plat::gl::Matrix::Identity());
    if (UsesStencilShadows())
        UpdateShadowVolumes();
}

Board D3Scene::ShownBoard() const {
    Board board;
    // A copy of the 64 squares, so the result stays valid when the window's position changes or
    // the glide's copy is freed.
    std::copy_n(GetPositionBytes(), 64, board.squares);
    return board;
}

bool D3Scene::DrawsOwnSquares() const {
    // A frame without a board texture is taken as the plain one, which leaves the squares to the
    // scene.
    return !m_pBoard->GetBoardTexture();
}

bool D3Scene::UsesStencilShadows() const {
    // The data folder's pieces have no pre-rendered shadows: their volumes stand in for them.
    const std::int32_t mode = GetShadowMode();
    // Mode 3 uses the volumes for every kind of piece, mode 1 only for those of the data folder.
    // Without loaded meshes there is nothing to build a volume from, so the answer is false in any
    // mode.
    return piecesLoaded && (mode == 3 || (mode == 1 && !usesDesignPieces));
}

BoardPassRecord D3Scene::BoardRecord(bool translucent) const {
    return {world, sphereMapWhite.get(), sphereMapBlack.get(), translucent};
}

// The projection is that of the main camera; callers that need another world or a mirrored pass
// change the record afterwards, as RenderReflection does. Without maps both textures are null.
PiecePassRecord D3Scene::PieceRecord(const plat::gl::Matrix& view, bool withMaps) const {
    PiecePassRecord record;
    record.world = world;
    record.view = view;
    record.projection = projection;
    record.whiteTexture = withMaps ? sphereMapWhite.get() : nullptr;
    record.blackTexture = withMaps ? sphereMapBlack.get() : nullptr;
    return record;
}

EffectPassRecord D3Scene::EffectRecord(plat::gl::Effect* effect, const plat::gl::Matrix& view,
                                       const plat::gl::Matrix& projectionOfPass,
                                       bool shadowPass) const {
    // The fields are filled by position, so this list has to follow the record's declaration. The
    // last flag is true while depths are drawn for the light and false in the visible pass.
    return {effect, world, view, projectionOfPass, cubeMap.get(), blackCubeMap.get(), shadowPass};
}

// The board's pass: the frame's, and the plain board's squares where the frame is the plain
// one, which draws none of its own.
void D3Scene::BoardPass(bool translucent) {
    // Marking stays switched on until PiecesPass turns the stencil off at its end, so that the
    // pieces are marked too. Each BoardPass therefore needs a PiecesPass after it.
    if (UsesStencilShadows())
        MarkBoardInStencil();
    m_pBoard->RenderBoard(BoardRecord(translucent));
    if (DrawsOwnSquares())
        DrawSquares();
}

void D3Scene::PiecesPass(const PiecePassRecord& record) {
    m_pBoard->RenderPieces(record);
    m_pBoard->RenderCapturedPieces(record);
    // Only when the frame has no design pieces does the scene draw them: as data folder meshes, or
    // as letters if those could not be loaded.
    if (!usesDesignPieces) {
        if (piecesLoaded)
            DrawPieceMeshes();
        else
            DrawPieceLetters();
    }
    if (UsesStencilShadows())
        device->SetRenderState(plat::gl::kStencilEnable, 0);
}

// The reflection of the pieces in the board, then the block under the surface (within the
// reflection's clip planes where the device has four) and the translucent board over it.
void D3Scene::MirrorPasses() {
    DXRuntime& runtime = *GetDXRuntime();
    // The passes share the world matrix through this member. It is read again after the
    // reflection, which changes the device's matrix for its own drawing.
    runtime.GetTransform(plat::gl::kWorld, world);
    RenderReflection();
    runtime.GetTransform(plat::gl::kWorld, world);
    if (deviceCaps && deviceCaps->HasUserClipPlanes(4)) {
        SetMirrorClipPlanes();
        // The value is a bit mask, one bit a plane: 15 turns on planes 0 to 3. It goes back to 0
        // right after the block, or the translucent board would be cut off as well.
        runtime.SetClipPlaneEnable(15);
        m_pBoard->RenderBoardBlock({world, true});
        runtime.SetClipPlaneEnable(0);
    } else {
        m_pBoard->RenderBoardBlock({world, false});
        m_pBoard->RenderBoardSides({world, false});
    }
    BoardPass(true);
}

std::array<float, 4> D3Scene::PlaneFromPoints(const dxmath::Vector3f& a, const dxmath::Vector3f& b,
                                              const dxmath::Vector3f& c) {
    // The normal is (b - a) x (c - a), so swapping two points flips the plane's side. For a = (0,
    // 1, 0), b = (0, 1, 1), c = (1, 1, 0) the result is (0, 1, 0, -1), the level plane y = 1.
    // Points on one line give a zero normal, which is left undivided.
    const dxmath::Vector3f u{b.x - a.x, b.y - a.y, b.z - a.z}, v{c.x - a.x, c.y - a.y, c.z - a.z};
    float n[3] = {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (length > 0)
        for (float& value : n)
            value /= length;
    return {n[0], n[1], n[2], -(n[0] * a.x + n[1] * a.y + n[2] * a.z)};
}

plat::gl::Matrix D3Scene::ReflectionMatrix(const std::array<float, 4>& plane) {
    // Needs a plane with a unit normal, as PlaneFromPoints gives. For the plane (0, 1, 0, -1),
    // m[1][1] becomes -1 and m[3][1] becomes 2, so a point at height 3 goes to -3 + 2 = -1, as far
    // below the plane as it was above.
    const float a = plane[0], b = plane[1], c = plane[2], d = plane[3];
    plat::gl::Matrix m = plat::gl::Matrix::Identity();
    const float n[3] = {a, b, c};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            m.m[row][column] = (row == column ? 1.0f : 0.0f) - 2 * n[row] * n[column];
    for (int column = 0; column < 3; ++column)
        m.m[3][column] = -2 * d * n[column];
    return m;
}

// The four planes through the eye and the reflecting surface's edges: nothing mirrored is
// drawn outside the surface.
void D3Scene::SetMirrorClipPlanes() {
    dxmath::Vector3f c1, c2, c3, c4;
    m_pBoard->GetMirrorPlanePoints(c1, c2, c3, c4);
    const D3Vector eyeAt = camera->GetEye();
    const dxmath::Vector3f eye{float(eyeAt.x), float(eyeAt.y), float(eyeAt.z)};
    // The corners are taken round the outline (1, 2, 4, 3), and each pair is named in the order
    // that puts the surface on the kept side of its plane. All four planes pass through the eye,
    // so they hold for the current camera position alone and are set again before each use.
    device->SetClipPlane(0, PlaneFromPoints(c2, c1, eye));
    device->SetClipPlane(1, PlaneFromPoints(c4, c2, eye));
    device->SetClipPlane(2, PlaneFromPoints(c3, c4, eye));
    device->SetClipPlane(3, PlaneFromPoints(c1, c3, eye));
}

void D3Scene::DrawMirror(const plat::gl::Matrix& view, const plat::gl::Matrix& projectionOfPass) {
    if (!mirror)
        return;
    DXRuntime& runtime = *GetDXRuntime();
    // The passes before this leave their own matrices on the device, so all three are set. World
    // stays at identity afterwards; RenderEye is handed the scene's stored world matrix instead of
    // reading it back.
    runtime.SetTransform(plat::gl::kWorld, plat::gl::Matrix::Identity());
    runtime.SetTransform(plat::gl::kView, view);
    runtime.SetTransform(plat::gl::kProjection, projectionOfPass);
    if (GetShadowMode() == 2)
        mirror->DrawShadowMapped(device);
    else
        mirror->Draw(device);
}

void D3Scene::RenderReflection() {
    DXRuntime& runtime = *GetDXRuntime();
    plat::gl::Matrix kept;
    runtime.GetTransform(plat::gl::kWorld, kept);
    dxmath::Vector3f c1, c2, c3, c4;
    m_pBoard->GetMirrorPlanePoints(c1, c2, c3, c4);
    // With row vectors the left factor acts first: a point is mirrored and then taken through the
    // frame's world matrix.
    const plat::gl::Matrix reflected = ReflectionMatrix(PlaneFromPoints(c1, c2, c3)) * kept;
    runtime.SetTransform(plat::gl::kWorld, reflected);
    // Mirroring reverses the winding of every triangle, so the opposite faces must be culled; with
    // the usual mode the pieces would show their insides. The usual mode comes back at the end.
    runtime.SetCullMode(kCullClockwise);
    runtime.SetTransform(plat::gl::kView, camera->GetView());
    const bool clipped = deviceCaps && deviceCaps->HasUserClipPlanes(4);
    if (clipped) {
        SetMirrorClipPlanes();
        runtime.SetClipPlaneEnable(15);
    }
    // The reflection is lit by its own ambient colour. The normal one is set again below, before
    // anything else is drawn.
    device->SetRenderState(d3state::kAmbient, mirrorAmbientColour);
    device->SetMaterial(plat::gl::Material{});
    PiecePassRecord record = PieceRecord(camera->GetView(), true);
    record.world = reflected;
    record.mirrored = true;
    // The mirrored pieces cast no decals: theirs would lie on the board, over the reflection.
    PieceContainer& pieces = m_pBoard->GetPieces();
    // The shadow mode belongs to the shared piece container, so it has to be set back after the
    // mirrored pass, or the real pieces would lose their decals.
    pieces.SetShadowMode(0);
    m_pBoard->RenderPieces(record);
    pieces.SetShadowMode(GetShadowMode());
    m_pBoard->RenderCharacter(reflected, false);
    device->SetRenderState(d3state::kAmbient, ambientColour);
    if (clipped)
        runtime.SetClipPlaneEnable(0);
    runtime.SetTransform(plat::gl::kWorld, kept);
    runtime.SetCullMode(d3state::kCullCounterClockwise);
}

void D3Scene::DrawScene(bool skipExtras) {
    DXRuntime& runtime = *GetDXRuntime();
    if (showBoardFrame)
        m_pBoard->RenderStatistics();
    // Takes the frame's world matrix from the device. The records below carry it, and the last
    // line puts it back, because piece drawing and DrawSquares set world matrices of their own.
    runtime.GetTransform(plat::gl::kWorld, world);
    runtime.SetTransform(plat::gl::kView, camera->GetView());
    runtime.SetTransform(plat::gl::kProjection, projection);
    const plat::gl::Matrix view = camera->GetView();
    const std::int32_t mode = GetShadowMode();
    // This local is the design's reflection setting and hides the member of the same name, the
    // table mirror. Code in this function that wants the member has to write this->mirror.
    const bool mirror = designSettings && designSettings->GetMirror();
    const SString name = DesignName();
    const bool air = name == SString("air") || name == SString("airsepia");
    const bool fewClipPlanes = !deviceCaps || !deviceCaps->HasUserClipPlanes(4);
    const bool withRoom = room && IsRoomShown();
    if (withRoom)
        room->RenderPlain(world);
    if (!skipExtras) {
        if (!air && mode != 2 && mirror && fewClipPlanes) {
            m_pBoard->RenderBoardBlock({world, false});
            m_pBoard->RenderBoardSides({world, false});
        }
        device->SetMaterial(plat::gl::Material{});
        // The board is drawn here just for the plain case. Modes 2 and 4 draw it in their branches
        // below, and a reflecting board was already drawn by MirrorPasses.
        if (mode != 2 && mode != 4 && !mirror)
            BoardPass(false);
    }
    device->SetMaterial(plat::gl::Material{});
    // Mia's board in her room shows the clock texts and the window's character text in front
    // of the board; the other designs the clock line with the design's "RenderTime".
    if (designSettings && designSettings->IsMiaDesign() && IsRoomShown()) {
        // The clock texts are drawn from the strings SetClockState made; the flag tells the frame
        // which of the two clocks is running.
        m_pBoard->ShowClockTexts(clockText1, clockText2, firstClockRunning != 0);
        m_pBoard->DrawCaption();
    } else if (designSettings && designSettings->GetRenderTime() && clockTextsShown) {
        m_pBoard->ShowClockTexts(clockText1, clockText2, firstClockRunning != 0);
    }
    if (mode == 4) {
        if (depthOfField && depthOfField->GetEffect()) {
            runtime.SetTexCoordIndex(0, 0);
            runtime.SetTexCoordIndex(1, 1);
            runtime.SetEffect(depthOfField->GetEffect());
            const EffectPassRecord record =
                EffectRecord(depthOfField->GetEffect(), view, projection, false);
            m_pBoard->RenderBoardMeshEffect(record);
            m_pBoard->RenderPiecesMeshEffect(record);
        }
        if (DrawsOwnSquares())
            DrawSquares();
        // Data folder pieces do not go through the depth of field effect; they are drawn by the
        // ordinary pass into the same texture.
        if (!usesDesignPieces)
            PiecesPass(PieceRecord(view, true));
    } else if (mode == 2) {
        // Without the effect or its target, mode 2 falls back to the ordinary passes. The
        // character is drawn in that fallback because the call further down leaves out mode 2.
        if (UsesShadowMap()) {
            ShadowMapScenePass();
        } else {
            BoardPass(false);
            PiecesPass(PieceRecord(view, true));
            m_pBoard->RenderCharacter(world, false);
        }
    } else {
        PiecesPass(PieceRecord(view, true));
    }
    if (withRoom) {
        // With the shadow map the room's furniture came through its effect.
        if (mode != 2 || !UsesShadowMap())
            room->RenderScenery({world, sceneryMap.get(), false, false});
        if (clock)
            clock->Render({world, sphereMapWhite.get(), false});
    }
    m_pBoard->RenderSquareMarks(world);
    if (designSettings && designSettings->GetShowCoordinates())
        m_pBoard->RenderCoordinates();
    if (mode != 2)
        m_pBoard->RenderCharacter(world, false);
    // The shadows come last, since the quad darkens finished pixels. The character's shadow is
    // brought up to date before the volumes are counted.
    if (UsesStencilShadows()) {
        UpdateCharacterShadow();
        RenderStencilShadows();
        DrawShadowQuad();
    }
    runtime.SetTransform(plat::gl::kWorld, world);
}

// The board and its pieces write the stencil's high bit where they are drawn.
void D3Scene::MarkBoardInStencil() {
    device->SetRenderState(plat::gl::kStencilEnable, 1);
    device->SetRenderState(plat::gl::kStencilFunc, kCompareAlways);
    // Reference and write mask are both the high bit, so a point that is drawn gets 0x80 and its
    // low seven bits stay as cleared, ready for counting. The replacement happens only where the
    // depth test passes.
    device->SetRenderState(plat::gl::kStencilRef, kBoardStencilBit);
    device->SetRenderState(plat::gl::kStencilWriteMask, kBoardStencilBit);
    device->SetRenderState(plat::gl::kStencilPass, kStencilReplace);
}

void D3Scene::CreateLight() {
    m_pBoard->ApplyLights();
    // These two lights are set after the frame's own, so they win in slots 0 and 1. The block
    // needs the device's caps to report positional lights, because the second light is a spot.
    if (device && DesignName() == SString("quarnroom") && deviceCaps &&
        deviceCaps->HasPositionalLights()) {
        const D3Vector eye = camera->GetEye();
        plat::gl::Light directional;
        directional.type = kDirectionalLight;
        directional.diffuse = {0.8f, 0.8f, 0.8f, 0};
        directional.position = {float(eye.x), float(eye.y), float(eye.z)};
        directional.direction = {-1, -1, -1};
        plat::gl::Light spot;
        spot.type = kSpotLight;
        spot.diffuse = {0.5f, 0.5f, 0.5f, 0};
        spot.position = {0, 40, 0};
        spot.direction = {0, -1, 0};
        spot.range = 80;
        spot.falloff = 1;
        spot.attenuation0 = 1;
        // Direct3D takes the cone angles in radians: full light inside about 74 degrees, fading to
        // nothing at about 143 degrees.
        spot.theta = 1.3f;
        spot.phi = 2.5f;
        device->SetLight(0, directional);
        device->LightEnable(0, true);
        device->SetLight(1, spot);
        device->LightEnable(1, true);
    }
    // The member is kept up to date as well as the device state, because RenderReflection restores
    // the ambient light from it.
    ambientColour = Grey(designSettings ? designSettings->GetAmbientLight() : 255);
    if (device)
        device->SetRenderState(kAmbientState, ambientColour);
}

void D3Scene::UpdateProjection() {
    const SurfaceDescription desc = link->GetBackBufferDesc();
    // A side of 0, as with a minimised window, counts as 1, so the aspect is never a division by
    // zero.
    const float aspect = float(std::max(desc.width, 1u)) / float(std::max(desc.height, 1u));
    fieldOfView = DesignFieldOfView();
    projection = dxmath::MatrixPerspectiveFovLH(float(fieldOfView), aspect, float(GetNearPlane()),
                                                float(GetFarPlane()));
    // Camera, light camera, device and the scene's own matrix get the same lens. Picking and
    // projecting use the scene's matrix, so a change to one alone would make the mouse miss what
    // is drawn.
    camera->SetProjection(float(fieldOfView), aspect, float(GetNearPlane()), float(GetFarPlane()));
    lightCamera->SetProjection(float(fieldOfView), aspect, float(GetNearPlane()),
                               float(GetFarPlane()));
    if (device)
        device->SetTransform(plat::gl::kProjection, projection);
    // Follows the new projection, because the rectangle is found by projecting the board's corners
    // with it.
    UpdateScissorRect();
    link->Repaint();
}

void D3Scene::ApplySettings() {
    if (!link->GetBoardParams())
        return;
    const SString name = DesignName();
    if (designSettings && shadowMode != lastShadowMode && name != SString("simple") &&
        name != SString("mia") && name != SString("vexmor") && name != SString("glass")) {
        shadowMode = designSettings->GetShowShadow();
        lastShadowMode = shadowMode;
    }
    m_pBoard->BuildGeometry();
    if (designSettings)
        m_pBoard->GetPieces().SetPlacementJitter(designSettings->GetCenteredPieces());
    CreateLight();
    mirrorAmbientColour = Grey(designSettings ? designSettings->GetMirrorLight() : 127);
    if (depthOfField && designSettings) {
        // The settings keep tenths: a value of 25 becomes 2.5.
        depthOfField->blurFactor = float(designSettings->GetBlurFactor()) / 10;
        depthOfField->SetFocalDistance(float(designSettings->GetFocalDistance()) / 10);
    }
    if (designSettings)
        link->SetBackgroundColour(designSettings->GetBackgroundColor());
    link->ApplyGamma();
    UpdateProjection();
}

bool D3Scene::SaveHighResolutionScreenshot(const SString& path, int tiles) {
    const SurfaceDescription desc = link->GetBackBufferDesc();
    const std::uint32_t w = desc.width, h = desc.height;
    if (!device || tiles < 1 || w == 0 || h == 0)
        return false;
    Window::ShowHourGlass(true);
    // While this is false, the statistics, the eye's panel and the frame rate are left out. It is
    // set back once the tiles are done, whether or not saving worked.
    showBoardFrame = false;
    const std::size_t n = std::size_t(tiles);
    // Holds all tiles at full size: two tiles a side of 800 x 600 give a picture of 1600 x 1200.
    std::vector<std::uint32_t> picture(n * w * n * h);
    const plat::gl::Matrix kept = projection;
    bool complete = true;
    for (std::size_t i = 0; i < n && complete; ++i)
        for (std::size_t j = 0; j < n && complete; ++j) {
            // The projection of tile (i, j): the view n times narrower, shifted to the tile.
            plat::gl::Matrix tile = kept;
            // With n = 2 the image is doubled and shifted by one half-screen. Tile i = 0 gets the
            // shift 1, so the left half, -1 to 0 across, becomes -1 to 1; i = 1 gets -1 for the
            // right half. The vertical shift has the opposite sign, because j counts downwards.
            tile.m[0][0] *= float(n);
            tile.m[1][1] *= float(n);
            tile.m[2][0] = float(n - 1) - 2 * float(i);
            tile.m[2][1] = -(float(n - 1) - 2 * float(j));
            // The passes take the projection from this member and set it on the device themselves,
            // so changing the device alone would be undone by the first of them.
            projection = tile;
            device->SetTransform(plat::gl::kProjection, projection);
            link->Render();
            device->Present();
            std::vector<std::uint32_t> pixels;
            std::uint32_t tileWidth = 0, tileHeight = 0;
            // A tile that cannot be read back, or comes back in another size, ends both loops, and
            // nothing is saved.
            complete = device->ReadPresented(pixels, tileWidth, tileHeight) && tileWidth == w &&
                       tileHeight == h;
            // Each row goes to its place in the large picture. With n = 2, w = 800 and h = 600,
            // row 2 of tile (1, 0) starts at (2 * 2 + 1) * 800 = 4000, which is two full rows of
            // 1600 plus one tile.
            for (std::uint32_t row = 0; complete && row < h; ++row)
                std::copy_n(pixels.begin() + std::ptrdiff_t(row * w), w,
                            picture.begin() + std::ptrdiff_t(((j * h + row) * n + i) * w));
        }
    // Reached on success and on a failed tile alike, so the window goes on with its normal view.
    projection = kept;
    device->SetTransform(plat::gl::kProjection, projection);
    bool saved = false;
    if (complete) {
        const Bitmap image(plat::CreateBitmap(int(n * w), int(n * h), 1, 32, picture.data()));
        saved = image.GetHBitmap() && image.Save(DirEntry(path)) == ERR_NONE;
    }
    showBoardFrame = true;
    Window::ShowHourGlass(false);
    return saved;
}

// ---- The plain board's drawing ----

void D3Scene::DrawSquares() {
    DXRuntime& runtime = *GetDXRuntime();
    // The vertices are already in world coordinates, so the world matrix must be identity. It
    // stays so afterwards, and what is drawn next sets its own.
    runtime.SetTransform(plat::gl::kWorld, plat::gl::Matrix::Identity());
    runtime.SetTransform(plat::gl::kView, camera->GetView());
    runtime.SetTransform(plat::gl::kProjection, projection);
    runtime.SetAlphaBlend(false, 5, 6);
    runtime.SetZEnable(1);
    runtime.SetZWriteEnable(true);
    runtime.SetTextureStageMode(6);
    runtime.SetTexture(0, squares);
    const float s = GetSquareSize();
    std::vector<plat::gl::SceneVertex> vertices;
    for (int square = 0; square < 64; ++square) {
        // The board is centred on the origin: file 0 starts at -4 squares and file 7 ends at +4.
        // Each square gives two triangles, so the list holds 64 * 6 = 384 vertices.
        const float x = s * float(FileOfSquare(square) - 4);
        const float z = s * float(RankOfSquare(square) - 4);
        // The dark texel's centre for a1's colour, the light one's for the others.
        const float u = (FileOfSquare(square) + RankOfSquare(square)) % 2 == 0 ? 0.25f : 0.75f;
        const auto corner = [u](float cx, float cz) {
            plat::gl::SceneVertex vertex;
            vertex.x = cx;
            vertex.y = kSquaresLift;
            vertex.z = cz;
            vertex.ny = 1;
            vertex.u = u;
            vertex.v = 0.5f;
            return vertex;
        };
        vertices.insert(vertices.end(), {corner(x, z), corner(x, z + s), corner(x + s, z),
                                         corner(x + s, z), corner(x, z + s), corner(x + s, z + s)});
    }
    device->DrawSceneTriangles(vertices.data(), std::uint32_t(vertices.size()));
}

void D3Scene::DrawPieceLetters() {
    const plat::gl::Matrix viewProjection = camera->GetView() * projection;
    const std::uint8_t* position = GetPositionBytes();
    const SurfaceDescription desc = link->GetBackBufferDesc();
    const float s = GetSquareSize();
    for (int square = 0; square < 64; ++square) {
        const char letter = SceneLetterOf(position[square]);
        if (!letter)
            continue;
        // The square's centre on the screen.
        const dxmath::Vector3f centre{s * (float(FileOfSquare(square)) - 3.5f), 0.3f * s,
                                      s * (float(RankOfSquare(square)) - 3.5f)};
        float w = 0;
        const dxmath::Vector3f clip = Transformed(centre, viewProjection, w);
        // A centre at or behind the eye has no screen position; dividing by such a w would put the
        // letter at a mirrored place.
        if (w <= 0)
            continue;
        // Clip coordinates from -1 to 1 are mapped to pixels: 0 lands at 400 in a window 800 wide.
        // The vertical is turned over because screen rows count downwards. Half the text's size is
        // then taken off, so the letter is centred on the point.
        const float screenX = (clip.x / w + 1) / 2 * float(desc.width);
        const float screenY = (1 - clip.y / w) / 2 * float(desc.height);
        const char text[2] = {letter, 0};
        TextureFont::Size size;
        pieceFont->GetTextExtent(text, &size);
        pieceFont->DrawText(screenX - float(size.width) / 2, screenY - float(size.height) / 2,
                            Piece::ColourOf(position[square]) ? kSceneBlackPiece : kSceneWhitePiece,
                            text);
    }
}

void D3Scene::DrawFrameRate() {
    // A screenshot shows the board alone; the rate and the device show only when the user asks
    // for them (the scenery's "ShowFrameRate").
    const D3SceneryParams* scenery = designSettings ? designSettings->GetScenery() : nullptr;
    if (!statsFont || !showBoardFrame || !scenery || !scenery->ShowFrameRate)
        return;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f fps", currentFrameRate);
    statsFont->DrawText(4, 4, kSceneStatsColour, text);
    statsFont->DrawText(4, 20, kSceneStatsColour, deviceStatistics.GetStr());
}

void D3Scene::DrawPieceMeshes(ShadowMapper* mapper) {
    DXRuntime& runtime = *GetDXRuntime();
    runtime.SetTexture(0, nullptr);
    const std::uint8_t* position = GetPositionBytes();
    for (int square = 0; square < 64; ++square)
        if (D3Object* mesh = PieceMesh(position[square])) {
            const plat::gl::Matrix pieceWorld = PieceMatrix(square);
            runtime.SetTransform(plat::gl::kWorld, pieceWorld);
            // With a mapper the call runs inside an open effect pass. The new matrix has to be
            // committed before the mesh is drawn, or the piece would appear where the one before
            // it stands.
            if (mapper) {
                mapper->SetObjectWorld(pieceWorld);
                runtime.CommitEffectChanges();
            }
            mesh->RenderWithMaterials();
        }
}

// The render parameters carry the shadow map only in mode 2; without its program or its
// target the stencil volumes stand in.
bool D3Scene::UsesShadowMap() const {
    // Both the effect and its texture are needed. The light and shadow pass helpers use the mapper
    // without testing it, so they may be called only when this is true.
    const ShadowMapper* mapper = renderParams ? renderParams->shadowMap : nullptr;
    return mapper && mapper->GetEffect() && mapper->GetShadowTexture();
}

// The shadow map's spot light: at kLightDistance squares along kLight, looking at the centre.
SceneLight D3Scene::ShadowLight() const {
    // Brings the light's direction to length 1, then puts the light that many squares out along
    // it. The direction is the same vector negated, so the light looks at the origin.
    const float length =
        std::sqrt(kLight[0] * kLight[0] + kLight[1] * kLight[1] + kLight[2] * kLight[2]);
    const float distance = kLightDistance * GetSquareSize();
    SceneLight light;
    for (std::size_t c = 0; c < 3; ++c) {
        light.position[c] = kLight[c] / length * distance;
        light.direction[c] = -kLight[c] / length;
    }
    return light;
}

plat::gl::Matrix D3Scene::LightView() const {
    const SceneLight light = ShadowLight();
    // The up vector is the y axis, so the light must not stand straight above the centre: the
    // view's sideways axis would then have no length.
    return dxmath::MatrixLookAtLH({light.position[0], light.position[1], light.position[2]},
                                  {0, 0, 0}, {0, 1, 0});
}

plat::gl::Matrix D3Scene::LightProjection() const {
    // The aspect is 1, for a square map. The near and far planes scale with the square size, so
    // boards of different sizes use the depth range alike.
    return dxmath::MatrixPerspectiveFovLH(renderParams->shadowMap->GetConeAngle(), 1,
                                          GetSquareSize(), kLightDistance * 3 * GetSquareSize());
}

// The depths as the light sees them, into the shadow map: the frame's effect passes, and the
// plain frame's pieces; the cleared map is as far as can be.
void D3Scene::ShadowMapPrePass() {
    DXRuntime& runtime = *GetDXRuntime();
    ShadowMapper& mapper = *renderParams->shadowMap;
    plat::gl::Effect& effect = *mapper.GetEffect();
    const SceneLight light = ShadowLight();
    const plat::gl::Matrix lightView = LightView();
    const plat::gl::Matrix lightProjection = LightProjection();
    runtime.SetAlphaBlend(false, 5, 6);
    runtime.SetZEnable(1);
    runtime.SetZWriteEnable(true);
    plat::gl::Texture* savedTarget = nullptr;
    plat::gl::Texture* savedDepth = nullptr;
    // The current targets are handed out here and must go back through EndShadowPass; the main
    // picture would otherwise be drawn into the shadow map.
    mapper.BeginShadowPass(savedTarget, savedDepth);
    mapper.SetParameters(lightView, lightProjection, light);
    mapper.SetLightViewProjection(lightView * lightProjection);
    device->Clear(0xFFFFFFFF, 1);
    // The pass opens its own scene and closes it below, and scenes cannot be nested in Direct3D.
    device->BeginScene();
    runtime.SetEffectTexture("g_txScene", nullptr);
    runtime.SetEffectTexture("g_txCube", nullptr);
    runtime.SetTexCoordIndex(0, 0);
    runtime.SetTexCoordIndex(1, 1);
    const EffectPassRecord record = EffectRecord(&effect, lightView, lightProjection, true);
    m_pBoard->RenderPiecesEffect(record);
    m_pBoard->RenderBoardEffect(record);
    ClockAndRoomEffectPasses(record);
    m_pBoard->RenderDecorationsEffect(record);
    // The frame's passes open the effect themselves, while the data folder's pieces are drawn by
    // the scene, which needs a Begin and BeginPass of its own round them.
    if (!usesDesignPieces) {
        std::uint32_t passes = 0;
        effect.Begin(passes);
        effect.BeginPass(0);
        DrawPieceMeshes(&mapper);
        effect.EndPass();
        effect.End();
    }
    device->EndScene();
    mapper.EndShadowPass(savedTarget, savedDepth);
    // The map is bound for reading only after EndShadowPass, because a texture cannot be read
    // while it is the render target.
    runtime.SetEffectTexture("g_txShadow", mapper.GetShadowTexture());
    // Takes a point from the camera's view space back to the world, then into the light's view and
    // its projection. The inverse comes first, since row vectors pass through the factors from
    // left to right.
    runtime.SetEffectMatrix("g_mViewToLightProj",
                            dxmath::MatrixInverse(camera->GetView()) * lightView * lightProjection);
    // From here the effect works with the camera's matrices again. The light's were needed just
    // for the depths, so the order of the two SetParameters calls matters.
    mapper.SetParameters(camera->GetView(), projection, light);
    runtime.SetEffectTechnique("RenderScene");
}

// The clock's hands and the room's furniture through the shadow map's effect, between the
// board's and the decorations' passes: in the light's pass they cast shadows, in the scene's
// pass they are lit by it.
void D3Scene::ClockAndRoomEffectPasses(const EffectPassRecord& record) {
    // The last flag says that only depths are wanted, so the same call serves both the light's
    // pass and the visible one.
    if (clock)
        clock->RenderShadowPass(
            {record.effect, record.world, record.view, record.projection, record.shadowPass});
    if (room)
        room->RenderEffect({record.effect, record.world, record.view, record.projection,
                            record.cubeTexture, record.shadowPass});
}

// The board and the pieces through the camera, lit where the shadow map shows the light
// reaches them.
void D3Scene::ShadowMapScenePass() {
    DXRuntime& runtime = *GetDXRuntime();
    ShadowMapper& mapper = *renderParams->shadowMap;
    plat::gl::Effect& effect = *mapper.GetEffect();
    runtime.SetTexCoordIndex(0, 0);
    runtime.SetTexCoordIndex(1, 1);
    const EffectPassRecord record = EffectRecord(&effect, LightView(), projection, false);
    m_pBoard->RenderPiecesEffect(record);
    m_pBoard->RenderBoardEffect(record);
    ClockAndRoomEffectPasses(record);
    m_pBoard->RenderDecorationsEffect(record);
    // With design pieces on a textured board the frame has drawn everything, and no further effect
    // pass is opened.
    if (usesDesignPieces && !DrawsOwnSquares())
        return;
    std::uint32_t passes = 0;
    effect.Begin(passes);
    effect.BeginPass(0);
    // The squares' vertices are world coordinates, so the object's world has to be identity for
    // them. DrawPieceMeshes then sets its own for each piece.
    mapper.SetObjectWorld(plat::gl::Matrix::Identity());
    runtime.CommitEffectChanges();
    // The squares' colours are their texture's alone.
    device->SetMaterial(plat::gl::Material{});
    if (DrawsOwnSquares())
        DrawSquares();
    if (!usesDesignPieces)
        DrawPieceMeshes(&mapper);
    effect.EndPass();
    effect.End();
}

// Stencil shadows by counting: the faces of the pieces' shadow volumes that face the eye count
// up in front of a visible point, those facing away count down, so the points inside a volume
// end with a count. The board and the pieces marked the stencil's high bit where they were
// drawn, and a quad over the whole view darkens only the marked points with a count: the
// volumes beyond the board's edge darken nothing.
void D3Scene::UpdateShadowVolumes() {
    if (!shadowVolume)
        CreateShadowVolume();
    if (!device || !m_pBoard)
        return;
    const std::uint8_t* position = GetPositionBytes();
    for (int square = 0; square < 64; ++square) {
        const int row = RankOfSquare(square), column = FileOfSquare(square);
        const D3Object* mesh = PieceMesh(position[square]);
        // An empty square's volume is cleared, or the shadow of a piece that has moved away would
        // stay behind.
        if (!mesh) {
            shadowVolume->Clear(row, column);
            continue;
        }
        // The light in the piece's own space: a falling or turned piece turns under it.
        const plat::gl::Matrix placed = VolumeMatrix(square);
        volumeMatrices[std::size_t(square)] = placed;
        // The light is a direction, so it goes through the inverse's three rotating rows and the
        // translation in row 3 is left out. The placing matrix is stored first, because
        // RenderShadowVolumes must draw the volume with the same matrix it was built for.
        const plat::gl::Matrix toPiece = dxmath::MatrixInverse(placed);
        float light[3];
        for (int c = 0; c < 3; ++c)
            light[c] = kLight[0] * toPiece.m[0][c] + kLight[1] * toPiece.m[1][c] +
                       kLight[2] * toPiece.m[2][c];
        shadowVolume->Build(device, *mesh, light[0], light[1], light[2], row, column);
    }
}

// Where the volume of the square's piece stands: the piece's own world matrix.
plat::gl::Matrix D3Scene::VolumeMatrix(int square) const {
    if (!usesDesignPieces)
        return PieceMatrix(square);
    const PieceContainer& pieces = m_pBoard->GetPieces();
    const plat::gl::Matrix& place = pieces.GetSquareTransform(square);
    // With physics on, the piece's whole transform counts, since it may lie on its side. Otherwise
    // just the position is taken from it, and the turn is made from the colour's rotation plus the
    // knight's own angle.
    if (physicsOn)
        return place;
    const bool black = (GetPositionBytes()[square] & 8) != 0;
    plat::gl::Matrix turned = dxmath::MatrixRotationY(
        float((black ? pieces.GetBlackRotation() : pieces.GetWhiteRotation()) +
              pieces.GetKnightAngle(square)));
    turned.m[3][0] = place.m[3][0];
    turned.m[3][1] = place.m[3][1];
    turned.m[3][2] = place.m[3][2];
    return turned;
}

void D3Scene::RenderShadowVolumes() {
    if (!shadowVolume)
        return;
    DXRuntime& runtime = *GetDXRuntime();
    for (int square = 0; square < 64; ++square) {
        const int row = RankOfSquare(square), column = FileOfSquare(square);
        // Squares without volume vertices are passed over, so the matrix stored for them, which
        // may be from an earlier piece, is not used.
        if (shadowVolume->GetVertexCount(row, column) == 0)
            continue;
        runtime.SetTransform(plat::gl::kWorld, volumeMatrices[std::size_t(square)]);
        shadowVolume->Render(device, row, column);
    }
}

void D3Scene::RenderStencilShadows() {
    DXRuntime& runtime = *GetDXRuntime();
    // The volumes are tested against the depth buffer but must not write to it; otherwise one
    // volume would hide the faces of the next and the counts would be wrong.
    runtime.SetZWriteEnable(false);
    device->SetRenderState(plat::gl::kStencilEnable, 1);
    device->SetRenderState(d3state::kShadeMode, d3state::kShadeFlat);
    device->SetRenderState(plat::gl::kStencilFunc, kCompareAlways);
    device->SetRenderState(plat::gl::kStencilZFail, kStencilKeep);
    device->SetRenderState(plat::gl::kStencilFail, kStencilKeep);
    device->SetRenderState(plat::gl::kStencilRef, 1);
    device->SetRenderState(plat::gl::kStencilMask, 0xFFFFFFFF);
    // The count leaves the board's bit as it is.
    device->SetRenderState(plat::gl::kStencilWriteMask, kShadowCountBits);
    device->SetRenderState(plat::gl::kStencilPass, kStencilIncrement);
    // Source times zero plus destination times one leaves the colours untouched, so the volumes
    // change nothing but the stencil.
    runtime.SetAlphaBlend(true, d3state::kBlendZero, d3state::kBlendOne);
    runtime.SetTexture(0, nullptr);
    // A device with two-sided stencil counts both directions in one pass, with culling off so that
    // no face is lost. Others draw all volumes twice, first adding and then subtracting with the
    // culling reversed.
    if (deviceCaps && deviceCaps->HasTwoSidedStencil()) {
        device->SetRenderState(plat::gl::kTwoSidedStencilMode, 1);
        device->SetRenderState(plat::gl::kCcwStencilFunc, kCompareAlways);
        device->SetRenderState(plat::gl::kCcwStencilZFail, kStencilKeep);
        device->SetRenderState(plat::gl::kCcwStencilFail, kStencilKeep);
        device->SetRenderState(plat::gl::kCcwStencilPass, kStencilDecrement);
        runtime.SetCullMode(d3state::kCullNone);
        runtime.SetFVF(d3state::kFormatPosition);
        RenderShadowVolumes();
        device->SetRenderState(plat::gl::kTwoSidedStencilMode, 0);
    } else {
        // One face direction a pass: the culling keeps the faces towards the eye first.
        runtime.SetFVF(d3state::kFormatPosition);
        RenderShadowVolumes();
        runtime.SetCullMode(kCullClockwise);
        device->SetRenderState(plat::gl::kStencilPass, kStencilDecrement);
        RenderShadowVolumes();
    }
    // Shading, culling, depth writing and blending go back to what the ordinary passes expect. The
    // stencil's write mask is not among them; DrawShadowQuad sets that one back.
    device->SetRenderState(d3state::kShadeMode, kShadeGouraud);
    runtime.SetCullMode(d3state::kCullCounterClockwise);
    runtime.SetZWriteEnable(true);
    device->SetRenderState(plat::gl::kStencilEnable, 0);
    runtime.SetAlphaBlend(false, d3state::kBlendZero, d3state::kBlendOne);
}

void D3Scene::DrawShadowQuad() {
    DXRuntime& runtime = *GetDXRuntime();
    runtime.SetZEnable(0);
    device->SetRenderState(plat::gl::kStencilEnable, 1);
    runtime.SetAlphaBlend(true, d3state::kBlendSrcAlpha, d3state::kBlendInvSrcAlpha);
    runtime.SetTextureStageMode(7);
    // Darkened where the board is marked and the count is at least 1: the reference (the
    // board's bit and 1) is at most the point's stencil value.
    device->SetRenderState(plat::gl::kStencilRef, kBoardStencilBit | 1);
    // The reference is 0x81. A marked point with no count has 0x80 and stays bright, one with a
    // count of 2 has 0x82 and is darkened, and an unmarked one with a count has 0x02 and stays
    // bright. This works because the mark is the highest bit.
    device->SetRenderState(plat::gl::kStencilFunc, kCompareLessEqual);
    device->SetRenderState(plat::gl::kStencilPass, kStencilKeep);
    const auto corner = [](float x, float y) {
        plat::gl::ScreenVertex vertex;
        vertex.x = x;
        vertex.y = y;
        // Black with alpha 0x90, 144 of 255, leaves about 44 percent of the picture's brightness.
        // A point is darkened once, however many shadows fall on it.
        vertex.colour = kSceneShadowColour;
        return vertex;
    };
    const SurfaceDescription desc = link->GetBackBufferDesc();
    const float w = float(desc.width), h = float(desc.height);
    const plat::gl::ScreenVertex quad[6] = {corner(0, 0), corner(w, 0), corner(0, h),
                                            corner(w, 0), corner(w, h), corner(0, h)};
    device->DrawScreenTriangles(quad, 6);
    runtime.SetZEnable(1);
    // Opens all stencil bits again, since the counting pass had limited writing to the low seven.
    device->SetRenderState(plat::gl::kStencilWriteMask, 0xFFFFFFFF);
    device->SetRenderState(plat::gl::kStencilEnable, 0);
    runtime.SetAlphaBlend(false, d3state::kBlendSrcAlpha, d3state::kBlendInvSrcAlpha);
}

// ---- The pieces ----

void D3Scene::ShowPosition() {
    // The window's position replaces what the last glide left.
    glidePosition.reset();
    // The design's pieces have the board frame's bodies; the data folder's fall in the scene's.
    if (physicsOn && !usesDesignPieces)
        DropPieces();
    link->Repaint();
}

void D3Scene::SetPhysics(bool on) {
    // Switching on just sets the flag: the pieces are dropped by the next ShowPosition or by new
    // device objects. Switching off removes the bodies at once.
    physicsOn = on;
    if (!on)
        EndPhysics();
}

bool D3Scene::HasEveryPieceMesh() const {
    // Tests all twelve pieces, six kinds in two colours. One missing is enough for the notice in
    // InitDeviceObjects.
    for (const std::uint8_t colour : {std::uint8_t(0), std::uint8_t(Piece::kBlack)})
        for (std::uint8_t kind = Piece::kKing; kind <= Piece::kPawn; ++kind)
            if (!PieceMesh(std::uint8_t(kind | colour)))
                return false;
    return true;
}

bool D3Scene::HasDesignFolder() const {
    const std::filesystem::path folder = DesignFolder();
    std::error_code error;
    return designSettings && !folder.empty() && std::filesystem::is_directory(folder, error);
}

bool D3Scene::LoadPieceMeshes() {
    // Cleared first, because PieceMesh chooses its source by this flag. A design with a folder of
    // its own does not fall back to the data folder: if none of its pieces load, letters are
    // drawn.
    usesDesignPieces = false;
    return HasDesignFolder() ? LoadDesignPieces() : LoadDataFolderPieces();
}

// The design's pieces are the board frame's, loaded with its device objects.
bool D3Scene::LoadDesignPieces() {
    PieceContainer& pieces = m_pBoard->GetPieces();
    // A single mesh makes the set count as the design's, so a set with gaps is still used and
    // HasEveryPieceMesh finds what is lacking.
    bool any = false;
    for (std::uint8_t code = 1; code < 15; ++code)
        if (D3Object* mesh = pieces.GetRenderMesh(code)) {
            any = true;
            // The lit pass needs normals.
            if (!mesh->GetMesh()->HasNormals())
                mesh->SetVertexFormat(plat::gl::kSceneVertexFormat);
        }
    usesDesignPieces = any;
    return any;
}

bool D3Scene::LoadDataFolderPieces() {
    // The order has to match the piece codes 1 to 6 (king, queen, knight, bishop, rook, pawn),
    // because the position in this list is also the index into pieceMeshes.
    static const PieceModel kinds[] = {PieceModel::King,   PieceModel::Queen, PieceModel::Knight,
                                       PieceModel::Bishop, PieceModel::Rook,  PieceModel::Pawn};
    for (int kind = 1; kind <= 6; ++kind)
        for (int black = 0; black < 2; ++black) {
            const std::string name = std::string(chessmanmeshes::kFolder) + "/" +
                                     chessmanmeshes::FileName(kinds[kind - 1], black != 0);
            char found[1024] = {};
            // All or nothing: the first file missing or failing ends the loading with false, and
            // the pieces are then drawn as letters even where some meshes were read.
            if (FindMediaFile(found, sizeof found, name.c_str()) < 0)
                return false;
            auto mesh = std::make_unique<D3Object>();
            std::filesystem::path entry(found);
            if (mesh->Create(device, entry, false) != 0 || !mesh->GetMesh())
                return false;
            // The cache keeps positions and texture coordinates; the lit pass needs normals.
            if (!mesh->GetMesh()->HasNormals() &&
                mesh->SetVertexFormat(plat::gl::kSceneVertexFormat) < 0)
                return false;
            pieceMeshes[std::size_t(kind)][std::size_t(black)] = std::move(mesh);
        }
    return true;
}

D3Object* D3Scene::PieceMesh(std::uint8_t code) const {
    // Gives null for an empty square or a piece without a mesh, and callers must test for it. The
    // mesh stays owned by the frame's container or by this scene.
    if (usesDesignPieces)
        return m_pBoard->GetPieces().GetRenderMesh(code);
    const int kind = Piece::KindOf(code);
    if (kind < 1 || kind > 6)
        return nullptr;
    return pieceMeshes[std::size_t(kind)][std::size_t(Piece::ColourOf(code))].get();
}

plat::gl::Matrix D3Scene::UnitPieceMatrix(int square) const {
    // Places a piece in units of one square: file 4, rank 0 stands at x = 0.5, z = -3.5. Offsets
    // are kept in world units and are divided by the square size to match.
    const FallingPiece& piece = falling[std::size_t(square)];
    if (!piece.body) {
        // A dragged or gliding piece stands off its square by its offset, in board units.
        const std::array<float, 3> offset =
            m_pBoard ? m_pBoard->GetPieces().GetPieceOffset(square) : std::array<float, 3>{};
        const float s = GetSquareSize();
        return dxmath::MatrixTranslation(float(FileOfSquare(square)) - 3.5f + offset[0] / s,
                                         offset[1] / s,
                                         float(RankOfSquare(square)) - 3.5f + offset[2] / s);
    }
    // The body is a box round the mesh, centred where the mesh's centre is.
    plat::gl::Matrix body;
    piece.body->GetWorldMatrix(body);
    // The body's origin is the middle of its box, while the mesh has its own origin. Moving the
    // mesh back by its centre first makes it turn about the box's middle, as the body does.
    return dxmath::MatrixTranslation(-piece.centre[0], -piece.centre[1], -piece.centre[2]) * body;
}

plat::gl::Matrix D3Scene::PieceMatrix(int square) const {
    const float s = GetSquareSize();
    // Scaling comes after placing, so it enlarges the mesh and its distance from the board's
    // centre alike: 0.5 becomes half a square in world units.
    return UnitPieceMatrix(square) * dxmath::MatrixScaling(s, s, s);
}

std::array<float, 3> D3Scene::GetPiecePlace(int square) const {
    // The translation row, still in square units; NearestPieceDistance multiplies by the square
    // size itself.
    const plat::gl::Matrix m = UnitPieceMatrix(square);
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

// A falling body for every piece shown, above its square; the world's plane is the board.
void D3Scene::DropPieces() {
    // Bodies of an earlier drop go first, so the call can be repeated. That may also drop the
    // world, which is why it is made again below when it is missing.
    EndPhysics();
    if (!piecesLoaded)
        return;
    if (!physicsWorld) {
        physicsWorld = std::make_unique<PhysicsWorld>(this);
        physicsWorld->CreateGroundPlane();
    }
    const std::uint8_t* position = GetPositionBytes();
    for (int square = 0; square < 64; ++square) {
        const D3Object* mesh = PieceMesh(position[square]);
        if (!mesh)
            continue;
        FallingPiece& piece = falling[std::size_t(square)];
        piece.body = std::make_unique<PhysicsBody>();
        piece.body->CreateFromObject(*mesh, physicsWorld.get());
        const Vector3& low = mesh->GetBoundsMin();
        const Vector3& high = mesh->GetBoundsMax();
        piece.centre = {(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2};
        // The body is placed at the square's centre plus the mesh's own centre. UnitPieceMatrix
        // takes that centre off again, so the piece starts upright, kDropHeight above its square.
        piece.body->SetWorldMatrix(dxmath::MatrixTranslation(
            float(FileOfSquare(square)) - 3.5f + piece.centre[0], kDropHeight + piece.centre[1],
            float(RankOfSquare(square)) - 3.5f + piece.centre[2]));
    }
}

void D3Scene::EndPhysics() {
    // The bodies are destroyed while their world still exists; the world may go only after them.
    for (FallingPiece& piece : falling) {
        if (piece.body)
            piece.body->Destroy();
        piece.body.reset();
    }
    // The board frame's bodies stay in the world it was made with.
    if (!m_pBoard || m_pBoard->GetPhysicsWorld() != physicsWorld.get())
        physicsWorld.reset();
}

void D3Scene::StepPhysics(double seconds) {
    // The board frame steps the world of the design's pieces itself.
    if (usesDesignPieces)
        return;
    // Asks for another picture only while the step reports movement, so a board at rest stops
    // repainting.
    if (physicsWorld && physicsWorld->Step(seconds) > 0)
        link->Repaint();
}

// ---- Camera ----

void D3Scene::MoveTargetX(double delta) {
    const D3Vector target = camera->GetTarget();
    // The target stops at the bound instead of being refused: from 89.9 a step of 0.25 gives 90,
    // and further steps keep it there.
    camera->SetTarget(std::clamp(double(target.x) + delta, -kTargetXBound, kTargetXBound), target.y,
                      target.z);
    UpdateScissorRect();
    link->Repaint();
}

void D3Scene::MoveTargetY(double delta) {
    const D3Vector target = camera->GetTarget();
    camera->SetTarget(target.x, std::clamp(double(target.y) + delta, kTargetYLow, kTargetYHigh),
                      target.z);
    UpdateScissorRect();
    link->Repaint();
}

void D3Scene::MoveTargetZ(double delta) {
    const D3Vector target = camera->GetTarget();
    camera->SetTarget(target.x, target.y,
                      std::clamp(double(target.z) + delta, -kTargetZBound, kTargetZBound));
    UpdateScissorRect();
    link->Repaint();
}

void D3Scene::AddPitch(double radians) {
    // No repaint is asked for here, nor in the other angle and distance setters below: the caller
    // does that, as OnMouseMove and TurnBoard do.
    camera->AddPitch(radians);
    UpdateCamera();
    UpdateScissorRect();
}

void D3Scene::AddYaw(double radians) {
    camera->AddYaw(radians);
    UpdateCamera();
    UpdateScissorRect();
}

void D3Scene::SetDistance(double value) {
    camera->SetDistance(value);
    UpdateCamera();
    UpdateScissorRect();
}

void D3Scene::Zoom(double factor) {
    camera->Zoom(factor);
    UpdateCamera();
    UpdateScissorRect();
}

void D3Scene::SetCameraView(double yaw, double pitch, double distance) {
    camera->SetYaw(yaw);
    camera->SetPitch(pitch);
    camera->SetDistance(distance);
    // The view is stored back at once, so the settings agree with the camera even if it limited
    // the values it was given.
    StoreCameraView();
    link->Repaint();
}

void D3Scene::SetCameraTarget(double x, double y, double z) {
    camera->SetTarget(x, y, z);
    link->Repaint();
}

std::array<double, 3> D3Scene::GetCameraAngles() const {
    return {camera->GetYaw(), camera->GetPitch(), camera->GetDistance()};
}

std::array<double, 3> D3Scene::GetCameraTarget() const {
    const D3Vector target = camera->GetTarget();
    return {target.x, target.y, target.z};
}

void D3Scene::StoreCameraView() const {
    if (!designSettings || !camera)
        return;
    // Stored as whole numbers, with the fraction cut off: 45.9 degrees becomes 45. A view read
    // back from the settings may therefore differ a little from the one on the screen.
    designSettings->SetViewAngleX(std::int32_t(Degrees(camera->GetYaw())));
    designSettings->SetViewAngleY(std::int32_t(Degrees(camera->GetPitch())));
    designSettings->SetViewRadius(std::int32_t(camera->GetDistance()));
}

// The drag turns the camera as an arcball would: the previous and the current mouse point as
// rotations of a ball under the window, whose components turn and tilt the camera.
void D3Scene::TurnCameraByDrag() {
    const SurfaceDescription desc = link->GetBackBufferDesc();
    const int width = int(desc.width), height = int(desc.height);
    // A cursor outside the window is ignored, since it has no point on the ball. The edges
    // themselves still count as inside.
    if (width <= 0 || height <= 0 || cursorPoint.X() < 0 || cursorPoint.Y() < 0 ||
        cursorPoint.X() > width || cursorPoint.Y() > height)
        return;
    const dxmath::Quaternion previous =
        RotationFromCursor(mousePoint.X(), mousePoint.Y(), width, height, nullptr, 1);
    const dxmath::Quaternion current =
        RotationFromCursor(cursorPoint.X(), cursorPoint.Y(), width, height, nullptr, 1);
    // Only the difference between the two rotations matters, so equal points turn nothing. Yaw
    // takes previous minus current and pitch the reverse; swapping one would make that axis run
    // against the mouse.
    camera->AddYaw((double(previous.y) - current.y) * 2);
    camera->AddPitch((double(current.x) - previous.x) * 2);
    m_pBoard->SetSide(camera->IsEyeZNegative());
}

void D3Scene::UpdateCamera() {
    // Does the pending drag first, so that everything below sees the new eye position. OnMouseMove
    // must not set mousePoint before this call, or the drag would have no length.
    if (cameraDrag && device)
        TurnCameraByDrag();
    const D3Vector eye = camera->GetEye();
    if ((eye.x != lastEyePosition[0] || eye.y != lastEyePosition[1] ||
         eye.z != lastEyePosition[2]) &&
        boardSounds) {
        // The listener moves with the eye and is told only when the position has changed.
        boardSounds->SetListenerPosition(float(eye.x), float(eye.y), float(eye.z));
        lastEyePosition = {float(eye.x), float(eye.y), float(eye.z)};
    }
    StoreCameraView();
    // In mode 4 the focus follows the camera: the blur comes from the eye's distance to the
    // centre, the focal distance from the nearest piece.
    if (GetShadowMode() == 4 && depthOfField) {
        depthOfField->blurFactor = DepthOfFieldBlur();
        depthOfField->SetFocalDirection(float(eye.x), float(eye.y), float(eye.z));
        depthOfField->UpdateTechniqueSpecificVariables(backBufferDesc.width, backBufferDesc.height);
        depthOfField->SetFocalDistance(NearestPieceDistance());
    }
}

void D3Scene::SetCameraDrag(bool on) {
    cameraDrag = on;
    link->SetPointer(on ? kSizeAllPointer : kArrowPointer);
}

float D3Scene::DepthOfFieldBlur() const {
    const D3Vector eye = camera->GetEye();
    const double d = std::max(1.0, std::sqrt(eye.x * eye.x + eye.y * eye.y + eye.z * eye.z));
    // The closer the eye, the stronger the blur: 1 at a distance of 50, and (50 - 28) / 5.5 + 1 =
    // 5 at 28. The distance counts as at least 1, which limits the result to about 9.9.
    return float((50 - d) / 5.5 + 1);
}

float D3Scene::NearestPieceDistance() const {
    const D3Vector eye = camera->GetEye();
    // Starts from the distance to the board's centre, so an empty board is focused there and no
    // farther piece can push the focus back.
    double nearest = std::sqrt(eye.x * eye.x + eye.y * eye.y + eye.z * eye.z);
    const std::uint8_t* position = GetPositionBytes();
    const float s = GetSquareSize();
    for (int square = 0; square < 64; ++square) {
        const D3Object* mesh = PieceMesh(position[square]);
        if (!position[square])
            continue;
        const std::array<float, 3> place = GetPiecePlace(square);
        // The distance is measured to the middle of the piece's height. Without a mesh, as when
        // letters are drawn, the point on the board is used.
        const double half = mesh ? (mesh->GetBoundsMax()[1] - mesh->GetBoundsMin()[1]) / 2 : 0;
        const double dx = place[0] * s - eye.x, dy = (place[1] + half) * s - eye.y,
                     dz = place[2] * s - eye.z;
        nearest = std::min(nearest, std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    return float(nearest);
}

void D3Scene::UpdateScissorRect() {
    if (m_pBoard)
        m_pBoard->SetCharacterMatrix(camera->GetView());
    if (!device)
        return;
    const float half = 4 * GetSquareSize();
    // The bounds start reversed, so the first corner sets all four.
    std::int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    for (const auto& [x, z] :
         {std::pair{-half, -half}, {half, -half}, {-half, half}, {half, half}}) {
        Point screen;
        // If a corner lies behind the eye, the old rectangle stays: one made from the remaining
        // corners would be too small.
        if (!ProjectToScreen({x, 0, z}, screen))
            return;
        left = std::min(left, std::int32_t(screen.X()));
        right = std::max(right, std::int32_t(screen.X()));
        top = std::min(top, std::int32_t(screen.Y()));
        bottom = std::max(bottom, std::int32_t(screen.Y()));
    }
    scissorRect = {left, top, right, bottom};
}

void D3Scene::FitBoardInView() {
    camera->SetTarget(0, 0, 0);
    const SurfaceDescription desc = link->GetBackBufferDesc();
    const int width = int(desc.width), height = int(desc.height);
    std::array<dxmath::Vector3f, 4> points;
    m_pBoard->GetViewFramePoints(points[0], points[1], points[2], points[3]);
    // True only if all four frame points pass the test. A point that cannot be projected fails it,
    // so a board reaching behind the eye counts as not fitting.
    const auto corners = [&](auto test) {
        for (const dxmath::Vector3f& point : points) {
            Point screen;
            if (!ProjectToScreen(point, screen) || !test(screen))
                return false;
        }
        return true;
    };
    const auto inside = [&](const Point& p) {
        return p.X() > 0 && p.X() < width && p.Y() > 0 && p.Y() < height;
    };
    const auto outside = [&](const Point& p) {
        return p.X() < 0 || p.X() > width || p.Y() < 0 || p.Y() > height;
    };
    // Moves closer by 2 percent a step until a corner reaches the edge, then back until none is
    // beyond it. A point exactly on the edge is neither inside nor outside, so it ends both loops.
    // The step limit ends them when no distance fits.
    for (int step = 0; step < kFitSteps && corners(inside); ++step)
        Zoom(0.98);
    for (int step = 0; step < kFitSteps && !corners([&](const Point& p) { return !outside(p); });
         ++step)
        Zoom(1.02);
    link->Repaint();
}

// ---- Geometry and picking ----

float D3Scene::GetSquareSize() const {
    return m_pBoard ? m_pBoard->GetSquareSize() : kSquareSizeWithoutFrame;
}

bool D3Scene::PickRay(const Point& point, dxmath::Vector3f& origin,
                      dxmath::Vector3f& direction) const {
    const SurfaceDescription desc = link->GetBackBufferDesc();
    // A window without area has no ray; the test also keeps the divisions below from dividing by
    // zero.
    if (desc.width == 0 || desc.height == 0)
        return false;
    // The pixel's centre, through the projection's scale, then into the world by the inverse
    // view.
    const float x = (float(point.X()) + 0.5f), y = (float(point.Y()) + 0.5f);
    // Undoes ProjectToScreen: pixel 400 of 800 gives 2 * 400.5 / 800 - 1 = 0.00125, just right of
    // the middle, and dividing by the projection's scale gives the slope in view space.
    const float vx = (2 * x / float(desc.width) - 1) / projection.m[0][0];
    const float vy = -(2 * y / float(desc.height) - 1) / projection.m[1][1];
    const plat::gl::Matrix& m = camera->GetInverseView();
    // The ray has depth 1 in view space, so its length is not 1; code that wants true distances
    // along it has to normalise it.
    direction = {vx * m.m[0][0] + vy * m.m[1][0] + m.m[2][0],
                 vx * m.m[0][1] + vy * m.m[1][1] + m.m[2][1],
                 vx * m.m[0][2] + vy * m.m[1][2] + m.m[2][2]};
    // Row 3 of the inverse view is the eye's position.
    origin = {m.m[3][0], m.m[3][1], m.m[3][2]};
    return true;
}

bool D3Scene::ProjectToScreen(const dxmath::Vector3f& point, Point& screen) const {
    if (!device)
        return false;
    const SurfaceDescription desc = link->GetBackBufferDesc();
    float w = 0;
    const dxmath::Vector3f clip = Transformed(point, camera->GetView() * projection, w);
    // A point behind the eye has no place on the screen: its division would mirror it into
    // the window, and the fit would take a board around the eye for one inside the view.
    if (w <= 0)
        return false;
    const float x = (clip.x / w + 1) * float(desc.width) / 2;
    const float y = (1 - clip.y / w) * float(desc.height) / 2;
    screen = Point(int(x), int(y));
    return true;
}

bool D3Scene::FindCell(const dxmath::Vector3f& corner, float size, const dxmath::Vector3f& origin,
                       const dxmath::Vector3f& direction, dxmath::Vector3f& found) const {
    const float half = size / 2;
    // Halves the cell and takes the first quarter the ray meets. There is no way back: if the
    // deeper search misses, the whole search answers false.
    for (const auto& [dx, dz] : {std::pair{0.0f, 0.0f}, {0.0f, half}, {half, 0.0f}, {half, half}}) {
        const dxmath::Vector3f a{corner.x + dx, corner.y, corner.z + dz};
        const dxmath::Vector3f b{a.x + half, corner.y, a.z + half};
        if (!D3FrameBoard::HitRectangle(a, b, origin, direction))
            continue;
        // A cell of 8 goes to 4, 2 and then 1, which is no longer above 1.1, so the answer is the
        // low corner of a quarter 0.5 wide. Its height is given as 0, whatever plane was searched.
        if (size > kSmallestCell)
            return FindCell(a, half, origin, direction, found);
        found = {a.x, 0, a.z};
        return true;
    }
    return false;
}

bool D3Scene::PointOnBoard(const Point& point, dxmath::Vector3f& found) const {
    dxmath::Vector3f origin, direction;
    if (!PickRay(point, origin, direction))
        return false;
    const float s = GetSquareSize();
    // Searches the whole board, eight squares from -4 to +4 both ways, in the level plane at the
    // drag height.
    return FindCell({-4 * s, float(dragPlaneHeight), -4 * s}, 8 * s, origin, direction, found);
}

std::int32_t D3Scene::GetSquareAtPoint(const Point& point) {
    dxmath::Vector3f origin, direction;
    if (!m_pBoard || !device || !PickRay(point, origin, direction))
        return -1;
    std::int32_t square = m_pBoard->PickSquare(origin, direction);
    // On a turned board the number is mirrored: square 0 becomes 63. A miss keeps its -1, which
    // must not be mirrored into 64.
    if (square >= 0 && link->IsBoardTurned())
        square = 63 - square;
    // The member is set on a miss as well, which clears the selection; the early return above
    // leaves it alone.
    selectedSquare = square;
    return square;
}

bool D3Scene::IsOverBorder(const Point& point) const {
    dxmath::Vector3f origin, direction;
    if (!m_pBoard || !device || !PickRay(point, origin, direction))
        return false;
    return m_pBoard->IsOverBorder(origin, direction);
}

// ---- Mouse ----

bool D3Scene::OnMouseButtonDown(const MouseEvent& event) {
    // The pad is asked first and the eye second, because they lie over the board. True means the
    // press is used up, and false lets the window go on with it, even when a camera drag has begun
    // here.
    if (navControl && navControl->OnMouseButtonDown(event))
        return true;
    if (eyeManager && eyeManager->HandleMousePress(event.GetPosPixel()))
        return true;
    const Point point = event.GetPosPixel();
    const std::uint16_t buttons = event.GetButtons();
    if (buttons == kRightButton) {
        dxmath::Vector3f found;
        if ((event.GetModifier() & kCtrlModifier) && PointOnBoard(point, found)) {
            // Ctrl with the right button makes the board point the camera's new target, at the
            // height it had, and stores it in hundredths: 2.5 becomes 250. When the point misses
            // the board, the press counts as an ordinary right click.
            const D3Vector target = camera->GetTarget();
            camera->SetTarget(found.x, target.y, found.z);
            if (designSettings) {
                designSettings->SetLookAtX(std::int32_t(found.x * 100));
                designSettings->SetLookAtY(std::int32_t(found.z * 100));
            }
            link->Repaint();
            return true;
        }
        // The right button is a switch: one press starts turning the camera and the next ends it.
        SetCameraDrag(!cameraDrag);
    } else if (buttons == kLeftButton) {
        dxmath::Vector3f found;
        // The left button turns the camera only from the border, since a press on the squares
        // belongs to the pieces. During a running drag it ends the drag.
        SetCameraDrag(!PointOnBoard(point, found) && IsOverBorder(point) && !cameraDrag);
    }
    // Both points start equal, so the first camera update after the press turns nothing.
    mousePoint = point;
    cursorPoint = point;
    return false;
}

void D3Scene::OnMouseButtonUp(const MouseEvent& event) {
    // The pad is told of every release, wherever the mouse is, or a button held while the mouse
    // slid away would keep repeating.
    if (navControl) {
        navControl->OnMouseButtonUp(event);
        navControl->StopRepeat();
    }
    // Only the left button's release ends the drag; one started by the right button goes on until
    // the next press.
    if (cameraDrag && event.GetButtons() == kLeftButton)
        SetCameraDrag(false);
}

void D3Scene::OnMouseMove(const MouseEvent& event) {
    if (navControl && navControl->OnMouseMove(event)) {
        link->Repaint();
        return;
    }
    if (!cameraDrag)
        return;
    cursorPoint = event.GetPosPixel();
    UpdateCamera();
    UpdateScissorRect();
    // The current point becomes the previous one after the camera has turned, so each event adds
    // just its own part of the movement.
    mousePoint = cursorPoint;
    link->Repaint();
}

// ---- State the window sets ----

void D3Scene::SetClockState(const SceneClockEvent& event) {
    // The room's clock and a board frame's own (the Turk's) take every event, its time as the
    // decimal value hhmmsshh.
    D3ClockEvent given;
    given.flags = std::int32_t(event.flags);
    // The hours, minutes and seconds are written side by side as digits, with hundredths always
    // 00: 3725 seconds, 1:02:05, becomes 1020500. A negative time is passed as -1, meaning that
    // there is none.
    given.time = event.time < 0 ? -1
                                : event.time / 3600 * 1000000 + event.time / 60 % 60 * 10000 +
                                      event.time % 60 * 100;
    given.side = event.side;
    given.stopped = event.stopped;
    if (clock)
        clock->SetClockState(given);
    if (m_pBoard)
        m_pBoard->SetClockState(given);
    // Only events with flag 0x10 change the texts; the others have been passed on to the clocks
    // above. Flag 0x01 chooses the first clock's text.
    if ((event.flags & 0x10) == 0)
        return;
    const bool first = (event.flags & 0x01) != 0;
    SString text;
    if (event.time < 0) {
        text = SString(first ? " 0:00:00" : "0:00:00");
    } else {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", event.time / 3600,
                      event.time / 60 % 60, event.time % 60);
        text = SString(buffer);
    }
    (first ? clockText1 : clockText2) = text;
    firstClockRunning = event.side == 0;
}

void D3Scene::SetEngineLine(const SceneEngineLine& line) {
    if (!eyeManager)
        return;
    // Done before the test for an empty line, so that even a line without moves lets the eye
    // become active again.
    eyeManager->SetIdleSuppressed(false);
    if (line.moves.empty())
        return;
    std::vector<std::int32_t> squaresOfLine;
    // At most three moves are used, each giving its start and target square, so the list holds up
    // to six squares. The score is passed on divided by 100: 135 becomes 1.35.
    for (std::size_t k = 0; k < std::min<std::size_t>(line.moves.size(), 3); ++k)
        squaresOfLine.insert(squaresOfLine.end(), {line.moves[k].from, line.moves[k].to});
    eyeManager->SetEngineLine(float(line.score) / 100, squaresOfLine);
}

void D3Scene::ToggleRoom() {
    roomShown = !roomShown;
    link->Repaint();
}

bool D3Scene::ToggleClockTexts() {
    clockTextsShown = !clockTextsShown;
    return clockTextsShown;
}

void D3Scene::KnockOverWhiteKingLater() {
    // One timer serves both kings, and the flags remember which are to fall. Asking for the second
    // before the timer fires starts it again, and both fall together.
    knockOverWhiteKing = true;
    kingTimer.Start(Link(this, static_cast<Link::Function>(&D3Scene::OnKingTimer)),
                    kKingTimerDelay);
}

void D3Scene::KnockOverBlackKingLater() {
    knockOverBlackKing = true;
    kingTimer.Start(Link(this, static_cast<Link::Function>(&D3Scene::OnKingTimer)),
                    kKingTimerDelay);
}

long D3Scene::OnKingTimer(void*) {
    // The timer is stopped and both flags are cleared, so each request knocks a king over once.
    kingTimer.Stop();
    if (knockOverWhiteKing)
        m_pBoard->KnockOverWhiteKing();
    if (knockOverBlackKing)
        m_pBoard->KnockOverBlackKing();
    knockOverWhiteKing = false;
    knockOverBlackKing = false;
    return 0;
}

// ---- Dragging and move animation ----

std::uint32_t D3Scene::Now() const {
    if (ticks)
        return ticks();
    using namespace std::chrono;
    // The cut to 32 bits wraps after about 49.7 days; differences taken as unsigned values stay
    // right across the wrap.
    return std::uint32_t(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::array<float, 2> D3Scene::SquareCentre(std::int32_t q) const {
    const float s = GetSquareSize();
    // The square number holds the file in q / 8 and the rank in q % 8. Number 12 is file 1, rank
    // 4, so its centre is at x = -2.5 and z = 0.5 squares.
    return {s * float(q / 8 - 4) + s / 2, s * float(q % 8 - 4) + s / 2};
}

void D3Scene::BeginDrag(std::int32_t square, const Point& point) {
    if (!m_pBoard)
        return;
    m_pBoard->BeginUserDrag();
    // The centre is taken from the mirrored number when the board is turned, and -1, no square, is
    // left as it is. The centre then has no meaning, but PlaceDraggedPiece returns before using
    // it.
    const std::int32_t q = square != -1 && link->IsBoardTurned() ? 63 - square : square;
    m_pBoard->SetDragSquare(square);
    m_pBoard->selectedSquare = square;
    m_pBoard->selectionShown = true;
    selectedSquare = square;
    draggedPiece = square < 0 ? 0 : GetPositionBytes()[square % 64];
    // Both heights go back to the board's level, since an earlier drag may have left others and
    // the mouse is matched against this plane.
    dragPlaneHeight = 0;
    m_pBoard->surfaceHeight = 0;
    mousePoint = point;
    selectedSquareCentre = SquareCentre(q);
}

void D3Scene::SetDragState(std::int32_t square, const Point& point) {
    // Just records the point. The piece itself is moved by PlaceDraggedPiece when the next picture
    // is prepared.
    selectedSquare = square;
    mousePoint = point;
    link->Repaint();
}

void D3Scene::EndDrag(bool placed) {
    if (!m_pBoard)
        return;
    m_pBoard->selectedSquare = -1;
    // A placed piece ends the selection and the drag. One that was not placed has its displacement
    // taken back, so it stands on its old square again; the character designs leave that out.
    if (placed) {
        selectedSquare = -1;
        m_pBoard->SetDragSquare(-1);
        if (!physicsOn)
            m_pBoard->surfaceHeight = 0;
        m_pBoard->ResetDisplacementsIfIdle();
        m_pBoard->EndUserDrag();
    } else if (!IsCharacterMode()) {
        m_pBoard->ResetDisplacements();
    }
    m_pBoard->RefreshPhysics(false);
    link->Repaint();
}

double D3Scene::DragArc(std::uint8_t piece, double d, double squareSize, bool knightJumps) {
    if (!IsKnight(piece) || !knightJumps)
        return 0;
    // A knight's jump is the diagonal of 1 by 2 squares, about 2.24 squares. The height rises to 4
    // half way and returns to 0 at the full jump; beyond it the piece is held at 0.5. Other pieces
    // slide at height 0.
    const double jump = std::sqrt(5.0) * squareSize;
    return d < jump ? 4 * std::sin(std::numbers::pi * d / jump) : 0.5;
}

void D3Scene::PlaceDraggedPiece() {
    dxmath::Vector3f point;
    if (selectedSquare < 0 || !PointOnBoard(mousePoint, point))
        return;
    // The offset is counted from the centre of the square where the drag began, not from the last
    // picture, so rounding does not add up.
    float dx = point.x - selectedSquareCentre[0];
    float dz = point.z - selectedSquareCentre[1];
    const bool jumps = !designSettings || designSettings->GetKnightJumps();
    float height =
        float(DragArc(draggedPiece, std::sqrt(dx * dx + dz * dz), GetSquareSize(), jumps));
    PieceContainer& pieces = m_pBoard->GetPieces();
    if (physicsOn)
        height += float(pieces.GetCollisionTop(draggedPiece)[1]);
    if (m_pBoard->IsTurned()) {
        dx = -dx;
        dz = -dz;
        height = -height;
    }
    // The old offset is read before the new one is stored. The distance travelled since the last
    // picture comes from the two, and would be 0 if they were swapped.
    const std::array<float, 3> old = pieces.GetPieceOffset(selectedSquare);
    pieces.SetPieceOffset(selectedSquare, dx, height, dz);
    if (physicsOn)
        m_pBoard->MovePieceBody(selectedSquare, dx, height, dz);
    pieces.SetTravelDistance(selectedSquare, std::hypot(dx - old[0], dz - old[2]));
}

int D3Scene::AnimationSteps(std::int32_t animationTime, double dx, double dz) {
    // Time 10 means no animation and gives 0 steps; a value outside 1 to 10 gives a single step.
    if (animationTime == 10)
        return 0;
    if (animationTime < 1 || animationTime > 9)
        return 1;
    // The longer way along one axis, in whole units, sets the number. With time 5 and a way of
    // 12.7, 12 / 5 = 2.4 is cut to 2 and gives 14 steps; time 9 gives 84, and a very short way
    // still gets 7.
    const double m = std::max(std::fabs(std::trunc(dx)), std::fabs(std::trunc(dz)));
    return 7 * int(std::trunc(std::max(1.0, m / double(10 - animationTime))));
}

bool D3Scene::AnimateMove(std::int32_t from, std::int32_t to, double arcHeight,
                          std::int32_t capturedSquare) {
    // The old priority is put back on both ways out. The whole glide runs inside this call, so the
    // window handles no input until it ends.
    const int previousPriority = UiThreadPriority::Get();
    UiThreadPriority::Set(UiThreadPriority::kAboveNormal);
    const std::array<float, 2> start = SquareCentre(from), end = SquareCentre(to);
    const double dx = end[0] - start[0], dz = end[1] - start[1];
    if (!m_pBoard) {
        UiThreadPriority::Set(previousPriority);
        return false;
    }
    // The glide works on a copy of the position, so the pieces stay where the animation puts them
    // even if the window already holds the position after the move.
    if (!glidePosition)
        glidePosition = std::make_unique<Board>(ShownBoard());
    m_pBoard->SetMovingSquare(capturedSquare);
    const std::int32_t time = fastAnimation    ? 10
                              : designSettings ? designSettings->GetAnimationTime()
                                               : 5;
    const int n = AnimationSteps(time, dx, dz);
    PieceContainer& pieces = m_pBoard->GetPieces();
    if (physicsOn && capturedSquare >= 0)
        pieces.ReleaseCapturedBody(capturedSquare);
    const std::uint8_t piece = GetPositionBytes()[from & 63];
    // Draws n + 1 pictures, from the start square to the target. The test for n > 0 skips the loop
    // for time 10 and keeps the divisions by n from dividing by zero.
    for (int k = 0; n > 0 && k <= n; ++k) {
        // The first and last thirds are shown longer, so the piece starts and lands gently. With n
        // = 14, steps 0 to 3 and 11 to 14 are slow.
        const bool slow = k < n / 3 || k > n - n / 3;
        // Half a sine wave: 0 at both ends and half of arcHeight in the middle.
        float h = float(std::sin(k * std::numbers::pi / n) * arcHeight / 2);
        if (physicsOn) {
            h += float(pieces.GetCollisionTop(piece)[1]);
            m_pBoard->MovePieceBody(from, float(k * dx / n), h, float(k * dz / n));
        }
        pieces.SetPieceOffset(from, float(k * dx / n), h, float(k * dz / n));
        const std::uint32_t began = Now();
        link->PaintNow();
        const std::uint32_t wait = slow ? kSlowStepMilliseconds : kStepMilliseconds;
        // Waits by watching the clock, counting the painting time as part of the step. The
        // unsigned difference stays right when the tick count wraps.
        while (Now() - began < wait) {
        }
    }
    m_pBoard->SetMovingSquare(-1);
    UiThreadPriority::Set(previousPriority);
    return true;
}

void D3Scene::AnimateMoveRecord(const Move& move) {
    // A move that goes nowhere is no move; it would otherwise clear its own square at the end.
    if (move.from == move.to)
        return;
    if (!glidePosition)
        glidePosition = std::make_unique<Board>(ShownBoard());
    // A reference into the glide's copy. It stays valid through AnimateMove, which makes a copy
    // only when there is none yet.
    Board& position = *glidePosition;
    double arc = IsKnight(position[move.from]) ? kKnightArc : 0;
    std::int32_t captured = -1;
    if (move.special & MoveFlag::kEnPassant) {
        // The pawn taken en passant stands on the target's file and the mover's rank: from 36 to
        // 29 gives 24 | 4 = 28. It is removed before the glide, while an ordinary victim stays
        // until its square is overwritten.
        captured = (move.to & ~7) | (move.from & 7);
        position[captured] = 0;
    } else if (move.special & MoveFlag::kCapture) {
        // A capturing piece is lifted over its victim, but a knight keeps its own arc.
        if (arc == 0)
            arc = kCaptureArc;
        captured = move.to;
    }
    // No capture square is named: nothing carries the taken piece away, so its body drops
    // beside the board rather than staying under the capturing piece.
    AnimateMove(move.from, move.to, arc, captured);
    // The glide ends with the piece still counted on its old square, drawn at an offset. The
    // position is changed and the offset cleared with no picture between them, or the piece would
    // jump back for a moment.
    position[move.to] = position[move.from];
    position[move.from] = 0;
    if (m_pBoard)
        m_pBoard->GetPieces().SetPieceOffset(move.from, 0, 0, 0);
}

void D3Scene::OnMovePlayed(const Move& move, const Move& secondMove) {
    // The eye is told before any animation, so it can follow the move while it runs.
    if (eyeManager)
        eyeManager->OnMoves(move.from, move.to);
    const std::array<float, 2> target = SquareCentre(move.to);
    link->SetMoveSoundPosition(target[0], 0, target[1]);
    // The character designs act out the moves in the board frame, so the scene's own glide must
    // not run as well.
    if (IsCharacterMode() && m_pBoard) {
        m_pBoard->PlayMoves(GetPositionBytes(), move, secondMove);
        return;
    }
    // The steps are played in order, each on the position the one before left in the glide's copy.
    // That copy stays until ShowPosition brings the window's own.
    const MovePlan plan(move, secondMove);
    for (const Move& step : plan.Moves())
        AnimateMoveRecord(step);
}

void D3Scene::SetMoveSoundPoints(std::int32_t from, std::int32_t to) {
    const std::array<float, 2> a = SquareCentre(from), b = SquareCentre(to);
    link->SetMoveSoundPosition(a[0], 0, a[1]);
    // The direction is the way from the start to the target and is not brought to length 1.
    link->SetMoveSoundDirection(b[0] - a[0], 0, b[1] - a[1]);
}

// ---- The watching eye ----

bool D3Scene::ShowsEye() const {
    return eyeManager && IsEyeActive() && !IsCharacterMode();
}

// The board and its pieces as the eye's lens sees them, drawn into the eye-view panel.
void D3Scene::RenderEyeView() {
    if (!eyeManager || !IsEyeActive())
        return;
    plat::gl::Matrix worldBefore;
    // The panel sets matrices of its own. They are all set back at the end, even if BeginRender
    // failed, because DrawScene reads its world matrix from the device.
    device->GetTransform(plat::gl::kWorld, worldBefore);
    EyeViewPanel& panel = eyeManager->GetViewPanel();
    if (panel.BeginRender(device, eyeManager->GetLookMatrix()) >= 0) {
        panel.SetTransforms(device);
        // Opaque black: the panel's picture is laid over the scene as it is.
        device->Clear(0xFF000000, 1);
        GetDXRuntime()->SetTexCoordIndex(0, 0);
        BoardPass(false);
        PiecesPass(PieceRecord(panel.GetView(), true));
        panel.EndRender(device);
    }
    device->SetTransform(plat::gl::kView, camera->GetView());
    device->SetTransform(plat::gl::kProjection, projection);
    device->SetTransform(plat::gl::kWorld, worldBefore);
}

// Over the finished picture: the screen quad writes no depth, so the scene drawn after it would
// cover it.
void D3Scene::DrawEyePanel() {
    // Also left out of high-resolution screenshots, which clear showBoardFrame while they draw.
    if (ShowsEye() && showBoardFrame)
        eyeManager->DrawPanel();
}

void D3Scene::RenderEye() {
    if (ShowsEye())
        eyeManager->Render(world, camera->GetView(), projection);
}

void D3Scene::PrepareEyeNewGame() {
    if (eyeManager)
        eyeManager->OnNewGame();
}

// ---- Hover, notices and the design's sounds ----

std::int32_t D3Scene::GetHoverSquare(const Point&) {
    // Hovering picks no square here: the frame's highlight is cleared and -1 returned, whatever
    // the point.
    if (m_pBoard)
        m_pBoard->selectedSquare = -1;
    return -1;
}

void D3Scene::PassToBoardNotice(const SString& text) {
    if (m_pBoard)
        m_pBoard->OnSceneNotify(text);
}

void D3Scene::PassToBoardRecord(const Link& record) {
    if (m_pBoard)
        m_pBoard->SetCharacterView(record);
}

bool D3Scene::PlayEnvironmentSound(std::int32_t sound, float x, float y, float z) {
    // False tells the caller that nothing was played because the design has these sounds switched
    // off.
    if (!designSettings || !designSettings->GetEnviromentSounds())
        return false;
    return link->PlaySoundAt(sound, x, y, z);
}
