#pragma once
// A change of a user's state as the server tells it and the client sends its own (message type
// 103), the list of such changes (type 104), and the groups of state bits that exclude each
// other.
#include "app/online/connection/messagekind.h"
#include "app/online/messagedraft.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <vector>

class DataBuffer;

// The bits of a user's state word, in the groups whose bits exclude each other.
struct PlayerStatusFlags {
    static constexpr std::uint32_t kActivity = 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x2000 | 0x8000 |
                                               0x10000 | 0x20000 | 0x40000 | 0x80000 | 0x1000000;
    static constexpr std::uint32_t kSecond = 0x400 | 0x800 | 0x1000;
    static constexpr std::uint32_t kThird = 0x40 | 0x80 | 0x4000 | 0x100000 | 0x400000 | 0x800000;
    static constexpr std::uint32_t kAway = 0x100 | 0x200;

    // The state word with the bits applied: every group holding one of the bits is cleared
    // first, then the bits are set.
    static std::uint32_t Apply(std::uint32_t state, std::uint32_t bits);
};

class PlayerStatusRecord {
public:
    static constexpr std::uint16_t kMessageType = Wire(MessageType::StatusRecord);
    // Mask bits: which fields the record carries.
    static constexpr std::uint32_t kHasState = 0x1;
    static constexpr std::uint32_t kHasText = 0x2;
    static constexpr std::uint32_t kHasKind = 0x4;
    static constexpr std::uint32_t kHasValue = 0x8;
    static constexpr std::uint32_t kHasStatusValue = 0x20;
    // Update kind whose value carries two 16-bit ratings.
    static constexpr std::int32_t kRatingUpdate = 1;
    // Longest text a reader takes.
    static constexpr std::int32_t kMaxText = 65;

    // An empty record: mask 0, everything 0.
    PlayerStatusRecord() = default;
    // A record of the state bits alone (mask kHasState).
    explicit PlayerStatusRecord(std::uint32_t bits) : stateBits(bits), mask(kHasState) {}

    // Applies the state bits to the word by the groups; answers whether the word changed.
    // Nothing without kHasState.
    bool ApplyStateBits(std::uint32_t& state) const;

    // Payload: mask (32), statusValue (16), shortB (16), userId (32), then only with kHasKind
    // updateKind (32), with kHasValue updateValue (32), with kHasState stateBits (32), with
    // kHasText text (string).
    void Write(DataBuffer& buffer) const;
    // Reads the same order; false when the payload ends early or the text is refused.
    bool Read(DataBuffer& buffer);
    // Message 103 with user id 1 and value 0.
    MessageDraft ToMessage() const;
    // Reads a received message 103 from the start of its payload.
    bool FromMessage(DataBuffer& payload);

    std::uint32_t stateBits = 0;
    SString text;
    std::int32_t userId = 0;
    std::uint16_t statusValue = 0;
    std::uint16_t shortB = 0;
    std::int32_t updateKind = 0;
    std::int32_t updateValue = 0;
    std::uint32_t mask = 0;
};

// The status records of message type 104.
class PlayerStatusList {
public:
    static constexpr std::uint16_t kMessageType = Wire(MessageType::StatusRecords);
    // Most records a list may announce; a larger count is refused as a whole.
    static constexpr std::int32_t kMaxRecords = 4000;

    PlayerStatusList() { records.reserve(400); }

    // One nested block holding a 32-bit count and that many records; the rest of the block is
    // skipped. A count above kMaxRecords (or below 0) reads nothing and answers false; a
    // record that cannot be read ends the list (false).
    bool FromMessage(DataBuffer& payload);
    // The block as the server writes it.
    void Write(DataBuffer& buffer) const;

    std::vector<std::unique_ptr<PlayerStatusRecord>> records;
};
