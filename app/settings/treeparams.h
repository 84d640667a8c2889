#pragma once
// The opening-tree settings ("Tree"): the keys an import of games copies into its parameters.
// The tree panes' display keys come with the panes.
#include "app/settings/params.h"

#include <cstdint>

class TreeParams final : public Params {
public:
    // The defaults.
    TreeParams() = default;
    // Reads "InclVars", "EcoLength" and "Length"; missing keys keep their values.
    void Load(const DirEntry& path) override;
    // Empties "Tree" and writes "InclVars", "EcoLength", "Length" in this order.
    void Save(const DirEntry& path) override;
    // "Length" 20, "InclVars" false, "EcoLength" true.
    void SetDefaults() override;
    // The set's group in its settings file.
    const char* GetGroup() const { return "Tree"; }

    std::int32_t Length = 20; // "Length": how many plies an imported game adds to a tree
    bool InclVars = false;    // "InclVars": count moves of variations too
    bool EcoLength = true;    // "EcoLength": add the game's opening-classification depth
};
