/*
 * Keeps one program-wide answerer that decides what showing the hint dialog returns, and rates
 * engine lines by how far their scores lie apart.
 */
#include "app/play/quarn/chintdia.h"

#include <cstdlib>

namespace {
// A function-local static is built on first use, so an answerer can be installed even during
// static initialisation.
CHintDia::Answerer& HintAnswerer() {
    static CHintDia::Answerer answerer;
    return answerer;
}
} // namespace

void CHintDia::SetAnswerer(Answerer answerer) {
    HintAnswerer() = std::move(answerer);
}

bool CHintDia::ShowModal() {
    const Answerer& answerer = HintAnswerer();
    return answerer ? answerer(*this) : false;
}

bool CHintDia::IsClearBest(const ChessEngine64::EvaluatedVariationVector& lines) {
    if (lines.GetCount() < 2)
        return true;
    // The distance counts in either direction: 80 apart is not yet clear, 81 is.
    return std::abs(lines.At(0).score.ToScore() - lines.At(1).score.ToScore()) > 80;
}

bool CHintDia::IsThreat(std::int32_t threatScore, std::int32_t bestScore) {
    return std::abs(threatScore - bestScore) > 90;
}

int CHintDia::PlanSituation(std::int32_t planScore, std::int32_t bestScore) {
    return std::abs(planScore - bestScore) <= 100 ? 25 : 24;
}
