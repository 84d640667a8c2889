// Quit: by File > Quit, by the window manager's close and by SIGTERM or SIGINT (while an engine
// analyses in a game window, while a message box waits, while a menu is open, while a modal
// dialog waits) the program ends with 0, writes its settings file and leaves no engine process
// behind.
#include "desktop/tests/desktoptest.h"
#include "desktop/tests/settingsfile.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>

namespace desktoptest {
namespace {

class QuitPath : public DesktopTest {
protected:
    // Sends the signal and waits for the program's end; prints how long it took and answers
    // the exit code (-2 when it still ran after the wait).
    int EndBySignal(int signal, const std::string& what) {
        const auto sent = std::chrono::steady_clock::now();
        program.Signal(signal);
        const int code = program.WaitForExit(kWait);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - sent);
        if (code == -2) {
            std::cout << "[ figures  ] the program still ran " << took.count()
                      << " ms after signal " << signal << " " << what << "\n";
            program.Stop();
        } else {
            std::cout << "[ figures  ] the program ended " << took.count() << " ms after signal "
                      << signal << " " << what << "\n";
        }
        return code;
    }
};

// Loading an engine starts its process and waits for its handshake: on a loaded machine that
// takes far longer than a window needs to show.
constexpr auto kAnalysisStartWait = 3 * kWait;
// The engine's program, as /proc names it.
constexpr const char* kAnalysingProgram = "stockfish";
// The processor time (in clock ticks) after which the engine is taken to be analysing.
constexpr long kAnalysingTicks = 30;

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

// Whether the process still runs (an ended one left uncollected does not).
bool StillRuns(int pid) {
    std::ifstream stat(std::filesystem::path("/proc") / std::to_string(pid) / "stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    const auto close = line.rfind(')');
    return close != std::string::npos && line.find(" Z ", close) != close + 1;
}

// A game window with Stockfish described in the user's engine folder.
class QuitWithEnginePath : public QuitPath {
protected:
    void SetUp() override {
        QuitPath::SetUp();
        const std::filesystem::path data(ARDENIX_TEST_DATA);
        const std::filesystem::path engines =
            program.Home().parent_path() / "data" / "Ardenix" / "Engines.UCI";
        std::filesystem::create_directories(engines);
        std::filesystem::copy_file(data / "Stockfish.uci", engines / "Stockfish.uci");
    }
};

TEST_F(QuitPath, TheMenuEndsTheProgramWithItsSettingsWritten) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    ASSERT_FALSE(std::filesystem::exists(program.MainSettings()));
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait))
        << desk.Shot("no-file-menu");
    EXPECT_EQ(WaitForEnd(), 0) << desk.Shot("still-running");
    EXPECT_EQ(StoredRuns(program.MainSettings()), 1)
        << program.MainSettings() << " was not written";
}

TEST_F(QuitPath, TheWindowManagersCloseEndsTheProgramWithItsSettingsWritten) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    ASSERT_FALSE(std::filesystem::exists(program.MainSettings()));
    EXPECT_TRUE(desk.CloseByWindowManager(portal, kWait, [&] { return !program.Running(); }))
        << desk.Shot("still-running");
    EXPECT_EQ(WaitForEnd(), 0);
    EXPECT_EQ(StoredRuns(program.MainSettings()), 1)
        << program.MainSettings() << " was not written";
}

// A termination signal while a message box waits for the user (the one that says a game file
// given on the command line does not exist) ends the program as Quit does.
TEST_F(QuitPath, SigtermWhileAMessageBoxWaitsEndsTheProgramWithItsSettingsWritten) {
    ASSERT_TRUE(program.Start({(program.Home() / "no such games.pgn").string()}));
    const WindowId message = desk.WaitForWindow("^Error$", kStartWait);
    ASSERT_NE(message, 0u) << desk.Shot("no-message");
    ASSERT_FALSE(std::filesystem::exists(program.MainSettings()));

    program.Signal(SIGTERM);
    EXPECT_EQ(WaitForEnd(), 0) << desk.Shot("still-running");
    EXPECT_EQ(StoredRuns(program.MainSettings()), 1)
        << program.MainSettings() << " was not written";
}

// A termination signal while the kibitzer analyses ends the program as Quit does: the engine's
// process ends with it and the settings are written.
TEST_F(QuitWithEnginePath, SigtermWhileAnEngineAnalysesEndsTheProgramAndTheEngine) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Kibitzer", kWait))
        << desk.Shot("no-analysis-menu");
    // The engine analyses once it has used the processor for a while (its start-up takes
    // next to none).
    std::vector<int> engines;
    bool started = false;
    const ScreenImage analysing = desk.WaitForScreen(
        [&](const ScreenImage&) {
            engines = RunningChildren(program.Pid(), kAnalysingProgram);
            return !engines.empty() && ProcessorTicks(engines.front()) >= kAnalysingTicks;
        },
        kAnalysisStartWait, &started);
    ASSERT_TRUE(started) << "no engine analysing; " << desk.Shot("no-engine", analysing);
    desk.Shot("analysing", analysing);
    ASSERT_FALSE(std::filesystem::exists(program.MainSettings()));

    program.Signal(SIGTERM);
    EXPECT_EQ(WaitForEnd(), 0) << desk.Shot("still-running");
    for (const int engine : engines)
        EXPECT_FALSE(StillRuns(engine)) << "the engine process " << engine << " stays";
    EXPECT_EQ(StoredRuns(program.MainSettings()), 1)
        << program.MainSettings() << " was not written";
}

// A termination signal while a menu of the play frame is open ends the program as Quit does.
TEST_F(QuitPath, SigtermWhileAMenuIsOpenEndsTheProgramWithItsSettingsWritten) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    const Rect menu = desk.OpenMenu(frame, PlayMenus().TitleIndex("Edit"), kWait);
    ASSERT_FALSE(menu.Empty()) << desk.Shot("no-menu");
    desk.Shot("menu-open");
    ASSERT_FALSE(std::filesystem::exists(program.MainSettings()));

    EXPECT_EQ(EndBySignal(SIGTERM, "with a menu open"), 0) << desk.Shot("still-running");
    EXPECT_EQ(StoredRuns(program.MainSettings()), 1)
        << program.MainSettings() << " was not written";
}

// A termination signal while a modal dialog opened from the menu waits (the options sheet) ends
// the program as Quit does.
TEST_F(QuitPath, SigintWhileAModalDialogWaitsEndsTheProgramWithItsSettingsWritten) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    desk.Key("ctrl+alt+o");
    const WindowId sheet = WaitForOtherWindow({portal, frame});
    ASSERT_NE(sheet, 0u) << "Ctrl+Alt+O showed nothing; " << desk.Shot("no-options");
    WaitForSettledWindow(sheet);
    desk.Shot("options-open");
    ASSERT_FALSE(std::filesystem::exists(program.MainSettings()));

    EXPECT_EQ(EndBySignal(SIGINT, "with a modal dialog open"), 0) << desk.Shot("still-running");
    EXPECT_EQ(StoredRuns(program.MainSettings()), 1)
        << program.MainSettings() << " was not written";
}

} // namespace
} // namespace desktoptest
