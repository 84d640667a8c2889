// The small records of the server protocol: the bytes the written ones give, the rooms and lists
// read from server bytes, the friends list, and the connection quality's ratings.
#include "app/core/data/guid.h"
#include "app/online/connectionquality.h"
#include "app/online/countlist.h"
#include "app/online/countrycounttable.h"
#include "app/online/friendnameset.h"
#include "app/online/groupitem.h"
#include "app/online/memberrank.h"
#include "app/online/pubpointdata.h"
#include "app/online/ratingstakes.h"
#include "app/online/roomlistdata.h"
#include "app/online/staffrecords.h"
#include "app/online/tests/recordbytes.h"
#include "framework/draw/virtualdevice.h"
#include "framework/draw/zwdrawdata.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using onlinetest::Bytes;
using onlinetest::BytesOf;
using onlinetest::ByteWriter;

// A written record: its message header words (type, user id, value; all 0 for a record without
// a message) and its payload.
struct Written {
    int type = 0;
    int userId = 0;
    int value = 0;
    Bytes payload;
};

// Takes the payload from its first byte, wherever the draft's position stands after writing.
Written FromDraft(const MessageDraft& draft) {
    return {draft.type, draft.userId, draft.value, BytesOf(draft.payload)};
}

struct GoldenRow {
    const char* name;
    // A function rather than a finished record, so the record is built inside the running test and
    // not while the table is being registered.
    std::function<Written()> write;
    Written expected;
};

class RecordGoldenBytes : public testing::TestWithParam<GoldenRow> {};

TEST_P(RecordGoldenBytes, AreWritten) {
    const Written written = GetParam().write();
    const Written& expected = GetParam().expected;
    EXPECT_EQ(written.type, expected.type);
    EXPECT_EQ(written.userId, expected.userId);
    EXPECT_EQ(written.value, expected.value);
    EXPECT_EQ(written.payload, expected.payload);
}

// Two fields stay unset and go out with their defaults, the 0 after the flags and the 1 after
// 0xBEEF in SamplePointBytes. The two functions must be changed together.
RZPubPointData SamplePoint() {
    RZPubPointData point;
    point.serverName = "media.example.org";
    point.pointName = "room7";
    point.valueA = 1;
    point.streamFlags = 0x9;
    point.valueB = 2;
    point.spareShort = 0xBEEF;
    point.valueC = 3;
    point.valueD = -4;
    point.pointText = "live";
    point.valueE = 5;
    return point;
}

Bytes SamplePointBytes() {
    // 70 bytes spelled out independently of the writer. Rooms embed them as a media server and the
    // cut test counts back from their end, so a change in layout reaches those tests too.
    return ByteWriter()
        .Text("media.example.org")
        .Text("room7")
        .I32(1)
        .U16(0x9)
        .I32(0)
        .I32(2)
        .U16(0xBEEF)
        .I32(1)
        .I32(3)
        .I32(-4)
        .Text("live")
        .I32(5)
        .bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Records, RecordGoldenBytes,
    testing::Values(GoldenRow{"FriendNamesInOrderOnceEach",
                              [] {
                                  // Names are folded to lower case, so "Bob" and "BOB" are one
                                  // entry, and they go out sorted: the count 2, then alice, then
                                  // bob.
                                  FriendNameSet friends;
                                  friends.Add("Bob");
                                  friends.Add("alice");
                                  friends.Add("BOB");
                                  return FromDraft(friends.ToMessage());
                              },
                              {152, 1, 0, ByteWriter().I32(2).Text("alice").Text("bob").bytes}},
                    GoldenRow{"NoFriends",
                              [] { return FromDraft(FriendNameSet().ToMessage()); },
                              {152, 1, 0, ByteWriter().I32(0).bytes}},
                    GoldenRow{"TextRequest",
                              [] { return FromDraft(TextRequest(77, "hello", 9).ToMessage()); },
                              {77, 9, 1, ByteWriter().Text("hello").bytes}},
                    GoldenRow{"Greeting",
                              [] {
                                  DataBuffer buffer;
                                  // An empty text is not left out; it goes out as a length word of
                                  // 0, which keeps the second text at a fixed place in the order.
                                  GreetingRecord{"Welcome", ""}.Write(buffer);
                                  return Written{0, 0, 0, BytesOf(buffer)};
                              },
                              {0, 0, 0, ByteWriter().Text("Welcome").Text("").bytes}},
                    GoldenRow{"PublishingPoint",
                              [] {
                                  DataBuffer buffer;
                                  SamplePoint().WritePayload(buffer);
                                  return Written{0, 0, 0, BytesOf(buffer)};
                              },
                              {0, 0, 0, SamplePointBytes()}}),
    [](const testing::TestParamInfo<GoldenRow>& info) { return std::string(info.param.name); });

// A room as the server writes it, with the closing block's contents given.
ByteWriter RoomBytes(std::int32_t roomId, const std::string& name, const Bytes& block) {
    ByteWriter room;
    room.Text(name)
        .I32(2)         // kind
        .I32(roomId)    // room id
        .Text("w.html") // welcome page
        .I32(0)         // folder
        .I32(11)        // word 1
        .I32(12)        // word 2
        .I32(0x4818)    // flags
        .I32(13)        // word 3
        .I32(42)        // user count
        .U16(0x1234)
        .U16(0xFEDC);
    // The block must come with its own length word, as AsBlock gives it. Returning the writer lets
    // a test add bytes behind the room.
    room.Append(block);
    return room;
}

Bytes SimpleBlock(const std::string& extra = "") {
    // Extra text, no media servers, and a last word of 14. With an empty text this is 12 bytes
    // behind a length word of 12.
    return ByteWriter().Text(extra).I32(0).I32(14).AsBlock();
}

TEST(GroupItem, ReadsEveryFieldAndSkipsWhatTheBlockHoldsBeyondThem) {
    // The word 99 is the last field the room knows; "newer" stands for data it does not know,
    // which has to be passed over by the block's length.
    const Bytes block = ByteWriter()
                            .Text("extra")
                            .I32(1)
                            .Append(SamplePointBytes())
                            .I32(99)
                            .Text("newer")
                            .AsBlock();
    ByteWriter bytes = RoomBytes(7, "Main hall", block);
    // A marker behind the room. Reading it back at the end shows that the room consumed its whole
    // block and nothing more.
    bytes.I32(0x5A5A5A5A);
    DataBuffer buffer = bytes.Buffer();
    GroupItem room;
    ASSERT_TRUE(room.Read(buffer));
    EXPECT_EQ(room.name, "Main hall");
    EXPECT_EQ(room.kind, 2);
    EXPECT_EQ(room.roomId, 7);
    EXPECT_EQ(room.welcomePage, "w.html");
    EXPECT_TRUE(room.IsRoom());
    EXPECT_EQ(room.word1, 11);
    EXPECT_EQ(room.GetWord2(), 12);
    EXPECT_EQ(room.flags, 0x4818u);
    EXPECT_EQ(room.word3, 13);
    EXPECT_EQ(room.userCount, 42);
    EXPECT_EQ(room.short1, 0x1234);
    EXPECT_EQ(room.short2, 0xFEDC);
    EXPECT_EQ(room.extraText, "extra");
    ASSERT_EQ(room.mediaServers.GetCount(), 1);
    EXPECT_EQ(room.mediaServers[0]->pointText, "live");
    EXPECT_EQ(room.mediaServers[0]->valueE, 5);
    EXPECT_EQ(room.word4, 99);
    EXPECT_EQ(buffer.ReadInt(), 0x5A5A5A5A);

    // The copy must own separate media servers. If it shared the pointers, the change to the
    // original below would show up in it.
    const GroupItem copy(room);
    room.mediaServers[0]->pointText = "changed";
    EXPECT_EQ(copy.mediaServers[0]->pointText, "live");
    EXPECT_EQ(copy.word4, 99);
}

TEST(GroupItem, RefusesTextsBeyondTheirLimits) {
    GroupItem room;
    // 81 characters against a limit of 80; the same room with 80 passes.
    DataBuffer longName = RoomBytes(1, std::string(81, 'n'), SimpleBlock()).Buffer();
    EXPECT_FALSE(room.Read(longName));
    DataBuffer atLimit = RoomBytes(1, std::string(80, 'n'), SimpleBlock()).Buffer();
    EXPECT_TRUE(room.Read(atLimit));
    DataBuffer longExtra = RoomBytes(1, "r", SimpleBlock(std::string(513, 'x'))).Buffer();
    EXPECT_FALSE(room.Read(longExtra));
    // Even a refused room is consumed to the end of its block here. The room list relies on this
    // to carry on with the next room.
    EXPECT_EQ(longExtra.Available(), 0);
}

// A welcome page past its limit makes a damaged room; a media-server count past the block ends
// with the block's last server, and the room is whole.
TEST(GroupItem, ADamagedWelcomePageIsRefusedAnInflatedServerCountEndsWithTheBlock) {
    ByteWriter longPage;
    longPage.Text("r").I32(2).I32(1).Text(std::string(GroupItem::kMaxWelcomePage + 1, 'w'));
    // The remaining fields are all present and valid, so the page, one character over its limit,
    // is the one reason for the refusal.
    longPage.I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).U16(0).U16(0).Append(SimpleBlock());
    DataBuffer damaged = longPage.Buffer();
    GroupItem room;
    EXPECT_FALSE(room.Read(damaged));

    // Announces three servers but holds one, and the block ends there, without the word that
    // normally follows the servers.
    const Bytes inflated = ByteWriter().Text("").I32(3).Append(SamplePointBytes()).AsBlock();
    DataBuffer buffer = RoomBytes(4, "Hall", inflated).I32(0x5A5A5A5A).Buffer();
    ASSERT_TRUE(room.Read(buffer));
    EXPECT_EQ(room.mediaServers.GetCount(), 1);
    // The marker is still next, so the reader did not look for the two absent servers in the bytes
    // behind the block.
    EXPECT_EQ(buffer.ReadInt(), 0x5A5A5A5A);
}

// A publishing point cut inside its names or its text is refused.
TEST(PubPoint, ACutNameOrTextIsRefused) {
    const Bytes whole = SamplePointBytes();
    // The server name's length word and "media.", then the point text's length and "li".
    for (const std::size_t length : {std::size_t{4 + 6}, whole.size() - 4 - 2}) {
        DataBuffer cut =
            ByteWriter()
                .Append(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)))
                .Buffer();
        RZPubPointData point;
        EXPECT_FALSE(point.ReadPayload(cut)) << length;
    }
    DataBuffer full = ByteWriter().Append(whole).Buffer();
    RZPubPointData point;
    EXPECT_TRUE(point.ReadPayload(full));
}

TEST(GroupItem, SmallOperations) {
    GroupItem room;
    // A new room already has flags set, so 0x4000 is added to 0x818 and must be removed again
    // without disturbing the other bits.
    EXPECT_EQ(room.flags, 0x818u);
    EXPECT_EQ(room.GetWord2(), 1);
    EXPECT_EQ(room.GetCountText(), "");
    room.roomId = 5;
    // The pair's first number is a room id. 6 is not this room, so its count stays 0, and the
    // count text stays empty until a count arrives.
    room.UpdateCount({6, 10});
    EXPECT_EQ(room.userCount, 0);
    room.UpdateCount({5, 10});
    EXPECT_EQ(room.GetCountText(), "(10)");
    room.SetFlag4000(true);
    EXPECT_EQ(room.flags, 0x4818u);
    room.SetFlag4000(false);
    EXPECT_EQ(room.flags, 0x818u);
    room.SetWelcomePage("x.html");
    // Setting the page through the method also marks it as changed; assigning the field directly
    // would not go through that step.
    EXPECT_EQ(room.welcomeChanged, 1);
    room.folder = 3;
    EXPECT_TRUE(room.IsFolder());
}

// The same room: id, display name and kind agree; the other fields do not matter.
TEST(GroupItem, IsTheSameRoomByIdNameAndKind) {
    GroupItem room;
    room.roomId = 7;
    room.name = "Main hall";
    room.kind = 2;
    GroupItem other(room);
    other.userCount = 40;
    other.flags = 0;
    EXPECT_TRUE(room.IsSameRoom(other));
    // One change per entry, so each of the three fields has to matter by itself. "Main Hall"
    // differs in one capital, which makes the name comparison case-sensitive.
    const std::function<void(GroupItem&)> changes[] = {
        [](GroupItem& item) { item.roomId = 8; },
        [](GroupItem& item) { item.name = "Main Hall"; },
        [](GroupItem& item) { item.kind = 3; },
    };
    for (const auto& change : changes) {
        GroupItem changed(room);
        change(changed);
        EXPECT_FALSE(room.IsSameRoom(changed));
        // Asked from both sides, because the comparison has to be symmetric.
        EXPECT_FALSE(changed.IsSameRoom(room));
    }
}

// A room list announcing count rooms, of which the bytes hold `present`.
DataBuffer RoomList(std::int32_t count, std::int32_t present) {
    ByteWriter list;
    // The two words after the count are the list's own and come before the first room. Ids run
    // from 100 upwards, so the last room read can be told from its id.
    list.I32(count).I32(-1).I32(-2);
    for (std::int32_t i = 0; i < present; ++i)
        list.Append(RoomBytes(100 + i, "room", SimpleBlock()).bytes);
    return list.Buffer();
}

TEST(RoomListData, ReadsAtMost1000Rooms) {
    DataBuffer payload = RoomList(1500, 1500);
    // The position is put at the end of the data, so the list has to start from the beginning by
    // itself.
    payload.SetPosition(payload.GetDataLength() + 4);
    RoomListData list;
    list.Read(payload);
    EXPECT_EQ(list.GetRooms().GetCount(), 1000);
    EXPECT_EQ(list.firstWord, -1);
    EXPECT_EQ(list.secondWord, -2);
    // 1000 rooms starting at id 100 end with 1099; 1100 is the first one past the limit and must
    // not be found.
    EXPECT_EQ(list.FindRoom(1099)->roomId, 1099);
    EXPECT_EQ(list.FindRoom(1100), nullptr);
}

TEST(RoomListData, StopsAtTheEndOfThePayloadAndDropsARoomThatFails) {
    DataBuffer truncated = RoomList(5, 1);
    RoomListData list;
    // Five rooms are announced and one is there; the list keeps that one and ends with the
    // payload.
    list.Read(truncated);
    EXPECT_EQ(list.GetRooms().GetCount(), 1);

    ByteWriter bytes;
    bytes.I32(3).I32(0).I32(0);
    bytes.Append(RoomBytes(1, "one", SimpleBlock()).bytes);
    // The 600 characters of extra text make this room fail. Its block is still passed over, so
    // room three behind it is read from the right place.
    bytes.Append(RoomBytes(2, "two", SimpleBlock(std::string(600, 'x'))).bytes);
    bytes.Append(RoomBytes(3, "three", SimpleBlock()).bytes);
    DataBuffer payload = bytes.Buffer();
    list.Read(payload);
    // Two rooms and not three: reading replaces the room left in the list by the first payload.
    ASSERT_EQ(list.GetRooms().GetCount(), 2);
    EXPECT_EQ(list.GetRooms()[1]->name, "three");
}

// A room with the id, for the list to own.
GroupItem* NewRoom(std::int32_t roomId) {
    // The raw pointer is handed over: the list the room is added to owns it from then on.
    auto* room = new GroupItem;
    room->roomId = roomId;
    return room;
}

TEST(GroupItemList, CachesOnlyWhatItFinds) {
    GroupItemList list;
    list.Append(NewRoom(1));
    // A failed lookup must leave nothing behind. If the miss were remembered, the room appended
    // next would stay invisible.
    EXPECT_EQ(list.FindById(42), nullptr);
    GroupItem* late = NewRoom(42);
    list.Append(late);
    EXPECT_EQ(list.FindById(42), late);

    // A second room 42 in front: the cached position still answers, where a scan would find the
    // new one first.
    list.InsertAt(NewRoom(42), 0);
    // After the insertion the order is new 42, room 1, late 42. Removing room 1 moves the late one
    // back to index 1, the position remembered from the earlier lookup, so the cache hits again
    // while a scan would stop at index 0.
    GroupItem* first = list[1];
    list.Remove(first);
    EXPECT_EQ(list.FindById(42), late);
}

TEST(GroupItemList, ACachedPositionThatNoLongerHoldsTheRoomIsLookedUpAgain) {
    GroupItemList list;
    list.Append(NewRoom(1));
    list.Append(NewRoom(2));
    // Remembers position 1. The insertion in front then makes the order 3, 1, 2, so position 1
    // holds room 1, and the id found there must be checked before it is returned.
    GroupItem* two = list.FindById(2);
    list.InsertAt(NewRoom(3), 0);
    EXPECT_EQ(list.FindById(2), two);
    list.Remove(two);
    // With the room gone, both the remembered position and the new scan fail, and the answer is
    // null rather than the old pointer.
    EXPECT_EQ(list.FindById(2), nullptr);
}

TEST(RoomCountList, KeepsToItsCapacity) {
    RoomCountList counts(2);
    counts.Add(1, 10);
    counts.Add(2, 20);
    // The list is full after two pairs; the third is dropped and does not overwrite an earlier
    // one.
    counts.Add(3, 30);
    ASSERT_EQ(counts.GetCount(), 2);
    EXPECT_EQ(counts[1], (RoomCountPair{2, 20}));
}

TEST(CountList, TakesEntriesOnlyForCountsFrom1To199) {
    struct Case {
        std::int32_t count;
        std::size_t entries;
    };
    // 0, -1 and 200 are followed directly by the trailer. With a count outside the range the
    // reader must take no entries and read the next word as the trailer, or 777 would be lost.
    for (const Case& c :
         {Case{1, 1}, Case{2, 2}, Case{199, 199}, Case{0, 0}, Case{200, 0}, Case{-1, 0}}) {
        ByteWriter bytes;
        bytes.I32(c.count);
        for (std::size_t i = 0; i < c.entries; ++i)
            bytes.I32(1).I32(2).I32(static_cast<std::int32_t>(i));
        bytes.I32(777);
        DataBuffer payload = bytes.Buffer();
        // Leaves the position at the wrong place on purpose; Read has to return to the start
        // itself.
        payload.SetPosition(payload.GetDataLength());
        CountList list;
        list.Read(payload);
        EXPECT_EQ(list.entries.size(), c.entries) << "count " << c.count;
        EXPECT_EQ(list.trailer, 777) << "count " << c.count;
    }
}

TEST(FriendNameSet, SendsTheFirst50InAscendingOrderWhateverTheCase) {
    FriendNameSet friends;
    // Added in descending order and twice each, in mixed and in lower case: 120 additions leave 60
    // names. The two-digit numbers make text order agree with number order.
    for (int i = 59; i >= 0; --i) {
        char name[16];
        std::snprintf(name, sizeof name, "Friend%02d", i);
        friends.Add(name);
        friends.Add(SString(name).ToLower());
    }
    EXPECT_EQ(friends.GetCount(), 60);
    MessageDraft message = friends.ToMessage();
    message.payload.Rewind();
    // The count word gives the number sent, 50, not the 60 held. The ten highest names are left
    // out, and nothing follows the fiftieth.
    ASSERT_EQ(message.payload.ReadInt(), 50);
    SString name;
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(message.payload.ReadString(name, 100));
        char expected[16];
        std::snprintf(expected, sizeof expected, "friend%02d", i);
        EXPECT_EQ(name, expected);
    }
    EXPECT_EQ(message.payload.Available(), 0);
}

struct QualityRow {
    const char* name;
    std::uint16_t word;
    int index;
    unsigned red;
    unsigned green;
    const char* lagText;
    const char* debugText;
};

class ConnectionQualityRatings : public testing::TestWithParam<QualityRow> {};

TEST_P(ConnectionQualityRatings, AreAsTabled) {
    const QualityRow& row = GetParam();
    const ConnectionQuality quality(row.word);
    EXPECT_EQ(quality.GetIndex(), row.index);
    EXPECT_EQ(quality.GetColor().Get8BitRed(), row.red);
    EXPECT_EQ(quality.GetColor().Get8BitGreen(), row.green);
    EXPECT_EQ(quality.GetColor().Get8BitBlue(), 0);
    EXPECT_EQ(std::string(quality.GetLagText()), row.lagText);
    EXPECT_EQ(std::string(quality.GetDebugText()), row.debugText);
    // The index outweighs the rest, since lag reaches at most 7650 and r 255. For the word 0x43FF
    // the key is 2010 + 9 * 100000 + 25 = 902035, the r part being cut to a whole number.
    EXPECT_EQ(quality.GetSortKey(), quality.GetLagMs() + row.index * 100000 + quality.GetR() / 10);
    // The static form works from the bare word and must give the same key, or lists sorted one way
    // would disagree with the other.
    EXPECT_EQ(ConnectionWord::GetSortValue(row.word), quality.GetSortKey());
}

// The high byte times 30 is the lag in milliseconds and the low byte is r: 0x09C8 gives 9 * 30 =
// 270 and 200. At 0xFF the lag would be 7650, shown as "> 7 sec" in the lag text but in full in
// the debug text. The word 0 is rated 3, not 0, although its lag is 0.
INSTANTIATE_TEST_SUITE_P(
    Words, ConnectionQualityRatings,
    testing::Values(QualityRow{"Unknown", 0x0000, 3, 0, 149, "0.00s", "0ms,r=0, i=3"},
                    QualityRow{"Fast", 0x0100, 0, 0, 254, "0.03s", "30ms,r=0, i=0"},
                    QualityRow{"Lag300", 0x0A00, 3, 0, 149, "0.30s", "300ms,r=0, i=3"},
                    QualityRow{"Lag270WithR200", 0x09C8, 3, 0, 149, "0.27s", "270ms,r=200, i=3"},
                    QualityRow{"Lag1500", 0x3200, 6, 219, 126, "1.50s", "1500ms,r=0, i=6"},
                    QualityRow{"Lag2010R255", 0x43FF, 9, 179, 0, "2.01s", "2010ms,r=255, i=9"},
                    QualityRow{"Overflow", 0xFF00, 15, 254, 0, "> 7 sec", "7650ms,r=0, i=15"}),
    [](const testing::TestParamInfo<QualityRow>& info) { return std::string(info.param.name); });

TEST(ConnectionQuality, DrawsItsBarInTheCell) {
    ZWDrawData drawData;
    // The draw data is a global pointer, so the old value is kept and put back at the end. The
    // inner scope makes sure the device is destroyed while the data it was created under is still
    // installed.
    ZWDrawData* previous = GetPZWDrawData();
    SetPZWDrawData(&drawData);
    {
        VirtualDevice device(static_cast<plat::HDC>(nullptr));
        ASSERT_TRUE(device.SetOutputSize(Size(40, 20), true));
        const ConnectionQuality quality(0x0100);
        quality.DrawBar(device, CRectangle(Point(0, 0), Size(40, 20)));
        const Color bar = quality.GetColor();
        // 14 by 6 pixels from x 8 and y (20 - 6) / 2 = 7.
        EXPECT_EQ(device.GetPixel(Point(8, 7)), bar);
        // The bar's last pixel: 8 + 14 - 1 = 21 and 7 + 6 - 1 = 12. The four checks after it look
        // one pixel beyond each edge.
        EXPECT_EQ(device.GetPixel(Point(21, 12)), bar);
        EXPECT_NE(device.GetPixel(Point(7, 7)), bar);
        EXPECT_NE(device.GetPixel(Point(22, 7)), bar);
        EXPECT_NE(device.GetPixel(Point(8, 6)), bar);
        EXPECT_NE(device.GetPixel(Point(8, 13)), bar);
    }
    SetPZWDrawData(previous);
}

TEST(CountryCountTable, ResetsEveryPair) {
    CountryCountTable table;
    table.Set(0, {1, 2});
    table.Set(507, {3, 4});
    // 507 is the last index. Writing to 508 or -1 has no effect, and reading there gives a pair of
    // zeros rather than a neighbour's values.
    table.Set(508, {5, 6});
    table.Set(-1, {7, 8});
    EXPECT_EQ(table.Get(0), (CountryCountTable::Pair{1, 2}));
    EXPECT_EQ(table.Get(507), (CountryCountTable::Pair{3, 4}));
    EXPECT_EQ(table.Get(508), (CountryCountTable::Pair{0, 0}));
    EXPECT_EQ(table.Get(-1), (CountryCountTable::Pair{0, 0}));
    table.Reset();
    EXPECT_EQ(table.Get(0), (CountryCountTable::Pair{0, 0}));
    EXPECT_EQ(table.Get(507), (CountryCountTable::Pair{0, 0}));
}

// A Guid lock reads back what it wrote; it is refused only when its 16 key bytes are not all
// there, and taken whatever its base fields hold. An address lock is refused with its base.
TEST(TimeLocks, AGuidLockNeedsOnlyItsKeyAnAddressLockItsFields) {
    Guid guid;
    guid.Set(0x01020304, 0x05060708, 0x090A0B0C, 0x0D0E0F10);
    LockedGuid written(guid, 3);
    written.userName = "joe";
    written.remarks = "spam";
    DataBuffer buffer;
    written.Write(buffer);
    const Bytes whole = BytesOf(buffer);
    DataBuffer in = ByteWriter().Append(whole).Buffer();
    // Starts from another GUID and 0 days, so the matches below can come from the bytes alone.
    LockedGuid read(Guid(), 0);
    ASSERT_TRUE(read.Read(in));
    EXPECT_EQ(read.GetGuid().ToString(), guid.ToString());
    EXPECT_EQ(read.days, 3);
    EXPECT_EQ(read.userName, "joe");
    EXPECT_EQ(read.remarks, "spam");
    // 15 bytes stop one short of the key. 26 hold the key and then break off in the base fields,
    // which a GUID lock still accepts.
    for (const std::size_t length : {std::size_t{15}, std::size_t{16 + 8 + 2}}) {
        DataBuffer cut =
            ByteWriter()
                .Append(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)))
                .Buffer();
        LockedGuid partial(Guid(), 0);
        EXPECT_EQ(partial.Read(cut), length >= 16) << length;
    }

    LockedIP address(SocketAddress(10, 0, 0, 7, 0), 1);
    address.userName = "joe";
    DataBuffer out;
    address.Write(out);
    const Bytes ip = BytesOf(out);
    DataBuffer cut =
        ByteWriter().Append(Bytes(ip.begin(), ip.end() - 10)).Buffer(); // inside the remarks
    LockedIP partial(SocketAddress(), 0);
    // The opposite rule to the GUID lock: the address comes through, but the cut base fields
    // refuse the record.
    EXPECT_FALSE(partial.Read(cut));
    DataBuffer full = ByteWriter().Append(ip).Buffer();
    LockedIP back(SocketAddress(), 0);
    ASSERT_TRUE(back.Read(full));
    EXPECT_EQ(back.GetAddress().GetIpText(), SString("10.0.0.7"));
}

// A stake's first amount needs the rank of a Rook (code 4): a Bishop's is cleared.
TEST(RatingStakes, TheFirstAmountNeedsARooksRank) {
    for (const auto& [code, kept] : {std::pair{3, false}, std::pair{4, true}, std::pair{5, true}}) {
        // The amounts are 6 and 8 and the owner is 1001. Limiting by rank touches the first amount
        // alone, so the 8 has to survive for all three codes.
        RatingStakes stake{6, 8, 1001, 0, 0};
        stake.LimitForRank(MemberRank(code, 0));
        EXPECT_EQ(stake.a, kept ? 6 : 0) << code;
        EXPECT_EQ(stake.b, 8) << code;
    }
}

TEST(GreetingRecord, RefusesTextsOver1024) {
    ByteWriter bytes;
    // The first text is exactly at the limit and the second one over it, so the refusal is due to
    // the second.
    bytes.Text(std::string(1024, 'a')).Text(std::string(1025, 'b'));
    DataBuffer buffer = bytes.Buffer();
    GreetingRecord greeting;
    EXPECT_FALSE(greeting.Read(buffer));
    // A refused greeting is not rolled back: the first text has already been stored, so after a
    // failure the caller must not treat the record as unchanged.
    EXPECT_EQ(greeting.first.Len(), 1024u);
}

} // namespace
