// A staff member's own broadcasts on the real display, against the project's loopback playing
// server: File › New › Broadcast starts a broadcast, which the server hands back to him as his
// session: its window opens on the broadcaster's display. File › New › Multi-Broadcast chooses a
// PGN file, whose last game opens on the board of a many-boards broadcast window and is announced
// to the server; the window's Game › Add Transmissions puts the last game of another file on a
// second board, and Game › Transmit PGN follows a relay file on this computer on that board: the
// relay's game replaces the board's, and a move the relay program adds to the file is played there;
// Ctrl+A asks for a text after that move. The broadcaster's View › Manual Clock opens the clock
// input and Edit › Edit Game Header the header dialog of the selected board; the window closes when
// the window manager asks.
#include "desktop/tests/lobbysession.h"

#include "app/settings/rzconfig.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace desktoptest {
namespace ownbroadcasts {
namespace {

using namespace lobbysession;

// Multi-Broadcast is the third item of File › New, which opens with no item marked; Broadcast
// the second.
constexpr int kDownsToMultiBroadcast = 3;
constexpr int kDownsToBroadcast = 2;
// The square e4 of the second board, in thousandths of the window: empty after the relay's
// 1. d4 d5 2. c4.
constexpr int kEmptySquareX = 742;
constexpr int kEmptySquareY = 366;

const MenuLayout& BroadcastMenus() {
    static const MenuLayout layout = MenuLayout::Read(
        (std::filesystem::path(ARDENIX_SOURCE_DIR) / "resources" / "menus" / "5261.menu").string());
    return layout;
}

// The relay file's game as the relay program writes it, with the plies given.
void WriteRelay(const std::filesystem::path& file, const std::string& moves) {
    std::ofstream relay(file);
    relay << "[Event \"Harbour Relay\"]\n[White \"Relay, Anna\"]\n[Black \"Relay, Bert\"]\n"
          << "[Result \"*\"]\n\n"
          << moves << " *\n";
}

class OwnBroadcastsPath : public LobbySessionTest {
protected:
    // Types the file into the file dialog that the last step opened and confirms it.
    bool ChooseFile(const std::vector<WindowId>& known, const std::string& file,
                    const std::string& shot) {
        const WindowId chooser = WaitForOtherWindow(known);
        if (chooser == 0)
            return false;
        WaitForSettledWindow(chooser);
        desk.Shot(shot, desk.SettledScreen(kWait, desk.WindowRect(chooser)));
        desk.Type((program.Home() / file).string());
        desk.Key("Return");
        return desk.WaitForWindowGone(chooser, kWait);
    }
};

TEST_F(OwnBroadcastsPath, ANewBroadcastComesBackToItsBroadcasterInAWindowOfItsOwn) {
    StartServer(
        {"--user", "tester:", "--staff", "tester:10", "--broadcast-handover", "--then", "room"});
    WriteOnlineSettings("tester", [](RZConfig& c) { c.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    // File › New › Broadcast: the start dialog with its defaults, OK.
    const std::vector<WindowId> before = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(desk.ClickMenuPath(lobby, LobbyMenus(), "File", "New", kWait))
        << desk.Shot("new-broadcast-no-menu");
    WaitForSettledWindow(lobby);
    for (int i = 0; i < kDownsToBroadcast; ++i)
        desk.Key("Down");
    desk.Key("Return");
    const WindowId dialog = WaitForOtherWindow(before);
    ASSERT_NE(dialog, 0u) << desk.Shot("new-broadcast-no-dialog");
    ASSERT_TRUE(desk.WaitForActive(dialog, kWait)) << desk.Shot("new-broadcast-inactive");
    WaitForSettledWindow(dialog);
    desk.Shot("new-broadcast-dialog", desk.SettledScreen(kWait, desk.WindowRect(dialog)));
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("new-broadcast-stays");
    ASSERT_TRUE(ServerSaid("STARTBROADCAST")) << desk.Shot("new-broadcast-not-started");
    EXPECT_NE(said.back().find("From tester"), std::string::npos) << said.back();
    ASSERT_TRUE(ServerSaid("BROADCAST HANDED")) << desk.Shot("new-broadcast-not-handed");
    // The broadcaster's window of the broadcast shows its board.
    const WindowId frame = WaitForOtherWindow(before);
    ASSERT_NE(frame, 0u) << desk.Shot("new-broadcast-no-window");
    WaitForSettledWindow(frame);
    const ScreenImage shown = desk.SettledScreen(kWait, desk.WindowRect(frame));
    desk.Shot("new-broadcast-window", shown);
    EXPECT_TRUE(Desktop::IsPainted(shown, desk.WindowRect(frame)));

    // Its close asks whether the broadcast ends; Yes ends it, then the lobby closes.
    const std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    const auto asked = [&] {
        for (const WindowId window : desk.FindWindowsOfProcess(program.Pid()))
            if (std::find(known.begin(), known.end(), window) == known.end())
                return true;
        return false;
    };
    ASSERT_TRUE(desk.CloseByWindowManager(frame, kWait, asked))
        << desk.Shot("new-broadcast-no-question");
    const WindowId question = WaitForOtherWindow(known);
    ASSERT_NE(question, 0u) << desk.Shot("new-broadcast-no-question-window");
    ASSERT_TRUE(desk.WaitForActive(question, kWait)) << desk.Shot("new-broadcast-inactive");
    desk.Key("Return");
    EXPECT_TRUE(desk.WaitForWindowGone(frame, kWait)) << desk.Shot("new-broadcast-frame-stays");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("new-broadcast-lobby-stays");
}

TEST_F(OwnBroadcastsPath, AMultiBroadcastPutsTheFilesLastGamesOnBoardsOfItsWindow) {
    const std::filesystem::path data(ARDENIX_TEST_DATA);
    std::filesystem::copy_file(data / "twogames.pgn", program.Home() / "twogames.pgn");
    std::filesystem::copy_file(data / "short game.pgn", program.Home() / "short game.pgn");
    StartServer({"--user", "tester:", "--staff", "tester:10", "--then", "room"});
    WriteOnlineSettings("tester", [](RZConfig& c) { c.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());

    // File › New › Multi-Broadcast: the file's last game (Okafor against Lindqvist).
    const std::vector<WindowId> before = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(desk.ClickMenuPath(lobby, LobbyMenus(), "File", "New", kWait))
        << desk.Shot("broadcast-no-new-menu");
    WaitForSettledWindow(lobby);
    for (int i = 0; i < kDownsToMultiBroadcast; ++i)
        desk.Key("Down");
    desk.Key("Return");
    ASSERT_TRUE(ChooseFile(before, "twogames.pgn", "broadcast-file-chooser"))
        << desk.Shot("broadcast-chooser-stays");
    ASSERT_TRUE(ServerSaid("STARTBROADCAST")) << desk.Shot("broadcast-not-announced");
    EXPECT_NE(said.back().find("Okafor"), std::string::npos) << said.back();
    const WindowId frame = WaitForOtherWindow(before);
    ASSERT_NE(frame, 0u) << desk.Shot("broadcast-no-frame");
    WaitForSettledWindow(frame);
    EXPECT_NE(desk.WindowTitle(frame).find("Okafor"), std::string::npos) << desk.WindowTitle(frame);
    desk.Shot("broadcast-frame", desk.SettledScreen(kWait, desk.WindowRect(frame)));

    // Game › Add Transmissions: the other file's game on a second board.
    std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(desk.ClickMenuPath(frame, BroadcastMenus(), "Game", "Add Transmissions", kWait))
        << desk.Shot("broadcast-no-add-item");
    ASSERT_TRUE(ChooseFile(known, "short game.pgn", "broadcast-add-chooser"))
        << desk.Shot("broadcast-add-chooser-stays");
    ASSERT_TRUE(ServerSaid("STARTBROADCAST")) << desk.Shot("broadcast-second-not-announced");
    EXPECT_NE(said.back().find("Quickmate"), std::string::npos) << said.back();
    WaitForSettledWindow(frame);
    desk.Shot("broadcast-two-boards", desk.SettledScreen(kWait, desk.WindowRect(frame)));
    // The first game keeps its board: the new one's players name the title, both are shown.
    EXPECT_NE(desk.WindowTitle(frame).find("Quickmate"), std::string::npos)
        << desk.WindowTitle(frame);

    // Game › Transmit PGN, a file on this computer: the relay's game takes the selected board.
    const std::filesystem::path relay = program.Home() / "relay.pgn";
    WriteRelay(relay, "1. d4 d5");
    const Rect window = desk.WindowRect(frame);
    const Rect notation{window.x + window.width / 2, window.y + window.height * 2 / 3,
                        window.width / 2, window.height / 4};
    const ScreenImage untransmitted = desk.SettledScreen(kWait, window);
    known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(desk.ClickMenuPath(frame, BroadcastMenus(), "Game", "Transmit PGN", kWait))
        << desk.Shot("broadcast-no-transmit-item");
    const WindowId target = WaitForOtherWindow(known);
    ASSERT_NE(target, 0u) << desk.Shot("broadcast-no-target-question");
    WaitForSettledWindow(target);
    desk.Shot("broadcast-transmit-target", desk.SettledScreen(kWait, desk.WindowRect(target)));
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(target, kWait)) << desk.Shot("broadcast-target-stays");
    ASSERT_TRUE(ChooseFile(known, "relay.pgn", "broadcast-relay-chooser"))
        << desk.Shot("broadcast-relay-chooser-stays");
    bool relayed = false;
    const ScreenImage transmitted = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return !now.DifferenceFrom(untransmitted, notation).Empty();
        },
        kWait, &relayed);
    EXPECT_TRUE(relayed) << "the relay's game did not come; "
                         << desk.Shot("broadcast-no-relay", transmitted);
    WaitForSettledWindow(frame);
    const ScreenImage first = desk.SettledScreen(kWait, window);
    desk.Shot("broadcast-relay", first);
    // The relay program adds a move: the board plays it.
    WriteRelay(relay, "1. d4 d5 2. c4");
    bool played = false;
    const ScreenImage later = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(first, notation).Empty(); },
        3 * kWait, &played);
    EXPECT_TRUE(played) << "the relay's move was not played; "
                        << desk.Shot("broadcast-relay-still", later);
    WaitForSettledWindow(frame);
    desk.Shot("broadcast-relay-move", desk.SettledScreen(kWait, window));

    // Ctrl+A on the board (a click on its empty square e4 gives it the keys): the text after
    // the board's last move, in the annotation dialog (cancelled).
    desk.Click(window.x + window.width * kEmptySquareX / 1000,
               window.y + window.height * kEmptySquareY / 1000);
    WaitForSettledWindow(frame);
    known = desk.FindWindowsOfProcess(program.Pid());
    desk.Key("ctrl+a");
    const WindowId text = WaitForOtherWindow(known);
    ASSERT_NE(text, 0u) << desk.Shot("broadcast-no-text-dialog");
    WaitForSettledWindow(text);
    desk.Shot("broadcast-text-after-move", desk.SettledScreen(kWait, desk.WindowRect(text)));
    desk.Key("Escape");
    EXPECT_TRUE(desk.WaitForWindowGone(text, kWait)) << desk.Shot("broadcast-text-stays");

    // View › Manual Clock: the clock input of the selected board.
    known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(desk.ClickMenuPath(frame, BroadcastMenus(), "View", "Manual Clock", kWait))
        << desk.Shot("broadcast-no-clock-item");
    const WindowId clock = WaitForOtherWindow(known);
    ASSERT_NE(clock, 0u) << desk.Shot("broadcast-no-clock-input");
    WaitForSettledWindow(clock);
    desk.Shot("broadcast-clock-input", desk.SettledScreen(kWait, desk.WindowRect(clock)));
    EXPECT_TRUE(desk.CloseByWindowManager(clock, kWait)) << desk.Shot("broadcast-clock-stays");

    // Edit › Edit Game Header: the header dialog of the selected board, cancelled.
    known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(desk.ClickMenuPath(frame, BroadcastMenus(), "Edit", "Edit Game Header", kWait))
        << desk.Shot("broadcast-no-header-item");
    const WindowId header = WaitForOtherWindow(known);
    ASSERT_NE(header, 0u) << desk.Shot("broadcast-no-header-dialog");
    WaitForSettledWindow(header);
    desk.Shot("broadcast-header-dialog", desk.SettledScreen(kWait, desk.WindowRect(header)));
    desk.Key("Escape");
    EXPECT_TRUE(desk.WaitForWindowGone(header, kWait)) << desk.Shot("broadcast-header-stays");

    EXPECT_TRUE(desk.CloseByWindowManager(frame, kWait)) << desk.Shot("broadcast-frame-stays");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("broadcast-lobby-stays");
}

} // namespace
} // namespace ownbroadcasts
} // namespace desktoptest
