// Fuzz target of the outside computer's serial lines: the input is its byte stream, fed in two
// parts split at its first byte's value; every event read becomes an event block.
#include "auto232driver/protocol/auto232wire.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto232::LineReader reader;
    std::vector<auto232::Event> events;
    const std::size_t split = size > 0 ? data[0] % (size + 1) : 0;
    reader.Feed(data, split, events);
    reader.Feed(data + split, size - split, events);
    for (const auto232::Event& event : events)
        (void)auto232::MakeEventBlock(event);
    return 0;
}
