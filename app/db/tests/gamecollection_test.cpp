// Game collections: the form of an entry, enumeration, the entry limit, removal in order,
// whole databases counted from the database and collections built from library entries.
#include "app/db/collections/gamecollection.h"

#include "app/chess/gameheader.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

namespace {

// Keeps the numbers in the order given: nothing is sorted here, so a test passes them in the order
// it wants enumerated.
SortedLONGArr Games(std::initializer_list<std::int32_t> numbers) {
    SortedLONGArr games;
    for (std::int32_t n : numbers)
        games.Append(n);
    return games;
}

// Rewinds first, so the result does not depend on how far the item was read before; -1 marks the
// end and is not collected. The item is left at its end, so a caller that steps on by hand must
// rewind it.
std::vector<std::int32_t> Enumerate(GameCollectionItem& item) {
    std::vector<std::int32_t> numbers;
    item.Rewind();
    for (std::int32_t n = item.NextGame(); n != -1; n = item.NextGame())
        numbers.push_back(n);
    return numbers;
}

// Serves only to label entries: the tests using it create no database there, so counts and numbers
// must come from the entry itself.
const DirEntry kPath(SString("/data/a.rzh"));

struct FormCase {
    const char* name;
    std::vector<std::int32_t> games;
    // True when GetList() gives a list, false when the entry is held as a range.
    bool isList;
    std::int32_t count;
};

class GameCollectionItemForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(GameCollectionItemForm, RunsBecomeRangesOthersStayLists) {
    const FormCase& c = GetParam();
    SortedLONGArr games;
    for (std::int32_t n : c.games)
        games.Append(n);
    GameCollectionItem item(kPath, games);
    EXPECT_EQ(item.GetList() != nullptr, c.isList);
    EXPECT_EQ(item.GetGameCount(), c.count);
    EXPECT_EQ(Enumerate(item), c.games);
    // An exhausted item keeps answering -1 instead of starting over.
    EXPECT_EQ(item.NextGame(), -1);
    // Copied while the original stands at its end; Enumerate rewinds the copy, so this checks its
    // games, not its position.
    GameCollectionItem copy(item);
    EXPECT_EQ(Enumerate(copy), c.games);
}

// Only numbers rising by one become a range: 5, 6, 7 does, while 6, 5 is adjacent but falling and
// must come back in that order. A single number stays a list, and so does 7, 9, 10, although its
// tail is a run.
INSTANTIATE_TEST_SUITE_P(Forms, GameCollectionItemForm,
                         ::testing::Values(FormCase{"Run", {5, 6, 7}, false, 3},
                                           FormCase{"Descending", {6, 5}, true, 2},
                                           FormCase{"Single", {12}, true, 1},
                                           FormCase{"Gap", {7, 9, 10}, true, 3},
                                           FormCase{"LongRun", {7, 8, 9, 10}, false, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameCollectionItem, RewindRestartsAPartialEnumeration) {
    GameCollectionItem item(kPath, Games({3, 4, 5}));
    item.Rewind();
    EXPECT_EQ(item.NextGame(), 3);
    EXPECT_EQ(item.NextGame(), 4);
    // Two of the three games are already taken; Rewind answers 0 and the next game is 3 again, not
    // 5.
    EXPECT_EQ(item.Rewind(), 0);
    EXPECT_EQ(item.NextGame(), 3);
}

TEST(GameCollection, IgnoresEntriesBeyondTheLimit) {
    GameCollection collection;
    for (int i = 0; i < GameCollection::kMaxEntries; ++i)
        collection.AddGames(kPath, Games({i + 1}));
    // The collection is full now, so each of the three ways to add an entry must leave it
    // unchanged.
    collection.AddWholeDatabase(kPath);
    collection.AddGames(kPath, Games({1, 2}));
    collection.AddRange(kPath, 1, 2);
    EXPECT_EQ(collection.GetCount(), GameCollection::kMaxEntries);
    // The count alone would miss a last entry overwritten by the whole database, so that entry is
    // checked too.
    EXPECT_FALSE(collection.GetAt(GameCollection::kMaxEntries - 1).IsWholeDatabase());
}

TEST(GameCollection, RemoveDatabaseKeepsTheOrderOfTheOthers) {
    GameCollection collection;
    const DirEntry other(SString("/data/b.rzh"));
    // The entries hold games 10, 20, 30, 40 and 50; the second and fourth belong to the other
    // database.
    for (int i = 1; i <= 5; ++i)
        collection.AddGames(i == 2 || i == 4 ? other : kPath, Games({i * 10}));
    collection.RemoveDatabase(other);
    ASSERT_EQ(collection.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        collection.GetAt(i).Rewind();
        // Games 10, 30 and 50 remain, so i = 1 gives (2 * 1 + 1) * 10 = 30.
        EXPECT_EQ(collection.GetAt(i).NextGame(), (2 * i + 1) * 10);
    }
    GameCollection copy;
    copy.CopyFrom(collection);
    // Clearing the source after the copy shows that the copy owns its entries: its third one still
    // yields 50.
    collection.Clear();
    EXPECT_EQ(collection.GetCount(), 0);
    EXPECT_EQ(copy.GetCount(), 3);
    copy.GetAt(2).Rewind();
    EXPECT_EQ(copy.GetAt(2).NextGame(), 50);
}

// Gives each test a fresh manager and a database of six games. The writing RzgDatabase is local to
// SetUp, so it has ended before a test opens the file.
class GameCollectionDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        SetDBManager(std::make_unique<DBManager>());
        RzgDatabase db(dir.SPath("games.rzh"), true, false);
        for (unsigned i = 0; i < 6; ++i) {
            RZGame game = rzgtest::MakeGame(i + 1, 12);
            ASSERT_EQ(db.AppendGame(&game), 0);
        }
    }
    void TearDown() override { SetDBManager(nullptr); }
    DirEntry Path() const { return DirEntry(dir.SPath("games.rzh")); }
    ScratchDir dir;
};

TEST_F(GameCollectionDatabase, AWholeDatabaseEnumeratesEveryGame) {
    GameCollection collection;
    collection.AddWholeDatabase(Path());
    GameCollectionItem& item = collection.GetAt(0);
    EXPECT_TRUE(item.IsWholeDatabase());
    EXPECT_EQ(item.GetGameCount(), 6);
    EXPECT_EQ(Enumerate(item), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
    // Counting and enumerating must leave no database open in the manager.
    EXPECT_EQ(GetDBManager()->GetOpenCount(), 0);
    // A database that does not exist counts as empty: no games, and the first NextGame is already
    // -1.
    GameCollectionItem missing(DirEntry(dir.SPath("none.rzh")));
    EXPECT_EQ(missing.GetGameCount(), 0);
    EXPECT_TRUE(Enumerate(missing).empty());
}

// Takes the indexes of both players of game 2 from its header and builds a collection from these
// two library entries. Their games are joined in one collection entry without dropping duplicates,
// so game 2 comes once for White and once for Black.
TEST_F(GameCollectionDatabase, LibraryEntriesListCommonGamesTwice) {
    std::int32_t white = -1, black = -1;
    {
        RzgDatabase db(Path().GetFull(), false, false);
        GameHeader header;
        ASSERT_EQ(db.ReadHeader(2, &header), 0);
        white = header.GetWhitePlayerIndex();
        black = header.GetBlackPlayerIndex();
    }
    auto collection = GameCollection::FromLibraryItems(Path(), 1, {white, black});
    ASSERT_TRUE(collection);
    ASSERT_EQ(collection->GetCount(), 1);
    const std::vector<std::int32_t> games = Enumerate(collection->GetAt(0));
    EXPECT_EQ(std::count(games.begin(), games.end(), 2), 2);
    EXPECT_EQ(GetDBManager()->GetOpenCount(), 0);
    // With no database to read, the result is null and not an empty collection, so callers must
    // test it before use.
    EXPECT_FALSE(GameCollection::FromLibraryItems(DirEntry(dir.SPath("none.rzh")), 1, {0}));
}

} // namespace
