#pragma once
// The format at a caret position of a text: the styles and paragraph kinds of the characters
// before and after it, which typed characters take, and the selection that starts there.
#include "app/editor/ctextattributes.h"
#include "app/editor/ctextstyle.h"

#include <cstddef>
#include <cstdint>

class Font;

class CCaretFormat {
public:
    // The format at the position of the attributes (borrowed), with the selection length.
    CCaretFormat(const CTextAttributes& attributes, std::size_t position, std::size_t length);

    // Reads the formats at the position again: before it the own style and kind of the
    // character before (the last one past the end), after it those of the character at the
    // position (the normal style and kind 0 at the end); at position 0 both sides are the
    // first character's; in an empty text the normal style and kind 0.
    void Update();
    // Moves to the position, reading the formats only when it changed; the selection becomes
    // empty. Answers true.
    bool SetPosition(std::size_t value);
    // Moves the position by the distance (without reading the formats).
    void Move(std::ptrdiff_t distance);
    // Moves to the position, then selects length characters from it.
    void Select(std::size_t value, std::size_t length);
    // The font of the style that draws the character at the position (the one before it at
    // the end; the first character's when none applies); in an empty text the style before.
    Font GetFont() const;

    std::size_t GetPosition() const { return position; }
    std::size_t GetSelectionLength() const { return selection; }
    const CTextStyle& GetStyleBefore() const { return before; }
    const CTextStyle& GetStyleAfter() const { return after; }
    std::uint16_t GetKindBefore() const { return kindBefore; }
    std::uint16_t GetKindAfter() const { return kindAfter; }
    // Merges the properties into the styles on both sides (typing with an empty selection
    // takes them).
    void MergeIntoBoth(const CTextStyle& properties);

private:
    // The character's own style, the first slot's when its slot is free, else the normal style.
    CTextStyle OwnStyle(std::size_t index) const;

    const CTextAttributes* attributes;
    std::size_t position = 0;
    std::size_t selection = 0;
    CTextStyle before;
    CTextStyle after;
    std::uint16_t kindBefore = 0;
    std::uint16_t kindAfter = 0;
};

// The name the text document gives this record: the editor's style cursor.
using StyleCursor = CCaretFormat;
