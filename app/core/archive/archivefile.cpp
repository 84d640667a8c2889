/*
 * Packs files into one archive and restores, measures or lists them. An archive is a header, a
 * directory of equally long records, and then the files' blocks, each led by its length and
 * checksum. Packing writes an empty directory first, appends a file's blocks and then fills in
 * that file's record, because the stored size is known only afterwards. Reading starts with
 * ReadHeader, which sets the header and record sizes used to find every record. Records and blocks
 * share the buffer work_, so its contents last only until the next record or block is handled.
 */
#include "app/core/archive/archivefile.h"

#include "app/core/archive/archivecompressor.h"
#include "app/core/data/byteorder.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/files/direntrylist.h"
#include "app/core/texts/messagecatalog.h"
#include "framework/base/datetime.h"
#include "platform/system/file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string>

using namespace archive_result;

namespace {
constexpr std::int32_t kMsgPacking = 3022;
constexpr std::int32_t kMsgUnpacking = 3023;
// The smallest header holds exactly the four 16-bit fields that ReadHeader takes. The upper limits
// bound what a header may claim, and with it how many bytes ReadEntry loads into work_.
constexpr std::uint16_t kSmallestHeader = 8;
constexpr std::uint16_t kLargestHeader = 79;
constexpr std::uint16_t kSmallestRecord = 129;
constexpr std::uint16_t kLargestRecord = 767;
constexpr std::uint16_t kLowestVersion = 3;
constexpr std::uint16_t kHighestVersion = 9;
constexpr std::uint64_t kLargestPosition = std::numeric_limits<std::uint32_t>::max();
// A compressed block is at most one byte longer than its bytes (the stage byte).
constexpr std::int32_t kLargestCompressedBlock = ArchiveFile::kBlockBytes + 1;

void ShowOnInfoLine(std::int32_t message, const SString& path) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->SetMainWindowTitle(GetMessageText(message) + ": '" + path + "'");
}

// When the time can't be read, date and time keep their 0 and the file is packed all the same.
void ReadChangeTime(const plat::File& file, ArchiveEntry& entry) {
    plat::SystemTime st;
    if (!file.GetWriteTime(st))
        return;
    entry.date = Date(st.day, st.month, st.year).GetDate();
    // The record keeps hundredths of a second, so 457 milliseconds become 45.
    entry.time = static_cast<std::uint32_t>(
        Time(st.hour, st.minute, st.second, static_cast<std::uint16_t>(st.milliseconds / 10))
            .GetTime());
}

void SetChangeTime(plat::File& file, const ArchiveEntry& entry) {
    const Date date(entry.date);
    plat::SystemTime st;
    st.day = date.GetDay();
    st.month = date.GetMonth();
    st.year = date.GetYear();
    // Takes the digits of hhmmsscc in pairs: 14305745 gives 14 hours, 30 minutes, 57 seconds and
    // 450 milliseconds.
    st.hour = static_cast<std::uint16_t>(entry.time / 1000000 % 100);
    st.minute = static_cast<std::uint16_t>(entry.time / 10000 % 100);
    st.second = static_cast<std::uint16_t>(entry.time / 100 % 100);
    st.milliseconds = static_cast<std::uint16_t>(entry.time % 100 * 10);
    file.SetTimes(st);
}

// The path of the file relative to the base folder with "\" between folders, or an empty text
// for a file outside the base folder.
SString StoredName(const DirEntry& file, const DirEntry& baseFolder) {
    const std::string full = file.GetFull().GetStr();
    const std::string base = baseFolder.GetFull(true).GetStr();
    // The base folder itself is refused too, as its path is not longer than the base. The
    // comparison is byte for byte.
    if (full.size() <= base.size() || full.compare(0, base.size(), base) != 0)
        return SString();
    std::string name =
        ArchiveFile::SafeRelativeName(SString(full.substr(base.size()).c_str())).GetStr();
    // SafeRelativeName answers with "/" between folders, while records are written with "\".
    std::replace(name.begin(), name.end(), '/', '\\');
    return SString(name.c_str());
}
} // namespace

// Running sums of one Pack. dataPosition is where the next file's blocks start; written and
// uncompressed give the ratio; skipped remembers that at least one file was left out, without
// stopping the others.
struct ArchiveFile::PackTotals {
    std::uint64_t dataPosition = 0;
    std::uint64_t written = 0;
    std::uint64_t uncompressed = 0;
    bool skipped = false;
};

ArchiveFile::ArchiveFile(const DirEntry& path)
    : ArchiveLocation(path), work_(std::make_unique<std::uint8_t[]>(kWorkBufferSize)),
      output_(std::make_unique<std::uint8_t[]>(kWorkBufferSize)) {}

ArchiveFile::ArchiveFile(const ArchiveLocation& location)
    : ArchiveLocation(location), work_(std::make_unique<std::uint8_t[]>(kWorkBufferSize)),
      output_(std::make_unique<std::uint8_t[]>(kWorkBufferSize)) {}

// The destructor is defined here, where ArchiveCompressor is a complete type, as deleting
// compressor_ requires.
ArchiveFile::~ArchiveFile() = default;

// Adds the bytes as little-endian 16-bit words and keeps the low 16 bits. The bytes 01 02 03 04 05
// give 0x0201 + 0x0403 = 0x0604; the odd last byte does not count. Packing and unpacking both use
// this sum, so changing it makes existing archives fail with kChecksum.
std::uint16_t ArchiveFile::Checksum(const std::uint8_t* bytes, std::size_t length) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < length; i += 2)
        sum += byteorder::GetLE16(bytes + i);
    return static_cast<std::uint16_t>(sum);
}

// Brings a relative path into one form with "/" between folders, or returns an empty text to
// refuse it. "a\.\b\\c" becomes "a/b/c"; a leading slash, a colon or a ".." part is refused. Names
// read from an archive pass through here before they are joined to a folder, which keeps ".." from
// leading out of it.
SString ArchiveFile::SafeRelativeName(const SString& name) {
    std::string text = name.GetStr();
    std::replace(text.begin(), text.end(), '\\', '/');
    if (text.empty() || text.front() == '/' || text.find(':') != std::string::npos)
        return SString();
    std::string result;
    std::size_t start = 0;
    while (start <= text.size()) {
        // For the last part find gives npos, which min turns into the text's length; start then
        // moves past the end and the loop stops. A closing "/" only adds an empty part, which is
        // dropped.
        const std::size_t end = std::min(text.find('/', start), text.size());
        const std::string part = text.substr(start, end - start);
        if (part == "..")
            return SString();
        if (!part.empty() && part != ".")
            result += (result.empty() ? "" : "/") + part;
        start = end + 1;
    }
    return SString(result.c_str());
}

// ---- header and directory ----

std::int32_t ArchiveFile::WriteHeader(std::uint16_t count) {
    // The array starts as zeros, so a header longer than its four fields is padded with zeros.
    std::array<std::uint8_t, kLargestHeader> header{};
    byteorder::PutLE16(&header[0], headerSize_);
    byteorder::PutLE16(&header[2], count);
    byteorder::PutLE16(&header[4], recordSize_);
    byteorder::PutLE16(&header[6], kVersion);
    return WriteAt(header.data(), 0, headerSize_) ? kOk : kHeaderNotWritten;
}

std::int32_t ArchiveFile::ReadHeader() {
    std::uint8_t header[kSmallestHeader];
    if (!ReadAt(header, 0, sizeof header))
        return kNotOpen;
    const std::uint16_t headerSize = byteorder::GetLE16(header);
    const std::uint16_t recordSize = byteorder::GetLE16(header + 4);
    const std::uint16_t version = byteorder::GetLE16(header + 6);
    // The members are set only after all three values pass, so a refused header leaves the earlier
    // sizes in place. The version range here is wider than kVersion: Unpack, GetTotalSize and
    // ListEntries compare with kVersion themselves.
    if (headerSize < kSmallestHeader || headerSize > kLargestHeader ||
        recordSize < kSmallestRecord || recordSize > kLargestRecord || version < kLowestVersion ||
        version > kHighestVersion)
        return kNotOpen;
    headerSize_ = headerSize;
    recordSize_ = recordSize;
    version_ = version;
    return kOk;
}

// Reads the count from the archive on each call. A failed read gives 0, which makes every index
// too large for ReadEntry and WriteEntry.
std::int32_t ArchiveFile::GetCount() {
    std::uint8_t start[4];
    return ReadAt(start, 0, sizeof start) ? byteorder::GetLE16(start + 2) : 0;
}

// Reserves the room of all records before any data is written, so that the blocks can follow the
// directory and WriteEntry can later overwrite a record in place.
std::int32_t ArchiveFile::WriteDirectory(std::int32_t count) {
    if (!IsOpen())
        return kNotOpen;
    if (const std::int32_t result = WriteHeader(static_cast<std::uint16_t>(count)); result != kOk)
        return result;
    // Placeholders of zeros: a skipped file's record stays so.
    std::memset(work_.get(), 0, recordSize_);
    for (std::int32_t i = 0; i < count; ++i)
        if (!WriteAt(work_.get(), headerSize_ + std::uint64_t(i) * recordSize_, recordSize_))
            return kWriteFailed;
    return kOk;
}

std::int32_t ArchiveFile::WriteEntry(std::int32_t index, const ArchiveEntry& entry) {
    if (index < 0 || index >= GetCount())
        return kIndexTooLarge;
    // This overwrites work_, so the record is written only after the file's last block is stored.
    entry.ToBytes(work_.get());
    return WriteAt(work_.get(), headerSize_ + std::uint64_t(index) * recordSize_,
                   ArchiveEntry::kRecordSize)
               ? kOk
               : kWriteFailed;
}

std::int32_t ArchiveFile::ReadEntry(std::int32_t index, ArchiveEntry& entry) {
    if (index < 0 || index >= GetCount())
        return kIndexTooLarge;
    // Reads as many bytes as the archive's own header gives for a record. FromBytes ignores what
    // lies beyond the fields it knows and fills missing ones with 0.
    if (!ReadAt(work_.get(), headerSize_ + std::uint64_t(index) * recordSize_, recordSize_))
        return kReadFailed;
    entry = ArchiveEntry::FromBytes(work_.get(), recordSize_);
    return kOk;
}

// ---- packing ----

std::int32_t ArchiveFile::Pack(const DirEntryList& files, const DirEntry& baseFolder,
                               std::int32_t& ratio) {
    ratio = 0;
    // An archive already at this path is deleted before the new one is opened, so nothing of its
    // contents can remain behind the new data.
    DeleteFile();
    Open(true);
    if (!IsOpen()) {
        Close();
        return kNotOpen;
    }
    headerSize_ = kHeaderSize;
    recordSize_ = kRecordSize;
    version_ = kVersion;
    compressor_ = std::make_unique<ArchiveCompressor>();
    // The header holds the count in 16 bits, which limits an archive to 65535 records.
    const std::int32_t count = std::min<std::int32_t>(files.GetCount(), 0xFFFF);
    FeedBackObject progress(count, SString());
    std::int32_t result = WriteDirectory(count);
    PackTotals totals;
    // The data starts right behind the directory: a header of 8 bytes and two records of 149 would
    // put the first block at 8 + 298 = 306.
    totals.dataPosition = headerSize_ + std::uint64_t(count) * recordSize_;
    for (std::int32_t i = 0; i < count && result == kOk; ++i) {
        const DirEntry& file = files.GetAt(i);
        ShowOnInfoLine(kMsgPacking, file.GetFull());
        // A file is compressed when its tag in the list is 1. The index is passed on even for a
        // skipped file, so records keep the order of the list.
        result = PackOne(i, file, StoredName(file, baseFolder), files.GetTag(i) == 1, totals);
        if (result == kOk && progress.SetProgress(i + 1, count, 0))
            result = kCancelled;
    }
    compressor_.reset();
    progress.Close();
    Close();
    // A percentage of the finished files: 30000 bytes written for 120000 give 25. Block heads
    // count as written, so uncompressed files come out slightly above their own size. With nothing
    // packed the ratio stays 0, which also avoids dividing by zero.
    if (totals.uncompressed != 0)
        ratio = static_cast<std::int32_t>(totals.written * 100 / totals.uncompressed);
    // Skipped files are reported only when packing otherwise succeeded; an error or a cancel takes
    // precedence.
    return result == kOk && totals.skipped ? kSourceNotOpened : result;
}

std::int32_t ArchiveFile::PackOne(std::int32_t index, const DirEntry& file, const SString& name,
                                  bool compressed, PackTotals& totals) {
    plat::File source;
    if (name.Len() == 0 || !source.Open(file.GetFull().GetStr(), false, plat::FileShare::Read,
                                        plat::FileCreation::OpenExisting)) {
        // Skipping counts as success here, so Pack goes on. The record stays all zeros, and
        // UnpackEntry recognises it by its empty name.
        totals.skipped = true;
        return kOk;
    }
    const std::int64_t size = source.Size();
    if (size < 0 || std::uint64_t(size) > kLargestPosition) {
        totals.skipped = true;
        return kOk;
    }
    ArchiveEntry entry;
    entry.name = name;
    entry.dataOffset = static_cast<std::uint32_t>(totals.dataPosition);
    entry.uncompressedSize = static_cast<std::uint32_t>(size);
    entry.compressed = compressed;
    ReadChangeTime(source, entry);
    // Works on a copy of the position. The totals change only once both the blocks and the record
    // are written, so they never include an unfinished file.
    std::uint64_t dataPosition = totals.dataPosition;
    std::uint32_t written = 0;
    std::int32_t result =
        PackFile(source, dataPosition, written, std::uint64_t(size), compressed, file.GetName());
    if (result != kOk)
        return result;
    entry.storedSize = written;
    if (result = WriteEntry(index, entry); result != kOk)
        return result;
    totals.dataPosition = dataPosition;
    totals.written += written;
    totals.uncompressed += std::uint64_t(size);
    return kOk;
}

std::int32_t ArchiveFile::PackFile(plat::File& source, std::uint64_t& dataPosition,
                                   std::uint32_t& written, std::uint64_t size, bool compressed,
                                   const SString& title) {
    if (!source.IsOpen())
        return kSourceNotOpened;
    // Whole blocks come first, then one shorter block for the rest: a file of two blocks and 10
    // bytes is stored as three. An empty file has no blocks and a stored size of 0.
    const auto blocks = static_cast<std::int32_t>(size / kBlockBytes);
    FeedBackObject progress(std::max(blocks, 1), title);
    std::uint64_t sourcePosition = 0;
    std::uint64_t total = 0;
    for (std::int32_t block = 0; block < blocks; ++block) {
        std::uint32_t blockSize = 0;
        if (const std::int32_t result =
                PackBlock(source, kBlockBytes, sourcePosition, dataPosition, blockSize, compressed);
            result != kOk)
            return result;
        total += blockSize;
        if (progress.SetProgress(block + 1, blocks, 0))
            return kCancelled;
    }
    if (size % kBlockBytes != 0) {
        std::uint32_t blockSize = 0;
        if (const std::int32_t result =
                PackBlock(source, static_cast<std::int32_t>(size % kBlockBytes), sourcePosition,
                          dataPosition, blockSize, compressed);
            result != kOk)
            return result;
        total += blockSize;
    }
    if (total > kLargestPosition)
        return kWriteFailed;
    written = static_cast<std::uint32_t>(total);
    return kOk;
}

std::int32_t ArchiveFile::PackBlock(plat::File& source, std::int32_t length,
                                    std::uint64_t& sourcePosition, std::uint64_t& dataPosition,
                                    std::uint32_t& blockSize, bool compressed) {
    // A source that has become shorter since its size was taken gives fewer bytes here and fails,
    // instead of storing old buffer contents.
    if (source.ReadAt(work_.get(), std::size_t(length), sourcePosition) != length)
        return kReadFailed;
    const std::uint8_t* stored = work_.get();
    std::int32_t storedLength = length;
    if (compressed) {
        if (!compressor_->Compress(work_.get(), length, output_.get(), storedLength))
            return kWriteFailed;
        stored = output_.get();
    }
    // Every position of the archive is recorded in 32 bits.
    if (dataPosition + kBlockHead + std::uint64_t(storedLength) > kLargestPosition)
        return kWriteFailed;
    std::uint8_t head[kBlockHead];
    byteorder::PutLE16(head, static_cast<std::uint16_t>(storedLength));
    // The checksum covers the bytes as stored, after compression, so unpacking can check them
    // before it decompresses.
    byteorder::PutLE16(head + 2, Checksum(stored, std::size_t(storedLength)));
    if (!WriteAt(head, dataPosition, kBlockHead) ||
        !WriteAt(stored, dataPosition + kBlockHead, std::size_t(storedLength)))
        return kWriteFailed;
    // Both positions move only after head and bytes are written, so the next block starts exactly
    // behind this one.
    sourcePosition += std::uint64_t(length);
    dataPosition += kBlockHead + std::uint64_t(storedLength);
    blockSize = static_cast<std::uint32_t>(kBlockHead + storedLength);
    return kOk;
}

// ---- unpacking ----

std::int32_t ArchiveFile::Unpack(const DirEntry& folder) {
    Open(false);
    if (!IsOpen()) {
        Close();
        return kArchiveNotOpened;
    }
    compressor_ = std::make_unique<ArchiveCompressor>();
    // Must come before the entries are read, because it sets the record size and header size that
    // locate them.
    std::int32_t result = ReadHeader();
    if (result == kOk && version_ != kVersion)
        result = kWrongVersion;
    if (result == kOk) {
        const std::int32_t count = GetCount();
        FeedBackObject progress(std::max(count, 1), SString());
        for (std::int32_t i = 0; i < count; ++i) {
            // A file that fails does not stop the rest: every entry is tried, and the first error
            // is the one returned.
            const std::int32_t entryResult = UnpackEntry(i, folder);
            if (result == kOk)
                result = entryResult;
            progress.SetProgress(i + 1, count, 0);
        }
        progress.Close();
    }
    Close();
    compressor_.reset();
    return result;
}

std::int32_t ArchiveFile::UnpackWithFeedback(const DirEntry& folder) {
    // Lives until Unpack returns, so the progress objects of the archive and its files are created
    // and closed within its lifetime.
    FeedBackObject feedback;
    return Unpack(folder);
}

std::int32_t ArchiveFile::UnpackEntry(std::int32_t index, const DirEntry& folder) {
    ArchiveEntry entry;
    if (const std::int32_t result = ReadEntry(index, entry); result != kOk)
        return result;
    if (entry.name.Len() == 0)
        return kOk; // the record of a file that packing skipped
    const SString name = SafeRelativeName(entry.name);
    // The name was not empty, so an empty result means that the path was refused. This is an
    // error, unlike the skipped record above.
    if (name.Len() == 0)
        return kReadFailed;
    const DirEntry target(folder.GetFull(true) + name);
    // The folders must exist before UnpackFile creates the file in them.
    if (!target.MakeDir(true))
        return kWriteFailed;
    ShowOnInfoLine(kMsgUnpacking, target.GetFull());
    if (target.Exists())
        target.Kill();
    return UnpackFile(entry, target);
}

std::int32_t ArchiveFile::UnpackFile(const ArchiveEntry& entry, const DirEntry& target) {
    plat::File file;
    if (!file.Open(target.GetFull().GetStr(), true, plat::FileShare::None,
                   plat::FileCreation::CreateAlways))
        return kWriteFailed;
    const std::uint64_t size = entry.uncompressedSize;
    const auto blocks = static_cast<std::int32_t>(size / kBlockBytes);
    FeedBackObject progress(std::max(blocks, 1), target.GetFull());
    std::uint64_t targetPosition = 0;
    std::uint64_t dataPosition = entry.dataOffset;
    std::int32_t result = kOk;
    // Counts a last partial block as one more; a file of size 0 wants none and is created empty.
    const std::int32_t wanted = blocks + (size % kBlockBytes != 0 ? 1 : 0);
    for (std::int32_t block = 0; block < wanted && result == kOk; ++block) {
        // UnpackBlock never gives more than the remaining bytes, so targetPosition can't pass size
        // and this subtraction can't wrap around.
        result = UnpackBlock(file, targetPosition, dataPosition, size - targetPosition,
                             entry.compressed);
        if (result == kOk && dataPosition - entry.dataOffset > entry.storedSize)
            result = kReadFailed; // the blocks run past the file's stored bytes
        progress.SetProgress(block + 1, std::max(blocks, 1), 0);
    }
    if (result == kOk && targetPosition != size)
        result = kReadFailed; // the blocks gave fewer bytes than recorded
    if (result != kOk) {
        // A half-written file would look like a whole one: it goes.
        file.Close();
        target.Kill();
        return result;
    }
    // Comes after the last write, since writing would change the time again, and while the file is
    // still open.
    SetChangeTime(file, entry);
    return result;
}

std::int32_t ArchiveFile::UnpackBlock(plat::File& target, std::uint64_t& targetPosition,
                                      std::uint64_t& dataPosition, std::uint64_t remaining,
                                      bool compressed) {
    std::uint8_t head[kBlockHead];
    if (!ReadAt(head, dataPosition, kBlockHead))
        return kReadFailed;
    const std::int32_t length = byteorder::GetLE16(head);
    // The last block may give only what the file still lacks: with 10 bytes remaining the capacity
    // is 10, however large a full block is.
    const auto capacity =
        static_cast<std::int32_t>(std::min<std::uint64_t>(kBlockBytes, remaining));
    // A stored block never exceeds what one block of the file can give (one more byte for
    // the compressor's stage byte): longer lengths are damage, not data.
    if (length > (compressed ? kLargestCompressedBlock : capacity))
        return kReadFailed;
    if (!ReadAt(work_.get(), dataPosition + kBlockHead, std::size_t(length)))
        return kReadFailed;
    if (Checksum(work_.get(), std::size_t(length)) != byteorder::GetLE16(head + 2))
        return kChecksum;
    dataPosition += kBlockHead + std::uint64_t(length);
    const std::uint8_t* bytes = work_.get();
    std::int32_t count = length;
    if (compressed) {
        // count enters as the stored length and leaves as the number of restored bytes, which
        // Decompress keeps within capacity.
        if (!compressor_->Decompress(work_.get(), length, output_.get(), count, capacity))
            return kReadFailed;
        bytes = output_.get();
    }
    if (count > 0 && target.WriteAt(bytes, std::size_t(count), targetPosition) != count)
        return kWriteFailed;
    targetPosition += std::uint64_t(count);
    return kOk;
}

// ---- measuring and listing ----

std::int32_t ArchiveFile::GetTotalSize(std::uint64_t& size) {
    // The sum has 64 bits because several files of up to 4 GB each can exceed 32. When a record
    // can't be read, size keeps the sum of those before it.
    size = 0;
    Open(false);
    if (!IsOpen()) {
        Close();
        return kHeaderNotWritten;
    }
    std::int32_t result = ReadHeader();
    if (result == kOk && version_ != kVersion)
        result = kWrongVersion;
    const std::int32_t count = result == kOk ? GetCount() : 0;
    for (std::int32_t i = 0; i < count && result == kOk; ++i) {
        ArchiveEntry entry;
        result = ReadEntry(i, entry);
        size += entry.uncompressedSize;
    }
    Close();
    return result;
}

DirEntry ArchiveFile::GetEntryPath(std::int32_t index) {
    Open(false);
    ArchiveEntry entry;
    // The order matters: ReadEntry needs the sizes that ReadHeader sets. Any failure, a skipped
    // record or a refused name gives an empty DirEntry; otherwise the path is relative to the base
    // folder.
    const bool read = IsOpen() && ReadHeader() == kOk && ReadEntry(index, entry) == kOk;
    Close();
    const SString name = read ? SafeRelativeName(entry.name) : SString();
    return name.Len() == 0 ? DirEntry() : DirEntry(name);
}

std::int32_t ArchiveFile::ListEntries(DirEntryList& list, const DirEntry& baseFolder) {
    Open(false);
    std::int32_t result = kListFailed;
    if (IsOpen() && ReadHeader() == kOk && version_ == kVersion) {
        const std::int32_t count = GetCount();
        for (std::int32_t i = 0; i < count; ++i) {
            ArchiveEntry entry;
            // Unreadable records, skipped files and refused names are left out while the result
            // stays kOk, so a place in the list need not match the record's index. The list is
            // added to, not cleared first.
            if (ReadEntry(i, entry) != kOk)
                continue;
            const SString name = SafeRelativeName(entry.name);
            if (name.Len() > 0)
                list.Add(DirEntry(baseFolder.GetFull(true) + name), 0);
        }
        result = kOk;
    }
    Close();
    return result;
}
