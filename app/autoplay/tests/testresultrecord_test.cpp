// The result records of test positions: their exact text, reading them back, merging one
// engine's result, the "BEST" mark, the entry limit and the running summary.
#include "app/autoplay/testresultrecord.h"
#include "app/core/texts/messagecatalog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace TestResultRecord;

// Times are in hundredths of a second, so 1205 stands for 12.05s; the depth is narrowed to the 16
// bits that the entry holds.
TestResultEntry Solved(const char* name, int time, int depth) {
    return TestResultEntry{SString(name), time, static_cast<std::int16_t>(depth), false};
}

// The time given here need not reach the record: for an unsolved entry the text shows the limit,
// as ">600s".
TestResultEntry Unsolved(const char* name, int time) {
    return TestResultEntry{SString(name), time, 0, true};
}

// The fraction has two digits padded with zero, so 1205 gives "12.05s" and not "12.5s", while a
// whole 1200 drops it.
TEST(TestResultRecordTest, HundredthsAreWrittenWithTheFractionOnlyWhenNeeded) {
    EXPECT_STREQ(FormatHundredths(1234), "12.34s");
    EXPECT_STREQ(FormatHundredths(1200), "12s");
    EXPECT_STREQ(FormatHundredths(1205), "12.05s");
    EXPECT_STREQ(FormatHundredths(0), "0s");
}

TEST(TestResultRecordTest, RecordTextIsByteExactAndReadsBack) {
    // Gamma's 1200 beats Alpha's 1205 by five hundredths and takes the mark; its depth of 0 leaves
    // out the " / depth" part.
    const TestResultEntries entries{Solved("Alpha-64MB/Host", 1205, 10), Unsolved("Beta", 60000),
                                    Solved("Gamma", 1200, 0)};
    const SString text = FormatResultRecord(entries, 600);
    EXPECT_STREQ(text, "'Alpha-64MB/Host'   12.05s / 10,\n"
                       "'Beta'   >600s,\n"
                       "'Gamma'   12s     BEST\n");
    const TestResultEntries read = ParseResultRecord(text);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_STREQ(read[0].name, "Alpha-64MB/Host");
    EXPECT_EQ(read[0].time, 1205);
    EXPECT_EQ(read[0].depth, 10);
    EXPECT_FALSE(read[0].unsolved);
    EXPECT_TRUE(read[1].unsolved);
    // The limit of 600 seconds comes back as 60000 hundredths.
    EXPECT_EQ(read[1].time, 60000);
    EXPECT_EQ(read[2].time, 1200);
    EXPECT_EQ(read[2].depth, 0);
    // Stored records are parsed and written again when results change, so a round trip must not
    // alter a byte.
    EXPECT_STREQ(FormatResultRecord(read, 600), text);
}

TEST(TestResultRecordTest, ALoneEntryEarnsNoBestMark) {
    EXPECT_STREQ(FormatResultRecord({Solved("A", 100, 3)}, 600), "'A'   1s / 3\n");
    EXPECT_STREQ(FormatResultRecord({}, 600), "");
}

TEST(TestResultRecordTest, BrokenTokensLeaveTheEntryAtItsDefaults) {
    const TestResultEntries read = ParseResultRecord(SString("'A' junk,\n'B'   3s"));
    ASSERT_EQ(read.size(), 1u); // after a broken entry no comma follows, so reading ends
    // A name without a readable time stays unsolved, so it can't count as a solution of 0 seconds.
    EXPECT_TRUE(read[0].unsolved);
    EXPECT_EQ(read[0].time, 0);
    EXPECT_TRUE(ParseResultRecord(SString("not a record")).empty());
}

TEST(TestResultRecordTest, ARecordOfMoreThan500EntriesKeepsTheFirst500) {
    SString text;
    for (int i = 0; i < 520; ++i) {
        // The comma goes between entries, since the parser reads on only after one.
        if (i > 0)
            text += ",\n";
        text += "'E";
        text += SString(i);
        text += "'   5s";
    }
    const TestResultEntries read = ParseResultRecord(text);
    ASSERT_EQ(read.size(), kMaxEntries);
    EXPECT_STREQ(read.back().name, "E499");
    bool solvedByAny = false;
    // A full record turns the new engine away instead of pushing out an older entry.
    const SString merged = UpdateResultRecord(text, Solved("New", 100, 2), 600, false, solvedByAny);
    EXPECT_EQ(ParseResultRecord(merged).size(), kMaxEntries);
    EXPECT_EQ(std::string(merged.GetStr()).find("'New'"), std::string::npos);
}

TEST(TestResultRecordTest, MergingKeepsOtherEnginesAndReplacesInPlace) {
    bool solvedByAny = false;
    SString record = UpdateResultRecord(SString(), Solved("A", 500, 8), 600, false, solvedByAny);
    EXPECT_TRUE(solvedByAny);
    // B is appended after A, and its 300 against 500 gives it the mark.
    record = UpdateResultRecord(record, Solved("B", 300, 9), 600, false, solvedByAny);
    EXPECT_STREQ(record, "'A'   5s / 8,\n'B'   3s / 9     BEST\n");
    // Re-running A: its entry stays first; unsolved takes the time limit, the depth stays.
    record = UpdateResultRecord(record, Unsolved("A", 1), 600, false, solvedByAny);
    EXPECT_STREQ(record, "'A'   >600s,\n'B'   3s / 9     BEST\n");
    // The flag speaks for the whole record: A has just failed, but B's 3s entry still stands.
    EXPECT_TRUE(solvedByAny);
    record = UpdateResultRecord(record, Unsolved("B", 1), 600, false, solvedByAny);
    EXPECT_FALSE(solvedByAny);
    EXPECT_STREQ(record, "'A'   >600s,\n'B'   >600s\n");
}

// Replacing the results leaves this engine's entry alone, and the position counts as solved
// exactly when this engine solved it, whatever the record held.
TEST(TestResultRecordTest, ReplacedResultsAreThisEnginesAlone) {
    const SString held("'A'   5s / 8,\n'B'   3s / 9     BEST\n");
    bool solvedByAny = false;
    SString record = UpdateResultRecord(held, Solved("C", 200, 7), 600, true, solvedByAny);
    EXPECT_TRUE(solvedByAny);
    EXPECT_STREQ(record, "'C'   2s / 7\n");
    // Preset to true, so the false below shows that the call itself writes the flag.
    solvedByAny = true;
    record = UpdateResultRecord(held, Unsolved("C", 1), 600, true, solvedByAny);
    EXPECT_FALSE(solvedByAny);
    EXPECT_STREQ(record, "'C'   >600s\n");
}

// The apostrophe encloses names in the record, so one inside a title would end the name early; a
// backquote takes its place.
TEST(TestResultRecordTest, TitlesLoseTheirApostrophes) {
    EXPECT_STREQ(MakeEntryName(SString("O'Brien-64MB")), "O`Brien-64MB");
}

TEST(TestResultRecordTest, SummaryOfTheExample) {
    SetProgramMessageManager(nullptr);
    const SString expected = GetPlainMessageText(244) + ": 12 " + GetPlainMessageText(50050) +
                             " 20 = 60.0%. " + GetPlainMessageText(50049) + " = 5s / 12.50";
    // The averages are over the solved positions: 6000 / 12 is 500 hundredths, or 5s, and the
    // depths give 150 / 12 = 12.50.
    EXPECT_STREQ(FormatSummary(20, 12, 6000, 150), expected);
    // With nothing solved there is no average to divide out, so the text stops after the
    // percentage.
    EXPECT_STREQ(FormatSummary(3, 0, 0, 0),
                 GetPlainMessageText(244) + ": 0 " + GetPlainMessageText(50050) + " 3 = 0.0%.");
    // Without positions even the percentage has no divisor, and the summary is empty.
    EXPECT_STREQ(FormatSummary(0, 0, 0, 0), "");
}

} // namespace
