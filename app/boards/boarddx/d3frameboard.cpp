#include "app/boards/boarddx/d3frameboard.h"

#include "app/boards/boarddx/d3designsettings.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

using dxmath::Vector3f;

constexpr float kFrameSquareSize = 2.6f;
constexpr float kFrameSquareSetting = 55.0f;
constexpr float kFloorHalf = 50.0f;
constexpr float kFloorHeight = -0.01f;
constexpr float kRimTextureDepth = 0.03f;
constexpr float kRingHeight = 0.02f;
// Points on a rectangle's edge count as inside it, so a ray on the line between two squares
// hits both and the later square wins.
constexpr float kEdgeTolerance = 1e-5f;

Vector3f Sub(const Vector3f& a, const Vector3f& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector3f Cross(const Vector3f& a, const Vector3f& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const Vector3f& a, const Vector3f& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The ray-triangle test: the ray from the origin along the direction crosses the triangle in
// front of the origin.
bool RayHitsTriangle(const Vector3f& p0, const Vector3f& p1, const Vector3f& p2,
                     const Vector3f& origin, const Vector3f& direction) {
    const Vector3f edge1 = Sub(p1, p0);
    const Vector3f edge2 = Sub(p2, p0);
    const Vector3f p = Cross(direction, edge2);
    const float det = Dot(edge1, p);
    if (std::fabs(det) < 1e-12f)
        return false;
    const float inverse = 1.0f / det;
    const Vector3f t = Sub(origin, p0);
    const float u = Dot(t, p) * inverse;
    if (u < -kEdgeTolerance || u > 1 + kEdgeTolerance)
        return false;
    const Vector3f q = Cross(t, edge1);
    const float v = Dot(direction, q) * inverse;
    if (v < -kEdgeTolerance || u + v > 1 + kEdgeTolerance)
        return false;
    return Dot(edge2, q) * inverse >= 0;
}

plat::gl::SceneVertex Lit(float x, float y, float z, float nx, float ny, float nz, float u,
                          float v) {
    return {x, y, z, nx, ny, nz, u, v};
}

// The two triangles (top a, top b, bottom a) and (bottom a, top b, bottom b) of a wall.
void AddWall(std::vector<Vector3f>& out, Vector3f a, Vector3f b, float top, float bottom,
             bool reversed) {
    const Vector3f ta{a.x, top, a.z}, tb{b.x, top, b.z};
    const Vector3f ba{a.x, bottom, a.z}, bb{b.x, bottom, b.z};
    if (reversed)
        out.insert(out.end(), {tb, ta, ba, tb, ba, bb});
    else
        out.insert(out.end(), {ta, tb, ba, ba, tb, bb});
}

// The ends of the four sides in the order front, right, back, left at half width w.
std::array<std::array<Vector3f, 2>, 4> Sides(float w) {
    return {{{{{-w, 0, -w}, {w, 0, -w}}},
             {{{w, 0, -w}, {w, 0, w}}},
             {{{w, 0, w}, {-w, 0, w}}},
             {{{-w, 0, w}, {-w, 0, -w}}}}};
}

} // namespace

float D3FrameBoard::GetSquareSize() const {
    const float setting = settings ? float(settings->GetSquareSize()) : kFrameSquareSetting;
    return setting / kFrameSquareSetting * kFrameSquareSize;
}

float D3FrameBoard::GetHalfExtent() const {
    const float extent = settings ? float(settings->GetBoardHalfExtent()) : 11.4f;
    return GetSquareSize() * extent / kFrameSquareSize;
}

float D3FrameBoard::GetRimDepth() const {
    return GetSquareSize() * 0.5f / kFrameSquareSize;
}

Vector3f D3FrameBoard::GetSquareCentre(int square) const {
    const float s = GetSquareSize();
    Vector3f centre{s * float(square / 8 - 4) + s / 2, 0, s * float(square % 8 - 4) + s / 2};
    if (turned)
        centre = {-centre.x, -centre.y, -centre.z};
    return centre;
}

plat::gl::Result D3FrameBoard::RestoreDeviceObjects() {
    const plat::gl::Result result = BuildGeometry();
    BuildRing();
    built = true;
    return result;
}

plat::gl::Result D3FrameBoard::DeleteDeviceObjects() {
    if (!built)
        return 0;
    floorVertices.clear();
    surfaceVertices.clear();
    sideVertices.clear();
    blockVertices.clear();
    ringVertices.clear();
    built = false;
    ++releases;
    return 0;
}

plat::gl::Result D3FrameBoard::BuildGeometry() {
    BuildFloor();
    BuildSurface();
    BuildWalls();
    return 0;
}

void D3FrameBoard::BuildFloor() {
    const float h = kFloorHalf, y = kFloorHeight;
    floorVertices = {Lit(-h, y, -h, 0, 1, 0, 0, 1), Lit(-h, y, h, 0, 1, 0, 1, 1),
                     Lit(h, y, h, 0, 1, 0, 1, 0),   Lit(-h, y, -h, 0, 1, 0, 0, 1),
                     Lit(h, y, h, 0, 1, 0, 1, 0),   Lit(h, y, -h, 0, 1, 0, 0, 0)};
}

void D3FrameBoard::BuildSurface() {
    const float k = GetHalfExtent();
    const float d = GetRimDepth();
    const float cell = 2 * k / kGridCells;
    surfaceVertices.clear();
    surfaceVertices.reserve(kSurfaceVertices);
    const auto at = [&](float x, float z) {
        return Lit(x, 0, z, 0, 1, 0, (z + k) / (2 * k), 1 - (x + k) / (2 * k));
    };
    for (int i = 0; i < kGridCells; ++i)
        for (int c = 0; c < kGridCells; ++c) {
            const float x0 = 2 * k * float(c) / kGridCells - k, x1 = x0 + cell;
            const float z0 = 2 * k * float(i) / kGridCells - k, z1 = z0 + cell;
            surfaceVertices.insert(surfaceVertices.end(), {at(x0, z0), at(x0, z1), at(x1, z1),
                                                           at(x0, z0), at(x1, z1), at(x1, z0)});
        }
    for (const auto& [a, b] : Sides(k)) {
        const auto rim = [&](const Vector3f& p, float y, float u, float v) {
            return Lit(p.x, y, p.z, 0, 0, 0, u, v);
        };
        surfaceVertices.insert(surfaceVertices.end(),
                               {rim(a, 0, 0, 0), rim(b, 0, 1, 0), rim(a, -d, 0, kRimTextureDepth),
                                rim(a, -d, 0, kRimTextureDepth), rim(b, 0, 1, 0),
                                rim(b, -d, 1, kRimTextureDepth)});
    }
}

void D3FrameBoard::BuildWalls() {
    const float k = GetHalfExtent();
    const bool glass = settings && settings->GetDesignName() == SString("glass");
    const float w1 = glass ? k * 0.9f : k * 0.9999f;
    const float w2 = glass ? k * 0.9f : k * 0.999f;
    sideVertices.clear();
    for (const auto& [a, b] : Sides(w1))
        AddWall(sideVertices, a, b, -0.001f, kBlockBottom, false);
    blockVertices.clear();
    for (const auto& [a, b] : Sides(w2))
        AddWall(blockVertices, a, b, -0.001f, kBlockBottom, true);
    const float y = kBlockBottom;
    blockVertices.insert(
        blockVertices.end(),
        {{-w2, y, -w2}, {-w2, y, w2}, {w2, y, w2}, {-w2, y, -w2}, {w2, y, w2}, {w2, y, -w2}});
}

void D3FrameBoard::BuildRing() {
    const float s = GetSquareSize();
    ringVertices.clear();
    const auto ring = [&](double angle, float radius) {
        return Vector3f{float(std::sin(angle)) * radius, kRingHeight,
                        float(std::cos(angle)) * radius};
    };
    for (int j = 0; j < kRingSegments; ++j) {
        const double a = 2 * std::numbers::pi * j / kRingSegments;
        const double b = 2 * std::numbers::pi * (j + 1) / kRingSegments;
        ringVertices.insert(ringVertices.end(), {ring(a, s / 3), ring(a, s / 2), ring(b, s / 3),
                                                 ring(b, s / 3), ring(a, s / 2), ring(b, s / 2)});
    }
}

bool D3FrameBoard::HitRectangle(const Vector3f& a, const Vector3f& b, const Vector3f& origin,
                                const Vector3f& direction) {
    return RayHitsTriangle(a, {a.x, a.y, b.z}, b, origin, direction) ||
           RayHitsTriangle(a, {b.x, a.y, a.z}, b, origin, direction);
}

int D3FrameBoard::PickSquare(const Vector3f& origin, const Vector3f& direction) const {
    const float s = GetSquareSize();
    const float h = surfaceHeight;
    // The quadrants of 4 by 4 squares: files a-d ranks 1-4, a-d 5-8, e-h 1-4, e-h 5-8.
    static constexpr int kQuadrants[4][2] = {{0, 0}, {0, 4}, {4, 0}, {4, 4}};
    for (const auto& [firstFile, firstRank] : kQuadrants) {
        const Vector3f a{s * float(firstFile - 4), h, s * float(firstRank - 4)};
        const Vector3f b{a.x + 4 * s, h, a.z + 4 * s};
        if (!HitRectangle(a, b, origin, direction))
            continue;
        int result = -1;
        for (int file = firstFile; file < firstFile + 4; ++file)
            for (int rank = firstRank; rank < firstRank + 4; ++rank) {
                const Vector3f from{s * float(file - 4), h, s * float(rank - 4)};
                const Vector3f to{s * float(file - 3), h, s * float(rank - 3)};
                if (HitRectangle(from, to, origin, direction))
                    result = file * 8 + rank;
            }
        return result;
    }
    return -1;
}

bool D3FrameBoard::IsOverBorder(const Vector3f& origin, const Vector3f& direction) const {
    const float s = GetSquareSize();
    const float outer = 4 * s * kBorderFactor;
    const float inner = 4 * s;
    return HitRectangle({-outer, 0, -outer}, {outer, 0, outer}, origin, direction) &&
           !HitRectangle({-inner, 0, -inner}, {inner, 0, inner}, origin, direction);
}

plat::gl::Result D3FrameBoard::RenderBoard(BoardPassRecord) {
    return 0;
}

plat::gl::Result D3FrameBoard::RenderBoardBlock(BlockPassRecord) {
    return 0;
}

std::int32_t D3FrameBoard::RenderBoardSides(BlockPassRecord) {
    return 0;
}

std::int32_t D3FrameBoard::RenderPieces(PiecePassRecord record) {
    ShowPosition(GetShownBoard());
    RenderArrows(record.world);
    return 0;
}

std::int32_t D3FrameBoard::RenderCapturedPieces(PiecePassRecord) {
    return 0;
}

std::int32_t D3FrameBoard::RenderPiecesShader(PiecePassRecord, bool) {
    return 0;
}

std::int32_t D3FrameBoard::RenderPiecesEffect(EffectPassRecord) {
    return 0;
}

std::int32_t D3FrameBoard::RenderBoardEffect(EffectPassRecord record) {
    RenderArrowsEffect(record);
    return 0;
}

void D3FrameBoard::RenderDecorationsEffect(EffectPassRecord) {
    RecordHook("RenderDecorationsEffect");
}

std::int32_t D3FrameBoard::RenderArrowsEffect(EffectPassRecord) {
    RecordHook("RenderArrowsEffect");
    return 0;
}

std::int32_t D3FrameBoard::RenderPiecesMeshEffect(EffectPassRecord) {
    return 0;
}

std::int32_t D3FrameBoard::RenderBoardMeshEffect(EffectPassRecord record) {
    RenderArrowsMeshEffect(record);
    return 0;
}

void D3FrameBoard::RenderDecorationsMeshEffect(EffectPassRecord) {
    RecordHook("RenderDecorationsMeshEffect");
}

std::int32_t D3FrameBoard::RenderArrowsMeshEffect(EffectPassRecord) {
    RecordHook("RenderArrowsMeshEffect");
    return 0;
}

void D3FrameBoard::RenderArrows(const plat::gl::Matrix&) {
    RecordHook("RenderArrows");
}

void D3FrameBoard::RenderSquareMarks(const plat::gl::Matrix&) {
    RecordHook("RenderSquareMarks");
}

std::int32_t D3FrameBoard::RenderCoordinates() {
    return 0;
}

void D3FrameBoard::RenderStatistics() {}

std::int32_t D3FrameBoard::ShowClockTexts(const SString&, const SString&, bool) {
    return 0;
}

void D3FrameBoard::RenderCharacter(const plat::gl::Matrix&, bool) {
    RecordHook("RenderCharacter");
}

void D3FrameBoard::SetEnvironmentTexture(plat::gl::Texture*) {}

void D3FrameBoard::GetMirrorPlanePoints(Vector3f& p1, Vector3f& p2, Vector3f& p3,
                                        Vector3f& p4) const {
    const float k = GetHalfExtent();
    p1 = {-k, -0.01f, k};
    p2 = {k, -0.01f, k};
    p3 = {-k, -0.01f, -k};
    p4 = {k, -0.01f, -k};
}

bool D3FrameBoard::ToggleSide() {
    whiteSide = !whiteSide;
    return whiteSide;
}

void D3FrameBoard::SetSide(bool white) {
    whiteSide = white;
}

void D3FrameBoard::ShowPosition(const Board& board) {
    pieces->SetShownBoard(board);
}

void D3FrameBoard::RecordHook(const char* name) const {
    if (hookRecorder)
        hookRecorder(name);
}

std::unique_ptr<D3FrameBoard> CreateBoardFrame(const SString&, D3DesignSettings* settings) {
    return std::make_unique<D3FrameBoard>(nullptr, settings);
}
