// The ".x" reader: frames with their transforms, faces of more than three corners, normals
// given per face, material references and texture names; the binary form read as its text
// twin; tables of damaged texts and token streams refused.
#include "app/game/d3scene/tests/meshfixtures.h"
#include "app/game/d3scene/xbinarytokens.h"
#include "app/game/d3scene/xfilereader.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr const char* kHead = "xof 0303txt 0032\n";

// Covers three things at once: the unused template is passed over, nested frame matrices are
// joined, and the quad becomes triangles. The matrices carry their translation in the last row.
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
    // Corner 2 is (1,1,0) in the file. Inner moves it by (0,5,0) to (1,6,0) and Outer by (10,0,0)
    // to (11,6,0), so a reader that applied just one frame would fail here.
    EXPECT_EQ(content.mesh.GetPosition(2), (Vector3{11, 6, 0}));
    // The fan keeps the face's first corner in both triangles: 0,1,2 and then 0,2,3. No new
    // vertices are needed, which is why the count above stays at 4.
    EXPECT_EQ(content.mesh.Indices(), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    ASSERT_EQ(content.materials.size(), 1u) << "a mesh without materials gets a default one";
}

TEST(XFileReaderTest, MaterialsByReferenceAndInlineKeepColoursPowerAndTextureNames) {
    // The material list starts with the material count and the face count, then gives one material
    // index for each face. Both faces use the same three corners in opposite order, so they differ
    // in winding and material alone.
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
    // After the diffuse colour and the power come the specular and then the emissive colour. Red
    // is 0.5 in the first and 0.1 in the second, so swapping them would show here.
    EXPECT_FLOAT_EQ(content.materials[0].material.emissive[0], 0.1f);
    EXPECT_EQ(content.materials[1].textureName, "");
    EXPECT_FLOAT_EQ(content.materials[1].material.diffuse[3], 0.5f);
    EXPECT_EQ(content.mesh.Attributes(), (std::vector<std::uint32_t>{0, 1}));
}

TEST(XFileReaderTest, TheTextureNameIsReadInBothSpellingsAndOtherBlocksAreSkipped) {
    // EffectInstance also holds a quoted string, so taking the first string inside a material
    // would give "shine.fx" as its texture. The second material has the effect alone and must end
    // with an empty name.
    const std::string text = std::string(kHead) +
                             "Mesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 2; 3;0,1,2;, 3;0,2,1;;\n"
                             " MeshMaterialList { 2; 2; 0, 1;\n"
                             "  Material { 1;1;1;1;; 1; 0;0;0;; 0;0;0;;\n"
                             "   EffectInstance { \"shine.fx\"; }\n"
                             "   TextureFileName { \"maps/silver.png\"; } }\n"
                             "  Material { 1;1;1;1;; 1; 0;0;0;; 0;0;0;;\n"
                             "   EffectInstance { \"shine.fx\"; } } } }\n";
    XFileContent content;
    std::string why;
    ASSERT_TRUE(ReadXFileText(text, content, why)) << why;
    ASSERT_EQ(content.materials.size(), 2u);
    EXPECT_EQ(content.materials[0].textureName, "maps/silver.png");
    EXPECT_EQ(content.materials[1].textureName, "");
}

TEST(XFileReaderTest, TheBareHeadIsAnXFileWithoutAMeshAndAShorterOneIsNone) {
    XFileContent content;
    std::string why;
    // Sixteen characters are enough to pass the head check, so the refusal comes later, for want
    // of a mesh. With one character fewer the head itself is refused. The exact reasons are
    // compared because both calls return false.
    EXPECT_FALSE(ReadXFileText("xof 0303txt 0032", content, why));
    EXPECT_EQ(why, "no mesh");
    EXPECT_FALSE(ReadXFileText("xof 0303txt 003", content, why));
    EXPECT_EQ(why, "not a .x file");
}

TEST(XFileReaderTest, NormalsGivenPerFaceSplitTheSharedVertices) {
    // The fixture cube: 8 corners, 6 quads, one normal per quad: 24 vertices.
    const std::string text = meshfixtures::XText(meshfixtures::Cube("t.png"));
    XFileContent content;
    std::string why;
    ASSERT_TRUE(ReadXFileText(text, content, why)) << why;
    // Three quads meet at each corner with three different normals, so no vertex can be shared
    // between quads: 6 times 4 is 24. Each quad is then fanned into two triangles, giving 12
    // faces.
    EXPECT_EQ(content.mesh.GetVertexCount(), 24u);
    EXPECT_EQ(content.mesh.GetFaceCount(), 12u);
    EXPECT_TRUE(content.mesh.HasNormals());
    EXPECT_EQ(content.mesh.GetNormal(0), (Vector3{0, 0, -1}));
}

// A token stream of the binary form, written token by token.
class BinaryX {
public:
    // The parameter hides the member of the same name. That matters for bytes, which is
    // initialised first, while the member doubles has no value yet. The head's last four digits
    // announce the float width that Floats writes, so both come from one flag.
    explicit BinaryX(bool doubles = false)
        : bytes(doubles ? "xof 0303bin 0064" : "xof 0303bin 0032"), doubles(doubles) {}
    BinaryX& Mark(std::uint16_t token) {
        Put(token, 2);
        return *this;
    }
    BinaryX& Name(const std::string& name) {
        Put(1, 2);
        Put(std::uint32_t(name.size()), 4);
        bytes += name;
        return *this;
    }
    // Laid out as a name is, but with token 2 and a closing mark after the characters. That mark
    // takes four bytes, where the marks written by Mark take two.
    BinaryX& String(const std::string& text) {
        Put(2, 2);
        Put(std::uint32_t(text.size()), 4);
        bytes += text;
        Put(20, 4);
        return *this;
    }
    BinaryX& Integers(const std::vector<std::uint32_t>& values) {
        Put(6, 2);
        Put(std::uint32_t(values.size()), 4);
        for (const std::uint32_t value : values)
            Put(value, 4);
        return *this;
    }
    // Token 7, then a count of values, not of bytes; the width of a value has to agree with the
    // one announced in the head.
    BinaryX& Floats(const std::vector<double>& values) {
        Put(7, 2);
        Put(std::uint32_t(values.size()), 4);
        for (const double value : values) {
            if (doubles) {
                std::uint64_t raw = 0;
                std::memcpy(&raw, &value, 8);
                Put(raw, 8);
            } else {
                const float single = float(value);
                std::uint32_t raw = 0;
                std::memcpy(&raw, &single, 4);
                Put(raw, 4);
            }
        }
        return *this;
    }
    BinaryX& Guid() {
        Put(5, 2);
        bytes.append(16, '\x11');
        return *this;
    }
    std::string bytes;

private:
    // Lowest byte first, whatever the byte order of the machine: Put(20, 4) appends 14 00 00 00 in
    // hex.
    void Put(std::uint64_t value, int size) {
        for (int k = 0; k < size; ++k)
            bytes += char((value >> (8 * k)) & 0xFF);
    }
    bool doubles;
};

// Tokens that carry no data of their own, so Mark writes them whole. Names, strings, lists and
// GUIDs have methods because data follows their token.
constexpr std::uint16_t kOpen = 10, kClose = 11, kSemicolon = 20, kTemplate = 31, kDword = 41;

// The quad of the first test and the gold material of the second, in the binary form.
std::string BinaryQuadWithGold(bool doubles) {
    BinaryX x(doubles);
    x.Mark(kTemplate).Name("Unused").Mark(kOpen).Guid().Mark(kDword).Name("n").Mark(kSemicolon);
    x.Mark(kClose);
    x.Name("Material").Name("Gold").Mark(kOpen);
    // Eleven numbers in one list: four for the diffuse colour, one for the power, three specular
    // and three emissive. The text form separates these groups; here they have to be split by
    // position.
    x.Floats({1.0, 0.8, 0.0, 1.0, 25.0, 0.5, 0.5, 0.5, 0.1, 0.0, 0.0});
    x.Name("TextureFilename").Mark(kOpen).String("maps/gold.png").Mark(kClose).Mark(kClose);
    x.Name("Frame").Name("Outer").Mark(kOpen).Name("FrameTransformMatrix").Mark(kOpen);
    x.Floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1}).Mark(kClose);
    x.Name("Frame").Name("Inner").Mark(kOpen).Name("FrameTransformMatrix").Mark(kOpen);
    x.Floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 5, 0, 1}).Mark(kClose);
    // The mesh switches list types as it goes: an integer list with the vertex count 4, twelve
    // floats for the positions, then integers again, with 1 face of 4 corners and its indices.
    x.Name("Mesh").Mark(kOpen).Integers({4});
    x.Floats({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}).Integers({1, 4, 0, 1, 2, 3});
    x.Name("MeshMaterialList").Mark(kOpen).Integers({1, 1, 0}).Mark(kOpen).Name("Gold");
    // The first mark closes the reference and the second the material list; the three below close
    // the mesh, Inner and Outer.
    x.Mark(kClose).Mark(kClose);
    x.Mark(kClose).Mark(kClose).Mark(kClose);
    return x.bytes;
}

class XFileBinaryTest : public testing::TestWithParam<bool> {};

TEST_P(XFileBinaryTest, TheBinaryFormReadsAsItsTextTwin) {
    XFileContent content;
    std::string why;
    ASSERT_TRUE(ReadXFileText(BinaryQuadWithGold(GetParam()), content, why)) << why;
    EXPECT_EQ(content.mesh.GetFaceCount(), 2u);
    EXPECT_EQ(content.mesh.GetVertexCount(), 4u);
    EXPECT_EQ(content.mesh.GetPosition(2), (Vector3{11, 6, 0}));
    EXPECT_EQ(content.mesh.Indices(), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    ASSERT_EQ(content.materials.size(), 1u);
    EXPECT_EQ(content.materials[0].textureName, "maps/gold.png");
    EXPECT_EQ(content.materials[0].material.diffuse, (std::array<float, 4>{1, 0.8f, 0, 1}));
    EXPECT_FLOAT_EQ(content.materials[0].material.power, 25);
}

INSTANTIATE_TEST_SUITE_P(Floats, XFileBinaryTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Doubles") : std::string("Singles");
                         });

struct BadBinary {
    // It becomes part of the test's name, so it must be unique in its table and made of letters,
    // digits or underscores.
    const char* name;
    std::string bytes;
};

class XFileBadBinaryTest : public testing::TestWithParam<BadBinary> {};

TEST_P(XFileBadBinaryTest, IsRefusedWithAReason) {
    XFileContent content;
    std::string why;
    EXPECT_FALSE(ReadXFileText(GetParam().bytes, content, why));
    EXPECT_FALSE(why.empty());
    // A refused file must leave no vertices behind, even when the damage comes after a part that
    // read well.
    EXPECT_EQ(content.mesh.GetVertexCount(), 0u);
}

// The quad's stream cut after a number of its bytes, and with a count patched in.
std::string CutQuad(std::size_t keep) {
    // The head takes 16 bytes, so keeping 17 leaves half of the first two-byte token.
    return BinaryQuadWithGold(false).substr(0, keep);
}

// Stops after the mesh's vertex count and adds a float list by hand, so that its count can differ
// from the 48 bytes that follow. Those would hold twelve four-byte floats, the positions of 4
// vertices.
std::string QuadWithListCount(std::uint32_t count) {
    BinaryX x;
    x.Name("Mesh").Mark(kOpen).Integers({4});
    std::string bytes = x.bytes + std::string("\x07\x00", 2);
    for (int k = 0; k < 4; ++k)
        bytes += char((count >> (8 * k)) & 0xFF);
    return bytes + std::string(48, '\0');
}

// A list count of 0x40000000 times four bytes is exactly 2 to the 32nd, which becomes 0 in 32-bit
// arithmetic; the bounds check has to hold against that. The overlong name claims 0xffff
// characters and has none after it.
INSTANTIATE_TEST_SUITE_P(
    Streams, XFileBadBinaryTest,
    testing::Values(BadBinary{"CutInsideAToken", CutQuad(17)},
                    BadBinary{"CutInsideAList", CutQuad(BinaryQuadWithGold(false).size() - 60)},
                    BadBinary{"ListBeyondTheFile", QuadWithListCount(0x40000000)},
                    BadBinary{"UnknownToken", BinaryX().bytes + std::string("\x63\x00", 2)},
                    BadBinary{"NameBeyondTheFile",
                              BinaryX().bytes + std::string("\x01\x00\xff\xff\x00\x00", 6)}),
    [](const testing::TestParamInfo<BadBinary>& info) { return std::string(info.param.name); });

// Single tokens of the binary form and the text each gives; a name may end the stream, a
// string needs its closing mark after it.
TEST(XBinaryTokens, EachTokenGivesItsText) {
    const auto body = [](const std::string& bytes) { return bytes.substr(16); };
    BinaryX name;
    name.Name("abc");
    BinaryX integer;
    integer.Mark(3);
    // Lowest byte first this is 0x00000107, or 263.
    integer.bytes += std::string("\x07\x01\x00\x00", 4);
    BinaryX guid;
    guid.Mark(5);
    // Bytes that count upwards show the order in the text: the first four and the next two pairs
    // are numbers stored lowest byte first, giving 03020100, 0504 and 0706, and the last eight
    // keep their order.
    for (int k = 0; k < 16; ++k)
        guid.bytes += char(k);
    BinaryX string;
    string.String("s t");
    struct Case {
        const char* name;
        std::string body;
        bool read;
        std::string text;
    };
    // Each text that is read ends in a space, which keeps neighbouring tokens apart once they are
    // joined. The cut string lacks just the four bytes of its mark; the cut integer has its token
    // and three of its four bytes.
    const Case cases[] = {
        {"a name at the end", body(name.bytes), true, "abc "},
        {"an integer", body(integer.bytes), true, "263 "},
        {"a GUID", body(guid.bytes), true, "<03020100-0504-0706-0809-0A0B0C0D0E0F> "},
        {"a string and its mark", body(string.bytes), true, "\"s t\" "},
        {"a string without its mark", body(string.bytes).substr(0, body(string.bytes).size() - 4),
         false, ""},
        {"an integer cut short", body(integer.bytes).substr(0, 5), false, ""},
    };
    for (const Case& c : cases) {
        std::string text, why;
        EXPECT_EQ(XBinaryToText(c.body, false, text, why), c.read) << c.name << ": " << why;
        if (c.read)
            EXPECT_EQ(text, c.text) << c.name;
        else
            EXPECT_FALSE(why.empty()) << c.name;
    }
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

// Some cases sit on a limit. Index 3 is the first beyond three vertices, and material index 1 the
// first beyond one material. 4000000000 still fits an unsigned 32-bit count, so parsing the number
// alone does not refuse it. 1e99 is a finite double but too large for a float.
INSTANTIATE_TEST_SUITE_P(
    Texts, XFileReaderBadTextTest,
    testing::Values(
        BadText{"Empty", ""}, BadText{"NotXof", "xyz 0303txt 0032\n" + kTriangleMesh},
        BadText{"TextUnderABinaryHead", "xof 0303bin 0032\n" + kTriangleMesh},
        BadText{"CompressedForm", "xof 0303bzip0032" + kTriangleMesh},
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

// Two frames, the child moved up 2 and holding a quad without normals whose corner 0 is
// shared by faces with different normals (so it is split), skinned to two bones.
const std::string kSkinnedFrames =
    std::string(kHead) +
    "Frame Root {\n"
    " Frame Arm { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,2,0,1;; }\n"
    "  Mesh Sleeve { 4; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;; 2; 3;0,1,2;, 3;0,2,3;;\n"
    "   MeshNormals { 2; 0;0;1;, 0;0;-1;; 2; 3;0,0,0;, 3;1,1,1;; }\n"
    "   XSkinMeshHeader { 1; 2; 2; }\n"
    "   SkinWeights { \"Arm\"; 2; 0, 1; 1.0, 0.25; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,-2,0,1;; }\n"
    "   SkinWeights { \"Hand\"; 1; 1; 0.75; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,-3,0,1;; } } } }\n";

TEST(XFileHierarchyTest, FramesKeepTheirTransformsMeshesAndRenumberedSkins) {
    XFrameData root;
    std::string why;
    ASSERT_TRUE(ReadXFileHierarchyText(kSkinnedFrames, root, why)) << why;
    // The object passed in is a holder above the file's contents; the file's own frame Root is its
    // first child.
    ASSERT_EQ(root.children.size(), 1u);
    const XFrameData& top = root.children[0];
    EXPECT_EQ(top.name, "Root");
    EXPECT_TRUE(top.meshes.empty());
    ASSERT_EQ(top.children.size(), 1u);
    const XFrameData& arm = top.children[0];
    EXPECT_EQ(arm.name, "Arm");
    EXPECT_FLOAT_EQ(arm.matrix[13], 2);
    ASSERT_EQ(arm.meshes.size(), 1u);
    const XMeshData& sleeve = arm.meshes[0];
    EXPECT_EQ(sleeve.name, "Sleeve");
    // Untransformed: the frame's matrix is not applied to the vertices.
    EXPECT_EQ(sleeve.content.mesh.GetPosition(1), (Vector3{1, 0, 0}));
    // Corner 0 is used with two normals: 3 + 3 vertices.
    ASSERT_EQ(sleeve.content.mesh.GetVertexCount(), 6u);
    // The skins keep the order of the SkinWeights blocks. Hand names no frame of this file and is
    // still accepted.
    ASSERT_EQ(sleeve.skin.size(), 2u);
    EXPECT_EQ(sleeve.skin[0].boneName, "Arm");
    // File vertex 0 became merged vertices 0 and 3, file vertex 1 merged vertex 1.
    EXPECT_EQ(sleeve.skin[0].vertices, (std::vector<std::uint32_t>{0, 1, 3}));
    // Vertices and weights run in parallel, so the weight 1.0 of file vertex 0 is repeated for its
    // copy, merged vertex 3. Without it the copy would have no bone and stay behind when the arm
    // moves.
    EXPECT_EQ(sleeve.skin[0].weights, (std::vector<float>{1.0f, 0.25f, 1.0f}));
    // The offset undoes the frame's own move: Arm stands at y 2 and its offset is -2.
    EXPECT_FLOAT_EQ(sleeve.skin[0].offset[13], -2);
    EXPECT_EQ(sleeve.skin[1].vertices, (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(sleeve.skin[1].weights, (std::vector<float>{0.75f}));
}

TEST(XFileHierarchyTest, AMeshWithoutNormalsHasNoNormalInItsFormat) {
    XFrameData root;
    std::string why;
    ASSERT_TRUE(ReadXFileHierarchyText(std::string(kHead) + kTriangleMesh, root, why)) << why;
    // A mesh outside any frame lands in the holder itself.
    ASSERT_EQ(root.meshes.size(), 1u);
    EXPECT_FALSE(root.meshes[0].content.mesh.HasNormals());
    EXPECT_FALSE(root.meshes[0].hasMaterials);
    EXPECT_TRUE(root.meshes[0].skin.empty());
}

class XFileHierarchyBadTextTest : public testing::TestWithParam<BadText> {};

TEST_P(XFileHierarchyBadTextTest, IsRefusedWithAReasonAndNothingKept) {
    XFrameData root;
    std::string why;
    EXPECT_FALSE(ReadXFileHierarchyText(GetParam().text, root, why));
    EXPECT_FALSE(why.empty());
    // Nothing of the frames read before the damage may stay in the result.
    EXPECT_TRUE(root.children.empty());
    EXPECT_TRUE(root.meshes.empty());
}

// Makes a damaged text from the good one by swapping the first place where from occurs. That place
// must exist: find would otherwise give npos, and replace throws out_of_range for it.
std::string SkinnedWith(const std::string& from, const std::string& to) {
    std::string text = kSkinnedFrames;
    text.replace(text.find(from), from.size(), to);
    return text;
}

// SkinWeights counts in file vertices: index 4 is refused because the file has four, 0 to 3,
// although the merged mesh has six. The cut matrix stops after 14 of its 16 numbers, and dropping
// the last three characters removes the closing brace of Root alone.
INSTANTIATE_TEST_SUITE_P(
    Texts, XFileHierarchyBadTextTest,
    testing::Values(
        BadText{"NoMesh", std::string(kHead) + "Frame F { Frame G { } }"},
        BadText{"SkinVertexOutOfRange", SkinnedWith("2; 0, 1; 1.0", "2; 0, 4; 1.0")},
        BadText{"SkinCountBeyondTheText", SkinnedWith("2; 0, 1; 1.0", "900000; 0, 1; 1.0")},
        BadText{"FewerNormalFacesThanFaces",
                SkinnedWith("2; 3;0,0,0;, 3;1,1,1;; }", "1; 3;0,0,0;; }")},
        BadText{"BoneNameUnquoted", SkinnedWith("\"Hand\"", "Hand")},
        BadText{"OffsetMatrixCut", SkinnedWith("0,-3,0,1;; }", "0,-3 }")},
        BadText{"UnterminatedFrame", kSkinnedFrames.substr(0, kSkinnedFrames.size() - 3)},
        BadText{"NestedFramesTooDeeply", std::string(kHead) +
                                             [] {
                                                 std::string frames;
                                                 for (int k = 0; k < 100; ++k)
                                                     frames += "Frame F {";
                                                 return frames;
                                             }() +
                                             kTriangleMesh}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
