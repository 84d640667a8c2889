/*
 * Keeps a 32-bit state per ply beside the inherited evaluations; plies out of range read as 0 and
 * ignore writes.
 */
#include "app/analysis/analysisevaluationarr.h"

void AnalysisEvaluationArr::Reset() {
    Clear();
    states_.fill(0);
}

std::int32_t AnalysisEvaluationArr::GetState(int ply) const {
    return ply >= 0 && ply < kSize ? states_[static_cast<std::size_t>(ply)] : 0;
}

void AnalysisEvaluationArr::SetState(int ply, std::int32_t state) {
    if (ply >= 0 && ply < kSize)
        states_[static_cast<std::size_t>(ply)] = state;
}
