// The diagram picture: its size for each combination of outline, coordinates and crop; where
// a1 stands, flipped or not; mark tints ANDed on; the coordinate strips and a mark arrow
// (screenshots/diagram_marked.png, diagram_flipped_crop.png).
#include "app/boards/board/diagrambitmap.h"

#include "app/boards/board/tests/testboard.h"
#include "app/core/data/boardmarks.h"
#include "app/looks/chessmen/chessmensetcache.h"
#include "app/looks/chessmen/pixelgrid.h"
#include "framework/base/direntry.h"
#include "framework/window/tests/controlfixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr int kSide = 40; // the square side of bitmap set 4

std::array<std::uint8_t, 64> StartPieces() {
    Board board;
    board.SetStart(0);
    std::array<std::uint8_t, 64> pieces{};
    for (int square = 0; square < 64; ++square)
        pieces[std::size_t(square)] = board[square];
    return pieces;
}

// Dark pixels inside a square-sized area.
int InkIn(const PixelGrid& grid, int left, int top) {
    int ink = 0;
    for (int y = top; y < top + kSide; ++y)
        for (int x = left; x < left + kSide; ++x)
            ink += (grid.At(x, y) & 0xFFFFFF) == 0;
    return ink;
}

void SaveDiagram(const Bitmap& bitmap, const char* name) {
    std::filesystem::create_directories(ARDENIX_SCREENSHOTS);
    const std::string path = std::string(ARDENIX_SCREENSHOTS) + "/" + name;
    EXPECT_EQ(bitmap.Save(DirEntry(SString(path.c_str()))), 0);
}

class DiagramTest : public HostWindowTest {
protected:
    DiagramTest() : HostWindowTest(Size(100, 100), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        set = PieceSetCache::AcquireBitmapSet(4);
    }
    void TearDown() override {
        PieceSetCache::Release(set);
        HostWindowTest::TearDown();
    }
    OneMapPieceBMPSet* set = nullptr;
};

struct DiagramSizeCase {
    const char* name;
    bool outline;
    bool coordinates;
    int crop;
    Size size;
};

class DiagramSizeTest : public DiagramTest,
                        public ::testing::WithParamInterface<DiagramSizeCase> {};

TEST_P(DiagramSizeTest, PictureSizeFollowsStripsAndCrop) {
    const DiagramSizeCase& c = GetParam();
    const Bitmap picture = RenderDiagramBitmap(StartPieces(), *set, BoardMarks(), c.outline, c.crop,
                                               c.coordinates, false);
    EXPECT_EQ(picture.GetSize(), c.size);
}

constexpr int q0 = 4 * kSide;       // half side without strips
constexpr int q16 = 16 + 4 * kSide; // with coordinates
constexpr int q17 = 17 + 4 * kSide; // with coordinates and outline

INSTANTIATE_TEST_SUITE_P(
    Layouts, DiagramSizeTest,
    ::testing::Values(
        DiagramSizeCase{"Plain", false, false, 0, Size(2 * q0, 2 * q0)},
        DiagramSizeCase{"Coordinates", false, true, 0, Size(8 * kSide + 32, 8 * kSide + 32)},
        DiagramSizeCase{"CoordinatesOutline", true, true, 0, Size(2 * q17, 2 * q17)},
        DiagramSizeCase{"OutlineOnly", true, false, 0,
                        Size(2 * (4 * kSide + 1), 2 * (4 * kSide + 1))},
        DiagramSizeCase{"TopHalf", false, true, 1, Size(2 * q16, q16)},
        DiagramSizeCase{"BottomHalf", false, true, 2, Size(2 * q16, q16)},
        DiagramSizeCase{"LeftHalf", false, true, 3, Size(q16, 2 * q16)},
        DiagramSizeCase{"RightHalf", false, true, 4, Size(q16, 2 * q16)},
        DiagramSizeCase{"Quarter", false, true, 8, Size(q16, q16)},
        DiagramSizeCase{"UnknownCropIsWhole", false, false, 9, Size(2 * q0, 2 * q0)},
        DiagramSizeCase{"NegativeCropIsWhole", false, false, -1, Size(2 * q0, 2 * q0)}),
    [](const ::testing::TestParamInfo<DiagramSizeCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(DiagramTest, PlainDiagramStartsAtTheCornerAndFlipsAroundIt) {
    std::array<std::uint8_t, 64> pieces{};
    pieces[std::size_t(Sq("a1"))] = 1; // a white king alone on a1
    const PixelGrid plain = PixelGrid::FromBitmap(
        RenderDiagramBitmap(pieces, *set, BoardMarks(), false, 0, false, false));
    const PixelGrid flipped = PixelGrid::FromBitmap(
        RenderDiagramBitmap(pieces, *set, BoardMarks(), false, 0, false, true));
    // h1 is a light (white) empty square: next to a1 on the plain picture, at the top left
    // (flipped) it is h1 too.
    EXPECT_EQ(plain.At(7 * kSide + 20, 7 * kSide + 20), 0xFFFFFFu);
    EXPECT_EQ(flipped.At(20, 20), 0xFFFFFFu);
    // The king's square differs from an empty dark square: compare a1 with c1 (both dark).
    EXPECT_NE(InkIn(plain, 0, 7 * kSide), InkIn(plain, 2 * kSide, 7 * kSide));
    EXPECT_EQ(InkIn(plain, 0, 7 * kSide), InkIn(flipped, 7 * kSide, 0));
}

TEST_F(DiagramTest, MarksAreAndedAndCodesWithoutTileStayPlain) {
    std::array<std::uint8_t, 64> pieces{};
    BoardMarks marks;
    marks.squares.SetAt(Sq("e4"), 3); // light square, red tile
    marks.squares.SetAt(Sq("d5"), 2); // light square, yellow tile
    marks.squares.SetAt(Sq("f5"), 7); // light square, no tile
    marks.squares.SetAt(Sq("b3"), 6); // light square, dark blue tile
    const PixelGrid grid =
        PixelGrid::FromBitmap(RenderDiagramBitmap(pieces, *set, marks, false, 0, false, false));
    const auto centre = [&](const char* square) {
        const int s = Sq(square);
        return grid.At((s / 8) * kSide + 20, (7 - s % 8) * kSide + 20);
    };
    EXPECT_EQ(centre("e4"), 0xFF0000u);
    EXPECT_EQ(centre("d5"), 0xFFFF00u);
    EXPECT_EQ(centre("f5"), 0xFFFFFFu);
    EXPECT_EQ(centre("b3"), 0x000080u);
    EXPECT_EQ(centre("h3"), 0xFFFFFFu);
}

TEST_F(DiagramTest, CoordinatesFillOnlyTheBottomAndLeftStrips) {
    BoardMarks marks;
    marks.arrows.Add(BoardArrow{3, std::uint8_t(Sq("a3")), std::uint8_t(Sq("a6"))});
    marks.squares.SetAt(Sq("e4"), 1);
    const Bitmap picture = RenderDiagramBitmap(StartPieces(), *set, marks, true, 0, true, false);
    const PixelGrid grid = PixelGrid::FromBitmap(picture);
    const int side = grid.Width();
    const int e = 17;
    const auto textIn = [&](int left, int top, int right, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += grid.At(x, y) != 0xEEEEEEu;
        return count;
    };
    EXPECT_GT(textIn(e, e + 8 * kSide + 1, side, side), 20); // letters
    EXPECT_GT(textIn(0, e, e - 1, e + 8 * kSide), 20);       // digits
    EXPECT_EQ(textIn(0, 0, side, e - 1), 0);                 // top strip
    EXPECT_EQ(textIn(e + 8 * kSide + 1, 0, side, side), 0);  // right strip
    // The outline frames the squares.
    EXPECT_EQ(grid.At(e, e + 100), 0u);
    EXPECT_EQ(grid.At(side - 17, e + 100), 0u);
    // The red arrow runs over a4 and a5 (light and dark), half opaque.
    const std::uint32_t shaft = grid.At(e + kSide / 2, e + 3 * kSide + 1);
    EXPECT_GT(int(shaft >> 16 & 0xFF), 2 * int(shaft >> 8 & 0xFF));
    SaveDiagram(picture, "diagram_marked.png");
}

TEST_F(DiagramTest, FlippedQuarterHoldsItsFilesAndNoDigits) {
    const Bitmap picture =
        RenderDiagramBitmap(StartPieces(), *set, BoardMarks(), false, DiagramTopRight, true, true);
    const PixelGrid grid = PixelGrid::FromBitmap(picture);
    ASSERT_EQ(grid.Width(), q16);
    // Flipped, the top right quarter holds files d to a of ranks 1 to 4: a1 (a white rook on a
    // dark square) at the top right corner below the empty top strip.
    const PixelGrid whole = PixelGrid::FromBitmap(
        RenderDiagramBitmap(StartPieces(), *set, BoardMarks(), false, 0, true, true));
    EXPECT_EQ(InkIn(grid, q16 - 16 - kSide, 16), InkIn(whole, 16 + 7 * kSide, 16));
    int strip = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < q16; ++x)
            strip += grid.At(x, y) != 0xEEEEEEu;
    EXPECT_EQ(strip, 0);
    SaveDiagram(picture, "diagram_flipped_crop.png");
}

} // namespace
