#pragma once
// TreeListWindow: the move list of the opening-tree pane. It draws the tree moves with their
// statistics, one empty row, the game's own moves, then the moves into the position; it keeps
// the selection, turns clicks into moves of the pane, and holds the weights the user edits
// until the pane commits them. The product family fills the weight and probability columns
// and decides whether they are shown.
#include "framework/window/window.h"

#include <array>
#include <cstdint>

class BookMoveList;
class MoveNode;
class NotaStatistic;
class NotaStatisticEx;
class StatisticItem;
class TreeNotaWindow;

class TreeListWindow : public Window {
public:
    // The context menu a right click opens: the tree's menu (no move clicked), the menu of the
    // clicked move (a writable tree and editing allowed), or none (a beep).
    enum class MenuKind { kTree, kMove, kRefused };

    // The bounds of an edited weight.
    static constexpr int kMinWeight = -125;
    static constexpr int kMaxWeight = 125;
    // The top of the tree section.
    static constexpr int kTreeTop = 5;
    // Menu commands: the user's two marks of the clicked move, and the sort keys 0-3.
    // Move symbols (201-209) and position symbols (101-116) of the clicked move.
    static constexpr unsigned long kFirstMoveSymbolCommand = 201;
    static constexpr unsigned long kLastMoveSymbolCommand = 209;
    static constexpr unsigned long kFirstPositionSymbolCommand = 101;
    static constexpr unsigned long kLastPositionSymbolCommand = 116;
    // Deleting the position the clicked move reaches, or its whole branch.
    static constexpr unsigned long kDeleteMoveCommand = 504;
    static constexpr unsigned long kDeleteBranchCommand = 505;
    static constexpr std::int32_t kMsgDeleteMove = 476;
    static constexpr std::int32_t kMsgDeleteBranch = 1048;
    static constexpr unsigned long kMarkGreenCommand = 501;
    static constexpr unsigned long kMarkRedCommand = 502;
    // The first tree command: the owning window's product hook, with editing allowed.
    static constexpr unsigned long kProductHookCommand = 701;
    // Writing the tree's pending records and reopening its files, after a question.
    static constexpr unsigned long kReopenCommand = 702;
    static constexpr std::int32_t kMsgReopen = 410;
    // Learning: the whole game, and the switch that adds each move played.
    static constexpr unsigned long kLearnGameCommand = 705;
    static constexpr unsigned long kLearningCommand = 707;
    // The tree options dialog and the font dialog of the pane.
    static constexpr unsigned long kOptionsCommand = 706;
    static constexpr unsigned long kFontCommand = 708;
    // Closing the book, and the pane that holds the tree.
    static constexpr unsigned long kCloseBookCommand = 709;
    static constexpr unsigned long kClosePaneCommand = 710;
    static constexpr unsigned long kFirstSortCommand = 801;
    static constexpr unsigned long kLastSortCommand = 804;

    // A child of the pane (not owned).
    explicit TreeListWindow(TreeNotaWindow* pane);

    // The background, the three sections and the selection.
    void Paint(const CRectangle& area) override;
    // The edit weights copied from the tree list; offset 0; the family chooses its columns.
    void Resize() override;
    // With editing allowed, a click in the move column selects the row and (unless right
    // button) plays its move with the mouse flag.
    void MouseButtonDown(const MouseEvent& event) override;
    // The context menu for the clicked row (-1 for none).
    MenuKind MenuFor(int row) const;
    // The symbol, mark, delete, learning and sort commands; others go to HandleFamilyCommand.
    bool ProcessMenuCommand(unsigned long command) override;

    // Further commands of the family; false when not handled.
    virtual bool HandleFamilyCommand(unsigned long command) = 0;
    // Fills the weight and probability columns of a list after each query.
    virtual void FillWeightColumns(NotaStatistic& list) = 0;
    // Decides whether the "Fact" and "Prob" columns are shown.
    virtual void ChooseColumns() = 0;

    // The lists the list draws (the pane's, not owned): the book's moves, the moves into the
    // position and the game's own moves; none shows empty sections.
    void SetLists(const NotaStatisticEx& tree, const NotaStatisticEx& retro,
                  const NotaStatisticEx& game);
    // The book's marks of the position's moves (not owned): moves outside them are grey.
    void SetMoveMarks(const BookMoveList& marks) { moveMarks = &marks; }
    const NotaStatisticEx& TreeMoves() const { return ListOrEmpty(treeList); }
    const NotaStatisticEx& RetroMoves() const { return ListOrEmpty(retroList); }
    const NotaStatisticEx& GameMoves() const { return ListOrEmpty(gameList); }
    const BookMoveList& MoveMarks() const;

    // The list's own font: the pane's face at most 24 pixels high.
    void SetFont(const Font& font);
    // Selects the row of the section, scrolls it into view and shows it in the result pane.
    void Select(int section, int row);
    // One row down (step > 0) or up, wrapping over the non-empty sections.
    void MoveSelection(int step);
    // Changes the selected tree row's edit weight (added to it when relative), clamped to
    // -125..125; false when nothing changed.
    bool ChangeWeight(int value, bool relative);
    // Writes every changed weight into the tree (user flag 0x04 cleared).
    void CommitWeights();
    // Toggles one of the user's marks (0x80 or 0x40) of the row's move, dropping the other
    // flags but the star, writes it and refreshes the pane; false when it cannot.
    bool ToggleMark(int row, std::uint8_t bit);
    // ToggleMark on the selected tree row when editing is allowed and the book lists its move.
    bool MarkSelected(std::uint8_t bit);
    // The content height and scroll state after a refresh.
    void RecomputeScroll();
    // Offset 0 and the edit weights copied from the tree list.
    void ResetWeights();
    // The selection is not drawn until the next selection.
    void HideSelection() { selectionShown = false; }
    void SetEditingAllowed(bool allowed) { editingAllowed = allowed; }
    bool IsEditingAllowed() const { return editingAllowed; }

    // The row a mouse press hit last (the menu commands act on it); -1 for none.
    int GetClickedRow() const { return clickedRow; }
    void SetClickedRow(int row) { clickedRow = row; }
    // The move cell of a row: the numbered move with its move and position symbols (none in
    // the edition's reduced display); with `after`, the row is a reply to that move of the
    // current position.
    SString MoveCellText(const NotaStatistic& moves, int row,
                         const MoveNode* after = nullptr) const;
    // The edition's reduced display: no move or position symbols, no move colours and no
    // "[%]" values.
    static bool IsReducedDisplay();
    int GetSelectedSection() const { return selectedSection; }
    int GetSelectedRow() const { return selectedRow; }
    int GetEditWeight(int row) const { return editWeights.at(static_cast<std::size_t>(row)); }
    int GetContentHeight() const { return contentHeight; }
    bool ShowsFact() const { return showFact; }
    bool ShowsProb() const { return showProb; }

protected:
    TreeNotaWindow* GetPane() const { return pane; }
    void SetColumnsShown(bool fact, bool prob) {
        showFact = fact;
        showProb = prob;
    }

private:
    int DrawTreeRows(int y, int& proposedSection, int& proposedRow);
    // The tree row's move colour: grey outside the move marks, then the red mark, the book's
    // own mark (blue) and the green mark.
    Color MoveColour(const NotaStatisticEx& moves, int row) const;
    void DrawStatistics(const NotaStatistic& moves, int row, int y);
    int SectionTop(int section) const;
    void CopyWeights();
    void ShowContextMenu(const MouseEvent& event);
    void ClickMoveColumn(const MouseEvent& event);
    void ClickReply(const MouseEvent& event);
    void DrawReplies(int row, int y);
    // The games of a move and, when there are any, its score in per cent for the side (0 White,
    // 1 Black; White with "WSide"): the score the width of the N column right of the count.
    void DrawCountAndScore(const StatisticItem& s, int side, const Point& at);
    int ReplyStep() const;
    bool SetMoveSymbol(int row, std::uint8_t symbol);
    bool SetPositionSymbol(int row, std::uint8_t symbol);
    bool DeleteTarget(int row, bool branch);

    static const NotaStatisticEx& ListOrEmpty(const NotaStatisticEx* list);

    TreeNotaWindow* pane;
    const NotaStatisticEx* treeList = nullptr;
    const NotaStatisticEx* retroList = nullptr;
    const NotaStatisticEx* gameList = nullptr;
    const BookMoveList* moveMarks = nullptr;
    int selectedSection = 1;
    int selectedRow = 0;
    bool selectionShown = false;
    std::array<int, 40> editWeights{};
    int contentHeight = 0;
    int offset = 0;
    int clickedRow = -1;
    bool editingAllowed = true;
    bool weightsChanged = false;
    bool showFact = false;
    bool showProb = false;
};
