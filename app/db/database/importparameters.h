#pragma once
// The choices an import of games is made with, and the opening-tree settings an import takes
// them from.
#include <cstdint>
#include <functional>

class ImportProgressListener;

struct ImportParameters {
    // Nonzero when source and target are both native databases (the extended copy).
    std::uint32_t extendedCopy = 0;
    // The keys the imported games are classified into afterwards, as file bits (the main key 4
    // and the further keys 0x200000, 0x400000, 0x800000, 0x1000000) and extra bits.
    std::uint32_t keyBits = 0;
    std::uint32_t keyExtraBits = 0;
    // Plies of each game a tree import adds, and whether variations count and the game's
    // opening-classification depth is added to that length.
    std::int32_t treeLength = 30;
    bool includeVariations = false;
    bool ecoLength = true;
    // The game list is copied in its own order: it is not sorted and freed of repeats first.
    bool listSorted = false;
    std::uint8_t mediaMode = 0;   // low four bits: 0 drop media references, 1 copy files, 2 keep
    std::uint8_t boosterFlag = 0; // nonzero: booster upkeep in mode 3, else mode 1
    // Told of the passes of an import between native databases; none tells nobody.
    ImportProgressListener* progress = nullptr;
};

// The opening-tree settings ("Tree": "Length", "InclVars", "EcoLength") an import copies.
struct TreeImportSettings {
    std::int32_t length = 20;
    bool includeVariations = false;
    bool ecoLength = true;
};

// Where the database layer reads the tree settings: the program installs a source over its
// settings set; an empty source gives the defaults of TreeImportSettings.
using TreeImportSource = std::function<TreeImportSettings()>;
void SetTreeImportSource(TreeImportSource source);
// The tree settings of the installed source.
TreeImportSettings GetTreeImportSettings();
