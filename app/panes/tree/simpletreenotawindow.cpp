/*
 * Three factory overrides give the base pane its child windows, and the list among them hides both
 * weight columns and takes no extra commands.
 */
#include "app/panes/tree/simpletreenotawindow.h"

#include "app/game/tree/notastatistic.h"

bool SimpleTreeListWindow::HandleFamilyCommand(unsigned long /*command*/) {
    return false;
}

// Only rows below count are written, so an empty list is left untouched.
void SimpleTreeListWindow::FillWeightColumns(NotaStatistic& list) {
    for (int row = 0; row < list.count; ++row) {
        list.probabilities[row] = 0;
        list.percentages[row] = 0;
    }
}

void SimpleTreeListWindow::ChooseColumns() {
    SetColumnsShown(false, false);
}

SimpleTreeNotaWindow::SimpleTreeNotaWindow(Window* parent, GameCursor* cursor, RtgBook* book,
                                           TreeParams& params, const Font& font)
    : TreeNotaWindow(parent, cursor, book, params) {
    // Init has to wait for the base constructor to finish: called from there, it would miss the
    // factories overridden below.
    Init(font);
}

std::unique_ptr<TreeTopWindow> SimpleTreeNotaWindow::CreateTop() {
    return std::make_unique<SimpleTreeTopWindow>(this);
}

std::unique_ptr<TreeListWindow> SimpleTreeNotaWindow::CreateList() {
    return std::make_unique<SimpleTreeListWindow>(this);
}

std::unique_ptr<TreeBottomWindow> SimpleTreeNotaWindow::CreateBottom() {
    return std::make_unique<SimpleTreeBottomWindow>(this);
}
