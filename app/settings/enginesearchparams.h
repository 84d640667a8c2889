#pragma once
// The engine search switches ("EngParams"): what the engine manager asks an engine to report
// beside its search.
#include "app/settings/params.h"

class EngineSearchParams final : public Params {
public:
    // The defaults.
    EngineSearchParams() = default;
    // Reads "Refutations", "HistPieceTo" and "HistPieceMv"; missing keys keep their values.
    void Load(const DirEntry& path) override;
    // Empties "EngParams" and writes the three keys in that order.
    void Save(const DirEntry& path) override;
    // Refutations and piece-to history off, piece-move history on.
    void SetDefaults() override;
    // The set's group in its settings file.
    const char* GetGroup() const { return "EngParams"; }

    // Switches all three off when any is on and answers true; false, changing nothing, when
    // all are off already.
    bool ClearAids();

    bool Refutations = false; // "Refutations": report refutations
    bool HistPieceTo = false; // "HistPieceTo": report the piece-to-square history
    bool HistPieceMv = true;  // "HistPieceMv": report the piece-move history
};
