#pragma once
// FullNotation: the notation of a whole game, or of the cursor's line from the cursor on: main
// line, variations with brackets, labels and indentation, texts before and after moves,
// annotation icons, engine evaluations, times and the result, broken into lines of the given
// width. It draws any line and maps a point of a line back to its move.
#include "app/chess/evalscore.h"
#include "app/chess/moveannoblock.h"
#include "app/notation/model/gamenotation.h"

#include <deque>
#include <vector>

class MoveNode;

class FullNotation : public GameNotation {
public:
    // The kinds of text of a move.
    static constexpr int kAfterMove = AnnoTypeText;
    static constexpr int kBeforeMove = AnnoTypePreText;
    // LayoutComment modes: plain, variations follow, the part after a diagram place.
    static constexpr int kModePlain = 0;
    static constexpr int kModeVariationsFollow = 1;
    static constexpr int kModeSplit = 2;
    static constexpr int kModeSecondPart = 3;
    // LayoutComment's and LayoutTraining's answer that ends the layout.
    static constexpr int kStop = -1;
    // Texts are cut to this many characters.
    static constexpr unsigned kMaxTextLength = 65534;
    // The answer of ItemAt when no item lies under the point.
    static constexpr std::uint32_t kNoItem = 16;

    // A model of the source cursor's game with the default options.
    FullNotation(std::unique_ptr<NotationPainter> painter, GameCursor& source);

    void DrawLine(int line, int originX, int originY, int scroll) override;
    void Layout(bool fromCursor) override;
    void Clear() override;
    std::uint32_t* GetScrollStep() override { return &scrollStep; }
    // Whether the source cursor's ply is beyond the ply the last layout began at.
    bool IsBehindCursor() const override;

    // --- the laid-out lines ---
    // The line, or null outside the laid-out lines.
    const NotationLine* GetLine(int line) const;
    // The comment pieces and contexts made by the last layout.
    const std::deque<LineContext>& GetContexts() const { return contexts; }

    // --- hit tests ---
    // The rectangle of the move under x (its left to its right edge, one line high); empty
    // for a missing or empty line.
    NotationRect GetItemRect(int line, int x);
    // Moves the place (line, x) to the middle of the next (previous) move; false when there is
    // none.
    bool StepToNextMove(int& line, int& x);
    bool StepToPreviousMove(int& line, int& x);
    // Puts the source cursor behind the move under the point; true when a collapse icon was
    // toggled there and the layout must be made again.
    bool ClickAt(int line, int x, bool allowToggle);
    // Where the move that led to the source cursor's position is drawn; false (outputs left
    // alone) when the cursor stands at the start or the move is not laid out.
    bool FindCurrentMove(int& line, int& x);
    // Puts both cursors behind the item under the point and answers its flags; kNoItem when
    // there is none.
    std::uint32_t ItemAt(int line, int x);
    // The text of the icon under the point; empty in plain-text mode and elsewhere.
    SString GetToolTip(int line, int x);

    // --- texts ---
    // The number of characters of a comment chunk of n characters that go on the line.
    // The cut never splits a character: it is pulled back to the start of the UTF-8 sequence
    // it would cut.
    static unsigned FindBreak(const SString& text, unsigned start, unsigned n);
    // The longest run of at most n bytes from start that ends on a character's end; the whole
    // first character when it alone is longer (so that a chunk always holds something).
    static unsigned WholeCharacters(const SString& text, unsigned start, unsigned n);
    // The text of an engine evaluation in the short or long form.
    SString FormatEngineEval(const EvalScore& evaluation) const;
    // A blank, the move (with its number when numberFlag is set or it is White's) and a blank.
    SString FormatMoveText(int ply, bool numberFlag);

    // --- options (the panes and printing set them) ---
    bool labelledVariations = true;
    bool indentVariations = true;
    bool justifyLines = false;
    bool diagramsInComments = false;
    bool trainingMode = false;
    bool collapsibleVariations = false;
    bool plainText = false;
    bool showResult = true;
    bool colourMarks = true;
    bool numberMargin = true;
    bool longEvalForm = false;
    // Which texts of a move are shown, in what order.
    TextDisplaySettings textSettings;

protected:
    // --- line building ---
    void AppendItem(int ply, LineContext* context, std::uint32_t flags,
                    CommentPiece* piece = nullptr);
    void Advance(int w, int indent, bool check);
    void BreakLine(int indent, bool justify);
    void JustifyLine(NotationLine& line, int n);
    // Stores a copy of the context and answers it.
    LineContext* NewContext(const LineContext& context);
    int MeasureMove(const SString& text, bool bold);
    // Measures a text in the font slot of the flags.
    int MeasureIn(std::uint32_t flags, const SString& text);
    void ApplyCriticalMark(int ply, std::uint32_t& flags);
    void ApplyMoveColour(int ply, LineContext*& context, std::uint32_t& flags);

    // --- layout steps ---
    int LayoutComment(int ply, LineContext* context, int kind, int mode, int reserve);
    void LayoutAnnotations(int ply, LineContext* context, MoveAnnoBlock& block);
    bool LayoutTraining(int ply, LineContext* context, MoveAnnoBlock& block);
    int LayoutVariations(LineContext& parent, int count, int level, bool nested);
    void LayoutResult(int ply, LineContext* context);
    bool HasNestedVariations(int count);

private:
    struct VariationSet;
    // The texts of one kind of a move (the game's block at kGameLevelPly), in display order,
    // cut to kMaxTextLength; the game annotation's text last when asked.
    std::vector<SString> MoveTexts(MoveAnnoBlock& block, int kind, bool withGameText);
    // The text a comment piece shows.
    SString PieceText(const NotationItem& item);
    // Lays one text out in pieces of the comment font.
    void LayoutText(int ply, LineContext* context, const SString& text, int textIndex,
                    std::uint32_t kindFlag, int reserve, unsigned from, unsigned to);
    // The annotations of the node at ply of the own cursor's line (the game's at kGameLevelPly).
    MoveAnnoBlock* AnnotationsAt(int ply);
    // The variation list of the move at the own cursor, when its variations are shown.
    int ShownVariationCount();
    bool IsCollapsed(int ply);
    // The collapse icon of a move with variations, in collapsible mode.
    void LayoutCollapseIcon(int ply, LineContext* context);
    // Lays out the main line or the cursor's line from the own cursor on; false when the
    // layout was stopped.
    bool LayoutLine(LineContext* root, bool fromCursor, std::uint32_t boldFlag);
    // Whether any main-line move has variations, texts, arrows or coloured squares.
    bool MainLineIsBold();
    // The set's brackets, labels and font.
    VariationSet MakeSet(const LineContext& parent, int count, int level, bool nested);
    // One variation of a set; false when the layout was stopped.
    bool LayoutVariation(VariationSet& set, LineContext* context, int level);
    // The variations below the deepest level a path holds, written out as one text.
    void LayoutFlatVariations(int ply, LineContext* context, int count);
    SString FlatVariationText(int count, int depthLeft);

    // --- drawing and hit tests ---
    // Puts the own cursor into the item's line (the game's start for game items); only when
    // the line differs from the one it stands in.
    void PositionAt(const NotationItem& item);
    // Where an item is drawn: the line's origin, the item's edges and top, its context's
    // indent, and whether it is the first or the only item of its line.
    struct ItemPlace {
        int origin = 0;
        int left = 0;
        int right = 0;
        int top = 0;
        int indent = 0;
        bool first = false;
        bool only = false;
    };
    void DrawItem(const NotationItem& item, const ItemPlace& place);
    void DrawIconItem(const NotationItem& item, const ItemPlace& place);
    SString IconToolTip(std::uint32_t icon, const MoveAnnoBlock* block);
    // The text a move, bracket, label or training mark draws, its leading blank included.
    SString ItemText(const NotationItem& item);
    int LeftEdge(const NotationLine& line, int index) const;
    // The index of the item where a click at x stops; -1 for a missing or empty line.
    int FindClickItem(const NotationLine& line, int x, bool& atTrainingMark) const;
    void SelectItemFont(std::uint32_t flags, std::uint32_t& current);

    std::vector<NotationLine> lines;
    std::deque<LineContext> contexts;
    std::deque<CommentPiece> pieces;
    std::vector<SString> flatTexts;
    NotationLine current;
    std::uint32_t scrollStep = 0;
    int currentX = 0;
    int spaceWidth = 5;
    NotationSize iconSize{20, 20};
    int iconOffsetX = 0;
    int iconOffsetY = 0;
    const LineContext* positionedAt = nullptr;
    // The move-number flag of the next move.
    bool numberNext = true;
};
