#pragma once
// The engine search settings ("EngParams"): what the engine is asked to report while it
// searches (refutations, its piece histories).
#include "app/settings/params.h"

class EngineSearchParams final : public Params {
public:
    // The defaults.
    EngineSearchParams() = default;
    // Reads "Refutations", "HistPieceTo" and "HistPieceMv"; missing keys keep their values.
    void Load(const DirEntry& path) override;
    // Empties "EngParams" and writes "Refutations", "HistPieceTo", "HistPieceMv" in this order.
    void Save(const DirEntry& path) override;
    // "Refutations" and "HistPieceTo" false, "HistPieceMv" true.
    void SetDefaults() override;
    // The set's group in its settings file.
    const char* GetGroup() const { return "EngParams"; }

    bool Refutations = false; // "Refutations": the engine reports refutations
    bool HistPieceTo = false; // "HistPieceTo": the engine reports its piece-to-square history
    bool HistPieceMv = true;  // "HistPieceMv": the engine's line is animated on the board
};
