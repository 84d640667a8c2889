/*
 * Builds the client's report on a running game and reads it back. The edition and two counts sit
 * in a block with a length word, and three session values follow it. Read changes the record only
 * after the last length check has passed.
 */
#include "app/online/models/sessionreport.h"

#include "app/core/data/databuffer.h"
#include "app/core/system/systeminfo.h"

namespace {

// The edition takes 12 + 8 = 20 bytes and the block 28. With the length word and the 12-byte tail
// the shortest payload is 44 bytes.
constexpr std::int32_t kEditionBytes = 6 * 2 + 2 * 4;
constexpr std::int32_t kBlockBytes = kEditionBytes + 4 + 4;
constexpr std::int32_t kTailBytes = 3 * 4;

} // namespace

SocketsMessage SessionReport::ToMessage() const {
    UserDataMessage message(kSubType);
    message.userId = 0;
    message.value = 0;
    DataBuffer& buffer = message.GetStream();
    buffer.BeginBlock();
    GetLogonClientVersion().Write(buffer);
    buffer.WriteInt(frameSwitches);
    buffer.WriteInt(static_cast<std::int32_t>(SystemInfo::GetProcessorCount()));
    buffer.EndBlock();
    buffer.WriteInt(sessionValue);
    buffer.WriteInt(kernelValue);
    buffer.WriteInt(flags);
    return message;
}

bool SessionReport::Read(SocketsMessage& message, EditionIdentity* edition,
                         std::int32_t* processors) {
    DataBuffer& buffer = message.GetReadStream();
    if (buffer.Available() < 4 + kBlockBytes + kTailBytes)
        return false;
    const std::int32_t length = buffer.EnterBlock();
    // The block is left on failure too, so the buffer does not stay inside it.
    if (length < kBlockBytes || buffer.Available() < kBlockBytes) {
        buffer.LeaveBlock();
        return false;
    }
    EditionIdentity read;
    // The log-on's order: first, third, second, then the rest.
    const std::int16_t first = buffer.ReadShort();
    const std::int16_t third = buffer.ReadShort();
    const std::int16_t second = buffer.ReadShort();
    // Wire shorts 10, 30, 20 become values 10, 20, 30; the other three follow in order.
    read.values = {static_cast<std::uint16_t>(first),
                   static_cast<std::uint16_t>(second),
                   static_cast<std::uint16_t>(third),
                   0,
                   0,
                   0};
    for (int i = 3; i < 6; ++i)
        read.values[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(buffer.ReadShort());
    // The edition's two 32-bit values are stepped over and do not reach the caller's edition.
    buffer.ReadInt();
    buffer.ReadInt();
    const std::int32_t switches = buffer.ReadInt();
    const std::int32_t count = buffer.ReadInt();
    buffer.LeaveBlock();
    // A longer block uses up bytes counted above: of 44 bytes, a block of 32 leaves only 8 for the
    // tail.
    if (buffer.Available() < kTailBytes)
        return false;
    frameSwitches = switches;
    sessionValue = buffer.ReadInt();
    kernelValue = buffer.ReadInt();
    flags = buffer.ReadInt();
    if (edition)
        *edition = read;
    if (processors)
        *processors = count;
    return true;
}
