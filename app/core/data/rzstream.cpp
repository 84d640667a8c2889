/*
 * Moves typed values to and from a file, a fixed memory block or a printable text through shared
 * read and write methods. These turn values into big-endian bytes and pass them to ReadRaw and
 * WriteRaw, which each kind of stream supplies for its storage. A file stream notes in status_ how
 * its last transfer went, a memory stream shortens transfers to the space left, and a string
 * stream escapes bytes into characters. The string stream has its own forms for shorts, booleans
 * and zero runs, so values must be read with the counterparts of the methods that wrote them, in
 * the same order.
 */
#include "app/core/data/rzstream.h"

#include "app/core/data/databuffer.h"
#include "platform/system/filesystem.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

// ---- RZStream ----

bool RZStream::ReadBigEndian(std::uint8_t* bytes, int size) {
    // After a short read the whole field is zeroed, so three bytes out of four give the value 0
    // and not a mix. The bytes that were read stay consumed.
    const std::int32_t read = ReadRaw(bytes, size);
    if (read == size)
        return true;
    std::fill(bytes, bytes + size, std::uint8_t{0});
    return false;
}

void RZStream::WriteBigEndian(std::uint64_t value, int size) {
    std::uint8_t bytes[8];
    // The highest byte comes first: 0x0102 with size 2 is shifted by 8 and then by 0, giving 01
    // 02. The size may be at most 8, the length of the local array.
    for (int k = 0; k < size; ++k)
        bytes[k] = static_cast<std::uint8_t>(value >> (8 * (size - 1 - k)));
    WriteRaw(bytes, size);
}

std::int32_t RZStream::Write(const void* data, std::int32_t length) {
    return WriteRaw(data, length);
}

void RZStream::WriteShortBE(std::int16_t value) {
    WriteBigEndian(static_cast<std::uint16_t>(value), 2);
}

void RZStream::WriteInt(std::int32_t value) {
    WriteBigEndian(static_cast<std::uint32_t>(value), 4);
}

void RZStream::WriteLong(long value) {
    // Only the low 32 bits are stored, even where long has 64: 4294967301 is read back as 5.
    WriteInt(static_cast<std::int32_t>(value));
}

void RZStream::WriteUInt(std::uint32_t value) {
    WriteBigEndian(value, 4);
}

void RZStream::WriteInt64(std::int64_t value) {
    WriteBigEndian(static_cast<std::uint64_t>(value), 8);
}

void RZStream::WriteString(const SString& text) {
    // A longer text could not be read back: the reader refuses lengths above 999.
    const auto length = static_cast<std::int16_t>(std::min<unsigned>(text.Len(), kMaxStringLength));
    WriteShortBE(length);
    WriteRaw(text.GetStr(), length);
}

void RZStream::WriteFixed(const void* data, std::int32_t length, std::int32_t width) {
    if (width <= 0)
        return;
    const std::int32_t taken = std::clamp(length, 0, width);
    // The field starts as zeros, so 3 bytes in a width of 8 are followed by 5 zeros, while 12
    // bytes are cut to 8. The stream thus advances by the same width for any value.
    std::vector<std::uint8_t> field(static_cast<std::size_t>(width), 0);
    if (taken > 0)
        std::memcpy(field.data(), data, static_cast<std::size_t>(taken));
    WriteRaw(field.data(), width);
}

void RZStream::WriteChar(char value) {
    WriteRaw(&value, 1);
}

void RZStream::WriteByte(std::uint8_t value) {
    WriteRaw(&value, 1);
}

void RZStream::WriteBool(bool value) {
    WriteByte(value ? 1 : 0);
}

std::int32_t RZStream::Read(void* buffer, std::int32_t length) {
    return ReadRaw(buffer, length);
}

std::int16_t RZStream::ReadShortBE() {
    return static_cast<std::int16_t>(ReadUShortBE());
}

std::uint16_t RZStream::ReadUShortBE() {
    std::uint8_t bytes[2];
    ReadBigEndian(bytes, 2);
    return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

bool RZStream::ReadInt(std::int32_t& value) {
    std::uint32_t raw = 0;
    const bool read = ReadUInt(raw);
    value = static_cast<std::int32_t>(raw);
    return read;
}

bool RZStream::ReadInt(long& value) {
    // Four bytes are read whatever the size of long. Going through a signed 32-bit value keeps the
    // sign, so FF FF FF FE gives -2.
    std::int32_t raw = 0;
    const bool read = ReadInt(raw);
    value = raw;
    return read;
}

bool RZStream::ReadUInt(std::uint32_t& value) {
    std::uint8_t bytes[4];
    const bool read = ReadBigEndian(bytes, 4);
    // The bytes are widened to unsigned before shifting, because 0x80 or more shifted left by 24
    // does not fit a signed int.
    value = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
            (std::uint32_t{bytes[2]} << 8) | bytes[3];
    return read;
}

// A failed read gives 0 as well; a caller that must tell it from a stored 0 needs ReadInt.
std::int32_t RZStream::ReadIntValue() {
    std::int32_t value = 0;
    ReadInt(value);
    return value;
}

bool RZStream::ReadInt64(std::int64_t& value) {
    std::uint8_t bytes[8];
    const bool read = ReadBigEndian(bytes, 8);
    std::uint64_t raw = 0;
    for (std::uint8_t b : bytes)
        raw = (raw << 8) | b;
    value = static_cast<std::int64_t>(raw);
    return read;
}

void RZStream::ReadString(SString& text) {
    const std::int16_t length = ReadShortBE();
    // A length out of range leaves text unchanged and reads none of the characters. The check also
    // protects the fixed array below.
    if (length < 0 || length > kMaxStringLength)
        return;
    char chars[kMaxStringLength];
    // After a short read, text holds just the characters that arrived.
    const std::int32_t read = std::max(ReadRaw(chars, length), 0);
    text = SString(chars, 0, static_cast<unsigned>(read), true);
}

char RZStream::ReadChar() {
    char value = 0;
    ReadRaw(&value, 1);
    return value;
}

std::uint8_t RZStream::ReadByte() {
    std::uint8_t value = 0;
    ReadRaw(&value, 1);
    return value;
}

bool RZStream::ReadBool() {
    return ReadByte() != 0;
}

int RZStream::ReadLine(SString& text) {
    text = SString();
    char c = 0;
    // AtEnd has to be asked first: a string stream reports the full length from Read even past its
    // end, so the count alone would not stop the loop there.
    while (!AtEnd() && Read(&c, 1) == 1) {
        if (c == '\n')
            break;
        // Carriage returns are dropped wherever they stand, so lines ending in CR LF and in LF
        // give the same text.
        if (c != '\r')
            text += c;
    }
    return IsOk() ? 0 : RZFileStream::StatusFailed;
}

// The answers separate the cases: 14 is a negative length, 15 one above the limit, and 13 a failed
// read or allocation. The length is judged before it sizes any memory.
int RZStream::ReadDataBuffer(DataBuffer& buffer) {
    long length = 0;
    if (!ReadInt(length))
        return 13;
    if (length < 0)
        return 14;
    if (length > kMaxDataBuffer)
        return 15;
    std::unique_ptr<std::uint8_t[]> bytes(new (std::nothrow)
                                              std::uint8_t[static_cast<std::size_t>(length) + 1]);
    if (!bytes)
        return 13;
    // Cleared only at this point, so a refused length or a failed allocation leaves the earlier
    // contents alone.
    buffer.Clear();
    if (Read(bytes.get(), static_cast<std::int32_t>(length)) != length)
        return 13;
    buffer.Write(bytes.get(), static_cast<std::int32_t>(length));
    buffer.Rewind();
    return 0;
}

// ---- RZFileStream ----

RZFileStream::~RZFileStream() {
    Close();
}

int RZFileStream::Open(const SString& path, int mode) {
    Close();
    // The status stays failed until fopen succeeds, which covers an unknown mode as well as a file
    // that cannot be opened.
    status_ = StatusFailed;
    const char* how = nullptr;
    switch (mode) {
    case ModeRead:
        how = "rb";
        break;
    case ModeReadWrite:
        // This mode needs an existing file and keeps its contents.
        how = "r+b";
        break;
    case ModeCreate:
        // This one creates the file or empties an existing one.
        how = "w+b";
        break;
    default:
        return 1;
    }
    file_ = std::fopen(plat::ToLinuxPath(path.GetStr()).c_str(), how);
    if (!file_)
        return 1;
    mode_ = static_cast<std::int16_t>(mode);
    lastOp_ = LastOp::None;
    status_ = StatusOk;
    return 0;
}

void RZFileStream::Close() {
    if (!file_)
        return;
    // Writes reach the file when the buffer is flushed, at the latest here: a full disk shows
    // only now.
    const bool written = std::fclose(file_) == 0;
    file_ = nullptr;
    status_ = written ? StatusOk : StatusFailed;
}

// A file opened for reading and writing must be positioned between a read and a write.
void RZFileStream::SwitchTo(LastOp op) {
    // After Open or a successful Seek, lastOp_ is None and no extra positioning is needed.
    if (lastOp_ != LastOp::None && lastOp_ != op)
        std::fseek(file_, 0, SEEK_CUR);
    lastOp_ = op;
}

std::int64_t RZFileStream::Seek(std::int64_t distance, int origin) {
    if (!file_)
        return -1;
    static constexpr int kOrigins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (origin < 0 || origin > 2 ||
        std::fseek(file_, static_cast<long>(distance), kOrigins[origin]) != 0)
        return -1;
    // The fseek just done already separates a read from a write, so the next transfer may go
    // either way.
    lastOp_ = LastOp::None;
    return Tell();
}

std::int64_t RZFileStream::Tell() const {
    return file_ ? std::ftell(file_) : 0;
}

std::int64_t RZFileStream::GetSize() const {
    if (!file_)
        return 0;
    // The size is found by moving to the end, so the current position is kept and restored for the
    // next transfer.
    const long here = std::ftell(file_);
    std::fseek(file_, 0, SEEK_END);
    const long size = std::ftell(file_);
    std::fseek(file_, here, SEEK_SET);
    return size;
}

void RZFileStream::Skip(std::int32_t n) {
    Seek(n, 1);
}

std::int32_t RZFileStream::ReadRaw(void* buffer, std::int32_t length) {
    if (!file_ || length < 0) {
        status_ = StatusFailed;
        return 0;
    }
    SwitchTo(LastOp::Read);
    const auto read =
        static_cast<std::int32_t>(std::fread(buffer, 1, static_cast<std::size_t>(length), file_));
    // The status describes this one transfer: a later success replaces an earlier failure, and
    // asking for more bytes than are left counts as failed even though some were delivered.
    status_ = read == length ? StatusOk : StatusFailed;
    return read;
}

std::int32_t RZFileStream::WriteRaw(const void* data, std::int32_t length) {
    if (!file_ || length < 0) {
        status_ = StatusFailed;
        return 0;
    }
    SwitchTo(LastOp::Write);
    const auto written =
        static_cast<std::int32_t>(std::fwrite(data, 1, static_cast<std::size_t>(length), file_));
    status_ = written == length ? StatusOk : StatusFailed;
    return written;
}

bool RZFileStream::ReadAll(SString& text) {
    const std::int64_t size = GetSize();
    // The size is limited before the casts below narrow it to 32 bits.
    if (!file_ || size > static_cast<std::int64_t>(StringMaxLength)) {
        status_ = StatusFailed;
        return false;
    }
    Seek(0, 0);
    // The extra element keeps the vector from being empty for a file of 0 bytes.
    std::vector<char> chars(static_cast<std::size_t>(size) + 1);
    const std::int32_t read = ReadRaw(chars.data(), static_cast<std::int32_t>(size));
    text = SString(chars.data(), 0, static_cast<unsigned>(read), true);
    return IsOk();
}

void RZFileStream::AppendText(const SString& text, bool newLine) {
    Seek(0, 2);
    WriteRaw(text.GetStr(), static_cast<std::int32_t>(text.Len()));
    // The line end follows only if the text itself was written in full.
    if (newLine && IsOk())
        WriteRaw("\r\n", 2);
}

int RZFileStream::WriteDataBuffer(const DataBuffer& buffer) {
    const std::int32_t length = buffer.GetDataLength();
    // The four-byte length goes first, as ReadDataBuffer expects; an empty buffer is stored as the
    // length 0 alone.
    WriteLong(length);
    if (length > 0)
        Write(buffer.GetData(), length);
    return 0;
}

// ---- RZMemStream ----

RZMemStream::RZMemStream(std::int32_t size)
    : size_(std::max(size, 0)),
      block_(std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(std::max(size, 0)) + 1)) {}

std::int32_t RZMemStream::BytesLeft() const {
    // Skip may leave position_ before or behind the block. Both count as nothing left, so
    // transfers then copy nothing and do not move.
    return position_ < 0 || position_ >= size_ ? 0 : size_ - position_;
}

void RZMemStream::Skip(std::int32_t n) {
    // The sum is formed in 64 bits and then limited, since adding two large 32-bit values could
    // overflow.
    const std::int64_t moved = std::int64_t{position_} + n;
    position_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        moved, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t RZMemStream::ReadRaw(void* buffer, std::int32_t length) {
    const std::int32_t n = std::clamp(length, 0, BytesLeft());
    if (n > 0)
        std::memcpy(buffer, block_.get() + position_, static_cast<std::size_t>(n));
    position_ += n;
    return n;
}

std::int32_t RZMemStream::WriteRaw(const void* data, std::int32_t length) {
    // The block never grows: with size 10 and position 8, writing 5 bytes stores 2 and returns 2.
    // A negative length counts as 0.
    const std::int32_t n = std::clamp(length, 0, BytesLeft());
    if (n > 0)
        std::memcpy(block_.get() + position_, data, static_cast<std::size_t>(n));
    position_ += n;
    return n;
}

// ---- RZStringStream ----

namespace {

constexpr std::uint8_t kZeroRun = 0;     // a zero byte opens a compressed run
// The bias puts runs of 2 to 95 zeros at 34 to 127, where the length byte takes one character
// without an escape.
constexpr int kRunBias = 32;             // the run length is stored as k + 32
constexpr int kLongestRun = 223;         // so that k + 32 fits a byte
// The largest one-byte short is 89 + 35 = 124, so 127 cannot be mistaken for a value.
constexpr std::uint8_t kLongShort = 127; // announces the 2-byte form of a short
constexpr int kShortShortBias = 35;      // a short below 90 is stored as value + 35
constexpr int kShortShortLimit = 90;
// Bytes from 34 to 127 stand for themselves. Both escapes lie below 34 and the characters after
// them at 34 or above, so the whole text stays within 32 to 127 and an escape is never confused
// with data.
constexpr char kLowEscape = ' '; // byte b from -47 to 33 is stored as b + 82
constexpr int kLowBias = 82;
constexpr char kHighEscape = '!'; // byte b below -47 is stored as b - 94
constexpr int kHighBias = 94;

} // namespace

RZStringStream::RZStringStream(const SString& text) : text_(text) {}

std::int32_t RZStringStream::WriteRaw(const void* data, std::int32_t length) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (std::int32_t i = 0; i < length; ++i) {
        // The byte is judged as signed. A 0 becomes a space and R (82); 200 is -56, and -56 - 94
        // wraps to 106, giving ! and j.
        const auto b = static_cast<std::int8_t>(bytes[i]);
        if (b >= 34) {
            text_ += static_cast<char>(b);
        } else if (b >= -47) {
            text_ += kLowEscape;
            text_ += static_cast<char>(b + kLowBias);
        } else {
            text_ += kHighEscape;
            text_ += static_cast<char>(static_cast<std::uint8_t>(b - kHighBias));
        }
    }
    return std::max(length, 0);
}

std::uint8_t RZStringStream::NextChar() {
    if (readIndex_ < 0 || readIndex_ >= static_cast<std::int32_t>(text_.Len())) {
        // The index moves on even past the end, where each further character reads as 0.
        ++readIndex_;
        return 0;
    }
    return static_cast<std::uint8_t>(text_.GetStr()[readIndex_++]);
}

std::int32_t RZStringStream::ReadRaw(void* buffer, std::int32_t length) {
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    for (std::int32_t i = 0; i < length; ++i) {
        // One decoded byte takes one or two characters. The additions wrap within a byte, so ! and
        // j (106) give 106 + 94 = 200 again.
        const std::uint8_t c = NextChar();
        if (c == static_cast<std::uint8_t>(kHighEscape))
            bytes[i] = static_cast<std::uint8_t>(NextChar() + kHighBias);
        else if (c == static_cast<std::uint8_t>(kLowEscape))
            bytes[i] = static_cast<std::uint8_t>(NextChar() - kLowBias);
        else
            bytes[i] = c;
    }
    // The full length is reported even when the text ran out and zeros were supplied; AtEnd is the
    // way to notice that.
    return std::max(length, 0);
}

bool RZStringStream::AtEnd() const {
    return readIndex_ < 0 || readIndex_ >= static_cast<std::int32_t>(text_.Len());
}

std::int32_t RZStringStream::Write(const void* data, std::int32_t length) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::int32_t i = 0;
    while (i < length) {
        // Bytes other than zero are passed on singly, so just zeros get the run form.
        if (bytes[i] != 0) {
            WriteRaw(bytes + i, 1);
            ++i;
            continue;
        }
        std::int32_t run = 0;
        // Five zeros become the pair 0, 37. A run of 300 is split into 223 and 77, because a
        // longer one would overflow the length byte.
        while (i < length && bytes[i] == 0 && run < kLongestRun) {
            ++run;
            ++i;
        }
        const std::uint8_t pair[2] = {kZeroRun, static_cast<std::uint8_t>(run + kRunBias)};
        WriteRaw(pair, 2);
    }
    return std::max(length, 0);
}

std::int32_t RZStringStream::Read(void* buffer, std::int32_t length) {
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    std::int32_t produced = 0;
    while (produced < length) {
        std::uint8_t b = 0;
        ReadRaw(&b, 1);
        if (b != kZeroRun) {
            bytes[produced++] = b;
            continue;
        }
        std::uint8_t c = 0;
        ReadRaw(&c, 1);
        // A damaged run length still yields one zero, so reading always advances.
        const std::int32_t run = std::max(c - kRunBias, 1);
        // A run is cut to the space the caller has left and its remainder is not kept for the next
        // call, so a block should be read with the length it was written with.
        const std::int32_t n = std::min(run, length - produced);
        std::fill(bytes + produced, bytes + produced + n, std::uint8_t{0});
        produced += n;
    }
    return std::max(length, 0);
}

void RZStringStream::WriteShortBE(std::int16_t value) {
    const auto unsignedValue = static_cast<std::uint16_t>(value);
    // The comparison is made unsigned, so -1 counts as 65535 and takes the long form. The value 5
    // is stored as the single character 40, while 90 becomes the bytes 127, 0, 90.
    if (unsignedValue < kShortShortLimit) {
        const auto b = static_cast<std::uint8_t>(unsignedValue + kShortShortBias);
        WriteRaw(&b, 1);
        return;
    }
    const std::uint8_t bytes[3] = {kLongShort, static_cast<std::uint8_t>(unsignedValue >> 8),
                                   static_cast<std::uint8_t>(unsignedValue)};
    // WriteRaw is used directly, so a zero high byte is escaped but not turned into a run;
    // ReadUShortBE reads it back through ReadRaw to match.
    WriteRaw(bytes, 3);
}

std::uint16_t RZStringStream::ReadUShortBE() {
    std::uint8_t b = 0;
    ReadRaw(&b, 1);
    if (b != kLongShort)
        return static_cast<std::uint16_t>(b - kShortShortBias);
    std::uint8_t bytes[2] = {0, 0};
    ReadRaw(bytes, 2);
    return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

std::int16_t RZStringStream::ReadShortBE() {
    return static_cast<std::int16_t>(ReadUShortBE());
}

void RZStringStream::WriteBool(bool value) {
    const char c = value ? 'T' : 'F';
    WriteRaw(&c, 1);
}

bool RZStringStream::ReadBool() {
    std::uint8_t c = 0;
    ReadRaw(&c, 1);
    // Anything but T reads as false, including the 0 supplied past the end.
    return c == 'T';
}

void RZStringStream::Skip(std::int32_t n) {
    // The distance counts stored characters, not decoded bytes: an escaped byte takes two steps.
    // The index is held at 0 or above.
    readIndex_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        std::int64_t{readIndex_} + n, 0, std::numeric_limits<std::int32_t>::max()));
}
