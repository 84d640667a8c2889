#pragma once
// The settings of the blunder check ("Blundercheck"): which side and which lines are checked,
// what a finding writes into the game, how long the engine searches, the threshold of a
// finding, and the engines of the engine comparison, held in a fixed array of kMaxEngines.
#include "app/engines/configuredengine.h"
#include "app/settings/params.h"
#include "framework/base/direntry.h"

#include <array>
#include <cstdint>

class BlunderCheckParams final : public Params {
public:
    // The most engines the set holds.
    static constexpr int kMaxEngines = 50;

    // The defaults, with kMaxEngines plain engine entries.
    BlunderCheckParams();

    // Reads the keys Save writes; missing keys keep their values. A stored "NEngines" is
    // brought into 0..kMaxEngines, and that many engines are read into the array.
    void Load(const DirEntry& path) override;
    // Empties "Blundercheck" and writes "Side", "Mainline", "Variations", "WriteFullVar",
    // "Text", "Replace", "EraseAnnos", "DoPly", "Training", "WriteNodes", "StoreEval",
    // "PlyDepth", "Time", "Thresh", "NEngines" and the first NEngines engines with their index.
    void Save(const DirEntry& path) override;
    // The defaults of every key; the engines in the array stay.
    void SetDefaults() override;
    // The set's group in its settings file.
    const char* GetGroup() const { return "Blundercheck"; }

    std::int16_t Side = 2;     // "Side": 0 White, 1 Black, 2 both
    bool Mainline = true;      // "Mainline": the main line is checked
    bool Variations = true;    // "Variations": the variations are checked
    bool WriteFullVar = true;  // "WriteFullVar": a finding writes the engine's whole line
    bool Text = false;         // "Text": a finding writes a text
    bool Replace = true;       // "Replace": the checked game replaces the stored one
    bool EraseAnnos = false;   // "EraseAnnos": old annotations go before the check
    bool DoPly = false;        // "DoPly": the search runs to a depth instead of a time
    bool Training = false;     // "Training": training questions at findings
    bool WriteNodes = false;   // "WriteNodes": the searched nodes are written
    bool StoreEval = false;    // "StoreEval": the evaluations are stored
    std::int16_t PlyDepth = 7; // "PlyDepth": search depth in plies
    std::int32_t Time = 10;    // "Time": seconds per move
    std::int16_t Thresh = 60;  // "Thresh": change in centipawns from which a move is a finding
    std::int32_t NEngines = 0; // "NEngines": the engines used of the array, 0..kMaxEngines
    std::array<ChessEngine64::EngineSpec, kMaxEngines> Engines;

private:
    void AssignDefaults();
};
