/*
 * Builds the options dialog's model from a position tree and its settings, runs it and writes the
 * answers back. RunTreeOptions leads: it has MakeTreeOptionsModel fill the boxes, shows them, and
 * passes the model to TakeTreeOptions only after OK. The names in TreeOptionNames are the link
 * between building and reading, so both sides must use the same constant for a setting. Each box
 * starts from a copy of its setting, which keeps the settings untouched while the dialog is open.
 */
#include "app/panes/tree/treeoptionsdialog.h"

#include "app/books/positiontree.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/items/pageitems.h"
#include "app/dialogs/items/simplevariables.h"
#include "app/dialogs/options/variablehierarchy.h"
#include "app/settings/treeparams.h"
#include "framework/base/direntry.h"

#include <string>

namespace {

// Catalog texts: the label of the information line and the six check boxes.
constexpr std::int32_t kPositionsText = 3595;
constexpr std::int32_t kTranspositionsText = 407;
constexpr std::int32_t kRetroMovesText = 408;
constexpr std::int32_t kElosText = 412;
constexpr std::int32_t kNextText = 3596;
constexpr std::int32_t kWhiteSideText = 3597;
constexpr std::int32_t kResultPaneText = 530;
// The rows left above the two display choices, which sets them apart from the list's content.
constexpr double kDisplayGroupSpace = 0.8;
// The height of a check box row, and the page's width: the longest label in full.
constexpr std::int32_t kRowHeight = 20;
constexpr std::int32_t kPageWidth = 340;

void AddBox(VariableHierarchy& model, const char* name, bool value, std::int32_t textId,
            double spaceAbove = 0.0) {
    auto box = std::make_unique<BoolVariable>(SString(name), value, textId);
    // The extra space adds to what the item already has, so 0.0 leaves a box at its usual
    // distance. It must be set before the move below, which leaves box empty.
    box->spaceAbove += spaceAbove;
    model.Add(std::move(box));
}

} // namespace

std::unique_ptr<VariableHierarchy> MakeTreeOptionsModel(const PositionTree& tree,
                                                        const TreeParams& params) {
    auto model = std::make_unique<VariableHierarchy>(DirEntry(tree.GetFileName()).GetName(), 0);
    // For 1200 positions this gives the catalog label followed by ": 1200". The count is read
    // once, while the model is built.
    const SString information = GetPlainMessageText(kPositionsText) + SString(": ") +
                                SString(std::to_string(tree.GetPositionCount()).c_str());
    model->Add(std::make_unique<TextItem>(SString(), information, 0));
    AddBox(*model, TreeOptionNames::kTranspositions, params.Transpositions, kTranspositionsText);
    AddBox(*model, TreeOptionNames::kRetroMoves, params.RetroMoves, kRetroMovesText);
    AddBox(*model, TreeOptionNames::kElos, params.Elos, kElosText);
    AddBox(*model, TreeOptionNames::kNext, params.Next, kNextText);
    AddBox(*model, TreeOptionNames::kWhiteSide, params.WSide, kWhiteSideText, kDisplayGroupSpace);
    AddBox(*model, TreeOptionNames::kResultPane, params.BottomWin, kResultPaneText,
           kDisplayGroupSpace);
    // One page of check boxes: no tree of pages, no title block.
    model->SetCompactStyle();
    model->layout.SetRowHeight(kRowHeight);
    model->layout.pageWidth = kPageWidth;
    return model;
}

void TakeTreeOptions(const VariableHierarchy& model, TreeParams& params) {
    // Boxes are found by name, not by position, so their order in the dialog can change freely. A
    // further box needs a line here too, or its choice is lost.
    params.Transpositions = model.GetBool(SString(TreeOptionNames::kTranspositions));
    params.RetroMoves = model.GetBool(SString(TreeOptionNames::kRetroMoves));
    params.Elos = model.GetBool(SString(TreeOptionNames::kElos));
    params.Next = model.GetBool(SString(TreeOptionNames::kNext));
    params.WSide = model.GetBool(SString(TreeOptionNames::kWhiteSide));
    params.BottomWin = model.GetBool(SString(TreeOptionNames::kResultPane));
}

bool RunTreeOptions(const PositionTree* tree, TreeParams& params) {
    if (!tree)
        return false;
    const std::unique_ptr<VariableHierarchy> model = MakeTreeOptionsModel(*tree, params);
    // Leaving here destroys the model together with any boxes the user changed.
    if (!model->RunDialog())
        return false;
    TakeTreeOptions(*model, params);
    return true;
}
