// The engine robot on the real display: a computer account chooses Edit › Playing Mode in the
// lobby, picks the computer mode and, on OK, Stockfish in the engine dialog; the engine is
// registered with the server, the robot loads it and the own status tells the room. A room player
// then starts a game against the account: the robot's game window opens with its book, the engine
// answers the player's first move on its own, and when the player resigns the lobby's output shows
// the result line and the robot's window closes.
#include "desktop/tests/lobbysession.h"

#include "app/settings/rzconfig.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>

namespace desktoptest {
namespace {

using lobbysession::LobbySessionTest;

// The room player whom the scene plays (Orlanda of the server's room).
constexpr const char* kOpponent = "7002";
// The playing-mode dialog's "Computer" choice and its OK button, in thousandths of its
// window's width and height.
constexpr int kComputerX = 420;
constexpr int kComputerY = 155;
constexpr int kOkX = 497;
constexpr int kOkY = 930;
// A search of the robot may take its share of a five-minute game.
constexpr std::chrono::milliseconds kEngineWait{120000};
// The disc colours of the room players' rank icons (scripts/make-rank-icons.py), the width of
// the player list's column that holds them, and the pixels of a listed room beside the own
// player: seven icons or more.
constexpr Rgb kRoomRankIcons[] = {{120, 170, 90}, {70, 140, 200}, {60, 90, 200}, {150, 80, 190},
                                  {200, 60, 60},  {200, 140, 30}, {0, 120, 120}, {30, 150, 60}};
constexpr int kRankIconColumn = 24;
constexpr int kRoomIconPixels = 7 * 60;

int CountRoomIcons(const ScreenImage& image, const Rect& area) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            count += std::find(std::begin(kRoomRankIcons), std::end(kRoomRankIcons),
                               image.At(x, y)) != std::end(kRoomRankIcons);
    return count;
}

class EngineRobotPath : public LobbySessionTest {
protected:
    // Stockfish's description in the user's engine folder.
    void SetUp() override {
        LobbySessionTest::SetUp();
        const std::filesystem::path engines =
            program.Home().parent_path() / "data" / "Ardenix" / "Engines.UCI";
        std::filesystem::create_directories(engines);
        std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "Stockfish.uci",
                                   engines / "Stockfish.uci");
    }
};

TEST_F(EngineRobotPath, TheRobotPlaysTheComputerAccountsGameWithStockfish) {
    if (!std::filesystem::exists("/usr/games/stockfish"))
        GTEST_SKIP() << "stockfish, the robot's engine, is not installed";
    StartServer({"--user", "tester:", "--computer-account", "tester", "--then", "room", "--then",
                 std::string("robotaccountgame:") + kOpponent});
    WriteOnlineSettings("tester", [](RZConfig& c) { c.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());

    // Edit › Playing Mode: the computer account may choose the computer mode.
    ASSERT_TRUE(
        desk.ClickMenuPath(lobby, lobbysession::LobbyMenus(), "Edit", "Playing Mode", kWait))
        << desk.Shot("robot-no-menu");
    const WindowId dialog = desk.WaitForWindow("Playing Mode", kWait);
    ASSERT_NE(dialog, 0u) << desk.Shot("robot-no-dialog");
    ASSERT_TRUE(desk.WaitForActive(dialog, kWait)) << desk.Shot("robot-dialog-inactive");
    const Rect area = desk.WindowRect(dialog);
    desk.SettledScreen(kWait, area);
    desk.Click(area.x + area.width * kComputerX / 1000, area.y + area.height * kComputerY / 1000);
    desk.Shot("robot-computer-mode", desk.SettledScreen(kWait, area));
    desk.Click(area.x + area.width * kOkX / 1000, area.y + area.height * kOkY / 1000);

    // OK without an engine asks for one: the engine dialog.
    const WindowId engines = WaitForOtherWindow({portal, lobby, dialog});
    ASSERT_NE(engines, 0u) << desk.Shot("robot-no-engine-dialog");
    WaitForSettledWindow(engines);
    desk.Shot("robot-engine-dialog");
    // Stockfish, the only engine listed, is chosen: OK.
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(engines, kWait)) << desk.Shot("robot-engine-dialog-stays");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("robot-dialog-stays");
    // The chosen engine is registered with the server, its file named without its folders.
    ASSERT_TRUE(ServerSaid("ENGINE SETTINGS 'Stockfish' 'stockfish'", kEngineWait))
        << desk.Shot("robot-not-registered");
    ASSERT_TRUE(ServerSaid("COMPUTER MODE", kEngineWait)) << desk.Shot("robot-not-announced");

    // The room player's game: the robot's window opens and its handshake runs.
    ASSERT_TRUE(ServerSaid("START GAME")) << desk.Shot("robot-no-start");
    const WindowId frame = WaitForOtherWindow({portal, lobby});
    ASSERT_NE(frame, 0u) << desk.Shot("robot-no-frame");
    WaitForSettledWindow(frame);
    ASSERT_TRUE(ServerSaid("REQUEST code=411")) << desk.Shot("robot-no-handshake");
    ASSERT_TRUE(ServerSaid("ROBOT MOVE")) << desk.Shot("robot-no-opening-move");

    // Stockfish answers on its own: the move of ply 1 goes to the server.
    ASSERT_TRUE(ServerSaid("MOVE ply=1", kEngineWait)) << desk.Shot("robot-no-answer");
    // The player resigns two seconds later: the window as it stands now.
    desk.Shot("robot-game");

    // The player resigns: the game ends, the robot's window closes and the lobby's output
    // shows the result.
    ASSERT_TRUE(ServerSaid("ROBOT RESIGNS", kEngineWait)) << desk.Shot("robot-no-resignation");
    ASSERT_TRUE(ServerSaid("RESULT code=0")) << desk.Shot("robot-no-result");
    // The robot moved for its own side only: Black's first move and nothing else.
    for (const std::string& line : said)
        if (line.rfind("MOVE ply=", 0) == 0)
            EXPECT_EQ(line.rfind("MOVE ply=1 ", 0), 0u) << line;
    EXPECT_TRUE(desk.WaitForWindowGone(frame, kWait)) << desk.Shot("robot-frame-stays");
    // The lobby's player list keeps the room's players once the robot's window is gone.
    const Rect window = desk.WindowRect(lobby);
    const Rect icons{window.x, window.y, kRankIconColumn, window.height / 2};
    bool listed = false;
    const ScreenImage shown = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountRoomIcons(now, icons) > kRoomIconPixels; }, kWait,
        &listed);
    EXPECT_TRUE(listed) << desk.Shot("robot-players-missing", shown);
    desk.Shot("robot-result-line", desk.SettledScreen(kWait, window));
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("robot-lobby-stays");
}

} // namespace
} // namespace desktoptest
