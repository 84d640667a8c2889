// Piece sets: the map sets (square colours, empty squares, map indexes, hole masks, halving),
// their sharing and freeing through the cache, the rendered sets (working size, margins,
// anti-aliasing, shadow, the border flood fill) and the budget of rendered images.
#include "app/looks/chessmen/chessmensetcache.h"

#include "framework/base/direntry.h"
#include "framework/window/zwdata.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

// Gives each test its own ZWData and an empty piece set cache afterwards. Several tests compare
// PieceSetCache::Count() with absolute numbers, so a set left behind by one test would upset the
// next.
class PieceSetsTest : public ::testing::Test {
protected:
    void SetUp() override { previous = GetPZWData(), SetPZWData(&data); }
    void TearDown() override {
        // The sets go first, while the data they were built under is still installed. A test may
        // end with sets still in the cache, as the one on permanent sets does.
        PieceSetCache::Clear();
        SetPZWData(previous);
    }

    ZWData data;

private:
    ZWData* previous = nullptr;
};

PixelGrid Pixels(const Bitmap& bitmap) {
    return PixelGrid::FromBitmap(bitmap);
}

// How many pixels of the grid have exactly the colour.
int CountOf(const PixelGrid& grid, std::uint32_t colour) {
    int count = 0;
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x)
            count += grid.At(x, y) == colour;
    return count;
}

// The colours are, in order, the white men, the black men, the light squares and the dark squares.
// Only the dark squares vary with shade, so two designs of different shade differ in that one
// colour and still count as different designs.
BoardDesign ColourDesign(int shade) {
    return BoardDesign(RgbColor(250, 240, 200), RgbColor(20, 20, 20), RgbColor(230, 220, 190),
                       RgbColor(shade, 100, 60), false, false);
}

TEST(PieceSquares, SquareColoursFollowFileAndRank) {
    struct Case {
        int square;
        int colour;
    };
    // Colour 1 is dark and 0 is light. A square is dark when file plus rank is even: 9 is file 1,
    // rank 1, sum 2, so dark; 56 is file 0, rank 7, so light.
    for (const Case& c : {Case{0, 1}, Case{7, 0}, Case{8, 0}, Case{9, 1}, Case{63, 1}, Case{56, 0}})
        EXPECT_EQ(PieceBMPSet::SquareColorOf(c.square), c.colour) << c.square;
}

TEST(PieceSquares, HalvingAveragesBlocksRoundingDown) {
    PixelGrid grid(2, 2, 0);
    grid.Set(0, 0, 0x0A0B0C);
    grid.Set(1, 0, 0x000000);
    grid.Set(0, 1, 0x010203);
    grid.Set(1, 1, 0xFFFFFF);
    const PixelGrid half = Pixels(HalveBitmap(grid.ToBitmap()));
    ASSERT_EQ(half.Width(), 1);
    // Each channel is summed over the four pixels and divided by itself: red 266 / 4 gives 66,
    // green 268 / 4 gives 67, and blue 270 / 4 gives 67, where rounding to nearest would give 68.
    // Division binds tighter than the shift, so no channel spills into its neighbour.
    EXPECT_EQ(half.At(0, 0), std::uint32_t((0x0A + 1 + 0xFF) / 4 << 16 |
                                           (0x0B + 2 + 0xFF) / 4 << 8 | (0x0C + 3 + 0xFF) / 4));
}

TEST_F(PieceSetsTest, MapIndexesGiveTheirSquareSizes) {
    struct Case {
        int index;
        int size;
    };
    // Index 2 is halved from the 50-pixel map; indexes outside 0-9 are clamped.
    for (const Case& c : {Case{-1, 16}, Case{0, 16}, Case{2, 25}, Case{5, 50}, Case{7, 80},
                          Case{9, 8}, Case{10, 8}}) {
        // Each set is released before the next is acquired, so -1 and 0, which clamp to the same
        // index, are each built from an empty cache. The count of zero at the end shows that
        // clamped indexes are released properly too.
        OneMapPieceBMPSet* set = PieceSetCache::AcquireBitmapSet(c.index);
        EXPECT_EQ(set->GetSquareSize(), Size(c.size, c.size)) << c.index;
        EXPECT_EQ(set->GetPieceBitmap(1, 0, 0).GetSize(), Size(c.size, c.size)) << c.index;
        PieceSetCache::Release(set);
    }
    EXPECT_EQ(PieceSetCache::Count(), 0);
}

// Missing, damaged and too small map files give blank maps of the nominal size, never a crash.
TEST_F(PieceSetsTest, UnusableMapFilesGiveBlankMaps) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("piecemaps-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "piecemaps");
    std::ofstream(root / "piecemaps" / "901.bmp", std::ios::binary) << "BM\x10garbage";
    std::ofstream(root / "piecemaps" / "902.bmp", std::ios::binary);
    // At 10 pixels the picture is narrower than seven cells of two pixels, whatever its height.
    PixelGrid(10, 30, PixelGrid::kBlack)
        .ToBitmap()
        .Save(DirEntry(SString((root / "piecemaps" / "903.bmp").string().c_str())));
    // Seven cells wide but too low for one row of three.
    PixelGrid(14, 2, PixelGrid::kBlack)
        .ToBitmap()
        .Save(DirEntry(SString((root / "piecemaps" / "904.bmp").string().c_str())));
    const char* previous = std::getenv("ARDENIX_RESOURCES");
    // The value is copied before setenv runs, because the pointer from getenv may no longer be
    // valid after the variable is changed.
    const std::string saved = previous ? previous : "";
    setenv("ARDENIX_RESOURCES", root.string().c_str(), 1);
    // No file is written for 900, which makes it the missing one. A blank map at cell size 12 is
    // 84 by 36 pixels, so all 3024 of them must be white.
    for (const std::uint32_t id : {900u, 901u, 902u, 903u, 904u}) {
        const PixelGrid map = LoadPieceMap(id, 12);
        EXPECT_EQ(map.Width(), 7 * 12) << id;
        EXPECT_EQ(map.Height(), 3 * 12) << id;
        EXPECT_EQ(CountOf(map, PixelGrid::kWhite), 7 * 12 * 3 * 12) << id;
    }
    // The pointer is only tested for null here, which tells a variable that was unset from one
    // that was set but empty.
    if (previous)
        setenv("ARDENIX_RESOURCES", saved.c_str(), 1);
    else
        unsetenv("ARDENIX_RESOURCES");
    std::filesystem::remove_all(root);
}

TEST_F(PieceSetsTest, SizeIndexesOfSquareSizes) {
    struct Case {
        int size;
        int index;
    };
    // The pairs stand on both sides of a step: 19 and 20, 24 and 25, 39 and 40, 63 and 64. Sizes
    // below the first step get index 0 and large ones stay at 7, so the 8-pixel map of index 9 is
    // not chosen even for size 8.
    for (const Case& c :
         {Case{8, 0}, Case{19, 0}, Case{20, 1}, Case{24, 1}, Case{25, 2}, Case{39, 3}, Case{40, 4},
          Case{63, 5}, Case{64, 6}, Case{80, 7}, Case{500, 7}})
        EXPECT_EQ(PieceSetCache::SizeIndex(c.size), c.index) << c.size;
}

TEST_F(PieceSetsTest, OneMapSetDrawsPiecesOnItsSquares) {
    OneMapPieceBMPSet* set = PieceSetCache::AcquireBitmapSet(5);
    EXPECT_TRUE(set->IsOneMap());
    // Piece 0 gives the empty squares: plain white light, the hatched cell dark.
    EXPECT_EQ(CountOf(Pixels(set->GetPieceBitmap(0, 0, 0)), PixelGrid::kWhite), 50 * 50);
    // The third argument is the square's colour, while GetSquareBitmap takes a square number: 0 is
    // a dark corner and 7 a light one.
    EXPECT_EQ(set->GetPieceBitmap(0, 0, 1), set->GetSquareBitmap(0));
    EXPECT_EQ(set->GetPieceBitmap(0, 0, 0), set->GetSquareBitmap(7));
    EXPECT_GT(CountOf(Pixels(set->GetSquareBitmap(0)), PixelGrid::kBlack), 50);
    // The black king is more ink than the white one; the pieces stand where their shape is.
    const PixelGrid white = Pixels(set->GetPieceBitmap(1, 0, 0));
    const PixelGrid black = Pixels(set->GetPieceBitmap(1, 1, 0));
    EXPECT_GT(CountOf(black, PixelGrid::kBlack), CountOf(white, PixelGrid::kBlack));
    // In a shape mask white marks the man and black the surroundings. The first point lies in the
    // body of the king, the second near a corner he does not reach.
    const PixelGrid shape = Pixels(set->GetShapeMask(1, 0));
    EXPECT_EQ(shape.At(25, 30), PixelGrid::kWhite);
    EXPECT_EQ(shape.At(1, 1), PixelGrid::kBlack);
    // No hole masks in a one-map set; the pawn is smaller than the king.
    for (int piece = 0; piece <= 6; ++piece)
        EXPECT_EQ(set->GetHoleMask(piece, 0).GetSize().Width(), 0) << piece;
    EXPECT_LT(CountOf(Pixels(set->GetShapeMask(6, 0)), PixelGrid::kWhite),
              CountOf(shape, PixelGrid::kWhite));
    PieceSetCache::Release(set);
}

// Both kinds of map set cut each man's shape from his own cell of the same map; the empty
// square's shape stays blank, and each man differs from the next.
TEST_F(PieceSetsTest, MapSetsCutEachMansShapeFromHisOwnCell) {
    OneMapPieceBMPSet* plain = PieceSetCache::AcquireBitmapSet(5);
    ColoredPieceBMPSet* coloured = PieceSetCache::AcquireColoredSet(5, ColourDesign(150));
    for (int colour = 0; colour < 2; ++colour) {
        // For piece 0 a blank shape means white all over, all 2500 pixels, so an AND with it lets
        // the whole square through.
        EXPECT_EQ(CountOf(Pixels(plain->GetShapeMask(0, colour)), PixelGrid::kWhite), 50 * 50);
        EXPECT_EQ(CountOf(Pixels(coloured->GetShapeMask(0, colour)), PixelGrid::kWhite), 50 * 50);
    }
    for (int piece = 1; piece <= 6; ++piece) {
        const PixelGrid shape = Pixels(plain->GetShapeMask(piece, 0));
        const PixelGrid other = Pixels(coloured->GetShapeMask(piece, 0));
        ASSERT_EQ(shape.Width(), 50) << piece;
        int differing = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x)
                differing += shape.At(x, y) != other.At(x, y);
        EXPECT_EQ(differing, 0) << piece;
        // Counting white pixels is enough to tell two shapes apart, since different counts cannot
        // come from equal masks. The last piece has no successor to compare with.
        if (piece < 6)
            EXPECT_NE(CountOf(shape, PixelGrid::kWhite),
                      CountOf(Pixels(plain->GetShapeMask(piece + 1, 0)), PixelGrid::kWhite))
                << piece;
    }
    PieceSetCache::Release(coloured);
    PieceSetCache::Release(plain);
}

TEST_F(PieceSetsTest, ColouredSetPaintsWithTheDesign) {
    const BoardDesign design = ColourDesign(150);
    ColoredPieceBMPSet* set = PieceSetCache::AcquireColoredSet(5, design);
    EXPECT_FALSE(set->IsOneMap());
    // Square 0 is dark, so all of it must have the one colour that ColourDesign takes from its
    // shade.
    EXPECT_EQ(
        CountOf(Pixels(set->GetSquareBitmap(0)), PixelGrid::FromColor(RgbColor(150, 100, 60))),
        50 * 50);
    const PixelGrid whiteQueenOnDark = Pixels(set->GetPieceBitmap(2, 0, 1));
    EXPECT_GT(CountOf(whiteQueenOnDark, PixelGrid::FromColor(RgbColor(250, 240, 200))), 100);
    EXPECT_EQ(whiteQueenOnDark.At(0, 0), PixelGrid::FromColor(RgbColor(150, 100, 60)));
    // 0x141414 is the colour of the design's black men, 20 in each channel.
    EXPECT_GT(CountOf(Pixels(set->GetPieceBitmap(2, 1, 0)), 0x141414), 100);
    EXPECT_EQ(set->GetHoleMask(2, 0).GetSize(), Size(50, 50));
    PieceSetCache::Release(set);
}

// A dragged piece is cut into the background with the hole mask and laid in with the piece's
// shape: at index 2 both come from the halved set and must have its size.
TEST_F(PieceSetsTest, HalvedColouredSetDragsWithMasksOfItsSize) {
    ColoredPieceBMPSet* set = PieceSetCache::AcquireColoredSet(2, ColourDesign(150));
    const Size size = set->GetSquareSize();
    ASSERT_EQ(size, Size(25, 25));
    for (int piece = 0; piece <= 6; ++piece) {
        EXPECT_EQ(set->GetHoleMask(piece, 0).GetSize(), size) << piece;
        EXPECT_EQ(set->GetShapeMask(piece, 0).GetSize(), size) << piece;
    }
    EXPECT_EQ(set->GetHatchBitmap().GetSize(), size);
    // Drag the white rook over a blue background: background AND hole, OR (piece AND shape).
    const std::uint32_t blue = 0x0000FF;
    PixelGrid screen(size.Width(), size.Height(), blue);
    // The hole mask must be black where the man stands, to clear the blue there, and white
    // elsewhere, to keep it. The piece is then blackened outside its shape, so the OR adds nothing
    // to the background.
    screen.Apply(Pixels(set->GetHoleMask(5, 0)), PixelGrid::Op::And);
    PixelGrid piece = Pixels(set->GetPieceBitmap(5, 0, 0));
    piece.Apply(Pixels(set->GetShapeMask(5, 0)), PixelGrid::Op::And);
    screen.Apply(piece, PixelGrid::Op::Or);
    const PixelGrid shape = Pixels(set->GetShapeMask(5, 0));
    const PixelGrid alone = Pixels(set->GetPieceBitmap(5, 0, 0));
    for (int y = 0; y < size.Height(); ++y)
        for (int x = 0; x < size.Width(); ++x) {
            // Only pure mask pixels are compared. Halving averages the mask as well, so a block of
            // two white and two black pixels becomes 127 in each channel, and on such an edge the
            // result is a mixture of bits that is neither the blue nor the piece.
            if (shape.At(x, y) == PixelGrid::kBlack)
                EXPECT_EQ(screen.At(x, y), blue) << x << "," << y;
            else if (shape.At(x, y) == PixelGrid::kWhite) {
                EXPECT_EQ(screen.At(x, y), alone.At(x, y)) << x << "," << y;
            }
        }
    PieceSetCache::Release(set);
}

TEST_F(PieceSetsTest, SetsAreSharedAndFreedWithTheLastRelease) {
    OneMapPieceBMPSet* first = PieceSetCache::AcquireBitmapSet(4);
    // Every acquire counts as one user, even when it returns a set that already exists. The four
    // acquires here make two sets, and each needs two releases before it goes.
    OneMapPieceBMPSet* second = PieceSetCache::AcquireBitmapSet(4);
    EXPECT_EQ(first, second);
    ColoredPieceBMPSet* a = PieceSetCache::AcquireColoredSet(4, ColourDesign(120));
    ColoredPieceBMPSet* b = PieceSetCache::AcquireColoredSet(4, ColourDesign(120));
    EXPECT_EQ(a, b);
    // The two set types are not related to each other, so the pointers are compared through their
    // common base.
    EXPECT_NE(static_cast<PieceBMPSet*>(a), static_cast<PieceBMPSet*>(first));
    EXPECT_EQ(PieceSetCache::Count(), 2);
    PieceSetCache::Release(first);
    PieceSetCache::Release(a);
    EXPECT_EQ(PieceSetCache::Count(), 2);
    PieceSetCache::Release(second);
    PieceSetCache::Release(b);
    EXPECT_EQ(PieceSetCache::Count(), 0);
    // Releasing a null pointer is allowed and does nothing that this test could trip over.
    PieceSetCache::Release(nullptr);
}

TEST_F(PieceSetsTest, PermanentSetsOutliveTheirUsers) {
    // The second argument makes the set permanent: the release leaves it in the cache, and a later
    // acquire without the flag gets the same object. That last acquire is not released, so the set
    // stays until TearDown clears the cache.
    OneMapPieceBMPSet* set = PieceSetCache::AcquireBitmapSet(3, true);
    PieceSetCache::Release(set);
    EXPECT_EQ(PieceSetCache::Count(), 1);
    EXPECT_EQ(PieceSetCache::AcquireBitmapSet(3), set);
}

// More distinct sets than the cache once had room for are all kept and all freed again.
TEST_F(PieceSetsTest, TwentyFiveDistinctSetsAreAllFreed) {
    std::vector<ColoredPieceBMPSet*> sets;
    // Shades 100 to 124 give 25 different designs at one map index, so the design alone keeps the
    // sets apart.
    for (int shade = 0; shade < 25; ++shade)
        sets.push_back(PieceSetCache::AcquireColoredSet(0, ColourDesign(100 + shade)));
    EXPECT_EQ(PieceSetCache::Count(), 25);
    for (ColoredPieceBMPSet* set : sets)
        PieceSetCache::Release(set);
    EXPECT_EQ(PieceSetCache::Count(), 0);
}

// ---- Rendered sets ----

PieceSetKey Key(int size, double proportion, bool antiAlias) {
    PieceSetKey key;
    key.size = size;
    key.proportion = proportion;
    key.antiAlias = antiAlias;
    key.design = ColourDesign(140);
    return key;
}

TEST_F(PieceSetsTest, RenderedSetSizesAndMargins) {
    struct Case {
        const char* name;
        int size;
        double proportion;
        bool antiAlias;
        int working;
        int margin;
        int handedOut;
    };
    // The margin is the part of the proportion above 1 times the working size: 0.25 * 40 is 10,
    // and 0.23 * 40 is 9.2, cut to 9. In doubles (1.20 - 1) * 40 comes out just below 8, so plain
    // truncation of it would give 7 instead of the expected 8. Anti-aliasing works at twice the
    // size and hands out the original one, and size 1 is raised to 4.
    for (const Case& c :
         {Case{"size one", 1, 1.0, false, 4, 0, 4}, Case{"plain", 40, 1.0, false, 40, 0, 40},
          Case{"125 %", 40, 1.25, false, 40, 10, 40}, Case{"120 %", 40, 1.20, false, 40, 8, 40},
          Case{"123 %", 40, 1.23, false, 40, 9, 40},
          Case{"anti-aliased", 20, 1.0, true, 40, 0, 20}}) {
        TTFPieceBMPSet set(nullptr, Key(c.size, c.proportion, c.antiAlias), 20);
        EXPECT_EQ(set.GetWorkingSize(), c.working) << c.name;
        EXPECT_EQ(set.GetMargin(), c.margin) << c.name;
        const Size handed(c.handedOut, c.handedOut);
        EXPECT_EQ(set.GetSquareSize(), handed) << c.name;
        EXPECT_EQ(set.GetPieceBitmap(3, 1, 0, 0).GetSize(), handed) << c.name;
        EXPECT_EQ(set.GetSquareBitmap(9).GetSize(), handed) << c.name;
        EXPECT_EQ(set.GetShapeMask(3, 1).GetSize(), handed) << c.name;
        EXPECT_EQ(set.GetMarkerBitmap().GetSize(), handed) << c.name;
    }
}

TEST_F(PieceSetsTest, ShadowNeverExceedsAFifteenthOfTheWorkingSize) {
    struct Case {
        int size;
        int shadow;
        int offset;
    };
    // Anti-aliasing doubles the size first. Size 20 works at 40, and 40 / 15 is 2, so a shadow of
    // 3 is cut to 2. Size 60 works at 120 with a limit of 8, so 3 stays and 9 becomes 8. Size 10
    // has a limit of 20 / 15, which is 1.
    for (const Case& c :
         {Case{20, 3, 2}, Case{60, 3, 3}, Case{60, 9, 8}, Case{10, 3, 1}, Case{40, 0, 0}}) {
        PieceSetKey key = Key(c.size, 1.0, true);
        key.shadow = c.shadow;
        TTFPieceBMPSet set(nullptr, key, 20);
        EXPECT_EQ(set.GetShadowOffset(), c.offset) << c.size << " " << c.shadow;
    }
}

// Piece textures large enough for the working size are cut into windows of that size and
// laid over the pieces; a texture smaller than a square is left out.
TEST_F(PieceSetsTest, PieceTexturesAreCutAtTheWorkingSize) {
    PieceSetKey key;
    key.size = 20;
    key.antiAlias = false;
    key.shadow = 0;
    key.design = ColourDesign(150);
    // Texture 0 belongs to the white men and 1 to the black. At a working size of 20 the first has
    // room for a window, while the second, 10 by 10, is too small and must come out empty.
    key.design.pieceTextures[0] = PixelGrid(60, 50, 0xFF0000).ToBitmap();
    key.design.pieceTextures[1] = PixelGrid(10, 10, 0x00FF00).ToBitmap();
    key.textureStrength = 255;
    key.usePieceTextures = true;
    TTFPieceBMPSet textured(nullptr, key, 20);
    // The first set is already built, so the two differ in this flag alone.
    key.usePieceTextures = false;
    TTFPieceBMPSet plain(nullptr, key, 20);
    for (int piece = 1; piece <= 6; ++piece) {
        EXPECT_EQ(textured.GetPieceTextureWindow(piece, 0).Width(), 20) << piece;
        EXPECT_EQ(textured.GetPieceTextureWindow(piece, 0).At(5, 5), 0xFF0000u) << piece;
        EXPECT_TRUE(textured.GetPieceTextureWindow(piece, 1).IsEmpty()) << piece;
        EXPECT_TRUE(plain.GetPieceTextureWindow(piece, 0).IsEmpty()) << piece;
    }
    const auto reddish = [](const Bitmap& image) {
        const PixelGrid grid = Pixels(image);
        int count = 0;
        for (int y = 0; y < grid.Height(); ++y)
            for (int x = 0; x < grid.Width(); ++x) {
                const std::uint32_t p = grid.At(x, y);
                // The limits admit the red texture but none of the design's own colours: the white
                // men and light squares fail on green with 240 and 220, and the dark squares fail
                // on red with 150.
                count += (p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) < 80 && (p & 0xFF) < 80;
            }
        return count;
    };
    EXPECT_GT(reddish(textured.GetPieceBitmap(5, 0, 0, 1)), 20);
    EXPECT_EQ(reddish(plain.GetPieceBitmap(5, 0, 0, 1)), 0);
    const PixelGrid black = Pixels(textured.GetPieceBitmap(5, 1, 0, 1));
    const PixelGrid plainBlack = Pixels(plain.GetPieceBitmap(5, 1, 0, 1));
    int differing = 0;
    for (int y = 0; y < black.Height(); ++y)
        for (int x = 0; x < black.Width(); ++x)
            differing += black.At(x, y) != plainBlack.At(x, y);
    EXPECT_EQ(differing, 0) << "black pieces have no texture";
}

// Textured squares of an anti-aliased set show the picture at its own scale: a picture of
// one-pixel stripes keeps its stripes instead of being averaged to grey.
TEST_F(PieceSetsTest, TexturedSquaresKeepThePicturesScale) {
    PixelGrid stripes(64, 64, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            stripes.Set(x, y, x % 2 ? 0xFFFFFF : 0x000000);
    PieceSetKey key;
    key.size = 20;
    key.design = ColourDesign(150);
    key.design.textured = true;
    key.design.lightSquareBitmap = stripes.ToBitmap();
    key.design.darkSquareBitmap = stripes.ToBitmap();
    TTFPieceBMPSet set(nullptr, key, 140);
    const PixelGrid square = Pixels(set.GetSquareBitmap(1));
    ASSERT_EQ(square.Width(), 20);
    // The expected order needs a window that starts at an even column of the picture; from an odd
    // one the two colours would change places.
    EXPECT_EQ(square.At(4, 7), 0x000000u);
    EXPECT_EQ(square.At(5, 7), 0xFFFFFFu);
}

TEST_F(PieceSetsTest, RenderedPiecesStandOnTheirSquares) {
    PieceSetKey key = Key(40, 1.0, false);
    key.shadow = 0;
    TTFPieceBMPSet* set = PieceSetCache::Acquire(key);
    const PixelGrid knight = Pixels(set->GetPieceBitmap(3, 0, 0, 9)); // b2: dark
    const std::uint32_t dark = PixelGrid::FromColor(RgbColor(140, 100, 60));
    EXPECT_EQ(knight.At(0, 0), dark);
    // At least a tenth of the 1600 pixels must no longer have the square's colour, which proves
    // that a man was drawn at all.
    EXPECT_LT(CountOf(knight, dark), 40 * 40 * 9 / 10);
    // The inside of the white knight's outline counts as piece, not as square.
    const PixelGrid shape = Pixels(set->GetShapeMask(3, 0));
    // Outline pixels alone would be few. More than 320 white ones are reached because the area
    // they enclose is counted too.
    EXPECT_GT(CountOf(shape, PixelGrid::kWhite), 40 * 40 / 5);
    // A second request differing only in the face shares the set; the cache keeps the image.
    PieceSetKey other = key;
    other.fontFamily = SString("SomeOtherFace");
    // This acquire adds a second user to the same set, hence the two releases at the end.
    EXPECT_EQ(PieceSetCache::Acquire(other), set);
    const Bitmap cached = set->GetPieceBitmap(3, 0, 0, 9);
    // Squares 9 and 11 are both dark and this design has no square textures, so one cached image
    // serves both. The call with true as its last argument must not be answered with that image.
    EXPECT_EQ(set->GetPieceBitmap(3, 0, 0, 11), cached);
    EXPECT_NE(set->GetPieceBitmap(3, 0, 0, 9, true), cached);
    PieceSetCache::Release(set);
    PieceSetCache::Release(set);
    EXPECT_EQ(PieceSetCache::Count(), 0);
}

// The six men of both colours are drawn over the square; numbers outside 1..6 give the bare
// square, and the king's shape mask is the last one handed out.
TEST_F(PieceSetsTest, RenderedMenRunFromPawnToKingInBothColours) {
    PieceSetKey key = Key(40, 1.0, false);
    key.shadow = 0;
    // Rendered sets number the men from the pawn at 1 to the king at 6, the reverse of the map
    // sets, where the king is 1 and the pawn 6.
    TTFPieceBMPSet set(nullptr, key, 20);
    const PixelGrid square = Pixels(set.GetSquareBitmap(9));
    const auto differing = [&](const Bitmap& image) {
        const PixelGrid grid = Pixels(image);
        int count = 0;
        for (int y = 0; y < grid.Height(); ++y)
            for (int x = 0; x < grid.Width(); ++x)
                count += grid.At(x, y) != square.At(x, y);
        return count;
    };
    for (int colour = 0; colour < 2; ++colour) {
        for (int piece : {1, 6}) {
            EXPECT_GT(differing(set.GetPieceBitmap(piece, colour, 0, 9)), 40) << piece << colour;
            EXPECT_GT(CountOf(Pixels(set.GetShapeMask(piece, colour)), PixelGrid::kWhite), 40)
                << piece << colour;
        }
        // 0 and 7 lie just outside the range on either side. Both give the bare square as an
        // image, while the shape mask of 7 is an empty bitmap.
        for (int piece : {0, 7})
            EXPECT_EQ(differing(set.GetPieceBitmap(piece, colour, 0, 9)), 0) << piece << colour;
        EXPECT_EQ(set.GetShapeMask(7, colour).GetSize(), Size(0, 0)) << colour;
    }
}

// The marker is a green frame two pixels wide at 40 pixels, on all four sides.
TEST_F(PieceSetsTest, TheMarkerIsAFrameOfItsThickness) {
    TTFPieceBMPSet set(nullptr, Key(40, 1.0, false), 20);
    const PixelGrid marker = Pixels(set.GetMarkerBitmap());
    const std::uint32_t green = PixelGrid::FromColor(RgbColor(0, 255, 0));
    // Each pair holds the innermost pixel of the frame and its neighbour inside. On the left,
    // columns 0 and 1 are green and 2 is white; on the right, 38 and 39 are green and 37 is white.
    // A frame one pixel thinner or thicker fails one of the two checks.
    for (const auto& [inFrame, inside] :
         {std::pair{Point(1, 20), Point(2, 20)}, std::pair{Point(38, 20), Point(37, 20)},
          std::pair{Point(20, 1), Point(20, 2)}, std::pair{Point(20, 38), Point(20, 37)}}) {
        EXPECT_EQ(marker.At(inFrame.X(), inFrame.Y()), green) << inFrame.X() << "," << inFrame.Y();
        EXPECT_EQ(marker.At(inside.X(), inside.Y()), PixelGrid::kWhite)
            << inside.X() << "," << inside.Y();
    }
}

// Gradient squares are framed by one black pixel on every side and shade from dark to light.
TEST_F(PieceSetsTest, GradientSquaresHaveAOnePixelBlackFrame) {
    PieceSetKey key = Key(40, 1.0, false);
    key.design.gradientSquares = true;
    TTFPieceBMPSet set(nullptr, key, 20);
    const PixelGrid square = Pixels(set.GetSquareBitmap(9));
    for (const Point& edge : {Point(0, 20), Point(39, 20), Point(20, 0), Point(20, 39)})
        EXPECT_EQ(square.At(edge.X(), edge.Y()), PixelGrid::kBlack) << edge.X() << "," << edge.Y();
    // The pixels diagonally inside two corners must not be black, which limits the frame to one
    // pixel. Their red channels are then compared for the direction of the shading.
    EXPECT_NE(square.At(1, 1), PixelGrid::kBlack);
    EXPECT_NE(square.At(38, 38), PixelGrid::kBlack);
    EXPECT_LT(square.At(1, 1) >> 16 & 0xFF, square.At(38, 38) >> 16 & 0xFF);
}

// A set serves another key only when size, shadow, shading, proportion, design and piece
// textures all agree.
TEST(PieceSetKeys, EveryFieldThatShapesTheMenMustAgree) {
    const PieceSetKey base = Key(40, 1.0, true);
    struct Case {
        const char* name;
        void (*change)(PieceSetKey&);
        bool matches;
    };
    // Each case changes one field of the base key. The cases for shadow, rounding and piece
    // textures only test something while the defaults of PieceSetKey differ from 2, false and
    // true. Matching is checked both ways round, since it must not depend on which key belongs to
    // the existing set.
    for (const Case& c : {
             Case{"same", [](PieceSetKey&) {}, true},
             Case{"face", [](PieceSetKey& k) { k.fontFamily = SString("Other"); }, true},
             Case{"anti-aliasing", [](PieceSetKey& k) { k.antiAlias = false; }, true},
             Case{"size", [](PieceSetKey& k) { k.size = 41; }, false},
             Case{"shadow", [](PieceSetKey& k) { k.shadow = 2; }, false},
             Case{"rounded", [](PieceSetKey& k) { k.rounded = false; }, false},
             Case{"proportion", [](PieceSetKey& k) { k.proportion = 1.25; }, false},
             Case{"design", [](PieceSetKey& k) { k.design = ColourDesign(141); }, false},
             Case{"piece textures", [](PieceSetKey& k) { k.usePieceTextures = true; }, false},
         }) {
        PieceSetKey other = base;
        c.change(other);
        EXPECT_EQ(base.Matches(other), c.matches) << c.name;
        EXPECT_EQ(other.Matches(base), c.matches) << c.name;
    }
}

TEST(PieceShapes, BorderFloodFillKeepsEnclosedWhiteAsPiece) {
    // A ring of ink with a white hole: the hole is piece, the outside is not.
    PixelGrid glyph(9, 9, PixelGrid::kWhite);
    for (int i = 2; i <= 6; ++i) {
        glyph.Set(i, 2, PixelGrid::kBlack);
        glyph.Set(i, 6, PixelGrid::kBlack);
        glyph.Set(2, i, PixelGrid::kBlack);
        glyph.Set(6, i, PixelGrid::kBlack);
    }
    // The fill starts at the border and turns the white it can reach black, stopping at the ink.
    // What remains is a block of 5 by 5: 16 pixels of ink and the 9 they enclose, so 25 in white.
    const PixelGrid shape = TTFPieceBMPSet::FloodClearBorder(glyph);
    EXPECT_EQ(shape.At(4, 4), PixelGrid::kWhite);
    EXPECT_EQ(shape.At(2, 4), PixelGrid::kWhite);
    EXPECT_EQ(shape.At(0, 0), PixelGrid::kBlack);
    EXPECT_EQ(shape.At(8, 4), PixelGrid::kBlack);
    EXPECT_EQ(CountOf(shape, PixelGrid::kWhite), 25);
}

TEST(RenderedImageBudget, GrantsWhatIsLeftButAtLeastTen) {
    const int left = RenderedBitmapCache::GetBudgetLeft();
    // The exact numbers below hold only if every set built earlier in this process has returned
    // its share.
    ASSERT_EQ(left, RenderedBitmapCache::kTotalBudget);
    {
        RenderedBitmapCache first(150);
        RenderedBitmapCache second(140); // 50 left
        EXPECT_EQ(second.GetCapacity(), 50);
    }
    {
        RenderedBitmapCache first(150);
        RenderedBitmapCache second(45);
        RenderedBitmapCache third(140); // 5 left
        EXPECT_EQ(third.GetCapacity(), 10);
        // The third cache took 10 with 5 left, so the budget stands at -5. A request of 3 no
        // longer fits and gets the minimum of 10, more than it asked for, which brings the budget
        // to -15.
        RenderedBitmapCache fourth(3);
        EXPECT_EQ(fourth.GetCapacity(), 10);
        EXPECT_EQ(RenderedBitmapCache::GetBudgetLeft(), -15);
    }
    // Both blocks have ended, so every capacity is back, including the part granted beyond the
    // budget.
    EXPECT_EQ(RenderedBitmapCache::GetBudgetLeft(), left);
}

// A cache granted nothing keeps nothing: an insert leaves it empty.
TEST(RenderedImageBudget, ACacheOfNoCapacityKeepsNothing) {
    // A request of 0 always fits while the budget is not negative, so it is granted as it is and
    // not raised to the minimum.
    RenderedBitmapCache cache(0);
    ASSERT_EQ(cache.GetCapacity(), 0);
    cache.Insert(PixelGrid(2, 2, PixelGrid::kBlack).ToBitmap(), 1, 1);
    EXPECT_EQ(cache.GetCount(), 0);
    EXPECT_EQ(cache.Lookup(1, 1).GetSize().Width(), 0);
}

TEST(RenderedImageBudget, CachesOnManyThreadsGiveEverythingBack) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            // Each cache lives for one pass of the loop. Four threads hold at most 4 * 29, or 116,
            // of the 200, so every request is granted in full and the test bears on the atomic
            // updates alone.
            for (int i = 0; i < 2000; ++i)
                RenderedBitmapCache cache(i % 30);
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(RenderedBitmapCache::GetBudgetLeft(), RenderedBitmapCache::kTotalBudget);
}

TEST(RenderedImageBudget, LookupsMoveHitsToTheFrontAndFullCachesDropTheLast) {
    RenderedBitmapCache cache(2);
    const Bitmap a = PixelGrid(2, 2, 1).ToBitmap();
    const Bitmap b = PixelGrid(2, 2, 2).ToBitmap();
    const Bitmap c = PixelGrid(2, 2, 3).ToBitmap();
    cache.Insert(a, 1, 0);
    cache.Insert(b, 2, 0);
    // The inserts left b in front of a. The hit swaps them, so the next insert finds b at the end
    // and drops it.
    EXPECT_EQ(cache.Lookup(1, 0), a); // now in front
    cache.Insert(c, 3, 0);            // drops b
    EXPECT_EQ(cache.Lookup(2, 0).GetSize().Width(), 0);
    EXPECT_EQ(cache.Lookup(1, 0), a);
    EXPECT_EQ(cache.GetCount(), 2);
    // The cache belongs to the test's thread, so this insert must be ignored. Joining before the
    // lookup keeps the two threads from using the cache at the same time.
    std::thread([&] { cache.Insert(b, 2, 0); }).join();
    EXPECT_EQ(cache.Lookup(2, 0).GetSize().Width(), 0);
}

} // namespace
