// An autoplayer series against an outside computer: Game › Connect Hardware... attaches the
// Auto232 driver to the outside computer's line, named in the dialog's server field (a
// pseudo-terminal of the scripted computer, which plays fairymax's moves); Game › Autoplayer...
// confirmed starts the series, the program's engine (stockfish) and the outside computer
// exchange moves over the line, and when the computer breaks the link after its second move
// the game ends and is saved on both sides. The program then quits normally.
#include "desktop/tests/playwindowtest.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace desktoptest {
namespace {

// A whole game of two moves a side at the play window's level, the engine's start included,
// with room for a loaded machine.
constexpr auto kSeriesWait = 8 * kWait;

// The scripted outside computer on its pseudo-terminal; ended with the test.
class OutsideComputer {
public:
    OutsideComputer(const std::filesystem::path& log, int moves) {
        const std::string command = "python3 " +
                                    (std::filesystem::path(ARDENIX_SOURCE_DIR) / "app" /
                                     "autoplayer" / "tests" / "peer" / "auto232peer.py")
                                        .string() +
                                    " --lifetime 600 --mode normal --moves " +
                                    std::to_string(moves) + " --log " + log.string();
        pipe = popen(command.c_str(), "r");
        char line[256] = {};
        if (pipe != nullptr && std::fgets(line, sizeof line, pipe) != nullptr) {
            char path[200] = {};
            if (std::sscanf(line, "%d %199s", &pid, path) == 2)
                terminal = path;
        }
    }
    ~OutsideComputer() {
        if (pid > 0)
            kill(pid, SIGTERM);
        if (pipe != nullptr)
            pclose(pipe);
    }
    OutsideComputer(const OutsideComputer&) = delete;
    OutsideComputer& operator=(const OutsideComputer&) = delete;
    const std::string& Terminal() const { return terminal; }

private:
    FILE* pipe = nullptr;
    int pid = 0;
    std::string terminal;
};

class AutoplayerSeriesPath : public PlayWindowTest {
protected:
    // The lines the outside computer received.
    std::vector<std::string> ComputerLog() const {
        std::ifstream file(log);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }
    // Waits until the outside computer received the line.
    bool WaitForComputerLine(const std::string& line, std::chrono::milliseconds timeout) const {
        const auto end = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            const std::vector<std::string> lines = ComputerLog();
            if (std::find(lines.begin(), lines.end(), line) != lines.end())
                return true;
            if (std::chrono::steady_clock::now() >= end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    // Waits for the dialog titled so, ready for keys.
    WindowId ActiveDialog(const std::string& title) {
        const WindowId dialog = WaitForTitled(title);
        if (dialog != 0 && !desk.WaitForActive(dialog, kWait))
            return 0;
        return dialog;
    }

    // Clicks the point of the device dialog given in its layout's units.
    void ClickInDialog(WindowId dialog, std::pair<int, int> at) {
        const Rect area = desk.WindowRect(dialog);
        desk.Click(area.x + at.first * area.width / kDialogSize.first,
                   area.y + at.second * area.height / kDialogSize.second);
    }

    // The device dialog's size in its layout's units, and the middles of its server box and
    // server field.
    static constexpr std::pair<int, int> kDialogSize{230, 190};
    static constexpr std::pair<int, int> kServerBox{11, 130};
    static constexpr std::pair<int, int> kServerField{160, 129};
    std::filesystem::path log;
};

TEST_F(AutoplayerSeriesPath, TheEngineAndAnOutsideComputerPlayAGameOverTheLink) {
    if (!InstallStockfish())
        GTEST_SKIP() << kStockfish << " is not installed";
    log = program.Home().parent_path() / "computer.log";
    const OutsideComputer computer(log, 2);
    ASSERT_FALSE(computer.Terminal().empty()) << "the outside computer did not start";
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");

    // The device dialog: Auto232 from the list, its line by name in the server field.
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "Connect Hardware...", kWait))
        << desk.Shot("no-game-menu");
    const WindowId devices = ActiveDialog("Select device");
    ASSERT_NE(devices, 0u) << desk.Shot("no-device-dialog");
    // The list has the focus; the server box is clicked, which opens the server field.
    WaitForSettledWindow(devices);
    desk.Key("Down");
    ClickInDialog(devices, kServerBox);
    ClickInDialog(devices, kServerField);
    desk.Key("End");
    desk.Key("BackSpace");
    desk.Type(computer.Terminal());
    WaitForSettledWindow(devices);
    desk.Shot("device-dialog-filled");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(devices, kWait)) << desk.Shot("device-dialog-stays");

    // The series: the link is opened, the engine moves first and the computer answers.
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "Autoplayer...", kWait))
        << desk.Shot("no-game-menu-again");
    // Stockfish plays here without an opening book: the engine check asks whether to start
    // all the same, No being its default.
    const WindowId bookQuestion = WaitForOtherWindow({portal, frame});
    ASSERT_NE(bookQuestion, 0u) << desk.Shot("no-book-question");
    ASSERT_TRUE(desk.WaitForActive(bookQuestion, kWait)) << desk.Shot("book-question-inactive");
    WaitForSettledWindow(bookQuestion);
    desk.Key("alt+y");
    ASSERT_TRUE(desk.WaitForWindowGone(bookQuestion, kWait)) << desk.Shot("book-question-stays");
    const WindowId autoplayer = ActiveDialog("Autoplayer");
    ASSERT_NE(autoplayer, 0u) << desk.Shot("no-autoplayer");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(autoplayer, kWait)) << desk.Shot("autoplayer-stays");
    ASSERT_TRUE(WaitForComputerLine("C 769", 3 * kWait)) << desk.Shot("no-link");
    // The computer breaks the link after its second move: the game ends and is saved there.
    ASSERT_TRUE(WaitForComputerLine("C 773", kSeriesWait)) << desk.Shot("no-game-end") << "\n"
                                                           << testing::PrintToString(ComputerLog());
    const std::vector<std::string> lines = ComputerLog();
    const auto moves = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("M ", 0) == 0;
    });
    EXPECT_GE(moves, 2) << "the engine's moves reached the computer; "
                        << testing::PrintToString(lines);
    const ScreenImage board = desk.SettledScreen(kWait);
    desk.Shot("series-game-played", board);
    EXPECT_TRUE(ABlackPieceLeftItsStart(board, BoardRect(board, desk.WindowRect(frame))))
        << "the computer's moves are on the board; " << desk.Shot("no-black-move", board);

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait))
        << desk.Shot("no-file-menu");
    ASSERT_EQ(WaitForEnd(), 0);
}

} // namespace
} // namespace desktoptest
