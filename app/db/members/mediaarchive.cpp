/*
 * Packs listed files from a base folder into one archive made of a header, a directory of
 * fixed-size records and the files' data in checksummed blocks. Pack has WriteDirectory lay down
 * the header and zero-filled records first, so the data's start is known; PackOne then sends a
 * file through PackBlock piece by piece and fills in its record at the end. Totals carries the
 * next free data position and the sizes from one file to the next. A result other than EC_OK ends
 * the run.
 */
#include "app/db/members/mediaarchive.h"

#include "app/core/data/blockcodec.h"
#include "app/core/data/byteorder.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/files/direntrylist.h"
#include "app/db/files/fileio.h"
#include "app/db/files/filestatus.h"
#include "framework/base/datetime.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {
constexpr std::int32_t kArchiveCancelled = 2;
constexpr std::int32_t kNotOpen = 5;
constexpr std::int32_t kHeaderNotWritten = 23;
constexpr std::int32_t kNameField = MediaArchiveLayout::kNameField;
constexpr std::int32_t kBlockHead = MediaArchiveLayout::kBlockHead;

// The plain file name of a listed path, or an empty text when it names no file: folders,
// "..", "." and device parts are dropped so that the file is looked up in the base folder.
SString PlainName(const DirEntry& entry) {
    if (!entry.IsValid() || !entry.HasLegalName())
        return SString();
    const SString name = entry.GetName();
    if (name.Compare(".", StringMaxLength) == 0 || name.Compare("..", StringMaxLength) == 0)
        return SString();
    return name;
}

// A directory record in memory. ToBytes places the fields one by one because the single flag byte
// at 140 puts date and time at the odd offsets 141 and 145.
struct EntryRecord {
    SString name;
    std::uint32_t dataOffset = 0;
    // Sum of the blocks as they lie in the archive, their heads included.
    std::uint32_t storedSize = 0;
    std::uint32_t uncompressedSize = 0;
    bool compressed = false;
    std::uint32_t date = 0;
    std::uint32_t time = 0;

    std::array<std::uint8_t, MediaArchive::kRecordSize> ToBytes() const {
        std::array<std::uint8_t, MediaArchive::kRecordSize> bytes{};
        const char* text = name.GetStr();
        // A longer name is cut. The terminating zero is not copied; the zero-filled array pads the
        // field.
        const std::size_t length =
            std::min<std::size_t>(std::strlen(text), MediaArchive::kLongestName);
        std::memcpy(bytes.data(), text, length);
        byteorder::PutLE32(&bytes[kNameField], dataOffset);
        byteorder::PutLE32(&bytes[132], storedSize);
        byteorder::PutLE32(&bytes[136], uncompressedSize);
        bytes[140] = compressed ? 1 : 0;
        byteorder::PutLE32(&bytes[141], date);
        byteorder::PutLE32(&bytes[145], time);
        return bytes;
    }
};
} // namespace

// The work buffer has two halves of kWorkBufferSize: file bytes go into the first, compressed
// bytes into the second.
MediaArchive::MediaArchive(const DirEntry& path)
    : path_(path),
      work_(std::make_unique<std::uint8_t[]>(2 * static_cast<std::size_t>(kWorkBufferSize))) {}

MediaArchive::~MediaArchive() = default;

std::int32_t MediaArchive::WriteDirectory(FileIO& archive, std::int32_t count) {
    std::uint8_t header[kHeaderSize];
    byteorder::PutLE16(header, kHeaderSize);
    // Stored in 16 bits, so the count must not exceed 65,535.
    byteorder::PutLE16(header + 2, static_cast<std::uint16_t>(count));
    byteorder::PutLE16(header + 4, kRecordSize);
    byteorder::PutLE16(header + 6, kVersion);
    if (archive.Write(header, 0, kHeaderSize) != 0)
        return kHeaderNotWritten;
    // Holds the place of the records until PackOne overwrites them; the record of a skipped file
    // stays all zeros.
    const std::array<std::uint8_t, kRecordSize> placeholder{};
    for (std::int32_t i = 0; i < count; ++i)
        if (archive.Write(placeholder.data(),
                          static_cast<std::uint32_t>(kHeaderSize + i * kRecordSize),
                          kRecordSize) != 0)
            return EC_WRITE_FAILED;
    return EC_OK;
}

std::int32_t MediaArchive::PackBlock(FileIO& archive, FileIO& source, std::uint32_t sourcePosition,
                                     std::int32_t length, bool compressed,
                                     std::uint32_t& dataPosition, std::uint32_t& stored) {
    std::uint8_t* raw = work_.get();
    std::uint8_t* packed = raw + kWorkBufferSize;
    if (source.Read(raw, sourcePosition, length) != 0)
        return EC_READ_FAILED;
    // Without compression the bytes are written straight from the first half.
    const std::uint8_t* bytes = raw;
    std::int32_t storedLength = length;
    if (compressed) {
        BlockCodec codec;
        if (codec.Compress(raw, length, packed, storedLength) != kCodecOk)
            return EC_WRITE_FAILED;
        bytes = packed;
    }
    std::uint8_t head[kBlockHead];
    // Length and checksum describe the bytes as stored, after compression, so a reader can check a
    // block before unpacking it.
    byteorder::PutLE16(head, static_cast<std::uint16_t>(storedLength));
    byteorder::PutLE16(head + 2,
                       MediaArchiveLayout::Checksum(bytes, static_cast<std::size_t>(storedLength)));
    if (archive.Write(head, dataPosition, kBlockHead) != 0 ||
        archive.Write(bytes, dataPosition + kBlockHead, storedLength) != 0)
        return EC_WRITE_FAILED;
    // The position moves only after both writes succeeded. A block of 1,000 stored bytes advances
    // it by 1,000 plus kBlockHead.
    stored = static_cast<std::uint32_t>(storedLength + kBlockHead);
    dataPosition += stored;
    return EC_OK;
}

std::int32_t MediaArchive::PackOne(FileIO& archive, const DirEntry& source, const SString& name,
                                   bool compressed, std::int32_t index, Totals& totals) {
    FileIO file(source.GetFull(), false, 0, 0, 0);
    if (file.GetStatus() != EC_OK || file.OpenForReading() != EC_OK)
        return EC_OK; // skipped: its record keeps the placeholder
    EntryRecord entry;
    entry.name = name;
    entry.dataOffset = totals.dataPosition;
    entry.compressed = compressed;
    const std::uint64_t size = file.GetSize64();
    entry.uncompressedSize = static_cast<std::uint32_t>(size);
    Date date;
    Time time;
    // Without a file time both fields stay 0.
    if (file.GetFileTime(date, time) == EC_OK) {
        entry.date = date.GetDate();
        entry.time = static_cast<std::uint32_t>(time.GetTime());
    }
    // The added 1 keeps the step count above zero for an empty file.
    FeedBackObject progress(static_cast<std::int32_t>(size / kBlockBytes) + 1, name);
    // A working copy: totals changes only once the file's record is written, so a cancelled or
    // failed file does not enter the ratio.
    std::uint32_t dataPosition = totals.dataPosition;
    // A file of two and a half blocks takes three rounds, the last with half a block. An empty
    // file takes none and gets a record with stored size 0.
    for (std::uint64_t offset = 0; offset < size; offset += kBlockBytes) {
        const auto length =
            static_cast<std::int32_t>(std::min<std::uint64_t>(kBlockBytes, size - offset));
        std::uint32_t stored = 0;
        if (const std::int32_t result = PackBlock(archive, file, static_cast<std::uint32_t>(offset),
                                                  length, compressed, dataPosition, stored);
            result != EC_OK)
            return result;
        entry.storedSize += stored;
        if (progress.SetProgress(static_cast<std::int32_t>(offset / kBlockBytes) + 1, 1, 0))
            return kArchiveCancelled;
    }
    // Written after the blocks because the stored size is known only now.
    const auto record = entry.ToBytes();
    if (archive.Write(record.data(), static_cast<std::uint32_t>(kHeaderSize + index * kRecordSize),
                      kRecordSize) != 0)
        return EC_WRITE_FAILED;
    totals.dataPosition = dataPosition;
    totals.written += entry.storedSize;
    totals.uncompressed += size;
    return EC_OK;
}

std::int32_t MediaArchive::Pack(const DirEntryList& files, const DirEntry& baseFolder,
                                std::int32_t& ratio) {
    // Set first, so the early return below leaves a defined value.
    ratio = 0;
    path_.Kill();
    FileIO archive(path_.GetFull(), true, 0, 0, 0);
    if (archive.GetStatus() != EC_OK && archive.GetStatus() != EC_CREATED)
        return kNotOpen;
    const std::int32_t count = files.GetCount();
    FeedBackObject progress(count, SString());
    std::int32_t result = WriteDirectory(archive, count);
    Totals totals;
    // The data begins right behind the last record, at the place where record number count would
    // be.
    totals.dataPosition = static_cast<std::uint32_t>(kHeaderSize + count * kRecordSize);
    for (std::int32_t i = 0; i < count && result == EC_OK; ++i) {
        const SString name = PlainName(files.GetAt(i));
        // A skipped entry keeps its index, so record i belongs to list entry i whatever was left
        // out before it.
        if (name.Len() == 0)
            continue;
        // Tag 1 asks for compression; other tags store the file as it is.
        result =
            PackOne(archive, baseFolder + DirEntry(name), name, files.GetTag(i) == 1, i, totals);
        if (result == EC_OK && progress.SetProgress(i + 1, 1, 0))
            result = kArchiveCancelled;
    }
    archive.Close();
    // Percentage of stored to original bytes over the finished files: 300 of 1,000 gives 30. Block
    // heads count as stored, so tiny files can bring it above 100. The test avoids a division by
    // zero when nothing was packed.
    if (totals.uncompressed != 0)
        ratio = static_cast<std::int32_t>(totals.written * 100 / totals.uncompressed);
    return result;
}
