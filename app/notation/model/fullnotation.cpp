/*
 * Builds notation lines from items and gives back the text behind each item. Advance makes room
 * and calls BreakLine when the width is used up, AppendItem records the item at the new position,
 * and BreakLine closes the collected items into a line, justified on request. Long comments are
 * cut into pieces by FindBreak, which keeps UTF-8 characters whole. Items hold plain pointers to
 * contexts and pieces kept by the notation, so those must live as long as the lines. PieceText
 * reads a piece's text again from the annotations or from the flat texts.
 */
#include "app/notation/model/fullnotation.h"

#include "app/chess/gamecursor.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/rzgame.h"
#include "platform/system/programtext.h"

#include <algorithm>
#include <string_view>

using namespace NotationFlags;

namespace {

bool IsComment(const NotationItem& item) {
    return (item.flags & (kTextBefore | kTextAfter)) != 0;
}

unsigned PieceLength(const NotationItem& item) {
    return item.piece != nullptr ? item.piece->length : 0;
}

// Reads the character before at, so at must be 1 or more; FindBreak's loop keeps to that. The
// casts are needed because a plain char may be negative and would never equal 0xBD.
bool IsBreakCharacter(const SString& text, unsigned at, unsigned end) {
    const auto c = static_cast<unsigned char>(text[at]);
    const auto next = at + 1 < end ? static_cast<unsigned char>(text[at + 1]) : 0;
    const auto previous = static_cast<unsigned char>(text[at - 1]);
    switch (c) {
    case ' ':
    case ',':
    case '/':
    case ';':
        return true;
    case '.':
        // In a run of dots only the last one allows a break, so an ellipsis is not torn apart.
        return next != '.';
    case '-':
        // Results and evaluations (1-0, 0-1, 1/2 signs, -+) stay in one piece.
        return next != 0xBD && next != '+' && next != '0' && next != '1' && previous != 0xBD &&
               previous != '0' && previous != '1';
    default:
        return false;
    }
}

} // namespace

FullNotation::FullNotation(std::unique_ptr<NotationPainter> painter, GameCursor& source)
    : GameNotation(std::move(painter), source) {
    lines.reserve(64);
    current.reserve(32);
}

// The source cursor can move on its own; this tells whether it has passed the last ply laid out.
bool FullNotation::IsBehindCursor() const {
    return source->GetPly() > laidOutPly;
}

// The pointer leads into the vector of lines and may become invalid when another line is added or
// the notation is cleared.
const NotationLine* FullNotation::GetLine(int line) const {
    if (line < 0 || line >= lineCount)
        return nullptr;
    return &lines[static_cast<std::size_t>(line)];
}

// Everything goes together because the items in lines and current point to contexts and pieces.
// The count is reset as well, since GetLine checks against it and not against the vector.
void FullNotation::Clear() {
    lines.clear();
    contexts.clear();
    pieces.clear();
    flatTexts.clear();
    current.clear();
    lineCount = 0;
}

// --- line building ---

void FullNotation::AppendItem(int ply, LineContext* context, std::uint32_t flags,
                              CommentPiece* piece) {
    // Stores currentX as the item's right edge, so the item's width must already have been added
    // with Advance.
    current.push_back({ply, currentX, flags, context, piece});
}

// An item that would touch the width exactly also moves on: at 560 of 600, a width of 40 breaks
// the line. The break comes before the item is appended, so the item opens the new line. One wider
// than a whole line is still placed, without a second break.
void FullNotation::Advance(int w, int indent, bool check) {
    if (check && currentX + w >= width)
        BreakLine(indent, true);
    currentX += w;
}

void FullNotation::BreakLine(int indent, bool justify) {
    NotationItem carried;
    bool carry = false;
    // An opening bracket or label must not be left alone at the end of a line, so it moves to the
    // next one unless it is flagged to stay. At least two items are required: the one before
    // supplies the left edge, and the old line does not end up empty.
    if (current.size() >= 2) {
        const NotationItem& last = current.back();
        if ((last.flags & (kOpenBracket | kLabel)) != 0 && (last.flags & kStaysOnLine) == 0) {
            carried = last;
            // Keeps the item's width at its new place: with right edges 580 and 586 and an indent
            // of 20, the carried item ends at 26.
            carried.right = indent + (last.right - current[current.size() - 2].right);
            current.pop_back();
            carry = true;
        }
    }
    NotationLine line;
    line.reserve(current.size() + 1);
    line.assign(current.begin(), current.end());
    // An empty item closes each line; the count given to JustifyLine leaves it out.
    line.push_back(NotationItem{});
    if (justifyLines && justify)
        JustifyLine(line, static_cast<int>(line.size()) - 1);
    lines.push_back(std::move(line));
    ++lineCount;
    current.clear();
    if (carry) {
        current.push_back(carried);
        currentX = carried.right;
    } else {
        currentX = indent;
    }
}

// Spreads the space left at the end of a line over its gaps by shifting right edges. n counts the
// real items without the closing empty one. A line that ends in a diagram stays as it is.
void FullNotation::JustifyLine(NotationLine& line, int n) {
    if (n <= 0)
        return;
    NotationItem& last = line[static_cast<std::size_t>(n - 1)];
    if ((last.flags & (kDiagramBefore | kDiagramAfter)) != 0)
        return;
    if (n == 1) {
        if (IsComment(last)) {
            last.flags |= kStretched;
            last.right = width + spaceWidth;
        }
        return;
    }
    int freeSpace = width - last.right;
    // These items may let their trailing space hang over the margin, so one more space width can
    // be given out.
    if (IsMove(last.flags) || (last.flags & (kEngineEval | kTime)) != 0)
        freeSpace += spaceWidth;
    // Decides which items receive a share. Labels and opening brackets do not, so that they stay
    // next to what follows, nor does an item before a closing bracket. A comment longer than 9
    // always does, since it can be stretched inside.
    auto ownsGap = [&](int i) {
        const NotationItem& item = line[static_cast<std::size_t>(i)];
        if ((item.flags & (kLabel | kOpenBracket)) != 0)
            return false;
        if (IsComment(item) && PieceLength(item) > 9)
            return true;
        return (line[static_cast<std::size_t>(i + 1)].flags & kCloseBracket) == 0;
    };
    int owners = 0;
    for (int i = 0; i < n - 1; ++i)
        owners += ownsGap(i) ? 1 : 0;
    int share = freeSpace;
    // Rounds to the nearest pixel: 20 pixels over 3 owners give (1 + 20) / 3 = 7.
    if (owners >= 2)
        share = (owners / 2 + freeSpace) / owners;
    last.right = width + spaceWidth;
    // Runs from right to left, and each item moves by the space still to be given out to its left.
    // With 20 pixels and shares of 7, the owners move by 20, 13 and 6, so the leftmost one takes
    // the rounding difference. The conditions must match ownsGap, or the shares no longer add up
    // to the free space.
    for (int i = n - 2; i >= 0 && freeSpace > 0; --i) {
        NotationItem& item = line[static_cast<std::size_t>(i)];
        item.right += freeSpace;
        if ((item.flags & (kLabel | kOpenBracket)) != 0)
            continue;
        if (IsComment(item) && PieceLength(item) > 9) {
            item.flags |= kStretched;
            freeSpace -= share;
        } else if ((line[static_cast<std::size_t>(i + 1)].flags & kCloseBracket) == 0) {
            freeSpace -= share;
        }
    }
    // The right edge of the last item was set one space beyond the width, which the free space of
    // a comment does not include. Moving its left edge by the same amount keeps its width.
    if (IsComment(last))
        line[static_cast<std::size_t>(n - 2)].right += spaceWidth;
}

// Searches backwards for the last place to break and includes the break character in the piece.
// For "good plans here" with n = 12 the space at index 10 is found and the result is 11.
unsigned FullNotation::FindBreak(const SString& text, unsigned start, unsigned n) {
    const unsigned end = std::min(text.Len(), start + n);
    for (unsigned i = n >= 2 ? n - 2 : 0; i >= 1 && start + i < end; --i) {
        if (IsBreakCharacter(text, start + i, end))
            return WholeCharacters(text, start, i + 1);
    }
    // Without a place to break, the text is cut hard: 20 gives 15, 10 gives 8, and 5 stays 5.
    const unsigned cut = n > 13 ? n - 5 : 8;
    return WholeCharacters(text, start, std::min(cut, n));
}

// Shortens a length so that it ends between UTF-8 characters. Two letters and a three-byte
// character with n = 4 give 2. If not even the first character fits, its full length is returned
// although it exceeds n, so that a caller cutting piece by piece still moves forward.
unsigned FullNotation::WholeCharacters(const SString& text, unsigned start, unsigned n) {
    const std::string_view bytes(text.GetStr(), text.Len());
    const std::size_t end = std::min<std::size_t>(bytes.size(), std::size_t(start) + n);
    std::size_t at = start;
    while (at < end) {
        // The minimum of 1 keeps the loop moving if a byte yields no sequence length.
        const std::size_t length = std::max<std::size_t>(plat::Utf8SequenceLength(bytes, at), 1);
        if (at + length > end)
            return at > start ? static_cast<unsigned>(at - start)
                              : static_cast<unsigned>(std::min(length, bytes.size() - at));
        at += length;
    }
    return static_cast<unsigned>(at - start);
}

// The address is stored in items, so contexts must not move its elements when it grows; the
// pointers are valid until Clear.
LineContext* FullNotation::NewContext(const LineContext& context) {
    contexts.push_back(context);
    return &contexts.back();
}

// Measures in whatever font is selected, unlike MeasureIn, which selects the font for the flags
// first and leaves it selected.
int FullNotation::MeasureMove(const SString& text, bool bold) {
    return painter->MeasureText(text, 0, NotationPainter::kToEnd, bold);
}

int FullNotation::MeasureIn(std::uint32_t flags, const SString& text) {
    painter->SelectFont(FontSlot(flags));
    return painter->MeasureText(text);
}

SString FullNotation::FormatMoveText(int ply, bool numberFlag) {
    // The initialiser sets the leading space and fills the rest with zeros, so the text is
    // terminated even when there are no symbols; the result is then just two spaces.
    char buffer[64] = " ";
    if (symbols != nullptr)
        symbols->AppendMoveText(ownCursor->GetMove(ply), ply, numberFlag, buffer + 1,
                                static_cast<int>(sizeof buffer) - 2);
    SString text(buffer);
    text += ' ';
    return text;
}

// Bit 0x8000 of the critical position asks for bold and the low byte selects a colour in
// ApplyMoveColour, so 0x8002 is both bold and red.
void FullNotation::ApplyCriticalMark(int ply, std::uint32_t& flags) {
    const MoveAnnoBlock* block = AnnotationsAt(ply);
    if (block != nullptr && block->HasCriticalPosition() &&
        (block->GetCriticalPosition() & 0x8000) != 0)
        flags |= kBold;
}

void FullNotation::ApplyMoveColour(int ply, LineContext*& context, std::uint32_t& flags) {
    if (!colourMarks)
        return;
    const MoveAnnoBlock* block = AnnotationsAt(ply);
    if (block != nullptr && block->HasColor() && block->GetColor() > 0) {
        // Works on a copy, because earlier items may share the old context and must keep their
        // colour. The caller's pointer is replaced, so items added after this use the new one.
        LineContext coloured = *context;
        coloured.colour = block->GetColor();
        context = NewContext(coloured);
    }
    // A colour set on the move or already in the context wins over the colour of a critical
    // position.
    if (context->colour > 0 || block == nullptr || !block->HasCriticalPosition())
        return;
    switch (block->GetCriticalPosition() & 0xFF) {
    case 1:
        flags |= Colour(kColourBlue);
        break;
    case 2:
        flags |= Colour(kColourRed);
        break;
    case 3:
        flags |= Colour(kColourGreen);
        break;
    default:
        break;
    }
}

// The short form is the value and, unless the depth is 0, a slash and the depth, such as "/20".
// The long form puts the symbol in front and encloses the value in brackets together with its
// mark; with both mark bits set, none is added.
SString FullNotation::FormatEngineEval(const EvalScore& evaluation) const {
    SString text;
    if (longEvalForm) {
        text = evaluation.ToSymbol();
        text += " (";
    }
    text += evaluation.ToText();
    if (evaluation.depth != 0) {
        text += '/';
        text += SString(static_cast<int>(evaluation.depth));
    }
    if (longEvalForm) {
        const std::int32_t marks = evaluation.kind & 0x30;
        if (marks == 0x10)
            text += " !";
        else if (marks == 0x20)
            text += " --";
        text += ')';
    }
    return text;
}

// --- texts of a move ---

MoveAnnoBlock* FullNotation::AnnotationsAt(int ply) {
    // Tested before the range check because this value stands for the game as a whole and not for
    // a ply of the line.
    if (ply == kGameLevelPly) {
        RZGame* game = ownCursor->game;
        return game != nullptr ? game->body.gameAnnotations : nullptr;
    }
    if (ply < 0 || ply >= ownCursor->GetLineLength())
        return nullptr;
    return ownCursor->GetMove(ply).annotations;
}

// Collects texts by rising index until an empty one ends the list. The embedded game's text comes
// last, so it does not shift the indexes of the others.
std::vector<SString> FullNotation::MoveTexts(MoveAnnoBlock& block, int kind, bool withGameText) {
    std::vector<SString> texts;
    for (int i = 0;; ++i) {
        SString text;
        MoveAnnoBlock::GetDisplayText(text, block, i, textSettings,
                                      static_cast<std::uint16_t>(kind), 0);
        if (text.Len() == 0)
            break;
        // The cut must be the same whenever the list is built, because pieces store a start and a
        // length within the shortened text.
        texts.push_back(text.Len() > kMaxTextLength ? SString(text, 0, kMaxTextLength) : text);
    }
    if (withGameText && block.HasEmbeddedGame()) {
        const SString text = block.GetEmbeddedGame()->ToText();
        if (text.Len() > 0)
            texts.push_back(text.Len() > kMaxTextLength ? SString(text, 0, kMaxTextLength) : text);
    }
    return texts;
}

// Pieces store positions and not characters. A negative index refers to the flat texts, -1 to
// entry 0 and -2 to entry 1; other indexes refer to the list of MoveTexts. The item must have a
// piece. If the text has gone since the layout, the result is empty.
SString FullNotation::PieceText(const NotationItem& item) {
    const CommentPiece& piece = *item.piece;
    if (piece.textIndex < 0) {
        const auto index = static_cast<std::size_t>(-1 - piece.textIndex);
        return index < flatTexts.size() ? SString(flatTexts[index], piece.start, piece.length)
                                        : SString();
    }
    MoveAnnoBlock* block = AnnotationsAt(item.ply);
    if (block == nullptr)
        return SString();
    const bool before = (item.flags & kTextBefore) != 0;
    // Has to ask for the same kind of texts as when the piece was made, or the index would point
    // to another text. The embedded game belongs only to the texts after the move.
    const std::vector<SString> texts =
        MoveTexts(*block, before ? kBeforeMove : kAfterMove, !before);
    const auto index = static_cast<std::size_t>(piece.textIndex);
    return index < texts.size() ? SString(texts[index], piece.start, piece.length) : SString();
}
