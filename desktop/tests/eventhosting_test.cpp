// Hosting a server tournament in the lobby on the real display, against the project's loopback
// playing server and its room scene: File › New › Tournament chooses the tournament file and
// runs the set-up wizard, whose invitation page becomes the room text; the player collection
// adds the four players selected in the room's list (each told he is in), its Invite... tells
// what became of an invitation to a name not in the room and to a player of it, and its OK starts
// the tournament, whose manager pane shows in the lobby window; its menu, which greys the next
// round as the pane's tool bar does until the round is started, starts round 1 (the server is
// asked for the games), a result is entered on the first board, and the next round publishes
// the standings to the room, which the director reads in his chat, with the cross table as the
// room text. SIGTERM while the tournament's first round runs ends the program, leaving the
// server, with nothing asked.
#include "desktop/tests/lobbysession.h"

#include "app/settings/rzconfig.h"

#include <chrono>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

namespace desktoptest {
namespace eventhosting {
namespace {

using namespace lobbysession;

// Fenna's rank icon in the room scene and the list's first column part that holds the icons.
constexpr Rgb kFennasIcon{70, 140, 200};
constexpr int kRankIconColumn = 24;
// New Tournament is the fourth item of File › New, which opens with its first item marked.
constexpr int kDownsToTournament = 3;
// The player collection's description: its size and the Add and OK buttons' middles.
constexpr int kCollectWidth = 230;
constexpr int kCollectHeight = 190;
constexpr std::pair<int, int> kAddButton{189, 14};
constexpr std::pair<int, int> kInviteButton{189, 68};
// Tobias of the room scene, whom the director invites.
constexpr int kTobiasId = 7006;
constexpr std::pair<int, int> kOkButton{130, 176};
// The list rows' pitch, and the rows above Fenna's of Orlanda, Vesna and the list's first
// (Grimbald's; the manager pane's first row stands at the same height).
constexpr int kRowPitch = 17;
constexpr int kOrlandaAboveFenna = 5;
constexpr int kVesnaAboveFenna = 3;
constexpr int kFirstAboveFenna = 6;
// Keys down the manager pane's menus, which pass over greyed items: the list's menu starts with
// the round's start, the next round and the previous one (greyed in round 1); a row's menu adds
// watching the game, the message to the players, a restart and then the results, "1-0" first.
constexpr int kDownsToStart = 1;
constexpr int kDownsToNextRound = 2;
constexpr int kDownsToWhiteWins = 8;
constexpr std::size_t kNextRoundRow = 1;
// The wizard's pages (settings, time, title).
constexpr int kWizardPages = 3;

int RowOfIcon(const ScreenImage& image, const Rect& area, const Rgb& icon) {
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            if (image.At(x, y) == icon)
                return y;
    return -1;
}

class EventHostingPath : public LobbySessionTest {
protected:
    // Opens the manager pane's menu at the place and picks the item that many keys down.
    bool RunPaneMenu(int x, int y, int downs) {
        const std::vector<WindowId> before = desk.FindWindowsOfProcess(program.Pid());
        desktop::RunTool(
            {"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "3"});
        const WindowId menu = WaitForOtherWindow(before);
        if (menu == 0)
            return false;
        WaitForSettledWindow(menu);
        for (int i = 0; i < downs; ++i)
            desk.Key("Down");
        desk.Key("Return");
        return desk.WaitForWindowGone(menu, kWait);
    }
    // From the logged-on lobby with the room's players: Orlanda to Vesna and Fenna selected,
    // File › New › Tournament with the file and the wizard's defaults, the collection's Add
    // and OK, the Swiss settings as offered; then round 1 started from the manager pane's
    // menu. False (with a failure) when a step did not show.
    bool StartTournamentRound() {
        const Rect window = desk.WindowRect(lobby);
        const Rect icons{window.x, window.y, kRankIconColumn, window.height / 2};
        int fennasRow = -1;
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                fennasRow = RowOfIcon(now, icons, kFennasIcon);
                return fennasRow > 0;
            },
            kWait);
        if (fennasRow <= 0)
            return Failed("round-no-players");
        const int column = window.x + 60;
        desk.Click(column, fennasRow + 5 - kOrlandaAboveFenna * kRowPitch);
        desktop::RunTool({"xdotool", "keydown", "shift", "mousemove", std::to_string(column),
                          std::to_string(fennasRow + 5 - kVesnaAboveFenna * kRowPitch), "click",
                          "1", "keyup", "shift"});
        desktop::RunTool({"xdotool", "keydown", "ctrl", "mousemove", std::to_string(column),
                          std::to_string(fennasRow + 5), "click", "1", "keyup", "ctrl"});
        WaitForSettledWindow(lobby);
        std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
        if (!desk.ClickMenuPath(lobby, LobbyMenus(), "File", "New", kWait))
            return Failed("round-no-new-menu");
        WaitForSettledWindow(lobby);
        for (int i = 0; i < kDownsToTournament; ++i)
            desk.Key("Down");
        desk.Key("Return");
        const WindowId chooser = NextWindow(known, "round-tournament-file");
        if (chooser == 0)
            return Failed("round-no-chooser");
        desk.Key("Return");
        if (!desk.WaitForWindowGone(chooser, kWait))
            return Failed("round-chooser-stays");
        const WindowId wizard = NextWindow(known, "round-wizard");
        if (wizard == 0)
            return Failed("round-no-wizard");
        for (int page = 0; page < kWizardPages; ++page) {
            if (NextWizardPage(wizard))
                break;
        }
        if (!desk.WaitForWindowGone(wizard, kWait))
            return Failed("round-wizard-stays");
        const WindowId collect = NextWindow(known, "round-player-collection");
        if (collect == 0)
            return Failed("round-no-collection");
        ClickDialogPlace(collect, kAddButton, kCollectWidth, kCollectHeight);
        if (!ServerSaid("EVENT sub=30"))
            return Failed("round-no-entry-notice");
        WaitForSettledWindow(collect);
        known = desk.FindWindowsOfProcess(program.Pid());
        ClickDialogPlace(collect, kOkButton, kCollectWidth, kCollectHeight);
        const WindowId question = NextWindow(known, "round-start-question");
        if (question == 0)
            return Failed("round-no-question");
        desk.Key("Return");
        if (!desk.WaitForWindowGone(question, kWait))
            return Failed("round-question-stays");
        const WindowId settings = NextWindow(known, "round-swiss-settings");
        if (settings == 0)
            return Failed("round-no-settings");
        desk.Key("Return");
        if (!desk.WaitForWindowGone(settings, kWait) || !desk.WaitForWindowGone(collect, kWait))
            return Failed("round-settings-stay");
        WaitForSettledWindow(lobby);
        const int paneX = window.x + window.width / 8;
        const int belowRows = window.y + window.height / 3;
        if (!RunPaneMenu(paneX, belowRows, kDownsToStart))
            return Failed("round-no-menu");
        if (!ServerSaid("EVENT sub=22"))
            return Failed("round-no-game-start");
        WaitForSettledWindow(lobby);
        desk.Shot("round-started", desk.SettledScreen(kWait, window));
        return true;
    }
    bool Failed(const std::string& shot) {
        ADD_FAILURE() << desk.Shot(shot);
        return false;
    }
    int firstRow = 0; // the manager pane's first row
    // White's name on the first board of the round the chat announced ("Board 1: White -
    // Black"), as a screen reader reads the chat list, once it shows; empty after the wait.
    std::string WhiteOfFirstBoard() {
        const std::string board = "Board 1: ";
        std::string white;
        WaitUntil([&] {
            for (const std::string& row : ChatRows(Tree()))
                if (row.rfind(board, 0) == 0 && row.find(" - ") != std::string::npos)
                    white = row.substr(board.size(), row.find(" - ") - board.size());
            return !white.empty();
        });
        return white;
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

TEST_F(EventHostingPath, ANewTournamentCollectsPlayersStartsRoundOneAndPublishesTheStandings) {
    StartServer({"--user", "tester:", "--then", "room"});
    WriteOnlineSettings("tester",
                        [](RZConfig& config) { config.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const Rect window = desk.WindowRect(lobby);
    const Rect icons{window.x, window.y, kRankIconColumn, window.height / 2};
    int fennasRow = -1;
    const ScreenImage room = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            fennasRow = RowOfIcon(now, icons, kFennasIcon);
            return fennasRow > 0;
        },
        kWait);
    ASSERT_GT(fennasRow, 0) << desk.Shot("hosting-no-players", room);
    // Orlanda to Vesna with shift, Fenna with control.
    const int column = window.x + 60;
    desk.Click(column, fennasRow + 5 - kOrlandaAboveFenna * kRowPitch);
    desktop::RunTool({"xdotool", "keydown", "shift", "mousemove", std::to_string(column),
                      std::to_string(fennasRow + 5 - kVesnaAboveFenna * kRowPitch), "click", "1",
                      "keyup", "shift"});
    desktop::RunTool({"xdotool", "keydown", "ctrl", "mousemove", std::to_string(column),
                      std::to_string(fennasRow + 5), "click", "1", "keyup", "ctrl"});
    WaitForSettledWindow(lobby);
    desk.Shot("hosting-four-selected", desk.SettledScreen(kWait, window));

    // File › New › Tournament: the tournament file chooser, then the wizard.
    std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(desk.ClickMenuPath(lobby, LobbyMenus(), "File", "New", kWait))
        << desk.Shot("hosting-no-new-menu");
    WaitForSettledWindow(lobby);
    for (int i = 0; i < kDownsToTournament; ++i)
        desk.Key("Down");
    desk.Key("Return");
    const WindowId chooser = NextWindow(known, "hosting-tournament-file");
    ASSERT_NE(chooser, 0u) << desk.Shot("hosting-no-chooser");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("hosting-chooser-stays");

    const WindowId wizard = NextWindow(known, "hosting-wizard");
    ASSERT_NE(wizard, 0u) << desk.Shot("hosting-no-wizard");
    for (int page = 0; page < kWizardPages; ++page) {
        if (NextWizardPage(wizard))
            break;
    }
    ASSERT_TRUE(desk.WaitForWindowGone(wizard, kWait)) << desk.Shot("hosting-wizard-stays");
    EXPECT_TRUE(ServerSaid("ROOMTEXT")) << desk.Shot("hosting-no-room-text");

    // The player collection: Add takes the room's selected player, who is told he is in.
    const WindowId collect = NextWindow(known, "hosting-player-collection");
    ASSERT_NE(collect, 0u) << desk.Shot("hosting-no-collection");
    EXPECT_EQ(desk.WindowTitle(collect), "Players of the event");
    ClickDialogPlace(collect, kAddButton, kCollectWidth, kCollectHeight);
    EXPECT_TRUE(ServerSaid("EVENT sub=30")) << desk.Shot("hosting-no-entry-notice");
    WaitForSettledWindow(collect);
    desk.Shot("hosting-player-added", desk.SettledScreen(kWait, desk.WindowRect(collect)));

    // Invite...: a name that is not in the room gets nothing and the chat says so; Tobias of
    // the room gets the invitation, which the chat confirms.
    for (const char* name : {"Nobody", "Tobias"}) {
        const std::vector<WindowId> before = desk.FindWindowsOfProcess(program.Pid());
        ClickDialogPlace(collect, kInviteButton, kCollectWidth, kCollectHeight);
        const WindowId prompt = WaitForOtherWindow(before);
        ASSERT_NE(prompt, 0u) << desk.Shot("hosting-no-invite-prompt");
        ASSERT_TRUE(desk.WaitForActive(prompt, kWait)) << desk.Shot("hosting-prompt-inactive");
        desk.Type(name);
        desk.Key("Return");
        ASSERT_TRUE(desk.WaitForWindowGone(prompt, kWait)) << desk.Shot("hosting-prompt-stays");
    }
    EXPECT_TRUE(ServerSaid("CHAT type=900 user=5001 value=" + std::to_string(kTobiasId)))
        << desk.Shot("hosting-no-invitation");
    std::string told;
    EXPECT_TRUE(WaitForChatRows(
        Tree(), {"Nobody is not in the room: no invitation was sent", "Invitation sent to Tobias"},
        told))
        << "the chat reads: " << told << "; " << desk.Shot("hosting-invitations-untold");

    // OK and its question, then the Swiss settings page: the tournament starts.
    known = desk.FindWindowsOfProcess(program.Pid());
    ClickDialogPlace(collect, kOkButton, kCollectWidth, kCollectHeight);
    const WindowId question = NextWindow(known, "hosting-start-question");
    ASSERT_NE(question, 0u) << desk.Shot("hosting-no-question");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("hosting-question-stays");
    const WindowId settings = NextWindow(known, "hosting-swiss-settings");
    ASSERT_NE(settings, 0u) << desk.Shot("hosting-no-settings");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(settings, kWait)) << desk.Shot("hosting-settings-stay");
    EXPECT_TRUE(desk.WaitForWindowGone(collect, kWait)) << desk.Shot("hosting-collection-stays");
    WaitForSettledWindow(lobby);
    desk.Shot("hosting-manager-pane", desk.SettledScreen(kWait, desk.WindowRect(lobby)));

    // The pane's list menu greys the next round until the round is started, as the tool bar
    // does; then it starts round 1, and the server is asked for each board's game.
    const int paneX = window.x + window.width / 8;
    firstRow = fennasRow + 5 - kFirstAboveFenna * kRowPitch;
    const int belowRows = window.y + window.height / 3;
    {
        const std::vector<WindowId> before = desk.FindWindowsOfProcess(program.Pid());
        desktop::RunTool({"xdotool", "mousemove", std::to_string(paneX), std::to_string(belowRows),
                          "click", "3"});
        const WindowId menu = WaitForOtherWindow(before);
        ASSERT_NE(menu, 0u) << desk.Shot("hosting-no-list-menu");
        WaitForSettledWindow(menu);
        const ScreenImage shown = desk.SettledScreen(kWait, desk.WindowRect(menu));
        desk.Shot("hosting-list-menu", shown);
        const std::vector<Rect> rows = desk.MenuItems(desk.WindowRect(menu), shown);
        ASSERT_GT(rows.size(), kNextRoundRow) << desk.Shot("hosting-list-menu-rows", shown);
        EXPECT_TRUE(shown.DarkSpans(rows[kNextRoundRow], true, 4).empty())
            << "the next round is offered before the round began; "
            << desk.Shot("hosting-next-round-offered", shown);
        desk.Key("Escape");
        ASSERT_TRUE(desk.WaitForWindowGone(menu, kWait)) << desk.Shot("hosting-list-menu-stays");
    }
    ASSERT_TRUE(RunPaneMenu(paneX, belowRows, kDownsToStart)) << desk.Shot("hosting-no-menu");
    EXPECT_TRUE(ServerSaid("EVENT sub=22")) << desk.Shot("hosting-no-game-start");
    WaitForSettledWindow(lobby);
    desk.Shot("hosting-round-started", desk.SettledScreen(kWait, window));
    const std::string winner = WhiteOfFirstBoard();
    ASSERT_FALSE(winner.empty()) << "the chat names no first board; "
                                 << desk.Shot("hosting-no-first-board");

    // "1-0" on the first board, then the next round: the standings and the cross table.
    desk.Click(paneX, firstRow);
    ASSERT_TRUE(RunPaneMenu(paneX, firstRow, kDownsToWhiteWins))
        << desk.Shot("hosting-no-row-menu");
    WaitForSettledWindow(lobby);
    desk.Shot("hosting-result-entered", desk.SettledScreen(kWait, window));
    known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(RunPaneMenu(paneX, belowRows, kDownsToNextRound)) << desk.Shot("hosting-no-next");
    // The second board is still open: the question to move on.
    const WindowId moveOn = NextWindow(known, "hosting-move-on-question");
    ASSERT_NE(moveOn, 0u) << desk.Shot("hosting-no-move-on-question");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(moveOn, kWait)) << desk.Shot("hosting-move-on-stays");
    EXPECT_TRUE(ServerSaid("ROOMTEXT")) << desk.Shot("hosting-no-standings-room-text");
    // The director reads the standings he sent to the room in his own chat: White of the
    // first board, who won, leads.
    std::string chat;
    EXPECT_TRUE(
        WaitForChatRows(Tree(), {"Standing after 1 rounds:", "1. " + winner + " 1.0"}, chat))
        << "the chat reads: " << chat << "; " << desk.Shot("hosting-standings-unseen");
    desk.Shot("hosting-standings", desk.SettledScreen(kWait, window));
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("hosting-lobby-stays");
}

TEST_F(EventHostingPath, SigtermDuringTheTournamentsRoundEndsTheProgram) {
    StartServer({"--user", "tester:", "--then", "room"});
    WriteOnlineSettings("tester",
                        [](RZConfig& config) { config.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    ASSERT_TRUE(StartTournamentRound());

    const auto sent = std::chrono::steady_clock::now();
    program.Signal(SIGTERM);
    const int code = program.WaitForExit(kWait);
    std::cout << "[ figures  ] the program " << (code == -2 ? "still ran " : "ended ")
              << std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now() - sent)
                     .count()
              << " ms after SIGTERM with a tournament round running\n";
    EXPECT_EQ(code, 0) << "still running (-2) or killed (-1) " << desk.Shot("round-still-running");
    EXPECT_TRUE(ServerSaid("RECEIVED type=16")) << "no log-off";
}

} // namespace
} // namespace eventhosting
} // namespace desktoptest
