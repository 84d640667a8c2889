#include "platform/system/module.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

TEST(ModuleFileName, NamesTheRunningProgram) {
    char path[1024];
    const auto length = plat::GetModuleFileName(path, sizeof path);
    ASSERT_GT(length, 0u);
    const std::string name(path, length);
    EXPECT_EQ(name.front(), '/');
    EXPECT_NE(name.find("platform_system_tests"), std::string::npos);
    char small[5];
    EXPECT_EQ(plat::GetModuleFileName(small, sizeof small), 4u);
    EXPECT_EQ(std::string(small), name.substr(0, 4));
}

// The test program lies in a folder of the build folder: the build folder's cache is found
// above it, a name nowhere above is not.
TEST(FindAboveProgram, TakesTheFirstFolderUpwardsThatHasTheName) {
    const std::filesystem::path cache = plat::FindAboveProgram("CMakeCache.txt");
    ASSERT_FALSE(cache.empty());
    EXPECT_EQ(cache.filename(), "CMakeCache.txt");
    EXPECT_TRUE(std::filesystem::is_directory(cache.parent_path() / "platform" / "system"));
    EXPECT_TRUE(plat::FindAboveProgram("no-such-name-above-the-program").empty());
}
