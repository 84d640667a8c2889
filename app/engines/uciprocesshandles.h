#pragma once
// The engine process of a UCI driver: the child program with its input and output pipes (the
// program's ends of them), its process id, and the way it is ended when it does not quit.
#include "platform/system/process.h"

namespace ChessEngineUCI {

class UCIProcessHandles : public plat::ChildProcess {
public:
    // How long a process asked to terminate has before it is killed.
    static constexpr int kTerminateGraceMs = 500;

    // Waits up to waitMs while the process lives; when it still lives, it is asked to terminate
    // (SIGTERM, with its process group), given the grace above, then killed with its process
    // group and waited for until it has exited, so that the reading thread sees the end of the
    // output (End reaps it).
    void Close(int waitMs);
};

} // namespace ChessEngineUCI
