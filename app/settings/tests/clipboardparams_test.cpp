// The clipboard settings: defaults, a round trip through the settings file and the reset.
#include "app/settings/clipboardparams.h"

#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

namespace {

// A new set, a loaded set and a reset set are checked in turn, each built on the one before.
TEST(ClipboardParams, DefaultsRoundTripAndReset) {
    settingstest::ScratchFolder folder;
    ClipboardParams params;
    EXPECT_EQ(params.GameType, 0);
    EXPECT_EQ(params.PgnType, 1);
    EXPECT_EQ(params.PosType, 0);
    EXPECT_FALSE(params.WithHTML);
    // Each value is the opposite of its default or at least different from it, so the loaded set
    // cannot pass by keeping its own defaults.
    params.GameType = 1;
    params.PgnType = 0;
    params.PosType = 2;
    params.WithHTML = true;
    params.Save(folder.Entry("App.ini"));

    ClipboardParams again;
    again.Load(folder.Entry("App.ini"));
    EXPECT_EQ(again.GameType, 1);
    EXPECT_EQ(again.PgnType, 0);
    EXPECT_EQ(again.PosType, 2);
    EXPECT_TRUE(again.WithHTML);
    again.SetDefaults();
    EXPECT_EQ(again.PgnType, 1);
    EXPECT_FALSE(again.WithHTML);
}

} // namespace
