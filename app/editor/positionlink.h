#pragma once
// A chess diagram drawn as a picture in the text (type 17; read also from type 9).
//
// Stored fields: byte block of 32 bytes, the packed board (a 4-bit piece code a square, high
// nibble first); word size index; byte block of at most 1024 bytes, the diagram extras (64
// bytes of coloured squares, then a word count and 3 bytes an arrow); from version 700 on word
// board design (the design number plus 1 for designs 0 to 8, 0 for any other) and byte
// follow-design flag.
//
// The link keeps the picture of its diagram, drawn when it is read and again, for a diagram
// that follows the design, when the program's design changes. The editor builds without boards
// or piece sets, so the drawing goes through a painter that the window side of the program
// installs; without one a diagram has no picture.
#include "app/editor/hyperlink.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class BoardMarks;

// A picture a painter drew for a diagram; the painter's side owns the bitmap behind it.
class DiagramPicture {
public:
    DiagramPicture() = default;
    DiagramPicture(const DiagramPicture&) = delete;
    DiagramPicture& operator=(const DiagramPicture&) = delete;
    virtual ~DiagramPicture() = default;

    // The bitmap, never null; it lives as long as this picture.
    virtual const Bitmap* GetBitmap() const = 0;
    // Its width and height in pixels.
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
};

// Draws the diagrams of position links; installed by the window side of the program.
class DiagramPainter {
public:
    DiagramPainter() = default;
    DiagramPainter(const DiagramPainter&) = delete;
    DiagramPainter& operator=(const DiagramPainter&) = delete;
    virtual ~DiagramPainter() = default;

    // The picture of the 64 piece codes (file times 8 plus rank) with squares of the side in
    // pixels, tinted and arrowed by the marks, in the program's current board design: framed
    // by a one-pixel outline, cut to a part of the board (crop 1 to 8; 0 the whole board), with
    // coordinate letters and digits. Null when the painter cannot draw it.
    virtual std::unique_ptr<DiagramPicture> Paint(const std::array<std::uint8_t, 64>& pieces,
                                                  int squareSide, const BoardMarks& marks,
                                                  bool outline, int crop, bool coordinates) = 0;
};

class PositionLink : public AHyperLink, public RZ7Link {
public:
    // The size of the packed board and the most bytes the extras take.
    static constexpr std::size_t kBoardBytes = 32;
    static constexpr std::size_t kMaxExtras = 1024;
    // The highest design number; the stored word keeps the designs 0 to kMaxDesign.
    static constexpr int kMaxDesign = 8;

    // Reads the diagram; a version-600 size index above 1 grows by one (the older scale
    // lacked one size). A link read whole draws its picture with the installed painter.
    PositionLink(CBuffer& reader, int version);
    ~PositionLink() override;
    // A diagram.
    int GetInlineKind() const override { return 1; }
    // A diagram only shows.
    bool CanActivate() const override { return false; }
    // The size index.
    std::uint16_t GetSizeIndex() const { return sizeIndex; }
    // The side in pixels of the diagram's squares: 16, 20, 25, 32, 40, 50, 64 or 80 for the
    // size indices 0 to 7; a larger index (a version-600 index of 7, or damaged data) draws the
    // largest.
    int GetSquareSide() const;
    // The design number, 0 to kMaxDesign: the part of the board the picture shows (see
    // DiagramPainter::Paint's crop).
    int GetDesign() const { return design; }
    // True when the diagram follows the program's design.
    bool FollowsDesign() const { return followDesign != 0; }
    // The piece code (1 king to 6 pawn, plus 8 for black, 0 empty) of the square (file
    // times 8 plus rank).
    int PieceAt(int square) const;
    // The picture, drawn now when there is none yet; null without a painter or for a link
    // that was not read whole.
    const Bitmap* GetBitmap() override;
    // The picture, null when none was drawn.
    const Bitmap* PeekBitmap() const override;
    // The picture's width and height; 0, 0 without one.
    void GetSize(int& width, int& height) const override;
    // A diagram that follows the design throws its picture away and draws it again in the
    // program's new design; any other keeps its picture.
    void DesignChanged(int value) override;
    // The diagram as a table of the square images.
    void WriteHtml(HtmlOutput& out, HtmlGenerator& generator) override;
    // The type-17 layout.
    void Store(CBuffer& writer) const override;
    // Version 700 or later.
    bool IsNewFormat() const override { return version >= 700; }

    // Installs the painter every position link draws with (not owned; null removes it).
    static void SetPainter(DiagramPainter* painter);
    static DiagramPainter* GetPainter();

protected:
    std::uint16_t GetCompanionType() const override { return 9; }
    // The type-9 layout: without design word and flag.
    void StoreCompanionData(CBuffer& writer) const override;

private:
    // Draws the picture with the installed painter: outlined unless it follows the design,
    // cut to its design's part of the board, with coordinates when it follows the design.
    void Render();

    std::vector<std::uint8_t> board;
    std::uint16_t sizeIndex = 0;
    std::vector<std::uint8_t> extras;
    int design = 0;
    std::uint8_t followDesign = 0;
    int version;
    std::unique_ptr<DiagramPicture> picture;
};
