// The cross-table settings: the default font size, a round trip and a reset.
#include "app/settings/tableparams.h"

#include "app/settings/rzconfig.h"
#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(TableParams, FontSizeDefaultsRoundTripsAndResets) {
    TableParams params;
    EXPECT_EQ(params.FontSize, 14);
    settingstest::ScratchFolder folder;
    params.FontSize = 20;
    params.Save(folder.Entry("App.ini"));

    TableParams again;
    again.Load(folder.Entry("App.ini"));
    EXPECT_EQ(again.FontSize, 20);
    again.SetDefaults();
    EXPECT_EQ(again.FontSize, 14);

    // A store without the group keeps the value.
    again.FontSize = 9;
    RZConfig empty(folder.Entry("Other.ini"));
    again.LoadFrom(empty);
    EXPECT_EQ(again.FontSize, 9);
}

} // namespace
