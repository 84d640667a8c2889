#pragma once
// Where an archive lies: a whole file, or a stretch of another file starting at a base offset
// (the packed pages of a text item inside a database's media list file). It keeps the open
// file while operations run; nested opens share it through an open count.
#include "framework/base/direntry.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace plat {
class File;
}

class ArchiveLocation {
public:
    // A whole-file archive at the path.
    explicit ArchiveLocation(const DirEntry& path);
    // An archive embedded in the file at the path from base offset on.
    ArchiveLocation(const DirEntry& path, std::int32_t baseOffset);
    virtual ~ArchiveLocation();
    ArchiveLocation(const ArchiveLocation& other);
    ArchiveLocation& operator=(const ArchiveLocation& other);

    const DirEntry& GetPath() const { return path_; }
    // -1 for a whole-file archive.
    std::int32_t GetBaseOffset() const { return baseOffset_; }
    bool IsWholeFile() const { return baseOffset_ < 0; }

protected:
    // Opens the file unless it is open already (then the open count only grows); a whole-file
    // archive opened for writing is created when missing.
    void Open(bool forWriting);
    // Whether the file is open.
    bool IsOpen() const;
    // Drops one open; the last one closes the file.
    void Close();
    // Deletes the archive's file when it is a whole file and not open.
    void DeleteFile();
    // Reads or writes length bytes at position (shifted by the base offset); false when not
    // open, when the operation fails or when fewer bytes were moved.
    bool ReadAt(void* buffer, std::uint64_t position, std::size_t length) const;
    bool WriteAt(const void* buffer, std::uint64_t position, std::size_t length);

private:
    std::uint64_t FilePosition(std::uint64_t position) const;

    DirEntry path_;
    std::int32_t baseOffset_ = -1;
    std::shared_ptr<plat::File> file_;
    std::int32_t openCount_ = 0;
};
