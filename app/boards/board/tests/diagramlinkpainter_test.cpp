// The diagrams of the texts' position links drawn with the boards' design: a diagram that
// follows the design shows new board colours and the desktop's colours in its coordinate strips
// once the design changes, and one that does not keeps its picture to the byte; the text lays a
// diagram out and paints it with its own picture.
#include "app/boards/board/diagramlinkpainter.h"

#include "app/editor/cbuffer.h"
#include "app/editor/document/rztext.h"
#include "app/editor/editorlinkmanager.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/looks/chessmen/chessmensetcache.h"
#include "app/looks/chessmen/pixelgrid.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "framework/draw/virtualdevice.h"
#include "framework/window/tests/controlfixture.h"

#include <gtest/gtest.h>

#include <memory>

// A namespace of its own: the tests of the library compile together.
namespace diagramlinkpainter {
namespace {

// Size index 1: squares of 20 pixels.
constexpr int kSide = 20;
// A following diagram has the 16-pixel coordinate strips and no outline; another the outline.
constexpr int kFollowingEdge = 16;
constexpr int kFixedEdge = 1;

constexpr std::uint32_t kFirstDark = 0x285AA0;
constexpr std::uint32_t kFirstLight = 0xE6DCC8;
constexpr std::uint32_t kSecondDark = 0x962828;
constexpr std::uint32_t kSecondLight = 0xF0F0A0;
constexpr std::uint32_t kDiagramGrey = 0xEEEEEE;

Color ColourOf(std::uint32_t word) {
    return RgbColor(int(word >> 16), int(word >> 8 & 0xFF), int(word & 0xFF));
}

// A version-700 diagram record's fields: two kings (e1 white, e8 black), size index 1, no
// extras, design word 1 (the whole board) and the follow-design flag.
std::unique_ptr<PositionLink> ReadKings(bool follows) {
    std::array<std::uint8_t, 32> board{};
    board[(4 * 8 + 0) / 2] = 0x10; // e1, square 32: the high half
    board[(4 * 8 + 7) / 2] = 0x09; // e8, square 39: the low half
    CBuffer writer(64);
    writer.WriteBytes(board.data(), board.size());
    writer.WriteWord(1);
    writer.WriteBytes(nullptr, 0);
    writer.WriteWord(1);
    writer.WriteByte(follows ? 1 : 0);
    CBuffer reader(writer.ToString());
    return std::make_unique<PositionLink>(reader, 700);
}

// The pixel in the middle of the square (file, rank) of a diagram whose squares start at edge.
std::uint32_t SquareMiddle(const PixelGrid& grid, int edge, int file, int rank) {
    return grid.At(edge + file * kSide + kSide / 2, edge + (7 - rank) * kSide + kSide / 2) &
           0xFFFFFF;
}

PixelGrid PictureOf(const PositionLink& link) {
    const Bitmap* picture = link.PeekBitmap();
    return picture != nullptr ? PixelGrid::FromBitmap(*picture) : PixelGrid();
}

bool SamePixels(const PixelGrid& a, const PixelGrid& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.At(x, y) != b.At(x, y))
                return false;
    return true;
}

class DiagramLinkPainterTest : public HostWindowTest {
protected:
    DiagramLinkPainterTest() : HostWindowTest(Size(100, 100), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        BindBoardSettings(&board);
        BindLayoutSettings(&layout);
        PositionLink::SetPainter(&painter);
        UseColours(kFirstLight, kFirstDark);
    }
    void TearDown() override {
        PositionLink::SetPainter(nullptr);
        BindLayoutSettings(nullptr);
        BindBoardSettings(nullptr);
        PieceSetCache::Clear();
        HostWindowTest::TearDown();
    }
    // The board design the user picks: plain squares of the colours.
    void UseColours(std::uint32_t light, std::uint32_t dark) {
        BoardDesign& design = *board.GetDesign();
        design.lightSquareColor = ColourOf(light);
        design.darkSquareColor = ColourOf(dark);
        design.UseUserColours();
    }

    BoardParams board;
    LayoutParams layout;
    DiagramLinkPainter painter;
};

TEST_F(DiagramLinkPainterTest, AFollowingDiagramTakesTheNewBoardColoursAndAnotherKeepsItsPicture) {
    const auto following = ReadKings(true);
    const auto fixed = ReadKings(false);
    const PixelGrid followingBefore = PictureOf(*following);
    const PixelGrid fixedBefore = PictureOf(*fixed);
    // Eight squares and the strips or the outline on both sides.
    ASSERT_EQ(followingBefore.Width(), 8 * kSide + 2 * kFollowingEdge);
    EXPECT_EQ(followingBefore.Height(), 8 * kSide + 2 * kFollowingEdge);
    ASSERT_EQ(fixedBefore.Width(), 8 * kSide + 2 * kFixedEdge);
    int width = 0;
    int height = 0;
    fixed->GetSize(width, height);
    EXPECT_EQ(width, 8 * kSide + 2 * kFixedEdge);
    EXPECT_EQ(height, 8 * kSide + 2 * kFixedEdge);
    // a1 is dark, h1 light; both empty.
    EXPECT_EQ(SquareMiddle(followingBefore, kFollowingEdge, 0, 0), kFirstDark);
    EXPECT_EQ(SquareMiddle(followingBefore, kFollowingEdge, 7, 0), kFirstLight);
    EXPECT_EQ(SquareMiddle(fixedBefore, kFixedEdge, 0, 0), kFirstDark);
    EXPECT_EQ(SquareMiddle(fixedBefore, kFixedEdge, 7, 0), kFirstLight);

    // The board colours change (the board background's bit): the following diagram shows the
    // new squares; the other keeps the picture it had, pixel for pixel.
    UseColours(kSecondLight, kSecondDark);
    following->DesignChanged(0x20);
    fixed->DesignChanged(0x20);
    const PixelGrid followingAfter = PictureOf(*following);
    const PixelGrid fixedAfter = PictureOf(*fixed);
    ASSERT_EQ(followingAfter.Width(), followingBefore.Width());
    EXPECT_EQ(SquareMiddle(followingAfter, kFollowingEdge, 0, 0), kSecondDark);
    EXPECT_EQ(SquareMiddle(followingAfter, kFollowingEdge, 7, 0), kSecondLight);
    EXPECT_TRUE(SamePixels(fixedAfter, fixedBefore));
    EXPECT_EQ(SquareMiddle(fixedAfter, kFixedEdge, 0, 0), kFirstDark);
    // A diagram read now is drawn in the new colours.
    EXPECT_EQ(SquareMiddle(PictureOf(*ReadKings(false)), kFixedEdge, 0, 0), kSecondDark);
}

TEST_F(DiagramLinkPainterTest, AFollowingDiagramsCoordinateStripsFollowTheDesktopsColours) {
    const auto following = ReadKings(true);
    const auto fixed = ReadKings(false);
    // Without the desktop's colours the strips are the diagram's grey.
    EXPECT_EQ(PictureOf(*following).At(4, 4) & 0xFFFFFF, kDiagramGrey);
    const PixelGrid fixedBefore = PictureOf(*fixed);

    layout.windowColors = true;
    following->DesignChanged(0x10);
    fixed->DesignChanged(0x10);
    // With them the strips are not filled and keep the desktop's face colour the drawing
    // surface starts in.
    const std::uint32_t strip = PictureOf(*following).At(4, 4) & 0xFFFFFF;
    EXPECT_NE(strip, kDiagramGrey);
    EXPECT_EQ(strip, PixelGrid::FromColor(Color(ColorButtonFace)));
    EXPECT_TRUE(SamePixels(PictureOf(*fixed), fixedBefore));

    layout.windowColors = false;
    following->DesignChanged(0x10);
    EXPECT_EQ(PictureOf(*following).At(4, 4) & 0xFFFFFF, kDiagramGrey);
}

TEST_F(DiagramLinkPainterTest, WithoutBoardSettingsNoDiagramIsDrawn) {
    BindBoardSettings(nullptr);
    const auto link = ReadKings(true);
    EXPECT_EQ(link->PeekBitmap(), nullptr);
    BindBoardSettings(&board);
    link->DesignChanged(0x20);
    ASSERT_NE(link->PeekBitmap(), nullptr);
    EXPECT_EQ(SquareMiddle(PictureOf(*link), kFollowingEdge, 0, 0), kFirstDark);
}

TEST_F(DiagramLinkPainterTest, TheTextLaysTheDiagramOutAndPaintsItsOwnPicture) {
    RZText text;
    EditorLinkManager links;
    ASSERT_GT(text.InsertLink(0, ReadKings(false), true), 0);
    VirtualDevice device(static_cast<plat::HDC>(nullptr));
    device.SetOutputSize(Size(400, 300), true);
    device.ChangeBackgroundBrush(Brush(Color(ColorWhite)));
    device.Erase(CRectangle(0, 0, 400, 300));
    text.SetDevice(&device);
    text.SetLayoutWidth(400);
    text.Layout();
    ASSERT_FALSE(text.GetLayout().GetLines().empty());
    EXPECT_GE(text.TextHeight(), 8 * kSide + 2 * kFixedEdge);
    text.Paint(device, CRectangle(0, 0, 400, 300), 0, 0);
    const PixelGrid page = PixelGrid::FromBitmap(device.GetBitmap(Point(0, 0), Size(400, 300)));
    const PixelGrid own = PictureOf(
        *dynamic_cast<const PositionLink*>(text.GetLinks().GetNodes().front().link.get()));
    // The picture stands at the line's left edge, its foot on the baseline: find a1's dark
    // square somewhere in the first line's height and check the picture there.
    bool found = false;
    for (int y = 0; y + own.Height() <= page.Height() && !found; ++y)
        found = SamePixels(page.Cut(0, y, own.Width(), own.Height()), own);
    EXPECT_TRUE(found);
}

} // namespace
} // namespace diagramlinkpainter
