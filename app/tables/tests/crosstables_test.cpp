// The cross-table kinds over their outputs: plain text, tab-separated text (the half point as
// the byte 0xBD), the static HTML page and the script page, from small tournaments shaped like
// the ones users meet: a match, a rated all-play-all, a Swiss with byes, a knockout. Pages
// are checked by tidy; script pages are run by a headless browser when one is installed.
#include "app/core/texts/messagecatalog.h"
#include "app/html/htmltextfile.h"
#include "app/tables/kosystemtournament.h"
#include "app/tables/multitournament.h"
#include "app/tables/opentournament.h"
#include "app/tables/roundrobintournament.h"
#include "app/tables/simultantournament.h"
#include "app/tables/tablestyle.h"
#include "app/tables/tests/tablefixtures.h"
#include "app/tables/tourmanager.h"
#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

using tabletest::Contains;
using tabletest::Fill;
using tabletest::Game;
using tabletest::Knockout;
using tabletest::RunCommand;

struct Built {
    std::unique_ptr<CTourManager> manager = std::make_unique<CTourManager>();
    std::unique_ptr<Tournament> table;
    std::string Text(bool tabbed = false) const {
        std::string text;
        const std::int32_t counted = table->WriteTextTable(nullptr, tabbed);
        EXPECT_EQ(table->WriteTextTable(&text, tabbed), counted);
        EXPECT_EQ(static_cast<std::int32_t>(text.size()), counted);
        return text;
    }
    std::string Html() const {
        CHtmlTextFile page;
        table->WriteHtmlTable(page);
        return page.GetText();
    }
    std::string Script() const {
        CHtmlTextFile page;
        table->WriteScriptTable(page);
        return page.GetText();
    }
};

Built Build(const std::vector<Game>& games,
            const std::vector<std::pair<std::string, int>>& ratings = {},
            int tolerance = TableStyle::kDefaultTolerance, int type = TournamentNone) {
    Built built;
    RZTournament event(SString("Club Cup"), SString("Town"), 1977u << 9);
    event.Type = static_cast<std::uint16_t>(type);
    built.manager->SetTournament(event);
    Fill(*built.manager, games, ratings);
    TableStyle style(12);
    style.tolerance = static_cast<std::int16_t>(tolerance);
    built.table = built.manager->CreateTable(style);
    return built;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The pages go to a folder of this process's own, since parallel runs would meet at one name.
std::string WritePage(const std::string& name, const std::string& page) {
    static const ScratchFolder folder("crosstables_pages");
    const std::string path = (folder.path / name).string();
    std::ofstream(path, std::ios::binary) << page;
    return path;
}

// tidy finds no error in the page (warnings allowed).
void ExpectTidy(const std::string& name, const std::string& page) {
    int status = 0;
    const std::string report = RunCommand("tidy -q -e -latin1 " + WritePage(name, page), status);
    EXPECT_LT(status, 2) << name << "\n" << report;
}

// A four-game match, the first player scoring 1, ½, 0, 1 with colours mixed.
std::vector<Game> FourGameMatch() {
    return {{"Anand, V", "Bacrot, E", 2},
            {"Bacrot, E", "Anand, V", 1},
            {"Bacrot, E", "Anand, V", 2},
            {"Anand, V", "Bacrot, E", 2}};
}

TEST(RoundRobinTableTest, AMatchShowsOneMarkPerGame) {
    Built match = Build(FourGameMatch());
    ASSERT_EQ(match.table->GetKindFlags(), KindAllPlayAll);
    const std::vector<std::string> lines = Lines(match.Text());
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Club Cup Town  1977");
    EXPECT_NE(lines[2].find("1234"), std::string::npos) << lines[2];
    EXPECT_TRUE(Contains(lines[3], "1\xBD"
                                   "01 "))
        << lines[3];
    EXPECT_TRUE(Contains(lines[4], "0\xBD"
                                   "10 "))
        << lines[4];
    const std::string tabbed = match.Text(true);
    EXPECT_TRUE(Contains(tabbed, "1\tAnand,V\t\t1\xBD"
                                 "01\t2.5/4"))
        << tabbed;
    // Two unrated players: the difference for 62.5 % is shown nowhere in the text.
    EXPECT_FALSE(Contains(match.Text(), "+89"));
    ExpectTidy("match.htm", match.Html());
    ExpectTidy("match_script.htm", match.Script());

    std::vector<Game> running = FourGameMatch();
    running.push_back({"Anand, V", "Bacrot, E", 3});
    Built fifth = Build(running);
    EXPECT_TRUE(Contains(fifth.Text(), "1\xBD"
                                       "01?"))
        << fifth.Text();
    EXPECT_TRUE(Contains(fifth.Text(), "0\xBD"
                                       "10?"))
        << fifth.Text();
    EXPECT_TRUE(Contains(fifth.Script(), "2,3,1,2,0,\n"));
}

// A page names the number of games after its title, and a marked game (one still running)
// stands in bold in the cells of the two players, in an all-play-all table and in a
// Scheveningen one alike; unmarked games stay plain.
TEST(CrossTableWritersTest, PagesCountTheGamesAndHighlightAMarkedGame) {
    struct Case {
        const char* name;
        int kind;
        std::vector<std::pair<const char*, const char*>> pairs;
        std::vector<std::string> highlighted;
        std::size_t boldCells;
    };
    const Case cases[] = {
        {"match",
         KindAllPlayAll,
         {{"Anand, V", "Bacrot, E"}, {"Bacrot, E", "Anand, V"}},
         {"<b>?</b>"},
         2},
        {"Scheveningen",
         KindScheveningen,
         {{"Home1, H", "Away1, A"},
          {"Home1, H", "Away2, A"},
          {"Home2, H", "Away1, A"},
          {"Home2, H", "Away2, A"}},
         {"<b>0</b>"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Built built;
        RZTournament event(SString("Club Cup"), SString("Town"), 1977u << 9);
        event.Type = static_cast<std::uint16_t>(c.kind == KindScheveningen ? TournamentScheveningen
                                                                           : TournamentNone);
        built.manager->SetTournament(event);
        built.manager->Init(8, 64, 255);
        built.manager->SetTeamMode(false);
        int number = 1;
        for (const auto& [white, black] : c.pairs) {
            const int w = built.manager->AddPlayer(RZPlayer(SString(white)), 0, 0);
            const int b = built.manager->AddPlayer(RZPlayer(SString(black)), 0, 0);
            // The last game is marked: running in the match, won by White in the other.
            const bool last = number == static_cast<int>(c.pairs.size());
            const int result = last && c.kind == KindAllPlayAll ? 3 : 2;
            built.manager->AddGame(w, b, result, 0, 1, 0, last, number++);
        }
        built.manager->BuildTable();
        built.table = built.manager->CreateTable(TableStyle(12));
        ASSERT_EQ(built.table->GetKindFlags(), c.kind);
        const std::string page = built.Html();
        const std::string note = " <small>(" + std::to_string(c.pairs.size()) + " " +
                                 GetPlainMessageText(3620).GetStr() + ")</small>";
        EXPECT_TRUE(Contains(page, "1977" + note + "</h2>")) << page;
        for (const std::string& mark : c.highlighted)
            EXPECT_TRUE(Contains(page, mark)) << page;
        // One marked game: its cells (both players' in an all-play-all table, the row player's
        // in a Scheveningen one) and no other bold mark.
        std::size_t bold = 0;
        for (const char* mark : {"<b>0</b>", "<b>1</b>", "<b>\xBD</b>", "<b>?</b>"})
            for (std::size_t at = page.find(mark); at != std::string::npos;
                 at = page.find(mark, at + 1))
                ++bold;
        EXPECT_EQ(bold, c.boldCells) << page;
        ExpectTidy(std::string(c.name) + "_marked.htm", page);
    }
}

TEST(RoundRobinTableTest, ALongMatchSummarisesItsCellUnlessForced) {
    std::vector<Game> games;
    for (int i = 0; i < 24; ++i) {
        const int result = i < 12 ? 2 : i < 17 ? 0 : 1; // 12 wins, 5 losses, 7 draws
        games.push_back({"Anand, V", "Bacrot, E", result});
    }
    Built summary = Build(games);
    const std::string text = summary.Text();
    EXPECT_TRUE(Contains(text, "+12/-5/=7 64.58% ")) << text;
    EXPECT_FALSE(Contains(Lines(text)[2], "1")) << "no game numbers: " << Lines(text)[2];
    Built forced = Build(games, {}, TableStyle::kForcedTolerance);
    EXPECT_TRUE(Contains(forced.Text(), "11111111111100000\xBD")) << forced.Text();
}

// A match's head numbers its games, one digit each, up to the length at which the cell is
// summarised instead: one game, 19 games, and none from 20 games on.
TEST(RoundRobinTableTest, AMatchsHeadNumbersItsGamesUntilTheCellIsSummarised) {
    const std::pair<int, std::string> cases[] = {
        {1, "1"}, {2, "12"}, {19, "1234567890123456789"}, {20, ""}, {21, ""}};
    for (const auto& [count, digits] : cases) {
        std::vector<Game> games;
        for (int i = 0; i < count; ++i)
            games.push_back({"Anand, V", "Bacrot, E", i % 3});
        Built match = Build(games);
        const std::vector<std::string> lines = Lines(match.Text());
        ASSERT_GE(lines.size(), 3u) << count;
        std::string head = lines[2];
        std::erase(head, ' ');
        EXPECT_EQ(head, digits) << count << " games: " << lines[2];
    }
}

// Ten players, one cycle, all draws, rated so that the average is the given one.
Built TenPlayers(int average) {
    std::vector<std::string> players;
    std::vector<std::pair<std::string, int>> ratings;
    for (int i = 0; i < 10; ++i) {
        players.push_back("Player" + std::to_string(i) + ", P");
        ratings.push_back({players.back(), average + (i % 2 ? 10 : -10)});
    }
    return Build(tabletest::RoundRobin(players, 1), ratings);
}

TEST(RoundRobinTableTest, AverageCategoryAndNormsBelowTheTable) {
    struct Case {
        const char* name;
        int average;
        const char* text;
        const char* page;
    };
    for (const Case& c :
         {Case{"Category10", 2476, "Average elo: 2476 <=> Category: 10 \ngm = 6.03 m = 4.23\n",
               " Elo: 2476 <=> Cat: 10 gm = 6.03 m = 4.23</CAPTION>"},
          Case{"Category5", 2355, "Average elo: 2355 <=> Category: 5 \n",
               " Elo: 2355 <=> Cat: 5 m = 5.76</CAPTION>"}}) {
        const Built table = TenPlayers(c.average);
        const std::string text = table.Text();
        EXPECT_TRUE(Contains(text, c.text)) << c.name << "\n" << text;
        EXPECT_TRUE(Contains(table.Html(), c.page)) << c.name;
        // The script carries the caption in a string, its '<' escaped.
        std::string escaped;
        for (const char* p = c.page; *p; ++p)
            escaped += *p == '<' ? std::string("\\x3C") : std::string(1, *p);
        EXPECT_TRUE(Contains(table.Script(), escaped)) << c.name << "\n" << table.Script();
        if (c.average == 2355)
            EXPECT_FALSE(Contains(text, "gm =")) << c.name;
    }
    const Built category0 = TenPlayers(2230);
    EXPECT_FALSE(Contains(category0.Text(), "Average elo"));
    EXPECT_FALSE(Contains(category0.Html(), "<CAPTION"));
    EXPECT_TRUE(Contains(category0.Script(), "var normen =\"\";\n"));
    ExpectTidy("ten.htm", TenPlayers(2476).Html());
    // Both sides of each category limit: the page's caption from category 1, the norms from
    // category 7, their points up to category 24.
    struct Limit {
        int average;
        const char* text;    // below the text table; empty: no line
        const char* caption; // the page's caption; empty: none
    };
    for (const Limit& l : {Limit{2250, "", ""}, Limit{2251, "", " Elo: 2251 <=> Cat: 1</CAPTION>"},
                           Limit{2400, "Average elo: 2400 <=> Category: 6 \n",
                                 " Elo: 2400 <=> Cat: 6 m = 5.40</CAPTION>"},
                           Limit{2401, "Average elo: 2401 <=> Category: 7 \ngm = 6.84 m = 5.04\n",
                                 " Elo: 2401 <=> Cat: 7 gm = 6.84 m = 5.04</CAPTION>"},
                           Limit{2826, "Category: 24 \ngm = 1.80 m = 0.00\n",
                                 " Cat: 24 gm = 1.80 m = 0.00</CAPTION>"},
                           Limit{2851, "Category: 25 \ngm = 0.00 m = 0.00\n",
                                 " Cat: 25 gm = 0.00 m = 0.00</CAPTION>"}}) {
        const Built table = TenPlayers(l.average);
        const std::string text = table.Text();
        if (*l.text)
            EXPECT_TRUE(Contains(text, l.text)) << l.average << "\n" << text;
        else
            EXPECT_FALSE(Contains(text, "Average elo")) << l.average << "\n" << text;
        EXPECT_EQ(Contains(text, "gm ="), l.average >= 2401) << l.average;
        if (*l.caption)
            EXPECT_TRUE(Contains(table.Html(), l.caption)) << l.average;
        else
            EXPECT_FALSE(Contains(table.Html(), "<CAPTION")) << l.average;
    }
}

// Players who score what their ratings expect change by nothing: "0", without a sign; the
// text table shows the same.
TEST(RoundRobinTableTest, AZeroRatingChangeHasNoSign) {
    const std::vector<std::string> players = {"Aa, A", "Bb, B", "Cc, C"};
    const Built table = Build(tabletest::RoundRobin(players, 1),
                              {{"Aa, A", 2000}, {"Bb, B", 2000}, {"Cc, C", 2000}});
    const std::string html = table.Html();
    EXPECT_EQ(tabletest::Occurrences(html, "<TD>0</TD>\n"), 3) << html;
    EXPECT_FALSE(Contains(html, "+0")) << html;
}

// A Swiss of five players over four rounds with colour, byes and one game of Black winning.
std::vector<Game> SmallSwiss() {
    return {{"Alpha, A", "Beta, B", 2, 1},    {"Gamma, C", "Delta, D", 1, 1},
            {"Beta, B", "Gamma, C", 0, 2},    {"Delta, D", "Alpha, A", 0, 2},
            {"Alpha, A", "Gamma, C", 1, 3},   {"Epsilon, E", "Beta, B", 2, 3},
            {"Delta, D", "Epsilon, E", 0, 4}, {"Gamma, C", "Beta, B", 2, 4}};
}

TEST(SwissTableTest, RoundCellsNameTheOpponentsRowColourAndResult) {
    Built swiss = Build(SmallSwiss());
    ASSERT_EQ(swiss.table->GetKindFlags(), KindSwiss);
    auto& open = static_cast<OpenTournament&>(*swiss.table);
    ASSERT_TRUE(open.HasRounds());
    ASSERT_EQ(open.GetRoundCount(), 4);
    // Rows by score: Gamma 3, Alpha 2.5, Epsilon 2, Delta 0.5, Beta 0; two lines each.
    const std::vector<std::string> lines = Lines(swiss.Text());
    EXPECT_TRUE(Contains(lines[5], "Alpha,A")) << lines[5];
    // Alpha won with Black against Delta (row 4) in round 2: "-1" over "4".
    const std::size_t cell = lines[5].find("-1");
    ASSERT_NE(cell, std::string::npos) << lines[5];
    EXPECT_EQ(lines[6].substr(cell, 4), "4   ") << lines[6];
    EXPECT_EQ(OpenTournament::ScriptEntry(open.GetCell(1, 1)), 42);
    EXPECT_TRUE(Contains(swiss.Script(), "var data = new Array(45,52,26,51,\n51,42,15,0,\n"))
        << swiss.Script();
    // Epsilon sat out rounds 1 and 2: one header cell spanning both.
    const std::string html = swiss.Html();
    EXPECT_TRUE(Contains(html, "<th colspan=\"2\">&nbsp;</th><td>+ 1/5</td>")) << html;
    ExpectTidy("swiss.htm", html);
    ExpectTidy("swiss_script.htm", swiss.Script());
    const std::string tabbed = swiss.Text(true);
    EXPECT_TRUE(Contains(tabbed, "\t+1\t-1\t+\xBD\t")) << tabbed;
}

// In a Swiss page with ratings a rated player's row shows the rating, an unrated one an empty
// cell, never "0".
TEST(SwissTableTest, TheRatingCellIsEmptyForAnUnratedPlayer) {
    Built swiss = Build(SmallSwiss(), {{"Alpha, A", 2400}, {"Delta, D", 1950}});
    const std::string html = swiss.Html();
    EXPECT_EQ(tabletest::Occurrences(html, "<td>2400</td>"), 1) << html;
    EXPECT_EQ(tabletest::Occurrences(html, "<td>1950</td>"), 1) << html;
    EXPECT_FALSE(Contains(html, "<td>0</td>")) << html;
}

TEST(SwissTableTest, GamesWithoutRoundsHaveNoRoundColumns) {
    std::vector<Game> games = SmallSwiss();
    games[3].round = 0;
    Built swiss = Build(games);
    ASSERT_EQ(swiss.table->GetKindFlags(), KindSwiss);
    EXPECT_FALSE(static_cast<OpenTournament&>(*swiss.table).HasRounds());
    const std::vector<std::string> lines = Lines(swiss.Text());
    EXPECT_EQ(lines.size(), 2u + 5u);
    const std::string script = swiss.Script();
    EXPECT_TRUE(Contains(script, "var bFortschritt = false;\n"));
    EXPECT_TRUE(Contains(script, "var nColumns = 0;\n"));
    EXPECT_TRUE(Contains(script, "var data = new Array(\n\n\n\n\n0);\n"));
}

TEST(KnockoutTableTest, HeadingsNameTheLastRoundsAndNumberTheOthers) {
    Built ko = Build(Knockout(32, 5), {}, TableStyle::kDefaultTolerance, TournamentKnockout);
    ASSERT_EQ(ko.table->GetKindFlags(), KindKnockout);
    const std::string text = ko.Text();
    std::vector<std::string> headings;
    for (const std::int32_t id : {1081, 1082, 1083})
        headings.push_back(GetPlainMessageText(id).GetStr());
    headings.push_back(std::string(GetPlainMessageText(433).GetStr()) + " 2");
    headings.push_back(std::string(GetPlainMessageText(433).GetStr()) + " 1");
    std::size_t at = 0;
    for (const std::string& heading : headings) {
        const std::size_t found = text.find(heading + "\n" + std::string(heading.size(), '-'), at);
        ASSERT_NE(found, std::string::npos) << heading << "\n" << text;
        at = found + 1;
    }
    EXPECT_TRUE(Contains(text, "K0,k 1.0\nK16,k 0.0\n")) << text;
}

TEST(KnockoutTableTest, AFinalOfTwoGamesAndTheHtmlBracket) {
    std::vector<Game> games = Knockout(4, 1);
    games.push_back({"K0, k", "K2, k", 2, 2});
    games.push_back({"K2, k", "K0, k", 1, 2});
    Built ko = Build(games, {}, TableStyle::kDefaultTolerance, TournamentKnockout);
    EXPECT_TRUE(Contains(ko.Text(), "K0,k 1.5\nK2,k 0.5\n")) << ko.Text();
    EXPECT_TRUE(Contains(ko.Text(true), "K0,k\t1.5\nK2,k\t0.5\n"));
    const std::string html = ko.Html();
    EXPECT_TRUE(Contains(html, "<TD rowspan=2><FONT color=red>K0,k<BR><CENTER>1.5</CENTER>"))
        << html;
    ExpectTidy("ko.htm", html);
    // Ten players in three rounds: a bracket of 16 rows.
    Built ten = Build(Knockout(10, 3), {}, TableStyle::kDefaultTolerance, TournamentKnockout);
    auto& bracket = static_cast<KoSystemTournament&>(*ten.table);
    EXPECT_EQ(bracket.HtmlBracketSize(), 16);
    const std::string tenHtml = ten.Html();
    std::size_t rows = 0;
    for (std::size_t at = tenHtml.find("<TR>"); at != std::string::npos;
         at = tenHtml.find("<TR>", at + 1))
        ++rows;
    EXPECT_EQ(rows, 16u);
}

// The bracket is walked back from the final: each finalist's earlier match is found by the
// player, also for the first player the table met (the final listed first, a first-round game
// of others before the finalist's own).
TEST(KnockoutTableTest, EachFinalistKeepsItsOwnEarlierMatch) {
    Built ko =
        Build({{"Ace, A", "Cid, C", 2, 2}, {"Cid, C", "Dan, D", 2, 1}, {"Bo, B", "Ace, A", 0, 1}},
              {}, TableStyle::kDefaultTolerance, TournamentKnockout);
    ASSERT_EQ(ko.table->GetKindFlags(), KindKnockout);
    const std::string text = ko.Text();
    EXPECT_TRUE(Contains(text, "Ace,A 1.0\nCid,C 0.0\n")) << text;
    EXPECT_TRUE(Contains(text, "Bo,B 0.0\nAce,A 1.0\n")) << text;
    EXPECT_TRUE(Contains(text, "Cid,C 1.0\nDan,D 0.0\n")) << text;
}

// The page marks a match's winner in red: the first player with more points, else the second
// when the points are level above 0; a match without points marks nobody.
TEST(KnockoutTableTest, ThePageMarksEachMatchsWinner) {
    Built ko = Build({{"Ace, A", "Bo, B", 1, 1},
                      {"Cid, C", "Dan, D", 3, 1},
                      {"Eve, E", "Fay, F", 0, 1},
                      {"Gil, G", "Hal, H", 2, 1}},
                     {}, TableStyle::kDefaultTolerance, TournamentKnockout);
    ASSERT_EQ(ko.table->GetKindFlags(), KindKnockout);
    const std::string html = ko.Html();
    for (const char* red : {"Bo,B", "Fay,F", "Gil,G"})
        EXPECT_TRUE(Contains(html, std::string("<FONT color=red>") + red)) << red << html;
    for (const char* plain : {"Ace,A", "Cid,C", "Dan,D", "Eve,E", "Hal,H"}) {
        EXPECT_TRUE(Contains(html, plain)) << plain << html;
        EXPECT_FALSE(Contains(html, std::string("<FONT color=red>") + plain)) << plain << html;
    }
}

// A double round of three players whose ids (the order they first play in: C, B, A) differ
// from their standings (A, B, C): the n-th game of a pair is found in either colour, by ids or
// by standings, and a pair that met fewer times answers -1.
TEST(CrossTableGamesTest, TheNthGameOfAPairIsFoundByIdsOrByStandings) {
    Built table = Build({{"C, c", "B, b", 0},
                         {"A, a", "C, c", 2},
                         {"B, b", "A, a", 0},
                         {"B, b", "C, c", 2},
                         {"C, c", "A, a", 0},
                         {"A, a", "B, b", 2}});
    ASSERT_EQ(table.manager->GetStandings()[0].playerId, 2);
    ASSERT_EQ(table.manager->GetStandings()[2].playerId, 0);
    struct Case {
        int a, b, n;
        bool byStanding;
        std::int32_t game;
    };
    for (const Case& c : std::vector<Case>{{0, 1, 1, false, 1},
                                           {1, 0, 2, false, 4},
                                           {0, 1, 3, false, -1},
                                           {2, 0, 1, false, 2},
                                           {0, 2, 2, false, 5},
                                           {0, 1, 1, true, 3},
                                           {1, 0, 2, true, 6},
                                           {2, 1, 1, true, 1},
                                           {1, 2, 2, true, 4},
                                           {0, 2, 3, true, -1}})
        EXPECT_EQ(table.table->FindGameNumber(c.a, c.b, c.n, c.byStanding), c.game)
            << c.a << " " << c.b << " " << c.n << " " << c.byStanding;
}

TEST(SimulTableTest, OneGamePerGuestReadsFromTheMastersSide) {
    std::vector<Game> games;
    for (int i = 0; i < 20; ++i) {
        const std::string guest = "Guest" + std::to_string(i) + ", G";
        // Guest 0 wins with White; the master wins the rest with alternating colours.
        if (i == 0)
            games.push_back({guest, "Master, M", 2});
        else if (i % 2 != 0)
            games.push_back({"Master, M", guest, 2});
        else
            games.push_back({guest, "Master, M", 0});
    }
    Built simul = Build(games);
    ASSERT_EQ(simul.table->GetKindFlags(), KindSimul);
    const std::vector<std::string> lines = Lines(simul.Text());
    ASSERT_EQ(lines.size(), 2u + 20u);
    EXPECT_TRUE(Contains(lines[2], " - Guest0,G")) << lines[2];
    EXPECT_EQ(lines[2].substr(lines[2].size() - 5), " *0-1") << lines[2];
    EXPECT_EQ(lines[3].substr(lines[3].size() - 4), " 1-0") << lines[3];
    EXPECT_EQ(lines[4].substr(lines[4].size() - 5), " *1-0") << lines[4];
    const std::string html = simul.Html();
    EXPECT_TRUE(Contains(html, "<CENTER>Master,M against:</CENTER>")) << html;
    ExpectTidy("simul.htm", html);
}

TEST(SimulTableTest, TwoGamesPerGuestShowTheMatchStatistics) {
    Built simul = Build({{"Master, M", "Guest, G", 2},
                         {"Guest, G", "Master, M", 1},
                         {"Master, M", "Other, O", 0},
                         {"Other, O", "Master, M", 1}},
                        {{"Guest, G", 2100}});
    ASSERT_EQ(simul.table->GetKindFlags(), KindSimul);
    const std::string text = simul.Text();
    EXPECT_TRUE(Contains(text, "  2100   1.5 - 0.5    +1/-0/=1    75.00%\n")) << text;
    EXPECT_TRUE(Contains(text, "  xxxx   0.5 - 1.5    +0/-1/=1    25.00%\n")) << text;
    EXPECT_TRUE(Contains(simul.Html(), "<TD>1.5 - 0.5</TD>"));
    EXPECT_TRUE(Contains(simul.Text(true), "\t-\t\tGuest,G\t\t2100\t\t1.5 - 0.5"))
        << simul.Text(true);
}

TEST(ScheveningenTableTest, FourAgainstFourOverTwoCycles) {
    std::vector<Game> games;
    for (int cycle = 0; cycle < 2; ++cycle)
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b) {
                const std::string home = "Home" + std::to_string(a) + ", H";
                const std::string away = "Away" + std::to_string(b) + ", A";
                // Home0 beats Away0 in the first cycle and draws the second; Black wins
                // with the away side otherwise in cycle 1, draws in cycle 2.
                const int result = cycle == 1 ? 1 : a == 0 && b == 0 ? 2 : 0;
                games.push_back(cycle == 0 ? Game{home, away, result} : Game{away, home, result});
            }
    Built schev = Build(games, {}, TableStyle::kDefaultTolerance, TournamentScheveningen);
    ASSERT_EQ(schev.table->GetKindFlags(), KindScheveningen);
    auto& multi = static_cast<MultiTournament&>(*schev.table);
    EXPECT_EQ(multi.Cycles(), 2);
    ASSERT_EQ(multi.GetRowPlayers().size(), 4u);
    ASSERT_EQ(multi.GetColumnPlayers().size(), 4u);
    const std::vector<std::string> lines = Lines(schev.Text());
    // Title, blank line, five header lines (the last with four bars), four rows.
    ASSERT_EQ(lines.size(), 2u + 5u + 4u);
    EXPECT_EQ(std::count(lines[6].begin(), lines[6].end(), '|'), 4) << lines[6];
    // The away side wins three of four games of the first cycle: Away players rank first
    // and form the rows or the columns; some cell reads 1 then a half point.
    bool winThenDraw = false;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            winThenDraw = winThenDraw || multi.CellMarks(r, c) == "1\xBD";
    EXPECT_TRUE(winThenDraw) << schev.Text();
    ExpectTidy("schev.htm", schev.Html());
}

// After the first round each board's pair has met only each other: the pairs still form the
// two sides (each new pair seeds one player on either side), and every result sits in its
// pair's cell, seen from the row: the Home side won twice and drew once.
TEST(ScheveningenTableTest, TheFirstRoundsSeparateBoardsFormTheTwoSides) {
    const std::vector<Game> games = {
        {"Home1, H", "Away1, A", 2}, {"Away2, A", "Home2, H", 0}, {"Home3, H", "Away3, A", 1}};
    Built schev = Build(games, {}, TableStyle::kDefaultTolerance, TournamentScheveningen);
    ASSERT_EQ(schev.table->GetKindFlags(), KindScheveningen);
    auto& multi = static_cast<MultiTournament&>(*schev.table);
    ASSERT_EQ(multi.GetRowPlayers().size(), 3u);
    ASSERT_EQ(multi.GetColumnPlayers().size(), 3u);
    std::string marks;
    int filled = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const std::string cell = multi.CellMarks(r, c);
            if (cell != " ") {
                ++filled;
                marks += cell;
            }
        }
    EXPECT_EQ(filled, 3) << schev.Text();
    EXPECT_EQ(std::count(marks.begin(), marks.end(), '0'), 2) << schev.Text();
    EXPECT_EQ(std::count(marks.begin(), marks.end(), '\xBD'), 1) << schev.Text();
}

// A board pair of the first round that the later rounds tie to both sides takes the sides
// those rounds give it, though its own game came first: the Home players form the columns
// and the Away players the rows, each player once.
TEST(ScheveningenTableTest, ALaterRoundPlacesAPairItsOwnGameLeftOpen) {
    const std::vector<Game> games = {{"Home1, H", "Away1, A", 2},
                                     {"Home2, H", "Away2, A", 1},
                                     {"Away1, A", "Home2, H", 0, 2},
                                     {"Away2, A", "Home1, H", 1, 2}};
    Built schev = Build(games, {}, TableStyle::kDefaultTolerance, TournamentScheveningen);
    ASSERT_EQ(schev.table->GetKindFlags(), KindScheveningen);
    EXPECT_EQ(schev.Text(), "Club Cup Town  1977\n\n"
                            "            -----  Home1,H     1.5/2\n"
                            "            |  --  Home2,H     1.5/2\n"
                            "            |  |  \n"
                            " 1 Away2,A  \xBD  \xBD     1.0/2\n"
                            " 2 Away1,A  0  0     0.0/2\n");
}

// The same three boards read whole: the rows and columns as the pairs seed them, each cell
// from the row's side, and a rating where a player has one; a rated row player widens every
// row, a rated column player stands with his rating in the header.
TEST(ScheveningenTableTest, TheTextShowsEachSideWithTheRatingsItsPlayersHave) {
    const std::vector<Game> games = {
        {"Home1, H", "Away1, A", 2}, {"Away2, A", "Home2, H", 0}, {"Home3, H", "Away3, A", 1}};
    struct Case {
        std::vector<std::pair<std::string, int>> ratings;
        std::string text;
    };
    const std::vector<Case> cases = {{{},
                                      "Club Cup Town  1977\n\n"
                                      "            --------  Home1,H     1.0/1\n"
                                      "            |  -----  Home2,H     1.0/1\n"
                                      "            |  |  --  Away3,A     0.5/1\n"
                                      "            |  |  |  \n"
                                      " 1 Home3,H        \xBD     0.5/1\n"
                                      " 2 Away1,A  0           0.0/1\n"
                                      " 3 Away2,A     0        0.0/1\n"},
                                     {{{"Home2, H", 2200}},
                                      "Club Cup Town  1977\n\n"
                                      "            --------  Home1,H     1.0/1\n"
                                      "            |  -----  Home2,H  2200     1.0/1\n"
                                      "            |  |  --  Away3,A     0.5/1\n"
                                      "            |  |  |  \n"
                                      " 1 Home3,H        \xBD     0.5/1\n"
                                      " 2 Away1,A  0           0.0/1\n"
                                      " 3 Away2,A     0        0.0/1\n"},
                                     {{{"Away2, A", 2300}},
                                      "Club Cup Town  1977\n\n"
                                      "                  --------  Home1,H     1.0/1\n"
                                      "                  |  -----  Home2,H     1.0/1\n"
                                      "                  |  |  --  Away3,A     0.5/1\n"
                                      "                  |  |  |  \n"
                                      " 1 Home3,H              \xBD     0.5/1\n"
                                      " 2 Away1,A        0           0.0/1\n"
                                      " 3 Away2,A  2300     0        0.0/1\n"}};
    for (const Case& c : cases) {
        Built schev =
            Build(games, c.ratings, TableStyle::kDefaultTolerance, TournamentScheveningen);
        ASSERT_EQ(schev.table->GetKindFlags(), KindScheveningen);
        EXPECT_EQ(schev.Text(), c.text);
    }
}

// Names that could break out of an HTML attribute, a tag or the script.
TEST(CrossTableWritersTest, NamesAreEscapedInEveryPage) {
    const std::vector<Game> games = {{"Quote\"d, Q", "Less<than, L", 2, 1},
                                     {"</script>, X", "Quote\"d, Q", 1, 2},
                                     {"Less<than, L", "</script>, X", 0, 3}};
    for (const int type : {TournamentNone, TournamentSwiss, TournamentKnockout}) {
        std::vector<Game> used = games;
        if (type == TournamentSwiss)
            used.push_back({"Other, O", "Quote\"d, Q", 2, 4});
        Built built = Build(used, {}, TableStyle::kDefaultTolerance, type);
        const std::string html = built.Html();
        const std::string script = built.Script();
        SCOPED_TRACE(built.table->GetKindFlags());
        EXPECT_FALSE(Contains(html, "<than")) << html;
        EXPECT_TRUE(Contains(html, "Less&lt;than")) << html;
        EXPECT_FALSE(Contains(html, "</script>,")) << html;
        EXPECT_EQ(script.find("</script>"), script.rfind("</script>")) << script;
        EXPECT_FALSE(Contains(built.Text(), "&lt;"));
        ExpectTidy("escaped.htm", html);
        ExpectTidy("escaped_script.htm", script);
    }
}

// The script page, run by a headless browser, builds the same table as the static page.
TEST(CrossTableWritersTest, ScriptPagesRenderTheirTableInABrowser) {
    int status = 0;
    RunCommand("command -v chromium", status);
    ASSERT_EQ(status, 0) << "chromium is missing (package chromium)";
    std::vector<Built> tables;
    tables.push_back(Build(FourGameMatch()));
    tables.push_back(Build(SmallSwiss()));
    tables.push_back(TenPlayers(2476));
    for (const Built& built : tables) {
        const std::string path = WritePage("rendered.htm", built.Script());
        const std::string dom = RunCommand(
            "chromium --headless --no-sandbox --disable-gpu --dump-dom file://" + path, status);
        EXPECT_TRUE(Contains(dom, "<table")) << dom;
        EXPECT_TRUE(Contains(dom, built.manager->GetPlayerName(0).GetStr())) << dom;
        EXPECT_FALSE(Contains(dom, ">test<")) << dom;
    }
}

} // namespace
