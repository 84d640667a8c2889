/*
 * Translates between the binary records of the program and the text lines on the wire. Outgoing
 * records become M or C lines. Incoming bytes gather in LineReader until a newline, are parsed as
 * an E line into an Event, and MakeEventBlock lays that out at fixed offsets. Malformed lines are
 * dropped without a report.
 */
#include "auto232driver/protocol/auto232wire.h"

#include <charconv>
#include <cstring>

namespace auto232 {

namespace {

constexpr std::int32_t kMoveCommand = 1;
// Kinds and protocol words are 32-bit; squares, promotions and results bytes.
constexpr std::int64_t kLargestWord = 0xFFFFFFFFLL;
constexpr std::int64_t kLargestByte = 255;
constexpr std::int64_t kSquareCount = 64;

// Reads the lowest byte first whatever the host's byte order: 34 12 00 00 gives 0x1234.
std::uint32_t RecordWord(const std::uint8_t* record, int offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | record[offset + i];
    return value;
}

void PutWord(EventBlock& block, int offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        block[static_cast<std::size_t>(offset + i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Splits the line at blanks; false for more fields than fit.
bool SplitFields(const std::string& line, std::vector<std::string>& fields) {
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r'))
            ++at;
        if (at == line.size())
            break;
        const std::size_t end = line.find_first_of(" \t\r", at);
        fields.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        // Seven fields are the letter E and six numbers; an eighth would overrun the arrays in
        // ParseLine.
        if (fields.size() > 7)
            return false;
        at = end == std::string::npos ? line.size() : end;
    }
    return true;
}

// The whole field must be digits: "12x" leaves next short of end, and a number too big for 64 bits
// sets error.
bool ReadNumber(const std::string& field, std::int64_t largest, std::int64_t& value) {
    const char* end = field.data() + field.size();
    const auto [next, error] = std::from_chars(field.data(), end, value);
    return error == std::errc() && next == end && value >= 0 && value <= largest;
}

} // namespace

// Bytes not set here stay zero, and the first word holds the block's own size.
EventBlock MakeEventBlock(const Event& event) {
    EventBlock block{};
    PutWord(block, 0, kEventBlockSize);
    PutWord(block, 20, static_cast<std::uint32_t>(event.kind));
    PutWord(block, 24, event.protocol);
    block[95] = event.result;
    block[96] = event.from;
    block[97] = event.to;
    block[99] = event.promotion;
    return block;
}

// An absolute path wins over the port. Ports count from 1, so port 1 gives /dev/ttyS0; port 0
// without a path gives an empty string, which Open refuses.
std::string LinePath(const std::string& named, std::int32_t port) {
    if (!named.empty() && named.front() == '/')
        return named;
    return port >= 1 ? "/dev/ttyS" + std::to_string(port - 1) : std::string();
}

// Command 1 with bytes 12, 28, 0, 0 from offset 28 gives "M 12 28 0 0"; command 7 gives "C 7".
std::string FormatDataRecord(const std::uint8_t* record) {
    const auto command = static_cast<std::int32_t>(RecordWord(record, 24));
    if (command == kMoveCommand)
        return "M " + std::to_string(record[28]) + " " + std::to_string(record[29]) + " " +
               std::to_string(record[30]) + " " + std::to_string(record[31]) + "\n";
    return "C " + std::to_string(command) + "\n";
}

// Only the kind is required, and numbers left out count as 0: "E 2 0 12 28" has kind 2, from 12,
// to 28, no promotion or result. The event is written only after every field has passed.
bool LineReader::ParseLine(const std::string& line, Event& event) {
    std::vector<std::string> fields;
    if (!SplitFields(line, fields) || fields.size() < 2 || fields[0] != "E")
        return false;
    const std::int64_t limits[] = {kLargestWord,     kLargestWord, kSquareCount - 1,
                                   kSquareCount - 1, kLargestByte, kLargestByte};
    std::int64_t values[6] = {};
    for (std::size_t i = 1; i < fields.size(); ++i)
        if (!ReadNumber(fields[i], limits[i - 1], values[i - 1]))
            return false;
    // Going through the unsigned type lets 4294967295 arrive as kind -1.
    event.kind = static_cast<std::int32_t>(static_cast<std::uint32_t>(values[0]));
    event.protocol = static_cast<std::uint32_t>(values[1]);
    event.from = static_cast<std::uint8_t>(values[2]);
    event.to = static_cast<std::uint8_t>(values[3]);
    event.promotion = static_cast<std::uint8_t>(values[4]);
    event.result = static_cast<std::uint8_t>(values[5]);
    return true;
}

// An unfinished line stays in pending for the next call, so a line may be split over several
// reads.
void LineReader::Feed(const std::uint8_t* bytes, std::size_t count, std::vector<Event>& events) {
    for (std::size_t i = 0; i < count; ++i) {
        const char c = static_cast<char>(bytes[i]);
        if (c != '\n') {
            // Once a line exceeds kMaxLine it is discarded as a whole up to its newline, so its
            // cut-off start is never parsed.
            if (pending.size() < kMaxLine)
                pending += c;
            else
                overlong = true;
            continue;
        }
        Event event;
        if (!overlong && ParseLine(pending, event))
            events.push_back(event);
        pending.clear();
        overlong = false;
    }
}

} // namespace auto232
