/*
 * Passes the modal question to one answerer shared by all dialogs, and grades scores: -10 is a
 * small loss, -11 a clear one, -200 a heavy one.
 */
#include "app/play/quarn/ccoachdia.h"

namespace {
CCoachDia::Answerer& CoachAnswerer() {
    static CCoachDia::Answerer answerer;
    return answerer;
}
} // namespace

void CCoachDia::SetAnswerer(Answerer answerer) {
    CoachAnswerer() = std::move(answerer);
}

bool CCoachDia::ShowModal() {
    const Answerer& answerer = CoachAnswerer();
    return answerer ? answerer(*this) : false;
}

int CCoachDia::WarningSituation(std::int32_t score) {
    if (score >= -10)
        return kSmallLoss;
    return score > -200 ? kClearLoss : kHeavyLoss;
}
