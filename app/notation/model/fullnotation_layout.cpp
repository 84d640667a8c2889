// The layout of FullNotation: the main line, the variations with their brackets, labels and
// indents, the texts of the moves cut into pieces, the annotation marks and the result.
#include "app/notation/model/fullnotation.h"

#include "app/chess/gamecursor.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/rzgame.h"
#include "app/chess/trainingitem.h"
#include "app/notation/model/movetimetext.h"

#include <algorithm>
#include <string>

using namespace NotationFlags;

namespace {

// Either character ends a paragraph, and LayoutText skips a run of them at once, so a CR LF pair
// or several blank lines make a single break.
bool IsNewline(char c) {
    return c == '\n' || c == '\r';
}

// A chunk of a comment of at most n bytes, cut where a character ends.
int Whole(const SString& text, unsigned pos, int n) {
    // A negative n is raised to 0 first, since the cast to unsigned would turn it into a huge byte
    // count.
    return static_cast<int>(
        FullNotation::WholeCharacters(text, pos, static_cast<unsigned>(std::max(n, 0))));
}

// The first diagram marker of a text, or -1.
int DiagramMarker(const SString& text) {
    // Two byte values count as a marker. The cast to unsigned char matters for 0x9E, which is
    // negative where plain char is signed and would then never compare equal.
    for (unsigned i = 0; i < text.Len(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 4 || c == 0x9E)
            return static_cast<int>(i);
    }
    return -1;
}

// The training question of a block, read from its stored bytes when it was kept as such.
std::unique_ptr<TrainingItemHolder> TrainingOf(const MoveAnnoBlock& block) {
    // The result is never null and owns its copy of the question. A block without training gives a
    // holder that nothing was read into, because dynamic_cast of a null pointer is null and the
    // second test then fails too.
    auto holder = std::make_unique<TrainingItemHolder>();
    if (const auto* held = dynamic_cast<const TrainingItemHolder*>(block.GetTraining()))
        holder->CopyFrom(*held);
    else if (block.GetTraining() != nullptr)
        holder->Read(block.GetTraining()->ToPayload());
    return holder;
}

// Asked for the last move of a variation: with text behind it, the closing bracket follows that
// text and not the move itself.
bool HasTextAfter(const MoveNode& node) {
    return node.annotations != nullptr && node.annotations->HasText();
}

} // namespace

// How one set of variations at a move is written.
struct FullNotation::VariationSet {
    // Nesting depth of the set: 1 for variations of the laid-out line itself, one more for each
    // set inside. It decides brackets, indent and counting character in MakeSet.
    int level = 1;
    // True when a variation of this set has shown variations of its own, or when the set labels
    // the paragraph of a postponed move.
    bool nested = false;
    int count = 0;
    // Left edge in pixels of the set's lines; stays 0 unless variations are indented.
    int indent = 0;
    std::string open;  // the set's opening bracket
    std::string close; // the set's closing bracket
    // Gives every variation its own pair of brackets. Otherwise the set shares one pair and its
    // members are parted by semicolons, as in "(a; b)".
    bool eachOwnBrackets = false;
    // Ends the last variation with a semicolon as well; set together with labels, where no closing
    // bracket is defined.
    bool semicolonAfterEach = false;
    bool labels = false;
    std::string labelPrefix; // the label before the counting character
    std::string labelSuffix; // the label after it
    char firstCounter = 'a';
    std::uint32_t fontFlags = 0;

    // Builds the label of variation i. With prefix "a", first counter '1' and suffix ")", i = 2
    // gives "a3)". The counter wraps after 9 digits or 26 letters so that it stays inside its
    // range: with 'a', i = 26 is 'a' again.
    std::string Label(int i) const {
        const bool digits = firstCounter >= '0' && firstCounter <= '9';
        const int span = digits ? 9 : 26;
        return labelPrefix + static_cast<char>(firstCounter + i % span) + labelSuffix;
    }
};

// Sets up the measures, lays out the game or the rest of the line from the cursor, and closes the
// last line. The measures come first because every later step counts in spaceWidth and iconSize.
// With fromCursor the own cursor stays where it is; otherwise it is moved to the start.
void FullNotation::Layout(bool fromCursor) {
    painter->SelectFont(0);
    // Kept at 1 or more, since LayoutText divides by it.
    spaceWidth = std::max(1, painter->MeasureText(" "));
    iconSize = painter->GetIconSize(0);
    // An icon taller than the line is shrunk to a square of the line height. The vertical offset
    // below then cannot be negative: a line of 12 with an icon of 10 gives 1, a shrunk icon gives
    // 0.
    if (lineHeight < iconSize.height)
        iconSize = {lineHeight, lineHeight};
    iconOffsetX = spaceWidth;
    iconOffsetY = (lineHeight - iconSize.height) / 2;
    painter->SelectFont(1);
    currentX = 0;
    current.clear();
    MakeSymbols();

    if (!fromCursor)
        ownCursor->GotoStart();
    laidOutPly = ownCursor->GetPly();
    numberNext = true;

    LineContext rootContext;
    // The root context records where the laid-out line sits in the game; the contexts of
    // variations are copied from it and push their own branch onto this path.
    rootContext.path.Take(*ownCursor);
    LineContext* root = NewContext(rootContext);

    std::uint32_t bold = 0;
    RZGame* game = ownCursor->game;
    if (!fromCursor) {
        // Texts that belong to the whole game stand in front of the first move and are addressed
        // by kGameLevelPly instead of a move's ply.
        if (game != nullptr && game->body.gameAnnotations != nullptr &&
            game->body.gameAnnotations->GetCount() > 0) {
            currentX = spaceWidth;
            LayoutComment(kGameLevelPly, root, kAfterMove, kModePlain, 0);
        }
        bold = MainLineIsBold() ? kBold : 0;
    } else {
        if (numberMargin) {
            painter->SelectFont(1);
            root->indent = currentX = painter->MeasureText("1234");
        }
        const int ply = ownCursor->GetPly();
        // At the end of the line no move is left to lay out, so the annotations of the move just
        // played are written instead, or those of the game when no move was played.
        if (ply >= ownCursor->GetLineLength()) {
            currentX += spaceWidth;
            LayoutComment(ply > 0 ? ply - 1 : kGameLevelPly, root, kAfterMove, kModePlain, 0);
        }
    }

    // An incomplete line means that an open training question stopped the layout. The result is
    // then left out, and the line begun so far is just closed so that its items are not lost.
    const bool complete = LayoutLine(root, fromCursor, bold);
    if (complete && !fromCursor && showResult)
        LayoutResult(ownCursor->GetLineLength(), root);
    else if (!current.empty())
        BreakLine(0, false);
}

// The main line is bold as soon as there is something to set it off from: one variation, text,
// arrow or coloured square on any move is enough. A bare list of moves stays in normal type.
bool FullNotation::MainLineIsBold() {
    RZGame* game = ownCursor->game;
    if (game == nullptr)
        return false;
    const MoveLine& line = game->body.mainLine;
    for (int i = 0; i < line.count; ++i) {
        const MoveNode& node = line.nodes[i];
        if (node.variations != nullptr && node.variations->count > 0)
            return true;
        const MoveAnnoBlock* block = node.annotations;
        if (block != nullptr && (block->HasText() || block->HasPreText() || block->HasArrows() ||
                                 block->HasColoredSquares()))
            return true;
    }
    return false;
}

// Bit 0 of the variation list's flags holds the collapsed state. Both the slot and the list in it
// may be null, which counts as not collapsed.
bool FullNotation::IsCollapsed(int ply) {
    LineList** variations = ownCursor->GetVariationsAt(ply);
    return variations != nullptr && *variations != nullptr && ((*variations)->flags & 1) != 0;
}

// Counts the variations to write at the cursor's ply, giving 0 for a collapsed set.
// LayoutCollapseIcon asks the cursor for the real count instead, so a collapsed set keeps its icon
// and can be opened again.
int FullNotation::ShownVariationCount() {
    const int ply = ownCursor->GetPly();
    const int count = ownCursor->GetVariationCount(ply);
    if (count <= 0 || (collapsibleVariations && IsCollapsed(ply)))
        return 0;
    return count;
}

void FullNotation::LayoutCollapseIcon(int ply, LineContext* context) {
    if (!collapsibleVariations || ownCursor->GetVariationCount(ply) <= 0)
        return;
    Advance(2 * spaceWidth + iconSize.width, context->indent, true);
    AppendItem(ply, context, Icon(kIconCollapse));
}

// Writes the moves from the cursor to the end of its line, with comments and variations, and moves
// the cursor along. Returns false when an open training question ends the layout; the cursor then
// stays on that move.
bool FullNotation::LayoutLine(LineContext* root, bool fromCursor, std::uint32_t boldFlag) {
    LineContext* context = root;
    const int end = ownCursor->GetLineLength();
    bool first = true;
    while (ownCursor->GetPly() < end) {
        const int ply = ownCursor->GetPly();
        // When laying out from the cursor, the first move keeps the root context to itself. The
        // second move makes one copy, which all later moves share.
        if (fromCursor && !first && context == root)
            context = NewContext(*root);
        if (LayoutComment(ply, context, kBeforeMove, kModePlain, 0) == kStop)
            return false;
        // From the cursor only the first move is bold; in a full layout the whole line follows the
        // flag worked out in Layout.
        std::uint32_t flags =
            (numberNext ? kMoveNumber : 0) | (fromCursor ? (first ? kBold : 0) : boldFlag);
        LayoutCollapseIcon(ply, context);
        const SString text = FormatMoveText(ply, numberNext);
        ApplyCriticalMark(ply, flags);
        // The font must be chosen after ApplyCriticalMark, which may change the flags, and before
        // measuring, since widths depend on the selected font.
        painter->SelectFont(FontSlot(flags));
        const int w = MeasureMove(text, (flags & kBold) != 0);
        Advance(w, 0, true);
        ApplyMoveColour(ply, context, flags);
        AppendItem(ply, context, flags);
        numberNext = false;

        const int shown = ShownVariationCount();
        int mode = kModePlain;
        if (shown > 0) {
            // A diagram marker in the comment splits it: the part before the marker is written
            // here, and kModeSplit asks for the diagram and the remaining text once the variations
            // are done.
            mode = LayoutComment(ply, context, kAfterMove, kModeVariationsFollow, 0);
            painter->SelectFont(0);
            if (LayoutVariations(*context, shown, 1, false) == kStop)
                return false;
            painter->SelectFont(1);
            if (indentVariations)
                BreakLine(0, false);
            // After variations the main line resumes, and the next move needs its number again to
            // be readable, even when it is Black's.
            numberNext = true;
        } else {
            mode = LayoutComment(ply, context, kAfterMove, kModePlain, 0);
        }
        if (mode == kModeSplit)
            LayoutComment(ply, context, kAfterMove, kModeSecondPart, 0);
        ownCursor->Forward();
        first = false;
    }
    return true;
}

// Puts the result on a line of its own. The ply passed in is the line length, one past the last
// move, so the item does not share a ply with a move.
void FullNotation::LayoutResult(int ply, LineContext* context) {
    if (!current.empty())
        BreakLine(spaceWidth, false);
    else
        currentX = std::max(currentX, spaceWidth);
    RZGame* game = ownCursor->game;
    if (game == nullptr || game->header.GetResult() == 3)
        return;
    painter->SelectFont(1);
    // currentX is moved past the text before the item is appended, the same order as for moves and
    // marks.
    currentX += painter->MeasureText(game->header.GetResultValue().GetResultText()) + spaceWidth;
    AppendItem(ply, context, kResult | kBold);
    BreakLine(0, false);
}

// --- annotations and texts ---

void FullNotation::LayoutAnnotations(int ply, LineContext* context, MoveAnnoBlock& block) {
    // Places one mark of width w, starting a new line first if it would pass the right edge. The
    // widths handed in already include a space on both sides.
    auto place = [&](int w, std::uint32_t flags) {
        if (currentX + w > width)
            BreakLine(context->indent + spaceWidth, true);
        currentX += w;
        AppendItem(ply, context, flags);
    };
    painter->SelectFont(0);
    if (block.HasEngineEval()) {
        const EvalScore evaluation = block.GetEngineEval();
        if (evaluation.kind != -1 && (evaluation.kind & 7) != 3)
            place(painter->MeasureText(FormatEngineEval(evaluation)) + 2 * spaceWidth,
                  kEngineEval | (colourMarks ? Colour(kColourBlue) : 0));
    }
    if (block.HasTime())
        place(painter->MeasureText(MoveTimeText(static_cast<std::uint32_t>(block.GetTime()))) +
                  2 * spaceWidth,
              kTime | (colourMarks ? Colour(kColourPurple) : 0));
    if (block.HasTimeControl())
        place(painter->MeasureText(block.GetTimeControl()->ToText()) + 2 * spaceWidth,
              kTimeControl | (colourMarks ? Colour(kColourPurple) : 0));
    if (plainText)
        return;
    const int iconWidth = 2 * spaceWidth + iconSize.width;
    if (block.HasArrows() || block.HasColoredSquares())
        place(iconWidth, Icon(kIconArrows));
    if (block.HasPawnStructure() || block.HasPiecePath())
        place(iconWidth, Icon(kIconStructure));
    if (block.HasVideo())
        place(iconWidth, Icon(kIconVideo));
    if (block.HasAudio())
        place(iconWidth, Icon(kIconAudio));
    if (block.HasPicture())
        place(iconWidth, Icon(kIconPicture));
    if (block.HasEmbeddedGame())
        place(iconWidth, Icon(kIconGame));
    if (block.HasCorrespondenceData())
        place(iconWidth, Icon(kIconCorrespondence));
    // Medals are 1.4 line heights wide, rounded to the nearest pixel: a line height of 12 gives
    // (168 + 5) / 10 = 17, plus the two spaces.
    if (block.HasMedals())
        place((lineHeight * 14 + 5) / 10 + 2 * spaceWidth, Icon(kIconMedal));
}

// Writes the training mark and tells whether the layout has to stop here. The mark appears outside
// training mode too; it stops the layout only in training mode and while the question is not done.
bool FullNotation::LayoutTraining(int ply, LineContext* context, MoveAnnoBlock& block) {
    if (plainText || !block.HasTraining())
        return false;
    // The holder owns the question, so it has to live as long as the pointer taken from it is
    // used.
    const std::unique_ptr<TrainingItemHolder> holder = TrainingOf(block);
    const TrainingItem* question = holder->GetItem();
    const bool done = HasItemFlag(question);
    std::uint32_t colour = 0;
    // An answered question is green, or red when its second word is below its first; an open one
    // gets no colour.
    if (done)
        colour = Colour(ItemWordB(question) < ItemWordA(question) ? kColourRed : kColourGreen);
    painter->SelectFont(5);
    const int w = painter->MeasureText(" *** ");
    if (currentX + w > width)
        BreakLine(context->indent + spaceWidth, true);
    currentX += w;
    AppendItem(ply, context, colour | kUnderline | kBold | kTrainingMark);
    return trainingMode && !done;
}

// Writes the texts before or after a move, with the marks or training question that go with them.
// Returns kStop for an open question, kModeSplit when the rest of a text must wait until after the
// variations, and otherwise the mode it was given. reserve is room in pixels to keep free behind
// the text for a closing bracket.
int FullNotation::LayoutComment(int ply, LineContext* context, int kind, int mode, int reserve) {
    MoveAnnoBlock* block = AnnotationsAt(ply);
    if (block == nullptr)
        return mode;
    const bool after = kind == kAfterMove;
    // The second part of a split comment skips the marks, which the first call already wrote.
    if (after && mode != kModeSecondPart)
        LayoutAnnotations(ply, context, *block);
    // An open question in training mode ends the layout behind the text before its move,
    // which usually asks the question.
    const bool stop = !after && LayoutTraining(ply, context, *block);

    const std::vector<SString> plain = MoveTexts(*block, kind, false);
    // The longer list has to begin with the entries of the plain one: an index at or past
    // plain.size() is what marks a text as kGameAnnoText. With 2 plain texts and 3 in all, only
    // index 2 gets the flag.
    const std::vector<SString> texts = after ? MoveTexts(*block, kind, true) : plain;
    const std::uint32_t kindFlag = after ? kTextAfter : kTextBefore;
    const std::uint32_t diagramFlag = after ? kDiagramAfter : kDiagramBefore;
    int answer = mode;
    bool split = false;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const SString& text = texts[i];
        const std::uint32_t flags = kindFlag | (i >= plain.size() ? kGameAnnoText : 0);
        const int index = static_cast<int>(i);
        // One marker per comment is honoured. Once a text was split, later texts are written
        // whole, and both passes over a split comment find the same marker.
        const int marker = diagramsInComments && !split ? DiagramMarker(text) : -1;
        const unsigned end = text.Len();
        if (mode == kModeSecondPart) {
            // Texts without the marker were written in full before the variations, so the second
            // pass leaves them out.
            if (marker < 0)
                continue;
            split = true;
            AppendItem(ply, context, diagramFlag);
            BreakLine(context->indent + spaceWidth, true);
            // Starting at marker + 1 keeps the marker character itself out of the drawn text.
            LayoutText(ply, context, text, index, flags, reserve, marker + 1, end);
            continue;
        }
        if (marker < 0) {
            LayoutText(ply, context, text, index, flags, reserve, 0, end);
            continue;
        }
        split = true;
        LayoutText(ply, context, text, index, flags, reserve, 0, static_cast<unsigned>(marker));
        if (mode == kModeVariationsFollow) {
            // The diagram and the text behind it are held back; the caller must call again with
            // kModeSecondPart or they never appear.
            answer = kModeSplit;
            continue;
        }
        AppendItem(ply, context, diagramFlag);
        BreakLine(context->indent + spaceWidth, true);
        LayoutText(ply, context, text, index, flags, reserve, marker + 1, end);
    }
    return stop ? kStop : answer;
}

// Cuts the bytes from..to of a text into pieces that fit the lines. Runs of newlines end a
// paragraph, spaces around the cuts are dropped, and every piece records its position in the text
// rather than a copy. Pieces after the first start on a new line, one space inside the context's
// indent.
void FullNotation::LayoutText(int ply, LineContext* context, const SString& text, int textIndex,
                              std::uint32_t kindFlag, int reserve, unsigned from, unsigned to) {
    painter->SelectFont(2);
    // Comments are measured as they are drawn: in their own characters, without figurines.
    const bool figurines = painter->GetFigurineMode();
    painter->SetFigurineMode(false);
    // Limits how much text is measured at a time to about one and a half lines: width 300 and 12
    // pixels for "Ka" give 75 characters, where 50 would fill the line.
    const int maxChunk = std::max(1, width * 3 / std::max(1, painter->MeasureText("Ka")));
    // The least room worth starting a longer comment in; with less left on the line, the comment
    // begins on the next one.
    const int minRoom = painter->MeasureText("ABCDEFGH");
    const int pieceIndent = context->indent + spaceWidth;
    bool firstPiece = true;
    unsigned pos = from;
    while (pos < to) {
        while (pos < to && IsNewline(text[pos]))
            ++pos;
        unsigned paragraphEnd = pos;
        while (paragraphEnd < to && !IsNewline(text[paragraphEnd]))
            ++paragraphEnd;
        while (pos < paragraphEnd && text[pos] == ' ')
            ++pos;
        while (pos < paragraphEnd) {
            // Room that must stay free behind the piece while it may still be the end of the text.
            int keep = reserve + spaceWidth;
            int rest = static_cast<int>(paragraphEnd - pos);
            int w = 0;
            bool brokeForPiece = false;
            // Ten bytes or fewer are never cut; such a piece moves to the next line as a whole if
            // it does not fit.
            if (rest > 10) {
                rest = Whole(text, pos, std::min(rest, maxChunk));
                if (firstPiece && width - currentX < minRoom)
                    BreakLine(pieceIndent, true);
                w = spaceWidth + painter->MeasureText(text, pos, static_cast<unsigned>(rest));
                while (width - currentX - keep < w && rest > 8) {
                    // From here on the piece is being cut, so a closing bracket will not follow it
                    // on this line and needs no room.
                    keep = 0;
                    const int measured = w;
                    const int before = rest;
                    // A first guess at the number of characters, taking each to be as wide as a
                    // space: 120 pixels left and a space of 6 give 20. The measurement at the end
                    // of the loop corrects it.
                    const int fit = std::max(0, (width - currentX) / spaceWidth);
                    rest = std::min(rest, fit);
                    rest = static_cast<int>(
                        FindBreak(text, pos, static_cast<unsigned>(std::max(rest, 0))));
                    const int room = width - context->indent - spaceWidth;
                    // A cut that leaves 8 bytes or fewer behind the move looks torn, so when the
                    // whole chunk would fit on a fresh line, the text starts over there.
                    // brokeForPiece allows this once per piece, and the reserve applies again
                    // because the chunk may now reach the end.
                    if (firstPiece && !brokeForPiece && rest <= 8 && rest < before &&
                        measured < room && minRoom < room) {
                        BreakLine(pieceIndent, true);
                        brokeForPiece = true;
                        rest = Whole(text, pos,
                                     std::min(static_cast<int>(paragraphEnd - pos), maxChunk));
                        keep = reserve + spaceWidth;
                    }
                    if (rest == 0) {
                        // Nothing fits behind what the line holds: go on on a fresh line.
                        if (current.empty() || brokeForPiece) {
                            // Even a line too narrow for one character must take something: with
                            // rest at 0, pos would not advance and the loop would never end.
                            rest = Whole(text, pos, 1);
                        } else {
                            BreakLine(pieceIndent, true);
                            brokeForPiece = true;
                            rest = Whole(text, pos,
                                         std::min(static_cast<int>(paragraphEnd - pos), maxChunk));
                        }
                    }
                    w = spaceWidth + painter->MeasureText(text, pos, static_cast<unsigned>(rest));
                }
            } else {
                w = spaceWidth + painter->MeasureText(text, pos, static_cast<unsigned>(rest));
            }
            // Taken before trailing spaces are trimmed, so that pos steps over them too and the
            // next piece does not begin with them.
            const unsigned consumed = static_cast<unsigned>(rest);
            while (rest > 0 && text[pos + static_cast<unsigned>(rest) - 1] == ' ') {
                --rest;
                w -= spaceWidth;
            }
            if (rest > 0 && w > 0) {
                // A keep above 0 means the piece was not cut. If it does not fit along with the
                // reserved room, it moves to the next line in one go.
                if (firstPiece && keep > 0 && currentX + w >= width - keep)
                    BreakLine(pieceIndent, true);
                currentX += w;
                pieces.push_back({static_cast<std::uint16_t>(pos), static_cast<std::uint16_t>(rest),
                                  textIndex, context});
                AppendItem(ply, context, kindFlag | kCommentFont, &pieces.back());
                firstPiece = false;
            }
            pos += consumed;
            while (pos < paragraphEnd && text[pos] == ' ')
                ++pos;
            if (pos < paragraphEnd)
                BreakLine(pieceIndent, true);
        }
        // The flag is false because the line ends with its paragraph; the breaks inside a
        // paragraph pass true, as their text runs on.
        if (paragraphEnd < to)
            BreakLine(pieceIndent, false);
        pos = paragraphEnd;
    }
    painter->SetFigurineMode(figurines);
}

// --- variations ---

bool FullNotation::HasNestedVariations(int count) {
    for (int i = 0; i < count; ++i) {
        if (ownCursor->EnterVariation(i) != 0)
            continue;
        bool found = false;
        const int end = ownCursor->GetLineLength();
        // The first move is stepped over, because the variations at its ply are the set being
        // examined, not nested ones.
        ownCursor->Forward();
        while (!found && ownCursor->GetPly() < end) {
            found = ShownVariationCount() > 0;
            const int before = ownCursor->GetPly();
            ownCursor->Forward();
            // Ends the search if Forward does not move the cursor, which would otherwise loop for
            // ever.
            if (ownCursor->GetPly() == before)
                break;
        }
        ownCursor->LeaveVariation();
        if (found)
            return true;
    }
    return false;
}

// Chooses brackets, labels and indent for a set from its level, its nesting, the number of
// variations and the label of the line it branches from. A set gets either brackets or labels,
// never both.
FullNotation::VariationSet FullNotation::MakeSet(const LineContext& parent, int count, int level,
                                                 bool nested) {
    VariationSet set;
    set.level = level;
    set.nested = nested;
    set.count = count;
    if (indentVariations) {
        // An unnested set below level 1 runs on inside its parent's paragraph and so keeps the
        // parent's indent. With spaces of 6, level 2 unnested gives 18 and level 2 nested 36,
        // capped at half the width.
        const int steps = level > 1 && !nested ? level - 1 : level;
        set.indent = std::min(3 * spaceWidth * steps, width / 2);
    }
    const std::string parentLabel(parent.label.data(),
                                  static_cast<std::size_t>(parent.LabelLength()));
    auto brackets = [&](const char* open, const char* close, std::uint32_t font) {
        set.open = open;
        set.close = close;
        set.fontFlags = font;
    };
    if (level == 1) {
        brackets("[", "]", 0);
        set.eachOwnBrackets = !labelledVariations && indentVariations;
        return set;
    }
    if (!nested) {
        brackets("(", ")", kItalic);
        return set;
    }
    if (labelledVariations) {
        // A single variation needs no label to tell it apart, and labels stop growing at four
        // characters: "a)", "a1)", "a11)", then brackets.
        if (count == 1 || parentLabel.size() >= 4) {
            brackets("(", ")", 0);
            return set;
        }
        set.labels = true;
        set.semicolonAfterEach = true;
        set.labelSuffix = ")";
        if (parentLabel.empty()) {
            set.firstCounter = 'a';
        } else {
            // The new label grows out of the parent's without its bracket: parent "b)" gives
            // "b1)", "b2)" and so on. More than 9 variations switch to letters, since the digits
            // would repeat.
            const std::size_t close = parentLabel.rfind(')');
            set.labelPrefix = parentLabel.substr(0, close);
            set.firstCounter = count > 9 ? 'A' : '1';
        }
        return set;
    }
    // The older format counts one more character per level; a label that would not fit its
    // room falls back to brackets.
    std::string prefix = parentLabel;
    const std::size_t close = prefix.rfind(')');
    if (close != std::string::npos)
        prefix.erase(close);
    // The counter and ") " add three characters to the prefix; testing for four keeps one spare
    // inside the label's room.
    if (static_cast<int>(prefix.size()) + 4 > LineContext::kLabelRoom - 1) {
        brackets("(", ")", 0);
        return set;
    }
    set.labels = true;
    set.semicolonAfterEach = true;
    set.labelPrefix = prefix;
    set.labelSuffix = ") ";
    // Level 2 counts "A) ", level 3 goes on with "A1) " and level 4 with "A1a) ", so that
    // neighbouring levels look different.
    if (level == 2)
        set.firstCounter = 'A';
    else if (level == 4)
        set.firstCounter = 'a';
    else
        set.firstCounter = count > 9 ? 'a' : '1';
    return set;
}

// Writes all variations at the cursor's ply and returns kStop if a training question ended one of
// them. LayoutVariation calls back into this method for deeper sets, and the cursor is on the
// parent line again after each variation.
int FullNotation::LayoutVariations(LineContext& parent, int count, int level, bool nested) {
    const int branchPly = ownCursor->GetPly();
    // The path can hold no further branch, so everything deeper is written as one run of plain
    // text.
    if (parent.path.IsFull()) {
        LayoutFlatVariations(branchPly, &parent, count);
        return count;
    }
    VariationSet set = MakeSet(parent, count, level, nested);
    for (int i = 0; i < count; ++i) {
        if (ownCursor->EnterVariation(i) != 0)
            break;
        LineContext context = parent;
        context.path.Push(static_cast<std::uint16_t>(branchPly), static_cast<std::uint16_t>(i));
        context.indent = set.indent;
        context.SetLabel(set.labels ? set.Label(i).c_str() : "");
        const bool last = i == count - 1;
        // Shared brackets open before the first variation and close after the last, with
        // semicolons between: two variations give "(", ";" and ")".
        const std::string open = i == 0 || set.eachOwnBrackets ? set.open : std::string();
        const std::string close =
            set.semicolonAfterEach ? ";" : (last || set.eachOwnBrackets ? set.close : ";");
        context.openBracket = {open.empty() ? '\0' : open[0], '\0'};
        context.closeText = {close[0], '\0'};
        const bool complete = LayoutVariation(set, NewContext(context), level);
        // The variation is left before completeness is checked, so that a stopped layout also
        // unwinds the cursor through every level.
        ownCursor->LeaveVariation();
        if (!complete)
            return kStop;
    }
    return count;
}

// Writes one variation that the cursor has already entered: bracket or label, moves with comments
// and inner sets, then the closing text. Returns false when a training question stops it, and then
// writes no closing text.
bool FullNotation::LayoutVariation(VariationSet& set, LineContext* context, int level) {
    // The older format switches context to a new paragraph along the way; the closing text still
    // belongs to the context the variation began with.
    LineContext* first = context;
    const int branchPly = ownCursor->GetPly();
    if (indentVariations && (set.level == 1 || set.nested))
        BreakLine(context->indent, false);
    if (context->openBracket[0] != '\0') {
        const std::uint32_t flags = set.fontFlags | kOpenBracket;
        Advance(MeasureIn(flags, SString(" ") + SString(context->openBracket.data())),
                context->indent, true);
        AppendItem(branchPly, context, flags);
    }
    if (set.labels) {
        const std::uint32_t flags =
            kLabel | kStaysOnLine | kUnderline | kBold | (colourMarks ? Colour(kColourPurple) : 0);
        Advance(MeasureIn(flags, SString(" ") + SString(context->label.data())), context->indent,
                true);
        AppendItem(branchPly, context, flags);
    }

    const bool older = !labelledVariations;
    const int start = ownCursor->GetPly();
    const int end = ownCursor->GetLineLength();
    numberNext = true;
    while (ownCursor->GetPly() < end) {
        const int ply = ownCursor->GetPly();
        const bool isFirst = ply == start;
        const bool isLast = ply == end - 1;
        // The variations at the first ply are the set this one belongs to. Counting them here
        // would lay out the same set again without end.
        const int n = isFirst ? 0 : ShownVariationCount();
        if (!isFirst)
            LayoutCollapseIcon(ply, context);
        const bool subNested = n > 0 && HasNestedVariations(n);
        int mode = kModePlain;
        // In the older format a move whose alternatives have variations themselves is held back
        // and written after them, further down.
        if (!(older && subNested)) {
            if (LayoutComment(ply, context, kBeforeMove, kModePlain, 0) == kStop)
                return false;
            std::uint32_t flags = set.fontFlags | (numberNext ? kMoveNumber : 0);
            // The first move of a labelled or nested variation is underlined as its heading, in
            // place of italics.
            if (isFirst && (labelledVariations ? set.labels : set.nested)) {
                flags = (flags & ~kItalic) | kUnderline;
                if (colourMarks)
                    flags |= Colour(kColourPurple);
            }
            const SString text = FormatMoveText(ply, numberNext);
            ApplyCriticalMark(ply, flags);
            int closeWidth = 0;
            if (isLast)
                closeWidth = MeasureIn(set.fontFlags, first->closeText.data()) + spaceWidth;
            painter->SelectFont(FontSlot(flags));
            const int w = MeasureMove(text, (flags & kBold) != 0);
            // Moves the last move down together with its bracket, so the bracket does not stand
            // alone on a line. At width 300, currentX 250, a move of 40 and a closing of 12 reach
            // 302 and break. With text behind the move, the reserve passed to LayoutComment does
            // this job.
            if (isLast && !current.empty() && !HasTextAfter(ownCursor->GetMove(ply)) &&
                currentX + w + closeWidth >= width)
                BreakLine(context->indent, true);
            Advance(w, context->indent, true);
            ApplyMoveColour(ply, context, flags);
            AppendItem(ply, context, flags);
            numberNext = false;
            mode =
                LayoutComment(ply, context, kAfterMove, n > 0 ? kModeVariationsFollow : kModePlain,
                              isLast ? closeWidth : 0);
        } else if (trainingMode && !plainText) {
            MoveAnnoBlock* block = AnnotationsAt(ply);
            if (block != nullptr && block->HasTraining() &&
                !HasItemFlag(TrainingOf(*block)->GetItem())) {
                // The move is held back, but its open question has to stop the layout before the
                // alternatives are shown, as they could give the answer away.
                LayoutComment(ply, context, kBeforeMove, kModePlain, 0);
                return false;
            }
        }
        if (n > 0) {
            if (!subNested)
                painter->SelectFont(3);
            if (LayoutVariations(*context, n, level + 1, subNested) == kStop)
                return false;
            if (subNested && indentVariations && labelledVariations && !isLast)
                BreakLine(context->indent, false);
            numberNext = true;
            if (!subNested)
                painter->SelectFont(0);
            if (mode == kModeSplit)
                LayoutComment(ply, context, kAfterMove, kModeSecondPart, 0);
        }
        if (older && subNested) {
            // The move itself follows its alternatives as one more labelled paragraph.
            const VariationSet sub = MakeSet(*context, n + 1, level + 1, true);
            LineContext paragraph = *context;
            if (indentVariations)
                paragraph.indent = std::min(context->indent + 3 * spaceWidth, width / 2);
            paragraph.SetLabel(sub.labels ? sub.Label(n).c_str() : "");
            paragraph.openBracket = {};
            context = NewContext(paragraph);
            if (indentVariations)
                BreakLine(context->indent, false);
            if (sub.labels) {
                const std::uint32_t labelFlags = kLabel | kStaysOnLine | kUnderline | kBold;
                Advance(MeasureIn(labelFlags, SString(" ") + SString(context->label.data())),
                        context->indent, true);
                AppendItem(ply, context, labelFlags);
            }
            if (LayoutComment(ply, context, kBeforeMove, kModePlain, 0) == kStop)
                return false;
            const std::uint32_t flags = kMoveNumber | kUnderline;
            const SString text = FormatMoveText(ply, true);
            painter->SelectFont(FontSlot(flags));
            Advance(MeasureMove(text, false), context->indent, true);
            AppendItem(ply, context, flags);
            LayoutComment(ply, context, kAfterMove, kModePlain, 0);
            // The rest of the line now runs inside the new label, so later sets count one level
            // deeper: after "C) " comes "C1) ".
            ++level;
        }
        ownCursor->Forward();
    }
    const std::uint32_t closeFlags = set.fontFlags | kCloseBracket;
    Advance(MeasureIn(closeFlags, first->closeText.data()), context->indent, false);
    // The closing item carries the ply past the last move, which keeps it apart from the items of
    // that move.
    AppendItem(end, first, closeFlags);
    return true;
}

// Writes the variations as a single comment text. Flat texts get negative indexes, -1 for the
// first and -2 for the second, so they cannot be confused with the texts of a move, which count
// from 0.
void FullNotation::LayoutFlatVariations(int ply, LineContext* context, int count) {
    flatTexts.push_back(FlatVariationText(count, GameBody::kMaxReadDepth));
    const SString& text = flatTexts.back();
    const int index = -static_cast<int>(flatTexts.size());
    LayoutText(ply, context, text, index, kTextAfter, 0, 0, text.Len());
}

// Builds text such as "(e4 e5 (d5) Nf3) (d4)" by walking each variation with the cursor and
// calling itself for inner sets. depthLeft bounds the recursion; sets below that depth are left
// out.
SString FullNotation::FlatVariationText(int count, int depthLeft) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (ownCursor->EnterVariation(i) != 0)
            break;
        out += "(";
        const int start = ownCursor->GetPly();
        const int end = ownCursor->GetLineLength();
        bool number = true;
        while (ownCursor->GetPly() < end) {
            const int ply = ownCursor->GetPly();
            char buffer[64] = {};
            // The buffer is zeroed and its last byte withheld from the writer, so it always ends
            // in a zero. Without a symbol table the move is empty text.
            if (symbols != nullptr)
                symbols->AppendMoveText(ownCursor->GetMove(ply), ply, number, buffer,
                                        static_cast<int>(sizeof buffer) - 1);
            if (ply != start)
                out += ' ';
            out += buffer;
            number = false;
            const int n = ply != start ? ShownVariationCount() : 0;
            if (n > 0 && depthLeft > 0) {
                out += ' ';
                out += FlatVariationText(n, depthLeft - 1).GetStr();
                // A move after a closed inner variation shows its number again, as in the normal
                // layout.
                number = true;
            }
            const int before = ownCursor->GetPly();
            ownCursor->Forward();
            if (ownCursor->GetPly() == before)
                break;
        }
        out += ")";
        if (i + 1 < count)
            out += ' ';
        ownCursor->LeaveVariation();
    }
    return SString(out.c_str());
}
