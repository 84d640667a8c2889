#include "app/core/files/renamewithshell.h"

#include "app/core/feedback/maintenancedepth.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class ShellFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own: parallel test processes may place fixtures at equal addresses.
        std::string pattern = (fs::temp_directory_path() / "ardenix_shell_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    SString Path(const char* name) const { return SString((dir / name).string().c_str()); }
    void Write(const char* name, const std::string& text) const {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    std::string Read(const char* name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir;
};

} // namespace

TEST_F(ShellFiles, RenameReplacesTheTargetAndSkipsAMissingSource) {
    Write("a.rxh", "new");
    Write("a.rzh", "old");
    EXPECT_TRUE(RenameWithShell(Path("a.rxh"), Path("a.rzh")));
    EXPECT_EQ(Read("a.rzh"), "new");
    EXPECT_FALSE(fs::exists(dir / "a.rxh"));
    EXPECT_TRUE(RenameWithShell(Path("gone.rxh"), Path("a.rzh")));
    EXPECT_EQ(Read("a.rzh"), "new");
}

TEST_F(ShellFiles, RenameIntoAMissingFolderFailsAndKeepsTheSource) {
    Write("a.rxh", "new");
    EXPECT_FALSE(RenameWithShell(Path("a.rxh"), Path("missing/a.rzh")));
    EXPECT_EQ(Read("a.rxh"), "new");
}

TEST_F(ShellFiles, DeleteRemovesTheFileAndIgnoresAMissingOne) {
    Write("a.rzb", "x");
    EXPECT_EQ(DeleteWithShell(Path("a.rzb")), 0);
    EXPECT_FALSE(fs::exists(dir / "a.rzb"));
    EXPECT_EQ(DeleteWithShell(Path("a.rzb")), 0);
    fs::create_directories(dir / "a.bmp" / "inner");
    Write("a.bmp/picture.bmp", "x");
    EXPECT_EQ(DeleteWithShell(Path("a.bmp")), 0);
    EXPECT_FALSE(fs::exists(dir / "a.bmp"));
}

TEST(MaintenanceDepth, IsSharedByEveryCaller) {
    const std::int32_t before = MaintenanceDepth();
    ++MaintenanceDepth();
    EXPECT_EQ(MaintenanceDepth(), before + 1);
    --MaintenanceDepth();
    EXPECT_EQ(MaintenanceDepth(), before);
}
