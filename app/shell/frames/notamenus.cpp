#include "app/shell/frames/notamenus.h"

#include "app/shell/frames/symbolmenus.h"
#include "app/shell/rzframewndcommandmgr.h"

namespace {

// The notation's commands, as the game commands of these numbers describe themselves.
constexpr NotaMenuItem kDeleteVariation{"DeleteVariation", 40051, 1275, 1276, 63, false};
constexpr NotaMenuItem kPromoteVariation{"PromoteVariation", 40052, 1277, 1278, 64, false};
constexpr NotaMenuItem kDeleteRemainingMoves{"DeleteRemainingMoves", 618, 2860, 2861, 124, false};
constexpr NotaMenuItem kDeletePreviousMoves{"DeletePreviousMoves", 617, 2862, 2863, 125, false};
constexpr NotaMenuItem kAnnoDeleteAll{"AnnoDeleteAll", 40047, 1229, 1230, 41, false};
constexpr NotaMenuItem kAnnoDeleteColor{"AnnoDeleteColor", 40320, 1231, 1232, 42, false};
constexpr NotaMenuItem kAnnoDeleteQuarn{"AnnoDeleteQuarn", 40321, 1233, 1234, 43, false};
constexpr NotaMenuItem kAnnoPretext{"AnnoPretext", 40045, 1241, 1242, 47, true};
constexpr NotaMenuItem kAnnoPosttext{"AnnoPosttext", 40046, 1239, 1240, 46, true};
constexpr NotaMenuItem kAnnoVariationColor{"AnnoVariationColor", 626, 2858, 2859, 126, true};
constexpr NotaMenuItem kAnnoDiagram{"AnnoDiagram", 627, 2853, 2854, 123, false};
constexpr NotaMenuItem kNotaShowMaterial{"NotaShowMaterial", 628, 2866, 2867, 128, false};
constexpr NotaMenuItem kNotaShowPosTutor{"NotaShowPosTutor", 629, 3208, 3209, 135, false};
constexpr NotaMenuItem kNotaChooseFont{"NotaChooseFont", 631, 2868, 2869, 130, true};
constexpr NotaMenuItem kNotaCloseWindow{"NotaCloseWindow", 632, 2870, 2871, 131, false};

// A described command that only gives the menu its text; the frame runs the game command.
class MenuTextCommand : public AppCommand {
public:
    explicit MenuTextCommand(const NotaMenuItem& item)
        : AppCommand(item.name, item.number, item.text, item.toolTip, item.key, item.ellipsis) {}
    bool Execute() override { return false; }
};

} // namespace

void NotaMenu::AppendCommand(const NotaMenuItem& item) {
    AppendItem(item.number, MenuTextCommand(item).GetMenuText());
}

void NotaMenu::AppendPaneItems() {
    AppendCommand(kNotaShowMaterial);
    AppendCommand(kNotaShowPosTutor);
    AppendCommand(kNotaChooseFont);
    AddSeparator();
    AppendCommand(kNotaCloseWindow);
}

ChangeNotaMenu::ChangeNotaMenu() {
    AppendCommand(kDeleteVariation);
    AppendCommand(kPromoteVariation);
    AppendCommand(kDeleteRemainingMoves);
    AppendCommand(kDeletePreviousMoves);
    AppendCommand(kAnnoDeleteAll);
    AppendCommand(kAnnoDeleteColor);
    AppendCommand(kAnnoDeleteQuarn);
    AddSeparator();
    AppendCommand(kAnnoPretext);
    AppendCommand(kAnnoPosttext);
    auto marks = std::make_unique<MarksMenu>();
    auto evals = std::make_unique<EvalsMenu>();
    auto prefixes = std::make_unique<PrefixsMenu>();
    marksSubMenu = marks.get();
    evalsSubMenu = evals.get();
    prefixesSubMenu = prefixes.get();
    AddSubMenu(std::move(marks), MarksMenu::kTitle);
    AddSubMenu(std::move(evals), EvalsMenu::kTitle);
    AddSubMenu(std::move(prefixes), PrefixsMenu::kTitle);
    AppendCommand(kAnnoVariationColor);
    AppendCommand(kAnnoDiagram);
    AddSeparator();
    AppendPaneItems();
}

NavigateNotaMenu::NavigateNotaMenu() {
    AppendPaneItems();
}
