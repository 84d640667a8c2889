// Streams: the typed readers over a memory stream and over the text form of a string stream.
#include "app/core/data/databuffer.h"
#include "app/core/data/rzstream.h"
#include "framework/base/sstring.h"

#include <algorithm>
#include <string>

namespace {

// Sixty-four rounds make eight passes over the eight readers in a fixed order. No round asks
// whether data is left, so a short input also drives each reader at and past the end of the
// stream.
void ReadAll(RZStream& stream) {
    DataBuffer buffer;
    SString text;
    std::int32_t value = 0;
    std::int64_t wide = 0;
    for (int round = 0; round < 64; ++round) {
        switch (round % 8) {
        case 0:
            stream.ReadDataBuffer(buffer);
            break;
        case 1:
            stream.ReadString(text);
            break;
        case 2:
            stream.ReadInt(value);
            break;
        case 3:
            stream.ReadInt64(wide);
            break;
        case 4:
            stream.ReadShortBE();
            break;
        case 5:
            stream.ReadLine(text);
            break;
        case 6:
            stream.ReadByte();
            break;
        default:
            stream.ReadBool();
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RZMemStream memory(static_cast<std::int32_t>(size));
    memory.WriteRaw(data, static_cast<std::int32_t>(size));
    // Writing leaves the position behind the data; skipping back by that same amount returns to
    // the start, so that ReadAll sees the bytes just written.
    memory.Skip(-memory.GetPosition());
    ReadAll(memory);
    std::string text(reinterpret_cast<const char*>(data), size);
    // Cut at the first zero byte, where c_str() would end the text anyway.
    text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
    RZStringStream stream{SString(text.c_str())};
    ReadAll(stream);
    return 0;
}
