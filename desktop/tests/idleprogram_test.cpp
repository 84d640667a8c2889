// An idle program uses no processor time: the portal, the play frame and a database window,
// each left alone and with a menu of its menu bar open (the play frame's with a submenu), on a
// clock three times as fast (libfaketime), which had the message loop wake three times as often
// too. The window thread waits for the screen's events and the timers it has; it woke every ten
// milliseconds, which took some 8 % of a core on this clock.
#include "desktop/tests/desktoptest.h"
#include "desktop/tests/fakeclock.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace desktoptest {
namespace idleprogram {
namespace {

// The clock's speed.
constexpr int kClockSpeed = 3;
// How long each state is watched, and the processor time (in clock ticks of a hundredth of a
// second) an idle program may take in it: the X server's rare events.
constexpr auto kWatched = std::chrono::seconds(4);
constexpr long kIdleTicks = 3;

// The processor time the process has used, in clock ticks; 0 when it is gone.
long ProcessorTicks(int pid) {
    std::ifstream stat(std::filesystem::path("/proc") / std::to_string(pid) / "stat");
    std::string line;
    if (!std::getline(stat, line))
        return 0;
    // After the name: state, ppid, pgrp, session, tty, tpgid, flags, minflt, cminflt, majflt,
    // cmajflt, then utime and stime.
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    std::string field;
    for (int i = 0; i < 11; ++i)
        rest >> field;
    long user = 0;
    long system = 0;
    rest >> user >> system;
    return user + system;
}

class IdleProgramPath : public DesktopTest {
protected:
    // The processor time the program takes while it is left alone in the state: once the
    // screen has settled, over kWatched (a sleep: the time passing is what is measured).
    long IdleTicks(const std::string& state) {
        desk.SettledScreen(kWait);
        const long before = ProcessorTicks(program.Pid());
        std::this_thread::sleep_for(kWatched);
        const long used = ProcessorTicks(program.Pid()) - before;
        desk.Shot(state);
        return used;
    }
    // Opens the menu of the title and the submenu (none when empty), watching the program in
    // each; closes both again.
    void WatchMenus(WindowId frame, const MenuLayout& menus, const std::string& title,
                    const std::string& submenu) {
        const int index = menus.TitleIndex(title);
        ASSERT_GE(index, 0) << title;
        const Rect menu = desk.OpenMenu(frame, index, kWait, menus.Titles().size());
        ASSERT_FALSE(menu.Empty()) << desk.Shot("no-menu-" + title);
        EXPECT_LE(IdleTicks(title + "-menu"), kIdleTicks) << "with the " << title << " menu open";
        if (submenu.empty()) {
            desk.Key("Escape");
            return;
        }
        const ScreenImage open = desk.Screen();
        const std::vector<Rect> rows = desk.MenuItems(menu, open);
        const int row = menus.ItemIndex(index, submenu);
        ASSERT_GE(row, 0) << submenu;
        ASSERT_LT(row, static_cast<int>(rows.size())) << desk.Shot("rows-" + title);
        ScreenImage shown;
        const Rect sub = OpenSubMenu(menu, open, rows[static_cast<std::size_t>(row)], shown);
        ASSERT_FALSE(sub.Empty()) << desk.Shot("no-submenu-" + submenu);
        EXPECT_LE(IdleTicks(submenu + "-submenu"), kIdleTicks)
            << "with the " << title << " > " << submenu << " submenu open";
        desk.Key("Escape");
        desk.Key("Escape");
        desk.Key("Escape");
    }
};

TEST_F(IdleProgramPath, ThePortalThePlayFrameAndADatabaseWindowUseNoProcessorTime) {
    if (!FastClock::Installed())
        GTEST_SKIP() << "install the package faketime";
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "fools mate.pgn",
                               program.Home() / "Idle games.pgn");
    WindowId portal = 0;
    {
        const FastClock fast(kClockSpeed);
        portal = StartToPortal();
    }
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    EXPECT_LE(IdleTicks("portal"), kIdleTicks) << "at the portal";
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    WaitForSettledWindow(frame);
    EXPECT_LE(IdleTicks("play-frame"), kIdleTicks) << "in the play frame";
    WatchMenus(frame, PlayMenus(), "File", "New");

    // The database window of a PGN file, opened from the play frame.
    const std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Open Database", kWait))
        << desk.Shot("no-open-database");
    const WindowId chooser = WaitForOtherWindow(known);
    ASSERT_NE(chooser, 0u) << desk.Shot("no-chooser");
    WaitForSettledWindow(chooser);
    desk.Type((program.Home() / "Idle games.pgn").string());
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");
    const WindowId database = WaitForTitled("Idle games");
    ASSERT_NE(database, 0u) << desk.Shot("no-database-window");
    WaitForSettledWindow(database);
    EXPECT_LE(IdleTicks("database-window"), kIdleTicks) << "in the database window";
    // Its menus have no submenu.
    WatchMenus(database, DatabaseWindowMenus(), "Edit", "");
}

} // namespace
} // namespace idleprogram
} // namespace desktoptest
