// A Swiss tournament of the room's eight players on the real display, against the project's
// loopback playing server whose Swiss scene plays the director's games out: the eight players
// selected in the room's list are collected, the Swiss settings take three rounds, and round
// by round the manager pane's menu starts the games, the server's game list brings their
// results (each board shows its finished picture), and the pane's tool bar moves on to the
// next round, which publishes the standings (the director reads them in his chat);
// leaving the third round reports the tournament's end to the server, and the pane's tool bar
// then says that the tournament is finished, its button greyed.
#include "desktop/tests/lobbysession.h"

#include "app/settings/rzconfig.h"

#include <algorithm>
#include <string>
#include <vector>

namespace desktoptest {
namespace swisshosting {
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
constexpr std::pair<int, int> kOkButton{130, 176};
// The room list's rows by rating: Grimbald, Orlanda, Maren, Vesna, Ramon, the user, Fenna,
// Tobias and Ludo; the rows of the others counted from Fenna's.
constexpr int kRowPitch = 17;
constexpr int kFirstAboveFenna = 6;
constexpr int kRamonAboveFenna = 2;
constexpr int kTobiasBelowFenna = 1;
constexpr int kLudoBelowFenna = 2;
// The wizard's pages (settings, time, title).
constexpr int kWizardPages = 3;
// The Swiss settings' field of the rounds, from the sheet's upper left corner.
constexpr std::pair<int, int> kRoundsField{262, 86};
// Keys down the manager pane's list menu to the round's start; the pane's tool bar button of
// the next round, from the window's lower left corner.
constexpr int kDownsToStart = 1;
constexpr std::pair<int, int> kNextRoundButton{302, 228};
// Three rounds of four boards; a finished game's status picture.
constexpr int kRounds = 3;
constexpr int kBoards = 4;
constexpr Rgb kFinishedPicture{40, 90, 200};

int RowOfIcon(const ScreenImage& image, const Rect& area, const Rgb& icon) {
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            if (image.At(x, y) == icon)
                return y;
    return -1;
}

// The number of separate pictures of the colour, counted by the runs of rows that show it.
int CountPictures(const ScreenImage& image, const Rect& area, const Rgb& colour) {
    int pictures = 0;
    bool inPicture = false;
    for (int y = area.y; y < area.Bottom(); ++y) {
        bool shows = false;
        for (int x = area.x; x < area.Right() && !shows; ++x)
            shows = image.At(x, y) == colour;
        pictures += shows && !inPicture ? 1 : 0;
        inPicture = shows;
    }
    return pictures;
}

class SwissHostingPath : public LobbySessionTest {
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
    WindowId NextWindow(const std::vector<WindowId>& known, const std::string& shot) {
        const WindowId window = WaitForOtherWindow(known);
        if (window == 0)
            return 0;
        WaitForSettledWindow(window);
        desk.Shot(shot, desk.SettledScreen(kWait, desk.WindowRect(window)));
        return window;
    }
    void ClickRow(const char* modifier, int x, int y) {
        desktop::RunTool({"xdotool", "keydown", modifier, "mousemove", std::to_string(x),
                          std::to_string(y), "click", "1", "keyup", modifier});
    }
};

TEST_F(SwissHostingPath, EightScriptedPlayersPlayThreeRoundsToTheClosingReport) {
    StartServer({"--user", "tester:", "--swiss-results", "--then", "room"});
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
    ASSERT_GT(fennasRow, 0) << desk.Shot("swiss-no-players", room);
    // Grimbald to Ramon with shift, then Fenna, Tobias and Ludo with control: all but the user.
    const int column = window.x + 60;
    const int fenna = fennasRow + 5;
    desk.Click(column, fenna - kFirstAboveFenna * kRowPitch);
    ClickRow("shift", column, fenna - kRamonAboveFenna * kRowPitch);
    ClickRow("ctrl", column, fenna);
    ClickRow("ctrl", column, fenna + kTobiasBelowFenna * kRowPitch);
    ClickRow("ctrl", column, fenna + kLudoBelowFenna * kRowPitch);
    WaitForSettledWindow(lobby);
    desk.Shot("swiss-eight-selected", desk.SettledScreen(kWait, window));

    // File › New › Tournament: the tournament file chooser, then the wizard.
    std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(desk.ClickMenuPath(lobby, LobbyMenus(), "File", "New", kWait))
        << desk.Shot("swiss-no-new-menu");
    WaitForSettledWindow(lobby);
    for (int i = 0; i < kDownsToTournament; ++i)
        desk.Key("Down");
    desk.Key("Return");
    const WindowId chooser = NextWindow(known, "swiss-tournament-file");
    ASSERT_NE(chooser, 0u) << desk.Shot("swiss-no-chooser");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("swiss-chooser-stays");
    const WindowId wizard = NextWindow(known, "swiss-wizard");
    ASSERT_NE(wizard, 0u) << desk.Shot("swiss-no-wizard");
    for (int page = 0; page < kWizardPages; ++page) {
        if (NextWizardPage(wizard))
            break;
    }
    ASSERT_TRUE(desk.WaitForWindowGone(wizard, kWait)) << desk.Shot("swiss-wizard-stays");

    // The collection takes the eight selected players, each told he is in.
    const WindowId collect = NextWindow(known, "swiss-player-collection");
    ASSERT_NE(collect, 0u) << desk.Shot("swiss-no-collection");
    ClickDialogPlace(collect, kAddButton, kCollectWidth, kCollectHeight);
    for (int entry = 0; entry < 8; ++entry)
        ASSERT_TRUE(ServerSaid("EVENT sub=30")) << entry << desk.Shot("swiss-entries-missing");
    WaitForSettledWindow(collect);
    desk.Shot("swiss-eight-added", desk.SettledScreen(kWait, desk.WindowRect(collect)));

    // OK and its question, then the Swiss settings: three rounds.
    known = desk.FindWindowsOfProcess(program.Pid());
    ClickDialogPlace(collect, kOkButton, kCollectWidth, kCollectHeight);
    const WindowId question = NextWindow(known, "swiss-start-question");
    ASSERT_NE(question, 0u) << desk.Shot("swiss-no-question");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("swiss-question-stays");
    const WindowId settings = NextWindow(known, "swiss-settings");
    ASSERT_NE(settings, 0u) << desk.Shot("swiss-no-settings");
    const Rect sheet = desk.WindowRect(settings);
    desk.Click(sheet.x + kRoundsField.first, sheet.y + kRoundsField.second);
    desk.Key("End");
    for (int i = 0; i < 3; ++i)
        desk.Key("BackSpace");
    desk.Type(std::to_string(kRounds));
    WaitForSettledWindow(settings);
    desk.Shot("swiss-three-rounds", desk.SettledScreen(kWait, desk.WindowRect(settings)));
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(settings, kWait)) << desk.Shot("swiss-settings-stay");
    ASSERT_TRUE(desk.WaitForWindowGone(collect, kWait)) << desk.Shot("swiss-collection-stays");
    WaitForSettledWindow(lobby);

    // Round by round: the games start, the scripted players' results arrive in the server's
    // game list, and the next round publishes the standings.
    const int paneX = window.x + window.width / 8;
    const int belowRows = window.y + window.height / 3;
    const Rect statusColumn{window.x, window.y, window.width / 3, window.height / 3};
    for (int round = 1; round <= kRounds; ++round) {
        const std::string name = "swiss-round-" + std::to_string(round);
        ASSERT_TRUE(RunPaneMenu(paneX, belowRows, kDownsToStart)) << desk.Shot(name + "-no-menu");
        for (int board = 0; board < kBoards; ++board)
            ASSERT_TRUE(ServerSaid("SWISSLIST")) << board << desk.Shot(name + "-games-missing");
        bool finished = false;
        const ScreenImage played = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return CountPictures(now, statusColumn, kFinishedPicture) == kBoards;
            },
            kWait, &finished);
        ASSERT_TRUE(finished) << desk.Shot(name + "-results-missing", played);
        desk.Shot(name + "-played", desk.SettledScreen(kWait, window));
        // The pane's tool bar moves on.
        desk.Click(window.x + kNextRoundButton.first, window.Bottom() - kNextRoundButton.second);
        ASSERT_TRUE(ServerSaid("ROOMTEXT")) << desk.Shot(name + "-no-standings");
        // The director reads the standings of the round in his chat.
        const std::string heading = "Standing after " + std::to_string(round) + " rounds:";
        std::string chat;
        EXPECT_TRUE(WaitForChatRows(Tree(), {heading}, chat))
            << "the chat reads: " << chat << "; " << desk.Shot(name + "-standings-unseen");
    }
    // Leaving the last round reported the end to the server, in front of the last standings.
    EXPECT_TRUE(std::any_of(said.begin(), said.end(), [](const std::string& line) {
        return line.rfind("EVENT sub=29", 0) == 0;
    })) << desk.Shot("swiss-no-closing-report");
    // The tool bar says the tournament is finished, with the button greyed.
    WaitForSettledWindow(lobby);
    const ScreenImage closed = desk.SettledScreen(kWait, window);
    desk.Shot("swiss-closed", closed);
    // The button as a screen reader reads it.
    const Accessible finished = Tree().WaitFor("push button", "Tournament finished", kWait);
    ASSERT_TRUE(finished) << Tree().Describe();
    EXPECT_TRUE(Tree().WaitUntil(
        finished, [](const AccessibleInfo& info) { return !info.Has("enabled"); }, kWait))
        << "the finished tournament's button can still be pressed";
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("swiss-lobby-stays");
}

} // namespace
} // namespace swisshosting
} // namespace desktoptest
