#pragma once
// The reply blocks device threads post to the program's window. The program reads a block when
// it takes the message, perhaps after the thread has posted again or has ended: a block once
// posted is never written again and stays for the rest of the run. A reply equal to the last
// one of its kind is posted again from that block, so a text asked for again and again takes
// no more memory.
#include "devicehost/comwire32.h"

#include <array>
#include <cstdint>

namespace Comwire32 {

using ReplyBlock = std::array<std::uint8_t, DeviceReplyBlock::kSize>;

// The block to post for the reply: previous when it holds the same bytes, else a new kept
// copy of the reply. Safe to call from any thread.
const ReplyBlock* KeepReplyBlock(const ReplyBlock& reply, const ReplyBlock* previous);

} // namespace Comwire32
