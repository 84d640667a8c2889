// The ".x" writer: the text of a textured triangle, byte for byte, and of two triangles without
// texture, each read back by the reader.
#include "app/game/d3scene/xfilereader.h"
#include "app/game/d3scene/xfilewriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Positions, normals and texture coordinates run in parallel, one entry for each vertex. A test
// that adds a vertex has to extend them together or leave texCoords empty.
XFileMesh TexturedTriangle() {
    XFileMesh mesh;
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    mesh.triangles = {{0, 1, 2}};
    mesh.texCoords = {{0, 0}, {1, 0}, {0, 1}};
    mesh.texture = "t.png";
    return mesh;
}

TEST(XFileWriterTest, ATexturedTriangleIsWrittenByteForByte) {
    // Numbers have six decimals, except in the fixed matrix. Entries of the vertex and face lists
    // end in a semicolon and then a comma if another follows, or a second semicolon if not.
    const std::string expected =
        "xof 0303txt 0032\n"
        "\n"
        "Material Body {\n"
        " 1.000000;1.000000;1.000000;1.000000;;\n"
        " 8.000000;\n"
        " 0.500000;0.500000;0.500000;;\n"
        " 0.000000;0.000000;0.000000;;\n"
        " TextureFilename { \"t.png\"; }\n"
        "}\n"
        "Frame Root {\n"
        " FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, "
        "0.0,0.0,0.0,1.0;; }\n"
        " Mesh Shape {\n"
        "  3;\n"
        "  0.000000;0.000000;0.000000;,\n"
        "  1.000000;0.000000;0.000000;,\n"
        "  0.000000;1.000000;0.000000;;\n"
        "  1;\n"
        "  3;0,1,2;;\n"
        "  MeshNormals {\n"
        "  3;\n"
        "  0.000000;0.000000;1.000000;,\n"
        "  0.000000;0.000000;1.000000;,\n"
        "  0.000000;0.000000;1.000000;;\n"
        "  1;\n"
        "  3;0,1,2;;\n"
        "  }\n"
        "  MeshTextureCoords {\n"
        "  3;\n"
        "  0.000000;0.000000;,\n"
        "  1.000000;0.000000;,\n"
        "  0.000000;1.000000;;\n"
        "  }\n"
        "  MeshMaterialList {\n"
        "  1;\n"
        "  1;\n"
        "  0;\n"
        "  { Body }\n"
        "  }\n"
        " }\n"
        "}\n";
    EXPECT_EQ(XFileText(TexturedTriangle()), expected);
    XFileContent content;
    std::string why;
    // The expected text is read, not the writer's output, so this half still tells whether the
    // format is readable when the comparison above fails.
    ASSERT_TRUE(ReadXFileText(expected, content, why)) << why;
    EXPECT_EQ(content.mesh.GetVertexCount(), 3u);
    ASSERT_EQ(content.materials.size(), 1u);
    EXPECT_EQ(content.materials[0].textureName, "t.png");
}

TEST(XFileWriterTest, TwoTrianglesWithoutTextureListTheirFacesAndMaterialsInTurn) {
    XFileMesh mesh = TexturedTriangle();
    mesh.positions.push_back({1, 1, 0});
    mesh.normals.push_back({0, 0, 1});
    // The new triangle shares corners 1 and 2 with the first and brings in vertex 3.
    mesh.triangles.push_back({1, 3, 2});
    mesh.texCoords.clear();
    mesh.texture.clear();
    const std::string text = XFileText(mesh);
    EXPECT_EQ(text.find("TextureFilename"), std::string::npos);
    EXPECT_EQ(text.find("MeshTextureCoords"), std::string::npos);
    EXPECT_NE(text.find("  2;\n  3;0,1,2;,\n  3;1,3,2;;\n  MeshNormals"), std::string::npos)
        << text;
    EXPECT_NE(text.find("  0.000000;1.000000;0.000000;,\n  1.000000;1.000000;0.000000;;\n"),
              std::string::npos)
        << text;
    // One material for two faces, both with index 0; these plain numbers are parted by a comma and
    // closed by a single semicolon.
    EXPECT_NE(text.find("  MeshMaterialList {\n  1;\n  2;\n  0,\n  0;\n  { Body }"),
              std::string::npos)
        << text;
    XFileContent content;
    std::string why;
    ASSERT_TRUE(ReadXFileText(text, content, why)) << why;
    EXPECT_EQ(content.mesh.GetFaceCount(), 2u);
    // Corners 1 and 2 have the same normal in both faces, so reading does not split them: four
    // vertices for six face corners.
    EXPECT_EQ(content.mesh.GetVertexCount(), 4u);
}

} // namespace
