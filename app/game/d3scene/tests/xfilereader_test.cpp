// The ".x" text reader: frames with their transforms, faces of more than three corners, normals
// given per face, material references and texture names; a table of damaged texts refused.
#include "app/game/d3scene/tests/meshfixtures.h"
#include "app/game/d3scene/xfilereader.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kHead = "xof 0303txt 0032\n";

TEST(XFileReaderTest, AQuadIsFannedAndItsFrameMovesIt) {
    const std::string text = std::string(kHead) +
                             "template Unused { <3D82AB43-62DA-11cf-AB39-0020AF71E433> DWORD n; }\n"
                             "Frame Outer { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, "
                             "10,0,0,1;; }\n"
                             " Frame Inner { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, "
                             "0,5,0,1;; }\n"
                             "  Mesh { 4; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;; 1; 4;0,1,2,3;; } } }\n";
    XFileContent content;
    std::string why;
    ASSERT_TRUE(ReadXFileText(text, content, why)) << why;
    EXPECT_EQ(content.mesh.GetFaceCount(), 2u);
    EXPECT_EQ(content.mesh.GetVertexCount(), 4u);
    EXPECT_EQ(content.mesh.GetPosition(2), (Vector3{11, 6, 0}));
    EXPECT_EQ(content.mesh.Indices(), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    ASSERT_EQ(content.materials.size(), 1u) << "a mesh without materials gets a default one";
}

TEST(XFileReaderTest, MaterialsByReferenceAndInlineKeepColoursPowerAndTextureNames) {
    const std::string text = std::string(kHead) +
                             "Material Gold { 1.0;0.8;0.0;1.0;; 25.0; 0.5;0.5;0.5;; 0.1;0.0;0.0;;\n"
                             " TextureFilename { \"maps/gold.png\"; } }\n"
                             "Mesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 2; 3;0,1,2;, 3;0,2,1;;\n"
                             " MeshMaterialList { 2; 2; 0, 1;\n"
                             "  { Gold }\n"
                             "  Material { 0.2;0.2;0.2;0.5;; 1.0; 0;0;0;; 0;0;0;; } } }\n";
    XFileContent content;
    std::string why;
    ASSERT_TRUE(ReadXFileText(text, content, why)) << why;
    ASSERT_EQ(content.materials.size(), 2u);
    EXPECT_EQ(content.materials[0].textureName, "maps/gold.png");
    EXPECT_EQ(content.materials[0].material.diffuse, (std::array<float, 4>{1, 0.8f, 0, 1}));
    EXPECT_FLOAT_EQ(content.materials[0].material.power, 25);
    EXPECT_FLOAT_EQ(content.materials[0].material.emissive[0], 0.1f);
    EXPECT_EQ(content.materials[1].textureName, "");
    EXPECT_FLOAT_EQ(content.materials[1].material.diffuse[3], 0.5f);
    EXPECT_EQ(content.mesh.Attributes(), (std::vector<std::uint32_t>{0, 1}));
}

TEST(XFileReaderTest, NormalsGivenPerFaceSplitTheSharedVertices) {
    // The fixture cube: 8 corners, 6 quads, one normal per quad: 24 vertices.
    const std::string text = meshfixtures::XText(meshfixtures::Cube("t.png"));
    XFileContent content;
    std::string why;
    ASSERT_TRUE(ReadXFileText(text, content, why)) << why;
    EXPECT_EQ(content.mesh.GetVertexCount(), 24u);
    EXPECT_EQ(content.mesh.GetFaceCount(), 12u);
    EXPECT_TRUE(content.mesh.HasNormals());
    EXPECT_EQ(content.mesh.GetNormal(0), (Vector3{0, 0, -1}));
}

struct BadText {
    const char* name;
    std::string text;
};

class XFileReaderBadTextTest : public testing::TestWithParam<BadText> {};

TEST_P(XFileReaderBadTextTest, IsRefusedWithAReason) {
    XFileContent content;
    std::string why;
    EXPECT_FALSE(ReadXFileText(GetParam().text, content, why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(content.mesh.GetVertexCount(), 0u);
}

const std::string kTriangleMesh = "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }";

INSTANTIATE_TEST_SUITE_P(
    Texts, XFileReaderBadTextTest,
    testing::Values(
        BadText{"Empty", ""}, BadText{"NotXof", "xyz 0303txt 0032\n" + kTriangleMesh},
        BadText{"BinaryForm", "xof 0303bin 0032\n" + kTriangleMesh},
        BadText{"NoMesh", std::string(kHead) + "Frame F { }"},
        BadText{"IndexOutOfRange",
                std::string(kHead) + "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,3;; }"},
        BadText{"VertexCountBeyondTheText",
                std::string(kHead) + "Mesh { 4000000000; 0;0;0;; 1; 3;0,0,0;; }"},
        BadText{"FaceOfTwoCorners",
                std::string(kHead) + "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 2;0,1;; }"},
        BadText{"BadNumber",
                std::string(kHead) + "Mesh { 3; 0;0;x;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }"},
        BadText{"InfiniteNumber",
                std::string(kHead) + "Mesh { 3; 0;0;1e99;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }"},
        BadText{"Unterminated",
                std::string(kHead) + "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;;"},
        BadText{"MaterialOutOfRange",
                std::string(kHead) + "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; "
                                     "MeshMaterialList { 1; 1; 1; Material { 1;1;1;1;; 1; 0;0;0;; "
                                     "0;0;0;; } } }"},
        BadText{"UnknownMaterialReference", std::string(kHead) +
                                                "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; "
                                                "MeshMaterialList { 1; 1; 0; { Nowhere } } }"},
        BadText{"TextureCoordinatesOfOtherCount",
                std::string(kHead) + "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; "
                                     "MeshTextureCoords { 2; 0;0;, 1;1;; } }"},
        BadText{"NestedTooDeeply", std::string(kHead) + std::string(200, '{') + kTriangleMesh},
        BadText{"UnterminatedString", std::string(kHead) +
                                          "Material M { 1;1;1;1;; 1; 0;0;0;; 0;0;0;; "
                                          "TextureFilename { \"open; } }"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
