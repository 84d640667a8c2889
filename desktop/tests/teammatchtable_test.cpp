// Cross tables on the display, each kind in its own layout. A team match: a PGN file of a
// league match between two teams over four boards (each game names both teams); Tools > Cross
// Table on its first game shows the match, the first team's players in its colour, the other
// team's in theirs and the results after them; a double click on a board's result opens that
// game. An all-play-all and a Swiss: a PGN file of two club events (a four-player all-play-all
// and a six-player Swiss over three rounds); Tools > Cross Table on a game of each shows its
// table (the all-play-all's cells in a grid, the Swiss's rounds between lines), and a double
// click on the leader's first result opens that game.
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

constexpr const char* kEventsFile = "Club events.pgn";
constexpr const char* kAllPlayAll = "Spring Cup";
constexpr const char* kSwiss = "Autumn Open";
// The colour of the table's lines; text edges blend black into the background, whose blue is
// below its red, so they never come this close to the lines' bluish grey.
constexpr Rgb kTableLineColour{150, 150, 160};
constexpr int kTableLineTolerance = 4;

// One game of an event: round, White, Black and the result.
struct EventGame {
    int round;
    const char* white;
    const char* black;
    const char* result;
};

// The all-play-all: Amber wins every game, Birch beats Cedar and Dune, Cedar beats Dune, so
// that the rows stand in this order. Its first game is the leader's against the second.
const EventGame kAllPlayAllGames[] = {
    {1, "Amber, Ann", "Birch, Ben", "1-0"},  {1, "Cedar, Cleo", "Dune, Dan", "1-0"},
    {2, "Amber, Ann", "Cedar, Cleo", "1-0"}, {2, "Birch, Ben", "Dune, Dan", "1-0"},
    {3, "Dune, Dan", "Amber, Ann", "0-1"},   {3, "Birch, Ben", "Cedar, Cleo", "1-0"}};

// The Swiss: Elm wins all three rounds, beating Fern in the first; the last game stored is
// one of Elm's, from which the table is opened.
const EventGame kSwissGames[] = {
    {1, "Elm, Eve", "Fern, Finn", "1-0"},      {1, "Gorse, Gil", "Heath, Hal", "1-0"},
    {1, "Ivy, Ida", "Juniper, Jo", "1/2-1/2"}, {2, "Gorse, Gil", "Ivy, Ida", "1/2-1/2"},
    {2, "Heath, Hal", "Fern, Finn", "0-1"},    {2, "Juniper, Jo", "Elm, Eve", "0-1"},
    {3, "Ivy, Ida", "Heath, Hal", "1-0"},      {3, "Fern, Finn", "Juniper, Jo", "1-0"},
    {3, "Elm, Eve", "Gorse, Gil", "1-0"}};

void WriteEventGames(std::ofstream& out, const char* event, const EventGame* games,
                     std::size_t count, const char* date) {
    for (std::size_t g = 0; g < count; ++g)
        out << "[Event \"" << event << "\"]\n[Site \"Town\"]\n[Date \"" << date << "\"]\n"
            << "[Round \"" << games[g].round << "\"]\n[White \"" << games[g].white
            << "\"]\n[Black \"" << games[g].black << "\"]\n[Result \"" << games[g].result
            << "\"]\n\n1. e4 e5 2. Nf3 Nc6 " << games[g].result << "\n\n";
}

void WriteClubEvents(const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    WriteEventGames(out, kAllPlayAll, kAllPlayAllGames, std::size(kAllPlayAllGames), "2026.04.11");
    WriteEventGames(out, kSwiss, kSwissGames, std::size(kSwissGames), "2026.10.03");
}

// The places of the table's lines across (vertical) or down the area: columns or rows of which
// most pixels have the line colour; lines two pixels wide after scaling count once.
std::vector<int> TableLinesIn(const ScreenImage& image, const Rect& area, bool vertical) {
    std::vector<int> lines;
    if (area.Empty())
        return lines;
    const int length = vertical ? area.height : area.width;
    const int count = vertical ? area.width : area.height;
    for (int at = 0; at < count; ++at) {
        const Rect line = vertical ? Rect{area.x + at, area.y, 1, area.height}
                                   : Rect{area.x, area.y + at, area.width, 1};
        const int place = (vertical ? area.x : area.y) + at;
        if (image.CountColour(line, kTableLineColour, kTableLineTolerance) * 10 >= length * 6 &&
            (lines.empty() || place > lines.back() + 2))
            lines.push_back(place);
    }
    return lines;
}

// The box around every line of the table in the area.
Rect TableLineBox(const ScreenImage& image, const Rect& area) {
    return image.FindColour(area, kTableLineColour, kTableLineTolerance);
}

class CrossTableKindsPath : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        WriteClubEvents(program.Home() / kEventsFile);
    }

    // Opens the file of the home folder as a database from the play frame; answers its window,
    // whose title names the file.
    WindowId OpenEvents(const char* file = kEventsFile, const char* title = "Club events") {
        portal = StartToPortal();
        if (portal == 0)
            return 0;
        play = OpenPlayFrame(portal);
        if (play == 0 || !desk.ClickMenuPath(play, PlayMenus(), "File", "Open Database", kWait))
            return 0;
        const WindowId chooser = WaitForOtherWindow({portal, play});
        if (chooser == 0)
            return 0;
        desk.Type(file);
        desk.Key("Return");
        if (!desk.WaitForWindowGone(chooser, kWait))
            return 0;
        const WindowId list = WaitForTitled(title);
        if (list != 0)
            WaitForSettledWindow(list);
        return list;
    }

    // Tools > Cross Table on the game under the cursor, which the key moves to; the table's
    // window once its lines show, and the screen showing them.
    WindowId ShowTable(WindowId list, const char* key, const char* event, ScreenImage& shown,
                       Rect& client) {
        desk.Key(key);
        if (!desk.ClickMenuPath(list, DatabaseWindowMenus(), "Tools", "Cross Table", kWait))
            return 0;
        const WindowId table = WaitForTitled(event);
        if (table == 0)
            return 0;
        const Rect window = desk.WindowRect(table);
        client = Rect{window.x, window.y + 30, window.width, window.height - 30};
        bool painted = false;
        shown = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                const Rect box = TableLineBox(now, client);
                return TableLinesIn(now, box, true).size() >= 3 &&
                       TableLinesIn(now, box, false).size() >= 3;
            },
            kWait, &painted);
        return painted ? table : 0;
    }

    // Double-clicks the point and answers the title of the game window that opens.
    std::string OpenedGameAt(int x, int y, const std::vector<WindowId>& known) {
        desk.MoveMouse(x, y);
        desktop::RunTool({"xdotool", "click", "--repeat", "2", "--delay", "80", "1"});
        const WindowId game = WaitForOtherWindow(known);
        if (game == 0)
            return std::string();
        WaitForSettledWindow(game);
        return desk.WindowTitle(game);
    }

    WindowId portal = 0;
    WindowId play = 0;
};

TEST_F(CrossTableKindsPath, TheAllPlayAllShowsItsGridAndTheLeadersFirstMarkOpensItsGame) {
    const WindowId list = OpenEvents();
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    ScreenImage shown;
    Rect client;
    const WindowId table = ShowTable(list, "ctrl+Home", kAllPlayAll, shown, client);
    ASSERT_NE(table, 0u) << desk.Shot("no-all-play-all");
    desk.Shot("all-play-all", shown);

    // The grid: five lines down and five across frame four rows of four cells.
    const Rect grid = TableLineBox(shown, client);
    const std::vector<int> columns = TableLinesIn(shown, grid, true);
    const std::vector<int> rows = TableLinesIn(shown, grid, false);
    ASSERT_EQ(columns.size(), 5u) << desk.Shot("grid-columns", shown);
    ASSERT_EQ(rows.size(), 5u) << desk.Shot("grid-rows", shown);
    // The leader's cell against the second: its mark, a dark span inside the cell.
    const Rect cell{columns[1] + 2, rows[0] + 2, columns[2] - columns[1] - 4,
                    rows[1] - rows[0] - 4};
    const std::vector<desktop::Span> marks = shown.DarkSpans(cell, true, 2);
    ASSERT_EQ(marks.size(), 1u) << desk.Shot("leader-mark", shown);
    const std::string title =
        OpenedGameAt(marks.front().Middle(), cell.y + cell.height / 2, {portal, play, list, table});
    // The game names the players' last names and its result.
    EXPECT_TRUE(title.find("Amber - Birch") != std::string::npos &&
                title.find("1-0") != std::string::npos)
        << title << " " << desk.Shot("other-game");
    desk.Shot("opened-game");
}

TEST_F(CrossTableKindsPath, TheSwissShowsItsRoundsAndTheLeadersFirstRoundOpensItsGame) {
    const WindowId list = OpenEvents();
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    ScreenImage shown;
    Rect client;
    const WindowId table = ShowTable(list, "ctrl+End", kSwiss, shown, client);
    ASSERT_NE(table, 0u) << desk.Shot("no-swiss");
    desk.Shot("swiss", shown);

    // Four lines down part the three rounds; a line under each of the six rows.
    const Rect box = TableLineBox(shown, client);
    const std::vector<int> rounds = TableLinesIn(shown, box, true);
    ASSERT_EQ(rounds.size(), 4u) << desk.Shot("round-lines", shown);
    const Rect roundArea{rounds.front(), box.y, rounds.back() - rounds.front(), box.height};
    const std::vector<int> rows = TableLinesIn(shown, roundArea, false);
    ASSERT_EQ(rows.size(), 6u) << desk.Shot("row-lines", shown);
    // The leader's first round: the colour and result above the opponent's row number. The row
    // starts one row height above the line under it.
    const int rowHeight = rows[1] - rows[0];
    const Rect cell{rounds[0] + 3, rows[0] - rowHeight + 3, rounds[1] - rounds[0] - 6,
                    rowHeight - 6};
    const std::vector<desktop::Span> lines = shown.DarkSpans(cell, false, 1);
    ASSERT_EQ(lines.size(), 2u) << desk.Shot("leader-round", shown);
    const std::vector<desktop::Span> marks =
        shown.DarkSpans({cell.x, lines.front().start, cell.width, lines.front().length}, true, 4);
    ASSERT_FALSE(marks.empty()) << desk.Shot("leader-result", shown);
    const std::string title = OpenedGameAt(
        marks.front().start + (marks.back().start + marks.back().length - marks.front().start) / 2,
        lines.front().Middle(), {portal, play, list, table});
    EXPECT_TRUE(title.find("Elm - Fern") != std::string::npos &&
                title.find("1-0") != std::string::npos)
        << title << " " << desk.Shot("other-game");
    desk.Shot("opened-game");
}

// The last game of the 5,000-game opening collection: its tournament (Tilburg 1993, of which
// the collection holds Andersson's four games against two players) shows as a simultaneous
// exhibition, and a double click on the first guest's result opens that guest's first game.
TEST_F(CrossTableKindsPath, TheCollectionsLastTournamentShowsItsTableAndAResultOpensItsGame) {
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_SOURCE_DIR) / "testdata" / "pgn" /
                                   "gnuchess-book_book_1.02_first5000.pgn",
                               program.Home() / "Book lines.pgn");
    const WindowId list = OpenEvents("Book lines.pgn", "Book lines");
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    desk.Key("ctrl+End");
    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseWindowMenus(), "Tools", "Cross Table", kWait));
    const WindowId table = WaitForTitled("Tilburg");
    ASSERT_NE(table, 0u) << desk.Shot("no-cross-table");
    const Rect window = desk.WindowRect(table);
    const Rect client{window.x + 4, window.y + 40, window.width - 30, window.height - 70};
    // The two guests' lines and the number of games in dark text (the title stands in colour).
    const auto rows = [&](const ScreenImage& now) { return now.DarkSpans(client, false, 0); };
    const ScreenImage shown =
        desk.WaitForScreen([&](const ScreenImage& now) { return rows(now).size() >= 3; }, kWait);
    const std::vector<desktop::Span> lines = rows(shown);
    ASSERT_EQ(lines.size(), 3u) << desk.Shot("table-rows", shown);
    desk.Shot("collection-table", shown);
    // The first guest's line: the master, the dash, the guest, then the result.
    const Rect first{client.x, lines[0].start, client.width, lines[0].length};
    const std::vector<desktop::Span> columns = shown.DarkSpans(first, true, 8);
    ASSERT_GE(columns.size(), 4u) << desk.Shot("guest-line", shown);
    const std::string title =
        OpenedGameAt(columns[3].Middle(), lines[0].Middle(), {portal, play, list, table});
    EXPECT_TRUE(title.find("Andersson") != std::string::npos &&
                title.find("Winants") != std::string::npos)
        << title << " " << desk.Shot("other-game");
    desk.Shot("opened-game");
}

} // namespace
} // namespace desktoptest
