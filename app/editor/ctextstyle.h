#pragma once
// The character style of a text: a set of optional properties, each with its presence bit.
//
// Stored style record: word property count; then for every present property, in the tag
// order 0, 4, 1, 2, 3, 5, 6, 7, 8, 9: word tag, word payload size, payload (little-endian).
//   tag 0 face name: word length + bytes (size = length + 2)   tag 4 size: word height, word second
//   tags 1-3 bold, italic, underline: one byte                  tag 5 alignment, 6 indent,
//   7 palette colour: one word                                  tag 8 tabs: word n + n words
//   tag 9 RGB colour: three words
// Tags of other numbers are skipped by their size. Signed values (height, second size,
// alignment, indent, palette colour, tab positions) are stored as 16-bit words and widened with
// their sign when read.
#include "app/editor/ctabstoplist.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <string>

class CBuffer;
class Color;
class Font;

class CTextStyle {
public:
    // Presence bits of the properties.
    enum Property : std::uint16_t {
        HasFace = 0x001,
        HasBold = 0x002,
        HasItalic = 0x004,
        HasUnderline = 0x008,
        HasSize = 0x010,
        HasAlignment = 0x020,
        HasIndent = 0x040,
        HasPalette = 0x080,
        HasTabs = 0x100,
        HasRgb = 0x200,
        HasAll = 0x3FF,
    };
    // Paragraph alignments.
    enum Alignment { AlignLeft = 0, AlignRight = 1, AlignCentre = 2 };
    // The longest face name a style keeps; longer stored names are cut.
    static constexpr unsigned kMaxFaceLength = 127;

    // A style without properties: "Times New Roman", height 22, everything else 0.
    CTextStyle();
    // The base style of typing into an empty text: "Arial", height 18, all ten present.
    static CTextStyle Base();
    // A style holding only the other's present properties; the others have the values of a
    // style without properties.
    static CTextStyle CopyPresent(const CTextStyle& other);

    // Gives the style the values of a style without properties; with full all ten are present.
    void Init(bool full);
    // Sets every property from the values (all ten present): palette colour 0, no tab stops,
    // channels 0.
    void Set(const SString& faceName, std::int32_t second, std::int32_t fontHeight, bool isBold,
             bool isItalic, bool isUnderline, std::int32_t paragraphAlignment,
             std::int16_t leftIndent);
    // Takes every value and presence bit of the other, the tab stops copied.
    void Assign(const CTextStyle& other) { *this = other; }

    // Takes the properties present in the source, marking them present here; the others keep
    // their values and presence bits.
    void Merge(const CTextStyle& source);

    // Writes the style record.
    void Write(CBuffer& writer) const;
    // Reads a style record over this style (properties not stored keep their values; a later
    // entry of a tag overwrites an earlier one); false when the record runs past the data.
    bool Read(CBuffer& reader);

    // True when the same properties are present and every present one is equal (bold, italic
    // and underline as on or off; tab stops by count and positions; the colour channels all
    // three); values of absent properties do not count.
    bool Equals(const CTextStyle& other) const;
    // True when every value and presence bit is equal, absent properties included (a font made
    // from the style uses the values whether present or not).
    bool operator==(const CTextStyle& other) const;

    // The colour: the channels' high bytes when the channels are present, else the framework's
    // named colour of the palette number (1 to 7; 0 for any other).
    Color GetColor() const;
    // The font of the style: face and height, transparent, weight 700 when bold else 400,
    // italic and underline as set, in the style's colour.
    Font MakeFont() const;

    // The CSS declarations of the present properties: face, size (height - 7 points), bold,
    // italic, underline, then the colour (as GetColor, "#RRGGBB").
    std::string ToCss() const;

    std::uint16_t present = 0;
    SString face;
    std::int32_t height = 22;
    std::int32_t secondSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::int32_t alignment = AlignLeft; // other values lay out as left
    std::int16_t indent = 0;
    std::int32_t palette = 0; // the framework's named colours 1 to 7; others are colour 0
    CTabStopList tabs;
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;

private:
    // The red, green and blue bytes of the colour (see GetColor).
    std::uint32_t ColourBytes() const;
    // Writes the payload of the property with the tag.
    void WritePayload(CBuffer& writer, int tag) const;
    // Reads the payload of the tag from a reader over exactly its bytes.
    void ReadPayload(CBuffer& payload, int tag);
};

using CTextFormat = CTextStyle;

// The name the text document gives this record: a style of the text document.
using TextStyle = CTextStyle;
