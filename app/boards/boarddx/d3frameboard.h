#pragma once
// D3FrameBoard: the board frame of the accelerated board's scene. It holds the measures of the
// board taken from the design (square size S, the surface's half extent K, the rim depth d),
// owns the pieces that stand on it (PieceContainer), builds the board's geometry from them (the
// floor, the surface grid with its rim, the walls and the block under the board, the selection
// ring) and answers which square a pick ray crosses. The character designs derive their frames from
// it.
#include "app/boards/boarddx/chessmencontainer.h"
#include "app/chess/move.h"
#include "app/core/data/boardmarks.h"
#include "app/game/d3physics/physicsbody.h"
#include "app/game/d3scene/d3frame.h"
#include "app/game/direct3d/dxmath.h"
#include "app/game/direct3d/texturefont.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct D3ClockEvent;
class D3DesignSettings;
class D3SceneryParams;
class DXRuntime;
class RenderParams;

// The records the scene hands to the frame's drawing passes, by value.
// The board pass: the world matrix, the white and the black sphere map, and whether the board
// is drawn translucent over the mirrored pieces.
struct BoardPassRecord {
    plat::gl::Matrix world = plat::gl::Matrix::Identity();
    plat::gl::Texture* whiteSphereMap = nullptr;
    plat::gl::Texture* blackSphereMap = nullptr;
    bool translucent = false;
};

// The block and side passes: the world matrix and whether the scene's clip planes bound the
// reflection the block is drawn for.
struct BlockPassRecord {
    plat::gl::Matrix world = plat::gl::Matrix::Identity();
    bool clipPlanes = false;
};

// The piece passes: the three matrices, the white and the black environment texture, whether
// the pieces are drawn mirrored below the board, and the two further textures of the designs
// that draw a second walk (their chrome maps).
struct PiecePassRecord {
    plat::gl::Matrix world = plat::gl::Matrix::Identity();
    plat::gl::Matrix view = plat::gl::Matrix::Identity();
    plat::gl::Matrix projection = plat::gl::Matrix::Identity();
    plat::gl::Texture* whiteTexture = nullptr;
    plat::gl::Texture* blackTexture = nullptr;
    bool mirrored = false;
    plat::gl::Texture* thirdTexture = nullptr;
    plat::gl::Texture* fourthTexture = nullptr;
};

// The effect passes (shadow map, shader and depth of field): the effect (may be null), the
// three matrices, the white and the black cube texture, and the flag of the shadow-map pass,
// in which the piece passes keep the technique already set.
struct EffectPassRecord {
    plat::gl::Effect* effect = nullptr;
    plat::gl::Matrix world = plat::gl::Matrix::Identity();
    plat::gl::Matrix view = plat::gl::Matrix::Identity();
    plat::gl::Matrix projection = plat::gl::Matrix::Identity();
    plat::gl::Texture* cubeTexture = nullptr;
    plat::gl::Texture* blackCubeTexture = nullptr;
    bool shadowPass = false;
};

// A text made into something the 3-D font draws in the scene: the text and its width in
// board units.
struct TextMesh {
    SString text;
    float width = 0;
};

// One coordinate label on the border: its character, where it lies and its turn about y.
struct BoardLabel {
    char text = 0;
    dxmath::Vector3f position;
    float yaw = 0;
};

class D3FrameBoard : public D3Frame {
public:
    // The playing area's half width in squares and the border test's enlargement.
    static constexpr float kBorderFactor = 1.09f;
    // The surface grid's cells per side; its vertex counts.
    static constexpr int kGridCells = 16;
    static constexpr int kSurfaceVertices = kGridCells * kGridCells * 6 + 4 * 6;
    static constexpr int kRingSegments = 32;
    // The depth of the walls and the block under the board.
    static constexpr float kBlockBottom = -14.0f;

    // A frame of the scene (may be null) reading the design through the settings view (may
    // be null: the plain measures of "SquareSize" 55).
    explicit D3FrameBoard(D3Scene* scene = nullptr, D3DesignSettings* settings = nullptr);

    // The frame's pieces.
    PieceContainer& GetPieces() const { return *pieces; }

    // Catalog message of a design file that is missing (followed by ": " and the path).
    static constexpr std::int32_t kMissingFileMessage = 57;

    ~D3FrameBoard() override;

    // ---- D3Frame ----
    // Loads the board texture, the pieces and the arrow textures of the design folder; the
    // last arrow texture's result, else the piece set's.
    plat::gl::Result InitDeviceObjects() override;
    // Builds the geometry for the device's life.
    plat::gl::Result RestoreDeviceObjects() override;
    // Frees the vertex buffers the passes stream from.
    plat::gl::Result InvalidateDeviceObjects() override;
    // Frees the geometry; a second call finds nothing to free.
    plat::gl::Result DeleteDeviceObjects() override;
    // Places the pieces on the squares for the world matrix (the frame's own world matrix,
    // which the board passes apply, stays).
    void SetWorldMatrix(plat::gl::Matrix matrix) override { pieces->SetBoardTransform(matrix); }
    const plat::gl::Matrix& GetWorldMatrix() const { return world; }

    // The frame takes part in the scene (its active flag set) or leaves it.
    virtual void Activate() { active = true; }
    virtual void Deactivate() { active = false; }
    bool IsActive() const { return active; }
    // Stores the stamp of the frame's last drawing and answers it.
    std::uint64_t SetStamp(std::uint64_t value) {
        stamp = value;
        return stamp;
    }
    std::uint64_t GetStamp() const { return stamp; }
    // The design the frame was made for; empty for the plain board.
    virtual SString GetDesign() const { return SString(); }

    // ---- Measures ----
    // S: "SquareSize" / 55 x 2.6, in single precision.
    virtual float GetSquareSize() const;
    // K: the half extent of the surface, S x 11.4 / 2.6 (11.18 for the narrow designs).
    float GetHalfExtent() const;
    // d: the rim's depth, S x 0.5 / 2.6.
    float GetRimDepth() const;
    // The centre of square q (file q / 8, rank q mod 8); negated when the board is turned.
    dxmath::Vector3f GetSquareCentre(int square) const;
    void SetTurned(bool on) { turned = on; }
    bool IsTurned() const { return turned; }

    // ---- Geometry ----
    // Fills the floor, the surface with its rim, the walls and the block; 0.
    plat::gl::Result BuildGeometry();
    const std::vector<plat::gl::SceneVertex>& GetFloorVertices() const { return floorVertices; }
    const std::vector<plat::gl::SceneVertex>& GetSurfaceVertices() const { return surfaceVertices; }
    const std::vector<dxmath::Vector3f>& GetSideVertices() const { return sideVertices; }
    const std::vector<dxmath::Vector3f>& GetBlockVertices() const { return blockVertices; }
    const std::vector<dxmath::Vector3f>& GetRingVertices() const { return ringVertices; }
    // ---- Files of the design ----
    // The folder holding "3d" (until set: the scenery settings' design root).
    void SetDataRoot(const std::filesystem::path& folder) { dataRoot = folder; }
    std::filesystem::path GetDataRoot() const;
    // The design folder, "3d/MATERIAL/<design>" below the data root (case-insensitive), and
    // the folder of the board texture ("3d/MATERIAL9" for the character designs).
    std::filesystem::path GetDesignFolder() const;
    std::filesystem::path GetBoardTextureFolder() const;
    // The board texture of the design folder with its fall-backs (full or low resolution,
    // the device's texture limit); the creation's result.
    virtual plat::gl::Result LoadBoardTexture();
    // The pieces of the design; 1 when one failed.
    virtual std::int32_t LoadPieceSet();
    // The texts shown to the user go here (until set: the feedback manager's information box).
    void SetMessageSink(std::function<void(const SString&)> sink) { messageSink = std::move(sink); }
    // The arrow textures red, green and yellow (null when their file is missing).
    plat::gl::Texture* GetArrowTexture(int index) const {
        return arrowTextures[std::size_t(index % 3)].get();
    }

    // ---- Physics ----
    // The physics world of the pieces (not owned; null without physics).
    void SetPhysicsWorld(PhysicsWorld* world) { physicsWorld = world; }
    PhysicsWorld* GetPhysicsWorld() const { return physicsWorld; }
    // The piece objects, then the ground plane and the board's physics body.
    virtual void CreatePieceObjects();
    virtual void CreatePhysicsBody();
    const PhysicsBody* GetPhysicsBody() const { return physicsBody.get(); }

    // ---- Captured pieces and the pieces' physics ----
    // With "Physics" on, the pieces' bodies matched to the shown position.
    void SyncPhysics();
    // The held, strayed (or all) bodies rebuilt.
    void RefreshPhysics(bool all);
    // The losing king pushed over at the next physics step.
    void KnockOverWhiteKing();
    void KnockOverBlackKing();
    // Every body back on its square, unturned (the new game's set-up).
    virtual void PlayNewGameSetup();
    // The pieces' physics advanced by the elapsed time (called once a frame).
    void FrameMovePhysics(double seconds);
    // The start set-up the captured pieces are counted from; answers the stored copy.
    const VariantStartRecord& SetStartRecord(const VariantStartRecord& record);
    // The pieces in the design's colours (flat: unlit colours).
    void SetPieceColours(bool flat);

    // The textures of the surface and of the floor (null until loaded).
    plat::gl::Texture* GetBoardTexture() const { return boardTexture.get(); }
    void SetBoardTexture(std::unique_ptr<plat::gl::Texture> texture) {
        boardTexture = std::move(texture);
    }
    plat::gl::Texture* GetFloorTexture() const { return floorTexture.get(); }
    void SetFloorTexture(std::unique_ptr<plat::gl::Texture> texture) {
        floorTexture = std::move(texture);
    }
    // How many times the geometry was freed (device objects deleted twice free once).
    int GetReleaseCount() const { return releases; }

    // ---- Picking ----
    // Whether the ray crosses the rectangle with the opposite corners a and b in a's plane.
    static bool HitRectangle(const dxmath::Vector3f& a, const dxmath::Vector3f& b,
                             const dxmath::Vector3f& origin, const dxmath::Vector3f& direction);
    // The square the ray crosses (the later one on a border, files outer, ranks inner); -1
    // when it misses the squares.
    int PickSquare(const dxmath::Vector3f& origin, const dxmath::Vector3f& direction) const;
    // Whether the ray crosses the border: within 1.09 times the playing area, not on it.
    bool IsOverBorder(const dxmath::Vector3f& origin, const dxmath::Vector3f& direction) const;

    // ---- Hooks the designs fill, and the pieces' detail ----
    // The piece meshes' vertex format and size the design chose (the piece container's).
    void SetPieceVertexFormat(std::uint32_t format) { pieces->SetVertexFormat(format); }
    void SetPieceVertexSize(std::uint32_t bytes) { pieces->SetVertexSize(bytes); }
    // Steps of the device objects' making that run before the board texture and the pieces
    // load; nothing here.
    virtual void PreInitFirst() {}
    virtual void PreInitSecond() {}
    virtual void PreInitThird() {}
    // After the piece objects, the ground plane and the board's body were made; nothing here.
    virtual void AfterPieceObjects() {}
    // Whether the pieces can be drawn; the plain frame's always can.
    virtual bool ArePiecesReady() const { return true; }
    // A square's collision check of the symbol designs; nothing here.
    virtual void CheckSquareCollisions(std::int32_t file, std::int32_t rank) {
        (void)file, (void)rank;
    }
    // Whether the pieces are the symbol designs' flat symbols; false here.
    virtual bool HasSymbolPieces() const { return false; }
    // Whether the turned flag turns the pieces on the board itself: a board whose camera
    // stays where it is (a character's) draws each piece at the mirrored square; the plain
    // board turns its camera instead.
    virtual bool TurnsPiecesItself() const { return false; }
    // A decoration object beside the board; none here.
    virtual D3Object* GetDecorationObject() const { return nullptr; }
    // The text the scene passes on (the product layer's entry line); nothing here.
    virtual void OnSceneNotify(const SString& text) { (void)text; }
    // The board window's command key (F8) for a board with a character; nothing here.
    virtual void OnKeyCommand() {}
    // A piece whose body strayed from its square set straight; false (nothing done) here.
    virtual bool StraightenPiece(std::int32_t square, plat::gl::Matrix expected,
                                 plat::gl::Matrix actual) {
        (void)square, (void)expected, (void)actual;
        return false;
    }
    // Every square in turn: a piece whose body strayed is set straight. The answer is
    // square 63's: false when its body is in place, else StraightenPiece's.
    bool ForEachPlacedPiece();
    // The half width of the board surface for a square size of 2.6, from the design at
    // construction (11.18 for "wood", "vexmor" and "air", else 11.4).
    float extentFactor = 11.4f;
    // The statistics font's height.
    static constexpr std::int32_t kSmallFontHeight = 12;
    std::int32_t smallFontHeight = kSmallFontHeight;
    // The coordinate labels' text meshes: "A" to "H", then "1" to "8"; made with the device
    // objects, empty before.
    std::array<std::optional<TextMesh>, 16> labelMeshes;

    // ---- Drawing passes ----
    // The device the passes draw on (not owned; null: the passes draw nothing).
    void SetDevice(plat::gl::Device* value) { device = value; }
    // The scene's shadow-map parameters (not owned).
    virtual void SetRenderParams(RenderParams* params) { renderParams = params; }
    RenderParams* GetRenderParams() const { return renderParams; }
    // The board surface (and the floor when it has a texture), translucent over the mirrored
    // pieces when the record says so; the last draw call's result.
    virtual plat::gl::Result RenderBoard(BoardPassRecord record);
    // The black block under the board; a design with its own room only sets a white material.
    virtual plat::gl::Result RenderBoardBlock(BlockPassRecord record);
    // The side walls in the background colour; leaves the ambient at "AmbientLight".
    virtual std::int32_t RenderBoardSides(BlockPassRecord record);
    // The pieces of the shown position, then the arrows; leaves blending off.
    virtual std::int32_t RenderPieces(PiecePassRecord record);
    // The captured pieces beside the board.
    virtual std::int32_t RenderCapturedPieces(PiecePassRecord record);
    // The pieces of one colour through the vertex shader of the shadow-map pass.
    virtual std::int32_t RenderPiecesShader(PiecePassRecord record, bool white);
    // The pieces through the scene effect's techniques.
    virtual std::int32_t RenderPiecesEffect(EffectPassRecord record);
    // The board mesh through the scene effect, then the arrows' effect pass.
    virtual std::int32_t RenderBoardEffect(EffectPassRecord record);
    virtual void RenderDecorationsEffect(EffectPassRecord record);
    virtual std::int32_t RenderArrowsEffect(EffectPassRecord record);
    // The pieces and the board through the depth-of-field effect's "MeshTexture".
    virtual std::int32_t RenderPiecesMeshEffect(EffectPassRecord record);
    virtual std::int32_t RenderBoardMeshEffect(EffectPassRecord record);
    virtual void RenderDecorationsMeshEffect(EffectPassRecord record);
    virtual std::int32_t RenderArrowsMeshEffect(EffectPassRecord record);
    // The arrows, the square marks, the coordinate letters, the statistics and the clock line.
    virtual void RenderArrows(const plat::gl::Matrix& world);
    virtual void RenderSquareMarks(const plat::gl::Matrix& world);
    virtual std::int32_t RenderCoordinates();
    virtual void RenderStatistics();
    virtual std::int32_t ShowClockTexts(const SString& left, const SString& right, bool markLeft);
    // Hooks of the character boards, empty here.
    virtual void RenderCharacter(const plat::gl::Matrix& world, bool flag);
    virtual void DrawCaption() {}
    virtual void SpareHook() {}
    virtual void CreateCharacter() {}
    // The design's own lights; none in the plain frame.
    virtual void ApplyLights() {}
    // The environment texture of stage 1 (none: the pieces' stage set-up).
    virtual void SetEnvironmentTexture(plat::gl::Texture* texture);
    // The four corners of the reflecting surface, in the order the scene's clip planes take.
    virtual void GetMirrorPlanePoints(dxmath::Vector3f& p1, dxmath::Vector3f& p2,
                                      dxmath::Vector3f& p3, dxmath::Vector3f& p4) const;
    // The four points the scene's camera fit keeps in view: the corners of the flat square of
    // half-size 11.7 around the board.
    virtual void GetViewFramePoints(dxmath::Vector3f& p1, dxmath::Vector3f& p2,
                                    dxmath::Vector3f& p3, dxmath::Vector3f& p4) const;
    // The scene camera's eye, set by the scene before it draws or makes its lights.
    void SetCameraEye(const dxmath::Vector3f& eye) { cameraEye = eye; }
    const dxmath::Vector3f& GetCameraEye() const { return cameraEye; }
    // The side the labels are drawn for; ToggleSide answers the new value.
    virtual bool ToggleSide();
    virtual void SetSide(bool white);
    bool IsWhiteSide() const { return whiteSide; }
    // The sixteen labels, letters then digits, for the side the camera looks from (White's
    // when its eye is at negative z).
    std::array<BoardLabel, 16> GetLabelPlacements() const;
    // The clock line: both clock texts, the move between them and the marker of the running
    // clock.
    SString ComposeClockLine(const SString& left, const SString& right, bool markLeft) const;
    // The statistics' lines (only while the scenery settings show the frame rate).
    std::vector<SString> GetStatisticsLines() const;
    void SetCounters(std::int32_t current, std::int32_t maximum) {
        currentCount = current;
        maximumCount = maximum;
    }
    void SetAvailableTextureMemory(std::int32_t bytes) { availableTextureMemory = bytes; }
    // The scenery settings the statistics read (not owned; null: none shown).
    void SetScenerySettings(const D3SceneryParams* value) { scenery = value; }
    virtual SString GetStatusText() const { return SString(); }
    const D3SceneryParams* GetScenerySettings() const { return scenery; }
    // Makes the text mesh of the text in the font into the slot, its width written out; 0, or
    // kInvalidCall (the slot left empty) when the font has no texture yet.
    plat::gl::Result CreateTextMesh(const TextureFont& font, std::optional<TextMesh>& slot,
                                    const SString& text, float& width) const;
    float GetClockTextWidth() const { return clockTextWidth; }
    // The arrows as the base's textured strips (drawn by the arrow passes; recorded here).
    void RenderTexturedArrows(const plat::gl::Matrix& world);
    // The per-piece collision shapes of the symbol designs; none here.
    virtual void InitCollisionData() {}
    // The position the pieces show, set by the scene before each frame.
    void SetShownBoard(const Board& board) { shownBoard = board; }
    virtual Board GetShownBoard() const { return shownBoard; }
    // Hands a changed position to the pieces.
    void ShowPosition(const Board& board);
    // Receives the name of every pass hook that ran (the arrows, marks, room and clock
    // passes other parts fill); tests compare them with the device's calls.
    void SetHookRecorder(std::function<void(const std::string&)> recorder) {
        hookRecorder = std::move(recorder);
    }

    // ---- State the scene and the window set ----
    std::uint8_t highlight = 0;
    bool selectionShown = false;
    bool arrowsShown = false;
    SString characterText;
    SString centreText;
    float surfaceHeight = 0;

    // ---- Drag, move animation, arrows and square marks ----
    // The arrows the designs draw: a copy of the list; arrowsShown says whether it has any.
    void SetArrows(const ArrowList& list);
    const ArrowList& GetArrows() const { return arrows; }
    void HideArrows() { arrowsShown = false; }
    // The coloured squares the square-mark pass rings (the scene's copy of the window's).
    void SetSquareMarks(const SquareMap& map) { squareMarks = map; }
    // The direction of an arrow of df files and dr ranks in radians: exact along files, ranks
    // and diagonals, a multiple of 30 degrees for a knight's jump, 0 (+x) for any other.
    static double GetArrowAngle(int df, int dr);
    // The material of a mark colour: half the colour in diffuse and ambient, alpha 0.5.
    static plat::gl::Material MakeArrowMaterial(int type);
    // The arrow texture of a mark colour among the three: 1 green, 2 and 5 yellow, else red.
    static int ArrowTextureIndex(int type);
    // The twelve corners of a flat arrow's four triangles (shaft, then head) at the height:
    // from the from-square's centre along the arrow's angle, the shaft 2 x halfWidth wide to
    // 1.5 before the target's centre, the head twice as wide to its tip 0.5 before it.
    static std::array<dxmath::Vector3f, 12>
    FlatArrowShape(const BoardArrow& arrow, float squareSize, float halfWidth, float height);
    // The squares a lit-squares arrow covers, ascending.
    static std::vector<int> LitSquaresOf(int from, int to);
    // The square whose piece the user drags, and the captured square of the move gliding.
    void SetDragSquare(std::int32_t square) { dragSquare = square; }
    void SetMovingSquare(std::int32_t square) { movingSquare = square; }
    virtual void BeginUserDrag() { userDrag = true; }
    virtual void EndUserDrag() { userDrag = false; }
    // Every piece back on its square (the heights stay with physics, whose bodies own them).
    void ResetDisplacements();
    // The same with the drag square cleared, unless a character holds a piece.
    void ResetDisplacementsIfIdle();
    // Every piece but the dragged one back on its square (not in the character rooms); the
    // drag square cleared; 0.
    std::int32_t ResetDisplacementsExceptDragged();
    // Moves the physics body of the square's held piece with it, by its offset from the
    // square's centre; whether it has a body.
    bool MovePieceBody(int square, float dx, float dy, float dz);
    // The character boards play a move with their character, who carries the pieces; 0 here:
    // the scene glides them.
    virtual std::int32_t PlayMoves(const std::uint8_t*, const Move&, const Move&) { return 0; }
    // The camera's view for the character boards; nothing here.
    virtual void SetCharacterMatrix(const plat::gl::Matrix&) {}
    // The marker of the character boards, toggled by the window's T key; nothing here.
    virtual void ToggleMarker() {}
    void UpdateKnightAngles();
    ArrowList arrows;
    SquareMap squareMarks;
    std::int32_t selectedSquare = -1;
    std::int32_t dragSquare = -1;
    std::int32_t movingSquare = -1;
    bool userDrag = false;
    // Set while a character holds a piece: the displacements stay.
    bool holdFlagA = false;
    bool holdFlagB = false;

    // ---- Character hooks ----
    // What the scene and the board window ask of a board with a character; nothing here (the
    // character boards fill them), the queries answer false.
    // The speech voice's pending events (the character's lips follow them).
    virtual void ProcessSpeechEvents() {}
    // A bone of the character turned to the angles.
    virtual void SetCharacterBoneAngles(const SString& bone, float x, float y, float z) {
        (void)bone, (void)x, (void)y, (void)z;
    }
    // A hand sent to a point of the board; the digit names the hand (0 the right hand, 1 the
    // left hand, 4 the left arm), "Short" the shorter reach.
    virtual void HandGoto1(float x, float y, float z) { (void)x, (void)y, (void)z; }
    virtual void HandGoto4(float x, float y, float z) { (void)x, (void)y, (void)z; }
    virtual void HandGotoWith1(float x, float y, float z) { (void)x, (void)y, (void)z; }
    virtual void HandGoto0(float x, float y, float z) { (void)x, (void)y, (void)z; }
    virtual void HandGotoShort0(float x, float y, float z) { (void)x, (void)y, (void)z; }
    virtual void HandGotoShort1(float x, float y, float z) { (void)x, (void)y, (void)z; }
    // The piece on the moving square dragged over the position towards the target square.
    virtual void DragPieceFrom(const Board& position, std::int32_t target) {
        (void)position, (void)target;
    }
    virtual void HandGotoSquareHigh(std::int32_t square) { (void)square; }
    virtual void HandGotoSquare(std::int32_t square) { (void)square; }
    virtual void PickPieceAt(std::int32_t square) { (void)square; }
    virtual void DropPieceAt(std::int32_t square) { (void)square; }
    virtual void HandClose0() {}
    virtual void HandOpen0() {}
    virtual void HandClose1() {}
    virtual void HandOpen1() {}
    // Two operations a character defines for itself.
    virtual void CharacterHookFirst() {}
    virtual void CharacterHookSecond() {}
    virtual void AnimateBoardTurn() {}
    // Speech of the text or the catalogue number.
    virtual void Say(const SString& text, std::int16_t value) { (void)text, (void)value; }
    // The set-up a new game needs, worked out from the shown position, then played.
    virtual void PrepareNewGame() {}
    virtual void StartNewGame() {}
    virtual void SetCharacterOption(std::int32_t value) { (void)value; }
    virtual void CharacterPointPair(const dxmath::Vector3f& a, const dxmath::Vector3f& b) {
        (void)a, (void)b;
    }
    virtual void CharacterPointPairSecond(const dxmath::Vector3f& a, const dxmath::Vector3f& b) {
        (void)a, (void)b;
    }
    virtual void ResetCharacterPose() {}
    // A game event for the character's reactions.
    virtual void CharacterEvent(std::int32_t code) { (void)code; }
    // The position the character brings the board to.
    virtual void ShowBoardWithCharacter(const Board& board) { (void)board; }
    // The view link the owner hands the character; the plain frame has no character.
    virtual void SetCharacterView(const Link& view) { (void)view; }
    // Whether the pick ray of a mouse press touches the character (who then reacts).
    virtual bool HitTestCharacter(const dxmath::Vector3f& origin,
                                  const dxmath::Vector3f& direction) {
        (void)origin, (void)direction;
        return false;
    }
    // The character stopped by a mouse press while it holds a piece.
    virtual void AbortCharacter() {}
    virtual bool IsCharacterBusy() const { return false; }
    virtual bool IsCharacterBusyOnDeactivate() const { return false; }
    // The clock event of the window (the Turk's board turns its clock's hands by it).
    virtual void SetClockState(const D3ClockEvent& event) { (void)event; }
    // A finished move of the character, for the board window.
    void SetMoveReportSink(std::function<void(const Board&, std::int32_t, std::int32_t)> sink) {
        moveReportSink = std::move(sink);
    }
    void ReportMove(const Board& position, std::int32_t from, std::int32_t to) const {
        if (moveReportSink)
            moveReportSink(position, from, to);
    }
    // A sound of the character's bones at a point of the scene, when the scene plays sounds.
    void SetPositionalSoundSink(std::function<void(std::int32_t, const dxmath::Vector3f&)> sink) {
        positionalSoundSink = std::move(sink);
    }
    void PlayPositionalSound(std::int32_t kind, float x, float y, float z) const {
        if (positionalSoundSink)
            positionalSoundSink(kind, {x, y, z});
    }

protected:
    // The run-time object when there is a device to draw on, else null.
    DXRuntime* DrawingRuntime() const;
    // A material whose diffuse and ambient colours are (r, g, b, a).
    void SetPlainMaterial(float r, float g, float b, float a) const;
    // Draws the scene triangles from the buffer's stream at 32 bytes a vertex; the device's
    // result.
    plat::gl::Result DrawLit(plat::gl::VertexBuffer* buffer,
                             const std::vector<plat::gl::SceneVertex>& vertices) const;
    // The board surface through an effect's running technique (subset 0 of the board mesh).
    void DrawBoardMesh() const;
    // Tells the hook recorder that the named hook ran.
    void RecordHook(const std::string& name) const;
    // Whether the surface's buffer exists, and its drawing (0 without it).
    bool HasSurfaceBuffer() const { return surfaceBuffer != nullptr; }
    plat::gl::Result DrawSurface() const;
    // Shows the text through the message sink.
    void ShowMessage(const SString& text) const;
    // Whether the file exists; shows message 57 with the path when it does not.
    bool CheckFileExists(const std::filesystem::path& path) const;
    // The design folder's file, found whatever the case of its name.
    std::filesystem::path DesignFile(const std::string& name) const;
    // Loads the design's mesh into the object (converted to the 32-byte lit vertices unless
    // keepFormat); deletes the object and answers false when it is missing or fails.
    bool LoadDesignMesh(std::unique_ptr<D3Object>& object, const std::string& name,
                        bool keepFormat = false);
    // Loads the design's texture when its file exists (message 57 otherwise); the result of
    // the attempt, kFileNotFound when there was none.
    plat::gl::Result LoadDesignTexture(std::unique_ptr<plat::gl::Texture>& texture,
                                       const std::string& name);
    // The design's own copies of the three arrow textures; the last attempt's result, or
    // start when none was attempted.
    plat::gl::Result LoadArrowCopies(std::array<std::unique_ptr<plat::gl::Texture>, 3>& copies,
                                     plat::gl::Result start);
    // Each subset of the mesh through the running effect pass, "g_txScene" its texture.
    void DrawEffectSubsets(D3Object* mesh, const char* textureParameter = "g_txScene") const;
    // Runs every pass of the effect's technique, calling body in each.
    static void RunEffectPasses(plat::gl::Effect& effect, const std::function<void()>& body);
    // The board pass of the mesh designs: blending by the two factors when translucent,
    // preset 8 with the texture's alpha, the call's world, optionally a white material, the
    // mesh, blending off.
    plat::gl::Result RenderMeshBoard(D3Object* mesh, const BoardPassRecord& record,
                                     std::uint32_t source, std::uint32_t destination,
                                     bool whiteMaterial);
    // One effect run of a mesh design: the technique by the shadow flag, "g_mWorldView" the
    // lift times the view, "g_vMaterial" grey, "g_txCube" none, the mesh's subsets.
    void RenderMeshEffect(D3Object* mesh, const EffectPassRecord& record, float lift);
    std::unique_ptr<PhysicsBody>& PhysicsBodySlot() { return physicsBody; }
    D3DesignSettings* GetSettings() const { return settings; }

    // ---- The designs' arrows ----
    // Flat arrow shapes lying at a height: the shaft's half width S x widthFactor / 2.6,
    // blended by the factors unless opaque; Staunton and Wood light them with a white ambient.
    struct FlatArrowStyle {
        float height = 0.25f;
        float widthFactor = 0.195f;
        bool opaque = false;
        std::uint32_t source = 0;
        std::uint32_t destination = 0;
        bool ambientOverride = false;
    };
    void RenderFlatArrows(const plat::gl::Matrix& world, const FlatArrowStyle& style);
    // The flat arrows at the height, their colour multiplied into the board's (source colour
    // over destination colour), as Air, Egypt, Metal and Symbols lay them.
    void RenderColourBlendedArrows(const plat::gl::Matrix& world, float height, float widthFactor);
    // The squares on each arrow's path as textured quads in the arrow's colour texture.
    struct LitSquareStyle {
        float height = 0.1f;
        bool cullAndDepthOff = false;
        bool stageZeroSetup = false;
        bool inset = false;
        bool leaveBlending = false;
    };
    void RenderLitSquares(const plat::gl::Matrix& world, const LitSquareStyle& style,
                          const std::array<std::unique_ptr<plat::gl::Texture>, 3>& textures);
    // The arrows through the record's effect (both effect passes draw them alike).
    std::int32_t DrawEffectArrows(const EffectPassRecord& record);

private:
    void BuildFloor();
    void BuildSurface();
    void BuildWalls();
    void BuildRing();
    void CreateBuffers();
    plat::gl::Result DrawPositions(plat::gl::VertexBuffer* buffer,
                                   const std::vector<dxmath::Vector3f>& positions) const;

    D3DesignSettings* settings;
    std::unique_ptr<PieceContainer> pieces;
    bool active = false;
    bool turned = false;
    std::uint64_t stamp = 0;
    plat::gl::Matrix world = plat::gl::Matrix::Identity();
    std::vector<plat::gl::SceneVertex> floorVertices;
    std::vector<plat::gl::SceneVertex> surfaceVertices;
    std::vector<dxmath::Vector3f> sideVertices;
    std::vector<dxmath::Vector3f> blockVertices;
    std::vector<dxmath::Vector3f> ringVertices;
    bool built = false;
    int releases = 0;
    RenderParams* renderParams = nullptr;
    std::filesystem::path dataRoot;
    std::function<void(const SString&)> messageSink;
    std::array<std::unique_ptr<plat::gl::Texture>, 3> arrowTextures;
    PhysicsWorld* physicsWorld = nullptr;
    std::unique_ptr<PhysicsBody> physicsBody;
    std::unique_ptr<plat::gl::Texture> boardTexture;
    std::unique_ptr<plat::gl::Texture> floorTexture;
    std::unique_ptr<plat::gl::VertexBuffer> floorBuffer;
    std::unique_ptr<plat::gl::VertexBuffer> surfaceBuffer;
    std::unique_ptr<plat::gl::VertexBuffer> sideBuffer;
    std::unique_ptr<plat::gl::VertexBuffer> blockBuffer;
    std::unique_ptr<plat::gl::VertexBuffer> ringBuffer;
    bool whiteSide = true;
    std::unique_ptr<TextureFont> smallFont;
    std::unique_ptr<TextureFont> largeFont;
    SString lastClockText;
    std::optional<TextMesh> clockTextMesh;
    float clockTextWidth = 0;
    std::int32_t currentCount = 0;
    std::int32_t maximumCount = 0;
    std::int32_t availableTextureMemory = 0;
    const D3SceneryParams* scenery = nullptr;
    dxmath::Vector3f cameraEye{0, 30, -30};
    Board shownBoard;
    std::function<void(const std::string&)> hookRecorder;
    // The captured pieces: the position they were last counted for.
    void UpdateCapturedIfChanged(const Board& board);
    Board lastCountedBoard;
    bool capturedCounted = false;
    std::function<void(const Board&, std::int32_t, std::int32_t)> moveReportSink;
    std::function<void(std::int32_t, const dxmath::Vector3f&)> positionalSoundSink;
};

// The frame of the settings' current design (the design factory's); the plain board frame
// without settings. The name is the design the caller shows (kept for older callers).
std::unique_ptr<D3FrameBoard> CreateBoardFrame(const SString& designName,
                                               D3DesignSettings* settings);
