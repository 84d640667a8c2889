/*
 * Draws chess pieces from a diagram font and composes them onto board squares. The constructor
 * prepares everything that does not depend on a single square: shadings, the ink and silhouette of
 * each letter, the square surfaces and the shadow colours, with later steps reading the results of
 * earlier ones. GetPieceBitmap and GetSquareBitmap then answer from the cache and compose an image
 * only on a miss. With antiAlias set, the grids are worked at double size and halved in Finished.
 * Silhouettes are white on black, which lets pieces, shadows and squares be joined with plain Or
 * and And operations.
 */
#include "app/looks/chessmen/ttfchessmenbmpset.h"

#include "app/core/numbers/randomgenerator.h"
#include "framework/draw/font.h"
#include "framework/draw/virtualdevice.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

// The letters of the diagram face by piece (index 1-6); black pieces are lower case.
constexpr const char* kWhiteLetters = " KQNLRP";
constexpr const char* kBlackLetters = " kqnlrp";

// A glyph pixel counts as ink from this much coverage on: low, so that the thin outlines of
// the white pieces stay closed at small sizes.
constexpr int kInkThreshold = 24;

// The shift picks the component: 16 for red, 8 for green, 0 for blue.
int Channel(std::uint32_t pixel, int shift) {
    return int(pixel >> shift & 0xFF);
}

// Clamping keeps a brightened component from spilling into its neighbour: 255 at 106 % would be
// 270 and is held at 255.
std::uint32_t Rgb(int red, int green, int blue) {
    return std::uint32_t(std::clamp(red, 0, 255)) << 16 |
           std::uint32_t(std::clamp(green, 0, 255)) << 8 | std::uint32_t(std::clamp(blue, 0, 255));
}

// Each component times the factor, cut to a whole number (at most 255).
std::uint32_t ScaledPixel(std::uint32_t pixel, double factor) {
    return Rgb(int(Channel(pixel, 16) * factor), int(Channel(pixel, 8) * factor),
               int(Channel(pixel, 0) * factor));
}

// a moved towards b by the weight (0-255).
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, int weight) {
    // Weight 0 returns a unchanged and 255 returns b. For example 200 moved towards 0 by 128 is
    // 200 * 127 / 255 = 99. The weight has to lie within 0 to 255, or one of the two shares turns
    // negative.
    auto mix = [&](int shift) {
        return (Channel(a, shift) * (255 - weight) + Channel(b, shift) * weight) / 255;
    };
    return Rgb(mix(16), mix(8), mix(0));
}

// A band shading of slanted lines: bright first, falling from (100 + q) % to 100 %, then the
// colour, then darkening towards (100 - r) % at the far side.
PixelGrid BandShading(int e, std::uint32_t colour, double brightEnd, double middleEnd, int q,
                      int r) {
    PixelGrid grid(e, e, colour);
    // The bands shift by a twentieth of the width between the bottom row and the top row, which
    // gives them their slant.
    const double lean = e / 20.0;
    for (int y = 0; y < e; ++y)
        for (int x = 0; x < e; ++x) {
            const double line = x + lean * (e - 1 - y) / std::max(1, e - 1);
            double percent = 100;
            if (line < brightEnd)
                percent = 100 + q * (1 - line / std::max(1.0, brightEnd));
            else if (line >= middleEnd)
                percent = 100 - r * (line - middleEnd) / std::max(1.0, e - middleEnd);
            grid.Set(x, y, ScaledPixel(colour, std::max(percent, 0.0) / 100));
        }
    return grid;
}

} // namespace

SString DefaultDiagramFace() {
    return SString("DiagramTTArdenix");
}

bool PieceSetKey::Matches(const PieceSetKey& other) const {
    return size == other.size && shadow == other.shadow && rounded == other.rounded &&
           proportion == other.proportion && design == other.design &&
           usePieceTextures == other.usePieceTextures;
}

TTFPieceBMPSet::TTFPieceBMPSet(OutputDevice* device, const PieceSetKey& key, int cacheCapacity)
    : PieceBMPSet(device), key(key), textured(key.design.textured),
      gradientSquares(key.design.gradientSquares) {
    // Size 30 is worked at 60 when antiAlias is set. The minimum of 4 keeps the divisions and edge
    // coordinates below meaningful for tiny sizes.
    workingSize = std::max(key.antiAlias ? 2 * key.size : key.size, 4);
    const double scaled = workingSize * key.proportion;
    // The margin is what the letter overhangs the tile on each side. A working size of 60 and a
    // proportion of 1.25 give 15; a proportion below 1 gives a negative margin and so a smaller
    // letter set inwards.
    margin = int(scaled - workingSize);
    squareSize = Size(workingSize, workingSize);
    cache = std::make_unique<RenderedBitmapCache>(textured ? cacheCapacity : kPlainCacheCapacity);
    MakeShading();
    RenderGlyphMasks();
    DrawMarker();
    DrawHatch();
    BuildSquareSurfaces();
    // Averages the finished square tiles, so it has to come after BuildSquareSurfaces.
    ComputeShadowColors();
    coordinateColor = key.design.coordinateColor;
    borderTexture = std::make_unique<Texture>(key.design.GetBorderTexture());
    if (key.usePieceTextures)
        CutPieceTextures();
}

void TTFPieceBMPSet::CutPieceTextures() {
    const int e = workingSize;
    RandomGenerator local;
    // The shared generator is preferred; the local one stands in when none has been set up.
    RandomGenerator* random = RandomGenerator::GetGlobal();
    if (random == nullptr)
        random = &local;
    for (int colour = 0; colour < 2; ++colour) {
        const PixelGrid texture = PixelGrid::FromBitmap(key.design.pieceTextures[colour]);
        // A picture smaller than one tile has no full window to cut. The windows of that colour
        // then stay empty, and ComposePiece draws its pieces without texture.
        if (texture.Width() < e || texture.Height() < e)
            continue;
        for (int piece = 1; piece <= 6; ++piece) {
            // The corner is limited to the room left beside the window: a picture 200 wide and a
            // tile of 60 leave 140. Each piece draws its own corner, so the pieces can show
            // different parts of the same picture.
            const int x = int(random->GetRandom(std::uint32_t(texture.Width() - e)));
            const int y = int(random->GetRandom(std::uint32_t(texture.Height() - e)));
            // The index piece * 2 + colour is shared by the ink, the silhouettes and the masks:
            // white piece 1 is 2, black piece 6 is 13.
            pieceTextureWindows[std::size_t(piece * 2 + colour)] = texture.Cut(x, y, e, e);
        }
    }
}

int TTFPieceBMPSet::GetShadowOffset() const {
    // The offset is in working pixels and at most a fifteenth of the tile: with 60, a shadow of 10
    // is cut to 4. Zero or a negative setting turns the shadow off in ComposePiece.
    return std::max(0, std::min(workingSize / 15, key.shadow));
}

void TTFPieceBMPSet::MakeShading() {
    const int e = workingSize;
    whiteShading =
        BandShading(e, PixelGrid::FromColor(key.design.whitePieceColor), 0.4 * e, 0.5 * e, 20, 60);
    // Black pieces shade from a fixed dark grey, not from the design's black colour, which
    // ComposePiece uses for flat pieces only. At 270 % the grey 39 starts as 105, falls back to 39
    // and ends in black.
    blackShading = BandShading(e, Rgb(39, 39, 39), 0.2 * e, 0.7 * e, 170, 100);
}

// Returns the ink coverage of each pixel, from 0 for blank to 255 for full. When no surface can be
// made, the result is all zeros, which later yields a silhouette without any piece.
std::vector<std::uint8_t> TTFPieceBMPSet::RenderLetter(char letter) const {
    const int e = workingSize;
    std::vector<std::uint8_t> ink(std::size_t(e) * e, 0);
    VirtualDevice surface(static_cast<plat::HDC>(nullptr));
    if (!surface.SetOutputSize(Size(e, e), false))
        return ink;
    surface.Erase(RgbColor(255, 255, 255), CRectangle(0, 0, e, e));
    Font font(key.fontFamily, e + 2 * margin);
    font.ChangeColor(RgbColor(0, 0, 0));
    font.ChangeTransparent(true);
    surface.ChangeFont(font);
    // The font is two margins taller than the tile and starts one margin up and left, so the
    // overhang is shared between opposite sides.
    surface.DrawTextA(Point(-margin, -margin), SString(std::string(1, letter).c_str()), 0, 1);
    const PixelGrid grid = PixelGrid::FromBitmap(surface.GetBitmap(Point(0, 0), Size(e, e)));
    // The loops below read e by e pixels, so a bitmap of another size is refused first.
    if (grid.Width() != e || grid.Height() != e)
        return ink;
    for (int y = 0; y < e; ++y)
        for (int x = 0; x < e; ++x) {
            const std::uint32_t pixel = grid.At(x, y);
            // Takes the smallest component, so edges smoothed in colour count with their strongest
            // coverage: (200, 120, 255) gives 255 - 120 = 135.
            const int lightest =
                std::min({Channel(pixel, 16), Channel(pixel, 8), Channel(pixel, 0)});
            ink[std::size_t(y) * e + x] = std::uint8_t(255 - lightest);
        }
    return ink;
}

// Paints black everything that can be reached from outside the letter. The strokes and the white
// they enclose stay white, which makes the result a filled silhouette. The height is taken to
// equal the width.
PixelGrid TTFPieceBMPSet::FloodClearBorder(const PixelGrid& glyph) {
    const int e = glyph.Width();
    PixelGrid image = glyph;
    PixelGrid shape(e, e, PixelGrid::kWhite);
    // Besides the corners, the middle of the bottom edge is a start, because a letter touching
    // that edge on both sides can shut off a pocket there. A start that lies on ink is skipped
    // like any other dark pixel.
    std::deque<std::pair<int, int>> queue{
        {0, 0}, {0, e - 1}, {e - 1, 0}, {e - 1, e - 1}, {e / 2, e - 1}};
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        // A pixel can be queued by several neighbours. Blackening it in the working copy on its
        // first visit makes the later ones stop here, so the loop ends.
        if (image.At(x, y) != PixelGrid::kWhite)
            continue;
        image.Set(x, y, PixelGrid::kBlack);
        shape.Set(x, y, PixelGrid::kBlack);
        // Only the four direct neighbours are followed, so the fill cannot slip diagonally between
        // two stroke pixels that touch at a corner.
        if (x > 0)
            queue.emplace_back(x - 1, y);
        if (x < e - 1)
            queue.emplace_back(x + 1, y);
        if (y > 0)
            queue.emplace_back(x, y - 1);
        if (y < e - 1)
            queue.emplace_back(x, y + 1);
    }
    return shape;
}

void TTFPieceBMPSet::RenderGlyphMasks() {
    const int e = workingSize;
    // Entry 0 stands for the empty square, and both of its masks are entirely white.
    shapeGrids[0] = holeGrids[0] = PixelGrid(e, e, PixelGrid::kWhite);
    for (int piece = 1; piece <= 6; ++piece)
        for (int colour = 0; colour < 2; ++colour) {
            const std::size_t index = std::size_t(piece * 2 + colour);
            // The full coverage is kept for the soft strokes in ComposePiece; the threshold below
            // serves only to find the silhouette.
            letterInk[index] = RenderLetter((colour ? kBlackLetters : kWhiteLetters)[piece]);
            PixelGrid glyph(e, e, PixelGrid::kWhite);
            for (int y = 0; y < e; ++y)
                for (int x = 0; x < e; ++x)
                    if (letterInk[index][std::size_t(y) * e + x] >= kInkThreshold)
                        glyph.Set(x, y, PixelGrid::kBlack);
            shapeGrids[index] = FloodClearBorder(glyph);
            // The hole is the exact opposite of the shape: white around the piece, black on it.
            holeGrids[index] = shapeGrids[index];
            holeGrids[index].Invert();
        }
    for (std::size_t i = 0; i < shapeGrids.size(); ++i) {
        shapeMasks[i] = Finished(shapeGrids[i]);
        holeMasks[i] = Finished(holeGrids[i]);
    }
}

void TTFPieceBMPSet::DrawMarker() {
    const int e = workingSize;
    // With a tile of 60 the frame is 3 working pixels thick. Finished halves that under antiAlias,
    // so the lower limit of 2 still leaves one pixel.
    const int thickness = std::clamp(e / 20, 2, 8);
    PixelGrid marker(e, e, PixelGrid::kWhite);
    for (int y = 0; y < e; ++y)
        for (int x = 0; x < e; ++x)
            if (std::min({x, y, e - 1 - x, e - 1 - y}) < thickness)
                marker.Set(x, y, Rgb(0, 255, 0));
    markerImage = Finished(marker);
}

void TTFPieceBMPSet::DrawHatch() {
    const int e = workingSize;
    PixelGrid grid(e, e, PixelGrid::kWhite);
    for (int y = 0; y < e; ++y)
        for (int x = 0; x < e; ++x)
            if ((x + y) % 5 == 0)
                grid.Set(x, y, PixelGrid::kBlack);
    // Converted without Finished, so the hatch keeps the working size and its one-pixel lines are
    // not averaged away.
    hatch = grid.ToBitmap();
}

void TTFPieceBMPSet::BuildSquareSurfaces() {
    const int e = workingSize;
    const BoardDesign& design = key.design;
    auto plain = [&](const Color& colour, const Bitmap& bitmap) {
        if (textured) {
            const PixelGrid tile = PixelGrid::FromBitmap(bitmap);
            // A textured design without a picture for this square falls through to the plain
            // colour.
            if (!tile.IsEmpty()) {
                // A small picture is repeated until it fills one tile: 40 by 40 on a tile of 60 is
                // laid at 0 and 40 both ways. A larger one is kept whole so that GetSquareTile can
                // cut different tiles from it.
                PixelGrid surface(std::max(e, tile.Width()), std::max(e, tile.Height()), 0);
                for (int y = 0; y < surface.Height(); y += tile.Height())
                    for (int x = 0; x < surface.Width(); x += tile.Width())
                        surface.Apply(tile, PixelGrid::Op::Copy, x, y);
                return surface;
            }
        }
        const std::uint32_t pixel = PixelGrid::FromColor(colour);
        if (!gradientSquares)
            return PixelGrid(e, e, pixel);
        // A diagonal from 6 % darker to 6 % brighter, framed in black.
        const std::uint32_t from = ScaledPixel(pixel, 0.94);
        const std::uint32_t to = ScaledPixel(pixel, 1.06);
        PixelGrid surface(e, e, 0);
        // The blend weight grows with x + y, from 0 at the top left to 255 at the bottom right.
        for (int y = 0; y < e; ++y)
            for (int x = 0; x < e; ++x)
                surface.Set(x, y,
                            std::min({x, y, e - 1 - x, e - 1 - y}) == 0
                                ? PixelGrid::kBlack
                                : Blend(from, to, (x + y) * 255 / std::max(1, 2 * e - 2)));
        return surface;
    };
    lightSquare = plain(design.lightSquareColor, design.lightSquareBitmap);
    darkSquare = plain(design.darkSquareColor, design.darkSquareBitmap);
}

void TTFPieceBMPSet::ComputeShadowColors() {
    // Samples about five points each way instead of the whole tile: 60 gives a step of 12 and 25
    // samples.
    const int step = std::max(1, workingSize / 5);
    auto average = [&](const PixelGrid& tile) {
        long sums[3] = {0, 0, 0};
        long count = 0;
        for (int y = 0; y < tile.Height(); y += step)
            for (int x = 0; x < tile.Width(); x += step) {
                for (int c = 0; c < 3; ++c)
                    sums[c] += Channel(tile.At(x, y), 16 - 8 * c);
                ++count;
            }
        count = std::max(count, 1L);
        // The shadow is the average colour at 72 %, so an average of 210 becomes 151.
        return Rgb(int(sums[0] / count * 0.72), int(sums[1] / count * 0.72),
                   int(sums[2] / count * 0.72));
    };
    // Relies on SquareColorOf counting square 0 as dark and square 1 as light; otherwise the two
    // shadow colours would be exchanged.
    darkShadow = average(GetSquareTile(0));
    lightShadow = average(GetSquareTile(1));
}

PixelGrid TTFPieceBMPSet::GetSquareTile(int squareIndex) const {
    const int e = workingSize;
    const PixelGrid& surface = SquareColorOf(squareIndex) ? darkSquare : lightSquare;
    const int across = surface.Width() / e;
    const int count = across * (surface.Height() / e);
    // Squares of one colour in a row are two numbers apart, so halving the number gives them
    // successive tiles. On a surface of 180 by 120 with tiles of 60 there are 6 tiles; square 14
    // takes 7 % 6 = 1, the tile at x 60, y 0.
    const int tile = count < 2 ? 0 : (squareIndex / 2) % count;
    const int x = across == 0 ? 0 : e * (tile % across);
    const int y = across == 0 ? 0 : e * (tile / across);
    if (!(key.antiAlias && textured))
        return surface.Cut(x, y, e, e);
    // A textured square keeps the picture's own scale: half a tile, each pixel doubled, comes
    // back pixel for pixel when the finished image is halved.
    const PixelGrid half = surface.Cut(x, y, e / 2, e / 2);
    PixelGrid doubled(e, e, 0);
    for (int row = 0; row < e; ++row)
        for (int column = 0; column < e; ++column)
            doubled.Set(column, row,
                        half.At(std::min(column / 2, half.Width() - 1),
                                std::min(row / 2, half.Height() - 1)));
    return doubled;
}

// With the larger cache, textured squares are stored one by one because their tiles differ.
// Otherwise the key is just the square's colour, and the first tile composed for a colour serves
// all squares of that colour while it stays in the cache.
int TTFPieceBMPSet::SquareKey(int squareIndex) const {
    return textured && cache->GetCapacity() != kPlainCacheCapacity ? squareIndex
                                                                   : SquareColorOf(squareIndex);
}

// Working-size images pass through here on their way out, so that they match GetSquareSize.
Bitmap TTFPieceBMPSet::Finished(const PixelGrid& grid) const {
    return (key.antiAlias ? grid.Halved() : grid).ToBitmap();
}

Bitmap TTFPieceBMPSet::GetSquareBitmap(int squareIndex) {
    const int squareKey = SquareKey(squareIndex);
    // Code 0 means a bare square and cannot clash with a piece, whose code is at least 1. An image
    // of width 0 means that the cache had none.
    Bitmap image = cache->Lookup(0, squareKey);
    if (image.GetSize().Width() > 0)
        return image;
    image = Finished(GetSquareTile(squareIndex));
    cache->Insert(image, 0, squareKey);
    return image;
}

Bitmap TTFPieceBMPSet::GetPieceBitmap(int piece, int colour, int, int squareIndex,
                                      bool bypassCache) {
    if (piece < 1 || piece > 6)
        return GetSquareBitmap(squareIndex);
    colour &= 1;
    // White pieces get codes 1 to 6 and black ones 9 to 14; black piece 3 is 3 | 8 = 11.
    const int code = piece | 8 * colour;
    const int squareKey = SquareKey(squareIndex);
    // Bypassing skips only the lookup; the newly composed image is still stored below.
    if (!bypassCache) {
        Bitmap hit = cache->Lookup(code, squareKey);
        if (hit.GetSize().Width() > 0)
            return hit;
    }
    Bitmap image = Finished(ComposePiece(piece, colour, squareIndex));
    cache->Insert(image, code, squareKey);
    return image;
}

PixelGrid TTFPieceBMPSet::ComposePiece(int piece, int colour, int squareIndex) const {
    const int e = workingSize;
    const std::size_t index = std::size_t(piece * 2 + colour);
    const PixelGrid& shape = shapeGrids[index];
    const std::vector<std::uint8_t>& ink = letterInk[index];
    const int d = GetShadowOffset();
    // C: the shape and its shadow; the shadow layer is white but for the crescent.
    PixelGrid outline = shape;
    PixelGrid shadowLayer;
    if (d > 0) {
        // Or with the shape moved by d right and down widens the white area to piece plus shadow.
        outline.Apply(shape, PixelGrid::Op::Or, d, d);
        PixelGrid inverse = outline;
        inverse.Invert();
        // Starts as solid shadow colour. And with the outline blackens everything outside, then
        // the two Or steps turn the piece and the outside white, leaving colour only on the
        // visible part of the shadow.
        shadowLayer = PixelGrid(e, e, SquareColorOf(squareIndex) ? darkShadow : lightShadow);
        shadowLayer.Apply(outline, PixelGrid::Op::And);
        shadowLayer.Apply(shape, PixelGrid::Op::Or);
        shadowLayer.Apply(inverse, PixelGrid::Op::Or);
    }
    // The body: shading (or the flat piece colour) under the letter's strokes.
    const std::uint32_t flatWhite = PixelGrid::FromColor(key.design.whitePieceColor);
    const std::uint32_t strokeColour =
        colour ? PixelGrid::FromColor(key.design.blackPieceColor) : PixelGrid::kBlack;
    // The piece texture lies over the white shading of white pieces, and at half the strength
    // over the black shading of black ones.
    const PixelGrid& texture = pieceTextureWindows[index];
    // This local hides the member of the same name: it tells whether a picture window exists for
    // this piece, not whether the squares are textured.
    const bool textured = !texture.IsEmpty();
    const int strength = std::clamp(key.textureStrength, 0, 255);
    PixelGrid body(e, e, PixelGrid::kWhite);
    for (int y = 0; y < e; ++y)
        for (int x = 0; x < e; ++x) {
            // Pixels outside the silhouette stay white, which the final And leaves without effect
            // on the square.
            if (shape.At(x, y) != PixelGrid::kWhite)
                continue;
            std::uint32_t under = key.rounded ? whiteShading.At(x, y) : flatWhite;
            std::uint32_t stroke = colour && key.rounded ? blackShading.At(x, y) : strokeColour;
            if (textured && colour == 0)
                under = Blend(under, texture.At(x, y), strength);
            else if (textured && key.rounded)
                stroke = Blend(stroke, texture.At(x, y), strength / 2);
            // Coverage is the weight, so half-covered edge pixels come out between the two
            // colours. Lines left open inside a black piece show the white piece colour.
            body.Set(x, y, Blend(under, stroke, ink[std::size_t(y) * e + x]));
        }
    // The body is white where the shadow lies and the shadow layer is white on the piece, so And
    // keeps the colours of both.
    if (d > 0)
        body.Apply(shadowLayer, PixelGrid::Op::And);
    PixelGrid result = GetSquareTile(squareIndex);
    // Or turns the area of piece and shadow white, and the And that follows replaces that white
    // with the body's colours. Without the Or, the square's own colour would darken the piece.
    result.Apply(outline, PixelGrid::Op::Or);
    result.Apply(body, PixelGrid::Op::And);
    return result;
}

const Bitmap& TTFPieceBMPSet::GetMarkerBitmap() {
    return markerImage;
}

const Bitmap& TTFPieceBMPSet::GetShapeMask(int piece, int colour) {
    // Piece 0 uses entry 0 whatever the colour, because RenderGlyphMasks fills only one entry for
    // the empty square.
    return piece >= 0 && piece <= 6 ? shapeMasks[std::size_t(piece * 2 + (piece ? colour & 1 : 0))]
                                    : emptyBitmap;
}

const Bitmap& TTFPieceBMPSet::GetHoleMask(int piece, int colour) {
    return piece >= 0 && piece <= 6 ? holeMasks[std::size_t(piece * 2 + (piece ? colour & 1 : 0))]
                                    : emptyBitmap;
}

Size TTFPieceBMPSet::GetSquareSize() const {
    // Derived from workingSize instead of the requested size, so it agrees with the images even
    // where the minimum of 4 took effect.
    return key.antiAlias ? Size(workingSize / 2, workingSize / 2) : squareSize;
}
