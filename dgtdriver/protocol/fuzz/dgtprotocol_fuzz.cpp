// Fuzz target of the board's serial protocol: the input is the byte stream of a board, fed in
// two parts split at its first byte's value, and every reply read is applied to a tracker.
#include "dgtdriver/protocol/dgtboardtracker.h"
#include "dgtdriver/protocol/dgtmessagereader.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dgt::MessageReader reader;
    dgt::BoardTracker tracker;
    std::vector<dgt::Message> messages;
    const std::size_t split = size > 0 ? data[0] % (size + 1) : 0;
    reader.Feed(data, split, messages);
    reader.Feed(data + split, size - split, messages);
    std::vector<dgt::Event> events;
    for (const dgt::Message& message : messages)
        tracker.Apply(message, events);
    return 0;
}
