// The reference games by deepest common position, on a database of games written as SAN: the
// ranking deepest first, a transposition by one move pair, a line too short to match, games
// that cannot be loaded, a game filed twice, the cap of 8191 games, and the answers without an
// index, without a hit and for a partial hit.
#include "app/analysis/referencegamefinder.h"

#include "app/analysis/tests/analysistesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace analysistest;

struct Ranked {
    std::vector<std::int32_t> games;
    std::vector<std::int32_t> plies;
};

Ranked Rank(const char* line, ScriptedDatabase& database, int* answer = nullptr) {
    AnalysedGame analysed(line);
    ReferenceGameFinder finder(analysed.cursor);
    const int found = finder.FindReferenceGames(database);
    if (answer)
        *answer = found;
    Ranked ranked;
    if (found <= 0)
        return ranked;
    ranked.games.resize(static_cast<std::size_t>(found));
    ranked.plies.resize(static_cast<std::size_t>(found));
    EXPECT_EQ(finder.GetGameNumbers(ranked.games.data(), found), found);
    finder.GetMatchPlies(ranked.plies.data(), found);
    return ranked;
}

constexpr const char* kFrench = "e4 e6 d4 d5 Nc3 Nf6";

TEST(ReferenceGameFinder, RanksTheGamesByHowFarTheyFollowTheLine) {
    ScriptedDatabase database;
    database.File(1, "e4 e6 d4 c5", 2);
    database.File(2, "e4 e6 d4 d5 Nc3 Nf6 Bg5", 4);
    database.File(3, "e4 e6 Nf3 d5");
    database.File(4, "e3 e6 e4 d6 d4 d5 Bd3"); // the line after four plies, two plies late
    const Ranked ranked = Rank(kFrench, database);
    EXPECT_EQ(ranked.games, (std::vector<std::int32_t>{2, 4, 1, 3}));
    EXPECT_EQ(ranked.plies, (std::vector<std::int32_t>{6, 4, 3, -1}));
}

// Games that leave the line at the same ply keep the database's order among themselves.
TEST(ReferenceGameFinder, GamesLeavingAtTheSamePlyKeepTheirOrder) {
    ScriptedDatabase database;
    database.File(3, "e4 e6 d4 d5 Nc3 Bb4", 4);
    database.File(1, "e4 e6 d4 c5");
    database.File(2, kFrench);
    database.File(5, "e4 e6 d4 d5 Nc3 dxe4");
    database.File(4, "e4 e6 d4 d5 Nc3 c5");
    const Ranked ranked = Rank(kFrench, database);
    EXPECT_EQ(ranked.games, (std::vector<std::int32_t>{2, 3, 5, 4, 1}));
    EXPECT_EQ(ranked.plies, (std::vector<std::int32_t>{6, 5, 5, 5, 3}));
}

TEST(ReferenceGameFinder, ALineShorterThanThreePliesMatchesNothing) {
    ScriptedDatabase database;
    database.File(1, "e4 e6 d4", 1);
    const Ranked ranked = Rank("e4 e6", database);
    EXPECT_EQ(ranked.plies, (std::vector<std::int32_t>{-1}));
}

TEST(ReferenceGameFinder, GamesThatCannotBeLoadedKeepMinusOneAndAGameFiledTwiceIsListedTwice) {
    ScriptedDatabase database;
    database.File(5, kFrench, 6);
    database.numbers.push_back(5);
    database.numbers.push_back(99); // no such game
    const Ranked ranked = Rank(kFrench, database);
    EXPECT_EQ(ranked.games, (std::vector<std::int32_t>{5, 5, 99}));
    EXPECT_EQ(ranked.plies, (std::vector<std::int32_t>{6, 6, -1}));
}

TEST(ReferenceGameFinder, AKeyWithMoreGamesIsCutToItsFirst8191) {
    ScriptedDatabase database;
    database.File(1, "e4 e6 d4 d5", 4);
    database.numbers.assign(9000, 1);
    int answer = 0;
    Rank(kFrench, database, &answer);
    EXPECT_EQ(answer, ReferenceGameFinder::kMaxGames);
}

TEST(ReferenceGameFinder, NoIndexNoHitOrOnlyAPartialHitAnswerMinusOne) {
    ScriptedDatabase database;
    database.File(1, "e4 e6 d4 d5", 4);
    int answer = 0;
    database.index = false;
    Rank(kFrench, database, &answer);
    EXPECT_EQ(answer, -1);
    database.index = true;
    database.partial = true;
    Rank(kFrench, database, &answer);
    EXPECT_EQ(answer, -1);
    ScriptedDatabase empty;
    empty.File(1, "d4 d5");
    Rank(kFrench, empty, &answer);
    EXPECT_EQ(answer, -1);
}

// A caller's buffer holds n entries: of four ranked games, asking for two, three, four and five
// fills that many (four at most) and leaves the slots after them as they were.
TEST(ReferenceGameFinder, TheAnswersFillNoMoreSlotsThanAskedFor) {
    ScriptedDatabase database;
    database.File(1, "e4 e6 d4 c5", 2);
    database.File(2, kFrench, 4);
    database.File(3, "e4 e6 d4 d5 Nc3 Bb4");
    database.File(4, "e4 e6 Nf3 d5");
    AnalysedGame analysed(kFrench);
    ReferenceGameFinder finder(analysed.cursor);
    ASSERT_EQ(finder.FindReferenceGames(database), 4);
    const std::vector<std::int32_t> games{2, 3, 1, 4};
    const std::vector<std::int32_t> plies{6, 5, 3, -1};
    for (int n = 2; n <= 5; ++n) {
        const int filled = std::min(n, 4);
        std::vector<std::int32_t> numbers(6, 77);
        std::vector<std::int32_t> matches(6, 77);
        EXPECT_EQ(finder.GetGameNumbers(numbers.data(), n), filled);
        finder.GetMatchPlies(matches.data(), n);
        std::vector<std::int32_t> wantGames(games.begin(), games.begin() + filled);
        std::vector<std::int32_t> wantPlies(plies.begin(), plies.begin() + filled);
        wantGames.resize(6, 77);
        wantPlies.resize(6, 77);
        EXPECT_EQ(numbers, wantGames) << n << " asked";
        EXPECT_EQ(matches, wantPlies) << n << " asked";
    }
}

TEST(ReferenceGameFinder, ClearForgetsTheLine) {
    ScriptedDatabase database;
    database.File(1, kFrench, 6);
    AnalysedGame analysed(kFrench);
    ReferenceGameFinder finder(analysed.cursor);
    finder.Clear();
    EXPECT_EQ(finder.FindReferenceGames(database), -1);
    std::int32_t numbers[2] = {0, 0};
    EXPECT_EQ(finder.GetGameNumbers(numbers, 2), 0);
}

} // namespace
