// A team match's cross table on the display: a PGN file of a league match between two teams
// over four boards (each game names both teams); Tools > Cross Table on its first game shows
// the match in its own layout, the first team's players in its colour, the other team's in
// theirs and the results after them; a double click on a board's result opens that game.
#include "desktop/harness/commandrun.h"
#include "desktop/tests/desktoptest.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

constexpr const char* kMatchFile = "Team league.pgn";
constexpr const char* kMatchEvent = "League";
// The colours of the two teams' players: the framework's dark green and dark red.
constexpr Rgb kFirstTeamColour{0, 128, 0};
constexpr Rgb kSecondTeamColour{128, 0, 0};
constexpr int kColourTolerance = 40;

// One board of the match: White, Black, their teams and the result.
struct Board {
    const char* white;
    const char* black;
    const char* whiteTeam;
    const char* blackTeam;
    const char* result;
};

void WriteMatch(const std::filesystem::path& path) {
    const Board boards[] = {{"Lion, Anna", "Owl, Otto", "Lions", "Owls", "1-0"},
                            {"Owl, Olga", "Lion, Lena", "Owls", "Lions", "1/2-1/2"},
                            {"Lion, Leo", "Owl, Oskar", "Lions", "Owls", "1/2-1/2"},
                            {"Owl, Orla", "Lion, Liv", "Owls", "Lions", "0-1"}};
    std::ofstream out(path, std::ios::binary);
    for (const Board& board : boards)
        out << "[Event \"" << kMatchEvent << "\"]\n[Site \"Town\"]\n[Date \"2026.01.10\"]\n"
            << "[Round \"1\"]\n[White \"" << board.white << "\"]\n[Black \"" << board.black
            << "\"]\n[Result \"" << board.result << "\"]\n[WhiteTeam \"" << board.whiteTeam
            << "\"]\n[BlackTeam \"" << board.blackTeam << "\"]\n[EventType \"team\"]\n\n"
            << "1. e4 e5 2. Nf3 Nc6 " << board.result << "\n\n";
}

class TeamMatchTablePath : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        WriteMatch(program.Home() / kMatchFile);
    }
};

TEST_F(TeamMatchTablePath, TheMatchShowsInItsOwnLayoutAndAResultOpensItsGame) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u);
    const WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u);
    ASSERT_TRUE(desk.ClickMenuPath(play, PlayMenus(), "File", "Open Database", kWait));
    const WindowId chooser = WaitForOtherWindow({portal, play});
    ASSERT_NE(chooser, 0u) << desk.Shot("no-chooser");
    desk.Type(kMatchFile);
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");
    const WindowId list = WaitForTitled("Team league");
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    WaitForSettledWindow(list);

    // The cursor on the first game, Tools > Cross Table.
    desk.Key("ctrl+Home");
    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseWindowMenus(), "Tools", "Cross Table", kWait));
    const WindowId table = WaitForTitled(kMatchEvent);
    ASSERT_NE(table, 0u) << desk.Shot("no-cross-table");
    const Rect window = desk.WindowRect(table);
    // Below the menu bar: the title, four board lines and the closing line.
    const Rect client{window.x, window.y + 30, window.width, window.height - 30};
    bool shown = false;
    const ScreenImage painted = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.CountColour(client, kFirstTeamColour, kColourTolerance) > 40 &&
                   now.CountColour(client, kSecondTeamColour, kColourTolerance) > 40;
        },
        kWait, &shown);
    ASSERT_TRUE(shown) << "the teams' players did not show; "
                       << desk.Shot("no-team-match", painted);
    desk.Shot("team-match", painted);

    // The first team's names stand left of the second team's, the results right of both. The
    // title (in the second team's colour too) stands above the first board line.
    const Rect first = painted.FindColour(client, kFirstTeamColour, kColourTolerance);
    const Rect lines{client.x, first.y, client.width, first.height};
    const Rect second = painted.FindColour(lines, kSecondTeamColour, kColourTolerance);
    ASSERT_FALSE(second.Empty()) << desk.Shot("no-second-team", painted);
    EXPECT_GT(second.x, first.x + first.width);
    const Rect results{second.x + second.width + 2, first.y,
                       client.x + client.width - second.x - second.width - 4, first.height};
    const std::vector<desktop::Span> rows = painted.DarkSpans(results, false, 2);
    // Four board lines and the closing line's score.
    ASSERT_EQ(rows.size(), 5u) << desk.Shot("result-rows", painted);
    const Rect firstBoard{results.x, rows.front().start, results.width, rows.front().length};
    const std::vector<desktop::Span> marks = painted.DarkSpans(firstBoard, true, 4);
    ASSERT_EQ(marks.size(), 1u) << desk.Shot("first-board-result", painted);

    // A double click on the first board's result opens its game.
    desk.MoveMouse(marks.front().Middle(), rows.front().Middle());
    desktop::RunTool({"xdotool", "click", "--repeat", "2", "--delay", "80", "1"});
    const WindowId game = WaitForOtherWindow({portal, play, list, table});
    ASSERT_NE(game, 0u) << desk.Shot("no-game-window");
    const std::string title = desk.WindowTitle(game);
    // The title names the players' last names and the result: only the first board ended 1-0.
    EXPECT_TRUE(title.find("Lion - Owl") != std::string::npos &&
                title.find("1-0") != std::string::npos)
        << title << " " << desk.Shot("other-game");
    WaitForSettledWindow(game);
    desk.Shot("opened-game");
}

} // namespace
} // namespace desktoptest
