#pragma once
// The serial-line conversation of the Auto232 link with an outside chess computer, without any
// thread or device: the program's data records go out as text lines ("C <code>" for a
// command, "M <from> <to> <piece> <promotion>" for a move, squares numbered file × 8 + rank),
// and the outside computer's lines ("E <kind> <protocol> <from> <to> <promotion> <result>",
// trailing numbers optional) come back as events in the block the program reads.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace auto232 {

// An event of the outside computer.
struct Event {
    std::int32_t kind = 0;
    std::uint32_t protocol = 0;
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    std::uint8_t promotion = 0;
    std::uint8_t result = 0;
};

// The event block a driver posts to the program (kind at 20, protocol at 24, result at 95,
// from, to and promotion at 96, 97 and 99).
constexpr std::size_t kEventBlockSize = 128;
using EventBlock = std::array<std::uint8_t, kEventBlockSize>;
EventBlock MakeEventBlock(const Event& event);

// The program's 32-byte data record (command word at 24, a move's four bytes at 28) as the
// line sent to the outside computer, newline included.
constexpr std::size_t kDataRecordSize = 32;
std::string FormatDataRecord(const std::uint8_t* record);

// The serial line a device of the link names: its parameter text when that is a path, else the
// serial port of the number the program passes (1 is the first, "/dev/ttyS0"); empty for a text
// that is no path and a number below 1.
std::string LinePath(const std::string& named, std::int32_t port);

// Cuts the outside computer's bytes into lines and reads events from them. A line that is too
// long, names an unknown word or holds a number out of its range is dropped whole.
class LineReader {
public:
    // Longest line kept, newline excluded.
    static constexpr std::size_t kMaxLine = 80;

    void Feed(const std::uint8_t* bytes, std::size_t count, std::vector<Event>& events);
    // Reads one line (without its newline); false when it is no event.
    static bool ParseLine(const std::string& line, Event& event);

private:
    std::string pending;
    bool overlong = false;
};

} // namespace auto232
