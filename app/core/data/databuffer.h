#pragma once
// The growable serialisation buffer: little-endian primitives at one position, nested
// length-prefixed blocks, copy-on-write sharing between copies, and two text forms.
#include "app/core/threads/spinlockguard.h"

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

class SString;

// The shared data area of one or more buffers. The area starts with a 4-byte little-endian
// length word; data byte i lies at offset 4 + i.
struct DataBlock {
    // Number of further buffers sharing this block; 0 means one owner.
    std::int32_t shareCount = 0;
    // The data area, from AllocReservoirBlock.
    std::uint8_t* bytes = nullptr;
    // Size of the data area in bytes, length word included.
    std::int32_t capacity = 0;
    // Guards the block's bytes and share count.
    SpinWord spin{0};
};

// A pair of 32-bit values as written by WritePair (first, then second).
using DataPair = std::pair<std::int32_t, std::int32_t>;

// Growable serialisation buffer. Every read is bounded by the data (and by the innermost open
// block); a short read yields zeros and reports failure.
class DataBuffer {
public:
    // Most blocks a buffer can have open at once.
    static constexpr int kMaxDepth = 8;
    // Largest single read, write or growth, in bytes.
    static constexpr std::int32_t kMaxTransfer = 0xff00000;
    // Largest block a creating constructor makes, length word included.
    static constexpr std::int32_t kMaxFirstBlock = 0x100000;
    // Decoding work area of the six-bit text form: texts giving this many bytes are refused.
    static constexpr std::int32_t kSixBitWorkArea = 15000;

    // Empty buffer with room for max(capacity, 8) bytes (length word included, capped at 1 MiB).
    explicit DataBuffer(std::int32_t capacity = 200);
    // Buffer holding a copy of len bytes (negative counts as 0), positioned at the end.
    DataBuffer(const void* bytes, std::int32_t len);
    // Buffer from the six-bit text form (decode true) or the hexadecimal form (decode false),
    // positioned at the end; a refused text leaves the buffer without a block.
    DataBuffer(const SString& text, bool decode);
    // A plain C text with a flag would silently pick the byte constructor; use SString.
    DataBuffer(const char* text, bool decode) = delete;
    // Shares the other buffer's block and copies its position and open levels.
    DataBuffer(const DataBuffer& other);
    // Lets go of the own block, then shares the other's; self-assignment changes nothing.
    DataBuffer& operator=(const DataBuffer& other);
    // Lets go of the block.
    ~DataBuffer();

    // Lets go of the block (frees it when unshared); the buffer is left without one.
    void Release();
    // Makes the block private and empties it; position 4. Open levels are kept.
    void Clear();
    // True while the buffer has a data block.
    bool HasBlock() const { return block_ != nullptr; }

    // Number of data bytes (the length word); 0 without a block.
    std::int32_t GetDataLength() const;
    // Writes the length word; nothing else changes. Values beyond the capacity are refused.
    void SetDataLength(std::int32_t len);
    // The first data byte; null without a block. Valid until the next write or release.
    const std::uint8_t* GetData() const;
    // Position := 4, the first data byte.
    void Rewind() { position_ = 4; }
    // Position := p (reads and writes check it against the data).
    void SetPosition(std::int32_t p) { position_ = p; }
    // Offset in the data area of the next read or write; 4 is the first data byte.
    std::int32_t GetPosition() const { return position_; }
    // Number of blocks currently open.
    int GetDepth() const { return depth_; }
    // Capacity of the data area, length word included; 0 without a block.
    std::int32_t GetCapacity() const;

    // The six-bit text form of the data bytes.
    SString ToText() const;
    // The hex text form of the data bytes: their count in ten decimal digits, then two
    // lower-case hex digits a byte (read back by the text constructor with decode false).
    SString ToHexText() const;

    // Bytes that may still be read at the position, bounded by the innermost open block.
    std::int32_t Available() const;
    // Moves the position by n (bounded by Available, never below 4); answers the new position.
    std::int32_t Skip(std::int32_t n);

    // Appends len bytes at the position; 0 when refused (len above kMaxTransfer, or no memory).
    int Write(const void* bytes, std::int32_t len);
    // Writes one byte.
    int WriteByte(std::uint8_t value);
    // Writes a 16-bit value.
    int WriteShort(std::int16_t value);
    // Writes a 32-bit value.
    int WriteInt(std::int32_t value);
    // Writes an enumerated value as 32 bits.
    template <typename E>
    requires std::is_enum_v<E>
    int WriteInt(E value) { return WriteInt(static_cast<std::int32_t>(value)); }
    // Writes a 64-bit value.
    int WriteInt64(std::int64_t value);
    // Writes an IEEE 754 single.
    int WriteFloat(float value);
    // Writes an IEEE 754 double.
    int WriteDouble(double value);
    // Writes the 32-bit length, then the characters (no terminator).
    int WriteString(const SString& text);
    // Writes the two values, first then second.
    int WritePair(const DataPair& pair);
    // Writes the other buffer's data length, then its data bytes.
    int WriteBuffer(const DataBuffer& other);
    // Writes the 32-bit count, then each value.
    int WriteIntVector(const std::vector<std::int32_t>& values);
    // Opens a nested block: writes a length placeholder completed by EndBlock.
    void BeginBlock();
    // Closes the innermost block, storing its content length in its length word.
    void EndBlock();

    // Copies len bytes from the position; answers len, or 0 on a short read (the target is
    // zero-filled and what is left of the data or block is consumed).
    std::int32_t Read(void* target, std::int32_t len);
    // One byte, 0 when none is left.
    std::uint8_t ReadByte();
    // One byte as a character, 0 when none is left.
    char ReadChar();
    // A 16-bit value, 0 on a short read.
    std::int16_t ReadShort();
    // A 32-bit value, 0 on a short read.
    std::int32_t ReadInt();
    // A 64-bit value, 0 on a short read.
    std::int64_t ReadInt64();
    // An IEEE 754 single, 0 on a short read.
    float ReadFloat();
    // An IEEE 754 double, 0 on a short read.
    double ReadDouble();
    // An unsigned 32-bit value into value; false (value 0) on a short read.
    bool ReadUInt(std::uint32_t& value);
    // Two 32-bit values into pair; false (zeros) on a short read.
    bool ReadPair(DataPair& pair);
    // A string of at most maximum characters; false when the length is negative or above the
    // maximum (the text is unchanged) or the length or characters are cut short (the text
    // becomes empty).
    bool ReadString(SString& text, std::int32_t maximum);
    // A nested buffer into out (positioned at its end); false when its length is below 1 or
    // more than is available.
    bool ReadBuffer(DataBuffer& out);
    // A count and that many 32-bit values; false (vector empty) when the count is negative or
    // more than the bytes left can hold.
    bool ReadIntVector(std::vector<std::int32_t>& values);
    // Enters a nested block; answers its length (0 when its length word could not be read).
    std::int32_t EnterBlock();
    // Leaves the innermost block, skipping what was not read; answers the bytes skipped.
    std::int32_t LeaveBlock();

private:
    struct Level {
        std::int32_t start = 0;
        std::int32_t length = 0;
        std::uint8_t valid = 0;
    };

    void CreateBlock(std::int32_t capacity);
    void Resize(std::int32_t n);
    bool MakeUnique();
    void LetGo();
    std::int32_t AvailableUnlocked() const;
    std::int32_t ReadUnlocked(void* target, std::int32_t len);
    template <typename T> T ReadValue();
    template <typename T> int WriteValue(T value);
    void DecodeSixBitText(const SString& text);
    void DecodeHexText(const char* text, std::size_t len);

    DataBlock* block_ = nullptr;
    mutable SpinWord lock_{0};
    std::int32_t position_ = 4;
    std::int32_t depth_ = 0;
    Level levels_[kMaxDepth];
};
