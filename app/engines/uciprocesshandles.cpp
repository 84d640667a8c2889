#include "app/engines/uciprocesshandles.h"

namespace ChessEngineUCI {

void UCIProcessHandles::Close(int waitMs) {
    if (WaitForExit(waitMs))
        return;
    Kill();
    WaitForExit(waitMs);
}

} // namespace ChessEngineUCI
