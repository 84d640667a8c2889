// The process-wide base data: a new one holds the Cyrillic alphabet, and copies, made or
// assigned, hold their own alphabet.
#include "framework/base/zwbasedata.h"

#include <gtest/gtest.h>

namespace {

// The source is disabled only after both copies are made: if they shared its alphabet, they would
// stop being Greek with it.
TEST(ZWBaseData, CopiesMadeOrAssignedHoldTheirOwnAlphabet) {
    ZWBaseData cyrillic;
    ASSERT_TRUE(cyrillic.HasTranscriptData());
    EXPECT_TRUE(cyrillic.GetTranscriptData()->IsCyrillic());
    ZWBaseData greek;
    greek.GetTranscriptData()->SetToGreek();

    ZWBaseData made(greek);
    EXPECT_TRUE(made.GetTranscriptData()->IsGreek());
    ZWBaseData assigned;
    assigned = greek;
    EXPECT_TRUE(assigned.GetTranscriptData()->IsGreek());
    greek.GetTranscriptData()->Disable();
    EXPECT_TRUE(made.GetTranscriptData()->IsGreek()) << "a copy is its own";
    EXPECT_TRUE(assigned.GetTranscriptData()->IsGreek()) << "an assigned copy is its own";

    ZWBaseData& same = assigned;
    // Assigning to itself must not release the alphabet before it has been copied.
    assigned = same;
    EXPECT_TRUE(assigned.GetTranscriptData()->IsGreek()) << "assigned to itself, it stays";
    ZWBaseData none;
    // Without an alphabet there is nothing to copy from, so both ways of copying must allow for
    // it, and the assigned object gives up the one it had.
    none.transcriptData.reset();
    assigned = none;
    EXPECT_FALSE(assigned.HasTranscriptData());
    EXPECT_FALSE(ZWBaseData(none).HasTranscriptData());
}

} // namespace
