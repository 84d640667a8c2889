// Fuzz target of the frame reader: the input is a received byte stream, fed in pieces whose
// sizes the first byte chooses. Every body handed out must have a length the reader allows,
// and nothing may be taken beyond what was missing.
#include "app/online/connection/framereader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::size_t piece = data[0] % 16 + 1;
    FrameReader reader;
    std::size_t at = 1;
    while (at < size && reader.Missing() > 0) {
        const std::size_t count = std::min({piece, reader.Missing(), size - at});
        std::memcpy(reader.Space(), data + at, count);
        at += count;
        const FrameReader::Step step = reader.Advance(count);
        if (step == FrameReader::Step::kBody &&
            (reader.BodyLength() < 0 || reader.BodyLength() > FrameReader::kMaxBody))
            std::abort();
    }
    return 0;
}
