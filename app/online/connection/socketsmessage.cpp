/*
 * Converts messages to frame bodies and back. Pack writes the header in little-endian order, puts
 * the payload behind a length word and scrambles the start of the body; Unpack reverses this and
 * tests the lengths and the check byte before it takes the payload. Both ends need the same frame
 * key: it alone scrambles the serial, and key plus serial scrambles the bytes that follow, so the
 * serial has to be restored first. New messages draw serials from one process-wide counter, while
 * copies keep the serial of their source.
 */
#include "app/online/connection/socketsmessage.h"

#include "app/core/data/bytescrambler.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace {

// The process-wide message counter; the first message takes serial 1.
std::atomic<std::int32_t> messageCounter{0};

// The key of the header check byte's scrambler and the byte it starts from.
constexpr std::uint32_t kCheckKey = 0x3C6EF372u;
constexpr std::uint8_t kCheckStart = 0x5A;

// Shifting fixes the byte order whatever the machine's own is: 0x0102 with width 2 is stored as 02
// 01.
void PutLittle(std::uint8_t* at, std::uint32_t value, int width) {
    for (int k = 0; k < width; ++k)
        at[k] = static_cast<std::uint8_t>(value >> (8 * k));
}

std::uint32_t GetLittle(const std::uint8_t* at, int width) {
    std::uint32_t value = 0;
    for (int k = 0; k < width; ++k)
        value |= std::uint32_t{at[k]} << (8 * k);
    return value;
}

std::uint32_t ScrambleWord(std::uint32_t word, std::uint32_t key, bool back) {
    std::uint8_t bytes[4];
    PutLittle(bytes, word, 4);
    const ByteScrambler scrambler(key);
    if (back)
        scrambler.Unscramble(bytes, 4, false);
    else
        scrambler.Scramble(bytes, 4, false);
    return GetLittle(bytes, 4);
}

} // namespace

SocketsMessage::SocketsMessage() {
    Reset();
}

SocketsMessage::SocketsMessage(std::uint16_t type, std::int32_t userId, std::int32_t value) {
    Reset();
    this->type = type;
    this->userId = userId;
    this->value = value;
}

SocketsMessage::SocketsMessage(std::uint16_t type, const DataBuffer& payload, std::int32_t userId,
                               std::int32_t value)
    : SocketsMessage(type, userId, value) {
    GetStream().Write(payload.GetData(), payload.GetDataLength());
}

SocketsMessage::SocketsMessage(const MessageDraft& draft)
    : SocketsMessage(draft.type, draft.payload, draft.userId, draft.value) {}

SocketsMessage::SocketsMessage(const SocketsMessage& other) {
    // Reset draws a serial that CopyFrom then overwrites, so each copy made this way leaves a gap
    // in the counter's sequence.
    Reset();
    CopyFrom(other);
}

SocketsMessage& SocketsMessage::operator=(const SocketsMessage& other) {
    // Without this test a self-assignment would delete the payload before it could be copied.
    if (this != &other) {
        ReleaseStream();
        CopyFrom(other);
    }
    return *this;
}

SocketsMessage::~SocketsMessage() = default;

void SocketsMessage::Reset() {
    payload_.reset();
    headerLength = kHeaderLength;
    check = 0;
    type = subType = aux = 0;
    userId = value = aux2 = 0;
    // The atomic increment gives messages created on different threads different serials.
    serial = ++messageCounter;
}

void SocketsMessage::ReleaseStream() {
    payload_.reset();
}

void SocketsMessage::CopyFrom(const SocketsMessage& other) {
    serial = other.serial;
    headerLength = other.headerLength;
    check = other.check;
    type = other.type;
    subType = other.subType;
    aux = other.aux;
    userId = other.userId;
    value = other.value;
    aux2 = other.aux2;
    payload_.reset();
    // The copy owns its own buffer. An existing but empty payload is copied as such, so both
    // messages pack to the same length.
    if (other.payload_) {
        payload_ = std::make_unique<DataBuffer>(kPayloadCapacity);
        payload_->Write(other.payload_->GetData(), other.payload_->GetDataLength());
    }
}

// Asking for the stream creates it: HasPayload then answers true, and Pack adds a length word even
// if nothing was written. The read functions come through here too.
DataBuffer& SocketsMessage::GetStream() {
    if (!payload_)
        payload_ = std::make_unique<DataBuffer>(kPayloadCapacity);
    return *payload_;
}

DataBuffer& SocketsMessage::GetReadStream() {
    DataBuffer& stream = GetStream();
    stream.Rewind();
    return stream;
}

void SocketsMessage::SetFirstPayloadInt(std::int32_t first) {
    DataBuffer& stream = GetStream();
    stream.Rewind();
    stream.WriteInt(first);
}

std::int32_t SocketsMessage::GetFirstPayloadInt() {
    return GetReadStream().ReadInt();
}

std::uint8_t SocketsMessage::ComputeCheck() const {
    return ComputeCheck(headerLength);
}

// Covers 4 + 1 + 2 + 2 + 4 + 4 = 17 bytes: serial, header length, type, sub-type, user id and
// value. The fields aux and aux2 and the payload stay out. Each result feeds the next step, so the
// field order is part of the format.
std::uint8_t SocketsMessage::ComputeCheck(std::uint8_t length) const {
    std::uint8_t fields[17];
    PutLittle(fields, static_cast<std::uint32_t>(serial), 4);
    fields[4] = length;
    PutLittle(fields + 5, type, 2);
    PutLittle(fields + 7, subType, 2);
    PutLittle(fields + 9, static_cast<std::uint32_t>(userId), 4);
    PutLittle(fields + 13, static_cast<std::uint32_t>(value), 4);
    const ByteScrambler scrambler(kCheckKey);
    std::uint8_t checkByte = kCheckStart;
    for (const std::uint8_t byte : fields)
        checkByte = scrambler.ScrambleByte(static_cast<std::uint8_t>(checkByte ^ byte));
    return checkByte;
}

bool SocketsMessage::Pack(DataBuffer& out, std::uint32_t frameKey) const {
    const std::int32_t payloadLength = payload_ ? payload_->GetDataLength() : 0;
    // No payload gives 24 bytes, an empty one 24 + 4 = 28, and one of 10 bytes 38.
    std::vector<std::uint8_t> body(static_cast<std::size_t>(kHeaderLength) +
                                   (payload_ ? 4 + static_cast<std::size_t>(payloadLength) : 0));
    std::uint8_t* at = body.data();
    PutLittle(at, ScrambleWord(static_cast<std::uint32_t>(serial), frameKey, false), 4);
    // A message read with a longer header goes out with the header written here: the check
    // byte covers the length it is sent with, not the one it came with.
    at[4] = kHeaderLength;
    at[5] = ComputeCheck(kHeaderLength);
    PutLittle(at + 6, type, 2);
    PutLittle(at + 8, subType, 2);
    PutLittle(at + 10, aux, 2);
    PutLittle(at + 12, static_cast<std::uint32_t>(userId), 4);
    PutLittle(at + 16, static_cast<std::uint32_t>(value), 4);
    PutLittle(at + 20, static_cast<std::uint32_t>(aux2), 4);
    if (payload_) {
        PutLittle(at + 24, static_cast<std::uint32_t>(payloadLength), 4);
        if (payloadLength > 0)
            std::memcpy(at + 28, payload_->GetData(), static_cast<std::size_t>(payloadLength));
    }
    const auto length = static_cast<std::int32_t>(body.size());
    // Runs last, since it covers the finished header and length word. It starts behind the serial
    // and takes at most 50 bytes: all 34 in a 38-byte body, but only offsets 4 to 53 in a longer
    // one. The unsigned sum of key and serial may wrap.
    ByteScrambler(frameKey + static_cast<std::uint32_t>(serial))
        .Scramble(at + 4, std::min(length - 4, kScrambledLength), false);
    out.Clear();
    out.Write(body.data(), length);
    return true;
}

// Fields are overwritten as they are read, so after an error the message can hold a mix of new
// header values and its old payload. Use its contents only after kUnpacked.
int SocketsMessage::Unpack(const DataBuffer& in, std::uint32_t frameKey) {
    const std::int32_t length = in.GetDataLength();
    if (length < kHeaderLength)
        return kTooShort;
    if (length > kMaxBodyLength)
        return kTooLong;
    const std::uint8_t* data = in.GetData();
    serial = static_cast<std::int32_t>(ScrambleWord(GetLittle(data, 4), frameKey, true));
    const std::int32_t scrambled = std::min(length - 4, kScrambledLength);
    // The input is const, so the scrambled part is restored in a copy of at most 54 bytes.
    std::uint8_t head[4 + kScrambledLength];
    std::memcpy(head, data, static_cast<std::size_t>(4 + scrambled));
    ByteScrambler(frameKey + static_cast<std::uint32_t>(serial))
        .Unscramble(head + 4, scrambled, false);
    // The body's bytes with the scrambled ones restored.
    const auto byteAt = [&](std::int32_t offset) {
        // Choosing the source byte by byte lets a field or payload run across the end of the
        // restored part.
        return offset < 4 + scrambled ? head[offset] : data[offset];
    };
    const auto fieldAt = [&](std::int32_t offset, int width) {
        std::uint32_t field = 0;
        for (int k = 0; k < width; ++k)
            field |= std::uint32_t{byteAt(offset + k)} << (8 * k);
        return field;
    };
    headerLength = byteAt(4);
    // A header longer than 24 bytes is accepted; its extra bytes are skipped, because the payload
    // is looked for at headerLength.
    if (headerLength < kHeaderLength || headerLength > kMaxHeaderLength)
        return kBadHeaderLength;
    check = byteAt(5);
    type = static_cast<std::uint16_t>(fieldAt(6, 2));
    subType = static_cast<std::uint16_t>(fieldAt(8, 2));
    aux = static_cast<std::uint16_t>(fieldAt(10, 2));
    userId = static_cast<std::int32_t>(fieldAt(12, 4));
    value = static_cast<std::int32_t>(fieldAt(16, 4));
    aux2 = static_cast<std::int32_t>(fieldAt(20, 4));
    // The check uses the members just read, header length included, so they all have to be set
    // before this point.
    if (check != ComputeCheck())
        return kBadCheck;
    payload_.reset();
    const std::int32_t payloadAt = headerLength;
    // The body ends with its header, so the message has no payload object at all.
    if (payloadAt >= length)
        return kUnpacked;
    // Created before the length word is examined: a cut-off or unusable length still answers
    // kUnpacked, with an empty payload.
    payload_ = std::make_unique<DataBuffer>(kPayloadCapacity);
    if (length - payloadAt < 4)
        return kUnpacked;
    const auto announced = static_cast<std::int32_t>(fieldAt(payloadAt, 4));
    const std::int32_t remaining = length - payloadAt - 4;
    // In a 38-byte body with a 24-byte header, 10 bytes remain: an announced 10 takes them all, 4
    // ignores the last six, and 11, 0 or a negative number leaves the payload empty.
    if (announced < 1 || announced > remaining)
        return kUnpacked;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(announced));
    for (std::int32_t k = 0; k < announced; ++k)
        bytes[static_cast<std::size_t>(k)] = byteAt(payloadAt + 4 + k);
    payload_->Write(bytes.data(), announced);
    return kUnpacked;
}
