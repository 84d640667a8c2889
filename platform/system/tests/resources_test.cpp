/*
 * Checks the search for the resource folder in two ways: for the running test program, where an
 * environment variable overrides the search, and for an invented program path inside folder
 * layouts built on disk. The fixture gives each layout test a root of its own and removes it
 * afterwards. The program file is never created, so the search has only its path to go by.
 */
#include "platform/system/resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(Resources, FoundAboveTheProgramOrNamedByTheEnvironment) {
    const char* old = std::getenv("ARDENIX_RESOURCES");
    // Copied because the string getenv points to may change or vanish with the unsetenv and setenv
    // calls below.
    const std::string saved = old != nullptr ? old : "";
    unsetenv("ARDENIX_RESOURCES");
    // The test program lies in a build folder, which links the source's resources at its top.
    const fs::path found = plat::GetResourceFolder();
    // Compares the folders themselves, not their spelling, since a linked folder and its target
    // have different paths.
    EXPECT_TRUE(fs::equivalent(found, fs::path(ARDENIX_SOURCE_DIR) / "resources"));
    setenv("ARDENIX_RESOURCES", "/somewhere/else", 1);
    EXPECT_EQ(plat::GetResourceFolder(), "/somewhere/else");
    if (old != nullptr)
        setenv("ARDENIX_RESOURCES", saved.c_str(), 1);
    else
        unsetenv("ARDENIX_RESOURCES");
}

// Folder layouts below a fresh temporary folder: which of them the program at bin/program
// takes for its resources.
class ResourceLayout : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("resource-layout-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so folders left by a killed run could otherwise join this
        // layout.
        fs::remove_all(root_);
        fs::create_directories(root_ / "prefix" / "bin");
    }
    void TearDown() override { fs::remove_all(root_); }
    std::string Program() const { return (root_ / "prefix" / "bin" / "program").string(); }
    fs::path root_;
};

TEST_F(ResourceLayout, InstalledShareFolderComesFirst) {
    fs::create_directories(root_ / "prefix" / "share" / "ardenix");
    fs::create_directories(root_ / "prefix" / "resources");
    EXPECT_EQ(plat::FindResourceFolder(Program()),
              (root_ / "prefix" / "share" / "ardenix").string());
}

TEST_F(ResourceLayout, NearestResourcesFolderAboveTheProgram) {
    fs::create_directories(root_ / "resources");
    EXPECT_EQ(plat::FindResourceFolder(Program()), (root_ / "resources").string());
    fs::create_directories(root_ / "prefix" / "resources");
    EXPECT_EQ(plat::FindResourceFolder(Program()), (root_ / "prefix" / "resources").string());
}

TEST_F(ResourceLayout, LinkedResourcesFolderCounts) {
    fs::create_directories(root_ / "source" / "resources");
    fs::create_directory_symlink(root_ / "source" / "resources", root_ / "prefix" / "resources");
    EXPECT_EQ(plat::FindResourceFolder(Program()), (root_ / "prefix" / "resources").string());
}

TEST_F(ResourceLayout, ShareFolderWithoutTheProgramsNameOrAFileNamedResourcesIsNoMatch) {
    fs::create_directories(root_ / "prefix" / "share" / "other");
    std::ofstream(root_ / "prefix" / "resources") << "not a folder";
    const std::string found = plat::FindResourceFolder(Program());
    // rfind from position 0 matches only at the start, so this rules out a result below root_ but
    // accepts one found further up.
    EXPECT_EQ(found.rfind(root_.string(), 0), std::string::npos) << found;
}

} // namespace
