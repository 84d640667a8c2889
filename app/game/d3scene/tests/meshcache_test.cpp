// The mesh cache file: every fixture asset written from its ".x" file and read back from its
// cache is the same mesh; the bytes field by field; damaged, truncated and oversized caches
// are refused and the ".x" file is read again; message 1043 for a missing cache.
#include "app/core/data/bytescrambler.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/d3scene/tests/scenefixture.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

using namespace meshfixtures;

// A file that cannot be opened gives no bytes, so the size checks catch it.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The stream is a temporary, so the file is closed when the statement
// ends and can be read by the next one.
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Low byte first: 0C 00 00 00 is 12. The offset is not checked, so four bytes must follow it.
std::uint32_t WordAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return std::uint32_t(bytes[offset]) | std::uint32_t(bytes[offset + 1]) << 8 |
           std::uint32_t(bytes[offset + 2]) << 16 | std::uint32_t(bytes[offset + 3]) << 24;
}

// The maker is a plain function pointer, which lambdas without captures convert to; a lambda that
// captures would not compile here.
struct AssetCase {
    const char* name;
    FixtureMesh (*make)();
};

class MeshCacheTest : public SceneTest {};
class MeshCacheAssetTest : public SceneTest, public testing::WithParamInterface<AssetCase> {};

TEST_P(MeshCacheAssetTest, TheCacheReadsBackTheMeshItsXFileGave) {
    const auto path = WriteMesh(GetParam().name, GetParam().make());
    // The first Load finds no cache, reads the ".x" file and leaves a ".rzx" beside it; the second
    // Load of the same path then has that cache to read.
    D3Object fromX;
    ASSERT_EQ(Load(fromX, path), 0);
    ASSERT_TRUE(std::filesystem::exists(folder / (std::string(GetParam().name) + ".rzx")));
    D3Object fromCache;
    ASSERT_EQ(Load(fromCache, path), 0);
    ASSERT_NE(fromCache.GetMesh(), nullptr);
    const SceneMesh& a = *fromX.GetMesh();
    const SceneMesh& b = *fromCache.GetMesh();
    ASSERT_EQ(b.GetVertexCount(), a.GetVertexCount());
    for (std::uint32_t v = 0; v < a.GetVertexCount(); ++v) {
        // Compared exactly, with no tolerance: the cache must give back the same numbers. ASSERT
        // stops at the first vertex that differs instead of reporting thousands.
        ASSERT_EQ(b.GetPosition(v), a.GetPosition(v)) << v;
        ASSERT_EQ(b.GetTexCoord(v), a.GetTexCoord(v)) << v;
    }
    EXPECT_EQ(b.Indices(), a.Indices());
    EXPECT_EQ(b.Attributes(), a.Attributes());
    ASSERT_EQ(fromCache.GetSubsetCount(), fromX.GetSubsetCount());
    // Two limits, because a mesh may have more subsets than materials loaded: the loop stops at
    // whichever ends first.
    for (std::uint32_t i = 0; i < fromX.GetSubsetCount() && i < D3Object::kLoadedMaterials; ++i)
        EXPECT_EQ(*fromCache.GetMaterial(i), *fromX.GetMaterial(i)) << i;
    EXPECT_EQ(fromCache.GetLoadedMaterials(), fromX.GetLoadedMaterials());
    EXPECT_EQ(fromCache.GetAttributeRanges(), fromX.GetAttributeRanges());
    EXPECT_EQ(fromCache.GetBoundsMin(), fromX.GetBoundsMin());
    EXPECT_EQ(fromCache.GetBoundsMax(), fromX.GetBoundsMax());
    // Just the presence of a texture is compared, since each object may hold one of its own.
    for (std::uint32_t i = 0; i < fromX.GetSubsetCount(); ++i)
        EXPECT_EQ(fromCache.GetTexture(i) != nullptr, fromX.GetTexture(i) != nullptr) << i;
}

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Assets, MeshCacheAssetTest,
    testing::Values(AssetCase{"Triangle", [] { return Triangle(); }},
                    AssetCase{"TexturedCube", [] { return Cube("twocolours.png"); }},
                    AssetCase{"PawnOfOddFaceCount", [] { return Pawn("twocolours.png"); }},
                    AssetCase{"GlassOfThreeSubsets", [] { return Glass(); }},
                    AssetCase{"StripOfThirtySubsets", [] { return Strip(30); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeshCacheTest, TheFieldsOfATriangleCacheLieWhereTheFormatPutsThem) {
    D3Object object;
    ASSERT_EQ(Load(object, WriteMesh("tri", Triangle())), 0);
    const auto bytes = ReadBytes(folder / "tri.rzx");
    // header 4 + 12, counts 8, indices 6, vertices 60, subsets 4, one record 4 + 68 + 4 + 20.
    ASSERT_EQ(bytes.size(), 190u);
    EXPECT_EQ(WordAt(bytes, 0), 12u);
    std::vector<std::uint8_t> header(bytes.begin() + 4, bytes.begin() + 16);
    // The header is scrambled with a fixed seed, because the content key that the material needs
    // is stored inside it.
    ByteScrambler(MeshCacheFile::kHeaderSeed).Unscramble(header.data(), 12, false);
    // The header's three words are the format version 5, the content key and a zero.
    EXPECT_EQ(WordAt(header, 0), 5u);
    EXPECT_EQ(WordAt(header, 4), object.GetContentKey());
    EXPECT_EQ(WordAt(header, 8), 0u);
    EXPECT_EQ(WordAt(bytes, 16), 3u) << "vertex count, plain";
    EXPECT_EQ(WordAt(bytes, 20), 1u) << "face count, plain";
    EXPECT_EQ(WordAt(bytes, 90), 1u) << "subset count, plain";
    EXPECT_EQ(WordAt(bytes, 94), 0u) << "reserved";
    EXPECT_EQ(WordAt(bytes, 166), 0u) << "no texture name";
    const std::uint32_t range[5] = {0, 0, 1, 0, 3};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(WordAt(bytes, 170 + 4 * std::size_t(k)), range[k]) << "range word " << k;
    // The material's 68 bytes are unscrambled with the object's content key, and with the last
    // argument true where the header uses false. Its first number is the diffuse red.
    std::vector<std::uint8_t> material(bytes.begin() + 98, bytes.begin() + 166);
    ByteScrambler(object.GetContentKey()).Unscramble(material.data(), 68, true);
    float red = 0;
    const std::uint32_t redWord = WordAt(material, 0);
    // Copies the four bytes into a float as they are; a cast would convert the number instead.
    std::memcpy(&red, &redWord, 4);
    EXPECT_FLOAT_EQ(red, 0.8f);
}

TEST_F(MeshCacheTest, EveryCacheFileHasItsOwnContentKey) {
    D3Object first, second;
    ASSERT_EQ(Load(first, WriteMesh("one", Triangle())), 0);
    ASSERT_EQ(Load(second, WriteMesh("two", Triangle())), 0);
    // The same mesh written twice gets two keys, and so two different files.
    EXPECT_NE(first.GetContentKey(), second.GetContentKey());
    EXPECT_NE(ReadBytes(folder / "one.rzx"), ReadBytes(folder / "two.rzx"));
}

TEST_F(MeshCacheTest, AnOddFaceCountsLastTwoIndexBytesComeBack) {
    MeshCacheContent content;
    content.contentKey = 0x1234567;
    // Three vertices of five floats, position and texture coordinates, 20 bytes each.
    content.vertices.assign(3 * 5, 0.5f);
    // Three indices of two bytes are 6 bytes: one whole word of four and two bytes over. The nine
    // indices further down make 18, again with two over.
    content.indices = {0, 1, 2};
    content.materials.resize(1);
    // The third number is the face count, 1 here and 3 for the nine indices, and the last is the
    // vertex count; both must agree with the lists above.
    content.ranges = {{0, 0, 1, 0, 3}};
    MeshCacheContent back;
    ASSERT_TRUE(MeshCacheFile::Read(MeshCacheFile::Write(content), back));
    EXPECT_EQ(back.indices, content.indices);
    content.indices = {2, 1, 0, 0, 2, 1, 1, 2, 0};
    content.ranges = {{0, 0, 3, 0, 3}};
    // Reads into the content already filled by the first round, so Read has to replace the old
    // lists and not add to them.
    ASSERT_TRUE(MeshCacheFile::Read(MeshCacheFile::Write(content), back));
    EXPECT_EQ(back.indices, content.indices);
}

TEST_F(MeshCacheTest, AnotherVersionIsIgnoredAndTheCacheRewritten) {
    const auto path = WriteMesh("tri", Triangle());
    D3Object first;
    ASSERT_EQ(Load(first, path), 0);
    auto bytes = ReadBytes(folder / "tri.rzx");
    // Version 6 and content key 1, low byte first, scrambled the way the real header is; the
    // length word before it stays untouched.
    std::uint8_t header[12] = {6, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    ByteScrambler(MeshCacheFile::kHeaderSeed).Scramble(header, 12, false);
    std::copy(header, header + 12, bytes.begin() + 4);
    WriteBytes(folder / "tri.rzx", bytes);
    D3Object second;
    ASSERT_EQ(Load(second, path), 0);
    EXPECT_EQ(second.GetSubsetCount(), 1u);
    // A load that had accepted the changed header would carry the key 1, so another key shows that
    // the mesh came from the ".x" file.
    EXPECT_NE(second.GetContentKey(), 1u);
    MeshCacheContent rewritten;
    EXPECT_TRUE(MeshCacheFile::ReadFile((folder / "tri.rzx").string(), rewritten));
}

TEST_F(MeshCacheTest, CentreOnLoadCentresTheCachedBoxAndTheXFileKeepsItsCoordinates) {
    const auto path = WriteMesh("cube", Cube(""));
    D3Object fromX;
    // Asks for centring, but this first load reads the ".x" file, so the box keeps its heights 0
    // to 2.
    ASSERT_EQ(Load(fromX, path, true), 0);
    EXPECT_EQ(fromX.GetBoundsMin(), (Vector3{-1, 0, -1}));
    EXPECT_EQ(fromX.GetBoundsMax(), (Vector3{1, 2, 1}));
    EXPECT_EQ(fromX.GetCentre(), (Vector3{0, 1, 0}));
    D3Object fromCache;
    ASSERT_EQ(Load(fromCache, path, true), 0);
    // Read from the cache, the box is moved by its centre (0, 1, 0): heights 0 to 2 become -1 to
    // 1.
    EXPECT_EQ(fromCache.GetBoundsMin(), (Vector3{-1, -1, -1}));
    EXPECT_EQ(fromCache.GetBoundsMax(), (Vector3{1, 1, 1}));
    for (const float c : fromCache.GetCentre())
        EXPECT_NEAR(c, 0, 1e-6);
}

TEST_F(MeshCacheTest, NoNameAndAFolderOnlyNameGiveNoTexture) {
    auto mesh = Strip(3);
    mesh.materials[0].texture = "twocolours.png";
    // A name ending in a slash has a folder but no file, and counts as no texture. The second
    // material keeps its empty name.
    mesh.materials[2].texture = "textures/";
    const auto path = WriteMesh("strip", mesh);
    // The first pass reads the ".x" file and the second the cache it left, so both ways are held
    // to the same answers.
    for (int pass = 0; pass < 2; ++pass) {
        D3Object object;
        ASSERT_EQ(Load(object, path), 0) << pass;
        EXPECT_NE(object.GetTexture(0), nullptr) << pass;
        EXPECT_EQ(object.GetTexture(1), nullptr) << pass;
        EXPECT_EQ(object.GetTexture(2), nullptr) << pass;
    }
}

TEST_F(MeshCacheTest, NeitherFileAnswersOneAndReportsTheCacheOnce) {
    D3Object object;
    std::filesystem::path entry = folder / "missing.x";
    EXPECT_EQ(object.Create(device.get(), entry, false), 1);
    // The entry is passed as a variable and must still name the ".x" file after the cache has been
    // looked for.
    EXPECT_EQ(entry.extension(), ".x");
    EXPECT_EQ(object.GetSubsetCount(), 0u);
    EXPECT_EQ(object.GetMesh(), nullptr);
    // Two files are missing, but one box is shown, and it names the cache.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find((folder / "missing.rzx").string()), std::string::npos)
        << ui.boxes[0].text;
    const std::string message(GetPlainMessageText(D3Object::kMissingCacheMessage, 2).GetStr());
    // The box starts with the catalogue's text for the message, then a colon and a space.
    EXPECT_EQ(ui.boxes[0].text.rfind(message + ": ", 0), 0u) << ui.boxes[0].text;
}

TEST_F(MeshCacheTest, ACacheThatCannotBeWrittenBesideItsXFileGoesToTheUserCacheFolder) {
    const std::filesystem::path cacheHome = folder / "cache-home";
    const char* previous = std::getenv("XDG_CACHE_HOME");
    // Copied into a string at once, because a later setenv may make the pointer from getenv
    // invalid.
    const std::string kept = previous ? previous : "";
    // Set before the first Load, so that the user cache folder lies inside the test's own folder.
    setenv("XDG_CACHE_HOME", cacheHome.c_str(), 1);
    const auto path = WriteMesh("cube", Cube("twocolours.png"));
    // A folder where the cache file would go: it can be neither written nor read.
    std::filesystem::create_directory(folder / "cube.rzx");
    D3Object fromX;
    ASSERT_EQ(Load(fromX, path), 0);
    const std::filesystem::path userCache =
        MeshCacheFile::UserCachePath((folder / "cube.rzx").string());
    EXPECT_EQ(userCache.string().rfind(cacheHome.string(), 0), 0u) << userCache;
    MeshCacheContent content;
    ASSERT_TRUE(MeshCacheFile::ReadFile(userCache.string(), content));
    EXPECT_EQ(content.contentKey, fromX.GetContentKey());
    D3Object fromCache;
    ASSERT_EQ(Load(fromCache, path), 0);
    // Each written cache gets a fresh key, so an equal key means that the second Load read the
    // file and did not build a new one.
    EXPECT_EQ(fromCache.GetContentKey(), fromX.GetContentKey()) << "read from the user cache";
    EXPECT_NE(fromCache.GetTexture(0), nullptr) << "textures still beside the .x file";
    // A variable that was not set before is removed, not left behind as an empty one.
    if (previous)
        setenv("XDG_CACHE_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
}

// A valid cache of the cube's with one change.
struct DamageCase {
    const char* name;
    // Changes the bytes in place, and may also shorten or lengthen them.
    void (*damage)(std::vector<std::uint8_t>&);
};

// The counterpart of WordAt, low byte first; the four bytes must already exist.
void PutWord(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    for (int k = 0; k < 4; ++k)
        bytes[offset + std::size_t(k)] = std::uint8_t(value >> (8 * k));
}

class MeshCacheDamageTest : public SceneTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(MeshCacheDamageTest, IsRefusedAndTheXFileIsReadAgain) {
    const auto path = WriteMesh("cube", Cube("twocolours.png"));
    D3Object original;
    ASSERT_EQ(Load(original, path), 0);
    auto bytes = ReadBytes(folder / "cube.rzx");
    GetParam().damage(bytes);
    MeshCacheContent content;
    // Asked directly first, so that a refusal is proved apart from what Load does about it.
    EXPECT_FALSE(MeshCacheFile::Read(bytes, content));
    // Puts the damaged bytes over the good cache. Load must then fall back on the ".x" file, give
    // the same indices and write a readable cache again.
    WriteBytes(folder / "cube.rzx", bytes);
    D3Object reloaded;
    ASSERT_EQ(Load(reloaded, path), 0);
    ASSERT_NE(reloaded.GetMesh(), nullptr);
    EXPECT_EQ(reloaded.GetMesh()->Indices(), original.GetMesh()->Indices());
    EXPECT_TRUE(MeshCacheFile::ReadFile((folder / "cube.rzx").string(), content))
        << "the cache is rewritten";
    std::filesystem::remove(path);
    // Written once more, because the reload above has replaced the damaged cache with a good one.
    WriteBytes(folder / "cube.rzx", bytes);
    D3Object neither;
    // Unlike the case where neither file exists, which answers 1, this answers 0 with no mesh and
    // no subsets. A caller therefore has to look at GetMesh as well as at the result.
    EXPECT_EQ(Load(neither, path), 0) << "a cache that exists was attempted";
    EXPECT_EQ(neither.GetMesh(), nullptr);
    EXPECT_EQ(neither.GetSubsetCount(), 0u);
}

// The fixed offsets are 0 for the header length, 16 for the vertex count and 20 for the face
// count; the last 20 bytes are the last range. Indices take two bytes, so 70000 vertices are too
// many. The face count 0x40000000 times 6 bytes does not fit in 32 bits, so a size check done in
// 32 bits would go wrong.
INSTANTIATE_TEST_SUITE_P(
    Damage, MeshCacheDamageTest,
    testing::Values(
        DamageCase{"Empty", [](auto& b) { b.clear(); }},
        DamageCase{"HeaderOnly", [](auto& b) { b.resize(16); }},
        DamageCase{"TruncatedInTheVertices", [](auto& b) { b.resize(b.size() / 2); }},
        DamageCase{"TruncatedInTheLastRange", [](auto& b) { b.resize(b.size() - 3); }},
        DamageCase{"TrailingByte", [](auto& b) { b.push_back(0); }},
        DamageCase{"HeaderLengthThirteen", [](auto& b) { PutWord(b, 0, 13); }},
        DamageCase{"VertexCountBeyondSixteenBits", [](auto& b) { PutWord(b, 16, 70000); }},
        DamageCase{"FaceCountBeyondTheFile", [](auto& b) { PutWord(b, 20, 0x40000000); }},
        DamageCase{"ZeroFaces", [](auto& b) { PutWord(b, 20, 0); }},
        DamageCase{"SubsetCountBeyondTheFile",
                   [](auto& b) {
                       // V = 8 or more after optimising; S follows 24 + 6F + 20V bytes.
                       const std::size_t v = WordAt(b, 16), f = WordAt(b, 20);
                       // With the triangle's V = 3 and F = 1 this is 24 + 6 + 60 = 90, the place
                       // of its subset count.
                       PutWord(b, 24 + 6 * f + 20 * v, 0x10000000);
                   }},
        DamageCase{"NameLengthBeyondTheFile",
                   [](auto& b) {
                       const std::size_t v = WordAt(b, 16), f = WordAt(b, 20);
                       // Past the subset count, the reserved word and the 68 material bytes lies
                       // the first record's name length: 90 + 76 = 166 for the triangle.
                       PutWord(b, 24 + 6 * f + 20 * v + 4 + 4 + 68, 0x7FFFFFFF);
                   }},
        DamageCase{"RangeBeyondTheFaces", [](auto& b) { PutWord(b, b.size() - 16, 0xFFFFFFF0u); }},
        DamageCase{"IndexBeyondTheVertices",
                   [](auto& b) {
                       // Every byte of the index run changed: some index leaves the range.
                       const std::size_t f = WordAt(b, 20);
                       // The index run begins after the two counts and is 6 bytes a face; the
                       // counts themselves stay right, so the file still has its proper size.
                       for (std::size_t k = 24; k < 24 + 6 * f; ++k)
                           b[k] = std::uint8_t(b[k] ^ 0xA5);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
