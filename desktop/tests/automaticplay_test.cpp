// Automatic play: in the play frame, Stockfish started by Analysis > Kibitzer becomes the main
// engine; Analysis > Shoot Out... opens the shoot-out dialog with the participant the settings
// hold (Stockfish at depths 2 and 3, six moves a game); OK plays the board position out on the
// board, once per depth, and the games go into the shoot-out database while the message list
// reports each result.
#include "app/settings/rzconfig.h"
#include "desktop/tests/desktoptest.h"

#include <csignal>
#include <filesystem>
#include <string>

namespace desktoptest {
namespace {

// Loading an engine starts its process and waits for its handshake.
constexpr auto kShootOutEngineWait = 3 * kWait;
// Two short games at small depths; a loaded machine takes longer.
constexpr auto kShootOutWait = 6 * kWait;
constexpr const char* kShootOutEngineProgram = "stockfish";

class AutomaticPlayPath : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        const std::filesystem::path data(ARDENIX_TEST_DATA);
        const std::filesystem::path engines =
            program.Home().parent_path() / "data" / "Ardenix" / "Engines.UCI";
        std::filesystem::create_directories(engines);
        descriptor = engines / "Stockfish.uci";
        std::filesystem::copy_file(data / "Stockfish.uci", descriptor);
        WriteShootOutSettings();
    }

    // The shoot-out's stored settings: Stockfish alone, depths 2 and 3, six moves a game.
    void WriteShootOutSettings() const {
        std::filesystem::create_directories(program.MainSettings().parent_path());
        RZConfig config(DirEntry(SString(program.MainSettings().c_str())));
        config.ResetGroup(SString("ShootOutEng"));
        config.WriteInt(SString("NEngines"), 1);
        config.WriteString(SString("Title0"), SString("Stockfish"));
        config.WriteString(SString("Name0"), SString("Stockfish"));
        config.WriteString(SString("Path0"), SString("/usr/games/stockfish"));
        config.WriteString(SString("Ini0"), SString(descriptor.c_str()));
        config.WriteUInt(SString("Hash0"), 16 * 1024);
        config.WriteBool(SString("Type640"), true);
        config.WriteInt(SString("NMoves"), 6);
        config.WriteInt(SString("NPlyFrom"), 2);
        config.WriteInt(SString("NPlyTo"), 3);
        config.WriteBool(SString("DepthMode"), true);
        config.WriteBool(SString("SkipEven"), false);
        config.Save();
    }

    // Whether a file of the name lies below the program's folders.
    bool FileBelowHome(const char* name) const {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(
                 program.Home().parent_path(),
                 std::filesystem::directory_options::skip_permission_denied))
            if (entry.path().filename() == name)
                return true;
        return false;
    }

    std::filesystem::path descriptor;
};

TEST_F(AutomaticPlayPath, AShootOutPlaysThePositionOutOnTheBoardAndStoresItsGames) {
    if (!std::filesystem::exists("/usr/games/stockfish"))
        GTEST_SKIP() << "stockfish, the playing engine, is not installed";
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    WaitForSettledWindow(frame);
    const Rect window = desk.WindowRect(frame);

    // Analysis > Kibitzer: the engine's process runs and its pane fills with lines.
    ASSERT_NO_FATAL_FAILURE(
        StartKibitzerPane(frame, desk.Screen(), kShootOutEngineProgram, kShootOutEngineWait));
    // The board: the left part of the window below its bars.
    const Rect board{window.x, window.y + window.height / 8, window.width / 2,
                     window.height * 6 / 8};
    const ScreenImage start = desk.Screen();

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Shoot Out...", kWait))
        << desk.Shot("no-shootout-item");
    const WindowId dialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(dialog, 0u) << "the command showed no dialog; " << desk.Shot("no-dialog");
    WaitForSettledWindow(dialog);
    EXPECT_NE(desk.WindowTitle(dialog).find("Shoot Out"), std::string::npos)
        << desk.WindowTitle(dialog) << "; " << desk.Shot("other-dialog");
    desk.Shot("shootout-dialog");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");

    // The games are played on the board: its picture leaves the start position.
    bool moved = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(start, board).Empty(); },
        kShootOutWait, &moved);
    EXPECT_TRUE(moved) << desk.Shot("board-unchanged");
    desk.Shot("shootout-playing");

    // The message list reports the run when it is over; both games are stored.
    bool stored = false;
    desk.WaitForScreen([&](const ScreenImage&) { return FileBelowHome("Shootout.rzh"); },
                       kShootOutWait, &stored);
    EXPECT_TRUE(stored) << "no shoot-out database below " << program.Home().parent_path();
    const WindowId list = WaitForOtherWindow({portal, frame});
    EXPECT_NE(list, 0u) << "no message list; " << desk.Shot("no-message-list");
    desk.Shot("shootout-done");

    // The shoot-out plays on; a termination signal ends it and the program as Quit does.
    program.Signal(SIGTERM);
    EXPECT_EQ(WaitForEnd(), 0) << desk.Shot("still-running");
}

} // namespace
} // namespace desktoptest
