// The settings tests' scratch folders: each one is new, of its own and named without anything
// another test process could repeat, such as the address of the object that made it.
#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace {

using settingstest::ScratchFolder;

TEST(SettingsScratchFolder, IsNamedWithoutTheAddressOfItsObject) {
    std::optional<ScratchFolder> folder;
    folder.emplace();
    const std::string address = std::to_string(reinterpret_cast<std::uintptr_t>(&folder.value()));
    EXPECT_EQ(folder->Path().filename().string().find(address), std::string::npos)
        << folder->Path();
}

// Folders made one after another in the same place of memory are new, empty and distinct,
// and each is removed with its object.
TEST(SettingsScratchFolder, EachFolderIsNewEmptyAndRemovedAfterwards) {
    std::set<std::filesystem::path> seen;
    std::optional<ScratchFolder> folder;
    for (int round = 0; round < 4; ++round) {
        folder.emplace();
        const std::filesystem::path path = folder->Path();
        EXPECT_TRUE(std::filesystem::is_directory(path)) << path;
        EXPECT_TRUE(std::filesystem::is_empty(path)) << path;
        EXPECT_TRUE(seen.insert(path).second) << path;
        settingstest::WriteWhole(*folder / "left.bin", {1, 2, 3});
        folder.reset();
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    }
}

} // namespace
