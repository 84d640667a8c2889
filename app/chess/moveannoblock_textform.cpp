// The one-line text form of a move's annotations, kept as a move comment by the older
// single-file database format.
#include "app/chess/moveannoblock.h"

#include "app/core/data/boardmarks.h"
#include "app/core/dates/packeddate.h"

namespace {

// The letters of the language keys 0 to 6 in the text form.
constexpr char kKeyLetters[] = "EDFSINC0";

// A square as file letter and rank digit; false for numbers off the board.
bool AppendSquare(SString& out, unsigned square) {
    if (square >= 64)
        return false;
    out += static_cast<char>('a' + square / 8);
    out += static_cast<char>('1' + square % 8);
    return true;
}

// The square of a file letter and rank digit; -1 when they are no square.
int SquareOf(char file, char rank) {
    if (file < 'a' || file > 'h' || rank < '1' || rank > '8')
        return -1;
    return (file - 'a') * 8 + (rank - '1');
}

// Appends a part, separated by a blank when something precedes it.
void AppendSpaced(SString& out, const SString& part) {
    if (out.Len() != 0)
        out += ' ';
    out += part;
}

// The arrows part: per arrow its colour letter (A for colour 1 .. Z for 26, then again A) and
// the two squares. Arrows without a colour or off the board have no letter and are left out.
SString ArrowItems(const SString& stored) {
    const ArrowList arrows(stored);
    SString items;
    for (std::uint16_t i = 0; i < arrows.GetCount(); ++i) {
        const BoardArrow arrow = arrows.GetAt(i);
        if (arrow.color == 0 || arrow.from >= 64 || arrow.to >= 64)
            continue;
        items += static_cast<char>('A' + (arrow.color - 1) % 26);
        AppendSquare(items, arrow.from);
        AppendSquare(items, arrow.to);
    }
    return items;
}

// The coloured-squares part: for the colours 1, 2 and 3 the letter A, B or C, then the squares.
SString SquareItems(const SString& stored) {
    const SquareList squares(stored);
    SString items;
    for (int color = 1; color <= 3; ++color) {
        bool first = true;
        for (std::uint16_t i = 0; i < squares.GetCount(); ++i) {
            const SquareMark mark = squares.GetAt(i);
            if (mark.color != color || mark.square >= 64)
                continue;
            if (first)
                items += static_cast<char>('A' + color - 1);
            first = false;
            AppendSquare(items, mark.square);
        }
    }
    return items;
}

} // namespace

bool MoveAnnoBlock::HasCommentContent() const {
    return HasPreText() || HasText() || HasArrows() || HasColoredSquares() || HasEmbeddedGame() ||
           HasEngineEval() || HasTime();
}

SString MoveAnnoBlock::ToTextForm() const {
    SString out = GetPreText(7);
    if (GetText(7).Len() != 0)
        AppendSpaced(out, GetText(7));
    const EvalScore eval = GetEngineEval();
    if (eval.kind != -1)
        AppendSpaced(out, eval.ToText() + "/" + SString(static_cast<int>(eval.depth)));
    if (HasTime())
        AppendSpaced(out, SString(static_cast<unsigned>(
                              PackedTime(static_cast<std::uint32_t>(GetTime())).ToSeconds())));
    if (const AnnoObject* game = GetEmbeddedGame()) {
        const SString description = game->ToText();
        if (description.Len() != 0) {
            if (out.Len() != 0)
                out += ';';
            out += description;
        }
    }
    for (int key = 0; key <= 6; ++key) {
        const SString& pre = GetPreText(key);
        const SString& post = GetText(key);
        if (pre.Len() != 0) {
            out += '@';
            out += kKeyLetters[key];
            out += pre;
        }
        if (post.Len() != 0) {
            if (pre.Len() != 0) {
                out += ' ';
            } else {
                out += '@';
                out += kKeyLetters[key];
            }
            out += post;
        }
    }
    const SString arrows = ArrowItems(GetArrows());
    if (arrows.Len() != 0)
        out += SString("@a") + arrows;
    const SString squares = SquareItems(GetColoredSquares());
    if (squares.Len() != 0)
        out += SString("@c") + squares;
    return out;
}

// The text is cut at every "@": the part before the first one has the marker 0, every later
// part the character behind its "@"; empty parts are skipped.
void MoveAnnoBlock::FromTextForm(const SString& text) {
    const unsigned length = text.Len();
    unsigned start = 0;
    char marker = 0;
    for (;;) {
        unsigned end = start;
        while (end < length && text[end] != '@')
            ++end;
        if (end > start)
            ParseTextGroup(text, marker, start, end - start);
        if (end >= length)
            return;
        if (end + 1 >= length)
            return;
        marker = text[end + 1];
        start = end + 2;
    }
}

void MoveAnnoBlock::ParseTextGroup(const SString& text, char marker, unsigned start,
                                   unsigned length) {
    const unsigned end = start + length > text.Len() ? text.Len() : start + length;
    std::uint16_t type = AnnoTypeText;
    int key = 7;
    SString content;
    if (marker == 'a') {
        ArrowList arrows;
        for (unsigned at = start; at + 5 <= end; at += 5) {
            const char letter = text[at];
            const int from = SquareOf(text[at + 1], text[at + 2]);
            const int to = SquareOf(text[at + 3], text[at + 4]);
            if (letter < 'A' || letter > 'Z' || from < 0 || to < 0)
                break;
            arrows.Add(BoardArrow{static_cast<std::uint8_t>(letter - 64),
                                  static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to)});
        }
        type = AnnoTypeArrows;
        content = arrows.GetText();
    } else if (marker == 'c') {
        SquareList squares;
        int color = 0;
        for (unsigned at = start; at + 2 <= end;) {
            const char c = text[at];
            if (c >= 'A' && c <= 'Z') {
                color = c - 64;
                ++at;
                continue;
            }
            const int square = SquareOf(c, text[at + 1]);
            if (square < 0)
                break;
            squares.Add(
                SquareMark{static_cast<std::uint8_t>(color), static_cast<std::uint8_t>(square)});
            at += 2;
        }
        type = AnnoTypeSquares;
        content = squares.GetText();
    } else {
        for (int k = 0; k < 8; ++k) {
            if (marker >= 'A' && marker <= 'Z' && kKeyLetters[k] == marker)
                key = k;
        }
        content = SString(text, start, end - start);
    }
    ReplaceOrAddText(type, key, content);
}

// An entry of the type and value gets the text when it has one; otherwise a new entry is added.
void MoveAnnoBlock::ReplaceOrAddText(std::uint16_t type, std::int32_t value, const SString& text) {
    const std::uint16_t i = FindTypeValue(type, value);
    if (i == kNone) {
        Append(type, value, text);
    } else if (entries_[i].text) {
        entries_[i].text = text;
    }
}
