/*
 * Moves one position through a byte vector for both reading and writing. The writers end in Put,
 * which copies or, in a counting buffer, only advances, so the same writer can run once to measure
 * and again to write. The reads that move on rest on CanRead, whose failure mark nothing here
 * clears, so a caller may read a whole record and test HasFailed once at the end.
 */
#include "app/editor/cbuffer.h"

#include "app/chess/embeddedgame.h"
#include "app/core/data/byteorder.h"
#include "app/core/data/rzstream.h"

#include <algorithm>
#include <cstring>

CBuffer::CBuffer(std::size_t size) : bytes(size), hasMemory(size != 0) {}

CBuffer::CBuffer(const SString& source)
    : bytes(reinterpret_cast<const std::uint8_t*>(source.GetStr()),
            reinterpret_cast<const std::uint8_t*>(source.GetStr()) + source.Len()) {}

CBuffer::CBuffer(const std::uint8_t* data, std::size_t n) : bytes(data, data + n) {}

bool CBuffer::CanRead(std::size_t n) {
    // Testing position first keeps the subtraction from wrapping when SetPosition went past the
    // end. A failure moves nothing: with 3 bytes left ReadLong answers 0, and a following ReadWord
    // still reads 2 of them.
    if (position <= bytes.size() && n <= bytes.size() - position)
        return true;
    failed = true;
    return false;
}

void CBuffer::Put(const std::uint8_t* data, std::size_t n) {
    if (hasMemory) {
        // A writer never runs past the measured size; a longer write grows the buffer.
        if (position + n > bytes.size())
            bytes.resize(position + n);
        // For n 0 either pointer may be null, which memcpy does not allow.
        if (n > 0)
            std::memcpy(bytes.data() + position, data, n);
    }
    position += n;
}

void CBuffer::WriteWord(std::uint16_t value) {
    std::uint8_t raw[2];
    byteorder::PutLE16(raw, value);
    Put(raw, 2);
}

void CBuffer::WriteLong(std::int32_t value) {
    std::uint8_t raw[4];
    byteorder::PutLE32(raw, static_cast<std::uint32_t>(value));
    Put(raw, 4);
}

void CBuffer::WriteByte(std::uint8_t value) {
    Put(&value, 1);
}

void CBuffer::WriteBytes(const std::uint8_t* data, std::size_t n) {
    WriteWord(static_cast<std::uint16_t>(n));
    Put(data, n);
}

void CBuffer::WriteString(const SString& text) {
    WriteBytes(reinterpret_cast<const std::uint8_t*>(text.GetStr()), text.Len());
}

void CBuffer::WriteCString(const char* text) {
    WriteBytes(reinterpret_cast<const std::uint8_t*>(text), std::strlen(text));
}

void CBuffer::WritePair(std::uint16_t a, std::uint16_t b) {
    // WritePair(1, 2) stores 02 00 01 00; ReadWordPair takes the 2 first and answers {1, 2}.
    WriteWord(b);
    WriteWord(a);
}

void CBuffer::WriteGameReference(const EmbeddedGame& reference) {
    std::vector<std::uint8_t> encoded;
    reference.Encode(encoded);
    WriteBytes(encoded.data(), encoded.size());
}

// The width is not stored, so the reader has to be given the same version. Below 310 only the low
// 16 bits remain: -1 comes back as 65535.
void CBuffer::WriteVersionedValue(int version, std::int32_t value) {
    if (version >= 310)
        WriteLong(value);
    else
        WriteWord(static_cast<std::uint16_t>(value));
}

std::uint16_t CBuffer::ReadWord() {
    if (!CanRead(2))
        return 0;
    const std::uint16_t value = byteorder::GetLE16(bytes.data() + position);
    position += 2;
    return value;
}

std::int32_t CBuffer::ReadLong() {
    if (!CanRead(4))
        return 0;
    const auto value = static_cast<std::int32_t>(byteorder::GetLE32(bytes.data() + position));
    position += 4;
    return value;
}

std::uint8_t CBuffer::ReadByte() {
    if (!CanRead(1))
        return 0;
    return bytes[position++];
}

// The bounds are tested here rather than by CanRead, so a peek at the end answers 0 without
// marking the buffer failed.
std::uint16_t CBuffer::PeekWord() const {
    if (position > bytes.size() || bytes.size() - position < 2)
        return 0;
    return byteorder::GetLE16(bytes.data() + position);
}

// An answer of 0 means an empty block or a failed read; HasFailed tells them apart. The count word
// stays consumed when its bytes are missing.
std::size_t CBuffer::ReadBytes(std::vector<std::uint8_t>& target) {
    const std::size_t n = ReadWord();
    target.clear();
    if (!CanRead(n))
        return 0;
    target.assign(bytes.begin() + static_cast<std::ptrdiff_t>(position),
                  bytes.begin() + static_cast<std::ptrdiff_t>(position + n));
    position += n;
    return n;
}

void CBuffer::ReadString(SString& text) {
    const std::size_t n = ReadWord();
    if (n == 0 || !CanRead(n)) {
        text = SString();
        return;
    }
    text = SString(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(position),
                   static_cast<unsigned>(n), true);
    position += n;
}

void CBuffer::ReadText(std::vector<char>& target) {
    std::vector<std::uint8_t> raw;
    ReadBytes(raw);
    target.assign(raw.begin(), raw.end());
    // Added after a failed read too, so target can be used as a zero-terminated string either way.
    target.push_back(0);
}

std::pair<std::int32_t, std::int32_t> CBuffer::ReadWordPair() {
    const std::int16_t second = static_cast<std::int16_t>(ReadWord());
    const std::int16_t first = static_cast<std::int16_t>(ReadWord());
    return {first, second};
}

bool CBuffer::ReadGameReference(EmbeddedGame& reference) {
    std::vector<std::uint8_t> raw;
    ReadBytes(raw);
    // failed covers the whole buffer, so an earlier failed read also gives false, and Decode is
    // then not called.
    return !failed && reference.Decode(raw) != 0;
}

bool CBuffer::ReadRaw(std::vector<std::uint8_t>& target, std::size_t n) {
    target.clear();
    if (!CanRead(n))
        return false;
    target.assign(bytes.begin() + static_cast<std::ptrdiff_t>(position),
                  bytes.begin() + static_cast<std::ptrdiff_t>(position + n));
    position += n;
    return true;
}

std::int32_t CBuffer::ReadVersionedValue(int version) {
    return version >= 310 ? ReadLong() : static_cast<std::int32_t>(ReadWord());
}

void CBuffer::Skip(std::size_t n) {
    // In a buffer of 10 bytes, Skip(5) at 8 fails and stops at 10; a position already at 12 stays
    // there.
    if (CanRead(n))
        position += n;
    else
        position = std::max(position, bytes.size());
}

SString CBuffer::ToString() const {
    if (!hasMemory || bytes.empty())
        return SString();
    // The position, not the size, tells how much was written; after SetPosition it can lie past
    // the end.
    const std::size_t used = std::min(position, bytes.size());
    return SString(reinterpret_cast<const char*>(bytes.data()), 0, static_cast<unsigned>(used),
                   true);
}

namespace {

// A stream over a growing block of bytes: writes append, reads take from the start and stop
// at the end.
class CBufferBlockStream : public RZStream {
public:
    CBufferBlockStream() = default;
    explicit CBufferBlockStream(std::vector<std::uint8_t> bytes) : block(std::move(bytes)) {}
    const std::vector<std::uint8_t>& GetBytes() const { return block; }
    bool IsOk() const override { return ok; }
    bool AtEnd() const override { return readAt >= block.size(); }
    void Skip(std::int32_t n) override {
        // A negative n counts as 0. Stopping at the end keeps readAt within the block, which the
        // subtraction in ReadRaw needs.
        readAt = std::min(block.size(), readAt + static_cast<std::size_t>(std::max(n, 0)));
    }
    std::int32_t ReadRaw(void* buffer, std::int32_t length) override {
        const std::size_t n = std::min(block.size() - readAt, static_cast<std::size_t>(length));
        if (n < static_cast<std::size_t>(length))
            ok = false;
        std::memcpy(buffer, block.data() + readAt, n);
        readAt += n;
        return static_cast<std::int32_t>(n);
    }
    std::int32_t WriteRaw(const void* data, std::int32_t length) override {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        block.insert(block.end(), bytes, bytes + length);
        return length;
    }

private:
    std::vector<std::uint8_t> block;
    std::size_t readAt = 0;
    bool ok = true;
};

} // namespace

// The writer streams into a block of its own first, because the count has to precede the bytes.
// Three streamed bytes take 7 in the buffer: 2 for the version, 2 for the count, 3 of data.
void CBuffer::WriteStreamed(std::uint16_t version, const std::function<void(RZStream&)>& writer) {
    CBufferBlockStream stream;
    writer(stream);
    WriteWord(version);
    WriteBytes(stream.GetBytes().data(), stream.GetBytes().size());
}

bool CBuffer::ReadStreamed(const std::function<bool(RZStream&, std::int32_t)>& reader) {
    const std::uint16_t version = ReadWord();
    std::vector<std::uint8_t> bytes;
    ReadBytes(bytes);
    if (failed)
        return false;
    CBufferBlockStream stream(std::move(bytes));
    // The position is already past the block, so bytes the reader leaves unread do not shift the
    // next read. A short read inside the block makes the answer false but does not set failed.
    return reader(stream, version) && stream.IsOk();
}
