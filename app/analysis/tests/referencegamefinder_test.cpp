// The reference games by deepest common position, on a database of games written as SAN: the
// ranking deepest first, a transposition by one move pair, a line too short to match, games
// that cannot be loaded, a game filed twice, the cap of 8191 games, and the answers without an
// index, without a hit and for a partial hit.
#include "app/analysis/referencegamefinder.h"

#include "app/analysis/tests/analysistesthelpers.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace analysistest;

// A reference database whose index knows the final positions of its games' first plies, all
// under one key.
class ScriptedDatabase : public ReferenceDatabase {
public:
    static constexpr std::int32_t kKey = 7;

    bool HasPositionIndex() override { return index; }
    bool LookUpPosition(const std::uint8_t* packed, int, std::int32_t& key,
                        bool& isPartial) override {
        const std::string board(reinterpret_cast<const char*>(packed), kNibbleBoardSize);
        if (known.count(board) == 0)
            return false;
        key = kKey;
        isPartial = partial;
        return true;
    }
    int CountGames(std::int32_t key) override {
        return key == kKey ? static_cast<int>(numbers.size()) : -1;
    }
    bool ReadGameNumbers(std::int32_t key, int most, std::vector<std::int32_t>& out) override {
        if (key != kKey)
            return false;
        out.assign(numbers.begin(), numbers.begin() + std::min<std::size_t>(most, numbers.size()));
        return true;
    }
    bool LoadGame(std::int32_t number, int, RZGame& game) override {
        const auto found = games.find(number);
        if (found == games.end())
            return false;
        AnalysedGame made(found->second.c_str());
        game.body = made.game.body;
        return true;
    }
    // Files the game under the key; its position after `plies` plies enters the index.
    void File(std::int32_t number, const char* moves, int indexedPlies = -1) {
        games[number] = moves;
        numbers.push_back(number);
        if (indexedPlies >= 0) {
            AnalysedGame made(moves);
            made.cursor.GotoPly(indexedPlies);
            std::uint8_t packed[kNibbleBoardSize];
            PackNibbles(made.cursor.position->GetBoard().squares, packed);
            known.insert(std::string(reinterpret_cast<const char*>(packed), kNibbleBoardSize));
        }
    }

    std::map<std::int32_t, std::string> games;
    std::vector<std::int32_t> numbers;
    std::set<std::string> known;
    bool index = true;
    bool partial = false;
};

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
