#pragma once
// D3FrameBoard: the board frame of the accelerated board's scene. It holds the measures of the
// board taken from the design (square size S, the surface's half extent K, the rim depth d),
// owns the pieces that stand on it (PieceContainer), builds the board's geometry from them (the
// floor, the surface grid with its rim, the walls and the block under the board, the selection
// ring) and answers which square a pick ray crosses. The character designs derive their frames from
// it.
#include "app/boards/boarddx/chessmencontainer.h"
#include "app/game/d3scene/d3frame.h"
#include "app/game/direct3d/dxmath.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <vector>

class D3DesignSettings;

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
    explicit D3FrameBoard(D3Scene* scene = nullptr, D3DesignSettings* settings = nullptr)
        : D3Frame(scene), settings(settings), pieces(std::make_unique<PieceContainer>(this)) {}

    // The frame's pieces.
    PieceContainer& GetPieces() const { return *pieces; }

    // ---- D3Frame ----
    plat::gl::Result InitDeviceObjects() override { return 0; }
    // Builds the geometry for the device's life.
    plat::gl::Result RestoreDeviceObjects() override;
    plat::gl::Result InvalidateDeviceObjects() override { return 0; }
    // Frees the geometry; a second call finds nothing to free.
    plat::gl::Result DeleteDeviceObjects() override;
    void SetWorldMatrix(plat::gl::Matrix matrix) override { world = matrix; }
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

    // ---- State the scene and the window set ----
    std::uint8_t highlight = 0;
    bool selectionShown = false;
    bool arrowsShown = false;
    SString characterText;
    SString centreText;
    float surfaceHeight = 0;

private:
    void BuildFloor();
    void BuildSurface();
    void BuildWalls();
    void BuildRing();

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
};

// The frame of a design key: until the designs have frames of their own every key builds the
// plain board frame.
std::unique_ptr<D3FrameBoard> CreateBoardFrame(const SString& designName,
                                               D3DesignSettings* settings);
