#pragma once
// Byte streams with typed readers and writers: over files, fixed memory blocks and texts.
// Typed values are written big-endian (most significant byte first).
#include "framework/base/sstring.h"

#include <cstdint>
#include <cstdio>
#include <memory>

class DataBuffer;

// Abstract byte stream; the typed forms build on ReadRaw and WriteRaw.
class RZStream {
public:
    // Longest text WriteString writes and ReadString accepts.
    static constexpr int kMaxStringLength = 999;
    // Largest data buffer ReadDataBuffer accepts.
    static constexpr std::int32_t kMaxDataBuffer = 0x200000;

    virtual ~RZStream() = default;

    // Writes length bytes; answers how many were written.
    virtual std::int32_t Write(const void* data, std::int32_t length);
    // Writes 2 bytes, high byte first.
    virtual void WriteShortBE(std::int16_t value);
    // Writes 4 bytes, big-endian.
    virtual void WriteInt(std::int32_t value);
    // Writes the value's low 32 bits, big-endian (as WriteInt).
    virtual void WriteLong(long value);
    // Writes 4 bytes, big-endian.
    virtual void WriteUInt(std::uint32_t value);
    // Writes 8 bytes, big-endian.
    virtual void WriteInt64(std::int64_t value);
    // Writes the length (WriteShortBE), then the characters; at most 999 are written.
    virtual void WriteString(const SString& text);
    // Writes the first min(length, width) bytes, then zero bytes up to width.
    virtual void WriteFixed(const void* data, std::int32_t length, std::int32_t width);
    // Writes one signed byte.
    virtual void WriteChar(char value);
    // Writes one unsigned byte.
    virtual void WriteByte(std::uint8_t value);
    // Writes 1 or 0.
    virtual void WriteBool(bool value);

    // Reads up to length bytes; answers how many were read.
    virtual std::int32_t Read(void* buffer, std::int32_t length);
    // Reads 2 bytes, high byte first (0 when they cannot be read).
    virtual std::int16_t ReadShortBE();
    // Reads 2 bytes, high byte first, unsigned (0 when they cannot be read).
    virtual std::uint16_t ReadUShortBE();
    // Reads 4 big-endian bytes; false (value 0) when they cannot be read.
    virtual bool ReadInt(std::int32_t& value);
    // Reads 4 big-endian bytes as a signed 32-bit value (as the first form).
    virtual bool ReadInt(long& value);
    // Reads 4 big-endian bytes; false (value 0) when they cannot be read.
    virtual bool ReadUInt(std::uint32_t& value);
    // Reads 4 big-endian bytes and answers them (0 when they cannot be read).
    virtual std::int32_t ReadIntValue();
    // Reads 8 big-endian bytes; false (value 0) when they cannot be read.
    virtual bool ReadInt64(std::int64_t& value);
    // Reads a length and that many characters; a length above 999 (or negative) leaves the
    // text unchanged and reads nothing more.
    virtual void ReadString(SString& text);
    // Reads one signed byte (0 when none).
    virtual char ReadChar();
    // Reads one unsigned byte (0 when none).
    virtual std::uint8_t ReadByte();
    // Reads one byte: true when it is not 0.
    virtual bool ReadBool();
    // True while the stream has not failed.
    virtual bool IsOk() const { return true; }
    // Moves the position n bytes forward.
    virtual void Skip(std::int32_t n) = 0;
    // Reads up to length bytes as they are stored; answers how many were read.
    virtual std::int32_t ReadRaw(void* buffer, std::int32_t length) = 0;
    // Writes length bytes as they are stored; answers how many were written.
    virtual std::int32_t WriteRaw(const void* data, std::int32_t length) = 0;

    // Reads bytes up to a line feed or a failed read into text (CR and LF not stored);
    // answers 0, or 7 when the stream has failed.
    int ReadLine(SString& text);
    // Reads a 32-bit length and that many bytes into buffer (read position at its start);
    // answers 0, 14 for a negative length, 15 for one above 0x200000, 13 when the length or
    // the bytes cannot be read or the buffer cannot be had.
    int ReadDataBuffer(DataBuffer& buffer);

protected:
    // True when no further byte can come (streams whose raw reads never fall short).
    virtual bool AtEnd() const { return false; }

private:
    bool ReadBigEndian(std::uint8_t* bytes, int size);
    void WriteBigEndian(std::uint64_t value, int size);
};

// Stream over a file.
class RZFileStream : public RZStream {
public:
    // Open modes.
    enum Mode : std::int16_t { ModeRead = 1, ModeReadWrite = 2, ModeCreate = 3 };
    // Status values.
    enum Status : std::int32_t { StatusOk = 0, StatusNew = 1, StatusFailed = 7 };

    // No file, mode 0, status 1.
    RZFileStream() = default;
    // Closes an open file.
    ~RZFileStream() override;
    RZFileStream(const RZFileStream&) = delete;
    RZFileStream& operator=(const RZFileStream&) = delete;

    // Opens the file: 1 existing for reading, 2 existing for reading and writing, 3 created
    // or truncated for reading and writing. Answers 0 (position 0, status 0) or nonzero
    // (status 7).
    int Open(const SString& path, int mode);
    // Closes the file: status 0, or 7 when the bytes still buffered could not be written;
    // nothing without a file.
    void Close();
    // Moves the position (origin 0 start, 1 current, 2 end); the new position, -1 on failure.
    std::int64_t Seek(std::int64_t distance, int origin);
    // The position; 0 without a file.
    std::int64_t Tell() const;
    // The file's size; 0 without a file.
    std::int64_t GetSize() const;
    // The status word.
    std::int32_t GetStatus() const { return status_; }
    // Reads the whole file into text; answers IsOk (false for files longer than a text).
    bool ReadAll(SString& text);
    // Writes the text at the end of the file, then "\r\n" when asked and the write succeeded.
    void AppendText(const SString& text, bool newLine);
    // Writes the buffer's data length (WriteLong), then its bytes; answers 0.
    int WriteDataBuffer(const DataBuffer& buffer);

    bool IsOk() const override { return status_ == StatusOk; }
    void Skip(std::int32_t n) override;
    std::int32_t ReadRaw(void* buffer, std::int32_t length) override;
    std::int32_t WriteRaw(const void* data, std::int32_t length) override;

private:
    enum class LastOp { None, Read, Write };
    void SwitchTo(LastOp op);

    std::FILE* file_ = nullptr;
    std::int16_t mode_ = 0;
    std::int32_t status_ = StatusNew;
    LastOp lastOp_ = LastOp::None;
};

// Stream over a memory block of fixed size; reads and writes stop at its end.
class RZMemStream : public RZStream {
public:
    // Allocates a zeroed block of size bytes; position at its start.
    explicit RZMemStream(std::int32_t size);

    // The block.
    const std::uint8_t* GetData() const { return block_.get(); }
    // The block's size.
    std::int32_t GetSize() const { return size_; }
    // The position.
    std::int32_t GetPosition() const { return position_; }

    void Skip(std::int32_t n) override;
    std::int32_t ReadRaw(void* buffer, std::int32_t length) override;
    std::int32_t WriteRaw(const void* data, std::int32_t length) override;

private:
    std::int32_t BytesLeft() const;

    std::int32_t size_;
    std::int32_t position_ = 0;
    std::unique_ptr<std::uint8_t[]> block_;
};

// Stream that stores any bytes in a text of printable characters and reads them back.
class RZStringStream : public RZStream {
public:
    // Copies the text; reading starts at its first character.
    explicit RZStringStream(const SString& text = SString());

    // The text written so far (after the initial text).
    const SString& GetText() const { return text_; }

    // Writes the bytes, runs of zero bytes compressed to pairs.
    std::int32_t Write(const void* data, std::int32_t length) override;
    // Values below 90 take one character; others the byte 127 and the 2-byte form.
    void WriteShortBE(std::int16_t value) override;
    // "T" or "F".
    void WriteBool(bool value) override;
    // Reads length bytes, expanding compressed zero runs (never past length).
    std::int32_t Read(void* buffer, std::int32_t length) override;
    std::int16_t ReadShortBE() override;
    std::uint16_t ReadUShortBE() override;
    // True for "T".
    bool ReadBool() override;
    void Skip(std::int32_t n) override;
    // Decodes escaped bytes; past the end of the text each byte reads as 0. Always answers
    // length.
    std::int32_t ReadRaw(void* buffer, std::int32_t length) override;
    // Appends each byte as itself (34 and above), or escaped after " " or "!".
    std::int32_t WriteRaw(const void* data, std::int32_t length) override;

protected:
    bool AtEnd() const override;

private:
    std::uint8_t NextChar();

    SString text_;
    std::int32_t readIndex_ = 0;
};
