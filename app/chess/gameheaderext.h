#pragma once
// The header extension record of an item: team indexes, 64-bit positions, the final material,
// a text item's media entry and further fields, stored per item in the header-extension file.
#include "framework/base/sstring.h"

#include <cstdint>
#include <span>
#include <utility>

// One further item of the extension (16 bytes stored).
struct ExtensionItem {
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;
    std::uint32_t code = 0; // the stored code byte
    SString text;           // at most 8 characters stored
};

// The extension record in memory; a stored record of version v ends before the first field
// that version lacks.
class GameHeaderExt {
public:
    // Size of the version-8 record.
    static constexpr std::size_t kRecordSize = 78;

    // The default record (teams and media position -1, all else 0, checksum of these).
    GameHeaderExt();
    virtual ~GameHeaderExt() = default;
    GameHeaderExt(const GameHeaderExt&) = default;
    GameHeaderExt& operator=(const GameHeaderExt&) = default;

    // Decodes the fields of version v (fields that v or the bytes given lack get defaults) and
    // clears untrusted positions and material; answers 0.
    virtual int Read(std::span<const std::uint8_t> bytes, int version);
    // Encodes the version-8 record, as far as the bytes reach, whatever the version; answers 0.
    virtual int Write(std::span<std::uint8_t> bytes, int version) const;

    // Back to the defaults.
    void Clear();
    // The checksum of the current media position, annotation position and material.
    std::uint16_t Checksum() const;
    // True when a field starting at offset size or later holds a value other than its default.
    bool NeedsBytesBeyond(std::size_t size) const;
    // 78: the size of a current record.
    static std::size_t CurrentRecordSize();

    // Sets the media position and recomputes the checksum.
    void SetMediaPosition(std::int32_t position);
    // Sets the 64-bit annotation position and recomputes the checksum.
    void SetAnnotationPosition64(std::uint32_t low, std::int32_t high);
    // Sets the 64-bit game position and recomputes the checksum.
    void SetGamePosition64(std::uint32_t low, std::int32_t high);
    // Sets the material signatures (high, low) and recomputes the checksum.
    void SetMaterial(std::pair<std::uint32_t, std::uint32_t> signatures);
    // The material signatures (high, low).
    std::pair<std::uint32_t, std::uint32_t> GetMaterial() const {
        return {materialHigh, materialLow};
    }

    std::int32_t whiteTeam = -1;
    std::int32_t blackTeam = -1;
    std::int32_t mediaPosition = -1;
    std::int64_t annotationPosition64 = 0;
    std::uint32_t materialHigh = 0;
    std::uint32_t materialLow = 0;
    std::uint32_t checksum = 0;
    std::int64_t gamePosition64 = 0;
    ExtensionItem item1;
    ExtensionItem item2;
    std::uint16_t extraWord1 = 0;
    std::uint16_t extraWord2 = 0;
    std::uint32_t extraLong = 0;
    std::uint32_t unstored = 0;
};
