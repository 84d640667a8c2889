#include "platform/system/diskspace.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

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

// A path on another file system than the temporary folder's (the shared memory's, where the
// machine has it) is answered by that file system, the missing names in it by the folder
// above them: the same figures as the standard library's for that folder.
TEST(DiskSpace, APathOnAnotherFileSystemIsAnsweredByThatFileSystem) {
    const std::filesystem::path other = "/dev/shm";
    struct stat here {
    }, there{};
    if (stat(std::filesystem::temp_directory_path().c_str(), &here) != 0 ||
        stat(other.c_str(), &there) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    const std::uintmax_t capacity = std::filesystem::space(other).capacity;
    std::uint64_t ofFolder = 0, ofMissing = 0;
    ASSERT_TRUE(plat::GetDiskFreeSpaceEx(other.string(), nullptr, &ofFolder, nullptr));
    ASSERT_TRUE(plat::GetDiskFreeSpaceEx((other / "no-such-dir" / "x.rzh").string(), nullptr,
                                         &ofMissing, nullptr));
    EXPECT_EQ(ofFolder, capacity);
    EXPECT_EQ(ofMissing, capacity);
}

} // namespace
