#pragma once
// RZInputPort: a MIDI input port's receiving end: short messages reach its link unpacked,
// active sensing and long messages are dropped.
#include "app/music/midi/midishortmessage.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace MU {

class RZInputPort {
public:
    using Link = std::function<void(const MidiShortMessage&)>;

    // The link called with each message; unset as constructed.
    void SetLink(Link value) { link = std::move(value); }
    // A short message as the port delivers it (status in the lowest byte).
    void ReceiveShort(std::int64_t /*timeStamp*/, std::uint32_t /*channelGroup*/,
                      std::uint32_t packed) {
        MidiShortMessage message;
        message.FromPacked(packed);
        if (message.status != 0xFE && link)
            link(message);
    }
    // Long messages are not used.
    void ReceiveLong(std::int64_t /*timeStamp*/, std::uint32_t /*channelGroup*/,
                     const std::vector<std::uint8_t>& /*bytes*/) {}

private:
    Link link;
};

} // namespace MU
