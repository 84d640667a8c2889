#pragma once
// The clipboard settings (group "Clipboard"): the forms in which the game window's copy
// commands put games and positions on the clipboard.
#include "app/settings/params.h"

#include <cstdint>

class ClipboardParams final : public Params {
public:
    // The defaults.
    ClipboardParams() = default;
    // Reads the keys of group "Clipboard"; missing keys keep their values.
    void Load(const DirEntry& path) override;
    // Empties "Clipboard" and writes "GameType", "PgnType", "PosType", "WithHTML".
    void Save(const DirEntry& path) override;
    // "GameType" 0, "PgnType" 1, "PosType" 0, "WithHTML" false.
    void SetDefaults() override;
    // The set's group in its settings file.
    static const char* GetGroup() { return "Clipboard"; }
    // Whether a game copied as PGN is written with the PGN writer's option flag: PgnType not 1.
    bool PgnOptionFlag() const { return PgnType != 1; }

    std::int32_t GameType = 0; // "GameType": 1 plain text from the text writer, else PGN
    std::int32_t PgnType = 1;  // "PgnType": see PgnOptionFlag
    std::int32_t PosType = 0;  // "PosType": 1 a position's text is its FEN, else a diagram
    bool WithHTML = false;     // "WithHTML": a copied game also goes on as HTML
};
