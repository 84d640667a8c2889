#include "common/testing/testfolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

// The roots are found from the program's own file, whichever build folder holds it.
TEST(TestFolders, FindTheSourceTreeAndTheBuildFolderAboveTheProgram) {
    EXPECT_TRUE(fs::is_regular_file(fs::path(ARDENIX_SOURCE_DIR) / "common/testing/testfolders.h"));
    EXPECT_TRUE(fs::is_regular_file(fs::path(ARDENIX_BUILD_DIR) / "testfolders.txt"));
    EXPECT_EQ(fs::path(ARDENIX_SCREENSHOTS), fs::path(ARDENIX_BUILD_DIR) / "screenshots");
    EXPECT_EQ(fs::path(ARDENIX_TEST_DATA),
              fs::path(ARDENIX_SOURCE_DIR) / "common" / "testing" / "tests" / "data");
}

// Callers keep the pointers as they kept string literals: a path asked for again is the same
// text, and later paths leave earlier ones intact.
TEST(TestFolders, PathsStayValidForTheWholeRun) {
    const char* first = ::ardenix_testing::SourcePath("resources");
    const std::string copy = first;
    for (int i = 0; i < 100; ++i) {
        ::ardenix_testing::BuildPath(std::to_string(i).c_str());
    }
    EXPECT_EQ(copy, first);
    EXPECT_EQ(::ardenix_testing::SourcePath("resources"), first);
}
