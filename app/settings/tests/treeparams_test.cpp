// The tree settings an import copies: defaults, a round trip and a reset.
#include "app/settings/treeparams.h"

#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(TreeParams, RoundTripAndDefaults) {
    settingstest::ScratchFolder folder;
    TreeParams params;
    EXPECT_EQ(params.Length, 20);
    EXPECT_FALSE(params.InclVars);
    EXPECT_TRUE(params.EcoLength);
    params.Length = 44;
    params.InclVars = true;
    params.EcoLength = false;
    params.Save(folder.Entry("App.ini"));

    TreeParams again;
    again.Load(folder.Entry("App.ini"));
    EXPECT_EQ(again.Length, 44);
    EXPECT_TRUE(again.InclVars);
    EXPECT_FALSE(again.EcoLength);
    again.SetDefaults();
    EXPECT_EQ(again.Length, 20);
    EXPECT_FALSE(again.InclVars);
    EXPECT_TRUE(again.EcoLength);

    // A file without the group keeps the values.
    again.Length = 7;
    again.Load(folder.Entry("Other.ini"));
    EXPECT_EQ(again.Length, 7);
}

} // namespace
