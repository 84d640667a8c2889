// Status records: the groups of state bits, what a record changes in a client record, its
// payload by its mask, the status list's limit, the user lists and the chess client record.
#include "app/online/clientdata.h"
#include "app/online/playerstatusrecord.h"
#include "app/online/tests/payloadfixture.h"
#include "app/online/tests/recordbytes.h"
#include "app/online/userlistsrecord.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using onlinetest::Bytes;
using onlinetest::BytesOf;
using onlinetest::ByteWriter;

// One row of the table. before and after are the whole state word around the update, and changed
// is the result both apply calls must return.
struct StateCase {
    const char* label;
    std::uint32_t before;
    PlayerStatusRecord record;
    std::uint32_t after;
    bool changed;
};

// Replaces the mask the constructor chose, so a record can hold state bits that its mask doesn't
// announce. With bits 0x8 and mask 0x2 the state stays 0x4, because bit 0x1 of the mask is
// missing.
PlayerStatusRecord WithMask(std::uint32_t bits, std::uint32_t mask) {
    PlayerStatusRecord record(bits);
    record.mask = mask;
    return record;
}

class StateBits : public testing::TestWithParam<StateCase> {};

// A new bit drops the other bits of its own group and leaves the other groups alone. Applying 0x8
// to 0x104 clears 0x4, keeps 0x100 and gives 0x108. A bit outside the groups is just added: 0x8
// with 0x1 becomes 0x9.
TEST_P(StateBits, ReplaceTheirWholeGroup) {
    const StateCase& c = GetParam();
    std::uint32_t state = c.before;
    // ApplyStateBits edits the word in place and returns whether it differs afterwards, so setting
    // a bit that is already there returns false.
    EXPECT_EQ(c.record.ApplyStateBits(state), c.changed);
    EXPECT_EQ(state, c.after) << std::hex << state;

    // The same row goes through the client record, which must reach the same word and the same
    // result as the direct call.
    ClientData client;
    client.stateBits = c.before;
    EXPECT_EQ(client.ApplyStatus(c.record), c.changed);
    EXPECT_EQ(client.stateBits, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Records, StateBits,
    testing::Values(StateCase{"ActivityReplacedAwayKept", 0x4 | 0x100, PlayerStatusRecord(0x8),
                              0x8 | 0x100, true},
                    StateCase{"AwayReplacedActivityKept", 0x100 | 0x4, PlayerStatusRecord(0x200),
                              0x200 | 0x4, true},
                    StateCase{"SecondAndThirdGroups", 0x400 | 0x40 | 0x4,
                              PlayerStatusRecord(0x1000 | 0x80), 0x1000 | 0x80 | 0x4, true},
                    StateCase{"SameBitsChangeNothing", 0x8 | 0x100, PlayerStatusRecord(0x8),
                              0x8 | 0x100, false},
                    StateCase{"UngroupedBitAdds", 0x8, PlayerStatusRecord(0x1), 0x9, true},
                    StateCase{"WithoutMaskBitNothing", 0x4, WithMask(0x8, 0x2), 0x4, false}),
    [](const auto& info) { return info.param.label; });

TEST(StatusRecord, ATextAloneLeavesTheStateAndChangesOnlyWhenItDiffers) {
    ClientData client;
    client.stateBits = 0x4;
    client.statusText = "away";
    PlayerStatusRecord record;
    record.mask = PlayerStatusRecord::kHasText;
    // Set on purpose without its mask bit: if the mask were ignored, the 0x4 checked at the end
    // would turn into 0x8.
    record.stateBits = 0x8;
    record.text = "away";
    EXPECT_FALSE(client.ApplyStatus(record));
    record.text = "back soon";
    EXPECT_TRUE(client.ApplyStatus(record));
    EXPECT_STREQ(client.statusText.GetStr(), "back soon");
    EXPECT_EQ(client.stateBits, 0x4u);
}

TEST(StatusRecord, CarriesOnTheWireOnlyWhatItsMaskSays) {
    struct Case {
        const char* label;
        std::uint32_t mask;
        Bytes tail; // behind mask, two 16-bit words and the user id
    };
    // The tails show that the order on the wire differs from the order of the mask bits: kind
    // (0x4), value (0x8), state (0x1), then text (0x2). Mask 0x20 announces none of these, so just
    // the 12-byte head remains: 4 + 2 + 2 + 4.
    const Case cases[] = {
        {"StateOnly", 0x1, ByteWriter().I32(0x208).bytes},
        {"KindWithoutValue", 0x4, ByteWriter().I32(1).bytes},
        {"KindAndValue", 0xC, ByteWriter().I32(1).I32(0x07D0).bytes},
        {"Everything", 0xF, ByteWriter().I32(1).I32(0x07D0).I32(0x208).Text("hi").bytes},
        {"Nothing", 0x20, Bytes{}},
    };
    for (const Case& c : cases) {
        // The optional parts are filled in for each mask, so a part written without its bit would
        // show up as extra bytes in the comparison.
        PlayerStatusRecord record;
        record.mask = c.mask;
        record.stateBits = 0x208;
        record.text = "hi";
        record.userId = 4711;
        record.statusValue = 0x0312;
        record.shortB = 5;
        record.updateKind = 1;
        record.updateValue = 0x07D0;
        const MessageDraft message = record.ToMessage();
        EXPECT_EQ(message.type, 103);
        // The message's own user id is 1. The id the status is about, 4711, travels inside the
        // payload.
        EXPECT_EQ(message.userId, 1);
        EXPECT_EQ(message.value, 0);
        const Bytes expected = ByteWriter()
                                   .I32(static_cast<std::int32_t>(c.mask))
                                   .U16(0x0312)
                                   .U16(5)
                                   .I32(4711)
                                   .Append(c.tail)
                                   .bytes;
        EXPECT_EQ(BytesOf(message.payload), expected) << c.label;

        // Reading starts from the hand-built bytes and not from the written message, so a mistake
        // shared by writer and reader can't cancel itself out.
        DataBuffer in = ByteWriter().Append(expected).Buffer();
        PlayerStatusRecord read;
        ASSERT_TRUE(read.FromMessage(in)) << c.label;
        EXPECT_EQ(read.mask, c.mask);
        EXPECT_EQ(read.userId, 4711);
        // Without bit 0x8 the value keeps its default 0, as with mask 0x4, where a kind arrives
        // but no value follows it.
        EXPECT_EQ(read.updateValue, (c.mask & 0x8) != 0 ? 0x07D0 : 0) << c.label;
        EXPECT_EQ(in.Available(), 0);
    }
}

TEST(StatusRecord, ACutRecordIsRefused) {
    DataBuffer in = ByteWriter().I32(0x3).U16(0).U16(0).I32(12).I32(0x8).Buffer();
    PlayerStatusRecord read;
    EXPECT_FALSE(read.FromMessage(in)); // the text is missing
    // This text is complete, so what gets it refused is its length of 66 characters.
    DataBuffer tooLong =
        ByteWriter().I32(0x2).U16(0).U16(0).I32(12).Text(std::string(66, 't')).Buffer();
    EXPECT_FALSE(read.FromMessage(tooLong));
}

TEST(StatusRecord, EveryCutOfARecordWithEveryPartIsRefused) {
    const Bytes whole = ByteWriter()
                            .I32(0xF)
                            .U16(0x0312)
                            .U16(5)
                            .I32(4711)
                            .I32(3)
                            .I32(0x07D0)
                            .I32(0x8)
                            .Text("hi")
                            .bytes;
    // The uncut record has to read first. Otherwise the refusals in the loop could come from a
    // malformed record and prove nothing about the cuts.
    DataBuffer in = ByteWriter{whole}.Buffer();
    PlayerStatusRecord read;
    ASSERT_TRUE(read.FromMessage(in));
    EXPECT_EQ(read.updateKind, 3);
    EXPECT_STREQ(read.text.GetStr(), "hi");
    // Lengths run from 0, an empty buffer, to one byte short of the whole. A fresh record per cut
    // keeps earlier reads from influencing the result.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        DataBuffer cut = ByteWriter{{whole.begin(), whole.begin() + length}}.Buffer();
        EXPECT_FALSE(PlayerStatusRecord().FromMessage(cut)) << length;
    }
}

TEST(StatusList, TakesNoneToTheMostEntriesAndRefusesANegativeCount) {
    // Both ends of the allowed range, an empty list and one of exactly kMaxRecords, must survive
    // writing and reading.
    for (const std::int32_t count : {0, PlayerStatusList::kMaxRecords}) {
        PlayerStatusList written;
        for (std::int32_t id = 0; id < count; ++id) {
            auto record = std::make_unique<PlayerStatusRecord>(0x8);
            record->userId = id;
            written.records.push_back(std::move(record));
        }
        DataBuffer out;
        written.Write(out);
        PlayerStatusList read;
        ASSERT_TRUE(read.FromMessage(out)) << count;
        EXPECT_EQ(read.records.size(), static_cast<std::size_t>(count));
    }
    // The count is wrapped in a block like the one a written list has, so the refusal is about the
    // -1 and not about a missing frame.
    DataBuffer negative = ByteWriter().Append(ByteWriter().I32(-1).AsBlock()).Buffer();
    EXPECT_FALSE(PlayerStatusList().FromMessage(negative));
}

TEST(StatusList, ReadsItsRecordsAndRefuses4001Entries) {
    PlayerStatusList written;
    for (std::int32_t id : {12, 13, 14}) {
        auto record = std::make_unique<PlayerStatusRecord>(0x8);
        record->userId = id;
        written.records.push_back(std::move(record));
    }
    DataBuffer out;
    written.Write(out);
    // Reading this word back after the list shows that the reader stops exactly at the end of its
    // block and leaves the data that follows untouched.
    out.WriteInt(0x55AA55AA); // behind the block
    PlayerStatusList read;
    ASSERT_TRUE(read.FromMessage(out));
    ASSERT_EQ(read.records.size(), 3u);
    EXPECT_EQ(read.records[2]->userId, 14);
    EXPECT_EQ(out.ReadInt(), 0x55AA55AA);

    DataBuffer tooMany = onlinetest::ReadPayload("status-list-4001.bin");
    // An empty buffer could be refused too, and the next check would then say nothing about the
    // limit.
    ASSERT_GT(tooMany.GetDataLength(), 0);
    EXPECT_FALSE(read.FromMessage(tooMany));
    // read still held three records from the successful read above, so a refused list must also
    // drop the old entries.
    EXPECT_TRUE(read.records.empty());
}

TEST(UserLists, CutTheSecondListTo16Bits) {
    DataBuffer payload = onlinetest::ReadPayload("user-lists.bin");
    UserListsRecord lists;
    ASSERT_TRUE(lists.FromMessage(payload));
    EXPECT_EQ(lists.listValue, 6);
    ASSERT_EQ(lists.listA.GetCount(), 2);
    EXPECT_EQ(*lists.listA.At(1), 13);
    ASSERT_EQ(lists.listB.GetCount(), 2);
    EXPECT_EQ(*lists.listB.At(0), 0x21);
    EXPECT_EQ(*lists.listB.At(1), 7);
    EXPECT_TRUE(lists.listC.IsEmpty());
    EXPECT_STREQ(lists.listText.GetStr(), "Room of the week");

    // Writing the lists and reading them again shows that the 16-bit value is stable over a second
    // trip.
    DataBuffer written;
    lists.Write(written);
    UserListsRecord again;
    ASSERT_TRUE(again.FromMessage(written));
    EXPECT_EQ(*again.listB.At(1), 7);
}

TEST(UserLists, RefuseCountsBeyondThePayloadAndLongTexts) {
    UserListsRecord lists;
    // The first word is listValue and the second the count of listA. No entries follow, so the
    // count must be refused without leaving entries in the list.
    DataBuffer huge = ByteWriter().I32(1).I32(0x7FFFFFFF).Buffer();
    EXPECT_FALSE(lists.FromMessage(huge));
    EXPECT_TRUE(lists.listA.IsEmpty());
    DataBuffer longText =
        ByteWriter().I32(1).I32(0).I32(0).I32(0).Text(std::string(51, 'x')).Buffer();
    EXPECT_FALSE(lists.FromMessage(longText));
    // A first count of five with three words left is refused, though those words would read
    // as two empty lists and an empty text.
    DataBuffer overCount = ByteWriter().I32(1).I32(5).I32(0).I32(0).Text("").Buffer();
    EXPECT_FALSE(lists.FromMessage(overCount));
}

TEST(ClientRecord, KeepsTheLowHalfOfAStateWordHolding0x10000AndGivesItsRank) {
    ClientData client;
    // The plain client payload carries 16 bits of state: 0x10004 goes out and 0x0004 comes back,
    // losing 0x10000.
    client.stateBits = 0x10000 | 0x4;
    client.rankWord = 0x00120035;
    DataBuffer out;
    client.WritePayload(out);
    out.Rewind();
    ClientData read;
    ASSERT_TRUE(read.ReadPayload(out));
    EXPECT_EQ(read.stateBits, 0x4u);
    EXPECT_EQ(read.GetMemberRank().code, 5);
}

TEST(ChessClientRecord, CarriesTheFullStateWordPositionAndRatings) {
    ChessClientData client;
    client.userId = 4711;
    client.stateBits = 0x10004;
    client.name = "Ilse";
    client.rating = 1875;
    client.titleFlags = 0x10;
    client.position = GeoPosition{53.5, 10.0, 75};
    client.flagWordA = 0x21;
    client.flagWordB = 0x4000;
    client.ratings.Set(2, 1990);
    DataBuffer out;
    client.WritePayload(out);
    const Bytes bytes = BytesOf(out);
    // ClientData part (20 + two texts), then rating, title and the full state word.
    ASSERT_EQ(bytes.size(), 20u + 8 + 4 + 12 + 12 + 4 + 4 + 44);
    // The offsets follow from the sizes above: 20 + 8 puts the rating at 28, the title flags are
    // at 36 and the state word at 40. Stored low byte first, 0x00010004 is 04 00 01 00, so byte 42
    // holds the bit that the plain client record loses.
    EXPECT_EQ(bytes[36], 0x10);
    EXPECT_EQ(bytes[40], 0x04);
    EXPECT_EQ(bytes[42], 0x01);

    out.Rewind();
    ChessClientData read;
    ASSERT_TRUE(read.ReadPayload(out));
    EXPECT_EQ(read.stateBits, 0x10004u);
    EXPECT_EQ(read.rating, 1875);
    EXPECT_EQ(read.GetGeoPosition().nation, 75);
    EXPECT_EQ(read.flagWordB, 0x4000);
    EXPECT_EQ(read.ratings.Get(2), 1990);
    EXPECT_STREQ(read.GetName().GetStr(), "Ilse");

    // Every cut before the ratings' block is refused.
    for (std::size_t length = 0; length < bytes.size() - 48; ++length) {
        DataBuffer cut(bytes.data(), static_cast<std::int32_t>(length));
        cut.Rewind();
        EXPECT_FALSE(ChessClientData().ReadPayload(cut)) << length;
    }
}

TEST(ChessClientRecord, ARatingUpdateOfKindOneSetsTheRating) {
    ChessClientData client;
    client.rating = 1500;
    PlayerStatusRecord update;
    update.mask = PlayerStatusRecord::kHasKind | PlayerStatusRecord::kHasValue;
    update.updateKind = 1;
    // The rating takes the low 16 bits of the value: 0x00061234 gives 0x1234, and the upper 0x0006
    // doesn't reach it.
    update.updateValue = 0x00061234;
    EXPECT_TRUE(client.ApplyStatus(update));
    EXPECT_EQ(client.rating, 0x1234);
    // Kind 2 must leave the rating alone and report no change; a rating of 7 would reveal that the
    // kind was ignored.
    update.updateKind = 2;
    update.updateValue = 7;
    EXPECT_FALSE(client.ApplyStatus(update));
    EXPECT_EQ(client.rating, 0x1234);
}

} // namespace
