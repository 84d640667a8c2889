// The program's own fonts are looked for inside the resource folder (installed) and beside a
// build folder's link to the source's resources.
#include "platform/window/fontfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace plat {
namespace {

// Each test gets its own fixture object and so its own empty tree, and no folder made by one test
// can satisfy another.
class FontFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test processes running at the same time out of each other's
        // trees.
        root = std::filesystem::temp_directory_path() /
               ("fontfolders_" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(root);
    }
    // Removes the symbolic link a test made as a link, without following it.
    void TearDown() override { std::filesystem::remove_all(root); }

    std::filesystem::path root;
};

TEST_F(FontFoldersTest, InstalledFontsLieInsideTheResourceFolder) {
    const std::filesystem::path resources = root / "share" / "ardenix";
    std::filesystem::create_directories(resources / "fonts");
    // The whole list is compared, so picking up this sibling as a second entry would fail the
    // test.
    std::filesystem::create_directories(root / "share" / "fonts"); // not the program's
    EXPECT_EQ(FindProgramFontFolders(resources.string()),
              std::vector<std::string>{(resources / "fonts").string()});
}

TEST_F(FontFoldersTest, ABuildFolderKeepsItsFontsBesideTheResourceLink) {
    std::filesystem::create_directories(root / "source" / "resources");
    std::filesystem::create_directories(root / "build" / "fonts");
    // The lookup must start from the link's own parent, build; resolving the link first would lead
    // to source, which has no fonts folder.
    std::filesystem::create_directory_symlink(root / "source" / "resources",
                                              root / "build" / "resources");
    EXPECT_EQ(FindProgramFontFolders((root / "build" / "resources").string()),
              std::vector<std::string>{(root / "build" / "fonts").string()});
}

TEST_F(FontFoldersTest, NoFolderWithoutFonts) {
    std::filesystem::create_directories(root / "resources");
    // Here the folder exists, but fonts is neither in it nor beside it.
    EXPECT_TRUE(FindProgramFontFolders((root / "resources").string()).empty());
    EXPECT_TRUE(FindProgramFontFolders("").empty());
}

} // namespace
} // namespace plat
