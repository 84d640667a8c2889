#pragma once
// PieceContainer: the 3-D chess pieces of one board frame. It loads the twelve piece meshes of
// the current design and quality from the design's folder ("3d/MATERIAL/<design>/<quality>")
// and a collision mesh for each ("standard/collision", else the standard mesh), places the
// pieces on the 64 squares (with a small random displacement unless the design centres them),
// turns knights and whole colours as the design asks and keeps the list of pieces to draw.
// With the design's physics on, every piece on the board is a rigid body of the scene's
// physics world whose pose the drawing follows; the captured pieces of both colours are
// counted from the start set-up and stand beside the board (as bodies with physics).
#include "app/chess/board.h"
#include "app/chess/variantstartrecord.h"
#include "app/game/d3physics/physicsbody.h"
#include "app/game/d3scene/d3object.h"
#include "app/game/direct3d/dxmath.h"
#include "platform/gl/graphicsdevice.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

class D3DesignSettings;
class D3FrameBoard;
class RandomGenerator;
struct EffectPassRecord;
struct PiecePassRecord;

// One piece to draw in the current frame.
struct PieceRenderItem {
    plat::gl::Matrix pieceTransform;
    plat::gl::Matrix decalTransform;
    D3Object* mesh = nullptr; // not owned
    std::int32_t colourBit = 0;
    std::int8_t code = 0;
};

class PieceContainer {
public:
    // Mesh slots: the kind, plus 7 for a black piece.
    static constexpr int kSlots = 14;
    // How far the pieces sink into the board without physics.
    static constexpr float kSink = 0.03f;
    // The decal beside the piece, unless centred.
    static constexpr float kDecalShift = 0.2f;

    // The pieces of the board frame (not owned; may be null: the plain square size).
    explicit PieceContainer(D3FrameBoard* board = nullptr);
    virtual ~PieceContainer();
    PieceContainer(const PieceContainer&) = delete;
    PieceContainer& operator=(const PieceContainer&) = delete;

    // ---- Loading ----
    // Empty render and collision objects for every kind and colour.
    void CreatePieceObjects();
    // Loads the twelve pieces of the design from its folder below root (the folder holding
    // "3d"); 1 when a collision mesh is missing (the later pieces stay unloaded), else 0.
    std::int32_t LoadPieceSet(plat::gl::Device* device, const D3DesignSettings& design,
                              const std::filesystem::path& root);
    // The bump maps of the render meshes in the format (0: none).
    void CreateBumpMaps(std::uint32_t format);
    // Frees every mesh's device data and the shadow textures.
    void DeleteDeviceObjects();
    // Makes the decal quad (its half side 1.23, or half a square when the decals are
    // centred under the pieces).
    void RestoreDeviceObjects();
    void InvalidateDeviceObjects() { decalQuad.reset(); }
    // The vertex format and size the scene chose for the piece meshes (0: not yet chosen,
    // the main passes draw nothing).
    void SetVertexFormat(std::uint32_t format) { vertexFormat = format; }
    void SetVertexSize(std::uint32_t bytes) { vertexSize = bytes; }
    std::uint32_t GetVertexSize() const { return vertexSize; }
    // The scene's shadow mode (decals are drawn in mode 1 only) and its bump-map format (0:
    // the device has none).
    void SetShadowMode(std::int32_t mode) { shadowMode = mode; }
    void SetBumpFormat(std::uint32_t format) { bumpFormat = format; }
    // The design settings the passes read their colours and switches from (not owned).
    void SetDesign(const D3DesignSettings* value) { design = value; }
    // The shadow texture of a kind (1 to 6, 7 the black knight's); null when not loaded.
    plat::gl::Texture* GetShadowTexture(int slot) const {
        return shadowTextures[std::size_t(slot & 7)].get();
    }
    void SetShadowTexture(int slot, std::unique_ptr<plat::gl::Texture> texture) {
        shadowTextures[std::size_t(slot & 7)] = std::move(texture);
    }

    // ---- Drawing passes ----
    // The pieces of the render list in white material, stage 1 the colour's environment
    // texture; mirrored: upside down below the board. Then the shadow decals.
    std::int32_t RenderPieces(plat::gl::Texture* white, plat::gl::Texture* black, bool mirrored);
    // The glass pieces: the source colour blends over what lies behind.
    std::int32_t RenderGlassPieces(plat::gl::Texture* white, plat::gl::Texture* black,
                                   bool mirrored);
    std::int32_t RenderMetalPieces(const PiecePassRecord& record);
    std::int32_t RenderIcePieces(const PiecePassRecord& record);
    std::int32_t RenderAirPieces(const PiecePassRecord& record);
    std::int32_t RenderSimplePieces(const PiecePassRecord& record);
    std::int32_t RenderVexmorPieces(const PiecePassRecord& record);
    // The character boards' pieces: Mia's in the design's colours with the highlighted piece
    // as a wireframe, the Turk's with the environment textures and their decals.
    std::int32_t RenderMiaPieces(const PiecePassRecord& record);
    std::int32_t RenderTurkPieces(const PiecePassRecord& record);
    std::int32_t RenderMiaPiecesEffect(const EffectPassRecord& record);
    std::int32_t RenderTurkPiecesEffect(const EffectPassRecord& record);
    // The turn the character boards add to every piece.
    void SetCapturedTurnAngle(float angle) { capturedTurnAngle = angle; }
    // The pieces through the effect's techniques, textured or in their materials' colours.
    std::int32_t RenderPiecesEffect(const EffectPassRecord& record);
    // The same in the design's plain white and black colours ("RenderSceneDiffuse").
    std::int32_t RenderPiecesEffectDiffuse(const EffectPassRecord& record);
    // The pieces through the depth-of-field effect, then their decals darkening the board.
    std::int32_t RenderPiecesMeshEffect(const EffectPassRecord& record);
    // The pieces of one colour on the board plane, for the shadow map.
    std::int32_t RenderPiecesShader(const PiecePassRecord& record, bool white);
    // The shadow decals of the render list, in shadow mode 1 only.
    void DrawShadowDecals();
    // Stage 1 takes the texture (none: stage 0 modulates the texture with the colour).
    void SetStageOneTexture(plat::gl::Texture* texture);

    // ---- Placement ----
    // Centred: every piece on its square's centre; otherwise offsets of -0.10 to +0.28 in
    // steps of 0.02, independently in x and z.
    void SetPlacementJitter(bool centred);
    double GetJitterX(int square) const { return jitterX[std::size_t(Index(square))]; }
    double GetJitterZ(int square) const { return jitterZ[std::size_t(Index(square))]; }
    // The squares' transforms and the render list for the world matrix.
    void SetBoardTransform(const plat::gl::Matrix& world);
    void BuildRenderList(const plat::gl::Matrix& world);
    const plat::gl::Matrix& GetSquareTransform(int square) const {
        return squareTransforms[std::size_t(square & 63)];
    }
    const std::vector<PieceRenderItem>& GetRenderList() const { return renderList; }
    // Knights turned by the design's angles; with the mirror switch the a- to d-file knights
    // look the other way.
    void UpdateKnightAngles(const D3DesignSettings& design);
    float GetKnightAngle(int square) const { return knightAngles[std::size_t(square & 63)]; }
    void SetWhiteRotation(double angle) { whiteRotation = angle; }
    void SetBlackRotation(double angle) { blackRotation = angle; }
    double GetWhiteRotation() const { return whiteRotation; }
    double GetBlackRotation() const { return blackRotation; }
    void SetPhysics(bool on) { physics = on; }

    // ---- Offsets of the drag and the glide ----
    // The displacement of the square's piece from its square's centre (square file x 8 +
    // rank), in the board's units: the translation of its pieceOffsets entry.
    void SetPieceOffset(int square, float x, float y, float z);
    std::array<float, 3> GetPieceOffset(int square) const;
    // Every piece back on its square's centre; with keepHeights the heights stay (the
    // physics bodies own them).
    void ResetPieceOffsets(bool keepHeights);
    // The horizontal length of the square's last drag step.
    void SetTravelDistance(int square, float value) {
        travelDistances[std::size_t(square & 63)] = value;
    }
    float GetTravelDistance(int square) const { return travelDistances[std::size_t(square & 63)]; }

    // ---- Position ----
    void SetShownBoard(const Board& board) { shown = board; }
    // The code on the square (low 6 bits); the start position's while it is to be shown.
    std::uint8_t GetPieceAt(int square) const;
    std::uint8_t GetPieceAtFileRank(int file, int rank) const {
        return GetPieceAt(file * 8 + rank);
    }
    D3Object* GetPieceMesh(int file, int rank) const;
    // False for an empty square, a missing mesh, or the camera's eye inside the piece's box.
    bool IsPieceVisible(int file, int rank) const;
    void SetEye(const dxmath::Vector3f& value) { eye = value; }
    double GetPieceHeight(std::uint8_t code) const;
    Vector3 GetCollisionTop(std::uint8_t code) const;
    // The loaded meshes of a piece code; null while not loaded.
    D3Object* GetRenderMesh(std::uint8_t code) const { return Loaded(renderMeshes[Slot(code)]); }
    D3Object* GetCollisionMesh(std::uint8_t code) const {
        return Loaded(collisionMeshes[Slot(code)]);
    }
    void SetShowStartPosition(bool on) { showStartPosition = on; }
    void SetDecalHeight(float value) { decalHeight = value; }
    void SetDecalsCentred(bool on) { decalsCentred = on; }
    void SetHighlightSquare(std::int32_t square) { highlightSquare = square; }
    std::int32_t GetHighlightSquare() const { return highlightSquare; }

    // The slot of a piece code (0 for none).
    static std::size_t Slot(std::uint8_t code);

    // ---- Start set-up and colours ----
    const VariantStartRecord& GetStartRecord() const { return startRecord; }
    void SetStartRecord(const VariantStartRecord& record) { startRecord = record; }
    // Subset 0 of every white render mesh in the design's white colour, of every black one in
    // its black colour (the colour's bytes, lowest first, as r, g, b, a); flat: unlit colours.
    void SetPieceColours(bool flat);
    // The plain materials of the Vexmor pieces: bluish white and near-black, subset 1 clear.
    void ResetPieceMaterials();

    // ---- Captured pieces ----
    // The captured pieces of the shown position: the start set-up's count of each kind less
    // the pieces on the board (negative after promotions: none shown). With physics, a body
    // for every captured piece, dropped beside the board or from where it was taken.
    void UpdateCapturedPieces(const Board& position);
    // The count of a colour (0 white, 1 black) and kind (1 to 6); 0 outside them.
    std::int32_t GetCapturedCount(int colour, int kind) const;
    void ClearCapturedCounts();
    // Forgets the captured bodies without removing them from their world (which is gone).
    void ClearCapturedBodySlots();
    void DeleteCapturedBodies();
    // The captured body of a colour, kind and index; null when there is none.
    const PhysicsBody* GetCapturedBody(int colour, int kind, int index) const;
    // The square whose piece the next update takes from the board: its new body starts from
    // that piece's pose (-1: none named). Used once.
    void SetCaptureSquare(std::int32_t square) { captureSquare = square; }
    // Where the k-th captured piece of a code stands without physics.
    static dxmath::Vector3f GetCapturedPlace(std::uint8_t code, int index);
    // The character boards' rows: the first captured piece of a kind, and the step to the next.
    dxmath::Vector3f GetCapturedBase(bool black, std::uint8_t code) const;
    dxmath::Vector3f GetCapturedStep(std::uint8_t code) const;
    // The captured pieces beside the board (white, then black); 0.
    std::int32_t RenderCapturedPieces(const PiecePassRecord& record);
    // The character boards' rows of one colour's captured pieces, fixed-function or through
    // the effect (the effect's last answer; 0 when no piece was drawn).
    void RenderCapturedWhite(const PiecePassRecord& record) { RenderCapturedRow(record, false); }
    void RenderCapturedBlack(const PiecePassRecord& record) { RenderCapturedRow(record, true); }
    std::int32_t RenderCapturedWhiteEffect(const EffectPassRecord& record) {
        return RenderCapturedRowEffect(record, false);
    }
    std::int32_t RenderCapturedBlackEffect(const EffectPassRecord& record) {
        return RenderCapturedRowEffect(record, true);
    }
    // Where the character boards' row puts the captured piece of the colour, kind and index.
    plat::gl::Matrix CapturedRowTransform(bool black, std::uint8_t kind, int index) const;
    void SetCapturedTurnAbout(bool on) { capturedTurnAbout = on; }

    // ---- Physics ----
    bool IsPhysicsOn() const { return physics; }
    // The scene's physics world (the board frame's); null without one.
    PhysicsWorld* GetPhysicsWorld() const;
    // Rebuilds the body of every square whose piece changed since its body was made.
    void SyncBodies();
    // Marks for rebuilding the held bodies, those that strayed from their squares, or all;
    // then SyncBodies.
    void RefreshPhysics(bool all);
    // The pose a square's body should have and the one it has; true when they differ by more
    // than 0.5 in x, y or z (false, both identity, without a body).
    bool GetBodyDeviation(int square, plat::gl::Matrix& expected, plat::gl::Matrix& actual) const;
    // Every square body unturned on its square at its piece's resting height.
    void PlaceBodiesOnSquares();
    // Holds the square's body (until the next step) at its square moved by the offsets.
    bool MoveBodyOnSquare(int square, float dx, float dy, float dz);
    // The body of the piece a glide is about to take leaves the world, so that the capturing
    // piece's body glides onto the square without striking it; the square's body is built anew
    // for what it shows next.
    void ReleaseCapturedBody(int square);
    // Advances the bodies by dt once at least 0.01 s gathered; the drawn poses follow them.
    bool StepPhysics(double seconds);
    // Push the losing king over at the next step.
    void SetWhiteKingFalls() { whiteKingFalls = true; }
    void SetBlackKingFalls() { blackKingFalls = true; }
    bool IsWhiteKingFallPending() const { return whiteKingFalls; }
    bool IsBlackKingFallPending() const { return blackKingFalls; }
    PhysicsBody* GetSquareBody(int square) const {
        return squareBodies[std::size_t(square & 63)].get();
    }
    const plat::gl::Matrix& GetLastCapturedPose() const { return lastCapturedPose; }
    const plat::gl::Matrix& GetBodyPose(int square) const {
        return pieceOffsets[std::size_t(Index(square))];
    }
    // The generator of the captured bodies' disturbance (not owned; null: the program's).
    void SetRandomGenerator(RandomGenerator* generator) { random = generator; }
    // The centre of a square in board space.
    dxmath::Vector3f SquareCentre(int square) const;

private:
    static constexpr int kMaxCapturedOfKind = 9;
    // A body from the code's collision mesh placed at the matrix; null without mesh or world.
    std::unique_ptr<PhysicsBody> MakeBody(std::uint8_t code, const plat::gl::Matrix& pose) const;
    plat::gl::Matrix NewCapturedPose(bool black);
    void PushLosingKings();
    void RenderCapturedRow(const PiecePassRecord& record, bool black);
    std::int32_t RenderCapturedRowEffect(const EffectPassRecord& record, bool black);
    void TakeBodyPoses();
    std::uint32_t DrawRandom(std::uint32_t n);
    float InitialDropHeight() const;

    static int Index(int square) { return (square % 8) * 8 + square / 8; }
    static D3Object* Loaded(const std::unique_ptr<D3Object>& object) {
        return object && object->GetMesh() ? object.get() : nullptr;
    }
    bool LoadPieceMesh(const char* name, std::uint8_t code);
    void LoadShadowTextures();
    void SortRenderList();
    // Draws the decals of the render list with the blend factors.
    void DrawDecals(std::uint32_t source, std::uint32_t destination);
    // Draws the list's pieces, switching stage 1 between the two textures by colour.
    void DrawListPieces(plat::gl::Texture* white, plat::gl::Texture* black, bool mirrored,
                        bool physicsMirror);
    // Calls draw(square, code, mesh, world) for each piece of one colour, square by square.
    template <typename Draw>
    void ForEachPiece(bool black, const plat::gl::Matrix& world, bool knightsByDesign, Draw draw);
    plat::gl::Matrix SquareWorld(int square, float turn, const plat::gl::Matrix& world) const;
    float DesignKnightAngle(std::uint8_t code) const;
    std::int32_t RunEffect(const EffectPassRecord& record, bool diffuse);
    // The character boards' placement of a piece: turned, its translation (the whole square
    // transform with physics when asked), negated on a turned board.
    plat::gl::Matrix CharacterWorld(int square, float turn, bool wholeWithPhysics) const;
    // The effect passes of the character boards over one colour's pieces.
    void RunCharacterEffect(const EffectPassRecord& record, bool black, bool turk);
    float SquareSize() const;

    // The start set-up, the captured pieces and the bodies of the physics.
    VariantStartRecord startRecord;
    std::array<std::array<std::int32_t, 7>, 2> capturedCounts{};
    std::array<std::array<std::array<std::unique_ptr<PhysicsBody>, kMaxCapturedOfKind>, 7>, 2>
        capturedBodies;
    std::array<std::unique_ptr<PhysicsBody>, 64> squareBodies;
    std::array<std::uint8_t, 64> bodyBoard{};
    bool whiteKingFalls = false;
    bool blackKingFalls = false;
    double physicsTime = 0;
    plat::gl::Matrix lastCapturedPose = plat::gl::Matrix::Identity();
    bool capturedTurnAbout = false;
    std::int32_t captureSquare = -1;
    RandomGenerator* random = nullptr;

    D3FrameBoard* board;
    plat::gl::Device* device = nullptr;
    std::filesystem::path pieceFolder;
    std::filesystem::path standardFolder;
    bool centreOnLoad = false;
    std::array<plat::gl::Matrix, 64> pieceOffsets;
    std::array<plat::gl::Matrix, 64> squareTransforms;
    std::array<float, 64> knightAngles{};
    std::array<std::unique_ptr<D3Object>, kSlots> renderMeshes;
    std::array<std::unique_ptr<D3Object>, kSlots> collisionMeshes;
    std::array<double, 64> jitterX{};
    std::array<double, 64> jitterZ{};
    std::vector<PieceRenderItem> renderList;
    double whiteRotation = 0;
    double blackRotation = 0;
    std::int32_t highlightSquare = -1;
    bool showStartPosition = false;
    bool physics = false;
    float decalHeight = 0.02f;
    bool decalsCentred = false;
    Board shown;
    dxmath::Vector3f eye{0, 1000, 0};
    std::uint32_t vertexFormat = 0;
    std::uint32_t vertexSize = 0;
    std::int32_t shadowMode = 0;
    std::uint32_t bumpFormat = 0;
    float capturedTurnAngle = 0;
    const D3DesignSettings* design = nullptr;
    std::array<std::unique_ptr<plat::gl::Texture>, 8> shadowTextures;
    std::unique_ptr<plat::gl::VertexBuffer> decalQuad;
    std::vector<plat::gl::SceneVertex> decalVertices;
    // The drag's last step per square.
    std::array<float, 64> travelDistances{};
};
