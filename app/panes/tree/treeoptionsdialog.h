#pragma once
// The options of the opening-tree pane: one line about the tree (how many positions it holds)
// and six check boxes, asked in a generated one-page dialog named after the tree's positions
// file. OK writes the six choices into the tree settings ("Transpositions", "RetroMoves",
// "Elos", "Next", "WSide", "BottomWin"); Cancel changes nothing.
#include <memory>

class PositionTree;
class TreeParams;
class VariableHierarchy;

// The names of the dialog's check boxes.
struct TreeOptionNames {
    static constexpr const char* kTranspositions = "V_TRANS";
    static constexpr const char* kRetroMoves = "V_RETRO";
    static constexpr const char* kElos = "V_ELOS";
    static constexpr const char* kNext = "V_NEXT";
    static constexpr const char* kWhiteSide = "V_WHITE";
    static constexpr const char* kResultPane = "V_STATS";
};

// The model of the dialog for the tree, each check box starting with its current setting.
std::unique_ptr<VariableHierarchy> MakeTreeOptionsModel(const PositionTree& tree,
                                                        const TreeParams& params);
// Writes the six check boxes of the model into the settings.
void TakeTreeOptions(const VariableHierarchy& model, TreeParams& params);
// Runs the dialog for the tree (not owned; may be null) over the active frame; true after OK,
// when the settings hold the choices. False at once without a tree, and after Cancel.
bool RunTreeOptions(const PositionTree* tree, TreeParams& params);
