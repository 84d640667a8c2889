#include "app/core/data/databuffer.h"

#include "app/core/data/base64.h"
#include "app/core/data/reservoir.h"
#include "app/core/log/programlog.h"
#include "framework/base/sstring.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace {

// Growth asks for half as much again plus 15 bytes, rounded down to 16.
constexpr std::int64_t GrowthFor(std::int64_t needed) {
    return ((needed * 3) / 2 + 15) & ~15LL;
}
// Room of a buffer made without a block by growth.
constexpr std::int32_t kFirstGrowthBlock = 200;
// Smallest block a creating constructor makes.
constexpr std::int32_t kMinBlock = 8;

void PutLE(std::uint8_t* out, std::uint64_t value, int size) {
    for (int k = 0; k < size; ++k)
        out[k] = static_cast<std::uint8_t>(value >> (8 * k));
}

std::uint64_t GetLE(const std::uint8_t* in, int size) {
    std::uint64_t value = 0;
    for (int k = size - 1; k >= 0; --k)
        value = (value << 8) | in[k];
    return value;
}

std::int32_t GetLE32(const std::uint8_t* in) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(GetLE(in, 4)));
}

void PutLE32(std::uint8_t* out, std::int32_t value) {
    PutLE(out, static_cast<std::uint32_t>(value), 4);
}

// Takes a buffer's spin word and then its block's (when it has one); released in reverse.
class BufferHold {
public:
    BufferHold(SpinWord& bufferWord, DataBlock* block) : buffer_(bufferWord) {
        if (block)
            block_.emplace(block->spin);
    }

private:
    SpinLockGuard buffer_;
    std::optional<SpinLockGuard> block_;
};

// The decimal count at the start of the hexadecimal text form: an optional sign and digits,
// after optional blanks, within the first ten characters.
std::int64_t ParseHexFormCount(const char* text) {
    int k = 0;
    while (k < 10 && (text[k] == ' ' || text[k] == '\t'))
        ++k;
    bool negative = false;
    if (k < 10 && (text[k] == '-' || text[k] == '+'))
        negative = text[k++] == '-';
    std::int64_t count = 0;
    for (; k < 10 && text[k] >= '0' && text[k] <= '9'; ++k)
        count = count * 10 + (text[k] - '0');
    return negative ? 0 : count;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One byte of the hexadecimal form: up to two hexadecimal digits, read as far as they go.
std::uint8_t ParseHexByte(const char* text, std::size_t available) {
    int value = 0;
    for (std::size_t k = 0; k < 2 && k < available; ++k) {
        const int digit = HexDigit(text[k]);
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return static_cast<std::uint8_t>(value);
}

} // namespace

DataBuffer::DataBuffer(std::int32_t capacity) {
    CreateBlock(std::clamp(capacity, kMinBlock, kMaxFirstBlock));
}

DataBuffer::DataBuffer(const void* bytes, std::int32_t len) {
    len = std::clamp(len, 0, kMaxTransfer);
    CreateBlock(std::max(len + 4, kMinBlock));
    Write(bytes, len);
}

DataBuffer::DataBuffer(const SString& text, bool decode) {
    if (decode)
        DecodeSixBitText(text);
    else
        DecodeHexText(text.GetStr(), text.Len());
}

DataBuffer::DataBuffer(const DataBuffer& other) {
    SpinLockGuard source(other.lock_);
    SpinLockGuard own(lock_);
    if (other.block_) {
        SpinLockGuard shared(other.block_->spin);
        ++other.block_->shareCount;
    }
    block_ = other.block_;
    position_ = other.position_;
    depth_ = other.depth_;
    std::copy(std::begin(other.levels_), std::end(other.levels_), std::begin(levels_));
}

DataBuffer& DataBuffer::operator=(const DataBuffer& other) {
    if (&other == this)
        return *this;
    SpinLockGuard source(other.lock_);
    SpinLockGuard own(lock_);
    LetGo();
    if (other.block_) {
        SpinLockGuard shared(other.block_->spin);
        ++other.block_->shareCount;
    }
    block_ = other.block_;
    position_ = other.position_;
    depth_ = other.depth_;
    std::copy(std::begin(other.levels_), std::end(other.levels_), std::begin(levels_));
    return *this;
}

DataBuffer::~DataBuffer() {
    Release();
}

void DataBuffer::CreateBlock(std::int32_t capacity) {
    auto block = std::make_unique<DataBlock>();
    block->bytes = AllocReservoirBlock(capacity);
    if (!block->bytes)
        return;
    block->capacity = capacity;
    PutLE32(block->bytes, 0);
    block_ = block.release();
}

void DataBuffer::LetGo() {
    if (!block_)
        return;
    bool unshared = false;
    {
        SpinLockGuard shared(block_->spin);
        if (block_->shareCount <= 0)
            unshared = true;
        else
            --block_->shareCount;
    }
    if (unshared) {
        FreeReservoirBlock(block_->bytes);
        delete block_;
    }
    block_ = nullptr;
}

void DataBuffer::Release() {
    SpinLockGuard own(lock_);
    LetGo();
}

void DataBuffer::Clear() {
    SpinLockGuard own(lock_);
    position_ = 4;
    if (!block_ || !MakeUnique())
        return;
    SpinLockGuard data(block_->spin);
    PutLE32(block_->bytes, 0);
}

std::int32_t DataBuffer::GetDataLength() const {
    return block_ ? GetLE32(block_->bytes) : 0;
}

void DataBuffer::SetDataLength(std::int32_t len) {
    if (!block_ || len < 0 || len > block_->capacity - 4)
        return;
    PutLE32(block_->bytes, len);
}

const std::uint8_t* DataBuffer::GetData() const {
    return block_ ? block_->bytes + 4 : nullptr;
}

std::int32_t DataBuffer::GetCapacity() const {
    return block_ ? block_->capacity : 0;
}

SString DataBuffer::ToText() const {
    SString text;
    if (block_)
        EncodeSixBit(GetData(), GetDataLength(), text);
    return text;
}

SString DataBuffer::ToHexText() const {
    const std::int32_t length = block_ ? GetDataLength() : 0;
    const std::uint8_t* bytes = block_ ? GetData() : nullptr;
    std::string text(10 + 2 * static_cast<std::size_t>(length), '0');
    char count[16];
    std::snprintf(count, sizeof count, "%.10d", length);
    text.replace(0, 10, count);
    static const char digits[] = "0123456789abcdef";
    for (std::int32_t i = 0; i < length; ++i) {
        text[10 + 2 * static_cast<std::size_t>(i)] = digits[bytes[i] >> 4];
        text[11 + 2 * static_cast<std::size_t>(i)] = digits[bytes[i] & 0xF];
    }
    return SString(text.c_str());
}

// MakeUnique: the caller holds the buffer's word. A shared block is replaced by a private
// copy of the same capacity and bytes; false when that copy cannot be had.
bool DataBuffer::MakeUnique() {
    SpinLockGuard shared(block_->spin);
    if (block_->shareCount <= 0)
        return true;
    auto copy = std::make_unique<DataBlock>();
    copy->bytes = AllocReservoirBlock(block_->capacity);
    if (!copy->bytes)
        return false;
    copy->capacity = block_->capacity;
    std::memcpy(copy->bytes, block_->bytes, static_cast<std::size_t>(block_->capacity));
    --block_->shareCount;
    block_ = copy.release();
    return true;
}

// Resize: the caller holds the buffer's word; n counts data bytes. The old block keeps
// serving its other sharers.
void DataBuffer::Resize(std::int32_t n) {
    if (n > kMaxTransfer) {
        LogAdd(SString("DataBuffer Resize len = ") + SString(n));
        n = kMaxTransfer;
    }
    if (!block_) {
        CreateBlock(std::max(n + 4, kFirstGrowthBlock));
        return;
    }
    std::uint8_t* area = AllocReservoirBlock(n + 4);
    if (!area) {
        LogAddException("Resize DataBuffer");
        return;
    }
    DataBlock* old = block_;
    SpinLockGuard shared(old->spin);
    std::memcpy(area, old->bytes, static_cast<std::size_t>(std::min(old->capacity, n + 4)));
    if (old->shareCount <= 0) {
        FreeReservoirBlock(old->bytes);
        old->bytes = area;
        old->capacity = n + 4;
        return;
    }
    --old->shareCount;
    auto fresh = std::make_unique<DataBlock>();
    fresh->bytes = area;
    fresh->capacity = n + 4;
    block_ = fresh.release();
}

std::int32_t DataBuffer::AvailableUnlocked() const {
    if (!block_ || position_ < 4)
        return 0;
    std::int64_t available = std::int64_t{GetLE32(block_->bytes)} - position_ + 4;
    if (depth_ > 0) {
        const Level& level = levels_[depth_ - 1];
        if (!level.valid)
            return 0;
        available = std::min(available, std::int64_t{level.start} + level.length + 4 - position_);
    }
    return static_cast<std::int32_t>(std::max<std::int64_t>(available, 0));
}

std::int32_t DataBuffer::Available() const {
    return AvailableUnlocked();
}

std::int32_t DataBuffer::Skip(std::int32_t n) {
    n = std::min(n, AvailableUnlocked());
    if (-std::int64_t{n} > std::int64_t{position_} - 4)
        position_ = 4;
    else
        position_ += n;
    return position_;
}

int DataBuffer::Write(const void* bytes, std::int32_t len) {
    if (len > kMaxTransfer) {
        LogAdd(SString("Databuffer writing ") + SString(len));
        return 0;
    }
    if (len < 0 || position_ < 4)
        return 0;
    if (std::int64_t{position_} + len - 4 > kMaxTransfer) {
        LogAdd(SString("Databuffer writing ") + SString(len));
        return 0;
    }
    SpinLockGuard own(lock_);
    const std::int64_t needed = std::int64_t{position_} + len - 4;
    if (!block_ || block_->capacity - 4 < needed)
        Resize(static_cast<std::int32_t>(GrowthFor(needed)));
    else if (!MakeUnique())
        return 0;
    if (!block_ || block_->capacity - 4 < needed)
        return 0;
    SpinLockGuard data(block_->spin);
    const std::int32_t length = GetLE32(block_->bytes);
    // A position set past the end leaves a gap of zeros, never stale bytes.
    if (position_ - 4 > length)
        std::memset(block_->bytes + 4 + length, 0,
                    static_cast<std::size_t>(position_ - 4 - length));
    if (len > 0)
        std::memcpy(block_->bytes + position_, bytes, static_cast<std::size_t>(len));
    position_ += len;
    if (position_ - 4 > length)
        PutLE32(block_->bytes, position_ - 4);
    return 1;
}

template <typename T> int DataBuffer::WriteValue(T value) {
    std::uint8_t bytes[sizeof(T)];
    if constexpr (std::is_floating_point_v<T>) {
        using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
        PutLE(bytes, std::bit_cast<Bits>(value), sizeof(T));
    } else {
        PutLE(bytes, static_cast<std::uint64_t>(value), sizeof(T));
    }
    return Write(bytes, sizeof(T));
}

int DataBuffer::WriteByte(std::uint8_t value) {
    return WriteValue(value);
}
int DataBuffer::WriteShort(std::int16_t value) {
    return WriteValue(value);
}
int DataBuffer::WriteInt(std::int32_t value) {
    return WriteValue(value);
}
int DataBuffer::WriteInt64(std::int64_t value) {
    return WriteValue(value);
}
int DataBuffer::WriteFloat(float value) {
    return WriteValue(value);
}
int DataBuffer::WriteDouble(double value) {
    return WriteValue(value);
}

int DataBuffer::WriteString(const SString& text) {
    const auto len = static_cast<std::int32_t>(text.Len());
    std::vector<std::uint8_t> bytes(4 + static_cast<std::size_t>(len));
    PutLE32(bytes.data(), len);
    std::memcpy(bytes.data() + 4, text.GetStr(), static_cast<std::size_t>(len));
    return Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

int DataBuffer::WritePair(const DataPair& pair) {
    std::uint8_t bytes[8];
    PutLE32(bytes, pair.first);
    PutLE32(bytes + 4, pair.second);
    return Write(bytes, 8);
}

int DataBuffer::WriteBuffer(const DataBuffer& other) {
    // A shared handle keeps the other's bytes stable even when other is this buffer.
    const DataBuffer source(other);
    const std::int32_t len = source.GetDataLength();
    if (WriteInt(len) == 0)
        return 0;
    return len > 0 ? Write(source.GetData(), len) : 1;
}

int DataBuffer::WriteIntVector(const std::vector<std::int32_t>& values) {
    if (values.size() > static_cast<std::size_t>(kMaxTransfer / 4 - 1)) {
        LogAdd(SString("Databuffer writing ") + SString(static_cast<long long>(values.size())));
        return 0;
    }
    std::vector<std::uint8_t> bytes(4 + 4 * values.size());
    PutLE32(bytes.data(), static_cast<std::int32_t>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        PutLE32(bytes.data() + 4 + 4 * i, values[i]);
    return Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

void DataBuffer::BeginBlock() {
    if (depth_ >= kMaxDepth)
        return;
    Level& level = levels_[depth_];
    level.valid = 1;
    level.start = position_;
    level.length = 0;
    ++depth_;
    WriteInt(0);
}

void DataBuffer::EndBlock() {
    if (depth_ <= 0)
        return;
    Level& level = levels_[--depth_];
    const std::int32_t end = position_;
    position_ = level.start;
    WriteInt(end - level.start - 4);
    position_ = end;
    level.start = 0;
}

// ReadUnlocked: the caller holds the buffer's word and the block's.
std::int32_t DataBuffer::ReadUnlocked(void* target, std::int32_t len) {
    const std::int32_t available = AvailableUnlocked();
    if (available < len) {
        std::memset(target, 0, static_cast<std::size_t>(len));
        position_ += available;
        return 0;
    }
    std::memcpy(target, block_->bytes + position_, static_cast<std::size_t>(len));
    position_ += len;
    return len;
}

std::int32_t DataBuffer::Read(void* target, std::int32_t len) {
    if (len > kMaxTransfer) {
        LogAdd(SString("Databuffer reading ") + SString(len));
        return 0;
    }
    if (len <= 0)
        return 0;
    BufferHold hold(lock_, block_);
    return ReadUnlocked(target, len);
}

template <typename T> T DataBuffer::ReadValue() {
    std::uint8_t bytes[sizeof(T)];
    if (Read(bytes, sizeof(T)) != static_cast<std::int32_t>(sizeof(T)))
        return T{};
    const std::uint64_t raw = GetLE(bytes, sizeof(T));
    if constexpr (std::is_floating_point_v<T>) {
        using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
        return std::bit_cast<T>(static_cast<Bits>(raw));
    } else {
        return static_cast<T>(raw);
    }
}

std::uint8_t DataBuffer::ReadByte() {
    return ReadValue<std::uint8_t>();
}
char DataBuffer::ReadChar() {
    return static_cast<char>(ReadValue<std::uint8_t>());
}
std::int16_t DataBuffer::ReadShort() {
    return ReadValue<std::int16_t>();
}
std::int32_t DataBuffer::ReadInt() {
    return ReadValue<std::int32_t>();
}
std::int64_t DataBuffer::ReadInt64() {
    return ReadValue<std::int64_t>();
}
float DataBuffer::ReadFloat() {
    return ReadValue<float>();
}
double DataBuffer::ReadDouble() {
    return ReadValue<double>();
}

bool DataBuffer::ReadUInt(std::uint32_t& value) {
    BufferHold hold(lock_, block_);
    std::uint8_t bytes[4];
    const bool read = ReadUnlocked(bytes, 4) == 4;
    value = static_cast<std::uint32_t>(GetLE32(bytes));
    return read;
}

bool DataBuffer::ReadPair(DataPair& pair) {
    BufferHold hold(lock_, block_);
    std::uint8_t bytes[8];
    const bool read = ReadUnlocked(bytes, 8) == 8;
    pair = {GetLE32(bytes), GetLE32(bytes + 4)};
    return read;
}

bool DataBuffer::ReadString(SString& text, std::int32_t maximum) {
    BufferHold hold(lock_, block_);
    std::uint8_t lengthBytes[4];
    // A missing length word is a failed read, not an empty string.
    if (ReadUnlocked(lengthBytes, 4) != 4) {
        text = SString();
        return false;
    }
    const std::int32_t n = GetLE32(lengthBytes);
    // An SString holds at most StringMaxLength characters, whatever the caller allows.
    if (n < 0 || n > maximum || n > static_cast<std::int32_t>(StringMaxLength))
        return false;
    if (n == 0) {
        text = SString();
        return true;
    }
    const std::int32_t available = AvailableUnlocked();
    if (available < n) {
        position_ += available;
        text = SString();
        return false;
    }
    text = SString(reinterpret_cast<const char*>(block_->bytes + position_), 0,
                   static_cast<unsigned>(n), true);
    position_ += n;
    return true;
}

bool DataBuffer::ReadBuffer(DataBuffer& out) {
    std::optional<DataBuffer> nested;
    {
        BufferHold hold(lock_, block_);
        std::uint8_t lengthBytes[4];
        ReadUnlocked(lengthBytes, 4);
        const std::int32_t n = GetLE32(lengthBytes);
        if (n < 1 || n > AvailableUnlocked())
            return false;
        nested.emplace(block_->bytes + position_, n);
        position_ += n;
    }
    // Assigned after this buffer's words are released: out may be this buffer.
    out = *nested;
    return true;
}

bool DataBuffer::ReadIntVector(std::vector<std::int32_t>& values) {
    values.clear();
    BufferHold hold(lock_, block_);
    std::uint8_t bytes[4];
    ReadUnlocked(bytes, 4);
    const std::int32_t count = GetLE32(bytes);
    if (count < 0 || count > AvailableUnlocked() / 4)
        return false;
    values.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        ReadUnlocked(bytes, 4);
        values.push_back(GetLE32(bytes));
    }
    return true;
}

std::int32_t DataBuffer::EnterBlock() {
    if (depth_ >= kMaxDepth)
        return 0;
    Level& level = levels_[depth_];
    level.valid = AvailableUnlocked() >= 4 ? 1 : 0;
    level.start = position_;
    level.length = ReadInt();
    // A negative length would send LeaveBlock backwards: the level is unreadable.
    if (level.length < 0) {
        level.valid = 0;
        level.length = 0;
    }
    ++depth_;
    return level.length;
}

std::int32_t DataBuffer::LeaveBlock() {
    if (depth_ <= 0)
        return 0;
    Level& level = levels_[--depth_];
    std::int32_t skipped = level.length;
    if (level.valid) {
        const std::int64_t consumed = std::int64_t{position_} - level.start - 4;
        skipped = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(level.length - consumed, 0, kMaxTransfer));
        Skip(skipped);
    }
    level.start = 0;
    return skipped;
}

void DataBuffer::DecodeSixBitText(const SString& text) {
    const std::int64_t decodedSize = std::int64_t{text.Len()} * 6 / 8;
    if (decodedSize >= kSixBitWorkArea)
        return;
    // The work area holds what the text can give, always less than the 15,000-byte limit.
    std::vector<std::uint8_t> work(static_cast<std::size_t>(decodedSize) + 1);
    std::int32_t count = 0;
    if (DecodeSixBit(work.data(), count, text) != 0)
        return;
    CreateBlock(std::max(count + 4, kMinBlock));
    Write(work.data(), count);
}

void DataBuffer::DecodeHexText(const char* text, std::size_t len) {
    if (len <= 10) {
        CreateBlock(kMinBlock);
        return;
    }
    const std::int64_t count = ParseHexFormCount(text);
    // The text holds one byte per two characters (a last lone character counts as one).
    const std::int64_t held = static_cast<std::int64_t>((len - 10 + 1) / 2);
    if (count > held || count > kMaxTransfer)
        return;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = ParseHexByte(text + 10 + 2 * i, len - 10 - 2 * i);
    CreateBlock(std::max(static_cast<std::int32_t>(count) + 4, kMinBlock));
    Write(bytes.data(), static_cast<std::int32_t>(count));
}
