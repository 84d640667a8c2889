/*
 * Builds the pictures of a chess piece set from a piece map, a bitmap of seven columns and three
 * rows of square cells. The set constructors do the work up front: LoadPieceMap finds and checks
 * the map, Compose lays the pieces on the squares with bitwise operations, and the results are
 * stored as bitmaps. The getters then look pictures up by index. HalveSize replaces the stored
 * pictures in place, so a reference taken from a getter earlier shows the smaller picture
 * afterwards.
 */
#include "app/looks/chessmen/chessmenbmpset.h"

#include "framework/base/direntry.h"
#include "platform/system/module.h"
#include "platform/system/resources.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The table of piece maps: resource number and nominal square size by index.
struct MapRow {
    std::uint32_t resourceId;
    // Sizes the blank map when no file can be used, and serves as the size in the cache key. The
    // real square size of a loaded set is a third of its map's height.
    int nominalSize;
};
// Rows 2 and 5 name the same map, 135. PieceSetCache halves the set it makes for index 2, which
// brings cells of 50 pixels down to 25.
constexpr std::array<MapRow, 10> kMapRows{{{137, 16},
                                           {133, 20},
                                           {135, 25},
                                           {131, 32},
                                           {134, 40},
                                           {135, 50},
                                           {136, 64},
                                           {132, 80},
                                           {130, 15},
                                           {25135, 8}}};

// Columns of the map's last column and its rows.
constexpr int kSpecialColumn = 6;
// In the special column the same three rows hold other pictures: the dark square, the hatch and
// the marker, from top to bottom.
constexpr int kWhiteRow = 0;
constexpr int kBlackRow = 1;
constexpr int kMaskRow = 2;

// The map files: generated into "piecemaps" inside the resource folder when installed, beside
// the build's link to the source's resources otherwise. The folder found from the program's own
// place is tried too, for runs that point the resources at the source tree.
std::string PieceMapPath(std::uint32_t resourceId) {
    std::vector<std::filesystem::path> roots{plat::GetResourceFolder()};
    char program[4096];
    const std::uint32_t length = plat::GetModuleFileName(program, sizeof program);
    // A length that reaches the end of the buffer may mean a cut-off path, so that one is not
    // searched.
    if (length > 0 && length < sizeof program - 1)
        roots.emplace_back(plat::FindResourceFolder(program));
    const std::string name = std::to_string(resourceId) + ".bmp";
    // With an error code the file test reports trouble as "not a regular file" instead of
    // throwing, and the search goes on to the next folder.
    std::error_code error;
    for (const std::filesystem::path& root : roots) {
        if (root.empty())
            continue;
        for (const std::filesystem::path& folder :
             {root / "piecemaps", root.parent_path() / "piecemaps"})
            if (std::filesystem::is_regular_file(folder / name, error))
                return (folder / name).string();
    }
    return std::string();
}

Bitmap Blank(int side) {
    return PixelGrid(side, side, PixelGrid::kWhite).ToBitmap();
}

// The shape mask (white piece on black) of a map's mask cell.
PixelGrid ShapeOf(const PixelGrid& mapCell) {
    PixelGrid shape = mapCell;
    shape.Invert();
    return shape;
}

} // namespace

// The index is declared first in the class and therefore set first; the other two members read the
// row through it. A request for 12 becomes index 9, which gives map 25135 and size 8.
PieceMapChoice::PieceMapChoice(int requested)
    : index(std::clamp(requested, 0, 9)), resourceId(kMapRows[std::size_t(index)].resourceId),
      nominalSize(kMapRows[std::size_t(index)].nominalSize) {}

PixelGrid LoadPieceMap(std::uint32_t resourceId, int fallbackSize) {
    const std::string path = PieceMapPath(resourceId);
    Bitmap map;
    if (!path.empty() && map.Load(DirEntry(path.c_str())) == ERR_NONE) {
        PixelGrid grid = PixelGrid::FromBitmap(map);
        // The cell side follows from the height alone: a map 150 pixels high has cells of 50 and
        // must be at least 350 wide, or the seven columns could not be cut.
        const int side = grid.Height() / 3;
        if (side > 0 && grid.Width() >= 7 * side)
            return grid;
    }
    // At least one pixel per cell, so that the constructors can cut every cell of the blank map
    // even for a fallback size of zero or less.
    const int side = std::max(fallbackSize, 1);
    return PixelGrid(7 * side, 3 * side, PixelGrid::kWhite);
}

Bitmap HalveBitmap(const Bitmap& bitmap) {
    const PixelGrid grid = PixelGrid::FromBitmap(bitmap);
    return grid.IsEmpty() ? Bitmap() : grid.Halved().ToBitmap();
}

// ---- PieceBMPSet ----

PieceBMPSet::PieceBMPSet(OutputDevice* device) : device(device) {}

PieceBMPSet::~PieceBMPSet() {
    state = 4;
}

Bitmap PieceBMPSet::GetPieceBitmap(int piece, int colour, int squareColour, int, bool) {
    // A black knight on a dark square is 3 * 4 + 1 * 2 + 1 = 15, and the last index is 27, a black
    // pawn on dark. A piece outside 0-6 falls out of the range and gives an empty bitmap.
    const int index = ImageIndex(piece, colour & 1, squareColour & 1);
    return index >= 0 && index < kImageCount ? images[std::size_t(index)] : Bitmap();
}

Bitmap PieceBMPSet::GetSquareBitmap(int squareIndex) {
    return images[std::size_t(SquareColorOf(squareIndex))];
}

const Bitmap& PieceBMPSet::GetMarkerBitmap() {
    return markerImage;
}

const Bitmap& PieceBMPSet::GetShapeMask(int piece, int) {
    // Masks do not depend on the colour and stand in the even slots, so the pawn's is at 12. The
    // result refers to a member and lives only as long as the set.
    return piece >= 0 && piece <= 6 ? shapeMasks[std::size_t(piece * 2)] : emptyBitmap;
}

const Bitmap& PieceBMPSet::GetHoleMask(int piece, int) {
    // A set that fills no hole masks, such as OneMapPieceBMPSet, ends here for every piece.
    if (piece < 0 || piece > 6 || holeMasks[std::size_t(piece * 2)].GetSize().Width() == 0)
        return emptyBitmap;
    return holeMasks[std::size_t(piece * 2)];
}

Size PieceBMPSet::GetSquareSize() const {
    return squareSize;
}

void PieceBMPSet::HalveSize() {
    for (Bitmap& image : images)
        if (image.GetSize().Width() > 0)
            image = HalveBitmap(image);
    // The plain entries and the hole masks go down with the rest, so that masks and pieces
    // always have one size.
    for (std::array<Bitmap, kMaskCount>* masks : {&shapeMasks, &holeMasks})
        for (Bitmap& mask : *masks)
            if (mask.GetSize().Width() > 0)
                mask = HalveBitmap(mask);
    // Needs no size test, because HalveBitmap turns an empty bitmap into an empty one.
    markerImage = HalveBitmap(markerImage);
    squareSize = Size(squareSize.Width() / 2, squareSize.Height() / 2);
}

bool PieceBMPSet::IsOneMap() const {
    return false;
}

bool PieceBMPSet::HasGradientSquares() const {
    return false;
}

Texture PieceBMPSet::GetBorderTexture() const {
    return borderTexture ? *borderTexture : Texture();
}

PixelGrid PieceBMPSet::Compose(const PixelGrid& square, const PixelGrid& shape,
                               const PixelGrid& pieceOnWhite) {
    // Outside the shape the OR with black changes nothing and the AND with white keeps the square.
    // Inside it the OR makes the square white, so the AND leaves exactly the piece's pixel. In one
    // channel, a square of 0x80 stays 0x80 outside, and under a black outline goes to 0xFF and
    // then to 0x00.
    PixelGrid result(square.Width(), square.Height(), PixelGrid::kWhite);
    result.Apply(square, PixelGrid::Op::Copy);
    result.Apply(shape, PixelGrid::Op::Or);
    result.Apply(pieceOnWhite, PixelGrid::Op::And);
    return result;
}

// ---- OneMapPieceBMPSet ----

OneMapPieceBMPSet::OneMapPieceBMPSet(OutputDevice* device, const PieceMapChoice& choice)
    : PieceBMPSet(device) {
    const PixelGrid map = LoadPieceMap(choice.resourceId, choice.nominalSize);
    const int a = map.Height() / 3;
    squareSize = Size(a, a);
    const PixelGrid light(a, a, PixelGrid::kWhite);
    const PixelGrid dark = map.Cut(kSpecialColumn * a, kWhiteRow * a, a, a);
    images[0] = light.ToBitmap();
    images[1] = dark.ToBitmap();
    shapeMasks[0] = Blank(a);
    for (int piece = 1; piece <= 6; ++piece) {
        const int x = (piece - 1) * a;
        const PixelGrid shape = ShapeOf(map.Cut(x, kMaskRow * a, a, a));
        shapeMasks[std::size_t(piece * 2)] = shape.ToBitmap();
        for (int colour = 0; colour < 2; ++colour) {
            const PixelGrid onWhite = map.Cut(x, (colour ? kBlackRow : kWhiteRow) * a, a, a);
            // The light square is pure white here, so composing would give back the same cell.
            images[std::size_t(ImageIndex(piece, colour, 0))] = onWhite.ToBitmap();
            images[std::size_t(ImageIndex(piece, colour, 1))] =
                Compose(dark, shape, onWhite).ToBitmap();
        }
    }
    markerImage = map.Cut(kSpecialColumn * a, kMaskRow * a, a, a).ToBitmap();
    borderTexture = std::make_unique<Texture>(RgbColor(128, 128, 128));
}

// ---- ColoredPieceBMPSet ----

ColoredPieceBMPSet::ColoredPieceBMPSet(OutputDevice* device, const PieceMapChoice& choice,
                                       const BoardDesign& design)
    : PieceBMPSet(device), resourceId(choice.resourceId), design(design) {
    const PixelGrid map = LoadPieceMap(choice.resourceId, choice.nominalSize);
    const int a = map.Height() / 3;
    squareSize = Size(a, a);
    cellSize = Size(a, a);
    const PixelGrid hatchCell = map.Cut(kSpecialColumn * a, kBlackRow * a, a, a);
    PixelGrid dark(a, a, PixelGrid::FromColor(design.darkSquareColor));
    // The AND blackens the dark colour where the hatch is black and keeps it where the hatch is
    // white.
    if (design.hatched)
        dark.Apply(hatchCell, PixelGrid::Op::And);
    const PixelGrid light(a, a, PixelGrid::FromColor(design.lightSquareColor));
    hatch = hatchCell.ToBitmap();
    images[0] = light.ToBitmap();
    images[1] = dark.ToBitmap();
    shapeMasks[0] = holeMasks[0] = Blank(a);
    for (int piece = 1; piece <= 6; ++piece) {
        const int x = (piece - 1) * a;
        const PixelGrid hole = map.Cut(x, kMaskRow * a, a, a);
        const PixelGrid shape = ShapeOf(hole);
        shapeMasks[std::size_t(piece * 2)] = shape.ToBitmap();
        holeMasks[std::size_t(piece * 2)] = hole.ToBitmap();
        // White: pure white inside the shape takes the piece colour, the outline stays black.
        PixelGrid white(a, a, PixelGrid::kBlack);
        white.Apply(map.Cut(x, kWhiteRow * a, a, a), PixelGrid::Op::Copy);
        // Blackening the surroundings first confines the replacement of white to the piece itself.
        // The OR with the hole mask then makes the surroundings white again, as Compose needs;
        // otherwise its AND would tint the square around the piece.
        white.Apply(shape, PixelGrid::Op::And);
        white.Replace(PixelGrid::kWhite, PixelGrid::FromColor(design.whitePieceColor));
        white.Apply(hole, PixelGrid::Op::Or);
        // Black: pure black takes the piece colour, the rest stays white.
        PixelGrid black = map.Cut(x, kBlackRow * a, a, a);
        black.Replace(PixelGrid::kBlack, PixelGrid::FromColor(design.blackPieceColor));
        // The light square has a colour of its own here, so both squares go through Compose.
        for (int colour = 0; colour < 2; ++colour) {
            const PixelGrid& onWhite = colour ? black : white;
            images[std::size_t(ImageIndex(piece, colour, 0))] =
                Compose(light, shape, onWhite).ToBitmap();
            images[std::size_t(ImageIndex(piece, colour, 1))] =
                Compose(dark, shape, onWhite).ToBitmap();
        }
    }
    markerImage = map.Cut(kSpecialColumn * a, kMaskRow * a, a, a).ToBitmap();
    borderTexture = std::make_unique<Texture>(design.GetBorderTexture());
}

void ColoredPieceBMPSet::HalveSize() {
    // The base class halves everything it holds, hole masks included; only the hatch belongs to
    // this class.
    PieceBMPSet::HalveSize();
    hatch = HalveBitmap(hatch);
}
