#pragma once
// One open operating-system file: open or create with a share mode, positioned reads and
// writes at 64-bit offsets, size, truncation, flushing, file times and a read-only mapping.
//
// Share modes become advisory locks (flock) on the open file: "no sharing" takes an exclusive
// lock, "shared reading" a shared lock, "shared reading and writing" none. A lock that another
// opener holds makes the open fail at once, as an exclusive share mode does on Windows.
#include "platform/system/filesystem.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace plat {

// Which other openers the file admits while it is open here.
enum class FileShare { None, Read, ReadWrite };

// What to do when the file exists or is missing.
enum class FileCreation {
    OpenExisting, // fail when missing
    OpenAlways,   // create when missing, keep the content otherwise
    CreateAlways  // create when missing, cut to 0 bytes otherwise
};

// File rights answered by GetFileAccessRights.
constexpr std::uint16_t FILE_RIGHTS_NONE = 0;      // the file does not exist
constexpr std::uint16_t FILE_RIGHTS_READ = 1;      // read-only
constexpr std::uint16_t FILE_RIGHTS_READWRITE = 3; // readable and writable

// 0 when the file does not exist, 1 when it is read-only (no owner write bit), else 3.
std::uint16_t GetFileAccessRights(std::string_view path);

// An open file; closed on destruction. Not copyable, movable.
class File {
public:
    // A closed file.
    File() = default;
    // Closes the file (unmapping a view first).
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    // Takes over the other file's handle and view.
    File(File&& other) noexcept;
    // Closes this file and takes over the other's handle and view.
    File& operator=(File&& other) noexcept;

    // Opens the path (a Windows path is turned into a Linux one); false when it cannot be
    // opened or created or a lock of another opener is in the way. Closes a previous handle.
    // A handle for writing is never opened through a symbolic link: writing through one would
    // change a file elsewhere that the caller never named, so a link at the path fails.
    bool Open(std::string_view path, bool write, FileShare share, FileCreation creation);
    // Whether a handle is open.
    bool IsOpen() const { return fd_ >= 0; }
    // Unmaps a view and closes the handle; nothing when closed.
    void Close();

    // Reads up to length bytes at offset; the number read (less at the end of the file), or
    // -1 on failure or when closed.
    std::int64_t ReadAt(void* target, std::size_t length, std::uint64_t offset) const;
    // Writes length bytes at offset, growing the file as needed; the number written or -1.
    std::int64_t WriteAt(const void* source, std::size_t length, std::uint64_t offset);
    // The size in bytes, or -1 when closed or not known.
    std::int64_t Size() const;
    // Sets the end of the file at size (cutting or growing with zeros).
    bool Truncate(std::uint64_t size);
    // Writes the file's data through to the device.
    bool Flush();

    // Maps the whole file read-only; null when that fails or the file is empty. The view
    // covers the size at mapping time (mappedSize) and stays until Unmap or Close. With
    // prefault, every page is mapped at once, which costs far less than a fault per page when
    // the whole view is read.
    const std::uint8_t* Map(bool prefault = false);
    // Releases the view; the handle stays open.
    void Unmap();
    // The mapped view, or null.
    const std::uint8_t* GetView() const { return view_; }
    // The number of bytes the view covers (0 without a view).
    std::size_t GetMappedSize() const { return mappedSize_; }

    // Sets the last-access and last-write times (UTC calendar fields, no zone change).
    bool SetTimes(const SystemTime& time);
    // The last-write time as UTC calendar fields.
    bool GetWriteTime(SystemTime& time) const;

private:
    int fd_ = -1;
    const std::uint8_t* view_ = nullptr;
    std::size_t mappedSize_ = 0;
};

} // namespace plat
