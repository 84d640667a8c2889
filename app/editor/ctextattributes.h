#pragma once
// The per-character formatting of a text: a paragraph kind and a style index for every
// character, the table of styles the indices point into, the base style for typing into an
// empty text and the three heading styles.
//
// Stored attribute section (little-endian words):
//   style count; per entry: table index, style record (see CTextStyle);
//   runs: length (1 to 0x7FFF), style index, paragraph kind; then 0xFFFF;
//   from version 200 on: heading 1, 2 and 3 style records.
#include "app/editor/cstyletable.h"
#include "app/editor/ctextstyle.h"
#include "app/editor/dynarray.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class CBuffer;
class CCaretFormat;

// What a character is part of: body text or a heading of level 1 to 3.
enum ParagraphKind : std::uint16_t {
    KindBody = 0,
    KindHeading1 = 1,
    KindHeading2 = 2,
    KindHeading3 = 3
};

class CTextAttributes {
public:
    // The longest run a stored attribute section holds.
    static constexpr std::size_t kMaxRun = 0x7FFF;
    // The end-of-runs word.
    static constexpr std::uint16_t kEndOfRuns = 0xFFFF;
    // The first version whose attribute sections carry the heading styles.
    static constexpr int kHeadingVersion = 200;

    // No characters; the normal style and the heading styles at their defaults.
    CTextAttributes();

    // The heading styles of levels 1 to 3: "Times New Roman" 30 underlined and centred,
    // 24 italic, 22 bold.
    void SetHeadingDefaults();

    // The number of characters with attributes.
    std::size_t GetCount() const { return kinds.GetCount(); }
    // Opens n entries at index with the style index and kind (the style's use count grows by
    // n); false, and no change, when the arrays cannot grow.
    bool Insert(std::size_t index, std::size_t n, std::uint16_t style, std::uint16_t kind);
    // Takes out the n entries from index on, releasing their uses of their styles.
    void Remove(std::size_t index, std::size_t n);
    // Forgets every entry and style; the base and heading styles go back to their defaults.
    void Clear();

    std::uint16_t GetKind(std::size_t index) const { return kinds[index]; }
    std::uint16_t GetStyleIndex(std::size_t index) const { return styles[index]; }
    void SetKind(std::size_t index, std::uint16_t kind) { kinds[index] = kind; }
    // Gives the character another style; the table's use counts follow.
    void SetStyleIndex(std::size_t index, std::uint16_t style);

    // The style of the character: its table style when own is asked for or its kind is 0 (null
    // for a free slot), else its heading style (any kind other than 0, 2 and 3 is heading 1).
    const CTextStyle* GetStyle(std::size_t index, bool own) const;
    // The number of characters from the index on (at least 1, at most maximum, not past the
    // last character) with the style index and paragraph kind of the character at the index;
    // 1 when the maximum is below 2.
    std::size_t RunLength(std::size_t index, std::size_t maximum) const;
    // The heading style of level 1 to 3.
    const CTextStyle& GetHeading(int level) const { return headings[level - 1]; }
    CTextStyle& GetHeading(int level) { return headings[level - 1]; }
    const CTextStyle& GetBase() const { return base; }
    CStyleTable& GetTable() { return table; }
    const CStyleTable& GetTable() const { return table; }

    // Inserts count (> 0) characters' attributes at the caret: the caret's style after with
    // takeFollowing, else its style before, and the kind before (0 with takeFollowing when the
    // following character's kind is 0, and at the end). A count of 0 or less removes -count
    // characters' attributes at the caret. False, and no change, when the arrays cannot grow.
    bool InsertOrRemove(const CCaretFormat& caret, std::ptrdiff_t count, bool takeFollowing);
    // Inserts the attributes of the count characters from start at the target's position: each
    // character's own style (the first slot's when its slot is free) added to the target's
    // table, and its kind. False, and no change, when the target's arrays cannot grow.
    bool CopyRange(CTextAttributes& target, std::size_t position, std::size_t start,
                   std::size_t count) const;
    // Merges the properties into the style of every selected character (its own style: a
    // heading keeps its kind); with an empty selection into the caret's styles instead. The
    // caret's formats are read again.
    void ApplyStyle(const CTextStyle& properties, CCaretFormat& caret);
    // The style sheet: the table's classes, then ".divH1" to ".divH3" of the heading styles.
    std::string ToCss() const;

    // Writes the attribute section of the count characters from start.
    void Write(CBuffer& writer, std::size_t start, std::size_t count) const;
    // Reads an attribute section over the count characters from start: stored styles are
    // interned, runs set styles and kinds (an unknown index keeps the character's style) and
    // from version 200 on the heading styles are read. False when the section runs past the
    // data; what was read stays.
    bool Read(CBuffer& reader, int version, std::size_t start, std::size_t count);

private:
    // The use counts of the table counted again from the characters.
    void CountUses();

    CAttributeContainer kinds;
    CAttributeContainer styles;
    CStyleTable table;
    CTextStyle base;
    std::array<CTextStyle, 3> headings;
};

// The name the text document gives this record: the text document's attributes.
using TextAttributes = CTextAttributes;
