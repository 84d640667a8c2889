/*
 * Keeps the closing flag and the loop count in file-local variables; a surplus leave is ignored,
 * so the count stays at zero.
 */
#include "app/shell/programenvironment.h"

namespace {

bool closingRequested = false;
int autoPlayLoops = 0;

} // namespace

bool IsClosingRequested() {
    return closingRequested;
}

void SetClosingRequested(bool requested) {
    closingRequested = requested;
}

int GetAutoPlayLoopCount() {
    return autoPlayLoops;
}

void EnterAutoPlayLoop() {
    ++autoPlayLoops;
}

void LeaveAutoPlayLoop() {
    if (autoPlayLoops > 0)
        --autoPlayLoops;
}
