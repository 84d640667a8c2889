// The play settings: the stored bytes, a round trip, the friend mode's count, score and
// strength adjustment, and a stored score the counted games cannot have made.
#include "app/settings/playingparams.h"

#include "app/settings/rzconfig.h"
#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using settingstest::ByteWriter;
using settingstest::ReadWhole;
using settingstest::ScratchFolder;
using settingstest::StoreFile;

// Four fields are changed and the rest keep their defaults. All seventeen keys are expected in the
// file, so a field is stored even when it still has its default value.
TEST(PlayingParams, TheGroupIsByteExact) {
    ScratchFolder folder;
    PlayingParams params;
    params.FriendGames = 7;
    params.FriendScore = 9;
    params.SeriousElo = 2100;
    params.Tutor = false;
    params.Save(folder.Entry("App.ini"));

    ByteWriter area;
    area.Group("Playing");
    // Captures the writer by reference, so the calls below append to one area in the order they
    // are made. An entry is the type, then the value, then the key.
    const auto boolean = [&area](const std::string& key, bool value) {
        area.U8(1).U8(value ? 1 : 0).Str(key);
    };
    const auto integer = [&area](const std::string& key, std::int32_t value) {
        area.U8(8).I32(value).Str(key);
    };
    // Ints and longs are both written through I32 and differ just in the type byte, 8 against 6.
    // Changing a field's stored type therefore changes the file even when its value stays the
    // same.
    const auto longValue = [&area](const std::string& key, std::int32_t value) {
        area.U8(6).I32(value).Str(key);
    };
    // The calls follow the alphabetical order of the keys, which is the order in the file. A new
    // setting needs its line at its sorted place, as with TurnBoard before Tutor.
    integer("BlunderThresh", 80);
    boolean("CheckTablebase", true);
    boolean("Doubling", true);
    integer("Draw", 1);
    longValue("FriendGames", 7);
    longValue("FriendScore", 9);
    boolean("HandicapUseClock", false);
    integer("HintDepth", 4);
    boolean("MateWithLastMove", false);
    boolean("PermanentBrain", true);
    integer("Resign", 1);
    integer("SeriousElo", 2100);
    integer("SparringLevel", 0);
    boolean("SparringSignal", true);
    boolean("TurnBoard", true);
    boolean("Tutor", false);
    boolean("Unleashed", true);
    // The settings are saved under App.ini, but the bytes are found in App.rzini, the binary file
    // beside that name.
    EXPECT_EQ(ReadWhole(folder / "App.rzini"), StoreFile(area.bytes));
}

TEST(PlayingParams, RoundTripAndDefaults) {
    ScratchFolder folder;
    PlayingParams stored;
    stored.HintDepth = 6;
    stored.BlunderThresh = 150;
    stored.SparringLevel = 3;
    stored.SparringSignal = false;
    stored.MateWithLastMove = true;
    stored.CheckTablebase = false;
    stored.PermanentBrain = false;
    stored.Unleashed = false;
    // Twelve games allow up to 24 half points, so 13 passes the bound on loading and comes back
    // unchanged.
    stored.FriendGames = 12;
    stored.FriendScore = 13;
    stored.Resign = 0;
    stored.Draw = 2;
    stored.Doubling = false;
    stored.TurnBoard = false;
    stored.HandicapUseClock = true;
    stored.Save(folder.Entry("App.ini"));

    PlayingParams loaded;
    loaded.Load(folder.Entry("App.ini"));
    EXPECT_EQ(loaded.HintDepth, 6);
    EXPECT_EQ(loaded.BlunderThresh, 150);
    EXPECT_EQ(loaded.SparringLevel, 3);
    EXPECT_FALSE(loaded.SparringSignal);
    EXPECT_TRUE(loaded.MateWithLastMove);
    EXPECT_FALSE(loaded.CheckTablebase);
    EXPECT_FALSE(loaded.PermanentBrain);
    EXPECT_FALSE(loaded.Unleashed);
    EXPECT_EQ(loaded.FriendGames, 12);
    EXPECT_EQ(loaded.FriendScore, 13);
    EXPECT_EQ(loaded.Resign, 0);
    EXPECT_EQ(loaded.Draw, 2);
    EXPECT_FALSE(loaded.Doubling);
    EXPECT_FALSE(loaded.TurnBoard);
    EXPECT_TRUE(loaded.HandicapUseClock);
    // The reset also clears the friend mode's record, so the games counted so far are lost along
    // with the changed choices.
    loaded.SetDefaults();
    EXPECT_EQ(loaded.FriendGames, 0);
    EXPECT_EQ(loaded.SeriousElo, 1800);
    EXPECT_TRUE(loaded.Tutor);
}

// The friend mode's adjustment from the games counted and their score in half points.
struct FriendCase {
    const char* name;
    std::int32_t games;
    // In half points: a win adds 2 and a draw 1, so the full score is twice the number of games.
    std::int32_t score;
    int adjustment;
};

// GoogleTest finds this by the type's namespace and prints the case's name in a failure message
// instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const FriendCase& c) {
    return out << c.name;
}

class FriendAdjustment : public ::testing::TestWithParam<FriendCase> {};

// Sets the fields directly, without Load, so a score that Load would bound reaches the calculation
// as it stands.
TEST_P(FriendAdjustment, FollowsThePercentageDampedInTheFirstGames) {
    PlayingParams params;
    params.FriendGames = GetParam().games;
    params.FriendScore = GetParam().score;
    EXPECT_EQ(params.GetFriendAdjustment(), GetParam().adjustment);
}

// A score of 0 % is worth -700, and the first games take a part of it: one game a fifth, -140; two
// a quarter, -175; four a half, -350, which stops at -300. From five games on it counts in full.
// One half point in four games is 12.5 %, cut to 12: (1.536 - 7) x 100 = -546, and half of that is
// -273. Without games the result is 0 whatever the score.
INSTANTIATE_TEST_SUITE_P(
    Scores, FriendAdjustment,
    ::testing::Values(FriendCase{"NoGames", 0, 7, 0}, FriendCase{"TwoLost", 2, 0, -175},
                      FriendCase{"OneLost", 1, 0, -140},
                      FriendCase{"FourLostStopsAt300", 4, 0, -300},
                      FriendCase{"FourWithAHalfPoint", 4, 1, -273},
                      FriendCase{"FiveLostUndamped", 5, 0, -700},
                      FriendCase{"TenHalfScored", 10, 10, -59}, FriendCase{"AllWon", 10, 20, 580}),
    [](const ::testing::TestParamInfo<FriendCase>& info) { return info.param.name; });

// The handicap of a beginner's first game rounds the percentage where the adjustment cuts it.
class FriendHandicap : public ::testing::TestWithParam<FriendCase> {};

TEST_P(FriendHandicap, RoundsThePercentageThenDampsLikeTheAdjustment) {
    PlayingParams params;
    params.FriendGames = GetParam().games;
    params.FriendScore = GetParam().score;
    EXPECT_EQ(params.GetFriendHandicap(), GetParam().adjustment);
}

// The first scored case tells the two methods apart: cut to 16 %, it would give (2.048 - 7) x 100
// = -495 and a third of it -165, not -160.
INSTANTIATE_TEST_SUITE_P(
    Scores, FriendHandicap,
    ::testing::Values(FriendCase{"NoGames", 0, 7, 0},
                      // 16.7 % rounds to 17: (2.176 - 7) x 100 = -482, a third of it
                      FriendCase{"ThreeWithAHalfPointRoundsUp", 3, 1, -160},
                      FriendCase{"FourLostStopsAt300", 4, 0, -300},
                      // 33.3 % stays 33: (4.224 - 7) x 100 = -277
                      FriendCase{"SixWithFourHalfPoints", 6, 4, -277},
                      FriendCase{"AllWon", 10, 20, 580}),
    [](const ::testing::TestParamInfo<FriendCase>& info) { return info.param.name; });

// A game as the user's side with its result, and the half points it adds.
struct FriendGameCase {
    const char* name;
    // 0 is White and 1 is Black, the reverse of the colour that CountFriendGame takes.
    int side;
    // 0 means White won, 1 a draw and 2 Black won, whichever side the user had. CountFriendGame
    // takes 2 for White's win and 0 for Black's, so the two forms must not be mixed.
    int result;
    std::int32_t points;
};

std::ostream& operator<<(std::ostream& out, const FriendGameCase& c) {
    return out << c.name;
}

class FriendGames : public ::testing::TestWithParam<FriendGameCase> {};

// Starts from 3 games and 2 half points rather than from zero, so a method that set the fields
// instead of adding to them would fail.
TEST_P(FriendGames, CountTheGameAndTheUsersHalfPoints) {
    PlayingParams params;
    params.FriendGames = 3;
    params.FriendScore = 2;
    params.RecordFriendGame(GetParam().side, GetParam().result);
    EXPECT_EQ(params.FriendGames, 4);
    EXPECT_EQ(params.FriendScore, 2 + GetParam().points);
}

INSTANTIATE_TEST_SUITE_P(
    Results, FriendGames,
    ::testing::Values(FriendGameCase{"WhiteWins", 0, 0, 2}, FriendGameCase{"WhiteLoses", 0, 2, 0},
                      FriendGameCase{"BlackWins", 1, 2, 2}, FriendGameCase{"BlackLoses", 1, 0, 0},
                      FriendGameCase{"WhiteDraws", 0, 1, 1}, FriendGameCase{"BlackDraws", 1, 1, 1}),
    [](const ::testing::TestParamInfo<FriendGameCase>& info) { return info.param.name; });

// The play kernel's form: the user's colour 1 White, 0 Black, and the header's results.
TEST(PlayingParams, TheKernelsGameCountsByTheUsersColourAndTheHeadersResult) {
    PlayingParams params;
    // The four counted games bring 2 + 2 + 1 + 0 = 5 half points. The last call, with result 3,
    // must leave both the count and the score alone.
    params.CountFriendGame(1, 2); // user White, White won
    params.CountFriendGame(0, 0); // user Black, Black won
    params.CountFriendGame(0, 1); // a draw
    params.CountFriendGame(1, 0); // user White lost
    params.CountFriendGame(1, 3); // no result: not counted
    EXPECT_EQ(params.FriendGames, 4);
    EXPECT_EQ(params.FriendScore, 5);
    EXPECT_EQ(params.GetFriendStrength(), params.GetFriendAdjustment());
}

// A hand-edited file: a negative count, and a score above two half points a game that would
// make a percentage above 100 (and overflow on the way).
TEST(PlayingParams, AStoredScoreTheGamesCannotHaveMadeIsBounded) {
    ScratchFolder folder;
    // Writes the two keys as longs, the type the settings are stored with. The config object is
    // gone when the call returns, before Load opens the same path, and ResetGroup comes first so
    // that the second call starts the group afresh.
    const auto store = [&folder](std::int32_t games, std::int32_t score) {
        RZConfig config(folder.Entry("App.ini"));
        config.ResetGroup("Playing");
        config.WriteLong("FriendGames", games);
        config.WriteLong("FriendScore", score);
    };
    PlayingParams params;
    // Ten games can make at most 20 half points, so the score is brought down to 20. That is 100
    // %, worth (12.8 - 7) x 100 = 580.
    store(10, 2000000000);
    params.Load(folder.Entry("App.ini"));
    EXPECT_EQ(params.FriendScore, 20);
    EXPECT_EQ(params.GetFriendAdjustment(), 580);
    // The count of -4 becomes 0, and with no games the highest possible score is 0 too, so the 3
    // goes as well. The same object is loaded again, so the 10 and 20 from before must be
    // replaced.
    store(-4, 3);
    params.Load(folder.Entry("App.ini"));
    EXPECT_EQ(params.FriendGames, 0);
    EXPECT_EQ(params.FriendScore, 0);
    EXPECT_EQ(params.GetFriendAdjustment(), 0);
}

} // namespace
