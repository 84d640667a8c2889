/*
 * Reads an archive that begins at a given position of a file and writes its files into a folder.
 * Open comes first: it checks the header, turns the records into entries and leaves the stream
 * open, and ExtractAll then reads each entry's blocks through that stream. Offsets count from the
 * archive's start, which ReadAt adds. Header, names, block lengths, checksums and sizes are
 * checked on the way, and the first mismatch ends the work with an error code.
 */
#include "app/html/mediacontainer.h"

#include "app/core/data/blockcodec.h"
#include "app/core/data/byteorder.h"
#include "app/core/files/mediaarchivelayout.h"
#include "app/core/files/mediafilename.h"
#include "platform/system/filesystem.h"

#include <algorithm>
#include <array>

namespace {

// The archive's layout, read at the record's data position.
constexpr std::size_t kHeaderSize = MediaArchiveLayout::kHeaderSize;
constexpr std::uint16_t kRecordSize = MediaArchiveLayout::kRecordSize;
constexpr std::size_t kNameField = MediaArchiveLayout::kNameField;
constexpr std::size_t kBlockHead = MediaArchiveLayout::kBlockHead;

// True for a name that stays inside the folder it is joined to: not empty, no separator or
// device part, not "." or "..".
bool IsPlainName(const SString& name) {
    return name.Len() > 0 && PlainMediaFileName(name).Compare(name) == CompareEqual;
}

std::string LinuxPath(const DirEntry& entry) {
    return plat::ToLinuxPath(entry.GetFull().GetStr());
}

} // namespace

MediaContainer::MediaContainer(const DirEntry& mediaListFile) : path_(mediaListFile) {}

bool MediaContainer::ReadAt(std::uint64_t offset, std::uint8_t* bytes, std::size_t count) {
    // An earlier read may have left the end or fail flag set, and with the fail flag seekg would
    // do nothing.
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(start_ + offset));
    file_.read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(count));
    return file_.good() || (file_.eof() && static_cast<std::size_t>(file_.gcount()) == count);
}

std::int32_t MediaContainer::Open(std::int32_t position) {
    // Emptied before the checks, so a failed Open keeps nothing of an archive opened earlier.
    entries_.clear();
    names_.clear();
    if (position < 0)
        return kDamaged;
    // Opening a stream that is still open fails, so a second Open has to close the first file.
    file_.close();
    file_.open(LinuxPath(path_), std::ios::binary);
    if (!file_.is_open())
        return kDamaged;
    start_ = static_cast<std::uint64_t>(position);
    std::uint8_t header[kHeaderSize];
    // The header holds three 16-bit numbers used here: its own size at 0, the record count at 2
    // and the record size at 4. Both sizes must match the layout, because the records are found by
    // multiplying with it.
    if (!ReadAt(0, header, kHeaderSize) || byteorder::GetLE16(header) != kHeaderSize ||
        byteorder::GetLE16(header + 4) != kRecordSize)
        return kDamaged;
    const std::uint16_t count = byteorder::GetLE16(header + 2);
    std::array<std::uint8_t, kRecordSize> record{};
    for (std::uint16_t i = 0; i < count; ++i) {
        if (!ReadAt(kHeaderSize + std::uint64_t(i) * kRecordSize, record.data(), kRecordSize))
            return kDamaged;
        const auto* chars = reinterpret_cast<const char*>(record.data());
        // The name ends at the first zero byte; without one it fills the whole field, and find
        // then returns the field's end.
        const SString name(
            chars, 0, static_cast<unsigned>(std::find(chars, chars + kNameField, '\0') - chars),
            true);
        if (name.Len() == 0)
            continue; // a file the packer could not read
        // ExtractAll joins the name to the target folder, so one such name makes the whole archive
        // count as damaged before anything is written.
        if (!IsPlainName(name))
            return kDamaged;
        Entry entry;
        entry.name = name;
        entry.dataOffset = byteorder::GetLE32(&record[kNameField]);
        entry.storedSize = byteorder::GetLE32(&record[132]);
        entry.size = byteorder::GetLE32(&record[136]);
        // Any value other than 1 means that the blocks are stored as they are.
        entry.compressed = record[140] == 1;
        entries_.push_back(entry);
        names_.push_back(name);
    }
    return kOk;
}

// Adds to the caller's list without emptying it, and gives the paths whether or not the files have
// been extracted.
std::int32_t MediaContainer::ListFiles(const DirEntry& folder, std::vector<DirEntry>& files) const {
    for (const SString& name : names_)
        files.push_back(folder + DirEntry(name));
    return kOk;
}

std::int32_t MediaContainer::ExtractOne(const Entry& entry, std::ofstream& out) {
    // A stored block may be one byte longer than the largest expanded block, hence the different
    // sizes of the two buffers.
    std::vector<std::uint8_t> stored(BlockCodec::kMaxBlock + 1);
    std::vector<std::uint8_t> expanded(BlockCodec::kMaxBlock);
    BlockCodec codec;
    std::uint64_t read = 0;
    std::uint64_t written = 0;
    while (read < entry.storedSize) {
        std::uint8_t head[kBlockHead];
        // The loop condition keeps this subtraction from wrapping below zero, and this test does
        // the same for the one that subtracts the block head further down.
        if (entry.storedSize - read < kBlockHead ||
            !ReadAt(entry.dataOffset + read, head, kBlockHead))
            return kDamaged;
        const std::uint16_t length = byteorder::GetLE16(head);
        // The length is compared with the buffer and with the bytes left in the entry before it is
        // used for reading. The checksum covers the stored bytes, so it is tested before they are
        // expanded.
        if (length > stored.size() || entry.storedSize - read - kBlockHead < length ||
            !ReadAt(entry.dataOffset + read + kBlockHead, stored.data(), length) ||
            MediaArchiveLayout::Checksum(stored.data(), length) != byteorder::GetLE16(head + 2))
            return kDamaged;
        read += kBlockHead + length;
        const std::uint8_t* bytes = stored.data();
        std::int32_t size = length;
        if (entry.compressed) {
            if (codec.Expand(stored.data(), length, expanded.data(), size, BlockCodec::kMaxBlock) !=
                kCodecOk)
                return kDamaged;
            bytes = expanded.data();
        }
        // Tested before writing, so the file never grows past the size in its record: with a size
        // of 100 and 90 bytes written, a block of 20 is refused.
        if (written + std::uint64_t(size) > entry.size)
            return kDamaged;
        out.write(reinterpret_cast<const char*>(bytes), size);
        if (!out)
            return kWriteFailed;
        written += std::uint64_t(size);
    }
    // Too few bytes count as damage as well. An entry with both sizes 0 skips the loop and gives
    // an empty file.
    return written == entry.size ? kOk : kDamaged;
}

std::int32_t MediaContainer::ExtractAll(const DirEntry& folder) {
    for (const Entry& entry : entries_) {
        const DirEntry target = folder + DirEntry(entry.name);
        // An existing file of that name is replaced; if two entries share a name, the later one
        // remains.
        std::ofstream out(LinuxPath(target), std::ios::binary | std::ios::trunc);
        if (!out.is_open())
            return kWriteFailed;
        const std::int32_t result = ExtractOne(entry, out);
        // Closing writes out what is still buffered, so the stream test below also sees a failure
        // at this point.
        out.close();
        if (result != kOk) {
            // The incomplete file is removed, while files of earlier entries stay in the folder.
            target.Kill();
            return result;
        }
        if (!out)
            return kWriteFailed;
    }
    return kOk;
}
