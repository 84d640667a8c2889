#pragma once
// WrapperGameCheckEngine: the game check's engine over an engine wrapper that has an engine
// loaded. Each analysis runs for the time asked, pumping messages meanwhile so the interface
// stays alive, and ends early when the engine finishes or the user stops the check; the
// tactics questions go to the program's tactics search.
#include "app/analysis/gamecheck/gamecheckengine.h"
#include "app/tactics/tacticssearch.h"

#include <cstdint>

namespace ChessEngine64 {
class EngineWrapper;
}

class WrapperGameCheckEngine final : public GameCheckEngine {
public:
    // The deepest analysis asked of the engine; the time ends it first.
    static constexpr int kAnalysisDepth = 99;
    // Depth and time of the tactics search.
    static constexpr int kTacticsDepth = 10;
    static constexpr int kTacticsTimeMs = 500;
    static constexpr int kTacticsLines = 3;

    // Uses the wrapper (not owned) for the check's analyses.
    explicit WrapperGameCheckEngine(ChessEngine64::EngineWrapper& wrapper) : wrapper(wrapper) {}

    // The engine's lines after the time or its own end; its scores (White's view) are turned to
    // the side to move's.
    void Analyse(GameCursor& cursor, int count, int hundredths,
                 ChessEngine64::EvaluatedVariationVector& lines) override;
    // The tactics search's best lines of the position.
    void SearchTactics(GameCursor& cursor, ChessEngine64::EvaluatedVariationVector& lines) override;
    // The tactics engine's shallow score after the move at ply, for the mover, less the static
    // score before it.
    int ExchangeGain(GameCursor& cursor, int ply) override;
    int GetSearchDepth() const override;
    bool IsCancelled() const override { return cancelled; }
    // Stops the running analysis and every later one (the user's stop).
    void Cancel();

private:
    ChessEngine64::EngineWrapper& wrapper;
    TacticsSearch tactics;
    bool cancelled = false;
};
