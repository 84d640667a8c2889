// The key operations of a file database on a real native database: opening and closing keys,
// the usable kinds, and classifying games with a small hand-built openings key.
#include "app/db/database/rzfiledatabase.h"

#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/core/data/rzstream.h"
#include "app/db/database/keymasktable.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/files/filestatus.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/keys/ckoio.h"
#include "app/db/keys/cpoio.h"
#include "app/db/search/gamesearchmask.h"
#include "app/db/tests/keyfiletest.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

namespace {

using keytest::GamesOf;
using keytest::MakeEntry;

// Holds a copy of the 64 squares, so it stays valid after the game and cursor that PositionOf
// builds have gone.
struct BoardAt {
    std::vector<std::uint8_t> squares;
    int side = 0;
};

// Loads game n into a local game and walks a cursor to the ply. The load is checked with EXPECT_EQ
// because gtest's ASSERT macros return without a value and do not compile in a function that
// answers one.
BoardAt PositionOf(RzgDatabase& db, int n, int ply) {
    RZGame game;
    EXPECT_EQ(db.LoadGame(n, &game, 0), 0);
    GameCursor cursor(&game);
    cursor.GotoPly(ply);
    const Board& board = cursor.position->GetBoard();
    return {std::vector<std::uint8_t>(board.squares, board.squares + 64),
            cursor.position->GetSideToMove()};
}

// Reads record 0 and writes it back with only its third word changed, so the rest of the root
// survives. A failed ASSERT_EQ here ends this helper but not the test that called it.
void SetEntryCountWord(CkoIO& key, std::int32_t count) {
    KeyRecord root;
    ASSERT_EQ(key.ReadRecord(0, root, kKeyRecordRoot), kKeyRecordOk);
    root.third = count;
    ASSERT_EQ(key.WriteRecord(0, root), kKeyRecordOk);
}

// Makes a node that carries the packed squares and the entry to file a game under. The child links
// keep their defaults, so a caller that needs a tree must set them before writing the node.
CpoNode NodeOf(const BoardAt& at, std::int32_t value) {
    CpoNode node;
    PackNibbles(at.squares.data(), node.board);
    node.value = value;
    return node;
}

class KeyDatabaseTest : public ::testing::Test {
protected:
    // The games get numbers 1 to 3 in the order of the seeds. BuildOpeningsKey names positions of
    // games 1 and 2 only, which leaves game 3 as the one the key does not know.
    void SetUp() override {
        db = std::make_unique<RzgDatabase>(dbPath, true, false);
        for (unsigned seed : {11u, 12u, 13u}) {
            RZGame game = rzgtest::MakeGame(seed, 16, false);
            ASSERT_EQ(db->AppendGame(&game), 0);
        }
    }

    // An openings key with two entries and a position file naming game 1 after two plies and
    // game 2 after three plies.
    void BuildOpeningsKey() {
        {
            // The inner block destroys this key object before the position file is built and
            // before a test opens the pair through the database.
            FileCko key(dbPath, kKeyKindOpenings);
            entryA = MakeEntry(key, 0, "C20 - A");
            entryB = MakeEntry(key, 0, "C21 - B");
            SetEntryCountWord(key, 3);
        }
        const BoardAt first = PositionOf(*db, 1, 2);
        const BoardAt second = PositionOf(*db, 2, 3);
        FileCpo positions(dbPath, 8);
        CpoNode header;
        // Node 0 is the header: its left link carries the search depth and its value the number of
        // nodes, itself included. Here that is 3, for nodes 0, 1 and 2.
        header.left = kDefaultPositionDepth;
        header.value = 3;
        ASSERT_EQ(positions.WriteNode(0, header), kPositionRecordOk);
        CpoNode root = NodeOf(first, entryA);
        const CpoNode child = NodeOf(second, entryB);
        // The nodes form a binary tree ordered by their packed boards, so the child hangs left of
        // the root when its board compares lower and right otherwise. Equal boards would leave no
        // side to choose, hence the check that order is not 0.
        const int order = ComparePackedBoards(child.board, root.board);
        ASSERT_NE(order, 0);
        (order < 0 ? root.left : root.right) = 2;
        ASSERT_EQ(positions.WriteNode(1, root), kPositionRecordOk);
        ASSERT_EQ(positions.WriteNode(2, child), kPositionRecordOk);
    }

    // The order of these members matters: dbPath is built from dir, and because members are
    // destroyed in reverse, the database goes before its scratch folder.
    ScratchDir dir;
    SString dbPath = dir.SPath("games.rzh");
    std::unique_ptr<RzgDatabase> db;
    std::int32_t entryA = 0, entryB = 0;
};

TEST_F(KeyDatabaseTest, WithoutKeysNothingIsUsable) {
    // Asks for every kind at once. The query must also leave the disk as it was, so the two checks
    // after it make sure that no empty key files were created.
    EXPECT_EQ(db->GetKeyKinds(~std::uint64_t{0}, 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("games.cko")));
    EXPECT_FALSE(std::filesystem::exists(dir.Path("games.cpo")));
    RZGame work;
    // With no key at all the answers differ from those of an open key that lacks the game: -2 here
    // against 1 from ClassifyGame, and kKeyNoPair here against -1 from FindKeyEntry.
    EXPECT_EQ(db->ClassifyGame(&work, 1, kKeyKindOpenings, false), -2);
    GameCursor cursor(&work);
    EXPECT_EQ(db->FindKeyEntry(&cursor), kKeyNoPair);
}

TEST_F(KeyDatabaseTest, OpenKeyRefusesSharedUseAndOtherKinds) {
    BuildOpeningsKey();
    ASSERT_EQ(db->OpenKey(kKeyKindOpenings, false), EC_OK);
    // The plain pointers are kept to show that a refused OpenKey leaves the very same objects in
    // place instead of closing and reopening them.
    FileCko* key = db->openingsKey.get();
    FileCpo* positions = db->openingsPositions.get();
    ASSERT_NE(key, nullptr);
    ASSERT_NE(positions, nullptr);
    EXPECT_EQ(db->OpenKey(kKeyKindOpenings, true), 5);
    EXPECT_EQ(db->openingsKey.get(), key);
    EXPECT_EQ(db->openingsPositions.get(), positions);
    EXPECT_EQ(db->OpenKey(0x2000000, false), 5);
    EXPECT_EQ(db->OpenKey(8, false), 5);
    // With true as its second argument CloseKey answers 0 but keeps the key open; the call with
    // false releases the key and its position file together.
    EXPECT_EQ(db->CloseKey(kKeyKindOpenings, true), 0);
    EXPECT_NE(db->openingsKey, nullptr);
    EXPECT_EQ(db->CloseKey(kKeyKindOpenings, false), 0);
    EXPECT_EQ(db->openingsKey, nullptr);
    EXPECT_EQ(db->openingsPositions, nullptr);
}

TEST_F(KeyDatabaseTest, KeyKindsNeedBothFilesAndTwoEntries) {
    BuildOpeningsKey();
    {
        // The count word decides, not the entries really present: both entries are still in the
        // file, yet a word of 1 makes the kind unusable and a word of 2 makes it usable.
        FileCko key(dbPath, kKeyKindOpenings);
        SetEntryCountWord(key, 1);
    }
    EXPECT_EQ(db->GetKeyKinds(kKeyKindOpenings, 0), 0u);
    // A query for usable kinds can leave key objects open, so they are dropped here before the
    // file is changed beneath them.
    db->CloseKey(kKeyKindOpenings, false);
    {
        FileCko key(dbPath, kKeyKindOpenings);
        SetEntryCountWord(key, 2);
    }
    // Bit 16 is asked for as well but does not come back: the answer holds only those requested
    // kinds that are usable.
    EXPECT_EQ(db->GetKeyKinds(kKeyKindOpenings | 16, 0), kKeyKindOpenings);
    EXPECT_EQ(db->GetKeyKinds(kKeyKindTheme1, 0), 0u);

    // A theme key with its mask file.
    {
        FileCko theme(dbPath, kKeyKindTheme1);
        SetEntryCountWord(theme, 2);
        RZFileStream stream;
        ASSERT_EQ(stream.Open(dir.SPath("games.cpn"), RZFileStream::ModeCreate), 0);
        stream.WriteShortBE(16);
        stream.WriteShortBE(1);
        for (int i = 0; i < 4; ++i)
            stream.WriteShortBE(-1);
        stream.WriteInt(0);
        GameSearchMask().Write(stream, true);
    }
    EXPECT_EQ(db->GetKeyKinds(kKeyKindOpenings | kKeyKindTheme1 | kKeyKindTheme2, 0),
              kKeyKindOpenings | kKeyKindTheme1);
    // No OpenKey call was made for the theme, so it was GetKeyKinds that loaded the mask table.
    // Slot 0 of themeKeys and themeMasks belongs to kKeyKindTheme1, and closing that kind empties
    // both.
    ASSERT_NE(db->themeMasks[0], nullptr);
    EXPECT_EQ(db->CloseKey(kKeyKindTheme1, false), 0);
    EXPECT_EQ(db->themeKeys[0], nullptr);
    EXPECT_EQ(db->themeMasks[0], nullptr);
}

TEST_F(KeyDatabaseTest, ClassifyGameEntersGamesByTheirDeepestKnownPosition) {
    BuildOpeningsKey();
    ASSERT_EQ(db->OpenKey(kKeyKindOpenings, false), EC_OK);
    RZGame work;
    // An answer of 0 means the game was entered, 1 that none of its positions is known. Game 3
    // reaches neither named position, so it must appear under neither entry.
    EXPECT_EQ(db->ClassifyGame(&work, 1, kKeyKindOpenings, false), 0);
    EXPECT_EQ(db->ClassifyGame(&work, 2, kKeyKindOpenings, false), 0);
    EXPECT_EQ(db->ClassifyGame(&work, 3, kKeyKindOpenings, false), 1);
    EXPECT_EQ(GamesOf(*db->openingsKey, entryA), std::vector<std::int32_t>{1});
    EXPECT_EQ(GamesOf(*db->openingsKey, entryB), std::vector<std::int32_t>{2});

    // The refusals have their own codes: -1 for game 4, which is past the three stored, and -6 for
    // a kind whose key is not open or for a call with true as its last argument.
    EXPECT_EQ(db->ClassifyGame(&work, 4, kKeyKindOpenings, false), -1);
    EXPECT_EQ(db->ClassifyGame(&work, 1, kKeyKindTheme1, false), -6);
    EXPECT_EQ(db->ClassifyGame(&work, 1, kKeyKindOpenings, true), -6);
}

TEST_F(KeyDatabaseTest, FindKeyEntryLeavesTheCursorAlone) {
    BuildOpeningsKey();
    ASSERT_EQ(db->OpenKey(kKeyKindOpenings, false), EC_OK);
    RZGame game;
    ASSERT_EQ(db->LoadGame(2, &game, 0), 0);
    GameCursor cursor(&game);
    cursor.GotoPly(1);
    // The cursor stands at ply 1 while the named position of game 2 comes after ply 3, so the
    // search must look ahead of the cursor and still leave it where it was.
    EXPECT_EQ(db->FindKeyEntry(&cursor), entryB);
    EXPECT_EQ(cursor.GetPly(), 1);

    ASSERT_EQ(db->LoadGame(3, &game, 0), 0);
    GameCursor unknown(&game);
    EXPECT_EQ(db->FindKeyEntry(&unknown), -1);
    RZGame empty;
    GameCursor none(&empty);
    EXPECT_EQ(db->FindKeyEntry(&none), -1);
}

// The walk back stops at the game's first position without looking it up: a position file that
// names the start position enters no game by it, and finds no entry for a game that reaches no
// other position it names.
TEST_F(KeyDatabaseTest, TheStartPositionIsNeverLookedUp) {
    {
        FileCko key(dbPath, kKeyKindOpenings);
        entryA = MakeEntry(key, 0, "A00 - Start");
        entryB = MakeEntry(key, 0, "A01 - Other");
        SetEntryCountWord(key, 3);
    }
    {
        FileCpo positions(dbPath, 8);
        CpoNode header;
        header.left = kDefaultPositionDepth;
        header.value = 2;
        ASSERT_EQ(positions.WriteNode(0, header), kPositionRecordOk);
        // The only node is the start position of game 3 itself, so a lookup at ply 0 would match
        // and file the game under entryA. The answer 1 and the empty game list prove that none was
        // made.
        ASSERT_EQ(positions.WriteNode(1, NodeOf(PositionOf(*db, 3, 0), entryA)), kPositionRecordOk);
    }
    ASSERT_EQ(db->OpenKey(kKeyKindOpenings, false), EC_OK);
    RZGame work;
    EXPECT_EQ(db->ClassifyGame(&work, 3, kKeyKindOpenings, false), 1);
    EXPECT_TRUE(GamesOf(*db->openingsKey, entryA).empty());
    RZGame game;
    ASSERT_EQ(db->LoadGame(3, &game, 0), 0);
    GameCursor cursor(&game);
    cursor.GotoPly(1);
    EXPECT_EQ(db->FindKeyEntry(&cursor), -1);
}

// The entry search starts one ply past the position file's depth (2 here) and walks back: a
// position one ply past the depth is found, one two plies past it is not.
TEST_F(KeyDatabaseTest, FindKeyEntryStartsOnePlyPastTheDepth) {
    {
        FileCko key(dbPath, kKeyKindOpenings);
        entryA = MakeEntry(key, 0, "C20 - A");
        entryB = MakeEntry(key, 0, "C21 - B");
        SetEntryCountWord(key, 3);
    }
    {
        FileCpo positions(dbPath, 8);
        CpoNode header;
        header.left = 2;
        header.value = 3;
        ASSERT_EQ(positions.WriteNode(0, header), kPositionRecordOk);
        CpoNode root = NodeOf(PositionOf(*db, 1, 3), entryA);
        const CpoNode child = NodeOf(PositionOf(*db, 2, 4), entryB);
        const int order = ComparePackedBoards(child.board, root.board);
        ASSERT_NE(order, 0);
        (order < 0 ? root.left : root.right) = 2;
        ASSERT_EQ(positions.WriteNode(1, root), kPositionRecordOk);
        ASSERT_EQ(positions.WriteNode(2, child), kPositionRecordOk);
    }
    ASSERT_EQ(db->OpenKey(kKeyKindOpenings, false), EC_OK);
    // The walk tries ply 3 first. Game 1 matches there and gives entryA; the named position of
    // game 2 lies at ply 4, which the walk never visits, so the answer is -1.
    for (const auto& [n, expected] : {std::pair{1, entryA}, std::pair{2, -1}}) {
        RZGame game;
        ASSERT_EQ(db->LoadGame(n, &game, 0), 0);
        GameCursor cursor(&game);
        cursor.GotoPly(1);
        EXPECT_EQ(db->FindKeyEntry(&cursor), expected) << n;
    }
}

TEST_F(KeyDatabaseTest, DamagedPositionFileIsReported) {
    BuildOpeningsKey();
    ASSERT_EQ(db->OpenKey(kKeyKindOpenings, false), EC_OK);
    db->CloseKey(kKeyKindOpenings, false);
    auto bytes = ReadAll(dir.Path("games.cpo"));
    // The 54 bytes kept still hold a whole header, so OpenKey succeeds and the damage shows only
    // when a lookup reads the root.
    bytes.resize(34 + 20); // the root is cut
    WriteAll(dir.Path("games.cpo"), bytes);
    ASSERT_EQ(db->OpenKey(kKeyKindOpenings, false), EC_OK);
    RZGame work;
    EXPECT_EQ(db->ClassifyGame(&work, 1, kKeyKindOpenings, false), kKeyLookupFailed);

    bytes.resize(10); // not even the header
    WriteAll(dir.Path("games.cpo"), bytes);
    // No CloseKey comes before this call, so OpenKey must read the shortened file afresh rather
    // than answer from the pair it already holds.
    EXPECT_EQ(db->OpenKey(kKeyKindOpenings, false), EC_BAD_PROLOG);
    EXPECT_EQ(db->openingsPositions, nullptr);
}

} // namespace
