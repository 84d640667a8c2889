#pragma once
// The message loop of the user-interface thread in stages: each message taken from the queue
// passes the retrieval hook (which may handle it), then the pre-translation filter (which may
// consume it), then goes to its window; after each message, wherever it went, the after stage
// runs; whenever the queue is empty the idle handler runs until it wants no more idle time. The
// loop ends with the quit message and answers its code.
#include "platform/system/messagequeue.h"

#include <functional>

namespace plat {

class MessageLoop {
public:
    // Answers true when it handled the message, which then goes no further.
    using Stage = std::function<bool(MSG&)>;
    // Called with the count of idle calls since the last message; true asks for more.
    using Idle = std::function<bool(long count)>;

    // The retrieval stage, run first for every message taken (thread messages included).
    void SetRetrievalHook(Stage hook) { retrieval_ = std::move(hook); }
    // The pre-translation stage: message filters and the like.
    void SetFilter(Stage filter) { filter_ = std::move(filter); }
    // The idle stage.
    void SetIdle(Idle idle) { idle_ = std::move(idle); }
    // The stage after each message, once a stage has handled it or its window has had it.
    void SetAfterMessage(std::function<void()> after) { after_ = std::move(after); }

    // Runs until WM_QUIT; answers its exit code.
    int Run();

private:
    // The message through the retrieval and filter stages to its window, as far as it goes.
    void Deliver(MSG& msg);

    Stage retrieval_;
    Stage filter_;
    Idle idle_;
    std::function<void()> after_;
};

} // namespace plat
