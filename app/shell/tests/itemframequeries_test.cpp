// The item frame's neighbour queries and the frame's bar counts, without a window.
#include "app/shell/frames/rzitemframewnd.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An item frame showing a given item number of a given database path.
class ItemFrame : public RZItemFrameWnd {
public:
    // The initialisers read the parameters, not the members of the same names, so the two queries
    // below answer with what the test passed in.
    ItemFrame(const char* path, int number)
        : RZItemFrameWnd(SString("Item")), path(path), number(number) {}
    DirEntry GetItemDatabasePath() const override { return DirEntry(SString(path)); }
    int GetItemNumber() const override { return number; }

private:
    // Only the pointer is kept, so the string has to outlive the frame; string literals do.
    const char* path;
    int number;
};

struct NeighbourCase {
    const char* name;
    const char* path;
    int number;
    // Expected of both directions alike: number 3 with a path gives true, while number 0 or an
    // empty path is enough by itself to give false.
    bool exists;
};

class ItemFrameNeighbours : public testing::TestWithParam<NeighbourCase> {};

TEST_P(ItemFrameNeighbours, ANeighbourExistsOnlyForANumberedItemOfADatabase) {
    const ItemFrame frame(GetParam().path, GetParam().number);
    EXPECT_EQ(frame.HasNextItem(), GetParam().exists);
    EXPECT_EQ(frame.HasPreviousItem(), GetParam().exists);
}

INSTANTIATE_TEST_SUITE_P(Items, ItemFrameNeighbours,
                         testing::Values(NeighbourCase{"NumberedGame", "/data/games.rzh", 3, true},
                                         NeighbourCase{"NumberZero", "/data/games.rzh", 0, false},
                                         NeighbourCase{"NoDatabase", "", 3, false}),
                         [](const testing::TestParamInfo<NeighbourCase>& info) {
                             // Becomes the suffix of the test's name, so it must be unique among
                             // the cases and free of spaces and punctuation.
                             return std::string(info.param.name);
                         });

TEST(FrameBars, TheBarAndControlBarCountsFollowTheToolBars) {
    // The counts are compared in pairs rather than with literals, so a changed number of tool bars
    // passes while each pair agrees.
    const ItemFrame frame("", 0);
    EXPECT_EQ(frame.GetBarCount(), frame.GetToolBarCount());
    EXPECT_EQ(frame.GetControlBarCount(), frame.GetOptionalToolBarCount());
}

} // namespace
