/*
 * Converts the extension record between big-endian bytes and fields, and keeps the 16-bit checksum
 * that guards the media position, annotation position and material. Read picks the largest version
 * that both the caller and the byte count allow, and resets the guarded fields when no matching
 * checksum backs them. Write lays out the newest record and takes the checksum as it stands, so
 * guarded fields have to be changed through the setters, which recompute it.
 */
#include "app/chess/gameheaderext.h"

#include "app/core/data/byteorder.h"

#include <algorithm>
#include <cstring>

using byteorder::GetBE;
using byteorder::PutBE;

namespace {

// Record length of each version 1..8.
constexpr std::size_t kVersionSize[9] = {0, 8, 12, 20, 28, 30, 38, 74, 78};

// The sum of the 16-bit halves of a value of n halves.
std::uint32_t SumHalves(std::uint64_t value, int halves) {
    std::uint32_t sum = 0;
    for (int i = 0; i < halves; ++i)
        sum += static_cast<std::uint32_t>((value >> (16 * i)) & 0xFFFF);
    return sum;
}

// Item layout (16 bytes): 0 value1 (2), 2 value2 (2), 4 code (1), 5 text (8, zero padded),
// 13 zero (3).
ExtensionItem ReadItem(const std::uint8_t* b) {
    ExtensionItem item;
    item.value1 = static_cast<std::uint16_t>(GetBE(b, 2));
    item.value2 = static_cast<std::uint16_t>(GetBE(b + 2, 2));
    item.code = b[4];
    // Stops at the first zero byte or after 8, because a text of full length is stored without a
    // terminator.
    unsigned n = 0;
    while (n < 8 && b[5 + n] != 0)
        ++n;
    item.text = SString(reinterpret_cast<const char*>(b + 5), 0, n, true);
    return item;
}

// Writes no padding: the bytes after a short text and the last three stay as they are, so the
// caller has to pass zeroed memory.
void WriteItem(std::uint8_t* b, const ExtensionItem& item) {
    PutBE(b, item.value1, 2);
    PutBE(b + 2, item.value2, 2);
    b[4] = static_cast<std::uint8_t>(item.code);
    std::memcpy(b + 5, item.text.GetStr(), std::min<unsigned>(item.text.Len(), 8));
}

bool IsDefault(const ExtensionItem& item) {
    return item.value1 == 0;
}

} // namespace

GameHeaderExt::GameHeaderExt() {
    Clear();
}

void GameHeaderExt::Clear() {
    whiteTeam = blackTeam = mediaPosition = -1;
    annotationPosition64 = 0;
    materialHigh = materialLow = 0;
    gamePosition64 = 0;
    item1 = ExtensionItem();
    item2 = ExtensionItem();
    extraWord1 = extraWord2 = 0;
    extraLong = 0;
    unstored = 0;
    // Comes last, since it is computed from fields set above. For the defaults the two halves of
    // -1 add up to 0x1FFFE, which is cut to 0xFFFE.
    checksum = Checksum();
}

// The teams, game position, items and extra fields are left out of the sum, so changing them
// leaves the checksum valid.
std::uint16_t GameHeaderExt::Checksum() const {
    const std::uint32_t sum = SumHalves(static_cast<std::uint32_t>(mediaPosition), 2) +
                              SumHalves(static_cast<std::uint64_t>(annotationPosition64), 4) +
                              SumHalves(materialHigh, 2) + SumHalves(materialLow, 2);
    return static_cast<std::uint16_t>(sum);
}

// Record layout (big-endian), with the version from which each field is present:
//   0 whiteTeam (4, v1) | 4 blackTeam (4, v1) | 8 mediaPosition (4, v2)
//   12 annotationPosition64 (8, v3) | 20 materialHigh (4, v4) | 24 materialLow (4, v4)
//   28 checksum (2, v5) | 30 gamePosition64 (8, v6) | 38 item1 (16, v7) | 54 item2 (16, v7)
//   70 extraWord1 (2, v7) | 72 extraWord2 (2, v7) | 74 extraLong (4, v8)
// A record shorter than its version's size is read as the largest version that fits.
int GameHeaderExt::Read(std::span<const std::uint8_t> bytes, int version) {
    int v = std::clamp(version, 0, 8);
    // Steps down to a version whose full size fits: 40 bytes given as version 8 pass over sizes 78
    // and 74 and are read as version 6, which needs 38. An empty record ends at version 0, the
    // plain defaults.
    while (v > 0 && kVersionSize[v] > bytes.size())
        --v;
    Clear();
    const std::uint8_t* b = bytes.data();
    if (v >= 1) {
        whiteTeam = static_cast<std::int32_t>(GetBE(b, 4));
        blackTeam = static_cast<std::int32_t>(GetBE(b + 4, 4));
    }
    if (v >= 2)
        mediaPosition = static_cast<std::int32_t>(GetBE(b + 8, 4));
    if (v >= 3)
        annotationPosition64 = static_cast<std::int64_t>(GetBE(b + 12, 8));
    if (v >= 4) {
        materialHigh = static_cast<std::uint32_t>(GetBE(b + 20, 4));
        materialLow = static_cast<std::uint32_t>(GetBE(b + 24, 4));
    }
    if (v >= 5)
        checksum = static_cast<std::uint32_t>(GetBE(b + 28, 2));
    if (v >= 6)
        gamePosition64 = static_cast<std::int64_t>(GetBE(b + 30, 8));
    if (v >= 7) {
        item1 = ReadItem(b + 38);
        item2 = ReadItem(b + 54);
        extraWord1 = static_cast<std::uint16_t>(GetBE(b + 70, 2));
        extraWord2 = static_cast<std::uint16_t>(GetBE(b + 72, 2));
    }
    if (v >= 8)
        extraLong = static_cast<std::uint32_t>(GetBE(b + 74, 4));
    // Versions 2 to 4 carry guarded fields but no checksum to test them, so those fields are
    // reset; from version 5 on this happens only on a mismatch. The teams, game position and items
    // are kept either way.
    if ((v >= 2 && v <= 4) || (v >= 5 && checksum != Checksum())) {
        mediaPosition = -1;
        annotationPosition64 = 0;
        materialHigh = materialLow = 0;
        checksum = Checksum();
    } else if (v < 5) {
        checksum = Checksum();
    }
    return 0;
}

int GameHeaderExt::Write(std::span<std::uint8_t> bytes, int version) const {
    std::uint8_t b[kRecordSize] = {};
    PutBE(b, static_cast<std::uint32_t>(whiteTeam), 4);
    PutBE(b + 4, static_cast<std::uint32_t>(blackTeam), 4);
    PutBE(b + 8, static_cast<std::uint32_t>(mediaPosition), 4);
    PutBE(b + 12, static_cast<std::uint64_t>(annotationPosition64), 8);
    PutBE(b + 20, materialHigh, 4);
    PutBE(b + 24, materialLow, 4);
    PutBE(b + 28, checksum, 2);
    PutBE(b + 30, static_cast<std::uint64_t>(gamePosition64), 8);
    WriteItem(b + 38, item1);
    WriteItem(b + 54, item2);
    PutBE(b + 70, extraWord1, 2);
    PutBE(b + 72, extraWord2, 2);
    PutBE(b + 74, extraLong, 4);
    // Shorter output receives a cut record; in longer output the bytes from 78 on stay untouched.
    std::copy_n(b, std::min(bytes.size(), kRecordSize), bytes.begin());
    return 0;
}

// The checksum has no entry in the table, as it follows from other fields. With size 30 a set
// gamePosition64 answers true, with size 38 only the items and extra fields can. The two extra
// words count only when positive as signed 16-bit values.
bool GameHeaderExt::NeedsBytesBeyond(std::size_t size) const {
    const struct {
        std::size_t offset;
        bool set;
    } fields[] = {
        {0, whiteTeam != -1},
        {4, blackTeam != -1},
        {8, mediaPosition != -1},
        {12, annotationPosition64 != 0},
        {20, materialHigh != 0},
        {24, materialLow != 0},
        {30, gamePosition64 != 0},
        {38, !IsDefault(item1)},
        {54, !IsDefault(item2)},
        {70, static_cast<std::int16_t>(extraWord1) > 0},
        {72, static_cast<std::int16_t>(extraWord2) > 0},
        {74, extraLong != 0},
    };
    for (const auto& field : fields) {
        if (field.offset >= size && field.set)
            return true;
    }
    return false;
}

std::size_t GameHeaderExt::CurrentRecordSize() {
    return 46 + 2 * 16;
}

void GameHeaderExt::SetMediaPosition(std::int32_t position) {
    mediaPosition = position;
    checksum = Checksum();
}

void GameHeaderExt::SetAnnotationPosition64(std::uint32_t low, std::int32_t high) {
    // The low half is unsigned, so joining it spreads no sign bits into the upper half: low 5 with
    // high 1 gives 4294967301, and 0xFFFFFFFF with -1 gives -1.
    annotationPosition64 =
        static_cast<std::int64_t>((std::uint64_t(static_cast<std::uint32_t>(high)) << 32) | low);
    checksum = Checksum();
}

void GameHeaderExt::SetGamePosition64(std::uint32_t low, std::int32_t high) {
    gamePosition64 =
        static_cast<std::int64_t>((std::uint64_t(static_cast<std::uint32_t>(high)) << 32) | low);
    checksum = Checksum();
}

void GameHeaderExt::SetMaterial(std::pair<std::uint32_t, std::uint32_t> signatures) {
    materialHigh = signatures.first;
    materialLow = signatures.second;
    checksum = Checksum();
}
