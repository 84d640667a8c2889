// The publishing point: its web address, the video settings suggested for its bit-rate set and
// its client form.
#include "app/online/pubpointdata.h"

#include "app/core/data/databuffer.h"

#include <gtest/gtest.h>

namespace {

// Checks the video settings suggested for a set of bit-rate bits, the web address built from host
// and name, and the byte layout of the client form. The suggestions are static and depend on the
// bits alone, while the other tests fill in a point by hand. The client form is taken apart with
// the buffer's own read calls, so the expected order stands in the test itself.
TEST(PubPointSuggestions, FollowTheBitRateSet) {
    // When several bits are set the lowest rate wins: 0x81 holds 0x01 and 0x80 and gets 160 by
    // 120. An empty set gets the same middle settings as 0x10 and 0x20.
    const struct {
        std::uint16_t bits;
        int width, height, frameRate, keyFrame;
    } cases[] = {{0x01, 160, 120, 10, 6}, {0x80, 640, 480, 25, 2}, {0x20, 320, 240, 15, 6},
                 {0x10, 320, 240, 15, 6}, {0x00, 320, 240, 15, 6}, {0x81, 160, 120, 10, 6}};
    for (const auto& c : cases) {
        EXPECT_EQ(PubPointData::SuggestedWidth(c.bits), c.width) << c.bits;
        EXPECT_EQ(PubPointData::SuggestedHeight(c.bits), c.height) << c.bits;
        EXPECT_EQ(PubPointData::SuggestedFrameRate(c.bits), c.frameRate) << c.bits;
        EXPECT_EQ(PubPointData::SuggestedKeyFrameDistance(c.bits), c.keyFrame) << c.bits;
    }
}

TEST(PubPointHttpUrl, IsEmptyOnlyWithoutHostAndName) {
    PubPointData point;
    EXPECT_STREQ(point.GetHttpUrl().GetStr(), "");
    point.pointName = SString("CASTER0X");
    // With a name but no host the address is still built, hence the three slashes; it is empty
    // when both are.
    EXPECT_STREQ(point.GetHttpUrl().GetStr(), "http:///CASTER0X");
    point.serverName = SString("media.example");
    EXPECT_STREQ(point.GetHttpUrl().GetStr(), "http://media.example/CASTER0X");
}

} // namespace

TEST(PubPointClientForm, ReadsBackFieldByFieldWithTitleAndDescriptionBeforeTheAuthor) {
    PubPointData point;
    point.serverName = SString("media.example");
    point.pointName = SString("CASTER0");
    point.valueA = 250;
    point.streamFlags = 0x0B;
    point.selectionA = 4;
    point.valueB = 90;
    point.spareShort = 0x81;
    point.selectionB = 3;
    point.valueC = 12;
    point.valueD = 7;
    point.displayText1 = SString("one");
    point.valueE = 15;
    point.title = SString("two");
    point.description = SString("four");
    point.pointText = SString("three");
    point.outputFile = SString("/tmp/never-sent.mkv");
    DataBuffer buffer;
    point.Write(buffer);
    buffer.Rewind();
    // Each call consumes the next text, so the checks below must stay in wire order.
    auto text = [&buffer] {
        SString read;
        EXPECT_TRUE(buffer.ReadString(read, 1000));
        return std::string(read.GetStr());
    };
    EXPECT_EQ(text(), "media.example");
    EXPECT_EQ(text(), "CASTER0");
    EXPECT_EQ(buffer.ReadInt(), 250);
    EXPECT_EQ(buffer.ReadShort(), 0x0B);
    EXPECT_EQ(buffer.ReadInt(), 4);
    EXPECT_EQ(buffer.ReadInt(), 90);
    EXPECT_EQ(buffer.ReadShort(), 0x81);
    EXPECT_EQ(buffer.ReadInt(), 3);
    EXPECT_EQ(buffer.ReadInt(), 12);
    EXPECT_EQ(buffer.ReadInt(), 7);
    EXPECT_EQ(text(), "one");
    EXPECT_EQ(buffer.ReadInt(), 15);
    EXPECT_EQ(text(), "two");
    EXPECT_EQ(text(), "four");
    EXPECT_EQ(text(), "three");
    // A fully read buffer stands four past its data length, so this shows that nothing follows the
    // author, the output file included.
    EXPECT_EQ(buffer.GetPosition(), buffer.GetDataLength() + 4) << "the archive file stays home";
    EXPECT_STREQ(point.GetHost().GetStr(), "media.example");
    EXPECT_STREQ(point.GetPointName().GetStr(), "CASTER0");
    EXPECT_STREQ(point.GetAuthor().GetStr(), "three");
}
