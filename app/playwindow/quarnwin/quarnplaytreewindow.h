#pragma once
// The opening-tree pane of the product's play window: QuarnPlayTreeWindow holds the header and
// result panes of the product family and a QuarnPlayTreeListWindow, which adds what the play
// window's book needs: the book's own weights of the moves in the probability columns, the
// weight and probability columns shown by the list's width, a move's weight changed from the
// keyboard (Ctrl or Alt with Up or Down) or edited in a dialog, and the tree commands that
// weed the tree and keep only the good move symbols.
#include "app/panes/tree/treelistwindow.h"
#include "app/panes/tree/treenotawindow.h"

#include <cstdint>

class QuarnPlayTreeWindow;
class QuarnTreeBottomWindow;
class QuarnTreeTopWindow;

class QuarnPlayTreeListWindow final : public TreeListWindow {
public:
    // Commands of the move and tree menus handled here.
    static constexpr unsigned long kEditWeightCommand = 503;
    static constexpr unsigned long kWeedCommand = 703;
    static constexpr unsigned long kKeepGoodSymbolsCommand = 704;
    // The prompt of the number question and the text of the weeding operation.
    static constexpr std::int32_t kMsgWeight = 937;
    static constexpr std::int32_t kMsgWeed = 618;
    // Bit 0 of the tree's book flags: the book keeps frequency classes.
    static constexpr std::uint32_t kFlagFrequencyClasses = 0x01;
    // The extra width the probability column needs beyond the weight column.
    static constexpr int kProbWidth = 50;

    explicit QuarnPlayTreeListWindow(QuarnPlayTreeWindow* pane);

    // Commands 503, 703 and 704 (see the header); false for every other command.
    bool ProcessCommand(unsigned long command);
    bool HandleFamilyCommand(unsigned long command) override { return ProcessCommand(command); }
    // The rows' probability and share columns from the weights the book gives their moves
    // (shares of 1000, shown as percentages with one decimal).
    void ComputeWeights(NotaStatistic& list);
    void FillWeightColumns(NotaStatistic& list) override { ComputeWeights(list); }
    // "Fact" shown when the list is wider than its right edge - 2, "Prob" when wider than
    // that edge + 50.
    void UpdateColumns();
    void ChooseColumns() override { UpdateColumns(); }
    // The weights the user changed are written into the tree (learn value := -weight, learn
    // flag 0x04 cleared).
    void FlushWeights() { CommitWeights(); }

    // Command 503 on the row: the weight asked (with the frequency class when the book keeps
    // classes), stored as the learn item of the position after the move; false when the row is
    // none or the user cancelled.
    bool EditWeight(int row);
    // Command 703: the weeding numbers asked, the tree weeded under a feedback operation;
    // false when cancelled or the operation could not begin.
    bool WeedTree();

private:
    QuarnPlayTreeWindow* treePane;
};

class QuarnPlayTreeWindow final : public TreeNotaWindow {
public:
    // The pane on the parent for the cursor's game and the book, with the tree settings; its
    // children made and the font taken.
    QuarnPlayTreeWindow(Window* parent, GameCursor* cursor, RtgBook* book, TreeParams& params,
                        const Font& font);
    ~QuarnPlayTreeWindow() override;

    // The weight keys (Up and Down with Ctrl or Alt), plain Up and Down move the selection;
    // every other key goes to the base pane.
    bool KeyInput(const KeyEvent& event) override;

    // The product's header, list and result panes (parent: this pane); the base's factories
    // make their children with them.
    std::unique_ptr<QuarnTreeTopWindow> CreateTopPane();
    std::unique_ptr<QuarnPlayTreeListWindow> CreateListPane();
    std::unique_ptr<QuarnTreeBottomWindow> CreateBottomPane();
    std::unique_ptr<TreeTopWindow> CreateTop() override;
    std::unique_ptr<TreeListWindow> CreateList() override;
    std::unique_ptr<TreeBottomWindow> CreateBottom() override;

    // The book the pane shows (not owned); null without one.
    RtgBook* GetBook() const { return shownBook; }
    QuarnPlayTreeListWindow* GetPlayList() const;

private:
    RtgBook* shownBook;
};
