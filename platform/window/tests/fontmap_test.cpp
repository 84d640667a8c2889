#include "platform/window/fontmap.h"

#include <gtest/gtest.h>

namespace {

// The faces of the program's controls, menus and dialogs, in any letter case, are interface
// faces; the content faces and names that only resemble them are not.
TEST(FontMap, InterfaceFacesAreTheControlsFaces) {
    for (const char* face : {"MS Sans Serif", "ms sans serif", "Microsoft Sans Serif",
                             "MS Shell Dlg", "MS Shell Dlg 2", "Segoe UI", "TAHOMA", "Sans Serif"})
        EXPECT_TRUE(plat::IsInterfaceFace(face)) << face;
    for (const char* face : {"Arial", "Times New Roman", "Courier New", "Ardenix Figurine Script",
                             "MS Sans", "Segoe UI Light", "", "Liberation Sans"})
        EXPECT_FALSE(plat::IsInterfaceFace(face)) << face;
}

struct HeightCase {
    const char* name;
    int pixels;
    double points;
    int expected;
};

class InterfaceHeights : public ::testing::TestWithParam<HeightCase> {};

// The height grows and shrinks with the desktop's size against 9 points, rounded half away
// from zero, never below a pixel; no size leaves it.
TEST_P(InterfaceHeights, ScaleWithTheDesktopsSize) {
    EXPECT_EQ(plat::InterfaceTextHeight(GetParam().pixels, GetParam().points), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    DesktopSizes, InterfaceHeights,
    ::testing::Values(HeightCase{"QtsOwnSize", 11, 9.0, 11}, HeightCase{"Larger", 11, 13.0, 16},
                      HeightCase{"KdesTenPoints", 16, 10.0, 18},
                      HeightCase{"HalfRoundsUp", 9, 10.0, 10},
                      HeightCase{"JustBelowHalf", 11, 9.4, 11}, HeightCase{"Smaller", 12, 6.0, 8},
                      HeightCase{"NeverBelowOnePixel", 1, 0.5, 1},
                      HeightCase{"NoSize", 11, 0.0, 11}, HeightCase{"NegativeSize", 11, -3.0, 11}),
    [](const ::testing::TestParamInfo<HeightCase>& info) { return info.param.name; });

} // namespace
