// The results of a test suite over its games: the order of the engines, deleting moves "BEST",
// and the spreadsheet report byte for byte.
#include "app/autoplay/engineresults.h"

#include <gtest/gtest.h>

namespace {

// Fills the fields most tests need; the tournament name and isGame keep their defaults unless a
// test sets them afterwards.
TestSuitePosition SuitePosition(int number, const char* white, const char* black,
                                const char* record) {
    TestSuitePosition position;
    position.number = number;
    position.whiteShort = SString(white);
    position.blackShort = SString(black);
    position.record = SString(record);
    return position;
}

// Without any entry the report has no engine columns but still one row for each position. The row
// label falls back to "Pos" and the number when both players are missing, and a single name stands
// without a dash.
TEST(EngineResultsTest, AnEmptySuiteGivesNoItemsAndTheBareReport) {
    EngineResults results;
    results.Collect({}, false);
    EXPECT_TRUE(results.GetItems().empty());
    const std::vector<TestSuitePosition> positions{SuitePosition(1, "", "", ""),
                                                   SuitePosition(2, "Tal", "", "")};
    EXPECT_STREQ(EngineResults::BuildReport(positions), "(Paste it into Excel)\t\r\n"
                                                        "Pos 1\t\r\n"
                                                        "Tal\t\r\n"
                                                        "Total time: \t\r\n"
                                                        "Total solved: \t\r\n");
}

// Fast needs 4 s for two solved positions, Slow and Tie 18 s each, so these two keep the order of
// the record. None solved nothing and comes last.
TEST(EngineResultsTest, MoreSolvedFirstThenLessTimeAndTiesKeepTheirOrder) {
    const std::vector<TestSuitePosition> positions{
        SuitePosition(1, "", "",
                      "'Slow'   9s / 5,\n'Fast'   2s / 5,\n'Tie'   9s / 5,\n'None'   >10s\n"),
        SuitePosition(2, "", "", "'Slow'   9s / 5,\n'Fast'   2s / 5,\n'Tie'   9s / 5\n")};
    EngineResults results;
    results.Collect(positions, false);
    ASSERT_EQ(results.GetItems().size(), 4u);
    EXPECT_STREQ(results.GetItems()[0].name, "Fast");
    EXPECT_STREQ(results.GetItems()[1].name, "Slow");
    EXPECT_STREQ(results.GetItems()[2].name, "Tie");
    EXPECT_STREQ(results.GetItems()[3].name, "None");
    EXPECT_EQ(results.GetItems()[1].depthSum, 10);
    // An unsolved entry adds its limit to the total: 10 s is 1000 hundredths. The second position
    // has no entry for this engine and adds nothing.
    EXPECT_EQ(results.GetItems()[3].totalTime, 1000);
    // The position is an index from 0, not the position's own number, which is 1 here.
    EXPECT_EQ(results.GetItems()[0].results[0].position, 0);
    EXPECT_EQ(results.DialogLines().size(), 8u);
}

// Two engines equal in solved positions and time stay in the order they first appeared, also
// with an engine of fewer solved positions behind them.
TEST(EngineResultsTest, EqualEnginesAheadOfAWeakerOneKeepTheirOrder) {
    // Weaker has the smallest total, 5 + 10 = 15 s against 18 s, but one solved position against
    // two. It must stay last, because the solved count is compared before the time.
    const std::vector<TestSuitePosition> positions{
        SuitePosition(1, "", "", "'First'   9s / 5,\n'Second'   9s / 5,\n'Weaker'   5s / 5\n"),
        SuitePosition(2, "", "", "'First'   9s / 5,\n'Second'   9s / 5,\n'Weaker'   >10s\n")};
    EngineResults results;
    results.Collect(positions, false);
    ASSERT_EQ(results.GetItems().size(), 3u);
    EXPECT_STREQ(results.GetItems()[0].name, "First");
    EXPECT_STREQ(results.GetItems()[1].name, "Second");
    EXPECT_STREQ(results.GetItems()[2].name, "Weaker");
}

// A totals 149 + 1000 = 1149 hundredths and B 250, with one solved position each. B has no entry
// in the second row and gets "n/a", which adds nothing to its total.
TEST(EngineResultsTest, ReportHasATabAfterEveryCellAndNaForMissingEntries) {
    TestSuitePosition tournamentOnly = SuitePosition(2, "", "", "'A'   >10s\n");
    tournamentOnly.tournament = SString("Dortmund");
    TestSuitePosition deleted = SuitePosition(3, "X", "Y", "'A'   1s");
    // Its record would give A another second and a second solved position; the expected totals
    // show that a position that is not a game is left out.
    deleted.isGame = false;
    const std::vector<TestSuitePosition> positions{
        SuitePosition(1, "Kasparov", "Karpov", "'A'   1.49s / 4,\n'B'   2.5s / 6     BEST\n"),
        tournamentOnly, deleted};
    // B solved as many in less total time, so it comes first.
    const SString expected = SString("(Paste it into Excel)\tB\tA\t\r\n") + "Kasparov - Karpov\t" +
                             EngineResults::TimeCell(250) + "\t" + EngineResults::TimeCell(149) +
                             "\t\r\n" + "Dortmund\tn/a\t" + EngineResults::TimeCell(1000) +
                             "\t\r\n" + "Total time: \t" + EngineResults::TimeCell(250) + "\t" +
                             EngineResults::TimeCell(1149) + "\t\r\n" +
                             "Total solved: \t1\t1\t\r\n";
    EXPECT_STREQ(EngineResults::BuildReport(positions), expected);
    // Hundredths are rounded to whole seconds.
    EXPECT_STREQ(EngineResults::TimeCell(149), EngineResults::TimeCell(100));
    // Half a second rounds up: 150 hundredths show as 2 seconds, while 149 above show as 1.
    EXPECT_STREQ(EngineResults::TimeCell(150), EngineResults::TimeCell(200));
}

// 166 × 60000 hundredths are 99600 seconds, which is 27 hours and 40 minutes. The hours must run
// on past 24 and not start again at 0.
TEST(EngineResultsTest, TimeCellsAreDurationsThatKeepTheirHours) {
    EXPECT_STREQ(EngineResults::TimeCell(500), "0:00:05");
    // 166 positions unsolved at 600 seconds each: more than a day.
    EXPECT_STREQ(EngineResults::TimeCell(166 * 60000), "27:40:00");
}

} // namespace
