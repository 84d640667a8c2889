/*
 * Keeps the old bytes of records that are about to be overwritten in two files, so that a pair of
 * writes cut short can be undone. Save gathers the parts in memory and Write puts them on disk in
 * one piece, closed by a checksum; both must succeed before the first record is overwritten, and
 * Remove comes after the last one. Recover runs the other way: it decodes the file and writes the
 * parts back.
 */
#include "app/db/database/headerswitchjournal.h"

#include "app/core/data/byteorder.h"
#include "app/db/files/fileio.h"
#include "framework/base/direntry.h"

namespace {

constexpr std::uint32_t kMagic = 0x31525A52; // "RZR1" as little-endian bytes
// Member byte, offset and length, 13 bytes in the file. The sum is used because a struct of these
// fields could carry padding.
constexpr std::size_t kPartHead = 1 + 8 + 4;
// Parts are single records: a longer part can only come from a damaged journal.
constexpr std::uint32_t kLongestPart = 4096;

std::uint32_t Checksum(const std::uint8_t* bytes, std::size_t length) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < length; ++i)
        hash = (hash ^ bytes[i]) * 16777619u;
    return hash;
}

void PutLE64(std::uint8_t* p, std::uint64_t v) {
    byteorder::PutLE32(p, static_cast<std::uint32_t>(v));
    byteorder::PutLE32(p + 4, static_cast<std::uint32_t>(v >> 32));
}

std::uint64_t GetLE64(const std::uint8_t* p) {
    return byteorder::GetLE32(p) | (std::uint64_t(byteorder::GetLE32(p + 4)) << 32);
}

SString JournalPath(const SString& databasePath) {
    DirEntry entry(databasePath);
    entry.ChangeExtension(SString("rzr"));
    return entry.GetFull();
}

} // namespace

HeaderSwitchJournal::HeaderSwitchJournal(const SString& databasePath)
    : path(JournalPath(databasePath)) {}

bool HeaderSwitchJournal::Save(Member member, FileIO& file, std::uint64_t offset,
                               std::int32_t length) {
    // A zero or negative length gives an empty buffer here and is refused below; cast directly, -1
    // would ask for an enormous one.
    Part part{member, offset, std::vector<std::uint8_t>(std::size_t(length > 0 ? length : 0))};
    if (length <= 0 || file.Read64(part.bytes.data(), offset, length) != 0)
        return false;
    parts.push_back(std::move(part));
    return true;
}

std::vector<std::uint8_t> HeaderSwitchJournal::Encode() const {
    std::vector<std::uint8_t> bytes(8);
    byteorder::PutLE32(&bytes[0], kMagic);
    byteorder::PutLE32(&bytes[4], static_cast<std::uint32_t>(parts.size()));
    for (const Part& part : parts) {
        std::uint8_t head[kPartHead];
        head[0] = part.member;
        PutLE64(head + 1, part.offset);
        byteorder::PutLE32(head + 9, static_cast<std::uint32_t>(part.bytes.size()));
        bytes.insert(bytes.end(), head, head + kPartHead);
        bytes.insert(bytes.end(), part.bytes.begin(), part.bytes.end());
    }
    std::uint8_t sum[4];
    byteorder::PutLE32(sum, Checksum(bytes.data(), bytes.size()));
    bytes.insert(bytes.end(), sum, sum + 4);
    return bytes;
}

bool HeaderSwitchJournal::Decode(const std::vector<std::uint8_t>& bytes) {
    parts.clear();
    // Twelve bytes are the 8-byte head and the checksum, the size of a journal without parts. The
    // size is tested first because the other two tests read inside it.
    if (bytes.size() < 12 || byteorder::GetLE32(bytes.data()) != kMagic ||
        byteorder::GetLE32(bytes.data() + bytes.size() - 4) !=
            Checksum(bytes.data(), bytes.size() - 4))
        return false;
    const std::uint32_t count = byteorder::GetLE32(bytes.data() + 4);
    std::size_t at = 8;
    const std::size_t end = bytes.size() - 4;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Written as a subtraction because at never passes end, so nothing can wrap. One part of 4
        // bytes makes a file of 29: end is 25, and at goes from 8 to 21 to 25.
        if (end - at < kPartHead)
            return false;
        const std::uint8_t member = bytes[at];
        const std::uint64_t offset = GetLE64(&bytes[at + 1]);
        const std::uint32_t length = byteorder::GetLE32(&bytes[at + 9]);
        at += kPartHead;
        if (member > ExtensionFile || length > kLongestPart || end - at < length)
            return false;
        parts.push_back({Member(member), offset,
                         std::vector<std::uint8_t>(bytes.begin() + std::ptrdiff_t(at),
                                                   bytes.begin() + std::ptrdiff_t(at + length))});
        at += length;
    }
    return at == end;
}

bool HeaderSwitchJournal::Write() {
    const std::vector<std::uint8_t> bytes = Encode();
    FileIO file(path, true, 0, 0, 0);
    if (file.Create() != 0)
        return false;
    const bool written =
        file.Write64(bytes.data(), 0, static_cast<std::int32_t>(bytes.size())) == 0;
    file.Close();
    if (!written)
        Remove();
    return written;
}

void HeaderSwitchJournal::Remove() {
    DirEntry(path).Kill();
}

bool HeaderSwitchJournal::Recover(FileIO& headers, FileIO* extensions) {
    if (!DirEntry(path).Exists())
        return true;
    std::vector<std::uint8_t> bytes;
    {
        FileIO file(path, false, 0, 0, 0);
        const std::uint64_t size = file.GetSize64();
        // The bound of 16384 bytes keeps a damaged file from being read whole and the cast below
        // in range; two parts of the longest size need 8230. A larger file leaves bytes empty,
        // which Decode refuses.
        if (size <= kLongestPart * 4) {
            bytes.resize(std::size_t(size));
            if (size > 0 && file.Read64(bytes.data(), 0, std::int32_t(size)) != 0)
                bytes.clear();
        }
        file.Close();
    }
    if (Decode(bytes)) {
        for (const Part& part : parts) {
            // Writing old bytes back can be repeated without harm, so a failure halfway leaves the
            // journal for another attempt. A part for the extension file fails in this way when no
            // such file is given.
            FileIO* member = part.member == HeaderFile ? &headers : extensions;
            if (member == nullptr ||
                member->Write64(part.bytes.data(), part.offset,
                                static_cast<std::int32_t>(part.bytes.size())) != 0 ||
                member->WriteBack() != 0)
                return false;
        }
    }
    Remove();
    return true;
}
