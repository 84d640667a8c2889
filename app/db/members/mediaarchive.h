#pragma once
// The archive writer that packs a list of files (the media of a text item, or the members of
// a database) into one archive file: an 8-byte header, a directory of 149-byte entry records,
// then each file's data as checksummed blocks of at most 61440 bytes, optionally compressed.
#include "app/core/files/mediaarchivelayout.h"
#include "framework/base/direntry.h"

#include <cstdint>
#include <memory>

class DirEntryList;
class FileIO;

class MediaArchive {
public:
    // Header bytes of a written archive.
    static constexpr std::int32_t kHeaderSize = MediaArchiveLayout::kHeaderSize;
    // Bytes of one directory record.
    static constexpr std::int32_t kRecordSize = MediaArchiveLayout::kRecordSize;
    // Format version written.
    static constexpr std::int32_t kVersion = 3;
    // Bytes of a file that go into one block.
    static constexpr std::int32_t kBlockBytes = 61440;
    // Size of the work buffer.
    static constexpr std::int32_t kWorkBufferSize = 65530;
    // Longest name a directory record keeps.
    static constexpr std::int32_t kLongestName = 127;

    // An archive at the path, with its work buffer.
    explicit MediaArchive(const DirEntry& path);
    ~MediaArchive();
    MediaArchive(const MediaArchive&) = delete;
    MediaArchive& operator=(const MediaArchive&) = delete;

    // Deletes any file at the path and packs the listed files into it, a file tagged 1
    // compressed. Each listed name is reduced to its plain file name inside the base folder,
    // so names taken from database content never reach outside it; a file that cannot be
    // opened is skipped (its record stays zero). 0, 2 cancelled, 5 archive not created,
    // 12 write failed, 13 read failed, 23 header not written. ratio receives written bytes x
    // 100 / uncompressed bytes (0 when nothing was packed).
    std::int32_t Pack(const DirEntryList& files, const DirEntry& baseFolder, std::int32_t& ratio);

private:
    // Sums of one pack run.
    struct Totals {
        std::uint32_t dataPosition = 0;
        std::uint64_t written = 0;
        std::uint64_t uncompressed = 0;
    };
    std::int32_t WriteDirectory(FileIO& archive, std::int32_t count);
    std::int32_t PackOne(FileIO& archive, const DirEntry& source, const SString& name,
                         bool compressed, std::int32_t index, Totals& totals);
    std::int32_t PackBlock(FileIO& archive, FileIO& source, std::uint32_t sourcePosition,
                           std::int32_t length, bool compressed, std::uint32_t& dataPosition,
                           std::uint32_t& stored);

    DirEntry path_;
    std::unique_ptr<std::uint8_t[]> work_;
};
