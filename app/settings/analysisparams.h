#pragma once
// The settings of the automatic game analysis ("Analysis"): which sides are judged, what the
// analysis writes into the game, how long the engine searches, and the reference database.
// The analysis works on its own copy, so the set can be copied.
#include "app/settings/params.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <cstdint>

class AnalysisParams final : public Params {
public:
    // The defaults.
    AnalysisParams();
    AnalysisParams(const AnalysisParams&) = default;
    AnalysisParams& operator=(const AnalysisParams&) = default;

    // Reads the keys Save writes; missing keys keep their values.
    void Load(const DirEntry& path) override;
    // Empties "Analysis" and writes "Verbose", "Graphical", "Training", "Reference",
    // "IncludeLines", "Replace", "DeleteAnno", "TotalTime", "Sides", "TotalMin", "PlyDepth",
    // "VarDepth", "Threshold" and "ReferencePath" in this order.
    void Save(const DirEntry& path) override;
    // The defaults of every field; the reference database lies below the chess settings'
    // game root (the current folder without bound chess settings).
    void SetDefaults() override;
    // The set's group in its settings file.
    const char* GetGroup() const { return "Analysis"; }
    // The default reference database: "Bases/Database.rzh" below the game root.
    static SString DefaultReferencePath();

    SString ReferencePath;        // "ReferencePath": database of the reference games
    std::uint16_t Sides = 2;      // "Sides": 0 White, 1 Black, 2 both, 16 winner, 32 loser
    bool Verbose = true;          // "Verbose": commentary texts are written
    bool Graphical = true;        // "Graphical": arrows and coloured squares are written
    bool Training = false;        // "Training": training questions at combinations
    bool Reference = false;       // "Reference": reference games are looked up
    bool IncludeLines = false;    // "IncludeLines"
    bool Replace = false;         // "Replace": the analysed game replaces the stored one
    bool DeleteAnno = true;       // "DeleteAnno": old annotations go before the analysis
    bool TotalTime = false;       // "TotalTime": the time is given per game, not per move
    std::int32_t DepthMode = 2;   // not stored: 0 evaluations, 1 judged moves, 2 also tactics
    std::uint16_t TotalMin = 10;  // "TotalMin": minutes for the whole game
    std::uint16_t PlyDepth = 30;  // "PlyDepth": seconds per analysed ply
    std::uint16_t VarDepth = 3;   // "VarDepth": deepest nesting of sub-variations
    std::uint16_t Threshold = 30; // "Threshold": loss in centipawns from which a move is judged
    std::uint16_t LastMove = 999; // not stored: move number the backward loop starts from

private:
    void AssignDefaults();
};
