// The tournament version's settings: kept in memory only, back to their defaults on a reset,
// and the default PGN file in the user's data folder.
#include "app/settings/tournamentparams.h"

#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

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
    EXPECT_EQ(
        std::string(TournamentParams::GetDefaultPublishFile(DirEntry(SString("/home/ann/Ardenix/")))
                        .GetFull()
                        .GetStr()),
        "/home/ann/Ardenix/Textfile/Publish.pgn");
}

// Two entries of one run share a file, one dated line each; after the log is closed the next
// entry starts a file of a fresh name; nothing is written while the log file is off.
TEST(TournamentParams, TheLogWritesDatedLinesAndStartsAFreshFileAfterClosing) {
    settingstest::ScratchFolder folder;
    const DirEntry data(SString((folder.Path().string() + "/").c_str()));
    TournamentParams params;
    EXPECT_FALSE(params.WriteLog(SString("off"), data));
    params.logFile = true;
    ASSERT_TRUE(params.WriteLog(SString("Game 1: 1-0"), data));
    ASSERT_TRUE(params.WriteLog(SString("Game 2: 0-1"), data));
    const std::string first = params.GetLogPath().GetFull().GetStr();
    EXPECT_EQ(first.rfind(folder.Path().string() + "/Textfile/Log", 0), 0u) << first;
    EXPECT_EQ(first.substr(first.size() - 4), ".log");
    params.CloseLog();
    ASSERT_TRUE(params.WriteLog(SString("Game 3"), data));
    const std::string second = params.GetLogPath().GetFull().GetStr();
    EXPECT_NE(second, first);
    params.SetDefaults();

    std::ifstream log(first);
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    const std::regex dated(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} - Game 1: 1-0)");
    EXPECT_TRUE(std::regex_match(lines[0], dated)) << lines[0];
    EXPECT_NE(lines[1].find(" - Game 2: 0-1"), std::string::npos);
}

// A folder that cannot be made fails the open; the next entry tries again.
TEST(TournamentParams, AFailedOpenIsTriedAgain) {
    settingstest::ScratchFolder folder;
    const std::filesystem::path blocked = folder.Path() / "data";
    std::ofstream(blocked) << "a file where the folder belongs";
    TournamentParams params;
    params.logFile = true;
    const DirEntry data(SString((blocked.string() + "/").c_str()));
    EXPECT_FALSE(params.WriteLog(SString("lost"), data));
    std::filesystem::remove(blocked);
    EXPECT_TRUE(params.WriteLog(SString("kept"), data));
}

} // namespace
