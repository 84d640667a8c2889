#include "app/core/window/nationflags.h"

#include "framework/draw/virtualdevice.h"
#include "framework/window/zwdata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The library globals hold the colour table behind the transparent colour; each test installs
// them and puts back whatever was there before.
class NationFlagsTest : public ::testing::Test {
protected:
    void SetUp() override { previous = GetPZWData(), SetPZWData(&data); }
    void TearDown() override { SetPZWData(previous); }

private:
    ZWData data;
    ZWData* previous = nullptr;
};

const Color Magenta(255u << 8, 0u, 255u << 8);
const Color White(255u << 8, 255u << 8, 255u << 8);
const Color Blue(0u, 0u, 255u << 8);
const Color Black(0u, 0u, 0u);
const Color GermanRed(221u << 8, 0u, 0u);
const Color GermanGold(255u << 8, 206u << 8, 0u);
const Color FieldGrey(176u << 8, 176u << 8, 176u << 8);
const Color Frame(64u << 8, 64u << 8, 64u << 8);

// A colour memory device of the size, filled white.
class Canvas : public VirtualDevice {
public:
    Canvas(int width, int height) : VirtualDevice(static_cast<plat::HDC>(nullptr)) {
        SetOutputSize(Size(width, height), false);
        Erase(White, CRectangle(0, 0, width, height));
    }
};

// The colour of one pixel of the bitmap.
Color PixelOf(const Bitmap& bitmap, int x, int y) {
    Canvas canvas(bitmap.GetSize().Width(), bitmap.GetSize().Height());
    canvas.DrawBitmap(Point(0, 0), bitmap, 255);
    return canvas.GetPixel(Point(x, y));
}

struct PixelCase {
    int nation;
    bool small;
    int x;
    int y;
    Color expected;
};

// Pictures are magenta above and below a framed flag band: rows 5 to 26 of the large
// pictures, rows 2 to 12 of the small ones.
TEST_F(NationFlagsTest, KnownFlagsHaveTheirSizeAndColours) {
    const PixelCase cases[] = {
        {53, false, 16, 0, Magenta},
        {53, false, 0, 16, Frame},
        {53, false, 16, 9, Black},
        {53, false, 16, 16, GermanRed},
        {53, false, 16, 22, GermanGold},
        {53, false, 16, 31, Magenta},
        {53, true, 8, 0, Magenta},
        {53, true, 8, 4, Black},
        {53, true, 8, 7, GermanRed},
        {53, true, 8, 10, GermanGold},
        {73, false, 16, 16, Color(188u << 8, 0u, 45u << 8)},
        {73, false, 3, 8, White},
        {70, false, 4, 16, Color(0u, 146u << 8, 70u << 8)},
        {70, false, 16, 16, White},
        {70, false, 28, 16, Color(206u << 8, 43u << 8, 55u << 8)},
    };
    for (const PixelCase& c : cases) {
        const Bitmap flag =
            c.small ? GetSmallFlag(Nation(c.nation)) : GetFlagBitmap(Nation(c.nation));
        const int size = c.small ? SmallFlagSize : LargeFlagSize;
        EXPECT_EQ(flag.GetSize().Width(), size);
        EXPECT_EQ(flag.GetSize().Height(), size);
        EXPECT_EQ(PixelOf(flag, c.x, c.y), c.expected)
            << "nation " << c.nation << " at " << c.x << "," << c.y;
    }
}

TEST_F(NationFlagsTest, EveryNationHasBothPictures) {
    for (unsigned nation = 0; nation < unsigned(NationCount); ++nation) {
        const Size large = Bitmap(LargeFlagResourceBase + nation).GetSize();
        const Size small = Bitmap(SmallFlagResourceBase + nation).GetSize();
        EXPECT_EQ(large.Width(), 32) << nation;
        EXPECT_EQ(large.Height(), 32) << nation;
        EXPECT_EQ(small.Width(), 16) << nation;
        EXPECT_EQ(small.Height(), 16) << nation;
    }
}

// Numbers outside the table show the picture of nation 0, a plain grey field.
TEST_F(NationFlagsTest, UnknownNationGivesTheNoNationPicture) {
    for (int nation : {0, 254, 300, -5}) {
        const Bitmap flag = GetSmallFlag(Nation(nation));
        EXPECT_EQ(flag.GetSize().Width(), SmallFlagSize) << nation;
        EXPECT_EQ(PixelOf(flag, 8, 7), FieldGrey) << nation;
        EXPECT_EQ(PixelOf(flag, 8, 0), Magenta) << nation;
    }
}

TEST_F(NationFlagsTest, FreedImagesLoadAgain) {
    EXPECT_EQ(PixelOf(GetSmallFlag(Nation(53)), 8, 7), GermanRed);
    FreeFlagImages();
    EXPECT_EQ(PixelOf(GetSmallFlag(Nation(53)), 8, 7), GermanRed);
}

TEST_F(NationFlagsTest, FlagWithColorShowsTheBackgroundForMagenta) {
    for (bool small : {true, false}) {
        const Bitmap flag = GetFlagBitmapWithColor(Nation(53), Blue, small);
        const int size = small ? SmallFlagSize : LargeFlagSize;
        EXPECT_EQ(flag.GetSize().Width(), size);
        EXPECT_EQ(PixelOf(flag, 0, 0), Blue);
        EXPECT_EQ(PixelOf(flag, size - 1, size - 1), Blue);
        EXPECT_EQ(PixelOf(flag, size / 2, small ? 7 : 16), GermanRed);
    }
}

// A 26 x 20 cell at (10, 5) puts the 16 x 16 flag at (15, 7).
TEST_F(NationFlagsTest, FlagCellIsCentredOnTheBackground) {
    Canvas canvas(40, 30);
    DrawFlagCell(Nation(53), canvas, CRectangle(10, 5, 35, 24), Blue);
    EXPECT_EQ(canvas.GetPixel(Point(15 + 8, 7 + 4)), Black);
    EXPECT_EQ(canvas.GetPixel(Point(15 + 8, 7 + 7)), GermanRed);
    EXPECT_EQ(canvas.GetPixel(Point(15 + 8, 7 + 10)), GermanGold);
    EXPECT_EQ(canvas.GetPixel(Point(15, 7)), Blue); // magenta corner of the picture
    EXPECT_EQ(canvas.GetPixel(Point(11, 6)), Blue); // cell outside the picture
    EXPECT_EQ(canvas.GetPixel(Point(5, 5)), White); // outside the cell
    EXPECT_EQ(canvas.GetPixel(Point(38, 28)), White);
}

// A cell smaller than the flag clips it; afterwards the whole device draws again.
TEST_F(NationFlagsTest, FlagCellClipsAndRestoresTheClipRegion) {
    Canvas canvas(30, 30);
    DrawFlagCell(Nation(53), canvas, CRectangle(10, 5, 20, 15), Blue);
    EXPECT_EQ(canvas.GetPixel(Point(12, 10)), GermanRed); // flag at (8, 3): picture row 7
    EXPECT_EQ(canvas.GetPixel(Point(9, 10)), White);      // picture, but left of the cell
    EXPECT_EQ(canvas.GetPixel(Point(12, 16)), White);     // picture, but below the cell
    canvas.Erase(Blue, CRectangle(0, 0, 5, 5));
    EXPECT_EQ(canvas.GetPixel(Point(1, 1)), Blue);
}

TEST_F(NationFlagsTest, NoNationDrawsNoCell) {
    for (int nation : {0, 300}) {
        Canvas canvas(30, 30);
        DrawFlagCell(Nation(nation), canvas, CRectangle(2, 2, 25, 25), Blue);
        EXPECT_EQ(canvas.GetPixel(Point(12, 12)), White) << nation;
        EXPECT_EQ(canvas.GetPixel(Point(3, 3)), White) << nation;
    }
}

// Records what a combo box is given.
struct FakeCombo {
    std::vector<std::string> items;
    void AddString(const char* text) { items.emplace_back(text); }
};

TEST_F(NationFlagsTest, ComboGetsAllCodesSorted) {
    FakeCombo combo;
    FillComboWithNationCodes(combo);
    ASSERT_EQ(combo.items.size(), std::size_t(NationCount));
    EXPECT_EQ(combo.items.front(), "---");
    EXPECT_EQ(combo.items[1], "AFG");
    EXPECT_EQ(combo.items.back(), "ZRE");
}

} // namespace
