#pragma once
// The byte buffer through which stored texts and their links are written and read: 16-bit
// words, 32-bit longs, bytes, counted byte blocks and strings, all little-endian. A buffer
// without memory only counts, so that running a writer over it measures the bytes.
#include "framework/base/sstring.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class EmbeddedGame;
class RZStream;

class CBuffer {
public:
    // A writing buffer of size bytes; size 0 makes a counting buffer without memory.
    explicit CBuffer(std::size_t size);
    // A reading buffer over a copy of the string's bytes.
    explicit CBuffer(const SString& source);
    // A reading buffer over a copy of n bytes.
    CBuffer(const std::uint8_t* data, std::size_t n);
    CBuffer(const CBuffer&) = delete;
    CBuffer& operator=(const CBuffer&) = delete;
    virtual ~CBuffer() = default;

    // True when the buffer has memory (a counting buffer answers false).
    bool HasMemory() const { return hasMemory; }
    // The read or write position in bytes.
    std::size_t GetPosition() const { return position; }
    // Moves the read or write position.
    void SetPosition(std::size_t at) { position = at; }
    // The number of bytes the buffer holds.
    std::size_t GetSize() const { return bytes.size(); }
    // True once a read wanted more bytes than were left; such reads answer zeros.
    bool HasFailed() const { return failed; }
    // The bytes of the buffer.
    const std::vector<std::uint8_t>& GetBytes() const { return bytes; }

    // Writes a 16-bit word.
    void WriteWord(std::uint16_t value);
    // Writes a 32-bit long.
    void WriteLong(std::int32_t value);
    // Writes one byte.
    void WriteByte(std::uint8_t value);
    // Writes a word count n, then the n bytes.
    void WriteBytes(const std::uint8_t* data, std::size_t n);
    // Writes a word length, then the string's bytes without a terminator.
    void WriteString(const SString& text);
    // Writes a word length, then the bytes of a zero-terminated string without its zero.
    void WriteCString(const char* text);
    // Writes the pair as word b, then word a.
    void WritePair(std::uint16_t a, std::uint16_t b);
    // Writes a long when the version is 310 or more, else a word.
    void WriteVersionedValue(int version, std::int32_t value);
    // Writes a game reference record as word length plus its encoded bytes.
    void WriteGameReference(const EmbeddedGame& reference);
    // Writes a search mask: its stream version, then its full stream form as word length
    // plus bytes. The mask gives Write(RZStream&, bool full) and kStreamVersion.
    template <class Mask> void WriteSearchMask(const Mask& mask) {
        WriteStreamed(static_cast<std::uint16_t>(Mask::kStreamVersion),
                      [&mask](RZStream& stream) { mask.Write(stream, true); });
    }

    // Reads an unsigned 16-bit word.
    std::uint16_t ReadWord();
    // Reads a signed 32-bit long.
    std::int32_t ReadLong();
    // Reads one byte.
    std::uint8_t ReadByte();
    // The word at the position without moving on.
    std::uint16_t PeekWord() const;
    // Reads a word count n and n bytes into target; answers n.
    std::size_t ReadBytes(std::vector<std::uint8_t>& target);
    // Reads a word length and that many bytes into the string.
    void ReadString(SString& text);
    // Reads a word length and that many bytes into target with a closing zero (the form
    // WriteCString writes); only the zero when the bytes are not there.
    void ReadText(std::vector<char>& target);
    // The same read under the name the editor's stored texts use.
    void ReadCString(std::vector<char>& target) { ReadText(target); }
    // Reads two signed words, each widened with its sign: the first read is the answer's
    // second member, the second read its first (the pair WritePair writes).
    std::pair<std::int32_t, std::int32_t> ReadWordPair();
    // Reads a long when the version is 310 or more, else an unsigned word.
    std::int32_t ReadVersionedValue(int version);
    // Reads a game reference record (word length plus bytes); false when it is damaged.
    bool ReadGameReference(EmbeddedGame& reference);
    // Reads a search mask written by WriteSearchMask: the mask reads its stream form with the
    // stored version (Read(RZStream&, version)); false when the buffer or the mask is damaged.
    template <class Mask> bool ReadSearchMask(Mask& mask) {
        return ReadStreamed(
            [&mask](RZStream& stream, std::int32_t version) { return mask.Read(stream, version); });
    }
    // Reads exactly n bytes into target; false, and the buffer failed, when fewer are left.
    bool ReadRaw(std::vector<std::uint8_t>& target, std::size_t n);
    // Moves the read position on by n bytes (not beyond the end).
    void Skip(std::size_t n);

    // The bytes written so far as a string.
    virtual SString ToString() const;

    // The stored size of a string: its length plus 2.
    static std::size_t StringSize(const SString& text) { return text.Len() + 2; }

protected:
    // Writes the version word, then what the writer streams as word length plus bytes.
    void WriteStreamed(std::uint16_t version, const std::function<void(RZStream&)>& writer);
    // Reads the version word and the counted bytes, and lets the reader read them with that
    // version; false when either fails.
    bool ReadStreamed(const std::function<bool(RZStream&, std::int32_t)>& reader);
    // True when n more bytes can be read; marks the buffer failed otherwise.
    bool CanRead(std::size_t n);
    // Copies n bytes to the position (or only counts them) and moves on.
    void Put(const std::uint8_t* data, std::size_t n);

    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
    bool hasMemory = true;
    bool failed = false;
};

// The reader of the editor's stored text format over a block of bytes: every read stops at the
// end of the block and marks the reader failed.
using MemoryReader = CBuffer;
