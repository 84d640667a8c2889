#pragma once
// The settings of the deep correspondence analysis ("CorrAnalysis"): the time or depth of the
// searches, the branching of the tree per level, its depth and evaluation window, and the
// engines that analyse, held in a list exactly as long as "NEngines".
#include "app/engines/configuredengine.h"
#include "app/settings/params.h"
#include "framework/base/direntry.h"

#include <cstdint>
#include <vector>

class CorrAnalParams final : public Params {
public:
    // The most engines a stored count can make.
    static constexpr int kMaxEngines = 50;

    // The defaults, without engines.
    CorrAnalParams();

    // Reads the keys Save writes; missing keys keep their values. A stored "NEngines" is
    // brought into 0..kMaxEngines and replaces the engines with that many read ones; without
    // the key the engines stay.
    void Load(const DirEntry& path) override;
    // Empties "CorrAnalysis" and writes "DoTotalTime", "TotalTime", "DoPly", "PlyDepth",
    // "Time", "Branch1" to "Branch4", "NAhead", "NWindow", "ExtraTime", "ExtraPly", "Side",
    // "AlphaBeta", "NHashSize", "NEngines" and each engine with its index.
    void Save(const DirEntry& path) override;
    // The defaults of every key; no engines.
    void SetDefaults() override;
    // The set's group in its settings file.
    const char* GetGroup() const { return "CorrAnalysis"; }

    bool DoTotalTime = false;       // "DoTotalTime": the time is given for the whole run
    std::int32_t TotalTime = 28800; // "TotalTime": seconds for the whole run
    bool DoPly = false;             // "DoPly": the searches run to a depth
    std::int16_t PlyDepth = 11;     // "PlyDepth": search depth in plies
    std::int32_t Time = 300;        // "Time": seconds per position
    std::int16_t Branch1 = 5;       // "Branch1": candidates at the first level
    std::int16_t Branch2 = 3;       // "Branch2": at the second
    std::int16_t Branch3 = 2;       // "Branch3": at the third
    std::int16_t Branch4 = 1;       // "Branch4": at the fourth and deeper
    std::int16_t NAhead = 6;        // "NAhead": levels of the tree
    std::int16_t NWindow = 80;      // "NWindow": centipawns behind the best that still count
    std::int32_t ExtraTime = 0;     // "ExtraTime": extra seconds at the root
    std::int16_t ExtraPly = 0;      // "ExtraPly": extra plies at the root
    std::int16_t Side = 2;          // "Side": 0 White, 1 Black, 2 both
    bool AlphaBeta = false;         // "AlphaBeta": the tree is cut by alpha-beta
    std::int32_t NHashSize = 0;     // "NHashSize": hash size of the engines
    std::vector<ChessEngine64::EngineSpec> Engines; // "NEngines" and the engines

private:
    void AssignDefaults();
};
