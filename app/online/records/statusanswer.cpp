#include "app/online/records/statusanswer.h"

#include "app/online/connection/socketsmessage.h"
#include "app/online/records/recordblocks.h"

namespace {

// valueA, valueB, valueC and status ahead of the text.
constexpr std::int32_t kStatusNumberBytes = 14;

} // namespace

bool StatusAnswer::FromMessage(SocketsMessage& message) {
    *this = StatusAnswer();
    if (message.subType != kSubType)
        return false;
    DataBuffer& buffer = message.GetReadStream();
    if (buffer.Available() < kStatusNumberBytes)
        return false;
    StatusAnswer read;
    read.valueA = buffer.ReadInt();
    read.valueB = buffer.ReadInt();
    read.valueC = buffer.ReadInt();
    read.status = buffer.ReadShort();
    if (!buffer.ReadString(read.statusText, kMaxStatusText) || !EnterWholeBlock(buffer))
        return false;
    buffer.LeaveBlock();
    *this = read;
    return true;
}
