/*
 * Converts a directory record between its fields in memory and its fixed little-endian bytes. Both
 * directions go through the same offset constants, so a changed offset moves a field for writing
 * and reading alike.
 */
#include "app/core/archive/archiveentry.h"

#include "app/core/data/byteorder.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {
constexpr std::size_t kDataOffsetAt = 128;
constexpr std::size_t kStoredSizeAt = 132;
constexpr std::size_t kUncompressedAt = 136;
constexpr std::size_t kCompressedAt = 140;
// The one-byte flag before it leaves date and time at odd offsets, so fields are placed one by
// one.
constexpr std::size_t kDateAt = 141;
constexpr std::size_t kTimeAt = 145;
} // namespace

void ArchiveEntry::ToBytes(std::uint8_t* bytes) const {
    // Clearing first supplies the zero byte after the name.
    std::memset(bytes, 0, kRecordSize);
    const char* text = name.GetStr();
    std::memcpy(bytes, text, std::min(std::strlen(text), kLongestName));
    byteorder::PutLE32(bytes + kDataOffsetAt, dataOffset);
    byteorder::PutLE32(bytes + kStoredSizeAt, storedSize);
    byteorder::PutLE32(bytes + kUncompressedAt, uncompressedSize);
    bytes[kCompressedAt] = compressed ? 1 : 0;
    byteorder::PutLE32(bytes + kDateAt, date);
    byteorder::PutLE32(bytes + kTimeAt, time);
}

ArchiveEntry ArchiveEntry::FromBytes(const std::uint8_t* bytes, std::size_t length) {
    std::array<std::uint8_t, kRecordSize> record{};
    // A record of 132 bytes, for example, gives the name and data offset; the sizes, flag, date
    // and time stay 0.
    std::memcpy(record.data(), bytes, std::min(length, kRecordSize));
    const auto* chars = reinterpret_cast<const char*>(record.data());
    const std::size_t nameLength =
        static_cast<std::size_t>(std::find(chars, chars + kLongestName, '\0') - chars);
    ArchiveEntry entry;
    entry.name = SString(chars, 0, static_cast<unsigned>(nameLength), true);
    entry.dataOffset = byteorder::GetLE32(&record[kDataOffsetAt]);
    entry.storedSize = byteorder::GetLE32(&record[kStoredSizeAt]);
    entry.uncompressedSize = byteorder::GetLE32(&record[kUncompressedAt]);
    entry.compressed = record[kCompressedAt] == 1;
    entry.date = byteorder::GetLE32(&record[kDateAt]);
    entry.time = byteorder::GetLE32(&record[kTimeAt]);
    return entry;
}
