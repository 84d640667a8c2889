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
    const ScreenImage shown = desk.Screen();
    desk.Shot("engine-list", shown);
    // The active list's inside, by its place in the dialog's description; a line of text each.
    const Rect area = desk.WindowRect(dialog);
    const Rect active{area.x + area.width * 9 / 300, area.y + area.height * 19 / 170,
                      area.width * 115 / 300, area.height * 121 / 170};
    const int lines = static_cast<int>(shown.DarkSpans(active, false, 2).size());
    EXPECT_FALSE(HasChildProcess(program.Pid())) << "an engine was started to list it";
    ASSERT_GE(lines, 1) << "not even the mate plug-in is listed; " << desk.Shot("empty-list");
    EXPECT_EQ(lines, 1 + installed) << desk.Shot("not-all-listed");
}

} // namespace
} // namespace desktoptest
