/*
 * Checks the system information calls of plat against the live machine where their answers vary,
 * and against fixed values where they do not. Memory and processor checks compare bounds and
 * relations, since the real figures differ between machines. The folder test steers the lookup
 * through environment variables and a temporary folder. The two screen tests share the
 * process-wide measure set by SetScreenMeasure, so the one that changes it must clear it before it
 * ends.
 */
#include "platform/system/sysinfo.h"

#include "platform/system/tests/systemtesting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

TEST(SysInfo, VersionRecordIsAModernWorkstationWithTheKernelRelease) {
    plat::OsVersionInfoEx info;
    ASSERT_TRUE(plat::GetVersionEx(info));
    EXPECT_EQ(info.platformId, plat::VER_PLATFORM_WIN32_NT);
    EXPECT_EQ(info.majorVersion, 6u);
    EXPECT_EQ(info.minorVersion, 1u);
    EXPECT_EQ(info.productType, plat::VER_NT_WORKSTATION);
    EXPECT_EQ(info.servicePack.rfind("Linux ", 0), 0u);
}

TEST(SysInfo, MemoryFigures) {
    plat::MemoryStatus status;
    ASSERT_TRUE(plat::GlobalMemoryStatus(status));
    // The shift gives 64 * 1048576 = 67108864 bytes, a floor low enough for small machines.
    EXPECT_GT(status.totalPhys, 64ull << 20);
    EXPECT_LE(status.availPhys, status.totalPhys);
    EXPECT_GE(status.totalPageFile, status.totalPhys);
    EXPECT_GE(status.availPageFile, status.availPhys);
    plat::MemoryStatus extended;
    ASSERT_TRUE(plat::GlobalMemoryStatusEx(extended));
    EXPECT_EQ(extended.totalPhys, status.totalPhys);
}

TEST(SysInfo, ProcessorIdentification) {
    // The registers start as ones so that the zero expected below can only come from the failed
    // call itself.
    std::uint32_t regs[4] = {1, 1, 1, 1};
    if (!plat::HasCpuid()) {
        EXPECT_FALSE(plat::Cpuid(0, regs));
        EXPECT_EQ(regs[0], 0u);
        return;
    }
    ASSERT_TRUE(plat::Cpuid(0, regs));
    EXPECT_GE(regs[0], 1u);
}

TEST(SysInfo, FoldersFollowTheXdgSettings) {
    // A folder of its own, as tests run in parallel.
    const auto root = std::filesystem::temp_directory_path() /
                      ("sysinfo-folders-" + std::to_string(std::random_device()()));
    // Only the config folder is made. The Documents and data folders expected below do not exist,
    // so the lookup must give a path without requiring the folder.
    std::filesystem::create_directories(root / "config");
    ScopedEnvironmentVariable home("HOME", root.string());
    ScopedEnvironmentVariable config("XDG_CONFIG_HOME", (root / "config").string());
    ScopedEnvironmentVariable data("XDG_DATA_HOME", (root / "data").string());
    // Asked before user-dirs.dirs is written, so this is the fallback under HOME. The same
    // question after the write must give the new name, which would fail if the first answer were
    // kept.
    EXPECT_EQ(plat::SHGetFolderPath(plat::CSIDL_PERSONAL), (root / "Documents").string());
    std::ofstream(root / "config" / "user-dirs.dirs")
        << "# dirs\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    EXPECT_EQ(plat::SHGetFolderPath(plat::CSIDL_PERSONAL), (root / "Dokumente").string());
    EXPECT_EQ(plat::SHGetFolderPath(plat::CSIDL_APPDATA), (root / "config").string());
    EXPECT_EQ(plat::SHGetFolderPath(plat::CSIDL_LOCAL_APPDATA), (root / "data").string());
    EXPECT_EQ(plat::SHGetFolderPath(plat::CSIDL_PROGRAM_FILES), "/opt");
    EXPECT_EQ(plat::SHGetFolderPath(0x77), "");
    std::filesystem::remove_all(root);
}

// The window layer's measure gives the screen and its work area; without one, or when it has no
// screen, the fixed screen stands.
TEST(SysInfo, TheScreenIsTheMeasuredOneElseTheFixedOne) {
    plat::SetScreenMeasure([](plat::ScreenRect& screen, plat::ScreenRect& workArea) {
        screen = plat::ScreenRect{0, 0, 1366, 768};
        // The top of 27 differs from the screen's 0, so an answer taken from the wrong rectangle
        // would show.
        workArea = plat::ScreenRect{0, 27, 1366, 768};
        return true;
    });
    std::int32_t width = 0, height = 0;
    plat::GetPrimaryScreenSize(width, height);
    EXPECT_EQ(width, 1366);
    EXPECT_EQ(height, 768);
    const plat::ScreenRect area = plat::GetDesktopWorkArea();
    EXPECT_EQ(area.top, 27);
    EXPECT_EQ(area.bottom, 768);
    // A measure that returns false leaves both rectangles unset, and the fixed size must replace
    // the 1366 by 768 still in the variables.
    plat::SetScreenMeasure([](plat::ScreenRect&, plat::ScreenRect&) { return false; });
    plat::GetPrimaryScreenSize(width, height);
    EXPECT_EQ(width, 1920) << "no screen to measure";
    EXPECT_EQ(height, 1080);
    EXPECT_EQ(plat::GetDesktopWorkArea().bottom, 1040);
    // Also restores the state that the fixed screen test relies on when it runs later in the same
    // process.
    plat::SetScreenMeasure(nullptr);
    plat::GetPrimaryScreenSize(width, height);
    EXPECT_EQ(width, 1920) << "no measure";
}

TEST(SysInfo, FixedScreenAndFont) {
    std::int32_t width = 0, height = 0;
    plat::GetPrimaryScreenSize(width, height);
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
    // The fixed work area ends 40 rows above the bottom of the screen: 1080 - 40 = 1040.
    EXPECT_EQ(plat::GetDesktopWorkArea().bottom, 1040);
    EXPECT_EQ(plat::GetScreenColorDepth(), 32);
    plat::LogFont font;
    ASSERT_TRUE(plat::GetMessageFontRecord(font));
    EXPECT_EQ(font.faceName, "Segoe UI");
}

TEST(SysInfo, SplitCommandLine) {
    using Args = std::vector<std::string>;
    EXPECT_EQ(plat::SplitCommandLine("a  b\tc"), (Args{"a", "b", "c"}));
    // Without the C++ escapes the input is "C:\Program Files\x.exe" -q "". A quoted space does not
    // split, a backslash before a letter stays, and an empty pair of quotes still makes an
    // argument.
    EXPECT_EQ(plat::SplitCommandLine("\"C:\\Program Files\\x.exe\" -q \"\""),
              (Args{"C:\\Program Files\\x.exe", "-q", ""}));
    EXPECT_EQ(plat::SplitCommandLine("say \\\"hi\\\""), (Args{"say", "\"hi\""}));
    EXPECT_EQ(plat::SplitCommandLine(""), Args{});
}

TEST(SysInfo, StartDetachedProcess) {
    EXPECT_TRUE(plat::StartDetachedProcess("true", {}));
    // A program that cannot be started must be reported to the caller, even though the process
    // would run detached.
    EXPECT_FALSE(plat::StartDetachedProcess("/no/such/program", {}));
    EXPECT_FALSE(plat::StartDetachedProcess("", {}));
}

} // namespace
