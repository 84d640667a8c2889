#include "devicehost/devicereplyblocks.h"

#include <deque>
#include <mutex>

namespace Comwire32 {

namespace {

struct KeptReplies {
    std::mutex lock;
    std::deque<ReplyBlock> blocks; // grows at its end only: a kept block never moves
};

// Never freed: the program may read a block after every device thread has ended.
KeptReplies& Kept() {
    static KeptReplies* const kept = new KeptReplies;
    return *kept;
}

} // namespace

const ReplyBlock* KeepReplyBlock(const ReplyBlock& reply, const ReplyBlock* previous) {
    // Only the thread that posted previous reads it here, and nobody writes it any more.
    if (previous && *previous == reply)
        return previous;
    KeptReplies& kept = Kept();
    std::lock_guard<std::mutex> hold(kept.lock);
    return &kept.blocks.emplace_back(reply);
}

} // namespace Comwire32
