// The publishing point: its web address and the video settings suggested for its bit-rate set.
#include "app/online/pubpointdata.h"

#include <gtest/gtest.h>

namespace {

TEST(PubPointSuggestions, FollowTheBitRateSet) {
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
    EXPECT_STREQ(point.GetHttpUrl().GetStr(), "http:///CASTER0X");
    point.serverName = SString("media.example");
    EXPECT_STREQ(point.GetHttpUrl().GetStr(), "http://media.example/CASTER0X");
}

} // namespace
