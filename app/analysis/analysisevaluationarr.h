#pragma once
// The per-ply evaluations of a game under analysis: the evaluation of the position before each
// ply from White's view (kind -1 when not evaluated yet) and a 32-bit state per ply.
#include "app/chess/evaluationarr.h"

#include <array>
#include <cstdint>

class AnalysisEvaluationArr : public EvaluationArr {
public:
    // Every entry empty, every state 0.
    AnalysisEvaluationArr() { states_.fill(0); }
    virtual ~AnalysisEvaluationArr() = default;
    // Empties the entries and zeroes the states.
    virtual void Reset();
    // The ply's state; 0 for a ply outside 0-599.
    std::int32_t GetState(int ply) const;
    // Sets the ply's state; nothing for a ply outside 0-599.
    void SetState(int ply, std::int32_t state);

private:
    std::array<std::int32_t, kSize> states_;
};
