// Drop data and the games clipboard: blocks hold database paths and game numbers by value and
// outlive the collection they were made of, blocks of another running program or damaged ones
// are refused, a drop is read from the format it offers, the dragged moves are found only for
// the current drag, and deleting a database drops its games from the games clipboard.
#include "app/db/collections/dropdata.h"

#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/events/appeventbus.h"
#include "app/db/collections/dragdropserver.h"
#include "app/db/collections/gamecollection.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The offset of the sender's token in every block.
constexpr std::size_t kTokenOffset = 8;

// Appends in the order given, so callers write the numbers in ascending order.
SortedLONGArr DropList(std::initializer_list<std::int32_t> numbers) {
    SortedLONGArr list;
    for (std::int32_t number : numbers)
        list.Append(number);
    return list;
}

// Every entry as text: path, then "all", "first-last" or the listed numbers.
std::vector<std::string> Describe(const GameCollection& games) {
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < games.GetCount(); ++i) {
        const GameCollectionItem& entry = games.GetAt(i);
        std::string text = std::string(entry.GetPath().GetFull().GetStr()) + ":";
        // The form decides the text. GetList gives null for an entry held as a range, which leads
        // to the last branch; the range 7 to 10 of /data/range.rzh reads "/data/range.rzh:7-10".
        if (entry.IsWholeDatabase()) {
            text += "all";
        } else if (const SortedLONGArr* list = entry.GetList()) {
            for (std::int32_t k = 0; k < list->GetCount(); ++k)
                text += (k != 0 ? "," : "") + std::to_string(*list->At(k));
        } else {
            text += std::to_string(entry.GetFirst()) + "-" + std::to_string(entry.GetLast());
        }
        out.push_back(text);
    }
    return out;
}

// One entry of each form. AddGames picks the form itself: 7, 8, 9, 10 has no gap and becomes a
// range, while 7, 9, 10 lacks 8 and stays a list.
GameCollection ThreeForms() {
    GameCollection games;
    games.AddWholeDatabase(DirEntry(SString("/data/whole.rzh")));
    games.AddGames(DirEntry(SString("/data/range.rzh")), DropList({7, 8, 9, 10}));
    games.AddGames(DirEntry(SString("/data/list.pgn")), DropList({7, 9, 10}));
    return games;
}

TEST(GamesDropData, EntriesTravelByValueAndOutliveTheirCollection) {
    // Both live outside the inner block, so the collection is already destroyed when the bytes are
    // read back.
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> expected;
    {
        GameCollection games = ThreeForms();
        expected = Describe(games);
        bytes = games.RenderDropData();
    }
    ASSERT_EQ(expected, (std::vector<std::string>{"/data/whole.rzh:all", "/data/range.rzh:7-10",
                                                  "/data/list.pgn:7,9,10"}));
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("/data/list.pgn"), std::string::npos) << "the path itself is in the block";
    std::unique_ptr<GameCollection> read = GamesDropData(bytes).MakeCollection();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Describe(*read), expected);
}

TEST(GamesDropData, BlocksOfAnotherProgramOrKindAreRefused) {
    const std::vector<std::uint8_t> games = ThreeForms().RenderDropData();
    std::vector<std::uint8_t> foreign = games;
    // XOR with a nonzero value always changes the byte, so the token can no longer be this
    // program's, whatever it was.
    foreign[kTokenOffset] ^= 0x5A;
    EXPECT_EQ(GamesDropData(foreign).MakeCollection(), nullptr);

    std::uint32_t serial = 0;
    EXPECT_FALSE(MovesDropData(games).Read(serial)) << "a games block is no moves block";
    const std::vector<std::uint8_t> moves = MovesDropData(7).GetBytes();
    // Refusal works both ways: each reader turns down the other kind of block even though the
    // token is right.
    EXPECT_EQ(GamesDropData(moves).MakeCollection(), nullptr);
    EXPECT_TRUE(MovesDropData(moves).Read(serial));
    EXPECT_EQ(serial, 7u);
    std::vector<std::uint8_t> foreignMoves = moves;
    // Byte 7 of the token, where the games block above was changed in byte 0, so comparing only
    // the first half would not be enough.
    foreignMoves[kTokenOffset + 7] ^= 1;
    EXPECT_FALSE(MovesDropData(foreignMoves).Read(serial));

    EXPECT_EQ(GamesDropData(GameCollection().RenderDropData()).MakeCollection(), nullptr)
        << "an empty collection is no drop";
}

TEST(GamesDropData, EveryCutOrTrailingByteIsRefused) {
    const std::vector<std::uint8_t> whole = ThreeForms().RenderDropData();
    // The cuts run from an empty block to one byte short. Some fall exactly between two entries,
    // where what is left is well formed but holds fewer entries than the head announces.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const std::vector<std::uint8_t> cut(whole.begin(),
                                            whole.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(GamesDropData(cut).MakeCollection(), nullptr) << length;
    }
    std::vector<std::uint8_t> longer = whole;
    // The entries must end exactly where the block ends; even a zero byte after them is too much.
    longer.push_back(0);
    EXPECT_EQ(GamesDropData(longer).MakeCollection(), nullptr);
}

// One hand-made entry after a valid head, and whether it is accepted.
struct DamagedEntry {
    // Also used as the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // Path length in two bytes, the path, then a form byte: 0 for the whole database, 1 followed
    // by first and last game, 2 followed by a count and that many games. Numbers take four bytes,
    // high byte first, so "/a" with 1, 0 0 0 3, 0 0 0 5 means games 3 to 5.
    std::vector<std::uint8_t> entry;
    bool accepted;
};

class GamesDropEntries : public ::testing::TestWithParam<DamagedEntry> {};

TEST_P(GamesDropEntries, EntryFieldsAreChecked) {
    // An empty collection still renders a head with this program's token, which a hand-written
    // block could not know.
    std::vector<std::uint8_t> block = GameCollection().RenderDropData();
    // The head ends with the four-byte entry count. It is cut off and written again as 1, to match
    // the single entry added below.
    block.resize(block.size() - 4);
    for (std::uint8_t b : {0, 0, 0, 1})
        block.push_back(b);
    block.insert(block.end(), GetParam().entry.begin(), GetParam().entry.end());
    EXPECT_EQ(GamesDropData(block).MakeCollection() != nullptr, GetParam().accepted);
}

// The first three entries are well formed, one for each form; each of the others breaks one rule.
// ListCountPastTheEnd announces 0x7F000000 games with four bytes left, PathPastTheEnd nine
// characters with three left, and NegativeGame holds -1.
INSTANTIATE_TEST_SUITE_P(
    Fields, GamesDropEntries,
    ::testing::Values(
        DamagedEntry{"Whole", {0, 2, '/', 'a', 0}, true},
        DamagedEntry{"Range", {0, 2, '/', 'a', 1, 0, 0, 0, 3, 0, 0, 0, 5}, true},
        DamagedEntry{"List", {0, 2, '/', 'a', 2, 0, 0, 0, 1, 0, 0, 0, 4}, true},
        DamagedEntry{"EmptyPath", {0, 0, 0}, false},
        DamagedEntry{"PathPastTheEnd", {0, 9, '/', 'a', 0}, false},
        DamagedEntry{"UnknownForm", {0, 2, '/', 'a', 3}, false},
        DamagedEntry{"RangeBackwards", {0, 2, '/', 'a', 1, 0, 0, 0, 5, 0, 0, 0, 3}, false},
        DamagedEntry{"RangeFromZero", {0, 2, '/', 'a', 1, 0, 0, 0, 0, 0, 0, 0, 3}, false},
        DamagedEntry{"ListCountPastTheEnd", {0, 2, '/', 'a', 2, 0x7F, 0, 0, 0, 0, 0, 0, 4}, false},
        DamagedEntry{"EmptyList", {0, 2, '/', 'a', 2, 0, 0, 0, 0}, false},
        DamagedEntry{
            "NegativeGame", {0, 2, '/', 'a', 2, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF}, false}),
    [](const ::testing::TestParamInfo<DamagedEntry>& info) { return info.param.name; });

TEST(LibItemDropData, EntriesOfOneLibraryRoundTrip) {
    // The items are out of order and include 0: both must survive the trip, unlike in a game
    // range, where 0 is refused.
    const LibItemDropData made(DirEntry(SString("/data/games.rzh")), 2, {4, 0, 17});
    DirEntry path;
    std::int32_t kind = 0;
    std::vector<std::int32_t> items;
    ASSERT_TRUE(LibItemDropData(made.GetBytes()).Read(path, kind, items));
    EXPECT_EQ(std::string(path.GetFull().GetStr()), "/data/games.rzh");
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(items, (std::vector<std::int32_t>{4, 0, 17}));

    // Kinds 1 and 2 are single bits and 3 is both together, so exactly one library has to be
    // named.
    EXPECT_FALSE(LibItemDropData(LibItemDropData(DirEntry(SString("/d.rzh")), 3, {1}).GetBytes())
                     .Read(path, kind, items))
        << "3 is no library's kind bit";
    std::vector<std::uint8_t> foreign = made.GetBytes();
    foreign[kTokenOffset + 1] ^= 0x10;
    EXPECT_FALSE(LibItemDropData(foreign).Read(path, kind, items));
}

TEST(MakeCollectionFromDrop, TakesTheGamesFormatFirst) {
    const std::vector<std::uint8_t> games = ThreeForms().RenderDropData();
    std::map<std::string, std::vector<std::uint8_t>> offered;
    // The map is captured by reference, so the formats added or changed further down are seen by
    // this same reader.
    const DropFormatReader drop = [&offered](const char* name, std::vector<std::uint8_t>& bytes) {
        const auto found = offered.find(name);
        if (found == offered.end())
            return false;
        bytes = found->second;
        return true;
    };
    EXPECT_EQ(MakeCollectionFromDrop(drop), nullptr) << "nothing offered";

    offered[MovesDropData::kFormat] = MovesDropData(1).GetBytes();
    EXPECT_EQ(MakeCollectionFromDrop(drop), nullptr) << "moves are no games";

    offered[GamesDropData::kFormat] = games;
    offered[LibItemDropData::kFormat] =
        LibItemDropData(DirEntry(SString("/data/x.rzh")), 1, {1}).GetBytes();
    // Both formats are on offer now. Had the library block been taken, the result would name
    // /data/x.rzh.
    std::unique_ptr<GameCollection> made = MakeCollectionFromDrop(drop);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Describe(*made), Describe(ThreeForms()));

    // The library block is still intact, yet nothing is made: a refused games block ends the
    // attempt and the next format is not tried.
    offered[GamesDropData::kFormat][kTokenOffset] ^= 1;
    EXPECT_EQ(MakeCollectionFromDrop(drop), nullptr) << "a drop of another program";
}

TEST(DragDropServer, RendersTheGamesClipboardByValue) {
    DragDropServer server;
    std::vector<std::uint8_t> bytes;
    EXPECT_FALSE(server.RenderGames(bytes)) << "an empty clipboard offers nothing";
    // Assigns through the reference, which replaces the clipboard's own contents.
    server.GetGamesClipboard() = ThreeForms();
    ASSERT_TRUE(server.RenderGames(bytes));
    server.Clear();
    std::unique_ptr<GameCollection> read = GamesDropData(bytes).MakeCollection();
    ASSERT_NE(read, nullptr) << "the block does not depend on the clipboard it came from";
    EXPECT_EQ(Describe(*read), Describe(ThreeForms()));
}

TEST(DragDropServer, DroppedMovesAreThoseOfTheCurrentDrag) {
    DragDropServer server;
    std::vector<std::uint8_t> bytes;
    EXPECT_FALSE(server.RenderMoves(bytes)) << "no moves dragged";
    RZGame game;
    // Both cursors stand on the same game, so only their addresses tell the two drags apart.
    GameCursor first(&game);
    GameCursor second(&game);
    server.SetMovesCursor(&first);
    ASSERT_TRUE(server.RenderMoves(bytes));
    const MovesDropData firstDrag(bytes);
    EXPECT_EQ(server.GetDroppedMoves(firstDrag), &first);

    std::vector<std::uint8_t> foreign = bytes;
    foreign[kTokenOffset + 2] ^= 4;
    EXPECT_EQ(server.GetDroppedMoves(MovesDropData(foreign)), nullptr);

    // Setting another cursor starts a new drag. The older block still has the right token but
    // belongs to the drag before, so it must not lead to the second cursor.
    server.SetMovesCursor(&second);
    EXPECT_EQ(server.GetDroppedMoves(firstDrag), nullptr) << "a block of an ended drag";
    ASSERT_TRUE(server.RenderMoves(bytes));
    EXPECT_EQ(server.GetDroppedMoves(MovesDropData(bytes)), &second);
    // Null ends the drag: the latest block finds nothing any more and no new one can be rendered.
    server.SetMovesCursor(nullptr);
    EXPECT_EQ(server.GetDroppedMoves(MovesDropData(bytes)), nullptr);
    EXPECT_FALSE(server.RenderMoves(bytes));
}

TEST(DragDropServer, DeletingADatabaseDropsItsGamesFromTheClipboard) {
    ScratchDir dir;
    {
        // Only games.rzh is created on disk, and its object is gone before the file is deleted.
        // The clipboard entry for other.rzh is just a path.
        RzgDatabase database(dir.SPath("games.rzh"), true, false);
        RZGame game = rzgtest::MakeGame(1, 8);
        ASSERT_EQ(database.AppendGame(&game), 0);
    }
    // The test never tells the server about the deletion itself, so the bus and the server must
    // both exist before DeleteDatabase is called.
    AppEventBus bus;
    DragDropServer server;
    GameCollection& clipboard = server.GetGamesClipboard();
    clipboard.AddGames(DirEntry(dir.SPath("games.rzh")), DropList({1}));
    clipboard.AddWholeDatabase(DirEntry(dir.SPath("other.rzh")));
    // The deleted database now has entries before and after the one that stays, so removal has to
    // go through the whole list and not stop at the first match.
    clipboard.AddRange(DirEntry(dir.SPath("games.rzh")), 1, 1);

    DBManager manager;
    ASSERT_TRUE(manager.DeleteDatabase(dir.SPath("games.rzh"), 1, true));
    EXPECT_FALSE(std::filesystem::exists(dir.Path("games.rzh")));
    ASSERT_EQ(clipboard.GetCount(), 1);
    EXPECT_EQ(clipboard.GetAt(0).GetPath().GetFull(), DirEntry(dir.SPath("other.rzh")).GetFull());
    std::vector<std::uint8_t> bytes;
    // What is rendered after the deletion must no longer contain the removed games either.
    ASSERT_TRUE(server.RenderGames(bytes));
    EXPECT_EQ(Describe(*GamesDropData(bytes).MakeCollection()),
              (std::vector<std::string>{std::string(dir.Path("other.rzh")) + ":all"}));
}

} // namespace
