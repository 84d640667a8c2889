// The mesh object on the recording device: subset bounds, the texture binding of Render and
// the material passes, bump maps from height bytes, vertex colours by subset, tessellation,
// the half turn of FlipXZ and Destroy.
#include "app/game/d3scene/tests/scenefixture.h"

#include <cmath>

namespace {

using meshfixtures::Cube;
using meshfixtures::Pawn;
using meshfixtures::Strip;
using meshfixtures::Triangle;

class D3ObjectTest : public SceneTest {};

// The cube has subsets 0 and 1, so 2 is the first index past the end. The getters answer null
// there, and DrawSubset returns 0, the success value, rather than an error.
TEST_F(D3ObjectTest, SubsetIndicesFromTheSubsetCountOnAnswerNone) {
    D3Object object;
    ASSERT_EQ(Load(object, WriteMesh("cube", Cube("twocolours.png"))), 0);
    ASSERT_EQ(object.GetSubsetCount(), 2u);
    EXPECT_NE(object.GetTexture(1), nullptr);
    EXPECT_NE(object.GetMaterial(1), nullptr);
    EXPECT_EQ(object.GetTexture(2), nullptr);
    EXPECT_EQ(object.GetMaterial(2), nullptr);
    EXPECT_EQ(object.DrawSubset(2), 0);
}

TEST_F(D3ObjectTest, RenderKeepsTheLastTextureForAnUntexturedSubsetAndBindsAnOverrideOnce) {
    auto mesh = Cube("twocolours.png");
    // Without a texture name the second subset loads with no texture of its own.
    mesh.materials[1].texture.clear();
    D3Object object;
    ASSERT_EQ(Load(object, WriteMesh("cube", mesh)), 0);
    const std::string own = plat::gl::RecordingDevice::NameOf(object.GetTexture(0));
    log->Clear();
    // The log has one SetTexture and two draws: 24 vertices for eight triangles, then 12 for four.
    // The second draw follows with no call that unbinds the first subset's texture.
    object.Render(nullptr);
    EXPECT_EQ(log->Text(),
              "SetTexture 0 " + own + "\nDrawSceneTriangles 24\nDrawSceneTriangles 12\n");

    std::unique_ptr<plat::gl::Texture> other;
    device->CreateTexture(1, 1, plat::gl::kA8R8G8B8, nullptr, other);
    log->Clear();
    // Two renders of two subsets make four draws, yet the override is bound once, so neither the
    // second subset nor the second call binds it again.
    object.Render(other.get());
    object.Render(other.get());
    EXPECT_EQ(log->Count("SetTexture 0"), 1);
    EXPECT_EQ(log->Count("DrawSceneTriangles"), 4);
}

// With 120 subsets, those from index 100 on are drawn without a SetMaterial of their own, so the
// device still has the last material set before them.
TEST_F(D3ObjectTest, RenderWithMaterialsLightsTheFirstHundredSubsetsAndDrawsAll) {
    D3Object object;
    ASSERT_EQ(Load(object, WriteMesh("strip", Strip(120))), 0);
    ASSERT_EQ(object.GetSubsetCount(), 120u);
    log->Clear();
    object.RenderWithMaterials();
    EXPECT_EQ(log->Count("SetMaterial"), 100);
    EXPECT_EQ(log->Count("DrawSceneTriangles"), 120);
    // This reads the object's own material after the pass: its ambient red equals its diffuse red,
    // and its specular green is 0.6.
    const plat::gl::Material& lit = *object.GetMaterial(3);
    EXPECT_EQ(lit.ambient[0], lit.diffuse[0]);
    EXPECT_FLOAT_EQ(lit.specular[1], 0.6f);
}

TEST_F(D3ObjectTest, RenderWithFinalMaterialGivesTheLastSubsetTheFinalMaterial) {
    D3Object object;
    ASSERT_EQ(Load(object, WriteMesh("strip", Strip(3))), 0);
    // The argument is passed without const protection and changes: its specular red reads 0.9
    // after the call, so a caller should not count on getting its material back as it was.
    plat::gl::Material final;
    final.diffuse = {0.25f, 0.5f, 0.75f, 1};
    log->Clear();
    object.RenderWithFinalMaterial(final);
    EXPECT_EQ(log->Count("SetMaterial"), 3);
    // Each subset of the strip is one triangle, hence three vertices in the last draw.
    EXPECT_EQ(log->Lines().back(), "DrawSceneTriangles 3");
    EXPECT_EQ(log->Count("SetMaterial 0.25 0.5 0.75 1 10"), 1);
    EXPECT_FLOAT_EQ(final.specular[0], 0.9f);
}

// The heights are listed row by row, one byte for each texel. The expected texels are bytes in
// memory order, two or four for each texel depending on the format.
struct BumpCase {
    const char* name;
    std::uint32_t width, height;
    std::vector<std::uint8_t> heights;
    std::uint32_t format;
    std::vector<std::uint8_t> texels;
};

class BumpTexelsTest : public testing::TestWithParam<BumpCase> {};

TEST_P(BumpTexelsTest, DifferencesOfTheWrappedNeighboursAndLuminanceForFlatGround) {
    const BumpCase& c = GetParam();
    plat::gl::TextureImage image;
    image.width = c.width;
    image.height = c.height;
    // The height goes into the alpha byte; the colour bytes are the same in every texel, so
    // differences in the result come from alpha alone.
    for (const std::uint8_t h : c.heights)
        image.argb.push_back(std::uint32_t(h) << 24 | 0x808080);
    EXPECT_EQ(D3Object::MakeBumpTexels(image, c.format), c.texels);
}

// Each difference is the left neighbour minus the right, or the one above minus the one below,
// kept in a signed byte. A single texel is its own neighbour, so height 9 still gives 0. Luminance
// goes by the texel's own height, not its slope: in the packed case the middle texel is level but
// 16 high and gets 0, while its neighbours of height 0 get 63. Packing drops low bits: -16 / 8 =
// -2, which is 30 in five bits, and 63 / 4 gives 15.
INSTANTIATE_TEST_SUITE_P(
    Formats, BumpTexelsTest,
    testing::Values(
        BumpCase{"OneTexelOfHeightZero", 1, 1, {0}, D3Object::kX8L8V8U8, {0, 0, 63, 0}},
        BumpCase{"OneRaisedTexel", 1, 1, {9}, D3Object::kV8U8, {0, 0}},
        // Row 10, 20, 40: column 0's left neighbour is the last column.
        BumpCase{"RowWrapsAtBothEdges",
                 3,
                 1,
                 {10, 20, 40},
                 D3Object::kX8L8V8U8,
                 {std::uint8_t(40 - 20), 0, 0, 0, std::uint8_t(10 - 40), 0, 0, 0,
                  std::uint8_t(20 - 10), 0, 0, 0}},
        BumpCase{"ColumnWrapsAtBothEdges",
                 1,
                 3,
                 {0, 8, 16},
                 D3Object::kV8U8,
                 {0, std::uint8_t(16 - 8), 0, std::uint8_t(0 - 16), 0, std::uint8_t(8 - 0)}},
        // du = -16 gives 30 in bits 0-4, du = 16 gives 2, luminance 63 gives 15 in bits 10-15.
        BumpCase{"FiveFiveSixPacking",
                 3,
                 1,
                 {0, 16, 0},
                 D3Object::kL6V5U5,
                 {0x1E, 0x3C, 0, 0, 0x02, 0x3C}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(D3ObjectTest, BumpMapsGoToStageOneForTexturedSubsetsOnly) {
    auto mesh = Cube("twocolours.png");
    // Subset 1 has no texture to take heights from, so CreateBumpMaps still succeeds but leaves
    // its bump texture null.
    mesh.materials[1].texture.clear();
    D3Object object;
    ASSERT_EQ(Load(object, WriteMesh("cube", mesh)), 0);
    EXPECT_EQ(object.CreateBumpMaps(D3Object::kV8U8), 0);
    ASSERT_NE(object.GetBumpTexture(0), nullptr);
    EXPECT_EQ(object.GetBumpTexture(1), nullptr);
    log->Clear();
    object.Render(nullptr);
    EXPECT_EQ(
        log->Count("SetTexture 1 " + plat::gl::RecordingDevice::NameOf(object.GetBumpTexture(0))),
        1);
}

TEST_F(D3ObjectTest, ShadeSubsetByXRunsFromWhiteAtMinusHalfToBlackAtPointEight) {
    auto mesh = Triangle();
    // The corners sit at both ends of the ramp and at x = 0 between them. There t = 0.5 / 1.3 =
    // 0.385, and (1 - t) * 255 = 156.9 rounds to 157, or 0x9D.
    mesh.positions = {{-0.5f, 0, 0}, {0.8f, 0, 0}, {0, 1, 0}};
    D3Object object;
    ASSERT_EQ(Load(object, WriteMesh("tri", mesh)), 0);
    ASSERT_EQ(object.SetVertexFormat(kFormatPosition | kFormatDiffuse), 0);
    // Three floats of position and four bytes of colour make 16.
    ASSERT_EQ(object.GetMesh()->GetVertexSize(), 16u);
    object.ShadeSubsetByX(0, 1, 1, 1, 1);
    const SceneMesh& shaded = *object.GetMesh();
    // Vertices are told apart by their x, so the test does not depend on the order in which the
    // loader stores them.
    for (std::uint32_t v = 0; v < 3; ++v) {
        const float x = shaded.GetPosition(v)[0];
        if (x == -0.5f)
            EXPECT_EQ(shaded.GetColour(v), 0xFFFFFFFFu);
        else if (x == 0.8f)
            EXPECT_EQ(shaded.GetColour(v), 0xFF000000u);
        else
            EXPECT_EQ(shaded.GetColour(v), 0xFF9D9D9Du) << "t = 0.5 / 1.3";
    }
    // The mesh has only subset 0. The call passes zero for every colour value, and vertex 0 still
    // has its full alpha.
    object.ShadeSubsetByX(1, 0, 0, 0, 0);
    EXPECT_EQ(shaded.GetColour(0) >> 24, 0xFFu) << "another subset's faces stay";
}

TEST_F(D3ObjectTest, SetSubsetColourColoursOnlyThirtySixByteVertices) {
    D3Object object;
    ASSERT_EQ(Load(object, WriteMesh("strip", Strip(2))), 0);
    object.SetVertexFormat(kFormatPosition | kFormatDiffuse);
    // The call on 16-byte vertices has to leave the mesh as it was, so the colour still reads 0.
    object.SetSubsetColour(0, 1, 0, 0, 1);
    EXPECT_EQ(object.GetMesh()->GetColour(0), 0u) << "16-byte vertices are not coloured";
    ASSERT_EQ(object.SetVertexFormat(0x152), 0);
    ASSERT_EQ(object.GetMesh()->GetVertexSize(), 36u);
    // The values are clamped and rounded to bytes: 0.5 * 255 = 127.5 becomes 0x80 and 2 becomes
    // 0xFF, which gives 0xFFFF80FF. Face 0 belongs to the other subset and stays 0.
    object.SetSubsetColour(1, 1, 0.5f, 2, 1);
    const SceneMesh& mesh = *object.GetMesh();
    for (std::uint32_t face = 0; face < 2; ++face)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(mesh.GetColour(mesh.Indices()[face * 3 + std::uint32_t(k)]),
                      face == 1 ? 0xFFFF80FFu : 0u);
}

TEST_F(D3ObjectTest, TessellationKeepsAValidMeshAndSplitsEachTriangle) {
    D3Object object;
    ASSERT_EQ(Load(object, WriteMesh("pawn", Pawn(""))), 0);
    ASSERT_EQ(object.SetVertexFormat(plat::gl::kSceneVertexFormat), 0);
    const std::uint32_t faces = object.GetMesh()->GetFaceCount();
    // One segment for each edge leaves the triangles as they are, so the face count taken before
    // still serves as the base for the next check.
    ASSERT_TRUE(object.TessellateNPatches(1));
    EXPECT_EQ(object.GetPatchSegments(), 1u);
    EXPECT_EQ(object.GetMesh()->GetFaceCount(), faces);
    ASSERT_TRUE(object.TessellateNPatches(3));
    // Three segments for each edge split a triangle into 3 * 3 = 9.
    EXPECT_EQ(object.GetMesh()->GetFaceCount(), faces * 9);
    EXPECT_EQ(object.GetPatchSegments(), 3u);
    for (const std::uint32_t index : object.GetMesh()->Indices())
        ASSERT_LT(index, object.GetMesh()->GetVertexCount());
    // Zero segments are refused and the former number stays, whereas an object without a mesh
    // accepts a valid number and reports success.
    EXPECT_FALSE(object.TessellateNPatches(0));
    EXPECT_EQ(object.GetPatchSegments(), 3u);
    D3Object empty;
    EXPECT_TRUE(empty.TessellateNPatches(2));
}

TEST_F(D3ObjectTest, FlipXZTurnsEveryVertexOfTheMeshHalfWayRound) {
    D3Object object;
    ASSERT_EQ(Load(object, WriteMesh("pawn", Pawn("twocolours.png"))), 0);
    ASSERT_EQ(object.SetVertexFormat(plat::gl::kSceneVertexFormat), 0);
    // This has to be a copy, not a reference, or it could show the turned vertices and leave
    // nothing to compare with.
    const SceneMesh before = *object.GetMesh();
    EXPECT_EQ(object.FlipXZ(), 0);
    const SceneMesh& after = *object.GetMesh();
    ASSERT_EQ(after.GetVertexCount(), before.GetVertexCount());
    for (std::uint32_t v = 0; v < after.GetVertexCount(); ++v) {
        const Vector3 a = before.GetPosition(v), b = after.GetPosition(v);
        // A half turn about the y axis negates x and z and leaves y alone. Negating a float is
        // exact, so the test can compare without a tolerance; it also relies on the vertices
        // keeping their order.
        ASSERT_EQ(b[0], -a[0]) << v;
        ASSERT_EQ(b[1], a[1]) << v;
        ASSERT_EQ(b[2], -a[2]) << v;
    }
    D3Object empty;
    EXPECT_EQ(empty.FlipXZ(), 0);
}

TEST_F(D3ObjectTest, CopyGeometryKeepsPositionsAndIndicesForPickingAndDestroyEmpties) {
    D3Object object;
    ASSERT_EQ(Load(object, WriteMesh("cube", Cube("twocolours.png"))), 0);
    EXPECT_EQ(object.GetFaceCount(), 12u);
    EXPECT_EQ(object.GetVertexCount(), object.GetMesh()->GetVertexCount());
    // Loading alone fills these lists: three floats for each vertex, and 12 faces * 3 = 36
    // indices.
    EXPECT_EQ(object.GetPositions().size(), std::size_t(object.GetVertexCount()) * 3);
    EXPECT_EQ(object.GetIndices().size(), 36u);
    object.Destroy();
    EXPECT_EQ(object.GetSubsetCount(), 0u);
    EXPECT_EQ(object.GetMesh(), nullptr);
    EXPECT_EQ(object.GetTexture(0), nullptr);
    // Both render calls on the emptied object must return without reaching the device, so the log
    // stays empty.
    log->Clear();
    object.Render(nullptr);
    object.RenderWithMaterials();
    EXPECT_EQ(log->Text(), "");
}

} // namespace
