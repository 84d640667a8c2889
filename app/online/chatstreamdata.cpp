#include "app/online/chatstreamdata.h"

#include "app/core/data/databuffer.h"

bool RZChatStreamData::Read(DataBuffer& buffer) {
    return buffer.ReadString(text, kMaxText);
}
