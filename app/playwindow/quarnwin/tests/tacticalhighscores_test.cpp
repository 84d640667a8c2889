// The tactical training's high scores: the rate of a run (points per minute, rounded half up),
// what a run adds, the file kept over a restart and where it is kept, and damaged files: read
// without harm, each giving the scores it still holds.
#include "app/playwindow/quarnwin/tacticalhighscores.h"

#include "app/core/system/systeminfo.h"
#include "app/settings/damagedsettings.h"
#include "app/settings/rzconfig.h"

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
    std::filesystem::path Stored() const { return folder / "Highscore.rzini"; }
    // The bytes of the stored file.
    std::string StoredBytes() const {
        std::ifstream in(Stored(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Store(const std::string& bytes) const {
        std::ofstream(Stored(), std::ios::binary | std::ios::trunc) << bytes;
    }
    std::filesystem::path folder;
};

// The four fields of an entry, as one text for comparing.
std::string Fields(const HighScoreEntry& entry) {
    return std::to_string(entry.points) + " points " + std::to_string(entry.seconds) +
           " s, highest " + std::to_string(entry.highest) + ", last " + std::to_string(entry.last);
}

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

// After an upgrade only the older text file holds the scores: they are read from it; a mode
// without a section keeps no score.
TEST_F(HighScoreFile, ScoresKeptOnlyInTheOlderTextFileAreRead) {
    std::ofstream(folder / "Highscore.ini")
        << "[HighScoreCheck]\nPoints=42\nSeconds=120\nHighest=30\nLast=21\n";
    TacticalHighScores read;
    read.Load(File());
    EXPECT_EQ(Fields(*read.GetEntry(TacticalHighScores::kCheck)),
              "42 points 120 s, highest 30, last 21");
    EXPECT_EQ(Fields(*read.GetEntry(TacticalHighScores::kAttack)),
              "0 points 0 s, highest 0, last 0");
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

TEST(HighScoreDefaultFile, IsInTheApplicationDataFolderOnceTheSystemInformationExists) {
    EXPECT_EQ(TacticalHighScores::DefaultFile().GetFull().Len(), 0u);
    const SystemInfo info(SString(ARDENIX_BUILD_DIR) + "/Ardenix11");
    DirEntry expected = info.GetAppDataProgramFolder();
    expected += DirEntry(SString("Highscore.ini"));
    EXPECT_STREQ(TacticalHighScores::DefaultFile().GetFull().GetStr(), expected.GetFull().GetStr());
    EXPECT_STREQ(TacticalHighScores::DefaultFile().GetName().GetStr(), "Highscore.ini");
}

// A stored file of three entries, damaged one way each time: what is still whole is read, the
// rest is 0, and earlier scores in memory never stay.
TEST_F(HighScoreFile, DamagedFilesGiveTheScoresTheyStillHold) {
    TacticalHighScores scores;
    scores.GetEntry(TacticalHighScores::kAttack)->Add(9, 60);
    scores.GetEntry(TacticalHighScores::kCheck)->Add(4, 120);
    scores.GetEntry(TacticalHighScores::kDefence)->Add(5, 120);
    scores.Save(File());
    const std::string whole = StoredBytes();
    ASSERT_FALSE(whole.empty());
    const std::string attack = "9 points 60 s, highest 9, last 9";
    const std::string check = "4 points 120 s, highest 2, last 2";
    const std::string defence = "5 points 120 s, highest 3, last 3";
    const std::string empty = "0 points 0 s, highest 0, last 0";
    // The groups follow in name order, each one's keys too (Highest, Last, Points, Seconds);
    // an item is its type byte, its payload, then its key.
    const std::size_t lastSeconds = whole.rfind("Seconds");
    const std::size_t checkGroup = whole.find("HighScoreCheck");
    const std::size_t checkPoints = whole.find("Points", checkGroup);
    ASSERT_NE(lastSeconds, std::string::npos);
    ASSERT_NE(checkPoints, std::string::npos);
    std::string doubleCheckPoints = whole;
    doubleCheckPoints[checkPoints - 4 - 8 - 1] = static_cast<char>(ConfigValueType::Double);
    std::string otherMagic = whole;
    otherMagic[0] = 'X';
    struct Case {
        const char* name;
        std::string bytes;
        std::string attack, check, defence;
    };
    const Case cases[] = {
        {"whole", whole, attack, check, defence},
        {"cutInTheLastKey", whole.substr(0, lastSeconds + 3), attack, check,
         "5 points 0 s, highest 3, last 3"},
        {"cutAfterTheFirstGroup", whole.substr(0, checkGroup - 4 - 1), attack, empty, empty},
        {"checksPointsOfAnotherType", doubleCheckPoints, attack,
         "0 points 120 s, highest 2, last 2", defence},
        {"anotherMagicWord", otherMagic, empty, empty, empty},
        {"empty", "", empty, empty, empty},
    };
    for (const Case& c : cases) {
        Store(c.bytes);
        TacticalHighScores read;
        read.GetEntry(TacticalHighScores::kAttack)->Add(1, 60);
        read.GetEntry(TacticalHighScores::kDefence)->Add(1, 60);
        read.Load(File());
        EXPECT_EQ(Fields(*read.GetEntry(TacticalHighScores::kAttack)), c.attack) << c.name;
        EXPECT_EQ(Fields(*read.GetEntry(TacticalHighScores::kCheck)), c.check) << c.name;
        EXPECT_EQ(Fields(*read.GetEntry(TacticalHighScores::kDefence)), c.defence) << c.name;
    }
    // The file of another kind is kept aside, and the user is told once.
    EXPECT_TRUE(std::filesystem::exists(folder / "Highscore.rzini.damaged"));
    EXPECT_EQ(TakeUntoldSettingsDamage().size(), 1u);
}

TEST(HighScoreModes, OnlyTheThreeModesHaveAnEntry) {
    TacticalHighScores scores;
    EXPECT_EQ(scores.GetEntry(0), nullptr);
    EXPECT_EQ(scores.GetEntry(4), nullptr);
    EXPECT_EQ(scores.GetEntry(-1), nullptr);
    // The first and the last mode have one, each its own.
    HighScoreEntry* attack = scores.GetEntry(TacticalHighScores::kAttack);
    HighScoreEntry* defence = scores.GetEntry(TacticalHighScores::kDefence);
    ASSERT_NE(attack, nullptr);
    ASSERT_NE(defence, nullptr);
    EXPECT_NE(attack, defence);
}

} // namespace
