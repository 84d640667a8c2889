// The publishing points of a room: the server's list read whole or refused, its count at its
// limits, and copies of an owning and a borrowing list.
#include "app/core/data/databuffer.h"
#include "app/online/streaming/mediaserverurl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace {

MediaServerUrl Point(const char* server, const char* name) {
    MediaServerUrl point;
    point.serverName = server;
    point.pointName = name;
    point.valueA = 300;
    point.streamFlags = StreamFlags::kVideo | StreamFlags::kAudio;
    point.pointText = "Vesna";
    point.valueE = 7;
    return point;
}

// The server form: the count word, then the points written one after the other.
DataBuffer ListBytes(std::int32_t count, std::int32_t points) {
    // The count word is given apart from the number of points, so a test can announce a count that
    // no list could have.
    DataBuffer buffer;
    buffer.WriteInt(count);
    for (std::int32_t i = 0; i < points; ++i)
        Point("media.example", ("CASTER" + std::to_string(i)).c_str()).WritePayload(buffer);
    buffer.Rewind();
    return buffer;
}

TEST(MediaServerUrlList, ReadsTheServersPointsInOrder) {
    DataBuffer buffer = ListBytes(2, 2);
    MediaServerUrlList list;
    ASSERT_TRUE(list.ReadPayload(buffer));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_STREQ(list[0]->pointName.GetStr(), "CASTER0");
    EXPECT_STREQ(list[1]->pointName.GetStr(), "CASTER1");
    EXPECT_STREQ(list[1]->serverName.GetStr(), "media.example");
    EXPECT_EQ(list[1]->valueA, 300);
    EXPECT_STREQ(list[1]->pointText.GetStr(), "Vesna");
    EXPECT_EQ(list[1]->valueE, 7);
    // Nothing is left over: the reader took exactly the bytes the two points were written with.
    EXPECT_EQ(buffer.Available(), 0);
}

TEST(MediaServerUrlList, WritesWhatItReads) {
    DataBuffer bytes = ListBytes(2, 2);
    MediaServerUrlList list;
    ASSERT_TRUE(list.ReadPayload(bytes));
    DataBuffer written;
    list.WritePayload(written);
    // Asserted, not merely expected, because the loop below indexes both buffers by the one
    // length.
    ASSERT_EQ(written.GetDataLength(), bytes.GetDataLength());
    for (std::int32_t i = 0; i < bytes.GetDataLength(); ++i)
        EXPECT_EQ(written.GetData()[i], bytes.GetData()[i]) << "byte " << i;
}

TEST(MediaServerUrlList, TheCountReadsFromNoneUpToTheMostAndBeyondIsRefused) {
    struct Case {
        const char* name;
        std::int32_t count;
        bool read;
    };
    // Both sides of each limit: -1 and 0 at the lower end, 1000 and 1001 at the upper.
    const Case cases[] = {
        {"a negative count", -1, false},
        {"no points", 0, true},
        {"the most points", MediaServerUrlList::kMaxPoints, true},
        {"one more than the most", MediaServerUrlList::kMaxPoints + 1, false},
    };
    for (const Case& c : cases) {
        // The buffer holds every point it announces, so 1001 is refused for its count and not for
        // missing data. For -1 it holds the count word alone.
        DataBuffer buffer = ListBytes(c.count, std::max(c.count, 0));
        MediaServerUrlList list;
        EXPECT_EQ(list.ReadPayload(buffer), c.read) << c.name;
        // A refused count leaves the list empty, as the check comes before the first point is
        // read.
        EXPECT_EQ(list.GetCount(), c.read ? c.count : 0) << c.name;
    }
}

TEST(MediaServerUrlList, APointCutShortStopsTheReaderAndWhatWasReadStays) {
    // The cut takes the last point's closing word and the last letter of its author.
    DataBuffer whole = ListBytes(2, 2);
    // Five bytes are a four-byte word and one letter. The first point is untouched, so the second
    // one fails and the list ends with one.
    DataBuffer cut(whole.GetData(), whole.GetDataLength() - 5);
    cut.Rewind();
    MediaServerUrlList list;
    EXPECT_FALSE(list.ReadPayload(cut));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_STREQ(list[0]->pointName.GetStr(), "CASTER0");
}

TEST(MediaServerUrlList, AListThatDoesNotOwnItsPointsReadsNothing) {
    DataBuffer buffer = ListBytes(1, 1);
    // False makes a borrowing list. Points the reader allocates would have no owner there, so it
    // refuses before taking even the count.
    MediaServerUrlList list(false);
    EXPECT_FALSE(list.ReadPayload(buffer));
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(MediaServerUrlList, ACopyHoldsAsManyPointsAsItsOriginal) {
    MediaServerUrlList owning;
    // The list owns what is appended here and frees it, so the test deletes nothing.
    for (const char* name : {"A", "B"})
        owning.Append(new MediaServerUrl(Point("media.example", name)));
    const MediaServerUrlList copy(owning);
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_TRUE(copy.OwnsItems());
    // Different addresses with the same name below show that the point was cloned and not shared.
    EXPECT_NE(copy[1], owning[1]);
    EXPECT_STREQ(copy[1]->pointName.GetStr(), "B");

    // Borrows the points of owning, which is declared earlier and therefore destroyed later, so
    // the pointers stay valid throughout.
    MediaServerUrlList borrowed(false);
    borrowed.Append(owning[0]);
    borrowed.Append(owning[1]);
    const MediaServerUrlList sharing(borrowed);
    ASSERT_EQ(sharing.GetCount(), 2);
    EXPECT_FALSE(sharing.OwnsItems());
    // The same address this time: copying a borrowing list copies its pointers and leaves the
    // points with their owner.
    EXPECT_EQ(sharing[1], owning[1]);
}

} // namespace
