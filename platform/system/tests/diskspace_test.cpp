#include "platform/system/diskspace.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(DiskSpace, TempFolderReportsConsistentFigures) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    std::uint64_t available = 0, total = 0, free = 0;
    ASSERT_TRUE(plat::GetDiskFreeSpaceEx(folder, &available, &total, &free));
    EXPECT_GT(total, 0u);
    EXPECT_LE(available, free);
    EXPECT_LE(free, total);
}

TEST(DiskSpace, MissingFileIsAnsweredByItsFolder) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    std::uint64_t ofFolder = 0, ofMissing = 0;
    ASSERT_TRUE(plat::GetDiskFreeSpaceEx(folder.string(), nullptr, &ofFolder, nullptr));
    ASSERT_TRUE(plat::GetDiskFreeSpaceEx((folder / "no-such-dir" / "x.rzh").string(), nullptr,
                                         &ofMissing, nullptr));
    EXPECT_EQ(ofFolder, ofMissing);
}

} // namespace
