// The results kept in a test-suite database: read back per position, one engine deleted with
// "BEST" moving to the next fastest solved entry, and every result deleted; a text and a game
// without moves are no positions, and a game without moves keeps its names in the report.
#include "app/autoplay/testsuitedatabase.h"
#include "app/autoplay/testsuiterunner.h"
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/editor/rztextitem.h"
#include "app/play/tests/playkerneltesthelpers.h"

#include <gtest/gtest.h>

namespace {

class TestSuiteDatabaseTest : public playtest::PlayKernelTest {
protected:
    void Add(RzgDatabase& database, const char* record) {
        RZGame game = rzgtest::GameOfMoves({"e2e4", "e7e5"});
        game.header.whitePlayer = RZPlayer(SString("Tal"));
        game.body.GetGameAnnotations().SetText(SString(record), 0, TestSuiteRunner::kRecordKey);
        game.body.GetGameAnnotations().SetMedals(TestSuiteRunner::kMedalUnsolved);
        game.header.SetExtraWord(TestSuiteRunner::kMedalUnsolved);
        ASSERT_EQ(database.AppendGame(&game), 0);
    }
    std::string RecordOf(RzgDatabase& database, int n, std::uint16_t& medals) {
        RZGame game;
        EXPECT_EQ(database.LoadGame(n, &game, 1), 0);
        medals = game.header.GetExtraWord();
        return game.body.GetGameAnnotations().GetText(TestSuiteRunner::kRecordKey).GetStr();
    }
};

TEST_F(TestSuiteDatabaseTest, DeletingTheFastestEngineMovesBestAndDeletingAllClearsTheGames) {
    RzgDatabase database(dir.SPath("Suite.rzh"), true, false);
    Add(database, "'Fast'   2s / 8     BEST,\n'Slow'   5s / 9,\n'Slower'   7s / 9\n");
    Add(database, "'Fast'   >600s\n");
    const std::vector<TestSuitePosition> positions = ReadTestSuitePositions(database, 600);
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_TRUE(positions[0].usable);
    EXPECT_STREQ(EngineResults::RowTitle(positions[0]), "Tal");
    EngineResults results;
    results.Collect(positions, false);
    ASSERT_EQ(results.GetItems().size(), 3u);

    DeleteTestResults(database, SString("Fast"), 600);
    std::uint16_t medals = 0;
    EXPECT_EQ(RecordOf(database, 1, medals), "'Slow'   5s / 9     BEST,\n'Slower'   7s / 9\n");
    EXPECT_EQ(medals, 0);
    EXPECT_EQ(RecordOf(database, 2, medals), "");
    EXPECT_EQ(medals, TestSuiteRunner::kMedalUnsolvedByAll);

    DeleteTestResults(database, SString(), 600);
    EXPECT_EQ(RecordOf(database, 1, medals), "");
    EXPECT_EQ(medals, 0);
}

// A text record and a game without moves are no test positions: their records are not read,
// and deleting every result leaves both as they were.
TEST_F(TestSuiteDatabaseTest, ATextAndAGameWithoutMovesAreLeftAlone) {
    RzgDatabase database(dir.SPath("Mixed.rzh"), true, false);
    Add(database, "'Fast'   2s / 8     BEST\n");
    RZTextItem text;
    text.SetTitle(SString("Notes"), 0);
    text.SetText(SString("Round one"), 0);
    ASSERT_EQ(database.AppendTextItem(&text), 0);
    RZGame empty;
    empty.body.GetGameAnnotations().SetText(SString("'Slow'   5s / 9\n"), 0,
                                            TestSuiteRunner::kRecordKey);
    ASSERT_EQ(database.AppendGame(&empty), 0);

    const std::vector<TestSuitePosition> positions = ReadTestSuitePositions(database, 600);
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_TRUE(positions[0].isGame);
    EXPECT_TRUE(positions[0].usable);
    EXPECT_FALSE(positions[1].isGame);
    EXPECT_FALSE(positions[1].usable);
    EXPECT_TRUE(positions[2].isGame);
    EXPECT_FALSE(positions[2].usable);
    EXPECT_STREQ(positions[2].record, "") << "the record of a game without moves is not read";

    DeleteTestResults(database, SString(), 600);
    std::uint16_t medals = 0;
    EXPECT_EQ(RecordOf(database, 1, medals), "");
    EXPECT_EQ(RecordOf(database, 3, medals), "'Slow'   5s / 9\n");
    GameHeader header;
    ASSERT_EQ(database.ReadHeader(2, &header), 0);
    EXPECT_EQ(header.record.Kind(), HeaderRecord::KindText) << "the text stays a text";
}

// A game without moves is no test position, yet the results report titles its row as any other:
// by its players' names, else by its tournament, else by its number.
TEST_F(TestSuiteDatabaseTest, AGameWithoutMovesIsTitledByItsNamesInTheReport) {
    RzgDatabase database(dir.SPath("Titles.rzh"), true, false);
    RZGame named;
    named.header.whitePlayer = RZPlayer(SString("Tal"));
    named.header.blackPlayer = RZPlayer(SString("Petrosian"));
    ASSERT_EQ(database.AppendGame(&named), 0);
    RZGame played;
    played.header.tournament = RZTournament(SString("Candidates"), SString("Curacao"), 0);
    ASSERT_EQ(database.AppendGame(&played), 0);
    RZGame unnamed;
    ASSERT_EQ(database.AppendGame(&unnamed), 0);

    const std::vector<TestSuitePosition> positions = ReadTestSuitePositions(database, 600);
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_FALSE(positions[0].usable);
    EXPECT_STREQ(EngineResults::RowTitle(positions[0]), "Tal - Petrosian");
    EXPECT_STREQ(EngineResults::RowTitle(positions[1]), "Candidates");
    EXPECT_STREQ(EngineResults::RowTitle(positions[2]), "Pos 3");
}

} // namespace
