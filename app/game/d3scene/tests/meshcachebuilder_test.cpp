// The build's writing of the mesh caches: a mesh without a cache gets one, in a subfolder too,
// and the program then reads it without the message of a missing cache; a cache newer than
// its mesh stays byte for byte, one older than its mesh is written anew; a ".x" file of bones
// alone gets none.
#include "app/game/d3scene/meshcachebuilder.h"
#include "app/game/d3scene/tests/scenefixture.h"

#include <fstream>
#include <iterator>

namespace {

using namespace meshfixtures;

std::vector<char> FileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class MeshCacheBuilderTest : public SceneTest {
protected:
    std::filesystem::path Cache(const std::filesystem::path& mesh) const {
        return std::filesystem::path(mesh).replace_extension("rzx");
    }
};

TEST_F(MeshCacheBuilderTest, EveryMeshWithoutACacheGetsOneInSubfoldersToo) {
    const auto top = WriteMesh("triangle", Triangle());
    std::filesystem::create_directories(folder / "Clock" / "Analogue");
    const auto nested = folder / "Clock" / "Analogue" / "glass.x";
    WriteText(nested, XText(Glass()));
    const MeshCacheBuilder::Result result = MeshCacheBuilder::WriteMissingCaches(folder);
    EXPECT_EQ(result.written, (std::vector<std::filesystem::path>{nested, top}));
    EXPECT_TRUE(result.unread.empty());
    for (const auto& mesh : {top, nested}) {
        ASSERT_TRUE(std::filesystem::exists(Cache(mesh))) << mesh;
        // The program reads the cache: its mesh is the one its ".x" file gives.
        D3Object fromCache;
        ASSERT_TRUE(fromCache.ReadCache(Cache(mesh))) << mesh;
        D3Object fromX;
        ASSERT_TRUE(fromX.LoadFromX(mesh)) << mesh;
        EXPECT_EQ(fromCache.GetMesh()->Indices(), fromX.GetMesh()->Indices()) << mesh;
        EXPECT_EQ(fromCache.GetMesh()->GetVertexCount(), fromX.GetMesh()->GetVertexCount()) << mesh;
    }
}

TEST_F(MeshCacheBuilderTest, ACacheNewerThanItsMeshStaysAndAnOlderOneIsWrittenAnew) {
    const auto kept = WriteMesh("kept", Triangle());
    const auto outdated = WriteMesh("outdated", Triangle());
    // Caches of other content, which a rewrite would replace.
    const std::vector<char> stale{'s', 't', 'a', 'l', 'e'};
    for (const auto& mesh : {kept, outdated})
        std::ofstream(Cache(mesh), std::ios::binary)
            .write(stale.data(), std::streamsize(stale.size()));
    const auto now = std::filesystem::last_write_time(kept);
    std::filesystem::last_write_time(Cache(kept), now + std::chrono::seconds(1));
    std::filesystem::last_write_time(Cache(outdated), now - std::chrono::seconds(1));
    std::filesystem::last_write_time(outdated, now);
    const MeshCacheBuilder::Result result = MeshCacheBuilder::WriteMissingCaches(folder);
    EXPECT_EQ(result.written, std::vector<std::filesystem::path>{outdated});
    EXPECT_EQ(FileBytes(Cache(kept)), stale);
    EXPECT_NE(FileBytes(Cache(outdated)), stale);
    D3Object fromCache;
    EXPECT_TRUE(fromCache.ReadCache(Cache(outdated)));
}

TEST_F(MeshCacheBuilderTest, AFileOfBonesAloneGetsNoCache) {
    const auto bones = folder / "Skeleton.x";
    WriteText(bones, "xof 0303txt 0032\nFrame Root {\n FrameTransformMatrix {\n"
                     "  1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;;\n"
                     " }\n}\n");
    const MeshCacheBuilder::Result result = MeshCacheBuilder::WriteMissingCaches(folder);
    EXPECT_TRUE(result.written.empty());
    EXPECT_EQ(result.unread, std::vector<std::filesystem::path>{bones});
    EXPECT_FALSE(std::filesystem::exists(Cache(bones)));
}

} // namespace
