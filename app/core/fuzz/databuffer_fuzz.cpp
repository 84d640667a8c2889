// Data buffers and the stored forms read from them. The first input bytes are a script of
// reader operations (one byte each, up to the first 0xFE); the rest is the buffer's data.
#include "app/core/data/databuffer.h"
#include "app/core/data/stringlist.h"
#include "framework/base/sstring.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Runs one operation chosen by the byte modulo 14, with the upper four bits as its argument, 0 to
// 15. Byte 0x2D is 45: 45 % 14 = 3 reads a string with 2 * 7 = 14 as the second argument.
void ReadOne(DataBuffer& buffer, std::uint8_t operation) {
    std::vector<std::int32_t> values;
    SString text;
    DataPair pair;
    std::uint32_t u = 0;
    std::uint8_t target[64];
    const std::int32_t argument = operation >> 4;
    switch (operation % 14) {
    case 0:
        buffer.ReadByte();
        break;
    case 1:
        buffer.ReadInt();
        break;
    case 2:
        buffer.ReadInt64();
        break;
    case 3:
        buffer.ReadString(text, argument * 7);
        break;
    case 4: {
        DataBuffer nested;
        // A nested buffer can't hold more than the buffer it was read from.
        if (buffer.ReadBuffer(nested) && nested.GetDataLength() > buffer.GetDataLength())
            std::abort();
        break;
    }
    case 5:
        buffer.ReadIntVector(values);
        break;
    case 6:
        buffer.EnterBlock();
        break;
    case 7:
        buffer.LeaveBlock();
        break;
    case 8:
        // Ranges from -8 to 7, so backward skips are tried too.
        buffer.Skip(argument - 8);
        break;
    case 9:
        // From -10 to 65, which includes negative positions.
        buffer.SetPosition(argument * 5 - 10);
        break;
    case 10:
        buffer.ReadPair(pair);
        break;
    case 11:
        buffer.ReadUInt(u);
        break;
    case 12:
        // At most 15 * 4 = 60 bytes, within the 64 of the target.
        buffer.Read(target, argument * 4);
        break;
    default:
        buffer.ReadDouble();
        break;
    }
    // Whatever the operation did, even a failed one, the bytes left must stay between 0 and the
    // data length.
    if (buffer.Available() < 0 || buffer.Available() > buffer.GetDataLength())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t* end = data + size;
    const std::uint8_t* split = std::find(data, end, std::uint8_t(0xFE));
    // Without a 0xFE the whole input is data and no operation runs.
    const std::uint8_t* bytes = split == end ? data : split + 1;
    const auto length = static_cast<std::int32_t>(end - bytes);
    DataBuffer buffer(bytes, length);
    buffer.Rewind();
    for (const std::uint8_t* operation = data; operation < split && split != end; ++operation)
        ReadOne(buffer, *operation);
    // A second buffer over the same bytes, so the list is read from the start regardless of where
    // the script ended.
    DataBuffer again(bytes, length);
    again.Rewind();
    StringList list;
    list.ReadFrom(again);
    std::string text(reinterpret_cast<const char*>(bytes), std::size_t(length));
    // Cut at the first zero byte, since the text is passed on as a C string.
    text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
    DataBuffer sixBit(SString(text.c_str()), true);
    DataBuffer hex(SString(text.c_str()), false);
    return 0;
}
