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
#include <functional>
#include <memory>
#include <string>
#include <vector>

class D3DesignSettings;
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
    // The side the labels are drawn for; ToggleSide answers the new value.
    virtual bool ToggleSide();
    virtual void SetSide(bool white);
    bool IsWhiteSide() const { return whiteSide; }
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

protected:
    // Tells the hook recorder that the named hook ran.
    void RecordHook(const char* name) const;
    D3DesignSettings* GetSettings() const { return settings; }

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
    RenderParams* renderParams = nullptr;
    bool whiteSide = true;
    Board shownBoard;
    std::function<void(const std::string&)> hookRecorder;
};

// The frame of a design key: until the designs have frames of their own every key builds the
// plain board frame.
std::unique_ptr<D3FrameBoard> CreateBoardFrame(const SString& designName,
                                               D3DesignSettings* settings);
