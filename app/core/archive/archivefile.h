#pragma once
// The archive format: a list of files packed into one file and unpacked into a folder again.
// Little-endian, positions relative to the archive's start (its base offset when embedded):
//   0  2  header size, 8        2  2  number of entries
//   4  2  entry record size, 149  6  2  format version, 3
//   header size + i x record size: entry record i (ArchiveEntry)
//   then each file's data in directory order: ceil(size / 61440) blocks of
//     2  stored length L   2  checksum (sum of the L / 2 little-endian words, mod 65536)
//     L  the stored bytes (the compressor's output when the file is compressed, else raw)
// Names are stored with "\" between folders; reading takes "/" as well.
#include "app/core/archive/archiveentry.h"
#include "app/core/archive/archivelocation.h"

#include <cstdint>
#include <memory>

class ArchiveCompressor;
class DirEntryList;

namespace plat {
class File;
}

// Result codes of the archive operations.
namespace archive_result {
constexpr std::int32_t kOk = 0;
constexpr std::int32_t kCancelled = 2;         // packing cancelled by the user
constexpr std::int32_t kNotOpen = 5;           // not open, or the header is not acceptable
constexpr std::int32_t kSourceNotOpened = 7;   // a file to pack was skipped
constexpr std::int32_t kArchiveNotOpened = 11; // the archive to unpack cannot be opened
constexpr std::int32_t kWriteFailed = 12;      // writing to the archive or a target failed
constexpr std::int32_t kReadFailed = 13;       // reading failed, or stored data is refused
constexpr std::int32_t kIndexTooLarge = 15;    // entry index beyond the number of entries
constexpr std::int32_t kChecksum = 18;         // a block's checksum does not match
constexpr std::int32_t kWrongVersion = 21;     // the archive's version is not 3
constexpr std::int32_t kHeaderNotWritten = 23; // also: GetTotalSize cannot open the archive
constexpr std::int32_t kListFailed = 27;       // listing failed
} // namespace archive_result

class ArchiveFile : public ArchiveLocation {
public:
    static constexpr std::uint16_t kHeaderSize = 8;
    static constexpr std::uint16_t kRecordSize = 149;
    static constexpr std::uint16_t kVersion = 3;
    // Bytes of a file that go into one block.
    static constexpr std::int32_t kBlockBytes = 61440;
    // Size of the work buffer (and of the output buffer of a pack or unpack).
    static constexpr std::int32_t kWorkBufferSize = 65530;
    // Bytes of a block head (stored length and checksum).
    static constexpr std::int32_t kBlockHead = 4;

    // A whole-file archive at the path.
    explicit ArchiveFile(const DirEntry& path);
    // The archive at the location (sharing a file the location holds open).
    explicit ArchiveFile(const ArchiveLocation& location);
    ~ArchiveFile() override;
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;

    // Deletes any archive file and packs every listed file, a file tagged 1 compressed. A file
    // is named by its path relative to the base folder; a file outside the base folder or one
    // that cannot be read is skipped with a zeroed record and the pack goes on (answer 7 unless
    // a later step fails). ratio := written bytes x 100 / uncompressed bytes (0 when nothing
    // was packed).
    std::int32_t Pack(const DirEntryList& files, const DirEntry& baseFolder, std::int32_t& ratio);
    // Writes every entry to folder + its name, creating folders as needed; names that would
    // leave the folder are refused, and a file whose blocks fail is deleted again. Every entry
    // is tried; the first failure is answered.
    std::int32_t Unpack(const DirEntry& folder);
    // Unpack with a progress display open.
    std::int32_t UnpackWithFeedback(const DirEntry& folder);
    // size := the sum of the entries' uncompressed sizes.
    std::int32_t GetTotalSize(std::uint64_t& size);
    // The entry's name as a relative path; empty when the index is out of range, the archive
    // cannot be read or the name would leave the folder it is joined to.
    DirEntry GetEntryPath(std::int32_t index);
    // Adds base folder + the path of every named entry with tag 0; 0 or 27.
    std::int32_t ListEntries(DirEntryList& list, const DirEntry& baseFolder);

    // The 16-bit checksum of stored bytes: the sum of the whole little-endian words.
    static std::uint16_t Checksum(const std::uint8_t* bytes, std::size_t length);
    // The entry name as a relative path with "/" between folders, or an empty text for a
    // name that is absolute, names a device or drive, or steps out with "..".
    static SString SafeRelativeName(const SString& name);

private:
    struct PackTotals;

    std::int32_t WriteHeader(std::uint16_t count);
    std::int32_t ReadHeader();
    std::int32_t GetCount();
    std::int32_t WriteDirectory(std::int32_t count);
    std::int32_t WriteEntry(std::int32_t index, const ArchiveEntry& entry);
    std::int32_t ReadEntry(std::int32_t index, ArchiveEntry& entry);
    std::int32_t PackOne(std::int32_t index, const DirEntry& file, const SString& name,
                         bool compressed, PackTotals& totals);
    std::int32_t PackFile(plat::File& source, std::uint64_t& dataPosition, std::uint32_t& written,
                          std::uint64_t size, bool compressed, const SString& title);
    std::int32_t PackBlock(plat::File& source, std::int32_t length, std::uint64_t& sourcePosition,
                           std::uint64_t& dataPosition, std::uint32_t& blockSize, bool compressed);
    std::int32_t UnpackEntry(std::int32_t index, const DirEntry& folder);
    std::int32_t UnpackFile(const ArchiveEntry& entry, const DirEntry& target);
    std::int32_t UnpackBlock(plat::File& target, std::uint64_t& targetPosition,
                             std::uint64_t& dataPosition, std::uint64_t remaining, bool compressed);

    std::unique_ptr<ArchiveCompressor> compressor_;
    std::uint16_t headerSize_ = 0;
    std::uint16_t recordSize_ = 0;
    std::uint16_t version_ = 0;
    std::unique_ptr<std::uint8_t[]> work_;
    std::unique_ptr<std::uint8_t[]> output_;
};
