/*
 * Offers five board designs as radio buttons and turns the chosen button into a design kind. The
 * order of kDesigns ties both ends together: it gives the captions, the preselected button and the
 * meaning of the index that comes back. The chooser only yields a kind; ApplyBoardDesign, a
 * separate call, changes the settings and announces it.
 */
#include "app/gamewindow/gamewin/boarddesignchooser.h"

#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/items/choicevariables.h"
#include "app/dialogs/options/variablehierarchy.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/shell/rzframewinmgr.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// The chooser's title: "Board Design".
constexpr std::int32_t kTitleText = 1245;

// The designs in the chooser's order: their kind and their catalog name.
struct DesignEntry {
    std::int32_t kind;
    std::int32_t text;
};
constexpr DesignEntry kDesigns[] = {
    {0, 1197},                           // the edition's own
    {BoardParams::kElegantDesign, 1205}, //
    {BoardParams::kWoodDesign, 1203},    //
    {BoardParams::kMarbleDesign, 1201},  //
    {BoardParams::kMetalDesign, 1199},   //
};

// The same name adds, focuses and reads the choice, so the three uses cannot drift apart.
const SString& ChoiceName() {
    static const SString name("Design");
    return name;
}

} // namespace

bool RunBoardDesignChooser(std::int32_t& kind) {
    std::vector<SString> names;
    for (const DesignEntry& design : kDesigns)
        names.push_back(GetPlainMessageText(design.text));
    const auto* current =
        std::find_if(std::begin(kDesigns), std::end(kDesigns),
                     [kind](const DesignEntry& entry) { return entry.kind == kind; });
    // The wood kind stands third and gives index 2; a kind missing from the table gives 0, the
    // first button.
    const auto index = static_cast<std::int32_t>(
        current == std::end(kDesigns) ? 0 : current - std::begin(kDesigns));
    VariableHierarchy model(GetPlainMessageText(kTitleText), 0);
    model.AddItem(std::make_unique<StringChoiceVariable>(ChoiceName(), names, index, SString(),
                                                         StringChoiceVariable::Radio, false));
    model.SetFocusName(ChoiceName());
    if (!model.RunDialog())
        return false;
    const std::int32_t chosen = model.GetInt(ChoiceName());
    // Guards the table access below; on this path the caller's kind stays unchanged.
    if (chosen < 0 || chosen >= static_cast<std::int32_t>(std::size(kDesigns)))
        return false;
    kind = kDesigns[chosen].kind;
    return true;
}

void ApplyBoardDesign(BoardParams& board, std::int32_t kind) {
    board.ApplyDesign(kind);
    board.UpdateBackground();
    // Sent after the settings have changed, so that listeners read the new design.
    DesignChangeEvent event(DesignChangeEvent::kBoardDesigns);
    event.payload = &board;
    BroadcastAppEvent(event);
}
