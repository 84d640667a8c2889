// Giving a simul from the lobby on the real display, against the project's loopback playing
// server and its room scene: File › New › Simul runs the invitation wizard, whose invitation
// page becomes the room text and whose announcement reaches the server; the player collection
// adds the player selected in the room's list (he is told he is in), and its OK opens the
// simul frame, maximised. Its window's board asks the server for the player's game, which the
// server opens and starts; the master's move on the board reaches the server. A simul of two
// boards shows, on the board where the master has Black, only the participant's clock running.
// SIGTERM with the simul open aborts its games as the frame's close with Yes does, leaves the
// server and ends the program, asking nothing.
#include "desktop/tests/lobbysession.h"
#include "desktop/tests/playwindowtest.h"
#include "desktop/tests/screentext.h"

#include "app/settings/rzconfig.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

namespace desktoptest {
namespace simulhosting {
namespace {

using namespace lobbysession;

// Fenna's rank icon in the room scene and the list's first column part that holds the icons.
constexpr Rgb kSimulFennasIcon{70, 140, 200};
constexpr int kSimulIconColumn = 24;
// New Simul is the fifth item of File › New, which opens with its first item marked.
constexpr int kDownsToSimul = 4;
// The player collection's description: its size and the Add and OK buttons' middles.
constexpr int kSimulCollectWidth = 230;
constexpr int kSimulCollectHeight = 190;
constexpr std::pair<int, int> kSimulAddButton{189, 14};
constexpr std::pair<int, int> kSimulOkButton{130, 176};
// The wizard's pages (settings, title).
constexpr int kSimulWizardPages = 2;
// The room list's row pitch: Tobias stands below Fenna.
constexpr int kSimulRowPitch = 17;
// A board's clock row: the side to move's digits in yellow, and the row's width.
constexpr Rgb kClockToMove{255, 255, 0};
constexpr int kClockRowWidth = 150;

int SimulRowOfIcon(const ScreenImage& image, const Rect& area, const Rgb& icon) {
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            if (image.At(x, y) == icon)
                return y;
    return -1;
}

class SimulHostingPath : public LobbySessionTest {
protected:
    // From the logged-on lobby: the players of the rows (y) selected, File › New › Simul with
    // the wizard's defaults, the collection's Add and OK; the simul frame, 0 when a step failed.
    WindowId GiveSimul(const std::vector<int>& rows) {
        const Rect window = desk.WindowRect(lobby);
        desk.Click(window.x + 60, rows.front());
        for (std::size_t i = 1; i < rows.size(); ++i)
            desktop::RunTool({"xdotool", "keydown", "ctrl", "mousemove",
                              std::to_string(window.x + 60), std::to_string(rows[i]), "click", "1",
                              "keyup", "ctrl"});
        WaitForSettledWindow(lobby);
        std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
        if (!desk.ClickMenuPath(lobby, LobbyMenus(), "File", "New", kWait))
            return 0;
        WaitForSettledWindow(lobby);
        for (int i = 0; i < kDownsToSimul; ++i)
            desk.Key("Down");
        desk.Key("Return");
        const WindowId wizard = NextWindow(known, "simul-two-wizard");
        for (int page = 0; wizard != 0 && page < kSimulWizardPages; ++page) {
            if (NextWizardPage(wizard))
                break;
        }
        if (wizard == 0 || !desk.WaitForWindowGone(wizard, kWait))
            return 0;
        const WindowId collect = NextWindow(known, "simul-two-collection");
        if (collect == 0)
            return 0;
        ClickDialogPlace(collect, kSimulAddButton, kSimulCollectWidth, kSimulCollectHeight);
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!ServerSaid("EVENT sub=30"))
                return 0;
        WaitForSettledWindow(collect);
        known = desk.FindWindowsOfProcess(program.Pid());
        ClickDialogPlace(collect, kSimulOkButton, kSimulCollectWidth, kSimulCollectHeight);
        const WindowId question = NextWindow(known, "simul-two-question");
        if (question == 0)
            return 0;
        known.push_back(question);
        desk.Key("Return");
        if (!desk.WaitForWindowGone(question, kWait))
            return 0;
        return NextWindow(known, "simul-two-frame");
    }
    WindowId NextWindow(const std::vector<WindowId>& known, const std::string& shot) {
        const WindowId window = WaitForOtherWindow(known);
        if (window == 0)
            return 0;
        WaitForSettledWindow(window);
        desk.Shot(shot, desk.SettledScreen(kWait, desk.WindowRect(window)));
        return window;
    }
};

TEST_F(SimulHostingPath, ANewSimulAnnouncesItselfCollectsAPlayerAndOpensTheSimulFrame) {
    StartServer({"--user", "tester:", "--then", "room"});
    WriteOnlineSettings("tester",
                        [](RZConfig& config) { config.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const Rect window = desk.WindowRect(lobby);
    const Rect icons{window.x, window.y, kSimulIconColumn, window.height / 2};
    int fennasRow = -1;
    const ScreenImage room = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            fennasRow = SimulRowOfIcon(now, icons, kSimulFennasIcon);
            return fennasRow > 0;
        },
        kWait);
    ASSERT_GT(fennasRow, 0) << desk.Shot("simul-no-players", room);
    desk.Click(window.x + 60, fennasRow + 5);
    WaitForSettledWindow(lobby);

    // File › New › Simul: the invitation wizard.
    std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(desk.ClickMenuPath(lobby, LobbyMenus(), "File", "New", kWait))
        << desk.Shot("simul-no-new-menu");
    WaitForSettledWindow(lobby);
    for (int i = 0; i < kDownsToSimul; ++i)
        desk.Key("Down");
    desk.Key("Return");
    const WindowId wizard = NextWindow(known, "simul-wizard-settings");
    ASSERT_NE(wizard, 0u) << desk.Shot("simul-no-wizard");
    EXPECT_EQ(desk.WindowTitle(wizard).find("Invitation to Simul"), 0u);
    for (int page = 0; page < kSimulWizardPages; ++page) {
        if (NextWizardPage(wizard))
            break;
        desk.Shot("simul-wizard-title", desk.SettledScreen(kWait, desk.WindowRect(wizard)));
        // The title page labels the invitation's text as such, as a screen reader reads it.
        const Accessible titlePage = TreeWindow(Tree(), wizard);
        ASSERT_TRUE(titlePage) << "the wizard is not in the tree;\n" << Tree().Describe();
        EXPECT_TRUE(WaitForLabel(Tree(), titlePage, "Invitation text"))
            << Tree().Describe(titlePage);
        EXPECT_FALSE(Tree().Find("label", "(?s).*Invitation from.*", true, titlePage))
            << Tree().Describe(titlePage);
    }
    ASSERT_TRUE(desk.WaitForWindowGone(wizard, kWait)) << desk.Shot("simul-wizard-stays");
    EXPECT_TRUE(ServerSaid("ROOMTEXT")) << desk.Shot("simul-no-room-text");
    EXPECT_TRUE(ServerSaid("ANNOUNCE ")) << desk.Shot("simul-no-announcement");

    // The player collection: Add takes the room's selected player, who is told he is in.
    const WindowId collect = NextWindow(known, "simul-player-collection");
    ASSERT_NE(collect, 0u) << desk.Shot("simul-no-collection");
    // The room sees its director giving a simul, not hosting a tournament: the rows of the
    // room's player list as a screen reader reads them.
    std::string listed;
    const auto holds = [&](const std::string& words) {
        return listed.find(words) != std::string::npos;
    };
    const bool giving = WaitUntil([&] {
        listed.clear();
        for (const std::string& row : RowsOfPage(Tree(), "Players"))
            listed += row + "\n";
        return holds("Simultaneous");
    });
    EXPECT_TRUE(giving) << listed << "; " << desk.Shot("simul-director-status");
    EXPECT_FALSE(holds("Tournament")) << listed;
    ClickDialogPlace(collect, kSimulAddButton, kSimulCollectWidth, kSimulCollectHeight);
    EXPECT_TRUE(ServerSaid("EVENT sub=30")) << desk.Shot("simul-no-entry-notice");
    WaitForSettledWindow(collect);

    // OK and its question: the simul frame opens.
    known = desk.FindWindowsOfProcess(program.Pid());
    ClickDialogPlace(collect, kSimulOkButton, kSimulCollectWidth, kSimulCollectHeight);
    const WindowId question = NextWindow(known, "simul-finish-question");
    ASSERT_NE(question, 0u) << desk.Shot("simul-no-question");
    known.push_back(question);
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("simul-question-stays");
    const WindowId frame = NextWindow(known, "simul-frame");
    ASSERT_NE(frame, 0u) << desk.Shot("simul-no-frame");
    const Rect shown = desk.WindowRect(frame);
    EXPECT_GE(shown.width, window.width / 2) << desk.Shot("simul-frame-small");

    // The board's game: opened by the server, started by the handshake, Fenna's name above it.
    ASSERT_TRUE(ServerSaid("SIMULSTART sub=31")) << desk.Shot("simul-no-board-start");
    ASSERT_TRUE(ServerSaid("SIMULREQUEST code=400")) << desk.Shot("simul-no-handshake");
    Rect board;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            board = BoardRect(now, desk.WindowRect(frame));
            return board.width > 80 && board.height > 80;
        },
        kWait);
    ASSERT_GT(board.width, 80) << desk.Shot("simul-no-board");
    desk.Shot("simul-window", desk.SettledScreen(kWait, desk.WindowRect(frame)));
    // The master has White on the first board: his move goes to the server.
    const auto [fromX, fromY] = SquareCentre(board, "e2");
    const auto [toX, toY] = SquareCentre(board, "e4");
    bool sent = false;
    for (int attempt = 0; attempt < 3 && !sent; ++attempt) {
        desk.Drag(fromX, fromY, toX, toY);
        sent = ServerSaid("SIMULMOVE ", kWait / 2);
    }
    EXPECT_TRUE(sent) << desk.Shot("simul-move-not-sent");
    desk.Shot("simul-window-moved", desk.SettledScreen(kWait, desk.WindowRect(frame)));

    // Closing the frame right after the first move asks to abort the games; Yes aborts the
    // game at once (result 3 to the participant) and the frame goes, the lobby stays.
    known = desk.FindWindowsOfProcess(program.Pid());
    WindowId abortQuestion = 0;
    const auto asked = [&] {
        for (const WindowId other : desk.FindWindowsOfProcess(program.Pid()))
            if (std::find(known.begin(), known.end(), other) == known.end() &&
                !desk.WindowRect(other).Empty())
                abortQuestion = other;
        return abortQuestion != 0;
    };
    ASSERT_TRUE(desk.CloseByWindowManager(frame, kWait, asked))
        << desk.Shot("simul-no-abort-question");
    ASSERT_TRUE(desk.WaitForActive(abortQuestion, kWait)) << desk.Shot("simul-question-inactive");
    desk.Shot("simul-abort-question", desk.SettledScreen(kWait, desk.WindowRect(abortQuestion)));
    desk.Key("alt+y");
    EXPECT_TRUE(ServerSaid("SIMULREQUEST code=3 ")) << desk.Shot("simul-not-aborted");
    EXPECT_TRUE(desk.WaitForWindowGone(frame, kWait)) << desk.Shot("simul-frame-stays");
    EXPECT_FALSE(desk.WindowRect(lobby).Empty()) << desk.Shot("simul-lobby-gone");
}

TEST_F(SimulHostingPath, OnTheBoardWhereTheMasterHasBlackOnlyWhitesClockRuns) {
    StartServer({"--user", "tester:", "--then", "room"});
    WriteOnlineSettings("tester",
                        [](RZConfig& config) { config.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const Rect window = desk.WindowRect(lobby);
    const Rect icons{window.x, window.y, kSimulIconColumn, window.height / 2};
    int fennasRow = -1;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            fennasRow = SimulRowOfIcon(now, icons, kSimulFennasIcon);
            return fennasRow > 0;
        },
        kWait);
    ASSERT_GT(fennasRow, 0) << desk.Shot("simul-two-no-players");
    // Fenna on board 1 (the master White), Tobias on board 2 (the master Black).
    const WindowId frame = GiveSimul({fennasRow + 5, fennasRow + 5 + kSimulRowPitch});
    ASSERT_NE(frame, 0u) << desk.Shot("simul-two-no-frame");
    for (int board = 0; board < 2; ++board)
        ASSERT_TRUE(ServerSaid("SIMULSTART sub=31")) << board << desk.Shot("simul-two-start");
    const ScreenImage started = desk.SettledScreen(kWait, desk.WindowRect(frame));
    desk.Shot("simul-two-boards", started);
    // Board 2's clock row: the digits of its side to move stand in yellow.
    const Rect area = desk.WindowRect(frame);
    const Rect secondCell{area.x + area.width / 3, area.y, area.width / 3, area.height / 2};
    const Rect digits = started.FindColour(secondCell, kClockToMove, 40);
    ASSERT_FALSE(digits.Empty()) << desk.Shot("simul-two-no-clock", started);
    const Rect clockRow{digits.x - 8, digits.y - 4, kClockRowWidth, digits.height + 8};
    std::string times;
    bool running = false;
    const ScreenImage later = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            times = ReadScreenText(now, clockRow);
            return !times.empty() && times != ReadScreenText(started, clockRow);
        },
        kWait, &running);
    desk.Shot("simul-two-running", later);
    ASSERT_TRUE(running) << times;
    // White (the participant) is to move: his time, the left, runs; the master's stays whole.
    EXPECT_NE(times.rfind(" 0:05:00"), std::string::npos) << times;
    EXPECT_EQ(times.rfind("0:05:00 ", 0), std::string::npos) << times;

    // The frame's close aborts both games; then the lobby closes.
    const std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    WindowId abortQuestion = 0;
    const auto asked = [&] {
        for (const WindowId other : desk.FindWindowsOfProcess(program.Pid()))
            if (std::find(known.begin(), known.end(), other) == known.end() &&
                !desk.WindowRect(other).Empty())
                abortQuestion = other;
        return abortQuestion != 0;
    };
    ASSERT_TRUE(desk.CloseByWindowManager(frame, kWait, asked))
        << desk.Shot("simul-two-no-abort-question");
    ASSERT_TRUE(desk.WaitForActive(abortQuestion, kWait)) << desk.Shot("simul-two-inactive");
    desk.Key("alt+y");
    EXPECT_TRUE(desk.WaitForWindowGone(frame, kWait)) << desk.Shot("simul-two-frame-stays");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("simul-two-lobby-stays");
}

TEST_F(SimulHostingPath, SigtermWithTheSimulOpenAbortsItsGamesAndEndsTheProgram) {
    StartServer({"--user", "tester:", "--then", "room"});
    WriteOnlineSettings("tester",
                        [](RZConfig& config) { config.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const Rect window = desk.WindowRect(lobby);
    const Rect icons{window.x, window.y, kSimulIconColumn, window.height / 2};
    int fennasRow = -1;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            fennasRow = SimulRowOfIcon(now, icons, kSimulFennasIcon);
            return fennasRow > 0;
        },
        kWait);
    ASSERT_GT(fennasRow, 0) << desk.Shot("simul-signal-no-players");
    const WindowId frame = GiveSimul({fennasRow + 5});
    ASSERT_NE(frame, 0u) << desk.Shot("simul-signal-no-frame");
    ASSERT_TRUE(ServerSaid("SIMULSTART sub=31")) << desk.Shot("simul-signal-no-start");
    ASSERT_TRUE(ServerSaid("SIMULREQUEST code=400")) << desk.Shot("simul-signal-no-handshake");
    desk.Shot("simul-signal-open", desk.SettledScreen(kWait, desk.WindowRect(frame)));

    const auto sent = std::chrono::steady_clock::now();
    program.Signal(SIGTERM);
    const int code = program.WaitForExit(kWait);
    std::cout << "[ figures  ] the program " << (code == -2 ? "still ran " : "ended ")
              << std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now() - sent)
                     .count()
              << " ms after SIGTERM with a simul open\n";
    EXPECT_EQ(code, 0) << "still running (-2) or killed (-1) " << desk.Shot("simul-still-running");
    EXPECT_TRUE(ServerSaid("SIMULREQUEST code=3 ")) << "the game was not aborted";
    EXPECT_TRUE(ServerSaid("RECEIVED type=16")) << "no log-off";
}

} // namespace
} // namespace simulhosting
} // namespace desktoptest
