// The tables of team events: a team match board by board, and the all-play-all and Swiss
// tables whose participants are teams.
#include "app/html/htmltextfile.h"
#include "app/tables/openteamtournament.h"
#include "app/tables/ribbenteamtournament.h"
#include "app/tables/tablestyle.h"
#include "app/tables/teamtournament.h"
#include "app/tables/tests/tablefixtures.h"
#include "app/tables/tourmanager.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>

namespace {

using tabletest::Contains;
using tabletest::Fill;
using tabletest::Game;

std::string TextOf(Tournament& table, bool tabbed = false) {
    std::string text;
    table.WriteTextTable(&text, tabbed);
    return text;
}

std::string HtmlOf(Tournament& table) {
    CHtmlTextFile page;
    table.WriteHtmlTable(page);
    return page.GetText();
}

// A four-board match of the teams Alpha and Beta; the last board's result is given.
std::unique_ptr<Tournament> FourBoards(CTourManager& manager, int lastBoard) {
    RZTournament event(SString("League"), SString("Town"), 1977u << 9);
    event.Type = TournamentTeam;
    manager.SetTournament(event);
    Fill(manager, {{"Alpha1, A", "Beta1, B", 2},
                   {"Beta2, B", "Alpha2, A", 0},
                   {"Alpha3, A", "Beta3, B", 1},
                   {"Beta4, B", "Alpha4, A", lastBoard}});
    for (int id = 0; id < manager.GetPlayerCount(); ++id)
        manager.SetPlayerAddition(
            id, Contains(manager.GetPlayerText(id).GetStr(), "Alpha") ? "Alpha" : "Beta");
    return manager.CreateTable(TableStyle(12));
}

TEST(TeamMatchTableTest, BoardsWithTheSecondTeamFirstAndTheMatchScore) {
    CTourManager manager;
    std::unique_ptr<Tournament> table = FourBoards(manager, 2);
    ASSERT_EQ(table->GetKindFlags(), KindTeamMatch);
    auto& match = static_cast<TeamTournament&>(*table);
    EXPECT_EQ(match.GetFirstTeam().size(), 4u);
    EXPECT_EQ(match.MatchScoreText(), "2.5 - 1.5");
    const std::string text = TextOf(*table);
    // Colours alternate by board; the team names keep the teams apart. Beta's player comes
    // first, the result read from his side.
    EXPECT_TRUE(Contains(text, "Beta1,B    - Alpha1,A    *0-1 \n")) << text;
    EXPECT_TRUE(Contains(text, "Beta2,B    - Alpha2,A    0-1 \n")) << text;
    EXPECT_TRUE(Contains(TextOf(*table, true), "\tBeta4,B\t\t-\t\tAlpha4,A\t\t1-0\t\n"));
    // The team match writes no HTML page.
    EXPECT_TRUE(HtmlOf(*table).empty());

    CTourManager running;
    std::unique_ptr<Tournament> unfinished = FourBoards(running, 3);
    EXPECT_TRUE(Contains(TextOf(*unfinished), "Beta4,B    - Alpha4,A    V \n"));
    EXPECT_EQ(static_cast<TeamTournament&>(*unfinished).MatchScoreText(), "2.5 - 0.5");
}

// Without team names the boards link the players: a new pair seeds both teams (White the
// first), and a substitute in a board's second game joins the team opposite the known player
// he meets, with Black or with White.
TEST(TeamMatchTableTest, WithoutNamesASubstituteJoinsTheTeamOppositeHisOpponent) {
    const struct {
        const char* name;
        Game lastGame;
    } cases[] = {
        {"SubstituteWithBlack", {"Beta3, B", "Alpha4, A", 0}},
        {"SubstituteWithWhite", {"Alpha4, A", "Beta3, B", 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTourManager manager;
        RZTournament event(SString("League"), SString("Town"), 1977u << 9);
        event.Type = TournamentTeam;
        manager.SetTournament(event);
        Fill(manager, {{"Alpha1, A", "Beta1, B", 2},
                       {"Alpha2, A", "Beta2, B", 2},
                       {"Alpha3, A", "Beta3, B", 2},
                       {"Beta1, B", "Alpha1, A", 0},
                       {"Beta2, B", "Alpha2, A", 1},
                       c.lastGame});
        std::unique_ptr<Tournament> table = manager.CreateTable(TableStyle(12));
        ASSERT_EQ(table->GetKindFlags(), KindTeamMatch);
        auto& match = static_cast<TeamTournament&>(*table);
        const auto names = [&manager](std::span<const int> team) {
            std::string text;
            for (const int id : team)
                text += std::string(manager.GetPlayerText(id).GetStr()) + " ";
            return text;
        };
        EXPECT_EQ(names(match.GetFirstTeam()), "Alpha1,A Alpha2,A Alpha3,A Alpha4,A ");
        EXPECT_EQ(names(match.GetSecondTeam()), "Beta1,B Beta2,B Beta3,B ");
        // The second team's player first on every board.
        EXPECT_TRUE(Contains(TextOf(*table), "Beta3,B    - Alpha4,A")) << TextOf(*table);
    }
}

std::vector<Game> TeamMatches(const std::vector<std::string>& teams,
                              const std::vector<int>& firstBoards) {
    std::vector<Game> games;
    for (std::size_t i = 0; i < teams.size(); ++i)
        for (std::size_t j = i + 1; j < teams.size(); ++j)
            for (const int result : firstBoards)
                games.push_back({teams[i], teams[j], result});
    return games;
}

TEST(TeamAllPlayAllTableTest, TwoTeamsShowPointsMarksAndMatchPoints) {
    CTourManager manager;
    Fill(manager, TeamMatches({"Alpha, ", "Beta, "}, {2, 2, 1, 0}), {}, true);
    std::unique_ptr<Tournament> table = manager.CreateTable(TableStyle(12));
    ASSERT_EQ(table->GetKindFlags(), KindAllPlayAll | KindTeams);
    const std::string text = TextOf(*table);
    EXPECT_TRUE(Contains(text, "2.5 - 1.5  ")) << text;
    EXPECT_TRUE(Contains(text, "1.5 - 2.5  ")) << text;
    // Two teams: a column for each of their games, numbered above, in place of a column a team.
    EXPECT_EQ(text, "  0\n"
                    "\n"
                    "           1234\n"
                    "1   Alpha  2.5 - 1.5    2.5/4\n"
                    "2   Beta   1.5 - 2.5    1.5/4\n"
                    "\n");
    const std::string html = HtmlOf(*table);
    EXPECT_TRUE(Contains(html, "<TD>11\xBD"
                               "0</TD><TD>02:00</TD>"))
        << html;
    EXPECT_TRUE(Contains(html, "<TD>00\xBD"
                               "1</TD><TD>00:02</TD>"))
        << html;
}

TEST(TeamAllPlayAllTableTest, SixTeamsMarkTheirOwnCells) {
    CTourManager manager;
    Fill(manager, TeamMatches({"T1, ", "T2, ", "T3, ", "T4, ", "T5, ", "T6, "}, {2, 1, 1, 0}), {},
         true);
    std::unique_ptr<Tournament> table = manager.CreateTable(TableStyle(12));
    ASSERT_EQ(table->GetKindFlags(), KindAllPlayAll | KindTeams);
    const std::string text = TextOf(*table);
    EXPECT_TRUE(Contains(text, "   ****    ")) << text;
    EXPECT_TRUE(Contains(text, "    1          2          3")) << text;
    EXPECT_TRUE(Contains(TextOf(*table, true), "   ****   \t"));
}

// Two rounds of a four-team Swiss event, four boards a match; without rounds every game
// is given none.
std::vector<Game> TwoSwissRounds(bool withRounds = true) {
    std::vector<Game> games;
    auto match = [&](const char* a, const char* b, std::vector<int> boards, int round) {
        for (const int result : boards)
            games.push_back({a, b, result, withRounds ? round : 0});
    };
    match("T1, ", "T2, ", {2, 2, 2, 0}, 1);
    match("T3, ", "T4, ", {1, 1, 1, 1}, 1);
    match("T1, ", "T3, ", {2, 1, 1, 0}, 2);
    match("T2, ", "T4, ", {0, 0, 1, 2}, 2);
    return games;
}

TEST(TeamSwissTableTest, RoundCellsSumTheBoardsOfEachMatch) {
    const std::vector<Game> games = TwoSwissRounds();
    CTourManager manager;
    Fill(manager, games, {}, true);
    std::unique_ptr<Tournament> table = manager.CreateTable(TableStyle(12));
    ASSERT_EQ(table->GetKindFlags(), KindSwiss | KindTeams);
    auto& open = static_cast<OpenTeamTournament&>(*table);
    ASSERT_TRUE(open.HasRounds());
    const std::string text = TextOf(*table);
    // T1 first: 3.0 - 1.0 against T2 in round 1, the opponent's row below.
    EXPECT_TRUE(Contains(text, "  1 T1  3.0 - 1.0 2.0 - 2.0  5.0/8\n")) << text;
    const std::string html = HtmlOf(*table);
    EXPECT_TRUE(Contains(html, "<TD valign=middle>3.0 - 1.0 ")) << html;
    EXPECT_TRUE(Contains(html, "<TD>03:01</TD>")) << html;
    // Every row, White's and Black's side of each match alike, with the standing of each
    // round's opponent on the line below.
    EXPECT_EQ(text, "  0\n"
                    "\n"
                    "        1         2         \n"
                    "  1 T1  3.0 - 1.0 2.0 - 2.0  5.0/8\n"
                    "        4         3         \n"
                    "  2 T4  2.0 - 2.0 2.5 - 1.5  4.5/8\n"
                    "        3         4         \n"
                    "  3 T3  2.0 - 2.0 2.0 - 2.0  4.0/8\n"
                    "        2         1         \n"
                    "  4 T2  1.0 - 3.0 1.5 - 2.5  2.5/8\n"
                    "        1         2         \n");
    EXPECT_TRUE(Contains(html, "<TD ALIGN=left><b>T2</b></TD>\n"
                               "<TD valign=middle>1.0 - 3.0 1</TD>\n"
                               "<TD valign=middle>1.5 - 2.5 2</TD>\n"
                               "<TD>00:04</TD><TD>2.5 / 8</TD>"))
        << html;
}

// Games without their rounds give a table of scores alone: a line a team.
TEST(TeamSwissTableTest, WithoutRoundsEachTeamIsOneLine) {
    CTourManager manager;
    Fill(manager, TwoSwissRounds(false), {}, true);
    std::unique_ptr<Tournament> table = manager.CreateTable(TableStyle(12));
    ASSERT_EQ(table->GetKindFlags(), KindSwiss | KindTeams);
    EXPECT_FALSE(static_cast<OpenTeamTournament&>(*table).HasRounds());
    EXPECT_EQ(TextOf(*table), "  0\n"
                              "\n"
                              "  1 T1   5.0/8\n"
                              "  2 T4   4.5/8\n"
                              "  3 T3   4.0/8\n"
                              "  4 T2   2.5/8\n");
}

} // namespace
