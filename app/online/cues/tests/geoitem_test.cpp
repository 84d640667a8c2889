// A geo place: read from its block, listed as a line of a fixed-width name and the position.
#include "app/online/cues/geoitem.h"

#include "app/core/data/databuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LineCase {
    const char* name;
    const char* place;
};

class GeoItemLines : public testing::TestWithParam<LineCase> {};

TEST_P(GeoItemLines, TheNameTakesTwentyFourCharacters) {
    GeoItem item;
    item.name = GetParam().place;
    item.position = GeoPosition{48.5, 9.25, 0};
    const std::string line = item.FormatLine().GetStr();
    const std::string name(GetParam().place);
    // Adding 24 blanks and then cutting at 24 gives the expected field for every length: "Turin"
    // gets 19 blanks, the 30-character name ends at its "x", and the empty name is 24 blanks.
    EXPECT_EQ(line.substr(0, 24), (name + std::string(24, ' ')).substr(0, 24));
    EXPECT_EQ(line.substr(24, 2), ": ");
    // The expected text comes from the position's own formatter, so this checks the layout of the
    // line and not how degrees are written.
    EXPECT_EQ(line.substr(26), std::string(item.position.FormatDegMinSec().GetStr()));
}

INSTANTIATE_TEST_SUITE_P(Names, GeoItemLines,
                         testing::Values(LineCase{"ThirtyCut", "Abcdefghijklmnopqrstuvwxyz1234"},
                                         LineCase{"FivePadded", "Turin"}, LineCase{"Empty", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The order position, name, value is the one that Read has to follow inside the block.
void WriteItem(DataBuffer& buffer, const char* name, std::int32_t value) {
    buffer.BeginBlock();
    GeoPosition{-33.5, 151.25, 12}.Write(buffer);
    buffer.WriteString(name);
    buffer.WriteInt(value);
    buffer.WriteInt(777); // a later field the block skips
    buffer.EndBlock();
}

TEST(GeoItem, ReadTakesItsBlockAndSkipsTheRest) {
    DataBuffer buffer;
    WriteItem(buffer, "Sydney", 5);
    // The second block shows that the first Read moved to its block's end: had it stopped after
    // the value, the next Read would begin at the 777.
    WriteItem(buffer, "Perth", 6);
    buffer.Rewind();
    GeoItem first;
    GeoItem second;
    EXPECT_TRUE(first.Read(buffer));
    EXPECT_TRUE(second.Read(buffer));
    EXPECT_EQ(std::string(first.name.GetStr()), "Sydney");
    EXPECT_EQ(first.value, 5);
    EXPECT_EQ(first.position.nation, 12);
    EXPECT_FLOAT_EQ(static_cast<float>(first.position.latitude), -33.5f);
    EXPECT_EQ(std::string(second.name.GetStr()), "Perth");
    EXPECT_EQ(second.value, 6);
}

TEST(GeoItem, ANameAboveFortyCharactersIsDropped) {
    DataBuffer buffer;
    WriteItem(buffer, "A name of a place that is far longer than forty characters", 9);
    buffer.Rewind();
    GeoItem item;
    EXPECT_TRUE(item.Read(buffer));
    // The name has 58 characters and is emptied, not cut to forty, while Read still succeeds.
    EXPECT_EQ(item.name.Len(), 0u);
}

} // namespace
