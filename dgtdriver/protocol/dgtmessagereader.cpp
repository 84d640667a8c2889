/*
 * Cuts a byte stream into checked replies, and builds such replies from plain values. Feed appends
 * new bytes to a buffer, takes out the whole replies it holds and keeps an unfinished one for the
 * next call. The id bit marks where a reply can begin, so after damage reading resumes at the next
 * byte that has it.
 */
#include "dgtdriver/protocol/dgtmessagereader.h"

#include <algorithm>

namespace dgt {

namespace {

// Whether the payload's values lie in their ranges.
bool PayloadValid(std::uint8_t id, const std::uint8_t* payload) {
    // Feed calls this only once the length matches the id, so the indexes used here exist.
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
    // The cap of 9:59:59 keeps the hours to one digit. Minutes and seconds become BCD: 59 gives 5
    // * 16 + 9, which is 0x59.
    seconds = std::clamp(seconds, 0, 9 * 3600 + 59 * 60 + 59);
    const int minutes = seconds / 60 % 60;
    const int rest = seconds % 60;
    out.push_back(static_cast<std::uint8_t>(seconds / 3600));
    out.push_back(static_cast<std::uint8_t>(minutes / 10 * 16 + minutes % 10));
    out.push_back(static_cast<std::uint8_t>(rest / 10 * 16 + rest % 10));
}

std::vector<std::uint8_t> Header(std::uint8_t id, std::size_t length) {
    // Seven bits per half keep the id bit clear in both length bytes: 67 becomes 0 and 67, while
    // 300 would become 2 and 44.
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

std::size_t MessageReader::NextId(std::size_t at) const {
    // Starting behind `at` makes Feed advance by at least one byte after damage. `at` must lie
    // inside the buffer.
    const auto next =
        std::find_if(buffer.begin() + static_cast<std::ptrdiff_t>(at) + 1, buffer.end(),
                     [](std::uint8_t byte) { return (byte & kMessageBit) != 0; });
    return static_cast<std::size_t>(next - buffer.begin());
}

// Reads from a position that moves on through the buffer; the bytes read or dropped leave it
// once, at the end, so that a long run of noise costs its length and not its square.
int MessageReader::Feed(const std::uint8_t* bytes, std::size_t size, std::vector<Message>& out) {
    buffer.insert(buffer.end(), bytes, bytes + size);
    // Counts each stray byte, but a damaged reply once, however many bytes are skipped with it.
    int dropped = 0;
    std::size_t at = 0;
    while (at < buffer.size()) {
        if ((buffer[at] & kMessageBit) == 0) {
            ++at;
            ++dropped;
            continue;
        }
        const std::size_t available = buffer.size() - at;
        if (available < kHeaderSize)
            break;
        const std::uint8_t* start = buffer.data() + at;
        const std::uint8_t id = start[0];
        const std::size_t expected = ExpectedLength(id);
        const bool lengthBytesValid = ((start[1] | start[2]) & kMessageBit) == 0;
        const std::size_t length = static_cast<std::size_t>(start[1]) << 7 | start[2];
        // Judged before waiting for the payload: length bytes 0x7F 0x7F mean 16383, and waiting
        // for that many would hold back the good replies behind.
        if (expected == 0 || !lengthBytesValid || length != expected) {
            at = NextId(at);
            ++dropped;
            continue;
        }
        // The unfinished reply stays buffered from its id on, and the next call checks its header
        // again.
        if (available < length)
            break;
        const std::uint8_t* payload = start + kHeaderSize;
        const std::uint8_t* end = start + length;
        // A byte with the id bit inside a payload means the reply was cut off and another
        // started; the payload is then no payload.
        const bool clean =
            std::none_of(payload, end, [](std::uint8_t byte) { return (byte & kMessageBit) != 0; });
        if (!clean || !PayloadValid(id, payload)) {
            at = NextId(at);
            ++dropped;
            continue;
        }
        out.push_back(Message{id, std::vector<std::uint8_t>(payload, end)});
        at += length;
    }
    // Messages already handed out own copies of their payloads, so this doesn't touch them.
    buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(at));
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
    // The right clock goes first on the line, although the left one is the first parameter.
    AppendTime(out, rightSeconds);
    AppendTime(out, leftSeconds);
    // With bit 0x80 set, the status would look like a new id and Feed would drop the reply.
    out.push_back(status & 0x7F);
    return out;
}

} // namespace dgt
