// The server's rating data: the history, the ranks and the special ratings in one payload,
// byte for byte both ways, and what is kept of damaged parts.
#include "app/online/ratings/ratingdata.h"
#include "app/online/ratings/tests/ratingbytes.h"

#include <gtest/gtest.h>

namespace {

using namespace ratingstest;

TEST(RatingDataPayload, ReadsTheGoldenBytesAndWritesThemBack) {
    const Bytes golden = ReadGolden("ratingdata.bin");
    DataBuffer in = BufferOf(golden);
    RatingData data;
    ASSERT_TRUE(data.Read(in));
    EXPECT_EQ(data.history.GetCount(), 3);
    ASSERT_NE(data.ranks.Find(1), nullptr);
    EXPECT_EQ(data.ranks.Find(1)->rank, 17);
    ASSERT_NE(data.specials.GetTacticsRating(), nullptr);
    EXPECT_EQ(data.specials.GetTacticsRating()->solvedCount, 97);
    DataBuffer out;
    data.Write(out);
    EXPECT_EQ(BytesOf(out), golden);
}

TEST(RatingDataPayload, DamagedRanksKeepTheHistory) {
    Bytes bytes = ReadGolden("ratingdata.bin");
    const std::size_t ranksAt = ReadGolden("ratinghistory.bin").size();
    bytes[ranksAt + 3] = 0x40; // a count beyond the payload
    DataBuffer in = BufferOf(bytes);
    RatingData data;
    EXPECT_TRUE(data.Read(in));
    EXPECT_EQ(data.history.GetCount(), 3);
    EXPECT_TRUE(data.ranks.entries.empty());
    EXPECT_FALSE(data.specials.HasFirst());
}

TEST(RatingDataPayload, ADamagedHistoryLeavesEverythingEmpty) {
    Bytes bytes = ReadGolden("ratingdata.bin");
    bytes.resize(40);
    DataBuffer in = BufferOf(bytes);
    RatingData data;
    EXPECT_FALSE(data.Read(in));
    EXPECT_EQ(data.history.GetCount(), 0);
    EXPECT_TRUE(data.ranks.entries.empty());
}

} // namespace
