// The playing and engine search settings: their defaults, a round trip through the settings
// file with the stored types, a file without the group, the reset, and the engine search
// group byte for byte.
#include "app/settings/enginesearchparams.h"
#include "app/settings/playingparams.h"

#include "app/settings/rzconfig.h"
#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using settingstest::ByteWriter;
using settingstest::ScratchFolder;

// The one file a save left in the folder.
std::filesystem::path OnlySavedFile(const ScratchFolder& folder) {
    // Stays an empty path when the folder is empty. With several files the last one visited would
    // win, and the order of a directory iteration is unspecified, so the caller must have saved
    // exactly one.
    std::filesystem::path found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        found = entry.path();
    return found;
}

TEST(PlayingParams, DefaultsRoundTripAndReset) {
    ScratchFolder folder;
    PlayingParams params;
    EXPECT_TRUE(params.Tutor);
    EXPECT_EQ(params.HintDepth, 4);
    EXPECT_EQ(params.BlunderThresh, 80);
    EXPECT_EQ(params.Resign, 1);
    EXPECT_EQ(params.Draw, 1);
    EXPECT_EQ(params.SeriousElo, 1800);
    EXPECT_TRUE(params.TurnBoard);
    EXPECT_FALSE(params.HandicapUseClock);
    EXPECT_TRUE(params.PermanentBrain);

    // Every value set here differs from its default, so a key that is not stored or not read back
    // shows up as the default in the second object. The score of 9 stays below the 24 half points
    // that 12 games allow, so the bound applied on loading does not touch it.
    params.Tutor = false;
    params.HintDepth = 30;
    params.BlunderThresh = 250;
    params.FriendGames = 12;
    params.FriendScore = 9;
    params.Resign = 2;
    params.Draw = 0;
    params.TurnBoard = false;
    params.PermanentBrain = false;
    params.Save(folder.Entry("App.ini"));

    // A second object does the loading, so the values checked can come from nowhere but the file.
    PlayingParams again;
    again.Load(folder.Entry("App.ini"));
    EXPECT_FALSE(again.Tutor);
    EXPECT_EQ(again.HintDepth, 30);
    EXPECT_EQ(again.BlunderThresh, 250);
    EXPECT_EQ(again.FriendGames, 12);
    EXPECT_EQ(again.FriendScore, 9);
    EXPECT_EQ(again.Resign, 2);
    EXPECT_EQ(again.Draw, 0);
    EXPECT_FALSE(again.TurnBoard);
    EXPECT_FALSE(again.PermanentBrain);

    // The friend-mode counts are longs, the choices ints.
    RZConfig config(folder.Entry("App.ini"));
    // The group has to be opened before the reads, which name just the key.
    config.OpenGroup("Playing");
    // Both start at 0, which is neither expected value, so a read that left its variable alone
    // would fail the comparisons below.
    std::int32_t games = 0;
    int resign = 0;
    EXPECT_TRUE(config.ReadLong("FriendGames", games));
    EXPECT_TRUE(config.ReadInt("Resign", resign));
    EXPECT_EQ(games, 12);
    EXPECT_EQ(resign, 2);

    again.SetDefaults();
    EXPECT_TRUE(again.TurnBoard);
    EXPECT_EQ(again.HintDepth, 4);
    EXPECT_EQ(again.FriendGames, 0);

    // A file without the group keeps the values.
    again.HintDepth = 7;
    // 7 is neither the default 4 nor the 30 saved earlier. Finding it afterwards rules out both a
    // silent reset and a read from the other file.
    again.Load(folder.Entry("Other.ini"));
    EXPECT_EQ(again.HintDepth, 7);
}

TEST(EngineSearchParams, TheGroupByteForByteAndItsRoundTrip) {
    ScratchFolder folder;
    EngineSearchParams params;
    EXPECT_FALSE(params.Refutations);
    EXPECT_FALSE(params.HistPieceTo);
    EXPECT_TRUE(params.HistPieceMv);
    // Both flags are turned away from their defaults while Refutations stays false, so the
    // expected bytes hold a mix of 0 and 1 and a swapped pair of keys would show.
    params.HistPieceTo = true;
    params.HistPieceMv = false;
    params.Save(folder.Entry("App.ini"));

    // Each entry is a type byte, here 1 for a flag, then the value byte, then the key. The keys
    // follow in alphabetical order, so a renamed or added flag may have to move as well.
    // HistPieceMv comes first with value 0, HistPieceTo next with 1.
    const auto bytes = settingstest::StoreFile(ByteWriter()
                                                   .Group("EngParams")
                                                   .U8(1)
                                                   .U8(0)
                                                   .Str("HistPieceMv")
                                                   .U8(1)
                                                   .U8(1)
                                                   .Str("HistPieceTo")
                                                   .U8(1)
                                                   .U8(0)
                                                   .Str("Refutations")
                                                   .bytes);
    EXPECT_EQ(settingstest::ReadWhole(OnlySavedFile(folder)), bytes);

    EngineSearchParams again;
    again.Load(folder.Entry("App.ini"));
    EXPECT_TRUE(again.HistPieceTo);
    EXPECT_FALSE(again.HistPieceMv);
    // The reset must undo loaded values too: both flags go back to what a new object had at the
    // start of the test.
    again.SetDefaults();
    EXPECT_TRUE(again.HistPieceMv);
    EXPECT_FALSE(again.HistPieceTo);
}

} // namespace
