/*
 * Turns a board of piece codes into the characters that a chess diagram font draws as squares, one
 * text line per row from the top down. BuildDiagramText walks rows and columns as they appear on
 * the page, maps each to a board square and lets AppendSquare pick the characters by font kind,
 * piece code and square shade. DiagramBorder supplies the frame around them when the frame flag is
 * set. Flipping the board changes only which square is looked up and how the coordinates run.
 */
#include "app/core/texts/diagramtext.h"

#include "app/core/texts/textrewriting.h"

namespace {

// Square characters by piece code 0 to 15, by row of the fonts' tables.
constexpr const char* kDiagramRowA = "-KQNLRP--kqnlrp-";
constexpr const char* kDiagramRowB = "+MWSVTZ++mwsvtz+";
constexpr char kDiagramRowC[] = {32, 34, 37, 46, 43, 40, 49, 32, 32, 35, 38, 47, 44, 41, 50, 32};
constexpr char kDiagramRowD[] = {33, 36, 39, 48, 45, 42, 51, 33, 33, 36, 39, 48, 45, 42, 51, 33};
constexpr const char* kDiagramRowE = "wKQNBRPwwkqnbrpw";
constexpr const char* kDiagramRowF = "DI!HG$)Ddi1hg40d";
constexpr const char* kDiagramRowG = " KQNLRP  kqnlrp ";
constexpr const char* kDiagramRowH = "*kqnbrp**lwmvto*";
constexpr const char* kDiagramRowI = "+KQNBRP++LWMVTO+";
// The dark-square mark of kinds 0 and 1 by the piece code's low three bits.
constexpr const char* kDiagramDarkMarks = "+mwsvtz+";

// The characters of one square of the diagram.
void AppendSquare(SString& text, int kind, int code, bool dark) {
    // The code must lie in 0 to 15, because each table holds sixteen characters; the caller masks
    // it to four bits.
    switch (kind) {
    case 2:
        text += (dark ? kDiagramRowB : kDiagramRowA)[code];
        return;
    case 3:
        text += (dark ? kDiagramRowD : kDiagramRowC)[code];
        return;
    case 4:
        text += (dark ? kDiagramRowF : kDiagramRowE)[code];
        return;
    case 5:
        text += (dark ? kDiagramRowI : kDiagramRowH)[code];
        return;
    default: {
        const char piece = (kind == 1 ? kDiagramRowG : kDiagramRowA)[code];
        if (!dark) {
            text += piece;
            return;
        }
        // A dark square takes two characters here, the mark and then the piece: a white queen (2)
        // gives "wQ" and a black queen (10, low bits 2) gives "wq". An empty square (0 or 8) gives
        // the mark "+" alone.
        text += kDiagramDarkMarks[code & 7];
        if (code != 0 && code != 8)
            text += piece;
    }
    }
}

// The border characters of one font kind.
class DiagramBorder {
public:
    DiagramBorder(int kind, std::int32_t flags, bool flipped)
        : kind(kind), flags(flags), flipped(flipped) {}

    // Kind 4 gets no frame even when the frame flag is set.
    bool HasBorder() const { return kind != 4; }

    SString TopLine() const {
        SString line;
        if (kind == 3) {
            line = "c";
            // Nine is the left corner plus one character for each of the eight columns, the same
            // length that the letter strings give.
            line.Expand(9, 'u');
            line += 'C';
        } else if (kind == 5) {
            line = "!";
            line.Expand(9, '\x22');
            line += '#';
        } else {
            line = "X";
            if (flags & DiagramLettersTop)
                line += flipped ? "HGFEDCBA" : "ABCDEFGH";
            else
                line.Expand(9, 'I');
            line += 'Y';
        }
        return line;
    }

    // Row 0 is the top line, so unflipped it is labelled 8 ('8' - 0) and flipped it is labelled 1.
    char Left(int row) const {
        const bool numbers = (flags & DiagramNumbersLeft) != 0;
        if (kind == 3)
            return numbers ? (flipped ? "%23&567(" : "(765&32%")[row] : '{';
        if (kind == 5)
            return numbers ? static_cast<char>(flipped ? 224 + row : 231 - row) : '$';
        return numbers ? static_cast<char>(flipped ? '1' + row : '8' - row) : '9';
    }

    char Right(int row) const {
        if (kind == 3)
            return '}';
        if (kind == 5)
            return '%';
        // Kinds 3 and 5 have returned by now, so the flag for right-hand numbers affects only the
        // remaining kinds.
        if (flags & DiagramNumbersRight)
            return static_cast<char>(flipped ? 33 + row : 40 - row);
        return '0';
    }

    SString BottomLine() const {
        SString line;
        if (kind == 3) {
            line = "v";
            if (flags & DiagramLettersTop)
                line += flipped ? "MJFE9/.," : ",./9EFJM";
            else
                line.Expand(9, 'l');
            line += 'V';
        } else if (kind == 5) {
            line = "/";
            if (flags & DiagramLettersTop) {
                // Columns 0 to 7 take codes 232 to 239, or 239 down to 232 when flipped.
                for (int i = 0; i < 8; ++i)
                    line += static_cast<char>(flipped ? 239 - i : 232 + i);
            } else {
                line.Expand(9, '(');
            }
            line += ')';
        } else {
            line = "x";
            if (flags & DiagramLettersBottom)
                line += flipped ? "hgfedcba" : "abcdefgh";
            else
                line.Expand(9, 'i');
            line += 'y';
        }
        return line;
    }

private:
    int kind;
    std::int32_t flags;
    bool flipped;
};

} // namespace

SString BuildDiagramText(const std::uint8_t board[64], const DiagramTextSettings& settings,
                         bool flipped) {
    const int kind = settings.fontKind;
    const bool framed = (settings.frameFlags & DiagramFrame) != 0;
    const DiagramBorder border(kind, settings.frameFlags, flipped);
    SString text = settings.startText;
    if (framed && border.HasBorder()) {
        text += border.TopLine();
        text += settings.lineSeparator;
    }
    for (int row = 0; row < 8; ++row) {
        if (framed && border.HasBorder())
            text += border.Left(row);
        for (int column = 0; column < 8; ++column) {
            // Unflipped, row 0 and column 0 give file 0 and rank 7, index 7 (a8); flipped they
            // give file 7 and rank 0, index 56 (h1).
            const int file = flipped ? 7 - column : column;
            const int rank = flipped ? row : 7 - row;
            // The shade follows from the page position alone: a half turn of the board keeps it,
            // as a8 and h1 are both light.
            AppendSquare(text, kind, board[file * 8 + rank] & 15, (row + column) % 2 == 1);
        }
        if (framed && border.HasBorder())
            text += border.Right(row);
        // The last row gets no separator here; the bottom border, if there is one, brings its own.
        if (row < 7)
            text += settings.lineSeparator;
    }
    if (framed && border.HasBorder()) {
        text += settings.lineSeparator;
        text += border.BottomLine();
    }
    text += settings.endText;
    // This runs last, over the whole text, so braces in the start and end texts are escaped too,
    // as are the side borders of kind 3, which would otherwise open and close RTF groups.
    if (settings.frameFlags & DiagramEscapeBraces) {
        ReplaceAll(text, "{", "\\'7B");
        ReplaceAll(text, "}", "\\'7D");
    }
    return text;
}
