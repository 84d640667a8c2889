#pragma once
// TTFPieceBMPSet: a piece set rendered from a TrueType diagram face (white pieces at "KQNLRP",
// black at "kqnlrp") at any square size, with shading, a drop shadow and the squares of a
// board design. Masks and squares are made when the set is built; a piece on a square is
// composed when first asked for and kept in the set's RenderedBitmapCache.
#include "app/looks/chessmen/boarddesign.h"
#include "app/looks/chessmen/chessmenbmpset.h"
#include "app/looks/chessmen/renderedbitmapcache.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>
#include <memory>

// The program's own diagram face: the family prefix and the default suffix.
SString DefaultDiagramFace();

// What a rendered set looks like.
struct PieceSetKey {
    std::int32_t size = 0;   // square size in pixels
    std::int32_t shadow = 3; // largest drop-shadow offset in pixels
    bool rounded = true;     // shaded pieces
    bool antiAlias = true;   // rendered at twice the size and scaled down
    bool transparent = false;
    double proportion = 1.0; // glyph size relative to the square
    SString fontFamily = DefaultDiagramFace();
    BoardDesign design;
    bool usePieceTextures = false;
    std::int32_t textureStrength = 25; // 0-255

    // Whether a set made for the other key serves this one: the face name, anti-aliasing,
    // transparency and texture strength do not count.
    bool Matches(const PieceSetKey& other) const;
};

class TTFPieceBMPSet : public PieceBMPSet {
public:
    // The cache capacity of sets of untextured designs: 13 piece codes on two square colours.
    static constexpr int kPlainCacheCapacity = 26;

    // Renders masks, marker, hatch and squares of the key; cacheCapacity counts for textured
    // designs only.
    TTFPieceBMPSet(OutputDevice* device, const PieceSetKey& key, int cacheCapacity);

    Bitmap GetPieceBitmap(int piece, int colour, int squareColour, int squareIndex = 0,
                          bool bypassCache = false) override;
    Bitmap GetSquareBitmap(int squareIndex) override;
    const Bitmap& GetMarkerBitmap() override;
    const Bitmap& GetShapeMask(int piece, int colour) override;
    const Bitmap& GetHoleMask(int piece, int colour) override;
    Size GetSquareSize() const override;
    const Bitmap& GetHatchBitmap() override { return hatch; }
    bool HasGradientSquares() const override { return gradientSquares; }

    const PieceSetKey& GetKey() const { return key; }
    // How far the glyph reaches beyond the square on each side, in working pixels.
    int GetMargin() const { return margin; }
    // The side the set renders at: the key size, doubled with anti-aliasing, at least 4.
    int GetWorkingSize() const { return workingSize; }
    // The piece texture laid over the piece and colour, or an empty grid.
    const PixelGrid& GetPieceTextureWindow(int piece, int colour) const {
        return pieceTextureWindows[std::size_t(piece * 2 + (colour & 1))];
    }
    // The largest drop-shadow offset actually drawn.
    int GetShadowOffset() const;
    const RenderedBitmapCache& GetCache() const { return *cache; }
    // The shape of a glyph (black ink on white): white for every pixel the border cannot reach
    // through white, so the inside of an outline glyph counts as piece; black outside.
    static PixelGrid FloodClearBorder(const PixelGrid& glyph);

private:
    // The shading grids laid under the pieces.
    void MakeShading();
    // The shape and hole masks of every piece and colour, and the letters' ink.
    void RenderGlyphMasks();
    void DrawMarker();
    void DrawHatch();
    void BuildSquareSurfaces();
    void ComputeShadowColors();
    // Windows of the working size cut at random places from the design's piece textures.
    void CutPieceTextures();
    // The ink of a letter at working size: 0 blank to 255 full, one byte a pixel.
    std::vector<std::uint8_t> RenderLetter(char letter) const;
    PixelGrid GetSquareTile(int squareIndex) const;
    int SquareKey(int squareIndex) const;
    // The piece composed at working size over the tile.
    PixelGrid ComposePiece(int piece, int colour, int squareIndex) const;
    // The image at the size handed out: halved with anti-aliasing.
    Bitmap Finished(const PixelGrid& grid) const;

    PieceSetKey key;
    int workingSize = 4;
    int margin = 0;
    bool textured = false;
    bool gradientSquares = false;
    PixelGrid lightSquare;
    PixelGrid darkSquare;
    std::uint32_t lightShadow = 0;
    std::uint32_t darkShadow = 0;
    PixelGrid whiteShading;
    PixelGrid blackShading;
    std::array<PixelGrid, kMaskCount> shapeGrids;
    std::array<PixelGrid, kMaskCount> holeGrids;
    std::array<std::vector<std::uint8_t>, kMaskCount> letterInk;
    std::array<PixelGrid, kMaskCount> pieceTextureWindows; // by piece * 2 + colour; may be empty
    Bitmap hatch;
    std::unique_ptr<RenderedBitmapCache> cache;
};
