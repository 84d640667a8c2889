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
    // Frees every mesh's device data.
    void DeleteDeviceObjects();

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
};
