#pragma once
// TreeNotaWindow: the opening-tree pane. For the game's current position it lists every move
// the open book's position tree knows, with the statistics of the games behind it; below them
// the game's own moves the tree lacks. A click plays a move, the keys step through the tree,
// and the user's marks and weights of a move are written into the tree. The pane owns its data
// and three child windows (header, list, result pane) which its product family makes through
// the factories; it draws only the separators between them.
#include "app/core/events/appeventbus.h"
#include "app/game/tree/bookmovelist.h"
#include "app/game/tree/notastatistic.h"
#include "app/panes/tree/treecolumns.h"
#include "framework/base/link.h"
#include "framework/draw/font.h"
#include "framework/window/window.h"

#include <cstdint>
#include <memory>

class ChessPosition;
class GameCursor;
class NotationSymbols;
class PositionTree;
class RtgBook;
class ScrollBar;
class Texture;
class TreeBottomWindow;
class TreeListWindow;
class TreeParams;
class TreeTopWindow;

class TreeNotaWindow : public Window, public AppEventBusDevice {
public:
    // Sections of the list.
    static constexpr int kSectionNone = 1;
    static constexpr int kSectionTree = 2;
    static constexpr int kSectionGame = 3;
    static constexpr int kSectionRetro = 4;
    // Below this height the pane drops its result pane.
    static constexpr int kMinHeightWithResults = 200;
    // Width of the separators and of the scroll bar.
    static constexpr int kSeparatorWidth = 2;
    static constexpr int kScrollBarWidth = 20;
    // Display flag bit that allows navigation and editing.
    static constexpr std::uint32_t kNavigationFlag = 0x40;
    // The application events that ask tree panes to refresh, and to check that their book is
    // still open.
    static constexpr int kRefreshEvent = 25;
    static constexpr int kBooksChangedEvent = 23;

    // A pane on the parent for the cursor's game (not owned, may be null) and the book (not
    // owned, may be null), reading and writing the tree settings (not owned). Init follows.
    TreeNotaWindow(Window* parent, GameCursor* cursor, RtgBook* book, TreeParams& params);
    ~TreeNotaWindow() override;

    // Second step: makes the header and list through the factories, the result pane when
    // "BottomWin" asks for it, and takes the font.
    void Init(const Font& font);

    // Recomputes the data, then draws the separators.
    void Paint(const CRectangle& area) override;
    // Lays out header, list, scroll bar and result pane (see kMinHeightWithResults).
    void Resize() override;
    // With navigation allowed: down for a delta of 0 or less, else up; handled.
    bool MouseWheel(const MouseEvent& event) override;
    // With navigation allowed: UP and DOWN move the selection, LEFT steps back, RIGHT plays
    // the selected move, HOME goes to the start, END to the tree's end of the line.
    bool KeyInput(const KeyEvent& event) override;
    // Refreshes on event 25; on event 23 a book the book manager no longer lists is reported.
    void OnAppEvent(AppEvent& event) override;

    // The factories of the product family: each makes a new child of its own kind on the pane.
    virtual std::unique_ptr<TreeTopWindow> CreateTop() = 0;
    virtual std::unique_ptr<TreeListWindow> CreateList() = 0;
    virtual std::unique_ptr<TreeBottomWindow> CreateBottom() = 0;

    // Recomputes the lists and redraws the list, the totals and the result pane; false without
    // a tree.
    bool Refresh();
    // Takes the book (not owned, may be null) and its tree, then refreshes.
    void SetBook(RtgBook* book);
    // Follows another cursor (not owned, may be null), then refreshes.
    void SetCursor(GameCursor* cursor);
    // The background of the pane and its children from the texture's colour (BackgroundOf).
    void SetTexture(const Texture& texture);
    // The texture's colour with each channel 5 % brighter, at most 255.
    static Color BackgroundOf(const Texture& texture);
    // The pane's font, handed to the children; the row height follows it.
    void SetFont(const Font& font);
    // The font dialog on the pane's font; on OK the pane takes it, the chess settings keep it as
    // "TreeFnt" and the pane is laid out and refreshed. False when cancelled.
    bool ChooseFont();
    // Deletes the result pane and, when on, makes it again; "BottomWin" := on; lays out.
    void ShowBottom(bool on);
    // The tree options dialog; after OK the pane takes the result pane as "BottomWin" says,
    // measures its rows and columns again for "Next" and "Elos", lays out, refreshes and
    // answers true. False after Cancel or without a tree, with nothing changed.
    bool ApplySettings();
    // Navigation and editing are allowed by bit 0x40.
    void SetDisplayFlags(std::uint32_t flags);
    // Whether the tree is of the position's variant and open for writing, and editing has not
    // ended.
    bool IsTreeWritable() const;
    // From now on the tree counts as not writable.
    void EndEditing() { editingEnded = true; }
    // Adds the game's last move to the tree: the position (and the one before) when missing,
    // the move to the earlier position's moves, and a green mark after it.
    void LearnCurrentMove();
    // With navigation allowed, learning on and a tree: every position of the game's line (and,
    // with "InclVars", of its variations from the cursor on) goes into the tree with the move
    // played from it; true when it ran.
    bool LearnGame();
    // Learning: the owner adds each move played to the tree (LearnCurrentMove).
    bool IsLearning() const { return learning; }
    void SetLearning(bool on) { learning = on; }
    // Gives the result pane the row of the section.
    void ShowRowResult(int section, int row);
    // Plays the tree move (or the game move) of the row: a step forward when the game goes on
    // with it, entering a variation that starts with it, else a new move: handed to on-new-move
    // when asked by the mouse, inserted as a variation otherwise. False when it did not run.
    bool PlayTreeMove(int row, bool byMouse);
    bool PlayGameMove(int row, bool byMouse);
    // With "Next": plays the tree move of the row, then its reply of the given index.
    bool PlayMovePair(int row, int reply, bool byMouse);
    // Plays the move of a retro row backwards: one step back when it is the move that led here,
    // else the game restarts from the position before it (structure changed). False when it did
    // not run.
    bool PlayRetroMove(int row);
    // One move back (the list's selection mark hidden); at the start, the first retro move is
    // taken back instead. False when nothing moved.
    bool StepBack();
    // To the start of the game.
    void GoToStart();
    // To the last position of the line that the tree still holds.
    void GoToTreeEnd();
    // Whether the callbacks run after the pane changed the game's move tree.
    bool IsStructureChanged() const { return structureChanged; }

    // The lists of the current position.
    const NotaStatisticEx& GetTreeMoves() const { return treeMoves; }
    const NotaStatisticEx& GetGameMoves() const { return gameMoves; }
    const NotaStatisticEx& GetRetroMoves() const { return retroMoves; }
    const StatisticItem& GetTotals() const { return totals; }
    const BookMoveList& GetMoveMarks() const { return moveMarks; }
    PositionTree* GetPositionTree() const { return tree; }
    GameCursor* GetCursor() const { return cursor; }
    TreeParams& GetParams() const { return params; }
    TreeListWindow* GetList() const { return list.get(); }
    TreeTopWindow* GetTop() const { return top.get(); }
    TreeBottomWindow* GetBottom() const { return bottom.get(); }
    const TreeColumns& GetColumns() const { return columns; }
    int GetRowHeight() const { return rowHeight; }
    int GetSortKey() const { return sortKey; }
    // Sets the sort key (0-6) after the list committed its weights; refreshes.
    void SetSortKey(int key);
    bool IsNavigationAllowed() const { return navigationAllowed; }
    // While the pane plays a move into the game.
    bool IsBusy() const { return busy; }
    bool AreWeightsEnabled() const { return weightsEnabled; }
    // The side of the current position (0 White, 1 Black).
    int GetSideToMove() const;
    // The move text of a row's move with its move number for the cursor's ply, in letters.
    SString NumberedMoveText(const MoveNode& move) const;
    // The same for a reply to the move, numbered for the ply after it.
    SString NumberedReplyText(const MoveNode& move, const MoveNode& reply) const;
    // Writes the weight item of the position the move leads to; false when it cannot.
    bool WriteWeightItem(const MoveNode& move, const QuarnItem& item);
    // Writes the position symbol of the position the move leads to, then refreshes.
    bool WriteSymbolItem(const MoveNode& move, const EvalItem& item);
    // Stores the moves with their symbols for the current position, then refreshes.
    bool WriteMoveMarks(const BookMoveList& marks);
    // Writes the tree's pending records, reopens its files and refreshes; false without a tree
    // or when the pending records could not be written.
    bool ReopenTree();
    // Deletes the position the move leads to and the moves to it (with branch, everything
    // reachable from it too), then refreshes; false when the tree refused.
    bool DeleteTarget(const MoveNode& move, bool branch);

    // Called with the pane after it moved the cursor; with each move it stepped onto or
    // inserted; with a clicked move the game does not hold; with every mouse press.
    Link onChanged;
    Link onMove;
    Link onNewMove;
    Link onMouse;
    // The owner's answers to the menu's "close book" and "close pane" commands.
    Link onCloseBook;
    Link onClosePane;
    // The owner's answer to the menu's first tree command: the window's product hook.
    Link onProductHook;

protected:
    Font paneFont;

private:
    void Recompute();
    // The position after the move from the current one; null without a tree and position.
    std::unique_ptr<ChessPosition> PositionAfter(const MoveNode& move) const;
    void QueryTree(const ChessPosition& position);
    // The weights the book gives the list's moves (0-1000; 0 for moves it does not play).
    void FillBookWeights(const ChessPosition& position, NotaStatistic& target);
    void QueryInto(const ChessPosition& position, const BookMoveList& marks, NotaStatistic& target,
                   BookMoveList* subLists);
    void FillGameMoves();
    void FillRetroMoves(const ChessPosition& position);
    bool PlayMove(const MoveNode& move, bool byMouse);
    bool EnterVariationWith(const MoveNode& move);
    void CallChanged();
    void LearnPosition(GameCursor& at);
    void LearnLine(GameCursor& at);
    bool ProbeOrAdd(const ChessPosition& position, BookMoveList& moves);
    void Layout();

    TreeParams& params;
    GameCursor* cursor;
    RtgBook* book;
    PositionTree* tree = nullptr;
    std::unique_ptr<TreeTopWindow> top;
    std::unique_ptr<TreeListWindow> list;
    std::unique_ptr<ScrollBar> scrollBar;
    std::unique_ptr<TreeBottomWindow> bottom;
    std::unique_ptr<NotationSymbols> formatter;
    NotaStatisticEx treeMoves;
    NotaStatisticEx retroMoves;
    NotaStatisticEx gameMoves;
    StatisticItem totals;
    BookMoveList moveMarks;
    TreeColumns columns;
    int rowHeight = 20;
    int headerHeight = 0;
    int lowerSeparator = 0;
    bool weightsEnabled = true;
    bool structureChanged = false;
    int sortKey = 0;
    bool busy = false;
    bool navigationAllowed = true;
    bool editingEnded = false;
    bool learning = false;
};

// Equality of two moves of this pane: the squares and the special byte, and the promotion when
// the special byte marks a promotion.
bool SameTreeMove(const MoveNode& a, const MoveNode& b);
