#pragma once
// The replies of a DGT board on its serial line, taken apart message by message.
//
// Every reply starts with its id, which has bit 0x80 set; two bytes follow with the message's
// whole length (header included) in 7-bit halves, high half first, both with bit 0x80 clear;
// then the payload. The replies the driver reads:
//   0x86 board dump    length 67: 64 piece codes, a8 b8 ... h8 a7 ... h1;
//   0x8E field update  length 5:  square (0 = a8 ... 63 = h1), piece code;
//   0x8D clock times   length 10: right clock h, m, s, left clock h, m, s (hours binary,
//                                 minutes and seconds two BCD digits), clock status.
// Piece codes: 0 empty, 1-6 white pawn, rook, knight, bishop, king, queen, 7-12 the same in
// black.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dgt {

// Command bytes the program sends to the board.
constexpr std::uint8_t kSendReset = 0x40;
constexpr std::uint8_t kSendClock = 0x41;
constexpr std::uint8_t kSendBoard = 0x42;
constexpr std::uint8_t kSendUpdate = 0x43;
constexpr std::uint8_t kSendUpdateBoard = 0x44;

// Reply ids and their fixed lengths.
constexpr std::uint8_t kMessageBit = 0x80;
constexpr std::uint8_t kBoardDump = 0x86;
constexpr std::uint8_t kFieldUpdate = 0x8E;
constexpr std::uint8_t kClockTimes = 0x8D;
constexpr std::size_t kHeaderSize = 3;
constexpr std::size_t kBoardDumpSize = 67;
constexpr std::size_t kFieldUpdateSize = 5;
constexpr std::size_t kClockTimesSize = 10;
// Piece codes run from 0 to this.
constexpr std::uint8_t kLastPieceCode = 12;

// One complete reply: its id and the payload after the header.
struct Message {
    std::uint8_t id = 0;
    std::vector<std::uint8_t> payload;
};

// Collects bytes as they arrive and hands out each complete reply. A reply whose length does
// not match its id, an unknown id, a length byte with bit 0x80 set, a square outside the board
// or a piece code above 12 is dropped; reading goes on at the next byte with bit 0x80 set.
class MessageReader {
public:
    // Takes the bytes and appends every reply they complete to `out`; answers how many were
    // dropped as damaged.
    int Feed(const std::uint8_t* bytes, std::size_t size, std::vector<Message>& out);
    // Bytes held for a reply not yet complete.
    std::size_t Pending() const { return buffer.size(); }

private:
    // The position of the next id byte after the one at `at`; the buffer's size for none.
    std::size_t NextId(std::size_t at) const;

    std::vector<std::uint8_t> buffer;
};

// The expected whole length of a reply of the id; 0 for an id the driver does not read.
std::size_t ExpectedLength(std::uint8_t id);

// The bytes of replies, as a board sends them (for boards played by tests and tools).
std::vector<std::uint8_t> EncodeBoardDump(const std::uint8_t (&squares)[64]);
std::vector<std::uint8_t> EncodeFieldUpdate(int square, int piece);
// Clock times in seconds for the left and the right clock; status byte as given.
std::vector<std::uint8_t> EncodeClockTimes(int leftSeconds, int rightSeconds,
                                           std::uint8_t status = 0);

} // namespace dgt
