// The tree settings: defaults, a round trip of every stored key, a reset, a group without
// "Name" and the option record of the import dialog.
#include "app/settings/treeparams.h"

#include "app/settings/rzconfig.h"
#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

namespace {

// The saved values 44, true and false each differ from the defaults 20, false and true, so a Load
// that did nothing would fail the checks on the second set.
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
    // This test never saves to "Other.ini". The value 7 is neither the default 20 nor the saved
    // 44, so the check tells a kept value from a reset and from a read of the first file.
    again.Load(folder.Entry("Other.ini"));
    EXPECT_EQ(again.Length, 7);
}

// Each member set below is changed away from the default checked first; a key left out of Load or
// Save would show its default in the second set.
TEST(TreeParams, DisplayKeysDefaultAndRoundTrip) {
    TreeParams params;
    EXPECT_TRUE(params.Stats);
    EXPECT_TRUE(params.Player);
    EXPECT_EQ(params.Name, SString("Ardenix"));
    EXPECT_FALSE(params.Transpositions);
    EXPECT_FALSE(params.RetroMoves);
    EXPECT_TRUE(params.Elos);
    EXPECT_FALSE(params.Next);
    EXPECT_TRUE(params.WSide);
    EXPECT_TRUE(params.BottomWin);
    EXPECT_EQ(params.Sort, 0);
    EXPECT_EQ(params.MinMaxDepth, 5);

    settingstest::ScratchFolder folder;
    params.Stats = false;
    params.White = params.Black = params.Wins = params.Losses = params.UseMarks = true;
    params.Player = false;
    params.Name = "Tal";
    params.Transpositions = params.RetroMoves = params.Next = true;
    params.Elos = params.WSide = params.BottomWin = false;
    params.Sort = 6;
    params.MinMaxDepth = 9;
    params.Save(folder.Entry("App.ini"));

    TreeParams again;
    again.Load(folder.Entry("App.ini"));
    EXPECT_FALSE(again.Stats);
    EXPECT_TRUE(again.White && again.Black && again.Wins && again.Losses && again.UseMarks);
    EXPECT_FALSE(again.Player);
    EXPECT_EQ(again.Name, SString("Tal"));
    EXPECT_TRUE(again.Transpositions && again.RetroMoves && again.Next);
    // The negated "or" demands that each of the three is false, just as the "and" checks above
    // demand that each flag is true.
    EXPECT_FALSE(again.Elos || again.WSide || again.BottomWin);
    EXPECT_EQ(again.Sort, 6);
    EXPECT_EQ(again.MinMaxDepth, 9);
}

TEST(TreeParams, GroupWithoutNameKeepsTheDefaultPlayer) {
    settingstest::ScratchFolder folder;
    {
        // The block ends this RZConfig's life before Load opens the same file through one of its
        // own.
        RZConfig config(folder.Entry("App.ini"));
        config.ResetGroup("Tree");
        config.WriteBool("Elos", false);
    }
    TreeParams params;
    params.Load(folder.Entry("App.ini"));
    // A false "Elos" (default true) proves that the group was found and read, so the name below
    // was kept although the load took effect.
    EXPECT_FALSE(params.Elos);
    EXPECT_EQ(params.Name, SString("Ardenix"));
}

TEST(TreeParams, OptionRecordCarriesTheImportKeys) {
    TreeParams params;
    params.Length = 33;
    params.InclVars = true;
    TreeOptions options;
    params.GetTreeOptions(options);
    EXPECT_EQ(options.length, 33);
    EXPECT_TRUE(options.includeVariations);
    EXPECT_TRUE(options.ecoLength);
    // Two fields change and includeVariations stays true, so all three values differ from the
    // defaults of the set that receives them.
    options.ecoLength = false;
    options.length = 12;
    TreeParams other;
    other.SetTreeOptions(options);
    EXPECT_EQ(other.Length, 12);
    EXPECT_FALSE(other.EcoLength);
    EXPECT_TRUE(other.InclVars);
}

} // namespace
