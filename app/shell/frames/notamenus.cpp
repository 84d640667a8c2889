#include "app/shell/frames/notamenus.h"

#include "app/shell/commands/notationcommands.h"
#include "app/shell/frames/symbolmenus.h"

void NotaMenu::AppendCommand(const Command& command) {
    AppendItem(command.GetCommandId(), command.GetMenuText());
}

void NotaMenu::AppendPaneItems() {
    AppendCommand(NotaShowMaterialCmd());
    AppendCommand(NotaShowPosTutorCmd());
    AppendCommand(NotaChooseFontCmd());
    AddSeparator();
    AppendCommand(NotaCloseWindowCmd());
}

ChangeNotaMenu::ChangeNotaMenu() {
    AppendCommand(DeleteVariationCmd());
    AppendCommand(PromoteVariationCmd());
    AppendCommand(DeleteRemainingMovesCmd());
    AppendCommand(DeletePreviousMovesCmd());
    AppendCommand(AnnoDeleteAllCmd());
    AppendCommand(AnnoDeleteColorCmd());
    AppendCommand(AnnoDeleteQuarnCmd());
    AddSeparator();
    AppendCommand(AnnoPretextCmd());
    AppendCommand(AnnoPosttextCmd());
    auto marks = std::make_unique<MarksMenu>();
    auto evals = std::make_unique<EvalsMenu>();
    auto prefixes = std::make_unique<PrefixsMenu>();
    marksSubMenu = marks.get();
    evalsSubMenu = evals.get();
    prefixesSubMenu = prefixes.get();
    AddSubMenu(std::move(marks), MarksMenu::kTitle);
    AddSubMenu(std::move(evals), EvalsMenu::kTitle);
    AddSubMenu(std::move(prefixes), PrefixsMenu::kTitle);
    AppendCommand(AnnoVariationColorCmd());
    AppendCommand(SetOrRemoveDiagramCmd());
    AddSeparator();
    AppendPaneItems();
}

NavigateNotaMenu::NavigateNotaMenu() {
    AppendPaneItems();
}
