// The outside pairing program's exchange files, golden both ways: the players file, the short
// and long forms of the pairings file, the team-match lines, empty seats, results not played
// and forfeits; lines of other field counts are dropped.
#include "app/online/events/pairingfile.h"
#include "app/online/events/playercollector.h"
#include "app/online/events/tests/eventtesting.h"

#include <gtest/gtest.h>

namespace {

using namespace eventstest;

TEST(PlayersFile, WritesTheGoldenLinesAndReadsLastNamesWithRatings) {
    PlayerCollector list;
    list.FindOrAdd(SString("anna"), 2300, 0);
    list.FindOrAdd(SString("bert"), 0, 0);
    EXPECT_EQ(Text(WritePlayersFile(list)), ReadText("written-players.lst"));

    PlayerCollector read;
    read.FindOrAdd(SString("berg"), 1500, 0); // a listed player keeps his rating
    ReadPlayersFile(read, Sstr(ReadText("players.lst") + "\"short\";\"\"\n"));
    ASSERT_EQ(read.GetCount(), 4);
    EXPECT_EQ(read.Find(SString("Adams")), 1);
    EXPECT_EQ(read.GetRating(1), 2400);
    EXPECT_EQ(read.GetRating(0), 1500);
    EXPECT_EQ(read.GetRating(2), 0);
    EXPECT_EQ(read.Find(SString("short")), -1);
}

TEST(PairingsFile, ShortFormGoldenWithDrawsAndEmptySeats) {
    PlayerCollector list;
    for (const char* name : {"anna", "bert", "carl"})
        list.FindOrAdd(SString(name), 0, 0);
    TournamentRound round;
    round.pairings = {TournamentPairing{0, 1, kDrawn, 1, 0},
                      TournamentPairing{2, ByeIndex, kNotPlayed, 0, 0}};
    PairingFile file;
    file.FromRound(list, round);
    EXPECT_EQ(Text(file.Write()), ReadText("written-round.txt"));

    PairingFile read;
    read.Parse(Sstr(ReadText("written-round.txt")));
    ASSERT_EQ(read.boardLines.size(), 2u);
    const TournamentPairing draw = read.BoardPairing(list, 0);
    EXPECT_EQ(draw.white, 0);
    EXPECT_EQ(draw.black, 1);
    EXPECT_EQ(draw.result, kDrawn);
    EXPECT_EQ(read.BoardPairing(list, 1).result, kNotPlayed);
    // Beyond the list: an empty pairing.
    EXPECT_EQ(read.BoardPairing(list, 5).white, 0);
    EXPECT_EQ(read.BoardPairing(list, 5).result, kNotPlayed);
}

TEST(PairingsFile, LinesParseByFieldCount) {
    PlayerCollector list;
    list.FindOrAdd(SString("Adams"), 2400, 0);
    PairingLine line;
    line.Parse(SString("\"1\";\"\";\"\";\"7\";\"\";\"Adams,Mike\";\"0\";\"1\";\"H\""));
    ASSERT_TRUE(line.valid);
    EXPECT_EQ(line.numbers[0], 1);
    EXPECT_EQ(line.numbers[1], -1);
    EXPECT_EQ(line.numbers[3], 7);
    EXPECT_EQ(Text(line.blackLast), "Adams");
    EXPECT_EQ(Text(line.blackFirst), "Mike");
    EXPECT_EQ(line.result, kBlackWon);
    EXPECT_EQ(line.flags, PairingLine::kMarkH);
    const TournamentPairing bye = line.ToPairing(list);
    EXPECT_EQ(bye.white, ByeIndex);             // an empty white name
    EXPECT_EQ(bye.black, 0);                    // "Adams,Mike" finds "Adams"
    line.Parse(SString("a;b;c;d;e;f;g;h;i;j")); // ten fields
    EXPECT_FALSE(line.valid);
    // Unquoted fields read as well.
    line.Parse(SString(";;;;Cole;Dahl;r;r;k"));
    EXPECT_TRUE(line.valid);
    EXPECT_EQ(line.result, kDrawn);
    EXPECT_EQ(line.flags, PairingLine::kForfeit);
}

// A name field is the last name, then after a comma the first name up to a further comma; a
// name is written as "Last,First", or as the part that is set.
TEST(PairingsFile, NamesSplitAtTheirFirstTwoCommasAndJoinWhatIsSet) {
    PairingLine line;
    line.Parse(SString(";;;;Smith,John,Jr;Berg,Eva,II;r;r;"));
    ASSERT_TRUE(line.valid);
    EXPECT_EQ(Text(line.whiteLast), "Smith");
    EXPECT_EQ(Text(line.whiteFirst), "John");
    EXPECT_EQ(Text(line.blackLast), "Berg");
    EXPECT_EQ(Text(line.blackFirst), "Eva");
    PairingLine written;
    written.whiteFirst = SString("John");
    written.blackLast = SString("Berg");
    EXPECT_EQ(Text(written.Write()), R"("";"";"";"";"John";"Berg";"";"";"")");
    written.whiteLast = SString("Smith");
    written.blackFirst = SString("Eva");
    EXPECT_EQ(Text(written.Write()), R"("";"";"";"";"Smith,John";"Berg,Eva";"";"";"")");
}

TEST(PairingsFile, LongFormForfeitEndsInTwoMarksAndTeamMatchesGroupTheirBoards) {
    PlayerCollector list;
    list.FindOrAdd(SString("anna"), 0, 0);
    list.FindOrAdd(SString("bert"), 0, 0);
    list.SetTeamByName(0, SString("Lions"));
    list.SetTeamByName(1, SString("Tigers"));
    PairingLine line = PairingLine::FromPairing(list, TournamentPairing{0, 1, kNotPlayed, 0, 1});
    EXPECT_EQ(Text(line.Write()) + "\n", ReadText("written-long.txt"));

    PlayerCollector teamList;
    teamList.EnsureTeams();
    PairingFile file;
    file.Parse(Sstr(ReadText("round-teams.txt")));
    ASSERT_EQ(file.matchLines.size(), 1u);
    ASSERT_EQ(file.boardLines.size(), 2u); // the ten-field line is dropped
    EXPECT_EQ(file.matchLines[0].firstBoard, 0);
    const TournamentPairing board1 = file.MatchBoardPairing(teamList, 0, 0);
    EXPECT_EQ(Text(teamList.GetName(board1.white)), "anna");
    EXPECT_EQ(board1.result, kWhiteWon);
    EXPECT_EQ(Text(teamList.GetTeamName(board1.white)), "Lions");
    const TournamentPairing board2 = file.MatchBoardPairing(teamList, 0, 1);
    EXPECT_EQ(Text(teamList.GetName(board2.black)), "carl");
    EXPECT_EQ(teamList.GetTeams()->GetTeam(teamList.GetTeams()->Find(SString("lions")))->members,
              (std::vector<std::int32_t>{0, 3}));
    EXPECT_EQ(file.MatchBoardPairing(teamList, 0, 2).result, kNotPlayed);
    EXPECT_EQ(file.MatchBoardPairing(teamList, 1, 0).result, kNotPlayed);
    // The round read again lists no member twice.
    file.MatchBoardPairing(teamList, 0, 0);
    file.MatchBoardPairing(teamList, 0, 1);
    EXPECT_EQ(teamList.GetTeams()->GetTeam(teamList.GetTeams()->Find(SString("lions")))->members,
              (std::vector<std::int32_t>{0, 3}));
}

// Of two team matches each takes its own boards: a board beyond a match's last is empty and
// not the next match's first.
TEST(PairingsFile, EachTeamMatchTakesItsOwnBoardsOnly) {
    const std::string match =
        "\"M\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"Lions\";\"\";\"\";\"\";\"\";\"\";\"\";"
        "\"Tigers\";\"\";\"\";\"\";\"\";\"\"\n";
    const auto board = [](const std::string& white, const std::string& black) {
        return "\"B\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"" + white +
               "\";\"Lions\";\"\";\"\";\"\";\"\";\"\";\"" + black +
               "\";\"Tigers\";\"1\";\"0\";\"\";\"\"\n";
    };
    PairingFile file;
    file.Parse(Sstr(match + board("anna", "bert") + board("carl", "dora") + match +
                    board("emil", "fred")));
    ASSERT_EQ(file.matchLines.size(), 2u);
    PlayerCollector list;
    list.EnsureTeams();
    // The white player of the board, or "empty" for the empty pairing.
    const auto white = [&](std::int32_t m, std::int32_t b) {
        const TournamentPairing pairing = file.MatchBoardPairing(list, m, b);
        return pairing.result == kNotPlayed ? std::string("empty")
                                            : Text(list.GetName(pairing.white));
    };
    EXPECT_EQ(white(0, 0), "anna");
    EXPECT_EQ(white(0, 1), "carl");
    EXPECT_EQ(white(0, 2), "empty");
    EXPECT_EQ(white(1, 0), "emil");
    EXPECT_EQ(white(1, 1), "empty");
}

} // namespace
