// The older single-file database: appending, replacing by splicing, the two flags, the list
// of games to keep, raw copies between two such databases, and the external sort.
#include "app/db/legacy/rzfdatabase.h"

#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/db/files/filestatus.h"
#include "app/db/legacy/filerzf.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Exercises RzfDatabase on files in a scratch folder, from creation through appending, replacing,
// flagging and raw copying to sorting. RzfTestGame builds games from knight moves, Fill appends a
// numbered series of them, and White reads a name back to show which game sits at a number. Game
// numbers start at 1, while the kept list and the sorted order hold positions from 0. The sort
// tests compare the database's order with a plain in-memory sort that uses the same
// CompareHeaders.
int RzfSq(const char* name) {
    return (name[0] - 'a') * 8 + (name[1] - '1');
}

// The four knight moves lead back to the start position, so the cycle can be repeated for any
// length: 40 moves are ten rounds of it. The number of moves is what makes a stored game longer or
// shorter.
RZGame RzfTestGame(const char* white, int year, int eco, int moves) {
    RZGame game;
    game.header.record.kindWord = HeaderRecord::KindGame;
    game.header.whitePlayer = RZPlayer(SString(white));
    game.header.blackPlayer = RZPlayer(SString("Black, B"));
    int round = 0;
    int subRound = 0;
    game.header.tournament = RZTournament(SString("Event"), year, round, subRound);
    // The year goes above the low nine bits, which stay zero, so dates built here compare by year
    // alone.
    game.header.SetDate(year * 512);
    game.header.SetEco(std::uint32_t(eco));
    GameCursor cursor(&game);
    const char* shuffle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    for (int i = 0; i < moves; ++i) {
        const char* move = shuffle[i % 4];
        // RzfSq reads two characters, so move + 2 is the target square: "g1f3" gives 6 * 8 + 0 =
        // 48 and 5 * 8 + 2 = 42.
        EXPECT_EQ(cursor.AddMove(RzfSq(move), RzfSq(move + 2), 0, 0), 0);
    }
    return game;
}

// A failed load is reported but does not stop the test; the name then comes from whatever the
// header holds.
std::string White(RzfDatabase& database, int n) {
    GameHeader header;
    EXPECT_EQ(database.LoadHeader(n, &header), EC_OK) << n;
    return header.whitePlayer.GetLastName().GetStr();
}

class RzfDatabaseTest : public ::testing::Test {
protected:
    ScratchDir dir;
    SString path = dir.SPath("old.rzf");

    // Game n gets the name P(n - 1). The factors 7 and 5 share no divisor with 12, so up to twelve
    // games have distinct years and distinct ECO values, both out of append order: i = 1 gives
    // 1957 and 500, i = 2 gives 1952 and 1000.
    void Fill(RzfDatabase& database, int games) {
        for (int i = 0; i < games; ++i) {
            RZGame game = RzfTestGame(("P" + std::to_string(i)).c_str(), 1950 + (i * 7) % 12,
                                      (i * 5) % 12 * 100, 2);
            ASSERT_EQ(database.AppendGame(&game), 0);
        }
    }
};

TEST_F(RzfDatabaseTest, NewDatabaseHasNoGames) {
    RzfDatabase database(path, true, false);
    EXPECT_EQ(database.openError, EC_CREATED);
    EXPECT_TRUE(database.WasCreated());
    EXPECT_EQ(database.GetGameCount(), 0);
    EXPECT_EQ(database.OpenForWriting(), 0);
    EXPECT_EQ(database.AsRzfDatabase(), &database);
    EXPECT_EQ(database.EstimateBytes(10), 2000);
    GameHeader header;
    // A header cannot be stored without its game here: both calls answer 1, even on a writable
    // database.
    EXPECT_EQ(database.WriteHeader(1, &header), 1);
    int n = 0;
    EXPECT_EQ(database.AppendHeader(&n, &header), 1);
}

TEST_F(RzfDatabaseTest, MissingDatabaseCannotBeWritten) {
    RzfDatabase database(path, false, false);
    EXPECT_EQ(database.openError, EC_MISSING);
    EXPECT_EQ(database.OpenForWriting(), RzfDatabase::kNotWritable);
    RZGame game;
    EXPECT_EQ(database.AppendGame(&game), 1);
}

// The third constructor argument selects the temporary names. The path still says old.rzf, yet the
// files made are old.rxf and old.rxi. The inner scope closes the database before the folder is
// checked.
TEST_F(RzfDatabaseTest, TemporaryDatabaseUsesItsOwnExtensions) {
    {
        RzfDatabase database(path, true, true);
        RZGame game = RzfTestGame("Temp", 2001, 0, 1);
        ASSERT_EQ(database.AppendGame(&game), 0);
    }
    EXPECT_TRUE(std::filesystem::exists(dir.Path("old.rxf")));
    EXPECT_TRUE(std::filesystem::exists(dir.Path("old.rxi")));
    EXPECT_FALSE(std::filesystem::exists(dir.Path("old.rzf")));
}

TEST_F(RzfDatabaseTest, AppendedGamesComeBackAfterReopening) {
    {
        // Closed at the end of this scope, so the games below are read from the files by a second
        // object.
        RzfDatabase database(path, true, false);
        Fill(database, 3);
    }
    RzfDatabase database(path, false, false);
    ASSERT_EQ(database.openError, EC_OK);
    EXPECT_EQ(database.GetGameCount(), 3);
    for (int n = 1; n <= 3; ++n) {
        RZGame game;
        ASSERT_EQ(database.LoadGame(n, &game, 0), EC_OK);
        EXPECT_EQ(game.header.gameNumber, n);
        EXPECT_EQ(game.body.mainLine.count, 2);
        EXPECT_EQ(White(database, n), "P" + std::to_string(n - 1));
    }
    RZGame part;
    // Asks for one move of the two stored, so the loaded main line is shorter than the game in the
    // file.
    ASSERT_EQ(database.LoadGamePart(2, &part, 1, 0, false), EC_OK);
    EXPECT_EQ(part.body.mainLine.count, 1);
    EXPECT_GT(database.GetDiskSize(), 0u);
}

TEST_F(RzfDatabaseTest, ReplacingLongerWidensAndShorterKeepsTheOffsets) {
    RzfDatabase database(path, true, false);
    Fill(database, 3);
    FileRzf& file = *database.file;
    const std::int64_t third = file.GetGameOffset(3);
    // With three games, offset 4 is where the last one ends, which is also where the next append
    // would start.
    const std::int64_t end = file.GetGameOffset(4);

    RZGame longer = RzfTestGame("Longer", 1990, 0, 40);
    ASSERT_EQ(database.ReplaceGame(2, &longer), 0);
    // Everything behind game 2 has to move by the same distance, so the shift of game 3 must equal
    // the shift of the end; otherwise game 3 would be read from a wrong place.
    const std::int64_t grown = file.GetGameOffset(3) - third;
    EXPECT_GT(grown, 0);
    EXPECT_EQ(file.GetGameOffset(4), end + grown);
    EXPECT_EQ(White(database, 2), "Longer");
    EXPECT_EQ(White(database, 3), "P2");

    const std::int64_t thirdNow = file.GetGameOffset(3);
    RZGame shorter = RzfTestGame("S", 1990, 0, 1);
    ASSERT_EQ(database.ReplaceGame(2, &shorter), 0);
    // The shorter game stays in the room of the longer one and nothing behind it moves. Loading
    // must therefore stop at the game's own end, not at the next offset.
    EXPECT_EQ(file.GetGameOffset(3), thirdNow);
    RZGame back;
    ASSERT_EQ(database.LoadGame(2, &back, 0), EC_OK);
    EXPECT_EQ(back.body.mainLine.count, 1);
    EXPECT_EQ(White(database, 3), "P2");

    RZGame appended = RzfTestGame("New", 1990, 0, 1);
    // The number one past the last game, 4 with three games stored, appends instead of replacing;
    // 0 is refused below.
    ASSERT_EQ(database.ReplaceGame(4, &appended), 0);
    EXPECT_EQ(database.GetGameCount(), 4);
    EXPECT_EQ(White(database, 4), "New");
    // The scratch file and its index are gone.
    EXPECT_FALSE(std::filesystem::exists(dir.Path("old.RYF")));
    EXPECT_FALSE(std::filesystem::exists(dir.Path("old.ryi")));
    EXPECT_EQ(database.ReplaceGame(0, &appended), 1);
}

TEST_F(RzfDatabaseTest, FlagsAndTheListOfGamesToKeep) {
    RzfDatabase database(path, true, false);
    Fill(database, 4);
    EXPECT_EQ(database.SetDeleted(2, true), 0);
    EXPECT_EQ(database.ToggleDeleted(4), 0);
    EXPECT_EQ(database.ToggleDeleted(4), 0); // twice restores it
    EXPECT_EQ(database.ToggleSecondFlag(3), 0);
    EXPECT_EQ(database.SetDeleted(0, true), 1);
    EXPECT_EQ(database.SetDeleted(5, true), 1);
    int* kept = nullptr;
    int count = 0;
    // Deleted games are left out of a list of zero-based positions: of games 1 to 4 only game 2 is
    // marked, which leaves 0, 2 and 3. The caller owns the array and frees it with delete[].
    ASSERT_EQ(database.RemoveDeleted(&kept, &count, nullptr), 0);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(kept[0], 0);
    EXPECT_EQ(kept[1], 2);
    EXPECT_EQ(kept[2], 3);
    delete[] kept;
    GameHeader marked;
    ASSERT_EQ(database.ReadHeader(3, &marked), 0);
    // The second flag is the top bit of the extra word. It does not affect the kept list, where
    // game 3 still appears as position 2.
    EXPECT_EQ(marked.GetExtraWord(), 0x8000);
    // The games themselves are untouched by the flags.
    RZGame game;
    ASSERT_EQ(database.LoadGame(2, &game, 0), EC_OK);
    EXPECT_EQ(game.body.mainLine.count, 2);
}

TEST_F(RzfDatabaseTest, RawGamesAreCopiedBehindTheLastOne) {
    RzfDatabase source(dir.SPath("source.rzf"), true, false);
    Fill(source, 4);
    RzfDatabase target(path, true, false);
    Fill(target, 1);
    int last = 3;
    // Copies games 2 to 3, both ends included, so P1 and P2 land behind the target's own P0. With
    // the last number below the first, as in the call further down, the answer is 1.
    ASSERT_EQ(target.AppendRawGames(&source, 2, &last, nullptr), 0);
    EXPECT_EQ(target.GetGameCount(), 3);
    EXPECT_EQ(White(target, 1), "P0");
    EXPECT_EQ(White(target, 2), "P1");
    EXPECT_EQ(White(target, 3), "P2");
    last = 1;
    EXPECT_EQ(target.AppendRawGames(&source, 2, &last, nullptr), 1);
}

class RzfSortTest : public RzfDatabaseTest {
protected:
    // maxRunRecords is static and outlives the test, so a small value left here would carry over
    // into later tests.
    void TearDown() override { RzfDatabase::maxRunRecords = 0; }

    std::vector<int> Order(RzfDatabase& database, int criterion) {
        int count = -1;
        // The array belongs to the caller. The null check above the copy is needed because
        // EXPECT_NE lets the test run on.
        std::int32_t* order = database.GetSortedOrder(criterion, &count);
        EXPECT_NE(order, nullptr);
        std::vector<int> positions;
        if (order != nullptr)
            positions.assign(order, order + count);
        delete[] order;
        return positions;
    }
    std::vector<int> Expected(RzfDatabase& database, int criterion) {
        std::vector<GameHeader> headers(std::size_t(database.GetGameCount()));
        std::vector<int> positions;
        for (int i = 0; i < database.GetGameCount(); ++i) {
            database.LoadHeader(i + 1, &headers[std::size_t(i)]);
            positions.push_back(i);
        }
        // Stable, so equal headers would keep their order in the file.
        std::stable_sort(positions.begin(), positions.end(), [&](int a, int b) {
            return RzfDatabase::CompareHeaders(headers[std::size_t(a)], headers[std::size_t(b)],
                                               criterion);
        });
        return positions;
    }
};

TEST_F(RzfSortTest, EmptyDatabaseSortsToAnEmptyOrder) {
    RzfDatabase database(path, true, false);
    int count = -1;
    std::int32_t* order = database.GetSortedOrder(7, &count);
    // An empty result is still an allocated array that must be freed; the count starts at -1 to
    // show that 0 was written.
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(count, 0);
    delete[] order;
}

TEST_F(RzfSortTest, RunsAreMergedIntoTheOrderOfTheComparison) {
    RzfDatabase database(path, true, false);
    Fill(database, 12);
    // The resulting order must not depend on this setting, so each value is checked against the
    // same reference for every criterion.
    for (int runRecords : {0, 2, 1}) {
        RzfDatabase::maxRunRecords = runRecords;
        for (int criterion : {7, 1, 3}) {
            const std::vector<int> order = Order(database, criterion);
            EXPECT_EQ(order, Expected(database, criterion)) << runRecords << " " << criterion;
        }
    }
    // Checks the dates directly, since an error inside CompareHeaders would affect both the sort
    // and its reference alike. Positions count from 0, hence the + 1 when loading.
    const std::vector<int> byYear = Order(database, 7);
    GameHeader previous;
    for (std::size_t i = 0; i < byYear.size(); ++i) {
        GameHeader header;
        database.LoadHeader(byYear[i] + 1, &header);
        if (i > 0) {
            EXPECT_LE(previous.GetDate(), header.GetDate());
        }
        previous = header;
    }
    // No run file stays behind.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path("")))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives no fixed order, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"old.rzf", "old.rzi"}));
}

TEST(RzfCompareHeaders, Criteria) {
    auto header = [](const char* white, int year, const char* title, int round, int eco) {
        GameHeader h;
        h.record.kindWord = HeaderRecord::KindGame;
        h.whitePlayer = RZPlayer(SString(white));
        int r = 0;
        int s = 0;
        h.tournament = RZTournament(SString(title), year, r, s);
        h.SetRoundAndSubRound(std::uint8_t(round), 0);
        h.SetEco(std::uint32_t(eco));
        return h;
    };
    // Against a, the headers c, d and e differ in one field each: title, round and White. Only b
    // differs in two, year and ECO, so that a comes first under criterion 7 and b under 3 and 1.
    const GameHeader a = header("Adams", 1990, "Open", 1, 500);
    const GameHeader b = header("Adams", 2000, "Open", 1, 400);
    const GameHeader c = header("Adams", 1990, "Cup", 1, 500);
    const GameHeader d = header("Adams", 1990, "Open", 2, 500);
    const GameHeader e = header("Brown", 1990, "Open", 1, 500);
    EXPECT_TRUE(RzfDatabase::CompareHeaders(a, b, 7));  // older first
    EXPECT_TRUE(RzfDatabase::CompareHeaders(b, a, 3));  // newer first
    EXPECT_TRUE(RzfDatabase::CompareHeaders(b, a, 1));  // by ECO
    EXPECT_TRUE(RzfDatabase::CompareHeaders(c, a, 7));  // title
    EXPECT_TRUE(RzfDatabase::CompareHeaders(a, d, 7));  // round
    EXPECT_TRUE(RzfDatabase::CompareHeaders(a, e, 7));  // white player
    EXPECT_TRUE(RzfDatabase::CompareHeaders(a, e, 1));  // equal ECO: players
    // std::stable_sort needs a strict comparison: a header must never come before itself.
    EXPECT_FALSE(RzfDatabase::CompareHeaders(a, a, 7)); // equal sorts after
}

} // namespace
