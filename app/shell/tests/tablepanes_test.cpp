// The table panes: each kind of cross table painted in its own layout (pictured in
// screenshots/), a narrow table centred, and a double click on a result handing its games on.
#include "app/chess/rztournament.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "app/pgn/pgndatabase.h"
#include "app/shell/frames/laterframefactories.h"
#include "app/shell/frames/tableframewnd.h"
#include "app/shell/frames/tablegridwin.h"
#include "app/shell/frames/tournamenttablewin.h"
#include "app/tables/tablestyle.h"
#include "app/tables/tests/tablefixtures.h"
#include "app/tables/tourmanager.h"
#include "app/tables/tournament.h"
#include "framework/window/zwinit.h"
#include "platform/window/accessibility.h"
#include "platform/window/gdi.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using tabletest::Fill;
using tabletest::Game;

// A table built from games: the manager it reads stays beside it.
struct Built {
    std::unique_ptr<CTourManager> manager = std::make_unique<CTourManager>();
    std::unique_ptr<Tournament> table;
};

Built Build(const std::vector<Game>& games, int type = TournamentNone, bool teams = false,
            const std::vector<std::pair<std::string, int>>& ratings = {}) {
    Built built;
    RZTournament event(SString("Club Cup"), SString("Town"), 2026u << 9);
    event.Type = static_cast<std::uint16_t>(type);
    built.manager->SetTournament(event);
    Fill(*built.manager, games, ratings, teams);
    built.table = built.manager->CreateTable(TableStyle(12));
    return built;
}

// Every pair of the teams plays a match over four boards with these results.
std::vector<Game> TeamMatches(const std::vector<std::string>& teams,
                              const std::vector<int>& boards) {
    std::vector<Game> games;
    for (std::size_t i = 0; i < teams.size(); ++i)
        for (std::size_t j = i + 1; j < teams.size(); ++j)
            for (const int result : boards)
                games.push_back({teams[i], teams[j], result});
    return games;
}

// Six players over three rounds, the higher one winning, paired anew each round.
std::vector<Game> SwissRounds() {
    const std::vector<std::vector<std::pair<int, int>>> rounds = {
        {{0, 1}, {2, 3}, {4, 5}}, {{0, 2}, {5, 1}, {3, 4}}, {{4, 0}, {1, 3}, {2, 5}}};
    const std::vector<std::string> names = {"Adler, Anna", "Berg, Ben",  "Cramer, Cleo",
                                            "Dorn, Dirk",  "Ebert, Eva", "Falk, Finn"};
    std::vector<Game> games;
    for (std::size_t r = 0; r < rounds.size(); ++r)
        for (const auto& [white, black] : rounds[r])
            games.push_back({names[static_cast<std::size_t>(white)],
                             names[static_cast<std::size_t>(black)], white < black ? 2 : 0,
                             static_cast<int>(r) + 1});
    return games;
}

// Four teams over two rounds of four boards: a Swiss table of teams.
std::vector<Game> TeamSwiss() {
    std::vector<Game> games;
    const auto match = [&](const char* a, const char* b, std::vector<int> boards, int round) {
        for (const int result : boards)
            games.push_back({a, b, result, round});
    };
    match("T1, ", "T2, ", {2, 2, 2, 0}, 1);
    match("T3, ", "T4, ", {1, 1, 1, 1}, 1);
    match("T1, ", "T3, ", {2, 1, 1, 0}, 2);
    match("T2, ", "T4, ", {0, 0, 1, 2}, 2);
    return games;
}

// Two teams over four boards, the players' team names set: a team match.
Built TeamMatchOfFourBoards() {
    Built built;
    RZTournament event(SString("League"), SString("Town"), 2026u << 9);
    event.Type = TournamentTeam;
    built.manager->SetTournament(event);
    Fill(*built.manager, {{"Lions1, L", "Owls1, O", 2},
                          {"Owls2, O", "Lions2, L", 1},
                          {"Lions3, L", "Owls3, O", 1},
                          {"Owls4, O", "Lions4, L", 0}});
    for (int id = 0; id < built.manager->GetPlayerCount(); ++id)
        built.manager->SetPlayerAddition(
            id, built.manager->GetPlayerText(id).GetStr()[0] == 'L' ? "Lions" : "Owls");
    built.table = built.manager->CreateTable(TableStyle(12));
    return built;
}

class TablePanes : public ::testing::Test {
protected:
    void SetUp() override {
        // The program's texts, which the knockout headings use.
        messages = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(messages.get());
        ZWInit();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(880, 560));
        host->Show();
        grid = std::make_unique<TableGridWin>(host.get(), 12);
        grid->ChangeSizePixel(Size(880, 560));
        grid->Show();
    }
    void TearDown() override {
        grid.reset();
        host.reset();
        SetProgramMessageManager(nullptr);
    }
    static void Pump() {
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
    }
    TournamentTableWin& Upper() { return grid->GetUpperPane(); }
    void Shoot(const std::string& name) {
        Pump();
        host->Update();
        Pump();
        const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(plat::SaveWindowImage(host->GetHWND(), (shots / name).string()));
    }

    std::unique_ptr<ProgramMessageManager> messages;
    std::unique_ptr<Window> host;
    std::unique_ptr<TableGridWin> grid;
};

// Each kind in the upper pane paints itself in its own layout and stands centred when narrower
// than the pane; a team table shows a match's players in the lower pane.
// The table of a native database's game shows every game of its tournament, also those the
// games of another tournament stand between; a game beyond the last shows none.
TEST(TournamentOfAGame, TheNativeDatabasesTournamentListGivesItsGames) {
    ScratchDir scratch;
    RzgDatabase db(scratch.SPath("Events.rzh"), true, false);
    const char* events[][3] = {{"Spring", "Amber, Ada", "Birch, Bo"},
                               {"Summer", "Cedar, Cy", "Dune, Di"},
                               {"Spring", "Birch, Bo", "Amber, Ada"}};
    for (const auto& [event, white, black] : events) {
        RZGame game = rzgtest::MakeGame(1, 6);
        game.header.tournament = RZTournament(SString(event), 2026);
        game.header.whitePlayer = RZPlayer(SString(white));
        game.header.blackPlayer = RZPlayer(SString(black));
        ASSERT_EQ(db.AppendGame(&game), 0);
    }
    TableFrameWnd frame(std::make_unique<TableFrameFactory>());
    ASSERT_TRUE(frame.ShowTournamentOf(db, 1));
    EXPECT_EQ(frame.GetGames(), (std::vector<int>{1, 3}));
    ASSERT_TRUE(frame.ShowTournamentOf(db, 3));
    EXPECT_EQ(frame.GetGames(), (std::vector<int>{1, 3}));
    ASSERT_TRUE(frame.ShowTournamentOf(db, 2));
    EXPECT_EQ(frame.GetGames(), std::vector<int>{2});
    EXPECT_FALSE(frame.ShowTournamentOf(db, 4));
    EXPECT_EQ(frame.GetGames(), std::vector<int>{2}) << "the table shown stays";
}

// A PGN database keeps no tournament list: the table of a tournament's first game shows the
// games after it that name the same tournament.
TEST(TournamentOfAGame, APgnDatabaseGivesTheNeighboursOfTheSameTournament) {
    ScratchDir scratch;
    const std::string path = scratch.Path("Events.pgn");
    {
        std::ofstream pgn(path);
        for (const char* event : {"Spring", "Spring", "Summer"})
            pgn << "[Event \"" << event << "\"]\n[White \"Amber, Ada\"]\n[Black \"Birch, Bo\"]\n"
                << "[Result \"1-0\"]\n\n1. e4 e5 1-0\n\n";
    }
    PgnDatabase database(SString(path.c_str()), false, false);
    ASSERT_EQ(database.GetGameCount(), 3);
    TableFrameWnd frame(std::make_unique<TableFrameFactory>());
    ASSERT_TRUE(frame.ShowTournamentOf(database, 1));
    EXPECT_EQ(frame.GetGames(), (std::vector<int>{1, 2}));
    ASSERT_TRUE(frame.ShowTournamentOf(database, 3));
    EXPECT_EQ(frame.GetGames(), std::vector<int>{3});
}

TEST_F(TablePanes, EveryKindPaintsItsOwnLayout) {
    Built allPlayAll = Build(
        tabletest::RoundRobin({"Amber, Ada", "Birch, Bo", "Cedar, Cy", "Dune, Di"}, 1),
        TournamentNone, false, {{"Amber, Ada", 2410}, {"Birch, Bo", 2385}, {"Cedar, Cy", 2290}});
    ASSERT_EQ(allPlayAll.table->GetKindFlags(), KindAllPlayAll);
    Upper().ShowTable(allPlayAll.table.get(), SString("none"));
    // A table narrower than the pane stands centred.
    EXPECT_LT(Upper().GetOffsetX(), 0);
    Shoot("table_allplayall.png");

    Built swiss = Build(SwissRounds());
    ASSERT_EQ(swiss.table->GetKindFlags(), KindSwiss);
    Upper().ShowTable(swiss.table.get(), SString("none"));
    Shoot("table_swiss.png");

    Built knockout = Build(tabletest::Knockout(8, 3), TournamentKnockout);
    ASSERT_EQ(knockout.table->GetKindFlags(), KindKnockout);
    Upper().ShowTable(knockout.table.get(), SString("none"));
    Shoot("table_knockout.png");

    Built teamSwiss = Build(TeamSwiss(), TournamentNone, true);
    ASSERT_EQ(teamSwiss.table->GetKindFlags(), KindSwiss | KindTeams);
    Upper().ShowTable(teamSwiss.table.get(), SString("none"));
    Shoot("table_teamswiss.png");

    Built teams = Build(TeamMatches({"Lions, ", "Owls, ", "Foxes, ", "Bears, "}, {2, 1, 1, 0}),
                        TournamentNone, true);
    ASSERT_EQ(teams.table->GetKindFlags(), KindAllPlayAll | KindTeams);
    Upper().ShowTable(teams.table.get(), SString("none"));
    // The lower pane shows a match's players as the team match in its own layout.
    Built match = TeamMatchOfFourBoards();
    ASSERT_EQ(match.table->GetKindFlags(), KindTeamMatch);
    grid->GetLowerPane().ShowTable(match.table.get(), SString("none"));
    grid->ShowLowerPane(true);
    EXPECT_EQ(grid->GetLowerPane().GetOutputSizePixel().Height(), 224);
    EXPECT_EQ(Upper().GetOutputSizePixel().Height(), 560 - 224);
    Shoot("table_teams.png");
}

// The rows a screen reader reads in the pane: each one's name and its place on the pane,
// left,top to right,bottom.
std::vector<std::string> ReadRows(TournamentTableWin& pane) {
    std::vector<std::string> rows;
    for (const plat::AccessibleItem& item : plat::QueryAccessible(pane.GetHWND()).items) {
        EXPECT_EQ(item.role, plat::AccessibleRole::ListItem) << item.name;
        rows.push_back(item.name + " at " + std::to_string(item.rect.left) + "," +
                       std::to_string(item.rect.top) + " to " + std::to_string(item.rect.right) +
                       "," + std::to_string(item.rect.bottom));
    }
    return rows;
}

// A screen reader reads the table as a list of the rows the pane shows, each named by its
// texts from left to right, a score's parts as one word, and placed where its texts stand: the
// title in its larger font, the rest in the normal one, bold only where the table asks for it;
// a message without a table.
TEST_F(TablePanes, AScreenReaderReadsTheShownRowsOfTheTable) {
    Built allPlayAll = Build(
        tabletest::RoundRobin({"Amber, Ada", "Birch, Bo", "Cedar, Cy", "Dune, Di"}, 1),
        TournamentNone, false, {{"Amber, Ada", 2410}, {"Birch, Bo", 2385}, {"Cedar, Cy", 2290}});
    Upper().ShowTable(allPlayAll.table.get(), SString("none"));
    const plat::AccessibleQuery query = plat::QueryAccessible(Upper().GetHWND());
    EXPECT_EQ(query.role, plat::AccessibleRole::List);
    EXPECT_EQ(query.name, "Cross table");
    EXPECT_EQ(ReadRows(Upper()),
              (std::vector<std::string>{
                  "Club Cup Town   2026 at 243,14 to 439,36", "1 2 3 4 at 451,68 to 548,82",
                  "1 Amber,Ada 2410 -118 * \xBD \xBD \xBD 1.5 / 3 2.25 at 243,86 to 637,100",
                  "2 Birch,Bo 2385 -85 \xBD * \xBD \xBD 1.5 / 3 2.25 at 243,104 to 637,118",
                  "3 Cedar,Cy 2290 +41 \xBD \xBD * \xBD 1.5 / 3 2.25 at 243,122 to 637,136",
                  "4 Dune,Di \xBD \xBD \xBD * 1.5 / 3 2.25 at 243,140 to 637,154",
                  "Average Elo: 2321 <=> Cat: 3 at 243,168 to 401,182",
                  " (Games: 6) at 243,191 to 306,205"}));

    Upper().ShowTable(nullptr, SString("No games"));
    const plat::AccessibleQuery message = plat::QueryAccessible(Upper().GetHWND());
    EXPECT_EQ(message.role, plat::AccessibleRole::StaticText);
    EXPECT_EQ(message.name, "No games");
    EXPECT_TRUE(message.items.empty());
}

// Scrolls the pane by single pixels to `top`: a wheel turned by a fortieth of a notch moves
// the table one pixel.
void ScrollTo(TournamentTableWin& pane, int top) {
    while (pane.GetOffsetY() != top) {
        const int before = pane.GetOffsetY();
        const int delta = before < top ? -3 : 3;
        plat::SendMessage(pane.GetHWND(), plat::WM_MOUSEWHEEL,
                          static_cast<plat::WPARAM>(static_cast<std::uint16_t>(delta)) << 16, 0);
        ASSERT_NE(pane.GetOffsetY(), before) << "the wheel stopped short of " << top;
    }
}

// A pane scrolled down a tall table reads the rows it shows: those a pane of the whole table
// reads in that part, moved up by the scroll. A row whose edge lies exactly on the pane's top
// or bottom edge is off the pane; one pixel further in it is read.
TEST_F(TablePanes, AScrolledTableReadsTheRowsItShows) {
    std::vector<std::string> players;
    for (int i = 0; i < 30; ++i)
        players.push_back("Player" + std::to_string(i) + ", P");
    Built table = Build(tabletest::RoundRobin(players, 1));
    constexpr int kWidth = 880;
    constexpr int kShort = 300;
    constexpr int kTall = 1400;
    const auto paneOf = [&](Window& host, int height) {
        host.ChangeOutputSizePixel(Size(kWidth, height));
        host.Show();
        auto pane = std::make_unique<TournamentTableWin>(&host, 12);
        pane->ChangeSizePixel(Size(kWidth, height));
        pane->Show();
        pane->ShowTable(table.table.get(), SString("none"));
        return pane;
    };
    Window tallHost(static_cast<CWnd*>(nullptr), 0, WinKindTool);
    Window shortHost(static_cast<CWnd*>(nullptr), 0, WinKindTool);
    std::unique_ptr<TournamentTableWin> whole = paneOf(tallHost, kTall);
    std::unique_ptr<TournamentTableWin> scrolled = paneOf(shortHost, kShort);
    const std::vector<plat::AccessibleItem> all = plat::QueryAccessible(whole->GetHWND()).items;
    ASSERT_EQ(all.size(), 30u + 3u) << "the title, the numbers, the players, the game count";
    for (int notch = 0; notch < 5; ++notch)
        plat::SendMessage(scrolled->GetHWND(), plat::WM_MOUSEWHEEL,
                          static_cast<plat::WPARAM>(static_cast<std::uint16_t>(-120)) << 16, 0);
    ASSERT_EQ(scrolled->GetOffsetY(), 5 * 48);
    // The rows the scrolled pane reads, and those of the whole table in its part.
    const auto readAndExpected = [&] {
        const int top = scrolled->GetOffsetY();
        std::vector<std::string> expected;
        for (const plat::AccessibleItem& item : all)
            if (item.rect.bottom > top && item.rect.top < top + kShort)
                expected.push_back(item.name + " at " + std::to_string(item.rect.top - top));
        std::vector<std::string> read;
        for (const plat::AccessibleItem& item : plat::QueryAccessible(scrolled->GetHWND()).items)
            read.push_back(item.name + " at " + std::to_string(item.rect.top));
        return std::make_pair(read, expected);
    };
    const auto [read, expected] = readAndExpected();
    EXPECT_EQ(read, expected);
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(read.front().rfind("1", 0), std::string::npos) << "the first rows are above";

    // The title, a player's row and the game count on either edge, and one pixel inside.
    const plat::RECT title = all.front().rect;
    const plat::RECT upper = all[10].rect;
    const plat::RECT lower = all[25].rect;
    const plat::RECT count = all.back().rect;
    const std::vector<std::pair<std::string, plat::LONG>> edges = {
        {"the title's bottom on the top edge", title.bottom},
        {"the title's last line on the top edge", title.bottom - 1},
        {"a row's bottom on the top edge", upper.bottom},
        {"a row's last line on the top edge", upper.bottom - 1},
        {"a row's top on the bottom edge", lower.top - kShort},
        {"a row's first line on the bottom edge", lower.top - kShort + 1},
        {"the game count's top on the bottom edge", count.top - kShort},
        {"the game count's first line on the bottom edge", count.top - kShort + 1}};
    for (const auto& [name, top] : edges) {
        SCOPED_TRACE(name);
        ScrollTo(*scrolled, static_cast<int>(top));
        const auto [readOnEdge, expectedOnEdge] = readAndExpected();
        EXPECT_EQ(readOnEdge, expectedOnEdge);
    }
}

// The pixels of the window's surface, row by row.
std::vector<plat::COLORREF> SurfacePixels(plat::HWND hwnd, int width, int height) {
    std::vector<plat::COLORREF> pixels;
    plat::HDC dc = plat::GetDC(hwnd);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(plat::GetPixel(dc, x, y));
    plat::ReleaseDC(hwnd, dc);
    return pixels;
}

// A pane scrolled down a tall table, which paints only the rows it shows, shows the same
// pixels as a pane tall enough for the whole table shows in that part.
TEST_F(TablePanes, AScrolledTableShowsItsVisiblePartAsTheWholeTableDoes) {
    std::vector<std::string> players;
    for (int i = 0; i < 30; ++i)
        players.push_back("Player" + std::to_string(i) + ", P");
    Built table = Build(tabletest::RoundRobin(players, 1));
    ASSERT_EQ(table.table->GetKindFlags(), KindAllPlayAll);
    constexpr int kWidth = 880;
    constexpr int kShort = 300;
    constexpr int kTall = 1400;
    const auto paneOf = [&](Window& host, int height) {
        host.ChangeOutputSizePixel(Size(kWidth, height));
        host.Show();
        auto pane = std::make_unique<TournamentTableWin>(&host, 12);
        pane->ChangeSizePixel(Size(kWidth, height));
        pane->Show();
        pane->ShowTable(table.table.get(), SString("none"));
        return pane;
    };
    Window tallHost(static_cast<CWnd*>(nullptr), 0, WinKindTool);
    Window shortHost(static_cast<CWnd*>(nullptr), 0, WinKindTool);
    std::unique_ptr<TournamentTableWin> whole = paneOf(tallHost, kTall);
    std::unique_ptr<TournamentTableWin> scrolled = paneOf(shortHost, kShort);
    // Five notches down: 48 pixels each.
    for (int notch = 0; notch < 5; ++notch)
        plat::SendMessage(scrolled->GetHWND(), plat::WM_MOUSEWHEEL,
                          static_cast<plat::WPARAM>(static_cast<std::uint16_t>(-120)) << 16, 0);
    const int top = scrolled->GetOffsetY();
    ASSERT_EQ(top, 5 * 48);
    EXPECT_EQ(whole->GetOffsetY(), 0);
    Pump();
    tallHost.Update();
    shortHost.Update();
    Pump();
    const std::vector<plat::COLORREF> shown = SurfacePixels(scrolled->GetHWND(), kWidth, kShort);
    const std::vector<plat::COLORREF> all = SurfacePixels(whole->GetHWND(), kWidth, kTall);
    const plat::COLORREF background = shown.front();
    int ink = 0;
    int differing = 0;
    for (int y = 0; y < kShort; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const plat::COLORREF pixel = shown[static_cast<std::size_t>(y * kWidth + x)];
            ink += pixel != background ? 1 : 0;
            differing += pixel != all[static_cast<std::size_t>((y + top) * kWidth + x)] ? 1 : 0;
        }
    EXPECT_GT(ink, 2000) << "the scrolled pane shows rows of the table";
    EXPECT_EQ(differing, 0);
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(
        plat::SaveWindowImage(shortHost.GetHWND(), (shots / "table_scrolled.png").string()));
}

// Without a table the pane shows the message and a double click does nothing.
TEST_F(TablePanes, WithoutATableTheMessageStands) {
    int calls = 0;
    Upper().SetCellLink([&](const std::vector<std::int32_t>&) { ++calls; });
    Upper().ShowTable(nullptr, SString("No games"));
    Upper().DoubleClickAt(40, 40);
    EXPECT_EQ(calls, 0);
}

// Every four home players against four away players, twice.
std::vector<Game> Scheveningen() {
    std::vector<Game> games;
    for (int cycle = 0; cycle < 2; ++cycle)
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b) {
                const std::string home = "Home" + std::to_string(a) + ", H";
                const std::string away = "Away" + std::to_string(b) + ", A";
                games.push_back(cycle == 0 ? Game{home, away, 2} : Game{away, home, 1});
            }
    return games;
}

// Every kind paints itself in its own layout: a double click on a mark of an
// all-play-all or a match opens that game, on a Swiss round cell that round's game, on a
// knockout match its games, on each board's result of a team match that board's game, on a
// guest's result that guest's games, on a Scheveningen result slot its game, and nowhere else
// on the pane does a click hand on games.
TEST_F(TablePanes, OwnLayoutsHandOnTheGamesOfEachResult) {
    struct Case {
        const char* name;
        Built built;
        int kind;
        std::set<std::vector<std::int32_t>> reachable;
        const char* shot;
    };
    std::vector<Case> cases;
    cases.push_back({"match of two players",
                     Build({{"Anand, V", "Bacrot, E", 2},
                            {"Bacrot, E", "Anand, V", 1},
                            {"Anand, V", "Bacrot, E", 0}}),
                     KindAllPlayAll,
                     {{1}, {2}, {3}},
                     "table_match.png"});
    cases.push_back({"three players",
                     Build({{"Amber, Ada", "Birch, Bo", 2},
                            {"Birch, Bo", "Cedar, Cy", 1},
                            {"Cedar, Cy", "Amber, Ada", 0}}),
                     KindAllPlayAll,
                     {{1}, {2}, {3}},
                     "table_threeplayers.png"});
    // A two-team table's marks open their board games.
    cases.push_back({"two teams",
                     Build(TeamMatches({"Lions, ", "Owls, "}, {2, 1, 1, 0}), TournamentNone, true),
                     KindAllPlayAll | KindTeams,
                     {{1}, {2}, {3}, {4}},
                     "table_twoteams.png"});
    std::set<std::vector<std::int32_t>> everySwissGame;
    for (std::int32_t game = 1; game <= 9; ++game)
        everySwissGame.insert({game});
    cases.push_back({"Swiss", Build(SwissRounds()), KindSwiss, everySwissGame, "table_swiss.png"});
    cases.push_back({"knockout",
                     Build(tabletest::Knockout(8, 3), TournamentKnockout),
                     KindKnockout,
                     {{1}, {2}, {3}, {4}, {5}, {6}, {7}},
                     "table_knockout.png"});
    cases.push_back({"team match",
                     TeamMatchOfFourBoards(),
                     KindTeamMatch,
                     {{1}, {2}, {3}, {4}},
                     "table_teammatch.png"});
    cases.push_back({"simul of two games per guest",
                     Build({{"Master, M", "Guest, G", 2},
                            {"Guest, G", "Master, M", 1},
                            {"Master, M", "Other, O", 0},
                            {"Other, O", "Master, M", 1}}),
                     KindSimul,
                     {{1, 2}, {3, 4}},
                     "table_simul.png"});
    // Every game of the Scheveningen has a slot of its own in its pair's cell.
    std::set<std::vector<std::int32_t>> everyGame;
    for (std::int32_t game = 1; game <= 32; ++game)
        everyGame.insert({game});
    cases.push_back({"Scheveningen", Build(Scheveningen(), TournamentScheveningen),
                     KindScheveningen, everyGame, "table_scheveningen.png"});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.built.table->GetKindFlags(), c.kind);
        std::vector<std::vector<std::int32_t>> opened;
        Upper().SetCellLink(
            [&](const std::vector<std::int32_t>& games) { opened.push_back(games); });
        Upper().ShowTable(c.built.table.get(), SString("none"));
        Shoot(c.shot);
        // The table stands centred: the pane's points across the table's width, every few
        // pixels (a result is some 20 pixels wide and a line 18 high).
        const Size pane = Upper().GetOutputSizePixel();
        const int tableWidth = 2 * Upper().GetOffsetX() + pane.Width();
        std::set<std::vector<std::int32_t>> reached;
        for (int y = 0; y < pane.Height(); y += 4)
            for (int x = -Upper().GetOffsetX(); x < tableWidth - Upper().GetOffsetX(); x += 5) {
                opened.clear();
                Upper().DoubleClickAt(x, y);
                if (!opened.empty())
                    reached.insert(opened.front());
            }
        EXPECT_EQ(reached, c.reachable);
    }
}

// A participant with a nation shows its flag before the name: the name's column has room
// for it, and the flag's colours stand where the text began before.
TEST_F(TablePanes, ANameWithANationShowsItsFlag) {
    // The table's width from its centred offset in the pane.
    const auto tableWidth = [&] {
        return Upper().GetOutputSizePixel().Width() + 2 * Upper().GetOffsetX();
    };
    Built plain = Build({{"Amber, Ada", "Birch, Bo", 2}});
    Upper().ShowTable(plain.table.get(), SString("none"));
    const int plainWidth = tableWidth();
    EXPECT_EQ(Upper().FlagSize(), 16);

    Built flagged;
    flagged.manager->Init(2, 64, 255);
    const int white = flagged.manager->AddPlayer(RZPlayer(SString("Amber, Ada")), 0, 1);
    const int black = flagged.manager->AddPlayer(RZPlayer(SString("Birch, Bo")), 0, 2);
    flagged.manager->AddGame(white, black, 2, 0, 1, 0, false, 1);
    flagged.manager->BuildTable();
    flagged.table = flagged.manager->CreateTable(TableStyle(12));
    Upper().ShowTable(flagged.table.get(), SString("none"));
    EXPECT_GT(tableWidth(), plainWidth);
    Shoot("table_flags.png");
}

// In a table of more than two teams a double click on a match's cell selects that team match:
// its games go to the team link, and no game opens; the own cell selects nothing. (A two-team
// table's marks open their games: see above.) An all-play-all of four teams selects each of
// its six matches from its cells, a Swiss of four teams each round's match.
TEST_F(TablePanes, ADoubleClickInATableOfManyTeamsSelectsTheTeamMatch) {
    struct Case {
        const char* name;
        Built built;
        int kind;
        std::set<std::vector<std::int32_t>> matches;
    };
    std::vector<Case> cases;
    std::set<std::vector<std::int32_t>> sixMatches;
    for (std::int32_t first = 1; first <= 24; first += 4)
        sixMatches.insert({first, first + 1, first + 2, first + 3});
    cases.push_back({"all-play-all of four teams",
                     Build(TeamMatches({"Lions, ", "Owls, ", "Foxes, ", "Bears, "}, {2, 1, 1, 0}),
                           TournamentNone, true),
                     KindAllPlayAll | KindTeams, sixMatches});
    cases.push_back({"Swiss of four teams",
                     Build(TeamSwiss(), TournamentNone, true),
                     KindSwiss | KindTeams,
                     {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.built.table->GetKindFlags(), c.kind);
        std::vector<std::int32_t> team;
        int opened = 0;
        Upper().SetTeamLink([&](const std::vector<std::int32_t>& games) { team = games; });
        Upper().SetCellLink([&](const std::vector<std::int32_t>&) { ++opened; });
        Upper().ShowTable(c.built.table.get(), SString("none"));
        // Every few pixels of the pane (a cell is some 40 pixels wide and 18 high).
        const Size pane = Upper().GetOutputSizePixel();
        std::set<std::vector<std::int32_t>> selected;
        for (int y = 0; y < pane.Height(); y += 4)
            for (int x = 0; x < pane.Width(); x += 5) {
                team.clear();
                Upper().DoubleClickAt(x, y);
                if (!team.empty()) {
                    selected.insert(team);
                    EXPECT_EQ(Upper().SelectTeamAt(x, y), team);
                }
            }
        EXPECT_EQ(selected, c.matches);
        EXPECT_EQ(opened, 0);
    }
}

} // namespace
