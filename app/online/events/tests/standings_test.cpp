// Standings, result texts and the event page: shared places and where the listing ends,
// knock-out matches still open or decided, the team match line's side rule, round labels,
// and the event page byte for byte (and valid for tidy when it is installed).
#include "app/online/events/servertournament.h"
#include "app/online/events/tests/eventtesting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace eventstest;

TournamentPairing Game(std::int32_t white, std::int32_t black, std::int32_t result) {
    TournamentPairing pairing;
    pairing.white = white;
    pairing.black = black;
    pairing.result = result;
    return pairing;
}

TEST(IndividualStandings, SwissOfEightAfterFourDecisiveGamesListsTwoSharedPlaces) {
    RandomGenerator random(9);
    ServerTournament event(SString("td"), nullptr);
    event.SetRandom(&random);
    event.kind = KindSwiss;
    event.roundCount = 5;
    AddNumberedPlayers(event, 8);
    ASSERT_TRUE(event.Start());
    EXPECT_EQ(Text(event.GetStandingsText()), ""); // nobody has played
    TournamentRound& round = *event.GetRound(0);
    for (TournamentPairing& pairing : round.pairings)
        pairing.result = kWhiteWon;
    std::string winners;
    std::string losers;
    for (int i = 0; i < 8; ++i) {
        bool won = false;
        for (const TournamentPairing& pairing : round.pairings)
            won = won || pairing.white == i;
        (won ? winners : losers) +=
            (winners.empty() && won) || (losers.empty() && !won) ? "" : ", ";
        (won ? winners : losers) += "P" + std::to_string(i + 1);
    }
    EXPECT_EQ(Text(event.GetStandingsText()),
              "1.-4. " + winners + " 1.0\n5.-8. " + losers + " 0.0");
}

TEST(IndividualStandings, PlayersWithoutAGameAreLeftOutAndFortyEndAtTheBoundaryPastFour) {
    ServerTournament event(SString("td"), nullptr);
    event.kind = KindRoundRobin;
    AddNumberedPlayers(event, 40);
    ASSERT_TRUE(event.Start());
    event.currentRound = 0;
    TournamentRound& round = *event.GetRound(0);
    for (TournamentPairing& pairing : round.pairings)
        pairing.result = kNotPlayed;
    // One leader (a win), two tied second (draws), three tied fourth... built on round 1.
    round.pairings[0].result = kWhiteWon; // leader 1 point, his opponent 0
    round.pairings[1].result = kDrawn;    // two with 0.5
    round.pairings[2].result = kBlackWon; // one more with 1 point -> shares first
    round.pairings[3].result = kDrawn;
    const std::string text = Text(event.GetStandingsText());
    // 1.-2. (2 players), 3.-6. (4 draws): 6 >= 4 ends the listing before the losers.
    const std::string first = Text(event.GetPlayerName(round.pairings[0].white));
    EXPECT_EQ(text.rfind("1.-2. ", 0), 0u) << text;
    EXPECT_NE(text.find("\n3.-6. "), std::string::npos) << text;
    EXPECT_EQ(text.find("7."), std::string::npos) << text;
    EXPECT_NE(text.find(first), std::string::npos);

    // A single leader and two tied for second: three listed are fewer than four, so the
    // third place follows.
    round.pairings[2].result = kNotPlayed;
    round.pairings[3].result = kNotPlayed;
    round.pairings[4].result = kBlackWon;
    const std::string second = Text(event.GetStandingsText());
    EXPECT_NE(second.find("1.-2. "), std::string::npos) << second;
    round.pairings[4].result = kNotPlayed;
    const std::string third = Text(event.GetStandingsText());
    EXPECT_EQ(third.rfind("1. ", 0), 0u) << third;
    EXPECT_NE(third.find("\n2.-3. "), std::string::npos) << third;
    EXPECT_NE(third.find("\n4. "), std::string::npos) << third;
    // Players who have not played do not appear: 4 players have games.
    EXPECT_EQ(std::count(third.begin(), third.end(), '\n'), 2);
}

TEST(KnockoutStandings, OpenMatchesListBothAndDecidedOnesTheWinner) {
    ServerTournament event(SString("td"), nullptr);
    event.kind = KindKnockout;
    event.matchRule = MatchFirstToWins;
    AddNumberedPlayers(event, 2);
    ASSERT_TRUE(event.Start());
    event.GetPairing(0, 0)->result = kWhiteWon; // 1-0
    EXPECT_EQ(Text(event.GetStandingsText()), "P1\nP2");
    event.AddMatchGame(0, 0);
    event.GetRound(0)->GetNextGame()->pairings[0].result = kBlackWon; // P1 wins as Black: 2-0
    EXPECT_EQ(Text(event.GetStandingsText()), "P1");
    EXPECT_EQ(Text(event.GetRoundLabel(0)), "1.1");
    EXPECT_EQ(Text(event.GetPairingText(0, 0)), "P1-P2");
    EXPECT_EQ(Text(event.GetPairingText(0, 4)), "");
}

// A game against an empty seat counts for the player who is there, on either side; a knock-out
// match against a seat at the player count lists the player alone.
TEST(IndividualStandings, AGameAgainstAnEmptySeatCountsForThePlayerOnly) {
    ServerTournament event(SString("td"), nullptr);
    event.kind = KindRoundRobin;
    AddNumberedPlayers(event, 2);
    ASSERT_TRUE(event.Start());
    event.currentRound = 0;
    event.GetRound(0)->pairings = {Game(ByeIndex, 0, kBlackWon), Game(1, ByeIndex, kWhiteWon)};
    EXPECT_EQ(Text(event.GetStandingsText()), "1.-2. P1, P2 1.0");
}

TEST(KnockoutStandings, AMatchAgainstTheSeatAtThePlayerCountListsThePlayerAlone) {
    ServerTournament event(SString("td"), nullptr);
    event.kind = KindKnockout;
    event.matchRule = MatchFirstToWins;
    AddNumberedPlayers(event, 2);
    ASSERT_TRUE(event.Start());
    event.GetPairing(0, 0)->black = 2;
    EXPECT_EQ(Text(event.GetStandingsText()), "P1");
}

TEST(RoundLabels, ThirdGameOfRoundThreeIsThreeDotThree) {
    TournamentRound round;
    round.roundNumber = 3;
    round.gameNumber = 1;
    TournamentRound* third = round.AddNextGameRecord()->AddNextGameRecord();
    EXPECT_EQ(Text(third->GetLabel()), "3.3");
    round.gameNumber = 0;
    EXPECT_EQ(Text(round.GetLabel()), "3");
    round.roundNumber = 0;
    EXPECT_EQ(Text(round.GetLabel()), "");
}

// Teams A (a1, a2, a3) and B (b1, b2); on board 1 A's second member meets B's first, and A's
// first member does not play.
class TeamRoundText : public ::testing::TestWithParam<bool> {};

TEST_P(TeamRoundText, IsWrittenFromTheSideOfTheTeamWhoseFirstMemberPlayedBoardOne) {
    const bool bFirst = GetParam();
    ServerTournament event(SString("td"), nullptr);
    event.kind = KindSwiss;
    event.teams = 1;
    event.roundCount = 1;
    for (const char* name : {"a1", "a2", "b1", "b2", "a3"})
        event.GetPlayers().FindOrAdd(SString(name), 0, 0);
    TeamCollector& teams = event.GetPlayers().EnsureTeams();
    teams.boards = 2;
    teams.FindOrAdd(SString(bFirst ? "B" : "A"));
    teams.FindOrAdd(SString(bFirst ? "A" : "B"));
    const std::int32_t a = teams.Find(SString("A"));
    const std::int32_t b = teams.Find(SString("B"));
    for (int i = 0; i < 5; ++i)
        event.GetPlayers().SetTeam(i, (i < 2 || i == 4 ? a : b) + 1);
    // A's first member a1 does not play this round.
    teams.GetTeam(a)->members = {0, 1, 4};
    teams.GetTeam(b)->members = {2, 3};
    ASSERT_TRUE(event.CreateSchedule(5));
    TournamentRound& round = *event.GetRound(0);
    round.pairings = {Game(1, 2, kWhiteWon), Game(3, 4, kDrawn)};
    const std::string text = Text(event.GetTeamRoundText(0));
    if (bFirst)
        EXPECT_EQ(text, "B - A   0.5-1.5\n");
    else
        EXPECT_EQ(text, "");
}

INSTANTIATE_TEST_SUITE_P(Orders, TeamRoundText, ::testing::Values(true, false),
                         [](const auto& info) {
                             return info.param ? "BListedFirst" : "AListedFirst";
                         });

TEST(TeamStandings, MatchPointsThenBoardPoints) {
    ServerTournament event(SString("td"), nullptr);
    event.kind = KindSwiss;
    event.teams = 1;
    event.roundCount = 1;
    for (const char* name : {"a1", "a2", "b1", "b2"})
        event.GetPlayers().FindOrAdd(SString(name), 0, 0);
    event.GetPlayers().SetTeamByName(0, SString("A"));
    event.GetPlayers().SetTeamByName(1, SString("A"));
    event.GetPlayers().SetTeamByName(2, SString("B"));
    event.GetPlayers().SetTeamByName(3, SString("B"));
    event.GetPlayers().GetTeams()->boards = 2;
    ASSERT_TRUE(event.CreateSchedule(4));
    event.GetRound(0)->pairings = {Game(0, 2, kWhiteWon), Game(3, 1, kDrawn)};
    EXPECT_EQ(Text(event.GetStandingsText()), "1. A 2 (1.5)\n2. B 0 (0.5)");
}

TEST(CrossTable, IsWrittenFromTheTournamentsPlayersAndGames) {
    const CatalogTexts texts;
    ServerTournament event(SString("Anna"), nullptr);
    event.title = SString("Spring Swiss");
    event.kind = KindSwiss;
    event.roundCount = 3;
    for (const char* name : {"anna", "bert", "carl", "dora"})
        event.GetPlayers().FindOrAdd(SString(name), 2000, 0);
    ASSERT_TRUE(event.CreateSchedule(4));
    event.GetRound(0)->pairings = {Game(0, 2, kWhiteWon), Game(3, 1, kDrawn)};
    const std::string html = Text(event.GetCrossTableHtml());
    for (const char* name : {"anna", "bert", "carl", "dora", "Spring Swiss"})
        EXPECT_NE(html.find(name), std::string::npos) << name;
    EXPECT_NE(html.find("TD: Anna"), std::string::npos);
    // The drawn game's half points are written as references, and the page holds nothing but
    // ASCII: every viewer reads it whole, whatever his character set.
    EXPECT_NE(html.find("&#189;"), std::string::npos) << "the half point";
    EXPECT_TRUE(std::all_of(html.begin(), html.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
}

TEST(EventPage, IsByteExactWithTheStandingsAndValidForTidy) {
    ServerTournament event(SString("Anna"), nullptr);
    event.title = SString("Spring Swiss");
    event.kind = KindSwiss;
    event.roundCount = 9;
    event.clock = ClockParams(5, 2, 0);
    event.GetPlayers().FindOrAdd(SString("anna"), 0, 0);
    event.GetPlayers().FindOrAdd(SString("bert"), 0, 0);
    ASSERT_TRUE(event.CreateSchedule(2));
    *event.GetPairing(0, 0) = Game(0, 1, kWhiteWon);
    const std::string page = Text(event.GetEventPageHtml(5000));
    EXPECT_EQ(page, ReadText("eventpage.html"));
    const auto tidy = std::filesystem::path("/usr/bin/tidy");
    if (!std::filesystem::exists(tidy))
        FAIL() << "install the package tidy";
    const auto file = std::filesystem::temp_directory_path() /
                      ("ardenix-eventpage-" + std::to_string(::getpid()) + ".html");
    std::ofstream(file, std::ios::binary) << page;
    // tidy answers 0 (clean) or 1 (warnings only); 2 means errors.
    const int status =
        std::system(("/usr/bin/tidy -q -e " + file.string() + " 2>/dev/null").c_str());
    std::filesystem::remove(file);
    EXPECT_LT(WEXITSTATUS(status), 2);
}

// Teams A (a1, a2) and B (b1, b2); the first members meet on board 1, a1 with White: the team
// that had Black there, B, is named first, whichever team is listed first.
class TeamRoundFirstBoards : public ::testing::TestWithParam<bool> {};

TEST_P(TeamRoundFirstBoards, TheTeamWithBlackOnBoardOneIsNamedFirst) {
    const bool bFirst = GetParam();
    ServerTournament event(SString("td"), nullptr);
    event.kind = KindSwiss;
    event.teams = 1;
    event.roundCount = 1;
    for (const char* name : {"a1", "a2", "b1", "b2"})
        event.GetPlayers().FindOrAdd(SString(name), 0, 0);
    TeamCollector& teams = event.GetPlayers().EnsureTeams();
    teams.boards = 2;
    teams.FindOrAdd(SString(bFirst ? "B" : "A"));
    teams.FindOrAdd(SString(bFirst ? "A" : "B"));
    const std::int32_t a = teams.Find(SString("A"));
    const std::int32_t b = teams.Find(SString("B"));
    for (int i = 0; i < 4; ++i)
        event.GetPlayers().SetTeam(i, (i < 2 ? a : b) + 1);
    teams.GetTeam(a)->members = {0, 1};
    teams.GetTeam(b)->members = {2, 3};
    ASSERT_TRUE(event.CreateSchedule(4));
    TournamentRound& round = *event.GetRound(0);
    round.pairings = {Game(0, 2, kWhiteWon), Game(3, 1, kDrawn)};
    EXPECT_EQ(Text(event.GetTeamRoundText(0)), "B - A   0.5-1.5\n");
}

INSTANTIATE_TEST_SUITE_P(Orders, TeamRoundFirstBoards, ::testing::Values(true, false),
                         [](const auto& info) {
                             return info.param ? "BListedFirst" : "AListedFirst";
                         });

} // namespace
