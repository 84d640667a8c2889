#include "app/online/lobby/playerdialogs.h"

namespace {

OpponentInfoDia::Runner& OpponentRunner() {
    static OpponentInfoDia::Runner runner;
    return runner;
}

CPlayerEvalDia::Runner& EvaluationRunner() {
    static CPlayerEvalDia::Runner runner;
    return runner;
}

PlayerPairingDia::Runner& PairingRunner() {
    static PlayerPairingDia::Runner runner;
    return runner;
}

} // namespace

bool OpponentInfoDia::DoModal() {
    return OpponentRunner() && OpponentRunner()(*this);
}

void OpponentInfoDia::SetRunner(Runner runner) {
    OpponentRunner() = std::move(runner);
}

bool CPlayerEvalDia::DoModal() {
    return EvaluationRunner() && EvaluationRunner()(*this);
}

void CPlayerEvalDia::SetRunner(Runner runner) {
    EvaluationRunner() = std::move(runner);
}

bool PlayerPairingDia::DoModal() {
    return PairingRunner() && PairingRunner()(*this);
}

void PlayerPairingDia::SetRunner(Runner runner) {
    PairingRunner() = std::move(runner);
}
