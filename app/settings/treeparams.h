#pragma once
// The opening-tree settings ("Tree"): the keys an import of games copies into its parameters,
// and how the tree panes show their content (statistics, moves, the player whose results
// count, sorting, the depth of the min-max evaluation). One instance for the program.
#include "app/settings/params.h"
#include "framework/base/sstring.h"

#include <cstdint>

// The options of the tree panes' import dialog that an import copies.
struct TreeOptions {
    std::int32_t length = 20;
    bool includeVariations = false;
    bool ecoLength = true;
};

class TreeParams final : public Params {
public:
    // The defaults.
    TreeParams() = default;
    // Reads every key of "Tree" in the stored order; missing keys keep their values.
    void Load(const DirEntry& path) override;
    // Empties "Tree" and writes "InclVars", "EcoLength", "Length", "Stats", "White", "Black",
    // "Wins", "Player", "Name", "UseMarks", "Losses", "Transpositions", "RetroMoves", "Elos",
    // "Next", "WSide", "BottomWin", "Sort", "MinMaxDepth" in this order.
    void Save(const DirEntry& path) override;
    // Every member back to its default.
    void SetDefaults() override;
    // The set's group in its settings file.
    const char* GetGroup() const { return "Tree"; }
    // Copies "InclVars", "EcoLength" and "Length" into the options.
    void GetTreeOptions(TreeOptions& options) const;
    // Takes "InclVars", "EcoLength" and "Length" from the options.
    void SetTreeOptions(const TreeOptions& options);

    std::int32_t Length = 20;          // "Length": how many plies an imported game adds to a tree
    bool InclVars = false;             // "InclVars": count moves of variations too
    bool EcoLength = true;             // "EcoLength": add the game's opening-classification depth
    bool TournamentLines = true;       // not stored: the book dialog's tournament-lines check box
    bool UseMarks = false;             // "UseMarks"
    bool Stats = true;                 // "Stats": show statistics
    bool Wins = false;                 // "Wins"
    bool Losses = false;               // "Losses"
    bool White = false;                // "White"
    bool Black = false;                // "Black"
    bool Player = true;                // "Player": restrict statistics to the player "Name"
    std::int32_t TournamentChoice = 0; // not stored: the book dialog's tournament-lines choice
    SString Name = "Ardenix";          // "Name": the player whose games count with "Player"
    bool Transpositions = false;       // "Transpositions": list moves reaching stored positions
    bool RetroMoves = false;           // "RetroMoves": list the moves leading into the position
    bool Elos = true;                  // "Elos": show the rating columns
    bool Next = false;                 // "Next": show the replies to each move
    bool WSide = true;                 // "WSide": percentages from White's view
    bool BottomWin = true;             // "BottomWin": show the result pane of the tree
    std::int16_t Sort = 0;             // "Sort": the sort column of the tree list (0-6)
    std::int32_t MinMaxDepth = 5;      // "MinMaxDepth": depth of the min-max evaluation
};

// The program's tree settings, or null before start-up made them (the tree panes then keep a
// set of their own).
TreeParams* GetTreeSettings();
// Binds the tree settings (null unbinds them); the caller keeps ownership.
void BindTreeSettings(TreeParams* set);
