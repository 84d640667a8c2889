#pragma once
// The simple family of the opening-tree pane: a pane whose factories make the simple header,
// list and result pane. The simple list shows no weight or probability columns and handles no
// commands beyond the list's own.
#include "app/panes/tree/treebottomwindow.h"
#include "app/panes/tree/treelistwindow.h"
#include "app/panes/tree/treenotawindow.h"
#include "app/panes/tree/treetopwindow.h"

class SimpleTreeTopWindow final : public TreeTopWindow {
public:
    using TreeTopWindow::TreeTopWindow;
};

class SimpleTreeListWindow final : public TreeListWindow {
public:
    using TreeListWindow::TreeListWindow;
    // No further commands: false.
    bool HandleFamilyCommand(unsigned long command) override;
    // Probability and percentage 0 in every row.
    void FillWeightColumns(NotaStatistic& list) override;
    // Neither "Fact" nor "Prob".
    void ChooseColumns() override;
};

class SimpleTreeBottomWindow final : public TreeBottomWindow {
public:
    using TreeBottomWindow::TreeBottomWindow;
};

class SimpleTreeNotaWindow final : public TreeNotaWindow {
public:
    // The pane with its children made and the font taken (Init).
    SimpleTreeNotaWindow(Window* parent, GameCursor* cursor, RtgBook* book, TreeParams& params,
                         const Font& font);

    std::unique_ptr<TreeTopWindow> CreateTop() override;
    std::unique_ptr<TreeListWindow> CreateList() override;
    std::unique_ptr<TreeBottomWindow> CreateBottom() override;
};
