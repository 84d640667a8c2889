// The playing level kept in the settings store: the time-control keys with their stored types,
// the per-move time and the target rating survive saving the store to its file and loading it
// again; a missing group keeps every period.
#include "app/engines/searchsettings.h"
#include "app/settings/rzconfig.h"
#include "app/settings/rzengineconfigstore.h"
#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

using namespace ChessEngine64;

namespace {

// The stored type of the key in the group, -1 when the key is missing.
int StoredTypeOf(RZConfig& config, const char* group, const char* key) {
    const auto found = config.GetGroups().find(SString(group));
    if (found == config.GetGroups().end())
        return -1;
    const auto item = found->second.GetItems().find(SString(key));
    if (item == found->second.GetItems().end() || !item->second.GetValue())
        return -1;
    return static_cast<int>(item->second.GetValue()->GetType());
}

} // namespace

TEST(SearchSettingsStoreTest, TimeControlKeysKeepTheirStoredTypes) {
    settingstest::ScratchFolder folder;
    RZConfig config(folder.Entry("Level.ini"));
    SearchSettings settings;
    RZEngineConfigStore store(config);
    settings.Save(store);
    EXPECT_EQ(StoredTypeOf(config, "TimeControl", "TCType"),
              static_cast<int>(ConfigValueType::Int));
    EXPECT_EQ(StoredTypeOf(config, "TimeControl", "BlitzTime"),
              static_cast<int>(ConfigValueType::Long));
    EXPECT_EQ(StoredTypeOf(config, "TimeControl", "BlitzType"),
              static_cast<int>(ConfigValueType::Int));
    EXPECT_EQ(StoredTypeOf(config, "TimeControl", "AddBlitzMoveTime"),
              static_cast<int>(ConfigValueType::Long));
    EXPECT_EQ(StoredTypeOf(config, "TimeControl", "Tourn2PerMove"),
              static_cast<int>(ConfigValueType::Long));
    EXPECT_EQ(StoredTypeOf(config, "TimeControl", "Tourn2Moves"),
              static_cast<int>(ConfigValueType::Int));
    EXPECT_EQ(StoredTypeOf(config, "TimeControl", "UserTime"),
              static_cast<int>(ConfigValueType::Long));
    EXPECT_EQ(StoredTypeOf(config, "TimeControl", "RatedElo"),
              static_cast<int>(ConfigValueType::Int));
    // The blitz period's moves and the odds period's type are not kept.
    EXPECT_EQ(StoredTypeOf(config, "TimeControl", "BlitzMoves"), -1);
    EXPECT_EQ(StoredTypeOf(config, "TimeControl", "AddBlitzType"), -1);
}

TEST(SearchSettingsStoreTest, SaveAndLoadRoundTripThroughTheSettingsFile) {
    settingstest::ScratchFolder folder;
    const DirEntry path = folder.Entry("Level.ini");
    {
        SearchSettings tournament;
        const TimeControl periods[3] = {{540000, 100, 40, TimeControl::Tournament},
                                        {180000, 0, 20, TimeControl::Tournament},
                                        {90000, 3000, 1000, TimeControl::BlitzIncrement}};
        tournament.SetTimeControl(periods);
        tournament.PerMovePeriod.time = 1200;
        tournament.EloLimiterData.TargetElo = 1500;
        RZConfig config(path);
        RZEngineConfigStore store(config);
        tournament.Save(store);
        ASSERT_TRUE(config.Save());
    }
    RZConfig config(path);
    RZEngineConfigStore store(config);
    SearchSettings loaded;
    loaded.SetPlies(9);
    loaded.Load(store);
    EXPECT_EQ(loaded.Kind, kLevelPlies); // the kind is not stored
    EXPECT_EQ(loaded.ActivePeriods[0], (TimeControl{540000, 100, 40, TimeControl::Tournament}));
    EXPECT_EQ(loaded.ActivePeriods[2],
              (TimeControl{90000, 3000, 1000, TimeControl::BlitzIncrement}));
    EXPECT_EQ(loaded.PerMovePeriod.time, 1200);
    EXPECT_EQ(loaded.EloLimiterData.TargetElo, 1500);
    // Time factor from the first tournament period: 5400 s / 40 moves + 1 s.
    EXPECT_EQ(loaded.EloLimiterData.TimeFactor, 136);
}

TEST(SearchSettingsStoreTest, DefaultsKeepBlitzAndStoreTheFullStrength) {
    settingstest::ScratchFolder folder;
    RZConfig config(folder.Entry("Level.ini"));
    RZEngineConfigStore store(config);
    SearchSettings saved;
    saved.Save(store);
    SearchSettings loaded;
    loaded.Load(store);
    EXPECT_TRUE(loaded.IsBlitz());
    EXPECT_EQ(loaded.ActivePeriods[0], saved.ActivePeriods[0]);
    // The default target (no limit) lies above the depth ceiling: the full strength is kept.
    EXPECT_EQ(loaded.EloLimiterData.TargetElo, saved.EloLimiterData.GetRatedElo());
    EXPECT_NE(loaded.EloLimiterData.TargetElo, EloLimiter::kNoTarget);
}

TEST(SearchSettingsStoreTest, AMissingGroupKeepsEveryPeriod) {
    settingstest::ScratchFolder folder;
    RZConfig config(folder.Entry("Empty.ini"));
    std::int32_t type = 5;
    std::array<TimeControl, 2> blitz{{{100, 2, 3, 4}, {5, 6, 7, 1}}};
    std::array<TimeControl, 3> tournament{};
    tournament[1] = {9, 8, 7, 6};
    const auto blitzBefore = blitz;
    const auto tournamentBefore = tournament;
    ReadTimeControlSettings(config, type, blitz, tournament);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(blitz, blitzBefore);
    EXPECT_EQ(tournament, tournamentBefore);
}
