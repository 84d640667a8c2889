/*
 * Holds a set of text properties in which a bit mask, present, says which ones the style really
 * specifies. Merge lays the specified properties of one style over another, Equals compares under
 * the mask, and ToCss writes out the specified ones it supports. Write and Read exchange the
 * properties as tagged, sized entries, with kTagOrder linking each tag to its mask bit. A new
 * property therefore needs a bit, a row in that table, a case in both payload methods, and its
 * place in Merge and the two comparisons.
 */
#include "app/editor/ctextstyle.h"

#include "app/editor/cbuffer.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {
// The tags in the order a record writes them, with their presence bits.
constexpr std::array<std::pair<int, std::uint16_t>, 10> kTagOrder{{
    {0, CTextStyle::HasFace},
    {4, CTextStyle::HasSize},
    {1, CTextStyle::HasBold},
    {2, CTextStyle::HasItalic},
    {3, CTextStyle::HasUnderline},
    {5, CTextStyle::HasAlignment},
    {6, CTextStyle::HasIndent},
    {7, CTextStyle::HasPalette},
    {8, CTextStyle::HasTabs},
    {9, CTextStyle::HasRgb},
}};

// 0 means an unknown tag; Read relies on this to pass over the entry.
std::uint16_t BitOfTag(int tag) {
    for (const auto& [known, bit] : kTagOrder)
        if (known == tag)
            return bit;
    return 0;
}
} // namespace

CTextStyle::CTextStyle() : face("Times New Roman") {}

// Goes through Set, so the result is marked with the full mask and not just with the values named
// here.
CTextStyle CTextStyle::Base() {
    CTextStyle style;
    style.Set(SString("Arial"), 0, 18, false, false, false, AlignLeft, 0);
    return style;
}

// Values that the other style holds under cleared bits are left behind; those fields keep the
// constructor's defaults.
CTextStyle CTextStyle::CopyPresent(const CTextStyle& other) {
    CTextStyle style;
    style.Merge(other);
    return style;
}

void CTextStyle::Init(bool full) {
    *this = CTextStyle();
    // With full, the defaults just assigned count as specified values; otherwise the fields hold
    // defaults but the style specifies nothing.
    present = full ? HasAll : 0;
}

void CTextStyle::Set(const SString& faceName, std::int32_t second, std::int32_t fontHeight,
                     bool isBold, bool isItalic, bool isUnderline, std::int32_t paragraphAlignment,
                     std::int16_t leftIndent) {
    // Must come first, since it overwrites the whole object. Palette, tabs and colour are not
    // parameters, so they go back to their defaults here.
    Init(true);
    face = faceName.Len() > kMaxFaceLength ? SString(faceName.GetStr(), 0, kMaxFaceLength, true)
                                           : faceName;
    secondSize = second;
    height = fontHeight;
    bold = isBold;
    italic = isItalic;
    underline = isUnderline;
    alignment = paragraphAlignment;
    indent = leftIndent;
}

bool CTextStyle::Equals(const CTextStyle& other) const {
    // Once the masks are known to be equal, testing this style's bits is enough for both sides.
    if (present != other.present)
        return false;
    // A difference counts only under a set bit: two styles that specify just bold are equal even
    // if their unused heights are 18 and 12.
    const auto differs = [&](std::uint16_t bit, bool same) { return (present & bit) && !same; };
    return !differs(HasFace, face == other.face) &&
           !differs(HasSize, height == other.height && secondSize == other.secondSize) &&
           !differs(HasBold, bold == other.bold) && !differs(HasItalic, italic == other.italic) &&
           !differs(HasUnderline, underline == other.underline) &&
           !differs(HasAlignment, alignment == other.alignment) &&
           !differs(HasIndent, indent == other.indent) &&
           !differs(HasPalette, palette == other.palette) &&
           !differs(HasTabs, tabs.Equals(other.tabs)) &&
           !differs(HasRgb, red == other.red && green == other.green && blue == other.blue);
}

std::uint32_t CTextStyle::ColourBytes() const {
    // An explicit colour wins over the palette number. The channels are 16 bits wide and only
    // their high bytes are used: red 0xFF00, green 0x8000 and blue 0 give 0xFF8000.
    if (present & HasRgb)
        return std::uint32_t{red} >> 8 << 16 | std::uint32_t{green} >> 8 << 8 | blue >> 8;
    // The framework's colours of the palette numbers 1 to 7; black for the others.
    static constexpr std::uint32_t kPalette[] = {0x000000, 0x0000FF, 0x008000, 0x00FFFF,
                                                 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    // The range test keeps a negative or too large number from indexing outside the table.
    return kPalette[palette >= 1 && palette <= 7 ? palette : 0];
}

// Alignment, indent and tabs have no output here, so a caller that needs them must write them
// separately.
std::string CTextStyle::ToCss() const {
    std::string out;
    if (present & HasFace)
        out += " font-family: " + std::string(face.GetStr(), face.Len()) + ";";
    // A height of 18 gives "11pt".
    if (present & HasSize)
        out += " font-size:" + std::to_string(static_cast<int>(height) - 7) + "pt; ";
    // A specified false is written as "normal", not left out, so that it can switch off bold
    // inherited from an enclosing element.
    if (present & HasBold)
        out += std::string(" font-weight:") + (bold ? "bold" : "normal") + ";";
    if (present & HasItalic)
        out += std::string(" font-style:") + (italic ? "italic" : "normal") + ";";
    if (present & HasUnderline)
        out += std::string(" text-decoration:") + (underline ? "underline" : "none") + ";";
    if (present & (HasRgb | HasPalette)) {
        // Room for '#', six digits and the closing zero. ColourBytes stays within 24 bits, so %06X
        // never needs more digits.
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%06X", static_cast<unsigned>(ColourBytes()));
        out += std::string(" color:") + colour + ";";
    }
    return out;
}

// Properties the source does not specify keep their value here. A specified false also counts:
// merging a source with bold present but off turns bold off.
void CTextStyle::Merge(const CTextStyle& source) {
    const std::uint16_t taken = source.present;
    if (taken & HasFace)
        face = source.face.Len() > kMaxFaceLength
                   ? SString(source.face.GetStr(), 0, kMaxFaceLength, true)
                   : source.face;
    // Both size values share one bit and must travel together, as they do in Equals and in the
    // stored entry.
    if (taken & HasSize) {
        height = source.height;
        secondSize = source.secondSize;
    }
    if (taken & HasBold)
        bold = source.bold;
    if (taken & HasItalic)
        italic = source.italic;
    if (taken & HasUnderline)
        underline = source.underline;
    if (taken & HasAlignment)
        alignment = source.alignment;
    if (taken & HasIndent)
        indent = source.indent;
    if (taken & HasPalette)
        palette = source.palette;
    if (taken & HasTabs)
        tabs.Assign(source.tabs);
    if (taken & HasRgb) {
        red = source.red;
        green = source.green;
        blue = source.blue;
    }
    // Bits are only added, so merging never makes a property unspecified again.
    present |= taken;
}

// Stricter than Equals: it also compares values under cleared bits, so two styles that Equals
// accepts can still differ here.
bool CTextStyle::operator==(const CTextStyle& other) const {
    return present == other.present && face == other.face && height == other.height &&
           secondSize == other.secondSize && bold == other.bold && italic == other.italic &&
           underline == other.underline && alignment == other.alignment && indent == other.indent &&
           palette == other.palette && tabs == other.tabs && red == other.red &&
           green == other.green && blue == other.blue;
}

void CTextStyle::Write(CBuffer& writer) const {
    // The entry count precedes the entries, so the set bits are counted in a pass of their own. A
    // style that specifies only bold takes 7 bytes: count, tag and size words, then one byte.
    int count = 0;
    for (const auto& [tag, bit] : kTagOrder)
        count += (present & bit) ? 1 : 0;
    writer.WriteWord(static_cast<std::uint16_t>(count));
    for (const auto& [tag, bit] : kTagOrder) {
        if (!(present & bit))
            continue;
        // The size word comes before the payload, so the payload is first written to a scratch
        // buffer just to learn its length.
        CBuffer counter(0);
        WritePayload(counter, tag);
        writer.WriteWord(static_cast<std::uint16_t>(tag));
        writer.WriteWord(static_cast<std::uint16_t>(counter.GetPosition()));
        WritePayload(writer, tag);
    }
}

// Runs twice for an entry, once to measure and once to write, so it must give the same bytes both
// times and change nothing in the style.
void CTextStyle::WritePayload(CBuffer& writer, int tag) const {
    switch (tag) {
    case 0:
        writer.WriteString(face);
        break;
    case 4:
        writer.WriteWord(static_cast<std::uint16_t>(height));
        writer.WriteWord(static_cast<std::uint16_t>(secondSize));
        break;
    case 1:
        writer.WriteByte(bold ? 1 : 0);
        break;
    case 2:
        writer.WriteByte(italic ? 1 : 0);
        break;
    case 3:
        writer.WriteByte(underline ? 1 : 0);
        break;
    case 5:
        writer.WriteWord(static_cast<std::uint16_t>(alignment));
        break;
    case 6:
        writer.WriteWord(static_cast<std::uint16_t>(indent));
        break;
    case 7:
        writer.WriteWord(static_cast<std::uint16_t>(palette));
        break;
    case 8:
        // The number of stops leads the list: three stops make a payload of 8 bytes.
        writer.WriteWord(static_cast<std::uint16_t>(tabs.size()));
        for (std::int16_t stop : tabs)
            writer.WriteWord(static_cast<std::uint16_t>(stop));
        break;
    case 9:
        writer.WriteWord(red);
        writer.WriteWord(green);
        writer.WriteWord(blue);
        break;
    default:
        break;
    }
}

// Adds to what the style already holds: properties missing from the data keep their values and
// bits, and a repeated tag takes the last entry. Call Init(false) first to get just the stored
// properties. After a failure, the entries read before it remain.
bool CTextStyle::Read(CBuffer& reader) {
    // A count of 0x8000 or more is negative as the signed word it was written as: no entries.
    const int count = static_cast<std::int16_t>(reader.ReadWord());
    for (int k = 0; k < count && !reader.HasFailed(); ++k) {
        const int tag = reader.ReadWord();
        const std::uint16_t size = reader.ReadWord();
        std::vector<std::uint8_t> bytes;
        if (reader.HasFailed() || !reader.ReadRaw(bytes, size))
            break;
        const std::uint16_t bit = BitOfTag(tag);
        if (bit == 0)
            continue; // a property this program does not know: skipped by its size
        // The payload gets a reader of its own, limited to the entry's size. If an entry holds
        // more bytes than ReadPayload takes, the rest is ignored and the next entry is still
        // found.
        CBuffer payload(bytes.data(), bytes.size());
        ReadPayload(payload, tag);
        present |= bit;
    }
    return !reader.HasFailed();
}

void CTextStyle::ReadPayload(CBuffer& payload, int tag) {
    switch (tag) {
    case 0: {
        std::vector<char> text;
        payload.ReadText(text);
        face =
            SString(text.data(), 0,
                    static_cast<unsigned>(std::min<std::size_t>(text.size() - 1, kMaxFaceLength)));
        break;
    }
    case 4: {
        // The height is stored first, the second size value after it.
        const std::pair<std::int32_t, std::int32_t> size = payload.ReadWordPair();
        secondSize = size.first;
        height = size.second;
        break;
    }
    case 1:
        bold = payload.ReadByte() != 0;
        break;
    case 2:
        italic = payload.ReadByte() != 0;
        break;
    case 3:
        underline = payload.ReadByte() != 0;
        break;
    case 5:
        alignment = static_cast<std::int16_t>(payload.ReadWord());
        break;
    case 6:
        // The cast restores the sign: an indent of -20 is written as 65516 and comes back as -20.
        indent = static_cast<std::int16_t>(payload.ReadWord());
        break;
    case 7:
        palette = static_cast<std::int16_t>(payload.ReadWord());
        break;
    case 8: {
        // A count of 0 or less leaves the list empty.
        const int n = static_cast<std::int16_t>(payload.ReadWord());
        // The style may already hold stops from before, and the loop below only appends.
        tabs.clear();
        for (int k = 0; k < n && !payload.HasFailed(); ++k)
            tabs.push_back(static_cast<std::int16_t>(payload.ReadWord()));
        // A list that breaks off is dropped as a whole, so no partial set of stops remains.
        if (payload.HasFailed())
            tabs.clear();
        break;
    }
    case 9:
        red = payload.ReadWord();
        green = payload.ReadWord();
        blue = payload.ReadWord();
        break;
    default:
        break;
    }
}
