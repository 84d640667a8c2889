// The small records of the lobby and the sessions in their wire form: the clock state and the
// clock correction, the rated pairs, the ranking entries with their lines and titles, and the
// publishing point of a session's stream.
#include "app/core/data/databuffer.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/models/clockstaterecord.h"
#include "app/online/models/namedvalueentry.h"
#include "app/online/models/ratedpairlist.h"
#include "app/online/models/sessionpubpointdata.h"
#include "app/online/models/tests/modeltexts.h"
#include "app/online/tests/recordbytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using onlinetest::Bytes;
using onlinetest::BytesOf;
using onlinetest::ByteWriter;

// An empty payload skips the write, because data() of an empty vector may be null, and leaves the
// message with an empty stream.
SocketsMessage MessageOf(const Bytes& payload) {
    UserDataMessage message(0);
    if (!payload.empty())
        message.GetStream().Write(payload.data(), static_cast<std::int32_t>(payload.size()));
    return message;
}

TEST(ClockRecordsTest, TheClockStateTravelsInItsFieldOrderAndReadsFromTheMessageStart) {
    ClockStateRecord state;
    state.whiteTime = 6000;
    state.blackTime = 5900;
    state.flags = ClockStateRecord::kSideFlag;
    DataBuffer buffer;
    state.Write(buffer);
    // White's time, Black's time and a zero word come first and the flags last, four bytes each.
    // The third word is 0 because nothing here sets it.
    EXPECT_EQ(BytesOf(buffer), ByteWriter().I32(6000).I32(5900).I32(0).I32(1).bytes);

    SocketsMessage message = MessageOf(BytesOf(buffer));
    // This read moves the position past 6000. A record that began at the current position would
    // take 5900 for White's time.
    message.GetStream().ReadInt();
    ClockStateRecord read;
    EXPECT_TRUE(read.Read(message)) << "the message's payload is rewound first";
    EXPECT_EQ(read.whiteTime, 6000);
    EXPECT_EQ(read.blackTime, 5900);
    EXPECT_EQ(read.flags, 1);
    read.Clear();
    EXPECT_EQ(read.whiteTime + read.blackTime + read.spare + read.flags, 0);

    // The record was cleared just before, so only the return value is checked here, not what an
    // empty message leaves in the fields.
    SocketsMessage empty = MessageOf({});
    EXPECT_TRUE(read.Read(empty)) << "reading always succeeds";
}

TEST(ClockRecordsTest, TheClockCorrectionReadsThreeWordsAndSkipsItsBlock) {
    ByteWriter payload;
    // The block follows the three words directly. Its 99 and 98 reach no field that is checked;
    // they are there to be stepped over.
    payload.I32(ClockCorrectionRecord::kAddTimes)
        .I32(300)
        .I32(-200)
        .Append(ByteWriter().I32(99).I32(98).AsBlock());
    SocketsMessage message = MessageOf(payload.bytes);
    ClockCorrectionRecord correction;
    EXPECT_TRUE(correction.Read(message));
    EXPECT_EQ(correction.kind, 1);
    EXPECT_EQ(correction.first, 300);
    EXPECT_EQ(correction.second, -200);
    EXPECT_EQ(message.GetStream().Available(), 0) << "the block is left behind";
    // A block that is entered has to be left again, or later reads from the same stream would
    // still be bounded by it.
    EXPECT_EQ(message.GetStream().GetDepth(), 0);

    // The record still holds 300 and -200 from the read above. A first value of 0 therefore shows
    // that a missing word is stored as zero and does not leave the old value standing.
    SocketsMessage cut = MessageOf(ByteWriter().I32(2).bytes);
    EXPECT_TRUE(correction.Read(cut));
    EXPECT_EQ(correction.kind, 2);
    EXPECT_EQ(correction.first, 0);
}

TEST(RatedPairListTest, ACountOutsideItsRangeFailsTheReadAndLeavesNoEntries) {
    // 16 is one above the largest count of 15, and -1 shows that a negative count is refused as
    // well and not taken for a small one.
    for (const std::int32_t count : {16, -1}) {
        // Behind the count stand one full entry, the value 1 with its 16-bit 2, and the totals 3
        // and 4. Apart from its count the list is complete, so the count alone makes the read
        // fail.
        DataBuffer wire = ByteWriter().I32(count).I32(1).U16(2).I32(3).I32(4).Buffer();
        RatedPairList list;
        EXPECT_FALSE(list.Read(wire)) << count;
        EXPECT_EQ(list.count, 0) << count;
        EXPECT_EQ(wire.GetPosition(), 8) << "nothing behind the count is read";
    }
}

TEST(RatedPairListTest, AnEmptyListReadsItsTotals) {
    // With no entries the totals follow the count at once, so 7 and 8 are the second and third
    // words.
    DataBuffer wire = ByteWriter().I32(0).I32(7).I32(8).Buffer();
    RatedPairList list;
    ASSERT_TRUE(list.Read(wire));
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.firstTotal, 7);
    EXPECT_EQ(list.secondTotal, 8);
}

TEST(RatedPairListTest, WritingClampsTheCountToFifteenInTheListItself) {
    RatedPairList list;
    // Each of the fifteen places gets its own values, so a skipped or doubled entry would show up
    // in the bytes.
    for (int k = 0; k < RatedPairList::kMaxEntries; ++k)
        list.entries[k] = {1000 + k, static_cast<std::uint16_t>(k)};
    list.count = 20;
    list.firstTotal = 7;
    list.secondTotal = 8;
    DataBuffer buffer;
    list.Write(buffer);
    // Write changes the list it writes: the count of 20 is now 15 in the object as well, so that
    // the count on the wire and the entries behind it agree.
    EXPECT_EQ(list.count, 15);
    ByteWriter expected;
    expected.I32(15);
    // An entry takes six bytes, a 32-bit value and a 16-bit number. Fifteen of them make 90, and
    // with the count and the two totals the whole record has 102 bytes.
    for (int k = 0; k < 15; ++k)
        expected.I32(1000 + k).U16(static_cast<std::uint16_t>(k));
    expected.I32(7).I32(8);
    EXPECT_EQ(BytesOf(buffer), expected.bytes);

    buffer.Rewind();
    RatedPairList read;
    ASSERT_TRUE(read.Read(buffer));
    EXPECT_EQ(read.count, 15);
    EXPECT_EQ(read.entries[14].value, 1014);
    EXPECT_EQ(read.secondTotal, 8);
    EXPECT_EQ(read.date.GetWord(), RatedPairList::kDefaultDate) << "the date is not on the wire";
}

TEST(RatedPairListTest, AssigningCapsTheCountAndResetBringsTheDefaults) {
    RatedPairList source;
    // The count is a plain field and takes 40 without complaint. The limit of 15 is applied when
    // the list is assigned.
    source.count = 40;
    source.firstTotal = 3;
    source.date = PackedDate(77);
    RatedPairList copy;
    copy = source;
    EXPECT_EQ(copy.count, 15);
    EXPECT_EQ(copy.firstTotal, 3);
    EXPECT_EQ(copy.date.GetWord(), 77u);
    // Assigning a list to itself must leave its fields as they were, so the total is still 3.
    copy = copy;
    EXPECT_EQ(copy.firstTotal, 3);
    copy.Reset();
    EXPECT_EQ(copy.count, 0);
    EXPECT_EQ(copy.firstTotal, 0);
    // The default date is written out as a number here, so a changed constant would be noticed. It
    // replaces the 77 that the copy had taken over.
    EXPECT_EQ(copy.date.GetWord(), 1025057u);
}

// The position counts from zero while the printed line counts from one. The label becomes part of
// the test's name, so it has to be unique and made of letters and digits.
struct RankingLineCase {
    std::string label;
    std::int32_t position;
    const char* name;
    std::int32_t value;
    std::string line;
};

class RankingLineTest : public testing::TestWithParam<RankingLineCase> {};

TEST_P(RankingLineTest, PositionAndNameArePaddedToTheirWidths) {
    NamedValueEntry entry;
    entry.name = GetParam().name;
    entry.value = GetParam().value;
    EXPECT_EQ(std::string(RankingLineText(entry, GetParam().position).GetStr()), GetParam().line);
}

// A line starts with a space and the place, right-aligned in three columns: place 1 gives three
// spaces before the digit, while place 1000 makes the line one character longer. The name always
// fills 24 columns, so the six letters of "Knight" are followed by 18 spaces and a name of thirty
// letters ends at its 24th, the X.
INSTANTIATE_TEST_SUITE_P(
    Lines, RankingLineTest,
    testing::Values(RankingLineCase{"FirstPlace", 0, "Knight", 2100,
                                    "   1: Knight" + std::string(18, ' ') + " 2100"},
                    RankingLineCase{"ThousandthPlace", 999, "Knight", 2100,
                                    " 1000: Knight" + std::string(18, ' ') + " 2100"},
                    RankingLineCase{"LongNameKeepsTwentyFour", 4, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd",
                                    -5, "   5: ABCDEFGHIJKLMNOPQRSTUVWX  -5"},
                    RankingLineCase{"EmptyName", 9, "", 0, "  10: " + std::string(24, ' ') + " 0"}),
    [](const testing::TestParamInfo<RankingLineCase>& info) { return info.param.label; });

TEST(NamedValueEntryTest, AnEntryIsOneBlockOfNameAndValueAndALongNameIsRefused) {
    DataBuffer wire = ByteWriter().Append(ByteWriter().Text("Ilka").I32(1875).AsBlock()).Buffer();
    NamedValueEntry entry;
    ASSERT_TRUE(entry.Read(wire));
    EXPECT_EQ(std::string(entry.name.GetStr()), "Ilka");
    EXPECT_EQ(entry.value, 1875);
    NamedValueEntry copy(entry);
    EXPECT_EQ(copy.value, 1875);

    // The entry still holds "Ilka" and 1875 from the first read. The empty name and the 0 checked
    // below show that a refused read clears the entry. The name is refused at 51 characters.
    DataBuffer tooLong =
        ByteWriter().Append(ByteWriter().Text(std::string(51, 'x')).I32(1).AsBlock()).Buffer();
    EXPECT_FALSE(entry.Read(tooLong));
    EXPECT_EQ(entry.name.Len(), 0u);
    EXPECT_EQ(entry.value, 0);
    // Unlike the clock records, an entry reports a missing payload as a failure.
    DataBuffer empty = ByteWriter().Buffer();
    EXPECT_FALSE(entry.Read(empty));
}

class RankingListTitleTest : public modeltest::CatalogTest {};

TEST_F(RankingListTitleTest, TheOwnListFlagWinsOverTheRatingCategory) {
    using modeltest::Catalog;
    using modeltest::Text;
    // The flag lies above the low 16 bits, so it can be combined with a category. Category 2 alone
    // has text 1952, and with the flag set the same 2 no longer matters and text 327 is taken.
    EXPECT_EQ(Text(RankingListTitle(0x10000 | 2)), Catalog(327));
    EXPECT_EQ(Text(RankingListTitle(2)), Catalog(1952));
    // Category 9 has a title joined from two catalogue texts, and 3 has none and gives an empty
    // string.
    EXPECT_EQ(Text(RankingListTitle(9)), Catalog(888) + "/" + Catalog(1951));
    EXPECT_EQ(Text(RankingListTitle(66)), Catalog(3081));
    EXPECT_EQ(Text(RankingListTitle(3)), "");
}

TEST(SessionPubPointDataTest, TheSessionIdComesBeforeTheFlag) {
    RZPubPointData point;
    point.serverName = "media.local";
    point.pointName = "board7";
    DataBuffer rest;
    // The point writes its own payload here, so the test fixes only what stands before it and does
    // not depend on the point's layout.
    point.WritePayload(rest);
    // The first four bytes are the session id 7 with its lowest byte first, and the single byte
    // after them is the flag. Read the other way round, the flag would be 7.
    SocketsMessage message =
        MessageOf(ByteWriter().Append({7, 0, 0, 0, 1}).Append(BytesOf(rest)).bytes);
    const SessionPubPointData read(message);
    EXPECT_EQ(read.sessionId, 7);
    EXPECT_EQ(read.flag, 1);
    EXPECT_EQ(std::string(read.pubPoint.pointName.GetStr()), "board7");

    // A constructor has no result to report, so a message without a payload shows only in the zero
    // id and the zero flag.
    SocketsMessage empty = MessageOf({});
    const SessionPubPointData none(empty);
    EXPECT_EQ(none.sessionId, 0);
    EXPECT_EQ(none.flag, 0);
}

} // namespace
