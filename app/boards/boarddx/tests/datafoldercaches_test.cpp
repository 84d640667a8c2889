// The program's 3-D data folder as the build leaves it holds the cache of every mesh: the
// clocks, the rooms, the eye, the characters' boards and the designs' pieces are read from
// their caches, so that no first load tells the user that a cache was not found.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(DataFolderMeshCaches, EveryMeshOfTheBuildsDataFolderHasItsCache) {
    const std::filesystem::path data(ARDENIX_3D_FOLDER);
    // Meshes of each kind the build writes, which the walk below must meet.
    for (const char* mesh :
         {"Clock/Analogue/body.x", "Clock/Digital/body.x", "Room/Objects/room.x", "Eye/Eye1.x",
          "MATERIAL9/mia/board.x", "MATERIAL/wood/standard/wking.x"})
        ASSERT_TRUE(std::filesystem::is_regular_file(data / mesh)) << mesh;
    std::vector<std::string> uncached;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
        if (entry.path().extension() == ".x" &&
            !std::filesystem::is_regular_file(
                std::filesystem::path(entry.path()).replace_extension("rzx")))
            uncached.push_back(std::filesystem::relative(entry.path(), data).string());
    EXPECT_EQ(uncached, std::vector<std::string>{});
}

} // namespace
