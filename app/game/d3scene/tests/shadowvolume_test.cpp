// The shadow volumes of the board squares: the build key, the silhouette of lit faces, Clear,
// building without a device, the squares a move rebuilds and a store beyond 65535 positions.
#include "app/game/d3scene/shadowvolume.h"
#include "app/game/d3scene/tests/scenefixture.h"

#include <array>
#include <map>
#include <utility>

namespace {

using namespace meshfixtures;

class ShadowVolumeTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        volumes = std::make_unique<ShadowVolume>();
    }
    std::unique_ptr<ShadowVolume> volumes;
};

// A triangle in the plane z = 0 whose normal (v2 - v1) x (v1 - v0) points along +z.
FixtureMesh LitTriangle() {
    FixtureMesh m = Triangle();
    m.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m.normals = false;
    return m;
}

TEST_F(ShadowVolumeTest, OneLitTriangleGivesThreeEdgesOfSixPositions) {
    D3Object mesh;
    ASSERT_EQ(Load(mesh, WriteMesh("tri", LitTriangle())), 0);
    log->Clear();
    volumes->Build(device.get(), mesh, 0, 0, 1, 2, 3);
    ASSERT_EQ(volumes->GetVertexCount(2, 3), 18u);
    ASSERT_NE(volumes->GetVertexBuffer(2, 3), nullptr);
    EXPECT_EQ(volumes->GetVertexBuffer(2, 3)->GetSize(), 18u * 12);
    const auto& p = volumes->GetPositions(2, 3);
    // Each edge: p, q, p - E, q, q - E, p - E with E = 10 L.
    EXPECT_EQ(p[2], (Vector3{p[0][0], p[0][1], p[0][2] - 10}));
    EXPECT_EQ(p[3], p[1]);
    EXPECT_EQ(p[5], p[2]);
    volumes->Render(device.get(), 2, 3);
    EXPECT_EQ(log->Count("DrawSceneTriangles 18"), 1);
    EXPECT_EQ(volumes->GetVertexCount(0, 0), 0u);
}

TEST_F(ShadowVolumeTest, NoLitFaceGivesAnEmptyVolumeThatDrawsNothing) {
    D3Object mesh;
    ASSERT_EQ(Load(mesh, WriteMesh("tri", LitTriangle())), 0);
    volumes->Build(device.get(), mesh, 0, 0, -1, 0, 0);
    EXPECT_EQ(volumes->GetVertexCount(0, 0), 0u);
    ASSERT_NE(volumes->GetVertexBuffer(0, 0), nullptr);
    EXPECT_EQ(volumes->GetVertexBuffer(0, 0)->GetSize(), 0u);
    log->Clear();
    volumes->Render(device.get(), 0, 0);
    EXPECT_EQ(log->Text(), "");
}

TEST_F(ShadowVolumeTest, AClosedMeshKeepsOnlyItsSilhouette) {
    D3Object cube;
    ASSERT_EQ(Load(cube, WriteMesh("cube", Cube(""))), 0);
    // From straight above, the lit top's inner edge cancels and its four outer edges remain.
    volumes->Build(device.get(), cube, 0, 1, 0, 0, 0);
    EXPECT_EQ(volumes->GetVertexCount(0, 0) % 6, 0u);
    EXPECT_GT(volumes->GetVertexCount(0, 0), 0u);
    EXPECT_LT(volumes->GetVertexCount(0, 0), 6u * 3 * cube.GetFaceCount());
}

// Lit along the cube's diagonal, three faces face the light: their outline is the hexagon of
// the six corners other than the nearest and the farthest, each corner on two of its edges.
TEST_F(ShadowVolumeTest, ACubeLitAlongItsDiagonalKeepsTheHexagonOfItsOutline) {
    // Without normals the faces share their corners, so edges between lit faces cancel.
    FixtureMesh shared = Cube("");
    shared.normals = false;
    D3Object cube;
    ASSERT_EQ(Load(cube, WriteMesh("cube", shared)), 0);
    for (const float sign : {1.0f, -1.0f}) {
        volumes->Build(device.get(), cube, sign, sign, sign, 4, 4);
        ASSERT_EQ(volumes->GetVertexCount(4, 4), 36u) << sign;
        const auto& p = volumes->GetPositions(4, 4);
        std::map<std::array<float, 3>, int> corners;
        for (std::size_t edge = 0; edge < 6; ++edge) {
            ++corners[{p[edge * 6][0], p[edge * 6][1], p[edge * 6][2]}];
            ++corners[{p[edge * 6 + 1][0], p[edge * 6 + 1][1], p[edge * 6 + 1][2]}];
        }
        EXPECT_EQ(corners, (std::map<std::array<float, 3>, int>{{{-1, 0, 1}, 2},
                                                                {{-1, 2, -1}, 2},
                                                                {{-1, 2, 1}, 2},
                                                                {{1, 0, -1}, 2},
                                                                {{1, 0, 1}, 2},
                                                                {{1, 2, -1}, 2}}))
            << sign;
    }
}

// Squares off the board at each of its four edges build nothing and have nothing.
TEST_F(ShadowVolumeTest, SquaresOffTheBoardHaveNoVolume) {
    D3Object mesh;
    ASSERT_EQ(Load(mesh, WriteMesh("tri", LitTriangle())), 0);
    for (const auto& [row, column] :
         {std::pair{-1, 0}, std::pair{0, -1}, std::pair{8, 0}, std::pair{0, 8}, std::pair{-1, 8}}) {
        const int builds = volumes->GetBuildCount();
        EXPECT_EQ(volumes->Build(device.get(), mesh, 0, 0, 1, row, column), 0);
        EXPECT_EQ(volumes->GetBuildCount(), builds) << row << "," << column;
        EXPECT_EQ(volumes->GetVertexCount(row, column), 0u) << row << "," << column;
        EXPECT_EQ(volumes->GetVertexBuffer(row, column), nullptr) << row << "," << column;
    }
    for (const auto& [row, column] : {std::pair{0, 0}, std::pair{7, 7}, std::pair{0, 7}}) {
        volumes->Build(device.get(), mesh, 0, 0, 1, row, column);
        EXPECT_EQ(volumes->GetVertexCount(row, column), 18u) << row << "," << column;
    }
}

TEST_F(ShadowVolumeTest, TheSameKeyLeavesTheSquareAloneAlsoOnAnotherDevice) {
    D3Object mesh;
    ASSERT_EQ(Load(mesh, WriteMesh("tri", LitTriangle())), 0);
    volumes->Build(device.get(), mesh, 0, 0, 1, 4, 4);
    plat::gl::VertexBuffer* first = volumes->GetVertexBuffer(4, 4);
    plat::gl::RecordingDevice other(log, plat::gl::AdapterScript::DefaultCaps(), {});
    log->Clear();
    volumes->Build(&other, mesh, 0, 0, 1, 4, 4);
    EXPECT_EQ(log->Text(), "");
    EXPECT_EQ(volumes->GetVertexBuffer(4, 4), first);
    EXPECT_EQ(volumes->GetBuildCount(), 1);
}

TEST_F(ShadowVolumeTest, ClearKeepsTheKeySoTheSameBuildStaysEmpty) {
    D3Object mesh;
    ASSERT_EQ(Load(mesh, WriteMesh("tri", LitTriangle())), 0);
    volumes->Build(device.get(), mesh, 0, 0, 1, 1, 1);
    volumes->Clear(1, 1);
    EXPECT_EQ(volumes->GetVertexCount(1, 1), 0u);
    volumes->Build(device.get(), mesh, 0, 0, 1, 1, 1);
    EXPECT_EQ(volumes->GetVertexCount(1, 1), 0u);
    volumes->Build(device.get(), mesh, 0, 0, 2, 1, 1);
    EXPECT_EQ(volumes->GetVertexCount(1, 1), 18u);
}

TEST_F(ShadowVolumeTest, BuildWithoutADeviceRecordsTheKeyOnly) {
    D3Object mesh;
    ASSERT_EQ(Load(mesh, WriteMesh("tri", LitTriangle())), 0);
    volumes->Build(nullptr, mesh, 0, 0, 1, 7, 7);
    volumes->Build(device.get(), mesh, 0, 0, 1, 7, 7);
    EXPECT_EQ(volumes->GetVertexCount(7, 7), 0u);
    EXPECT_EQ(volumes->GetBuildCount(), 0);
}

TEST_F(ShadowVolumeTest, AMoveRebuildsOnlyTheSquaresItTouches) {
    D3Object pawn, cube;
    ASSERT_EQ(Load(pawn, WriteMesh("pawn", Pawn(""))), 0);
    ASSERT_EQ(Load(cube, WriteMesh("cube", Cube(""))), 0);
    // The opening position's 32 pieces, then e2-e4: square (1, 4) empties, (3, 4) gets the pawn.
    std::array<const D3Object*, 64> board{};
    for (int column = 0; column < 8; ++column)
        for (const int row : {0, 1, 6, 7})
            board[std::size_t(row * 8 + column)] = (row == 1 || row == 6) ? &pawn : &cube;
    auto buildAll = [&] {
        for (int s = 0; s < 64; ++s) {
            if (board[std::size_t(s)])
                volumes->Build(device.get(), *board[std::size_t(s)], 0.3f, 1, 0.2f, s / 8, s % 8);
            else
                volumes->Clear(s / 8, s % 8);
        }
    };
    buildAll();
    EXPECT_EQ(volumes->GetBuildCount(), 32);
    board[3 * 8 + 4] = board[1 * 8 + 4];
    board[1 * 8 + 4] = nullptr;
    buildAll();
    EXPECT_EQ(volumes->GetBuildCount(), 33);
    EXPECT_EQ(volumes->GetVertexCount(1, 4), 0u);
    EXPECT_EQ(volumes->GetVertexCount(3, 4), volumes->GetVertexCount(1, 3));
}

TEST_F(ShadowVolumeTest, ThirtyThousandLitFacesGrowTheStoreBeyondItsFirstRoom) {
    FixtureMesh many;
    many.normals = false;
    many.materials = {{}};
    // 30,000 lit triangles over the corners of a grid, most of their edges on the silhouette.
    for (int k = 0; k < 21000; ++k)
        many.positions.push_back({float(k % 150), float(k / 150), 0});
    for (int k = 0; k < 30000; ++k) {
        const int row = (k / 149) % 139, column = k % 149;
        const int a = row * 150 + column;
        many.faces.push_back(k % 2 ? std::vector<int>{a, a + 150, a + 1}
                                   : std::vector<int>{a + 1, a + 150, a + 151});
        many.faceMaterials.push_back(0);
    }
    D3Object mesh;
    ASSERT_EQ(Load(mesh, WriteMesh("many", many)), 0);
    ASSERT_EQ(mesh.GetFaceCount(), 30000u);
    volumes->Build(device.get(), mesh, 0, 0, 1, 0, 0);
    EXPECT_GT(volumes->GetVertexCount(0, 0), ShadowVolume::kInitialPositions);
    EXPECT_EQ(volumes->GetPositions(0, 0).size(), volumes->GetVertexCount(0, 0));
}

} // namespace
