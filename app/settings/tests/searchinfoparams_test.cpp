// The settings of one engine-output pane: its group, the line count it stores, the switch that
// is written but never read back, and the switch between one line and several.
#include "app/settings/searchinfoparams.h"

#include "app/settings/rzconfig.h"
#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

namespace {

// Pane 2 is the sole pane saved, so the file must hold SearchInfo2 and no SearchInfo0. Loading
// pane 0 from it then finds no group of its own and its switch stays false; a true would mean that
// one pane picks up another's settings.
TEST(SearchInfoParams, APaneReadsAndWritesTheGroupOfItsNumber) {
    settingstest::ScratchFolder folder;
    SearchInfoParams params(2);
    EXPECT_EQ(params.GetGroupName(), SString("SearchInfo2"));
    params.showRefutation = true;
    params.Save(folder.Entry("Engines.lay"));
    RZConfig config(folder.Entry("Engines.lay"));
    EXPECT_TRUE(config.OpenGroup(SString("SearchInfo2")));
    EXPECT_FALSE(config.OpenGroup(SString("SearchInfo0")));
    SearchInfoParams other(0);
    other.Load(folder.Entry("Engines.lay"));
    EXPECT_FALSE(other.showRefutation);
}

TEST(SearchInfoParams, MultiLineModeStoresItsCurrentCount) {
    settingstest::ScratchFolder folder;
    SearchInfoParams params(0);
    params.SetMultiLine(true);
    params.SetLineCount(4);
    params.evalTarget = true;
    params.Save(folder.Entry("Engines.lay"));
    {
        // The raw store is read first to prove that EvalTarget was written as true, so the false
        // after Load further down comes from Load passing over the key, not from a missing key.
        RZConfig config(folder.Entry("Engines.lay"));
        ASSERT_TRUE(config.OpenGroup(SString("SearchInfo0")));
        std::int32_t lines = 0;
        bool target = false;
        EXPECT_TRUE(config.ReadLong(SString("NAnalyseLines"), lines));
        EXPECT_TRUE(config.ReadBool(SString("EvalTarget"), target));
        EXPECT_EQ(lines, 4);
        EXPECT_TRUE(target);
    }
    SearchInfoParams again(0);
    again.Load(folder.Entry("Engines.lay"));
    // The stored 4 goes to the remembered count while lineCount stays 1: loading alone does not
    // put the pane in multi-line mode.
    EXPECT_EQ(again.multiLineCount, 4);
    EXPECT_EQ(again.lineCount, 1);
    EXPECT_FALSE(again.evalTarget);
}

TEST(SearchInfoParams, SwitchingLinesOffAndOnKeepsTheCount) {
    SearchInfoParams params(0);
    EXPECT_EQ(params.multiLineCount, 2);
    params.SetMultiLine(true);
    params.SetLineCount(4);
    params.SetMultiLine(false);
    EXPECT_EQ(params.lineCount, 1);
    EXPECT_EQ(params.multiLineCount, 4);
    params.SetMultiLine(true);
    EXPECT_EQ(params.lineCount, 4);
    // With several lines on, the count is held within 1 to 64: 65 becomes 64 and 0 becomes 1.
    params.SetLineCount(65);
    EXPECT_EQ(params.lineCount, 64);
    params.SetLineCount(0);
    EXPECT_EQ(params.lineCount, 1);
}

} // namespace
