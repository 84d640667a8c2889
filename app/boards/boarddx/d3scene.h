#pragma once
// D3Scene: the three-dimensional scene of one accelerated board window. The window creates
// exactly one and talks to it through a handful of calls per frame and per input event; the
// scene owns and drives what is drawn: the board frame of the current design with its pieces,
// the orbiting camera and the light's camera, the stencil shadow volumes, the environment
// textures, the eye manager and the physics world of the falling pieces. It owns the device
// objects' life cycle of all of them, the animation step, the drawing passes, turns mouse input
// into camera moves and board picks, and never calls its window: every request goes through
// the window's scene link.
//
// The scene's world is in the board frame's units: square q (file q / 8, rank q mod 8) has
// its centre at (S (file - 4) + S/2, 0, S (rank - 4) + S/2), White's first rank on the
// negative-z side. The piece meshes of the data folder are one unit a square: they are drawn
// scaled by S, and their falls are computed in their own units.
#include "app/boards/boarddx/d3frameboard.h"
#include "app/boards/boarddx/d3frameroom.h"
#include "app/boards/boarddx/d3navcontrol.h"
#include "app/boards/boarddx/d3scenelink.h"
#include "app/boards/boarddx/scenemirror.h"
#include "app/game/d3clocks/d3frameanaclock.h"
#include "app/game/d3physics/physicsbody.h"
#include "app/game/d3physics/physicsworld.h"
#include "app/game/d3scene/d3object.h"
#include "app/game/d3scene/renderparams.h"
#include "app/game/d3scene/shadowmapper.h"
#include "app/game/d3scene/shadowvolume.h"
#include "app/game/direct3d/devicecaps.h"
#include "app/game/direct3d/dxmath.h"
#include "app/game/direct3d/orbitcamera.h"
#include "app/game/direct3d/texturefont.h"
#include "app/game/eye/eyemanager.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "framework/draw/geometry.h"
#include "framework/window/timer.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class BoardSounds3D;
class D3DesignSettings;
class DepthOfFieldEffect;
class Move;
class MouseEvent;

// A clock event: the flags (0x10 a clock event at all, 0x01 the first clock's time), the time
// in seconds (-1: none), the side whose clock runs (0 White) and whether the clocks stopped.
struct SceneClockEvent {
    std::uint32_t flags = 0;
    std::int32_t time = 0;
    std::int32_t side = 0;
    bool stopped = false;
};

// One move of an engine's line for the eye: from and to square.
struct SceneLineMove {
    std::int32_t from = 0;
    std::int32_t to = 0;
};

// An engine's evaluated line: its score in centipawns and its moves, best first.
struct SceneEngineLine {
    std::int16_t score = 0;
    std::vector<SceneLineMove> moves;
};

class D3Scene : public LinkHdl {
public:
    // The light stands here; the light camera looks from it at the board's centre.
    static constexpr float kLightPosition[3] = {-20.0f, 30.0f, 0.0f};
    // The square size when there is no board frame.
    static constexpr float kSquareSizeWithoutFrame = 2.0f;
    // The king timer's delay before a lost king is knocked over.
    static constexpr unsigned long kKingTimerDelay = 2000;
    // The result of a missing or failing environment texture.
    static constexpr plat::gl::Result kMissingTexture = plat::gl::Result(0x8200000B);
    // The information message of a missing texture file.
    static constexpr std::int32_t kMissingFileMessage = 57;
    // The design settings' default camera, for a scene without settings.
    static constexpr double kDefaultPitchDegrees = 44;
    static constexpr double kDefaultDistance = 30;
    static constexpr std::int32_t kDefaultFieldOfView = 10;
    // The background behind the board.
    static constexpr std::uint32_t kBackground = 0xFF203040;
    // The squares' texture in the 3-D data folder: a dark and a light texel.
    static constexpr const char* kSquaresTexture = "boardsquares.png";
    // The light the shadows are cast from, as a direction towards it.
    static constexpr float kLight[3] = {0.4f, 1.0f, 0.3f};
    // How far from the board's centre the shadow map's light stands along kLight, in squares.
    static constexpr float kLightDistance = 14.0f;
    // How high above its square a piece starts to fall, in squares.
    static constexpr float kDropHeight = 1.5f;
    // The catalog message of a design whose pieces are missing or damaged.
    static constexpr std::int32_t kMissingPiecesMessage = 3107;
    // The pointers of the camera drag (the system's size-all and arrow).
    static constexpr unsigned kSizeAllPointer = 32644;
    static constexpr unsigned kArrowPointer = 32512;
    // The mouse buttons and modifiers as the window framework gives them.
    static constexpr std::uint16_t kLeftButton = 1;
    static constexpr std::uint16_t kRightButton = 4;
    static constexpr std::uint16_t kCtrlModifier = 0x2000;
    // The steps of FitBoardInView's phases.
    static constexpr int kFitSteps = 100;

    // A scene of the window's link (not owned), the design settings view (not owned; null:
    // the designs' defaults), the device's capabilities (not owned; may be null), a value
    // the scene keeps for its subclasses and the window's render parameters (not owned).
    D3Scene(D3SceneLink* link, D3DesignSettings* designSettings, const DeviceCaps* deviceCaps,
            std::int32_t constructionValue, RenderParams* renderParams);
    // Writes the camera back to the design settings.
    virtual ~D3Scene();
    D3Scene(const D3Scene&) = delete;
    D3Scene& operator=(const D3Scene&) = delete;

    // ---- The virtual operations ----
    // Builds the owned objects: the physics world when "Physics" is on, the shadow volume in
    // shadow mode 3, the board frame, the clock, the camera from the design's view, the king
    // timer and the eye manager when the folder "3d/Eye" exists.
    virtual void Init();
    // The character designs' position; nothing here.
    virtual void SetCharacterPosition(const std::uint8_t*) {}
    // The window's current and highest frame rates, drawn in the corner.
    virtual void SetCounters(double current, double highest);
    // The side at the bottom for the character designs; nothing here.
    virtual void ApplyBoardSide() {}
    // Whether the pieces are ready to be drawn.
    virtual bool QueryBoardReady() const;
    // The camera turned by pi around its target, the board's turned flag in the link and the
    // board frame toggled, then a repaint.
    virtual void TurnBoard();
    // The link's position, one piece code per square.
    virtual const std::uint8_t* GetPositionBytes() const;
    // The board seen from White's side (black false: the eye on the negative-z side) or from
    // Black's: yaw + pi when the eye is on the other side; nothing without a camera.
    virtual void ViewFromSide(bool black);
    // The eye manager's square hook, when there is an eye manager.
    virtual void NotifyEyeSquare(std::int32_t square);
    virtual void SetEyeLookSquares(std::int32_t a, std::int32_t b);
    virtual void CreateShadowVolume();
    // The board frame of the current design.
    virtual void CreateBoardFrame();
    // The room design's clock: "quarnroom" has the analogue clock.
    virtual void CreateClock();
    // The room of the design: the Mia or the Turk room in their designs, else the room
    // design's (empty in the other designs).
    virtual std::unique_ptr<D3FrameRoom> CreateRoom();
    virtual void UpdateCharacterShadow() {}
    // The pieces mirrored in the board's reflecting surface, in the mirror's ambient light,
    // clipped to the surface where the device has four clip planes.
    void RenderReflection();
    // The plane (a, b, c, d) through three points, its normal (b - a) x (c - a) made unit;
    // the matrix that reflects about a plane of unit normal.
    static std::array<float, 4> PlaneFromPoints(const dxmath::Vector3f& a,
                                                const dxmath::Vector3f& b,
                                                const dxmath::Vector3f& c);
    static plat::gl::Matrix ReflectionMatrix(const std::array<float, 4>& plane);
    // The character rooms' mirroring table at the end of the main pass: its picture on the
    // table (shadow-map mode: blended by its colour); nothing without a mirror.
    void DrawMirror(const plat::gl::Matrix& view, const plat::gl::Matrix& projectionOfPass);
    SceneMirror* GetMirror() const { return mirror.get(); }
    // The pieces' stencil volumes, each at its volume matrix (nothing without a volume).
    virtual void RenderShadowVolumes();
    // The volumes counted into the stencil: in one pass with the two-sided stencil, else in
    // two, one per face direction.
    void RenderStencilShadows();
    // The quad that darkens the board where a volume's count is left.
    void DrawShadowQuad();

    // ---- Device life cycle ----
    void SetDevice(plat::gl::Device* value);
    plat::gl::Device* GetDevice() const { return device; }
    plat::gl::Result InitDeviceObjects();
    plat::gl::Result RestoreDeviceObjects();
    plat::gl::Result InvalidateDeviceObjects();
    // Releases every device object; a second call finds nothing to release.
    plat::gl::Result DeleteDeviceObjects();
    bool AreDeviceObjectsReady() const { return deviceObjectsReady; }
    // The environment textures of the design's folder: 0, or kMissingTexture when a required
    // one is missing or fails.
    plat::gl::Result LoadEnvironmentTextures();
    // Whether the file exists; a missing one shows message 57 with its path.
    static bool CheckFileExists(const std::filesystem::path& path);
    // Whether the picture's width and height are within the device's largest texture.
    bool TextureFits(const std::filesystem::path& path) const;
    // Loads the mesh file into the object on the device; whether it has a mesh now.
    static bool CreateObject(plat::gl::Device* device, D3Object& object,
                             const std::filesystem::path& path);
    bool HasWhiteSphereMap() const { return sphereMapWhite != nullptr; }
    bool HasBlackSphereMap() const { return sphereMapBlack != nullptr; }
    bool HasSceneryMap() const { return sceneryMap != nullptr; }
    bool HasShadowQuad() const { return shadowQuad != nullptr; }
    // How many device objects were released since construction.
    int GetReleaseCount() const { return releases; }

    // ---- One frame ----
    // The animation step: the piece physics for gaps below a second, the eye manager.
    void FrameMove(double elapsedSeconds);
    void PreRenderScene();
    plat::gl::Result ClearViewport();
    plat::gl::Result BeginScene();
    plat::gl::Result RenderScene();
    plat::gl::Result EndScene();
    void PostRenderScene();
    // The lights and the ambient grey.
    void CreateLight();
    // The projection for the back buffer's aspect and the design's field of view.
    void UpdateProjection();
    // The far plane of the design: 1200 "air", 410 "turk", 400 "mia", 350 a room design or
    // "egypt", else 160; the near plane 1.0.
    double GetFarPlane() const;
    double GetNearPlane() const { return 1.0; }
    // Re-reads the design's settings after the user changed them.
    void ApplySettings();
    // Renders the scene at tiles x tiles times the window's size, one window-sized tile a
    // frame through a shifted projection, and saves the picture as a JPEG file; false when
    // the picture cannot be made or saved.
    bool SaveHighResolutionScreenshot(const SString& path, int tiles);
    const plat::gl::Matrix& GetProjection() const { return projection; }
    // The field of view of the design's "FieldOfView": ((20 - v) / 80 + 0.12) x pi.
    static double FieldOfViewOf(std::int32_t setting);
    std::uint32_t GetClearColour() const { return clearColour; }
    void SetClearColour(std::uint32_t argb) { clearColour = argb; }
    bool IsShowingBoardFrame() const { return showBoardFrame; }

    // ---- Camera ----
    OrbitCamera& GetCamera() { return *camera; }
    const OrbitCamera& GetCamera() const { return *camera; }
    const OrbitCamera& GetLightCamera() const { return *lightCamera; }
    void MoveTargetX(double delta);
    void MoveTargetY(double delta);
    void MoveTargetZ(double delta);
    void AddPitch(double radians);
    void AddYaw(double radians);
    void SetDistance(double value);
    void Zoom(double factor);
    // Sets yaw, pitch and distance and stores them in the design's view.
    void SetCameraView(double yaw, double pitch, double distance);
    void SetCameraTarget(double x, double y, double z);
    std::array<double, 3> GetCameraAngles() const;
    std::array<double, 3> GetCameraTarget() const;
    // Centres the camera on the board and zooms until the board's corners just fit.
    void FitBoardInView();
    void SetCameraDrag(bool on);
    bool IsCameraDragged() const { return cameraDrag; }
    // After a camera change: the board sounds' listener follows the eye, the drag turns the
    // camera, and the view is stored in the design settings.
    void UpdateCamera();
    // The design's view: "ViewAngleX" and "ViewAngleY" in whole degrees, "ViewRadius".
    void StoreCameraView() const;
    // The scissor rectangle: the board's corners on the screen.
    void UpdateScissorRect();
    const std::array<std::int32_t, 4>& GetScissorRect() const { return scissorRect; }
    void SetBoardSounds(BoardSounds3D* value) { boardSounds = value; }
    void SetDepthOfField(DepthOfFieldEffect* value) { depthOfField = value; }
    // The blur of the depth of field at the eye's distance d from the centre (at least 1):
    // (50 - d) / 5.5 + 1.
    float DepthOfFieldBlur() const;
    // The eye's distance to the nearest piece's middle, or to the board's centre.
    float NearestPieceDistance() const;

    // ---- Geometry and picking ----
    // The ray through the window point in world space; false without a size.
    bool PickRay(const Point& point, dxmath::Vector3f& origin, dxmath::Vector3f& direction) const;
    // The window point where the world point is drawn; false without a device or for a point
    // behind the eye.
    bool ProjectToScreen(const dxmath::Vector3f& point, Point& screen) const;
    // The corner of the smallest cell of the squares' area the ray through the point crosses
    // (y 0); false when it misses the area.
    bool PointOnBoard(const Point& point, dxmath::Vector3f& found) const;
    // The square under the point (-1 without a board frame or device, or off the squares),
    // mapped for a turned board.
    std::int32_t GetSquareAtPoint(const Point& point);
    bool IsOverBorder(const Point& point) const;
    float GetSquareSize() const;

    // ---- Mouse ----
    // A press: the right button with Ctrl on the squares moves the camera's target there; the
    // right button otherwise toggles the camera drag; the left button drags the camera from
    // the board's border. True when the press was taken.
    bool OnMouseButtonDown(const MouseEvent& event);
    void OnMouseButtonUp(const MouseEvent& event);
    void OnMouseMove(const MouseEvent& event);

    // ---- State the window sets ----
    // The clock texts: an event without 0x10 changes nothing.
    void SetClockState(const SceneClockEvent& event);
    const SString& GetClockText(int clock) const { return clock == 1 ? clockText1 : clockText2; }
    bool IsFirstClockRunning() const { return firstClockRunning != 0; }
    // The engine's line for the eye: its first three moves at most.
    void SetEngineLine(const SceneEngineLine& line);
    void ToggleRoom();
    bool IsRoomShown() const { return roomShown; }
    bool ToggleClockTexts();
    void KnockOverWhiteKingLater();
    void KnockOverBlackKingLater();
    long OnKingTimer(void* = nullptr);
    static bool IsKnight(std::uint8_t piece) { return piece == 3 || piece == 11; }
    bool IsEyeActive() const;
    bool IsMirrorTableOn() const;
    D3FrameBoard* GetBoardFrame() const { return m_pBoard.get(); }
    EyeManager* GetEyeManager() const { return eyeManager.get(); }
    // The eye's part of the window's new-game preparation: it turns back to the board's middle.
    void PrepareEyeNewGame();
    PhysicsWorld* GetPhysicsWorld() const { return physicsWorld.get(); }
    D3FrameRoom* GetRoom() const { return room.get(); }
    D3FrameAnaClock* GetClock() const { return clock.get(); }
    D3NavControl* GetNavControl() const { return navControl.get(); }
    // The scene made last (null: none).
    static D3Scene* GetCurrentScene();

    // ---- Hover, notices and the design's sounds ----
    // The square under a hovering pointer: none; the board frame's selection ring is cleared.
    std::int32_t GetHoverSquare(const Point& point);
    // The text for the board frame (the product layer's entry line).
    void PassToBoardNotice(const SString& text);
    // The owner's view link for the board frame's character.
    void PassToBoardRecord(const Link& record);
    // A sound of the scene at (x, y, z) through the window, when the design's
    // "EnviromentSounds" is on; whether it was played.
    bool PlayEnvironmentSound(std::int32_t sound, float x, float y, float z);
    // The window point the drag and the picking follow.
    void SetMousePoint(const Point& point) { mousePoint = point; }

    // ---- The pieces ----
    // The position to show: the pieces fall onto it when "Physics" is on.
    void ShowPosition();
    void SetPhysics(bool on);
    bool HasPieceMeshes() const { return piecesLoaded; }
    // Where the piece of the square stands, in squares: the foot's height above the board
    // (0 without physics) and its place.
    std::array<float, 3> GetPiecePlace(int square) const;
    void StepPhysics(double seconds);
    // Whether the shadows come from the shadow map (mode 2 on a device that made it).
    bool UsesShadowMap() const;
    // The window's shadow mode: 1 pre-rendered, 2 shadow map, 3 stencil volumes, 4 depth of
    // field, any other none.
    std::int32_t GetShadowMode() const { return shadowMode; }
    void SetShadowMode(std::int32_t mode) { shadowMode = mode; }
    // The window's device statistics line, drawn under the frame rate.
    void SetDeviceStatistics(const SString& text) { deviceStatistics = text; }
    void SetDeviceCaps(const DeviceCaps* value) { deviceCaps = value; }

    // ---- Bump mapping ----
    // The bump-map format the design's pieces are drawn with: 60 (V8U8), 61 (L6V5U5) or 62
    // (X8L8V8U8) once InitDeviceObjects has found the device able to draw it; 0 when the
    // design asks for none (only "metal" asks) or the device cannot.
    std::uint32_t GetBumpFormat() const { return bumpWanted ? bumpFormat : 0; }
    bool UsesBumpMapping() const { return GetBumpFormat() != 0; }
    // The last format of 60, 61, 62 whose texture the device makes and whose stage
    // operation it has (bump-environment mapping for 60, its luminance variant for the
    // others); 0 without either operation or any such format.
    using TextureFormatCheck = std::function<bool(std::uint32_t format)>;
    static std::uint32_t ChooseBumpFormat(const DeviceCaps& caps,
                                          const TextureFormatCheck& creatable);
    // The frames drawn so far.
    int GetFrameCount() const { return frames; }

    // ---- Dragging and move animation ----
    // The milliseconds of a clock the glide's steps are timed by (tests inject theirs).
    using TickSource = std::function<std::uint32_t()>;
    void SetTickSource(TickSource source) { ticks = std::move(source); }
    // The longest and shortest glide step, and the knight's and a capture's arc heights.
    static constexpr std::uint32_t kSlowStepMilliseconds = 40;
    static constexpr std::uint32_t kStepMilliseconds = 20;
    static constexpr double kKnightArc = 8;
    static constexpr double kCaptureArc = 3;
    // The window starts, follows and ends a drag of the square's piece with the mouse.
    void BeginDrag(std::int32_t square, const Point& point);
    void SetDragState(std::int32_t square, const Point& point);
    void EndDrag(bool placed);
    std::int32_t GetSelectedSquare() const { return selectedSquare; }
    // The steps of a glide by dx and dz (whole squares times S) at the "AnimationTime" t:
    // 7 x trunc(max(1, m / (10 - t))) for t in 1..9, m the larger of |dx| and |dz| each
    // truncated; none at 10 (the piece is simply on its target); one (a jump in two frames)
    // for any other t.
    static int AnimationSteps(std::int32_t animationTime, double dx, double dz);
    // The height of the dragged piece d away from its square: a knight's arc of 4 over one
    // knight's jump L, 0.5 beyond it; 0 for other pieces or with "KnightJumps" off.
    static double DragArc(std::uint8_t piece, double d, double squareSize, bool knightJumps);
    // Glides the piece of from to to in steps along a sine arc of the height, the captured
    // square marked (-1 none), the window painted after every step; false without a board
    // frame.
    bool AnimateMove(std::int32_t from, std::int32_t to, double arcHeight,
                     std::int32_t capturedSquare);
    // One move glided: a knight jumps, a capture arcs, en passant clears the taken pawn
    // first; the position shows the move afterwards.
    void AnimateMoveRecord(const Move& move);
    // A move (and its second part, castling's rook) was played: glided in the order that
    // keeps the squares free.
    void OnMovePlayed(const Move& move, const Move& secondMove);
    // The move sound's place: the from-square's centre, towards the to-square.
    void SetMoveSoundPoints(std::int32_t from, std::int32_t to);
    // Every held repeat of the navigation pad ends (a button's release in the window).
    void StopNavigation() {
        if (navControl)
            navControl->StopRepeat();
    }
    // Glides placed at once ("AnimationTime" 10) while set.
    void SetFastAnimation(bool on) { fastAnimation = on; }
    // The per-frame placement of the pieces: the shown position, the knights' turns, the
    // dragged piece under the mouse, the world matrix and, in shadow mode 3, the volumes.
    void UpdatePiecePlacement();
    // The 64 stencil volumes of the pieces: each piece's volume for the light in its own
    // space; an empty square's is cleared.
    void UpdateShadowVolumes();

private:
    // The watching eye: shown when "Eye" is on outside the character designs; its view of the
    // board drawn into its panel before the frame, the panel and the eye drawn in the frame.
    bool ShowsEye() const;
    void RenderEyeView();
    void DrawEyePanel();
    void RenderEye();

    double DesignFieldOfView() const;
    void ReadCameraFromDesign();
    std::uint32_t Grey(std::int32_t value) const;
    std::filesystem::path DesignFolder() const;
    bool IsRoomDesign() const;
    bool IsCharacterMode() const;
    // Keeps bump mapping wanted only where the device can draw it, and chooses its format.
    void DetectBumpFormat();
    std::uint32_t bumpFormat = 0;
    bool bumpWanted = false;
    SString DesignName() const;
    plat::gl::Texture* LoadTexture(const std::filesystem::path& path, bool& failed);
    void ReleaseTexture(std::unique_ptr<plat::gl::Texture>& texture);
    // The main pass; skipExtras leaves out the block, the sides and the board.
    void DrawScene(bool skipExtras);
    void MirrorPasses();
    void BoardPass(bool translucent);
    void PiecesPass(const PiecePassRecord& record);
    void MarkBoardInStencil();
    // Whether the board frame has no board texture of its own, so the scene draws its squares.
    bool DrawsOwnSquares() const;
    bool UsesStencilShadows() const;
    Board ShownBoard() const;
    // The centre of board square q (file q / 8, rank q mod 8) for the square size.
    std::array<float, 2> SquareCentre(std::int32_t q) const;
    // The dragged piece follows the mouse point.
    void PlaceDraggedPiece();
    std::uint32_t Now() const;
    plat::gl::Matrix VolumeMatrix(int square) const;
    void SetMirrorClipPlanes();
    BoardPassRecord BoardRecord(bool translucent) const;
    PiecePassRecord PieceRecord(const plat::gl::Matrix& view, bool withMaps) const;
    EffectPassRecord EffectRecord(plat::gl::Effect* effect, const plat::gl::Matrix& view,
                                  const plat::gl::Matrix& projectionOfPass, bool shadowPass) const;
    plat::gl::Matrix LightView() const;
    plat::gl::Matrix LightProjection() const;
    void ShadowMapPrePass();
    void ShadowMapScenePass();
    void ClockAndRoomEffectPasses(const EffectPassRecord& record);
    void BlendedRoomPass();
    void DrawSquares();
    void DrawPieceLetters();
    void DrawFrameRate();
    bool HasDesignFolder() const;
    bool HasEveryPieceMesh() const;
    bool LoadPieceMeshes();
    bool LoadDesignPieces();
    bool LoadDataFolderPieces();
    D3Object* PieceMesh(std::uint8_t code) const;
    // The world matrix of the piece of the square in one-unit squares: its body's when it
    // falls, else the square's; and the same in the scene's world.
    plat::gl::Matrix UnitPieceMatrix(int square) const;
    plat::gl::Matrix PieceMatrix(int square) const;
    void DrawPieceMeshes(ShadowMapper* mapper = nullptr);
    SceneLight ShadowLight() const;
    void DropPieces();
    void EndPhysics();
    void TurnCameraByDrag();
    bool FindCell(const dxmath::Vector3f& corner, float size, const dxmath::Vector3f& origin,
                  const dxmath::Vector3f& direction, dxmath::Vector3f& found) const;

    D3SceneLink* link;

protected:
    // The board frame of the current design, made by CreateBoardFrame.
    std::unique_ptr<D3FrameBoard> m_pBoard;

private:
    plat::gl::Device* device = nullptr;
    Timer kingTimer;
    bool knockOverBlackKing = false;
    bool knockOverWhiteKing = false;
    plat::gl::Matrix projection = plat::gl::Matrix::Identity();
    plat::gl::Matrix world = plat::gl::Matrix::Identity();
    std::unique_ptr<OrbitCamera> camera;
    std::unique_ptr<OrbitCamera> lightCamera;
    std::int32_t selectedSquare = -1;
    Point mousePoint;
    // The mouse's point of the move the drag follows.
    Point cursorPoint;
    bool cameraDrag = false;
    std::array<float, 2> selectedSquareCentre{};
    std::array<float, 3> lightPosition{kLightPosition[0], kLightPosition[1], kLightPosition[2]};
    double dragPlaneHeight = 0;
    double fieldOfView = 0;
    std::uint8_t draggedPiece = 0;
    bool deviceObjectsReady = false;
    D3DesignSettings* designSettings;
    const DeviceCaps* deviceCaps;
    std::int32_t constructionValue;
    std::uint32_t ambientColour = 0;
    std::uint32_t mirrorAmbientColour = 0;
    std::unique_ptr<plat::gl::Texture> sphereMapWhite;
    std::unique_ptr<plat::gl::Texture> sphereMapBlack;
    std::unique_ptr<plat::gl::Texture> sceneryMap;
    std::unique_ptr<plat::gl::Texture> sceneryClockMap;
    std::unique_ptr<plat::gl::VertexBuffer> shadowQuad;
    std::int32_t lastShadowMode = 0;
    std::int32_t shadowMode = 1;
    SString deviceStatistics;
    std::unique_ptr<ShadowVolume> shadowVolume;
    bool roomShown = true;
    SString clockText1;
    SString clockText2;
    std::uint8_t firstClockRunning = 1;
    bool clockTextsShown = true;
    std::array<std::int32_t, 4> scissorRect{};
    std::unique_ptr<plat::gl::Texture> cubeMap;
    std::unique_ptr<plat::gl::Texture> blackCubeMap;
    plat::gl::Matrix shadowMapProjection = plat::gl::Matrix::Identity();
    std::array<float, 3> lastEyePosition{};
    bool showBoardFrame = true;
    bool errorShown = false;
    std::unique_ptr<PhysicsWorld> physicsWorld;
    // The room around the board and its clock; the room's obstacles leave the world first.
    std::unique_ptr<D3FrameRoom> room;
    std::unique_ptr<D3FrameAnaClock> clock;
    // The navigation pad over the scene's corner.
    std::unique_ptr<D3NavControl> navControl;
    // The mirroring table of the character rooms (null in the other designs).
    std::unique_ptr<SceneMirror> mirror;
    BoardSounds3D* boardSounds = nullptr;
    std::uint32_t clearColour = kBackground;
    SurfaceDescription backBufferDesc;
    RenderParams* renderParams;
    std::unique_ptr<EyeManager> eyeManager;
    DepthOfFieldEffect* depthOfField = nullptr;

    // The drawing of the plain board until the designs draw their own.
    plat::gl::Texture* squares = nullptr;
    std::unique_ptr<plat::gl::Texture> ownSquares;
    std::unique_ptr<TextureFont> pieceFont;
    std::unique_ptr<TextureFont> statsFont;
    double currentFrameRate = 0;
    int frames = 0;
    int releases = 0;
    // The meshes of the data folder by piece kind (1 king ... 6 pawn) and colour.
    std::array<std::array<std::unique_ptr<D3Object>, 2>, 7> pieceMeshes;
    bool piecesLoaded = false;
    bool usesDesignPieces = false;
    bool physicsOn = false;
    // A falling piece's body and its mesh's centre (the body is a box round the mesh).
    struct FallingPiece {
        std::unique_ptr<PhysicsBody> body;
        std::array<float, 3> centre{};
    };
    std::array<FallingPiece, 64> falling;
    TickSource ticks;
    // Where each square's shadow volume is drawn, set with the volumes.
    std::array<plat::gl::Matrix, 64> volumeMatrices{};
    bool fastAnimation = false;
    // The position the glide shows while it runs (null: the link's).
    std::unique_ptr<Board> glidePosition;

protected:
    // ---- What a scene with a character reads and replaces ----
    D3SceneLink* GetSceneLink() const { return link; }
    D3DesignSettings* GetDesignSettings() const { return designSettings; }
    // Whether the design seats a character at the board (its Mia or Turk flag).
    bool InCharacterMode() const { return IsCharacterMode(); }
    ShadowVolume* GetShadowVolume() const { return shadowVolume.get(); }
    void SetShadowVolume(std::unique_ptr<ShadowVolume> volume) { shadowVolume = std::move(volume); }
    // The board frame's own animation for the frame's elapsed seconds (a character at the
    // board); nothing here.
    virtual void FrameMoveBoardFrame(double) {}
};
