#pragma once
// The product family of the opening-tree pane: its list shows the "Fact" column of the user's
// weights, which the user edits. The probability columns and the further commands of the
// product's list come with the play window.
#include "app/panes/tree/treebottomwindow.h"
#include "app/panes/tree/treelistwindow.h"
#include "app/panes/tree/treenotawindow.h"
#include "app/panes/tree/treetopwindow.h"

class QuarnTreeTopWindow final : public TreeTopWindow {
public:
    using TreeTopWindow::TreeTopWindow;
};

class QuarnTreeListWindow final : public TreeListWindow {
public:
    using TreeListWindow::TreeListWindow;
    // No further commands yet: false.
    bool HandleFamilyCommand(unsigned long command) override;
    // Probability and percentage 0 in every row.
    void FillWeightColumns(NotaStatistic& list) override;
    // "Fact" shown, "Prob" not.
    void ChooseColumns() override;
};

class QuarnTreeBottomWindow final : public TreeBottomWindow {
public:
    using TreeBottomWindow::TreeBottomWindow;
};

class QuarnTreeNotaWindow final : public TreeNotaWindow {
public:
    // The pane with its children made and the font taken (Init).
    QuarnTreeNotaWindow(Window* parent, GameCursor* cursor, RtgBook* book, TreeParams& params,
                        const Font& font);

    std::unique_ptr<TreeTopWindow> CreateTop() override;
    std::unique_ptr<TreeListWindow> CreateList() override;
    std::unique_ptr<TreeBottomWindow> CreateBottom() override;
};
