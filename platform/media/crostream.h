#pragma once
// CROStream: a read-only stream over one local file, through which the media file reader
// reads: it opens only ordinary files (no devices, pipes or folders), reads and moves within
// it, and tells its size.
#include <cstdint>
#include <string>

namespace plat {

class CROStream {
public:
    // Where a move starts: the file's start, the present place or the file's end.
    enum Origin { kFromStart = 0, kFromCurrent = 1, kFromEnd = 2 };
    // Results: 0, or one of these.
    static constexpr int kInvalidArgument = -22;
    static constexpr int kNotAFile = -21;

    CROStream() = default;
    ~CROStream();
    CROStream(const CROStream&) = delete;
    CROStream& operator=(const CROStream&) = delete;

    // Opens the file for reading: 0, the system's error as a negative number, or kNotAFile
    // for anything but an ordinary file.
    int Open(const std::string& path);
    bool IsOpen() const { return file >= 0; }
    // Up to size bytes into buffer: the count read (0 at the end), or a negative error.
    int Read(std::uint8_t* buffer, int size);
    // Moves by distance from the origin: the new place, or a negative error (kInvalidArgument
    // for an unknown origin).
    std::int64_t Seek(std::int64_t distance, int origin);
    // The file's size in bytes; a negative error when it cannot be told.
    std::int64_t Stat() const;
    void Close();

private:
    int file = -1;
};

} // namespace plat
