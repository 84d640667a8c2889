// The search-mask stream: a stored mask read in its full and compact forms. The first input
// byte picks the stream version (its low bits) and the form; the rest is the stream.
#include "app/core/data/rzstream.h"
#include "app/db/search/gamesearchmask.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::int32_t version = GameSearchMask::kStreamVersion - data[0] % 8;
    const bool compact = (data[0] & 0x80) != 0;
    const auto length = static_cast<std::int32_t>(size - 1);
    RZMemStream stream(length);
    stream.Write(data + 1, length);
    stream.Skip(-length);
    GameSearchMask mask;
    mask.Read(stream, version, compact);
    return 0;
}
