#pragma once
// PieceContainer: the 3-D chess pieces of one board frame. It loads the twelve piece meshes of
// the current design and quality from the design's folder ("3d/MATERIAL/<design>/<quality>")
// and a collision mesh for each ("standard/collision", else the standard mesh), places the
// pieces on the 64 squares (with a small random displacement unless the design centres them),
// turns knights and whole colours as the design asks and keeps the list of pieces to draw.
#include "app/chess/board.h"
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

private:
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
