#include "app/engines/uciprocesshandles.h"

namespace ChessEngineUCI {

namespace {
// How often a killed process is looked at until it has exited.
constexpr int kReapPollMs = 50;
} // namespace

void UCIProcessHandles::Close(int waitMs) {
    if (WaitForExit(waitMs))
        return;
    Terminate();
    if (WaitForExit(kTerminateGraceMs))
        return;
    Kill();
    // A killed process cannot refuse to end, but on a busy machine the kernel may take longer
    // than the polite wait to tear it down: it is waited for whatever that takes, as promised.
    while (!WaitForExit(kReapPollMs)) {
    }
}

} // namespace ChessEngineUCI
