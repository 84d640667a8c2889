// Fuzz target of the style record reader over the bounded memory reader: the input is one
// stored style read into a fresh style. Nothing may be read past the input, the face stays
// within its longest length, and a style that reads is written back and read again to the
// same style.
#include "app/editor/cbuffer.h"
#include "app/editor/ctextstyle.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryReader reader(data, size);
    CTextStyle style;
    const bool read = style.Read(reader);
    if (reader.GetPosition() > size || style.face.Len() > CTextStyle::kMaxFaceLength)
        std::abort();
    if (!read)
        return 0;
    CBuffer counter(0);
    style.Write(counter);
    CBuffer writer(counter.GetPosition());
    style.Write(writer);
    const std::vector<std::uint8_t> bytes = writer.GetBytes();
    MemoryReader again(bytes.data(), bytes.size());
    CTextStyle second;
    if (!second.Read(again) || !(second == style) || again.GetPosition() != bytes.size())
        std::abort();
    return 0;
}
