/*
 * Decodes and encodes the big-endian book header words and sizes packed records, without bounds
 * checks, so callers must supply enough bytes.
 */
#include "app/books/positionfileinfo.h"

#include "app/books/positionkey.h"
#include "app/core/data/byteorder.h"

using namespace byteorder;

int PositionFileInfo::Read(const std::uint8_t* bytes) {
    words[0] = GetBE32(bytes);
    words[1] = words[0] != 0 ? GetBE32(bytes + 4) : 0;
    words[2] = words[1] != 0 ? GetBE32(bytes + 8) : 0;
    return kSize;
}

int PositionFileInfo::Write(std::uint8_t* bytes) const {
    for (int i = 0; i < 3; ++i)
        PutBE32(bytes + 4 * i, words[i]);
    return kSize;
}

std::uint16_t ReadBigEndian16(const std::uint8_t* bytes) {
    return GetBE16(bytes);
}

// The move list's length byte counts itself, so a 20-byte key, one move and 33 fixed bytes give 20
// + 3 + 33 = 56.
std::uint16_t GetEntrySize(const EntryWalker& walker, const std::uint8_t* entry) {
    const int keyLength = PositionKey::LengthOf(entry);
    return static_cast<std::uint16_t>(keyLength + entry[keyLength] + walker.fixedSize);
}
