// The drop formats on the platform's data objects: games offered on a data object come back as
// the same collection, library entries are read when no games are offered, a block from another
// running program is refused, and an object offering none of the formats gives nothing.
#include "app/db/window/dropdataobject.h"

#include "app/db/collections/gamecollection.h"
#include "app/db/files/sortedlongarr.h"
#include "framework/window/dragdrop.h"
#include "platform/window/clipboard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One entry covers a whole database and the other a list of two games, so a round trip has to
// carry both kinds. The tests below rely on this order and on the list holding exactly 3 and 5.
GameCollection TwoDatabases() {
    SortedLONGArr list;
    for (std::int32_t number : {3, 5})
        list.Append(number);
    GameCollection games;
    games.AddWholeDatabase(DirEntry(SString("/data/whole.rzh")));
    games.AddGames(DirEntry(SString("/data/list.pgn")), list);
    return games;
}

TEST(DropDataObject, OfferedGamesComeBackByValue) {
    plat::DataObject data;
    {
        // The inner scope destroys the source collection before anything is read back. The checks
        // after it can therefore pass only if the data object holds its own copy of the bytes.
        const GameCollection games = TwoDatabases();
        ASSERT_TRUE(OfferDropBlock(data, GamesDropData::kFormat, GamesDropData(games).GetBytes()));
    }
    const std::unique_ptr<GameCollection> dropped = MakeCollectionFromDrop(DropReaderOf(data));
    ASSERT_NE(dropped, nullptr);
    ASSERT_EQ(dropped->GetCount(), 2);
    EXPECT_STREQ(dropped->GetAt(0).GetPath().GetFull().GetStr(), "/data/whole.rzh");
    EXPECT_TRUE(dropped->GetAt(0).IsWholeDatabase());
    EXPECT_STREQ(dropped->GetAt(1).GetPath().GetFull().GetStr(), "/data/list.pgn");
    // The fatal form of the check is needed here because the next line dereferences the list.
    ASSERT_NE(dropped->GetAt(1).GetList(), nullptr);
    EXPECT_EQ(dropped->GetAt(1).GetList()->GetCount(), 2);

    const std::unique_ptr<GameCollection> fromEvent = ReadDroppedGames(DropEvent(Point(), &data));
    ASSERT_NE(fromEvent, nullptr) << "the drop event reads the same games";
    EXPECT_EQ(fromEvent->GetCount(), 2);
    EXPECT_EQ(ReadDroppedGames(DropEvent(Point(), nullptr)), nullptr) << "an event without data";
}

TEST(DropDataObject, LibraryEntriesAreReadFromTheirFormat) {
    plat::DataObject data;
    const LibItemDropData items(DirEntry(SString("/data/lib.rzh")), 1, {4, 6});
    ASSERT_TRUE(OfferDropBlock(data, LibItemDropData::kFormat, items.GetBytes()));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(DropReaderOf(data)(LibItemDropData::kFormat, bytes));
    DirEntry database;
    std::int32_t kind = 0;
    std::vector<std::int32_t> numbers;
    ASSERT_TRUE(LibItemDropData(bytes).Read(database, kind, numbers));
    EXPECT_STREQ(database.GetFull().GetStr(), "/data/lib.rzh");
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{4, 6}));
    // Only the library format was offered, so asking for the games format has to answer false even
    // though the library block is still on the object.
    EXPECT_FALSE(DropReaderOf(data)(GamesDropData::kFormat, bytes));
}

TEST(DropDataObject, ForeignAndMissingBlocksGiveNoGames) {
    plat::DataObject foreign;
    std::vector<std::uint8_t> bytes = GamesDropData(TwoDatabases()).GetBytes();
    // XOR with 0xFF flips every bit of the byte, so it differs from the original whatever value it
    // had, and the rest of the block stays intact.
    bytes[8] ^= 0xFF; // another process's token
    ASSERT_TRUE(OfferDropBlock(foreign, GamesDropData::kFormat, bytes));
    EXPECT_EQ(MakeCollectionFromDrop(DropReaderOf(foreign)), nullptr);

    plat::DataObject text;
    const std::string plain = "1. e4 e5";
    // This object does carry data, but under a name that is neither drop format, which is a
    // different case from an event with no data object at all.
    text.SetData(plat::RegisterClipboardFormat("text/plain"), plain.data(), plain.size());
    EXPECT_EQ(MakeCollectionFromDrop(DropReaderOf(text)), nullptr);
}

} // namespace
