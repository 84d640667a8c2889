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
