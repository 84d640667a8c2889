// The tournament version's settings: kept in memory only, back to their defaults on a reset,
// and the default PGN file in the user's data folder.
#include "app/settings/tournamentparams.h"

#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(TournamentParams, NothingReachesTheSettingsFileAndAResetRestoresTheDefaults) {
    settingstest::ScratchFolder folder;
    TournamentParams params;
    params.operatingTime = 12;
    params.logFile = true;
    params.pgn = true;
    params.pgnFile = DirEntry(SString("/games/Match.pgn"));
    params.opponent = SString("Deep Thought");
    params.Save(folder.Entry("App.ini"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));

    params.SetDefaults();
    EXPECT_EQ(params.operatingTime, 0);
    EXPECT_FALSE(params.logFile);
    EXPECT_FALSE(params.pgn);
    EXPECT_EQ(params.pgnFile.GetFull().Len(), 0u);
    EXPECT_EQ(params.opponent.Len(), 0u);
}

TEST(TournamentParams, TheDefaultPgnFileLiesInTheUsersDataFolder) {
    EXPECT_EQ(std::string(TournamentParams::DefaultPgnFile(DirEntry(SString("/home/ann/Ardenix/")))
                              .GetFull()
                              .GetStr()),
              "/home/ann/Ardenix/Textfile/Publish.pgn");
}

} // namespace
