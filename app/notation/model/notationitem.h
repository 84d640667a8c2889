#pragma once
// The pieces of a laid-out notation: an item is one positioned piece of text or one icon, a
// line is a run of items ending in a terminator, a line context says which line of the move
// tree (and which variation label, brackets and colour) its items belong to, and a comment
// piece is the part of a move's text that one item shows.
#include "app/game/tree/cursorpath.h"

#include <array>
#include <cstdint>
#include <vector>

struct CommentPiece;
struct LineContext;

// Bits of an item's flags word.
namespace NotationFlags {
inline constexpr std::uint32_t kMoveNumber = 0x1;    // the move is written with its number
inline constexpr std::uint32_t kOpenBracket = 0x2;   // a blank and the opening bracket
inline constexpr std::uint32_t kCloseBracket = 0x4;  // the closing bracket or ";"
inline constexpr std::uint32_t kTextBefore = 0x8;    // a piece of the text before the move
inline constexpr std::uint32_t kTextAfter = 0x10;    // a piece of the text after the move
inline constexpr std::uint32_t kTrainingMark = 0x20; // the mark of a training question
inline constexpr std::uint32_t kEngineEval = 0x40;   // an engine evaluation
inline constexpr std::uint32_t kBold = 0x80;         // font slot 1
inline constexpr std::uint32_t kItalic = 0x100;      // font slot 3 (variations)
inline constexpr std::uint32_t kUnderline = 0x200;   // font slot 4; with kBold slot 5
inline constexpr std::uint32_t kCommentFont = 0x400; // font slot 2
inline constexpr std::uint32_t kFontBits = 0x780;
inline constexpr std::uint32_t kStretched = 0x800;      // drawn justified into its width
inline constexpr std::uint32_t kResult = 0x1000;        // the game's result
inline constexpr std::uint32_t kStaysOnLine = 0x2000;   // not carried over at a line break
inline constexpr std::uint32_t kDiagramBefore = 0x4000; // diagram place in the text before
inline constexpr std::uint32_t kDiagramAfter = 0x8000;  // diagram place in the text after
inline constexpr std::uint32_t kColourShift = 16;       // bits 16-19: colour code
inline constexpr std::uint32_t kColourBits = 0xF0000;
inline constexpr std::uint32_t kIconShift = 20; // bits 20-23: icon code
inline constexpr std::uint32_t kIconBits = 0xF00000;
inline constexpr std::uint32_t kGameAnnoText = 1u << 24; // text of an embedded game
inline constexpr std::uint32_t kTime = 1u << 25;         // time of the move
inline constexpr std::uint32_t kLabel = 1u << 26;        // variation label
inline constexpr std::uint32_t kTimeControl = 1u << 27;  // time control of the game
// Items with none of these bits are moves (the icons of codes 1, 4, 5 and 8 pass too).
inline constexpr std::uint32_t kTextKinds = 0x7E | (1u << 21) | kTime | kLabel | kTimeControl;

// Colour codes (bits 16-19) and the framework colour each one draws with.
inline constexpr std::uint32_t kColourRed = 1;    // colour 12
inline constexpr std::uint32_t kColourGreen = 2;  // colour 2
inline constexpr std::uint32_t kColourBlue = 3;   // colour 9
inline constexpr std::uint32_t kColourPurple = 4; // colour 5

// Icon codes (bits 20-23).
inline constexpr std::uint32_t kIconCollapse = 1;
inline constexpr std::uint32_t kIconGame = 2;
inline constexpr std::uint32_t kIconArrows = 3;
inline constexpr std::uint32_t kIconStructure = 4;
inline constexpr std::uint32_t kIconVideo = 5;
inline constexpr std::uint32_t kIconAudio = 6;
inline constexpr std::uint32_t kIconPicture = 7;
inline constexpr std::uint32_t kIconCorrespondence = 8;
inline constexpr std::uint32_t kIconMedal = 15;

inline constexpr std::uint32_t Colour(std::uint32_t code) {
    return code << kColourShift;
}
inline constexpr std::uint32_t Icon(std::uint32_t code) {
    return code << kIconShift;
}
inline constexpr std::uint32_t ColourOf(std::uint32_t flags) {
    return (flags & kColourBits) >> kColourShift;
}
inline constexpr std::uint32_t IconOf(std::uint32_t flags) {
    return (flags & kIconBits) >> kIconShift;
}
// Whether an item of these flags is a move (or an icon counted as one).
inline constexpr bool IsMove(std::uint32_t flags) {
    return (flags & kTextKinds) == 0;
}
// Whether the item is a move in the strict sense: no text kind and no icon.
inline constexpr bool IsPlainMove(std::uint32_t flags) {
    return IsMove(flags) && IconOf(flags) == 0;
}
// The font slot (0-5) of the flags.
int FontSlot(std::uint32_t flags);
// The framework colour of a colour code; -1 for the font's own colour.
int NamedColour(std::uint32_t code);
} // namespace NotationFlags

// The ply of the items of the game's own annotations (before the first move).
inline constexpr int kGameLevelPly = 32767;

// One positioned piece of a line.
struct NotationItem {
    int ply = -1;  // ply before the item's move in its line; kGameLevelPly; -1 terminator
    int right = 0; // x of the right edge (the left edge is the previous item's right edge)
    std::uint32_t flags = 0;
    LineContext* context = nullptr; // the line of the move tree the item belongs to
    CommentPiece* piece = nullptr;  // the text part of a comment item, else null
};

// The items of one line, the last one a terminator (ply -1).
using NotationLine = std::vector<NotationItem>;

// A line of the move tree as laid out: its variation path, colour, indent, label and brackets.
struct LineContext {
    // Room of the label, its terminator included.
    static constexpr int kLabelRoom = 52;

    CursorPath path;
    std::int32_t colour = -1; // RGB of a coloured move, red in the low byte; -1 or 0 for none
    int indent = 0;
    std::array<char, kLabelRoom> label{};
    std::array<char, 2> openBracket{};
    std::array<char, 2> closeText{};
    // The line lies deeper than a path can describe; its moves were written as text.
    bool flat = false;

    int LabelLength() const;
    // Sets the label, cut to fit its room.
    void SetLabel(const char* text);
};

// Part of a text of a move: start and length in the text and which of the move's texts of its
// kind it is (negative indexes name the written-out text of variations laid out flat).
struct CommentPiece {
    std::uint16_t start = 0;
    std::uint16_t length = 0;
    std::int32_t textIndex = 0;
    LineContext* context = nullptr;
};
