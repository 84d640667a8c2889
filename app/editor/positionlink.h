#pragma once
// A chess diagram drawn as a picture in the text (type 17; read also from type 9).
//
// Stored fields: byte block of 32 bytes, the packed board (a 4-bit piece code a square, high
// nibble first); word size index; byte block of at most 1024 bytes, the diagram extras
// (coloured squares and arrows); from version 700 on word board design and byte
// follow-design flag.
#include "app/editor/hyperlink.h"

#include <cstdint>
#include <vector>

class PositionLink : public AHyperLink, public RZ7Link {
public:
    // The size of the packed board and the most bytes the extras take.
    static constexpr std::size_t kBoardBytes = 32;
    static constexpr std::size_t kMaxExtras = 1024;

    // Reads the diagram; a version-600 size index above 1 grows by one (the older scale
    // lacked one size).
    PositionLink(CBuffer& reader, int version);
    // A diagram.
    int GetInlineKind() const override { return 1; }
    // A diagram only shows.
    bool CanActivate() const override { return false; }
    // The size index.
    std::uint16_t GetSizeIndex() const { return sizeIndex; }
    // The piece code (1 king to 6 pawn, plus 8 for black, 0 empty) of the square (file
    // times 8 plus rank).
    int PieceAt(int square) const;
    // The diagram as a table of the square images.
    void WriteHtml(HtmlOutput& out, HtmlGenerator& generator) override;
    // The type-17 layout.
    void Store(CBuffer& writer) const override;
    // Version 700 or later.
    bool IsNewFormat() const override { return version >= 700; }

protected:
    std::uint16_t GetCompanionType() const override { return 9; }
    // The type-9 layout: without design word and flag.
    void StoreCompanionData(CBuffer& writer) const override;

private:
    std::vector<std::uint8_t> board;
    std::uint16_t sizeIndex = 0;
    std::vector<std::uint8_t> extras;
    std::uint16_t design = 0;
    std::uint8_t followDesign = 0;
    int version;
};
