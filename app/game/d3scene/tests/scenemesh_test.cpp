// The program's own mesh: what Create refuses, each at its limit and one past it; the subsets'
// ranges of the attribute table; and the vertices and faces of a triangle's tessellation.
#include "app/game/d3scene/scenemesh.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SceneMesh, CreateRefusesMeshesWithoutPositionsFacesOrVerticesAndPastTheIndexLimit) {
    struct Case {
        const char* name;
        std::uint32_t faces, vertices, options, format;
        bool made;
    };
    const Case cases[] = {
        {"a triangle", 1, 3, 0, kFormatPosition, true},
        {"no positions", 1, 3, 0, kFormatNormal, false},
        {"no faces", 0, 3, 0, kFormatPosition, false},
        {"no vertices", 1, 0, 0, kFormatPosition, false},
        {"16-bit indices at their limit", 1, kMaxIndex16Vertices, 0, kFormatPosition, true},
        {"16-bit indices one past it", 1, kMaxIndex16Vertices + 1, 0, kFormatPosition, false},
        {"32-bit indices past it", 1, kMaxIndex16Vertices + 1, kMeshIndices32, kFormatPosition,
         true},
    };
    for (const Case& c : cases) {
        SceneMesh mesh;
        EXPECT_EQ(mesh.Create(c.faces, c.vertices, c.options, c.format), c.made) << c.name;
        EXPECT_EQ(mesh.GetVertexCount(), c.made ? c.vertices : 0u) << c.name;
        EXPECT_EQ(mesh.GetFaceCount(), c.made ? c.faces : 0u) << c.name;
    }
}

// Two subsets of two faces each: each range holds its own faces and vertices only.
TEST(SceneMesh, EachSubsetsRangeHoldsItsOwnFacesAndVertices) {
    SceneMesh mesh;
    ASSERT_TRUE(mesh.Create(4, 8, 0, kFormatPosition));
    mesh.Indices() = {0, 1, 2, 1, 2, 3, 4, 5, 6, 5, 6, 7};
    mesh.Attributes() = {0, 0, 1, 1};
    ASSERT_TRUE(mesh.Optimise());
    EXPECT_EQ(mesh.GetAttributeTable(),
              (std::vector<AttributeRange>{{0, 0, 2, 0, 4}, {1, 2, 2, 4, 4}}));
}

// One triangle in two segments: its six grid points, corners and edge middles, and four
// triangles that turn as it does.
TEST(SceneMesh, ATriangleInTwoSegmentsHasSixPointsAndFourTriangles) {
    SceneMesh mesh;
    ASSERT_TRUE(mesh.Create(1, 3, 0, kFormatPosition));
    mesh.SetPosition(0, {0, 0, 0});
    mesh.SetPosition(1, {2, 0, 0});
    mesh.SetPosition(2, {0, 2, 0});
    mesh.Indices() = {0, 1, 2};
    mesh.Attributes() = {5};
    ASSERT_TRUE(mesh.TessellateNPatches(2));
    ASSERT_EQ(mesh.GetVertexCount(), 6u);
    std::vector<Vector3> points;
    for (std::uint32_t v = 0; v < 6; ++v)
        points.push_back(mesh.GetPosition(v));
    EXPECT_EQ(points, (std::vector<Vector3>{
                          {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 2, 0}}));
    EXPECT_EQ(mesh.Indices(), (std::vector<std::uint32_t>{0, 1, 3, 1, 4, 3, 1, 2, 4, 3, 4, 5}));
    EXPECT_EQ(mesh.Attributes(), (std::vector<std::uint32_t>{5, 5, 5, 5}));
}

} // namespace
