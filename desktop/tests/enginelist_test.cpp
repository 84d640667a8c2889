// Engine list: on a first run, without any engine described by the user, Analysis > Engine
// Management... lists the mate-search plug-in and every UCI engine Debian installed on the
// machine, each on a line of its own in the active list, found without starting any of them.
#include "desktop/tests/desktoptest.h"

#include "desktop/harness/commandrun.h"

#include <filesystem>
#include <string>

namespace desktoptest {
namespace {

using EngineListPath = DesktopTest;

// Debian's UCI engines, by their programs.
constexpr const char* kDebianUciEngines[] = {"/usr/games/stockfish", "/usr/games/fairy-stockfish",
                                             "/usr/games/glaurung", "/usr/games/toga2",
                                             "/usr/games/ethereal-chess"};

int InstalledDebianEngines() {
    int installed = 0;
    for (const char* program : kDebianUciEngines)
        installed += std::filesystem::exists(program) ? 1 : 0;
    return installed;
}

// Whether the program has started a process of its own (an engine).
bool HasChildProcess(int pid) {
    return desktop::RunTool({"pgrep", "-P", std::to_string(pid)}).exitCode == 0;
}

TEST_F(EngineListPath, TheInstalledDebianEnginesAreListedWithoutStartingThem) {
    const int installed = InstalledDebianEngines();
    if (installed == 0)
        GTEST_SKIP() << "no UCI engine of Debian is installed";
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Engine Management...", kWait))
        << desk.Shot("no-engine-management-item");
    const WindowId dialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(dialog, 0u) << desk.Shot("no-dialog");
    WaitForSettledWindow(dialog);
    desk.Shot("engine-list");
    // The active list as a screen reader reads it: the first list of the dialog, a row each.
    const Accessible window = Tree().WaitFor("", "Engine Management", kWait);
    const Accessible active = Tree().WaitFor("list", ".*", kWait, true, window);
    ASSERT_TRUE(active) << "no engine list in the tree;\n" << Tree().Describe(window);
    const int lines = static_cast<int>(Tree().Children(active).size());
    EXPECT_FALSE(HasChildProcess(program.Pid())) << "an engine was started to list it";
    ASSERT_GE(lines, 1) << "not even the mate plug-in is listed; " << desk.Shot("empty-list");
    EXPECT_EQ(lines, 1 + installed) << Tree().Describe(active) << desk.Shot("not-all-listed");
}

} // namespace
} // namespace desktoptest
