#pragma once
// The clipboard settings ("Clipboard"): in which form games and positions go to the clipboard.
#include "app/settings/params.h"

class ClipboardParams final : public Params {
public:
    // The defaults.
    ClipboardParams() = default;
    // Reads the keys in the order of Save; missing keys keep their values.
    void Load(const DirEntry& path) override;
    // Empties "Clipboard" and writes "GameType", "PgnType", "PosType", "WithHTML" in this order.
    void Save(const DirEntry& path) override;
    // "GameType" 0, "PgnType" 1, "PosType" 0, "WithHTML" off.
    void SetDefaults() override;
    // The set's group in its settings file.
    const char* GetGroup() const { return "Clipboard"; }

    int GameType = 0;      // "GameType": 1 a copied game's text is notation, otherwise PGN
    int PgnType = 1;       // "PgnType": unless 1 the PGN carries evaluation and clock commands
    int PosType = 0;       // "PosType": 1 a copied position's text is its piece list, else FEN
    bool WithHTML = false; // "WithHTML": a copied game also goes as HTML
};
