#include "app/online/records/recordblocks.h"

#include "app/core/data/databuffer.h"

bool EnterWholeBlock(DataBuffer& buffer) {
    if (buffer.Available() < 4)
        return false;
    const std::int32_t start = buffer.GetPosition();
    const std::int32_t length = buffer.ReadInt();
    const bool whole = length >= 0 && length <= buffer.Available();
    buffer.SetPosition(start);
    if (whole)
        buffer.EnterBlock();
    return whole;
}
