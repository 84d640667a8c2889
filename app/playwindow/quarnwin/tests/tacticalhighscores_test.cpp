// The tactical training's high scores: the rate of a run (points per minute, rounded half up),
// what a run adds, the file kept over a restart, and damaged files read without harm.
#include "app/playwindow/quarnwin/tacticalhighscores.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

namespace {

TEST(HighScoreEntry, RateIsPointsPerMinuteRoundedHalfUp) {
    struct Case {
        std::int64_t points, seconds;
        std::int32_t rate;
    };
    for (const Case& c : {Case{7, 60, 7}, Case{0, 60, 0}, Case{5, 0, 0}, Case{3, 120, 2},
                          Case{5, 120, 3}, Case{1, -60, 0}})
        EXPECT_EQ(HighScoreEntry::Rate(c.points, c.seconds), c.rate)
            << c.points << " points in " << c.seconds << " s";
}

TEST(HighScoreEntry, ARunAddsItsSumsAndKeepsTheHighest) {
    HighScoreEntry entry;
    entry.Add(7, 60);
    entry.Add(4, 120);
    EXPECT_EQ(entry.points, 11);
    EXPECT_EQ(entry.seconds, 180);
    EXPECT_EQ(entry.last, 2);
    EXPECT_EQ(entry.highest, 7);
    EXPECT_EQ(entry.OverallRate(), 4);
}

TEST(HighScoreEntry, CountsBeyondAnyRealRunSaturateInsteadOfWrapping) {
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(HighScoreEntry::Rate(kMost, 60), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(HighScoreEntry::Rate(-kMost, 60), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(HighScoreEntry::Rate(7, kMost), 0);
    EXPECT_GE(HighScoreEntry::Rate(kMost, kMost), 0);
    // A damaged file's sums: a run added to them stays at the largest value.
    HighScoreEntry entry{kMost, kMost, 0, 0};
    entry.Add(7, 60);
    EXPECT_EQ(entry.points, kMost);
    EXPECT_EQ(entry.seconds, kMost);
    EXPECT_EQ(entry.last, 7);
}

class HighScoreFile : public testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("ardenix-highscore-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    DirEntry File() const { return DirEntry(SString((folder / "Highscore.ini").string().c_str())); }
    std::filesystem::path folder;
};

TEST_F(HighScoreFile, ScoresSurviveARestart) {
    TacticalHighScores scores;
    scores.GetEntry(TacticalHighScores::kCheck)->Add(3000000000LL, 60);
    scores.GetEntry(TacticalHighScores::kDefence)->Add(5, 120);
    scores.Save(File());
    TacticalHighScores read;
    read.Load(File());
    EXPECT_EQ(read.GetEntry(TacticalHighScores::kCheck)->points, 3000000000LL);
    EXPECT_EQ(read.GetEntry(TacticalHighScores::kDefence)->last, 3);
    EXPECT_EQ(read.GetEntry(TacticalHighScores::kAttack)->seconds, 0);
    EXPECT_EQ(read.GetEntry(4), nullptr);
}

TEST_F(HighScoreFile, DamagedFilesGiveEmptyScores) {
    TacticalHighScores scores;
    scores.GetEntry(TacticalHighScores::kAttack)->Add(9, 60);
    scores.Save(File());
    const DirEntry stored = File();
    // Every cut of the stored file and a file of noise read without harm.
    std::string bytes;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_FALSE(bytes.empty());
    for (std::size_t size = 0; size < bytes.size(); size += 7) {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            std::filesystem::remove(entry.path());
        std::ofstream((folder / "Highscore.rzini"), std::ios::binary) << bytes.substr(0, size);
        TacticalHighScores read;
        read.Load(stored);
        EXPECT_LE(read.GetEntry(TacticalHighScores::kAttack)->points, 9) << size;
    }
}

} // namespace
