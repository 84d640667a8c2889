#include "dgtdriver/protocol/dgtmessagereader.h"

#include <algorithm>

namespace dgt {

namespace {

// Whether the payload's values lie in their ranges.
bool PayloadValid(std::uint8_t id, const std::uint8_t* payload) {
    switch (id) {
    case kBoardDump:
        return std::all_of(payload, payload + 64,
                           [](std::uint8_t code) { return code <= kLastPieceCode; });
    case kFieldUpdate:
        return payload[0] < 64 && payload[1] <= kLastPieceCode;
    default:
        return true;
    }
}

void AppendTime(std::vector<std::uint8_t>& out, int seconds) {
    seconds = std::clamp(seconds, 0, 9 * 3600 + 59 * 60 + 59);
    const int minutes = seconds / 60 % 60;
    const int rest = seconds % 60;
    out.push_back(static_cast<std::uint8_t>(seconds / 3600));
    out.push_back(static_cast<std::uint8_t>(minutes / 10 * 16 + minutes % 10));
    out.push_back(static_cast<std::uint8_t>(rest / 10 * 16 + rest % 10));
}

std::vector<std::uint8_t> Header(std::uint8_t id, std::size_t length) {
    return {id, static_cast<std::uint8_t>(length >> 7 & 0x7F),
            static_cast<std::uint8_t>(length & 0x7F)};
}

} // namespace

std::size_t ExpectedLength(std::uint8_t id) {
    switch (id) {
    case kBoardDump:
        return kBoardDumpSize;
    case kFieldUpdate:
        return kFieldUpdateSize;
    case kClockTimes:
        return kClockTimesSize;
    default:
        return 0;
    }
}

void MessageReader::Resynchronise() {
    auto next = std::find_if(buffer.begin() + 1, buffer.end(),
                             [](std::uint8_t byte) { return (byte & kMessageBit) != 0; });
    buffer.erase(buffer.begin(), next);
}

int MessageReader::Feed(const std::uint8_t* bytes, std::size_t size, std::vector<Message>& out) {
    buffer.insert(buffer.end(), bytes, bytes + size);
    int dropped = 0;
    while (!buffer.empty()) {
        if ((buffer[0] & kMessageBit) == 0) {
            buffer.erase(buffer.begin());
            ++dropped;
            continue;
        }
        if (buffer.size() < kHeaderSize)
            break;
        const std::uint8_t id = buffer[0];
        const std::size_t expected = ExpectedLength(id);
        const bool lengthBytesValid = ((buffer[1] | buffer[2]) & kMessageBit) == 0;
        const std::size_t length = static_cast<std::size_t>(buffer[1]) << 7 | buffer[2];
        if (expected == 0 || !lengthBytesValid || length != expected) {
            Resynchronise();
            ++dropped;
            continue;
        }
        if (buffer.size() < length)
            break;
        const std::uint8_t* payload = buffer.data() + kHeaderSize;
        const std::uint8_t* end = buffer.data() + length;
        // A byte with the id bit inside a payload means the reply was cut off and another
        // started; the payload is then no payload.
        const bool clean =
            std::none_of(payload, end, [](std::uint8_t byte) { return (byte & kMessageBit) != 0; });
        if (!clean || !PayloadValid(id, payload)) {
            Resynchronise();
            ++dropped;
            continue;
        }
        out.push_back(Message{id, std::vector<std::uint8_t>(payload, end)});
        buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(length));
    }
    return dropped;
}

std::vector<std::uint8_t> EncodeBoardDump(const std::uint8_t (&squares)[64]) {
    std::vector<std::uint8_t> out = Header(kBoardDump, kBoardDumpSize);
    out.insert(out.end(), squares, squares + 64);
    return out;
}

std::vector<std::uint8_t> EncodeFieldUpdate(int square, int piece) {
    std::vector<std::uint8_t> out = Header(kFieldUpdate, kFieldUpdateSize);
    out.push_back(static_cast<std::uint8_t>(square));
    out.push_back(static_cast<std::uint8_t>(piece));
    return out;
}

std::vector<std::uint8_t> EncodeClockTimes(int leftSeconds, int rightSeconds, std::uint8_t status) {
    std::vector<std::uint8_t> out = Header(kClockTimes, kClockTimesSize);
    AppendTime(out, rightSeconds);
    AppendTime(out, leftSeconds);
    out.push_back(status & 0x7F);
    return out;
}

} // namespace dgt
