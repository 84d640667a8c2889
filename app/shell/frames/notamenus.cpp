/*
 * Builds the notation's two popup menus from command declarations. Each item gets its text from a
 * short-lived command object and keeps only that text and a number, so choosing an item runs
 * nothing here. Both menus end with the same pane items, which come from one shared method.
 */
#include "app/shell/frames/notamenus.h"

#include "app/shell/frames/notacommands.h"
#include "app/shell/frames/symbolmenus.h"
#include "app/shell/rzframewndcommandmgr.h"

namespace {

// The menus' own numbers of two items, which the kernel runs.
constexpr CommandDeclaration kVariationColorItem =
    NotaCommands::kAnnoVariationColor.WithNumber(626);
constexpr CommandDeclaration kDiagramItem = NotaCommands::kAnnoDiagram.WithNumber(627);

// A described command that only gives the menu its text; the frame runs the game command.
class MenuTextCommand : public AppCommand {
public:
    explicit MenuTextCommand(const CommandDeclaration& declaration) : AppCommand(declaration) {}
    // Returning false reports that nothing was done; the object exists for its text, not to be
    // run.
    bool Execute() override { return false; }
};

} // namespace

void NotaMenu::AppendCommand(const CommandDeclaration& declaration) {
    // The temporary command is gone after this statement; the item is left with the number and the
    // text.
    AppendItem(declaration.command, MenuTextCommand(declaration).GetMenuText());
}

void NotaMenu::AppendPaneItems() {
    AppendCommand(NotaCommands::kNotaShowMaterial);
    AppendCommand(NotaCommands::kNotaShowPosTutor);
    AppendCommand(NotaCommands::kNotaChooseFont);
    AddSeparator();
    AppendCommand(NotaCommands::kNotaCloseWindow);
}

ChangeNotaMenu::ChangeNotaMenu() {
    AppendCommand(NotaCommands::kDeleteVariation);
    AppendCommand(NotaCommands::kPromoteVariation);
    AppendCommand(NotaCommands::kDeleteRemainingMoves);
    AppendCommand(NotaCommands::kDeletePreviousMoves);
    AppendCommand(NotaCommands::kAnnoDeleteAll);
    AppendCommand(NotaCommands::kAnnoDeleteColor);
    AppendCommand(NotaCommands::kAnnoDeleteQuarn);
    AddSeparator();
    AppendCommand(NotaCommands::kAnnoPretext);
    AppendCommand(NotaCommands::kAnnoPosttext);
    auto marks = std::make_unique<MarksMenu>();
    auto evals = std::make_unique<EvalsMenu>();
    auto prefixes = std::make_unique<PrefixsMenu>();
    // The plain pointers are taken before the moves below, which leave the unique_ptrs empty. They
    // stay usable only as long as this menu keeps its submenus.
    marksSubMenu = marks.get();
    evalsSubMenu = evals.get();
    prefixesSubMenu = prefixes.get();
    AddSubMenu(std::move(marks), MarksMenu::kTitle);
    AddSubMenu(std::move(evals), EvalsMenu::kTitle);
    AddSubMenu(std::move(prefixes), PrefixsMenu::kTitle);
    // These two items use the renumbered copies, 626 and 627, since the declarations themselves
    // carry 415 and 0.
    AppendCommand(kVariationColorItem);
    AppendCommand(kDiagramItem);
    AddSeparator();
    AppendPaneItems();
}

NavigateNotaMenu::NavigateNotaMenu() {
    AppendPaneItems();
}
