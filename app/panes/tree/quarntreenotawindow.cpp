/*
 * Supplies the pane's own header, list and result windows through three factory overrides, with a
 * list that keeps the weight column in view but sets its probability figures to zero.
 */
#include "app/panes/tree/quarntreenotawindow.h"

#include "app/game/tree/notastatistic.h"

bool QuarnTreeListWindow::HandleFamilyCommand(unsigned long /*command*/) {
    return false;
}

void QuarnTreeListWindow::FillWeightColumns(NotaStatistic& list) {
    for (int row = 0; row < list.count; ++row) {
        list.probabilities[row] = 0;
        list.percentages[row] = 0;
    }
}

void QuarnTreeListWindow::ChooseColumns() {
    SetColumnsShown(true, false);
}

QuarnTreeNotaWindow::QuarnTreeNotaWindow(Window* parent, GameCursor* cursor, RtgBook* book,
                                         TreeParams& params, const Font& font)
    : TreeNotaWindow(parent, cursor, book, params) {
    // Runs here and not in the base constructor, because virtual calls made there would not reach
    // this class's Create overrides.
    Init(font);
}

std::unique_ptr<TreeTopWindow> QuarnTreeNotaWindow::CreateTop() {
    return std::make_unique<QuarnTreeTopWindow>(this);
}

std::unique_ptr<TreeListWindow> QuarnTreeNotaWindow::CreateList() {
    return std::make_unique<QuarnTreeListWindow>(this);
}

std::unique_ptr<TreeBottomWindow> QuarnTreeNotaWindow::CreateBottom() {
    return std::make_unique<QuarnTreeBottomWindow>(this);
}
