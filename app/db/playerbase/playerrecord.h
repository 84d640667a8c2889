#pragma once
// One player of the encyclopedia's player tree ("plh"). Stored record, 88 bytes, little-endian:
//    0 25  last name, zero-terminated when shorter     25 20  first name, likewise
//   45  4  value A      49 4  value B      53 2  title bits      55 2  value C
//   57  2  value D      59 1  value E      60 4  rating number (-1 none)
//   64  4  value G      68 4  value H      72 4  value I         76 4  value J
//   80  4  value K      84 4  value L (both -1 in records converted from the 80-byte layout)
// Only the names, the title bits and the rating number mean something here; the other values
// are carried along unchanged.
#include "app/core/files/disktree.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>

// Key order of two stored records: the last names byte by byte (signed bytes, at most 25), then
// the first names (at most 20); -3 when either record is missing.
int ComparePlayerKeys(const std::uint8_t* a, const std::uint8_t* b, std::uint16_t length);

class PlayerRecord {
public:
    // Bytes of a stored record, and of one in the older layout without values K and L.
    static constexpr std::uint16_t kSize = 88;
    static constexpr std::uint16_t kOldSize = 80;
    // Widths of the names in the stored record.
    static constexpr std::size_t kLastNameSize = 25;
    static constexpr std::size_t kFirstNameSize = 20;

    // Empty names, every value 0 but the rating number (-1).
    PlayerRecord() = default;

    // Fills the record from 88 stored bytes.
    void FromBytes(const std::uint8_t* bytes);
    // Writes the 88 stored bytes; answers 88.
    std::int32_t ToBytes(std::uint8_t* bytes) const;
    // The record as a key of the player tree.
    ByteKey MakeKey() const;

    SString GetLastName() const;
    SString GetFirstName() const;
    // Takes at most 20 characters of the first and 25 of the last name; every other field
    // starts afresh.
    void SetNames(const SString& firstName, const SString& lastName);

    std::int32_t valueA = 0;
    std::int32_t valueB = 0;
    std::int32_t titles = 0;
    std::int32_t valueC = 0;
    std::int32_t valueD = 0;
    std::int32_t valueE = 0;
    std::int32_t ratingNumber = -1;
    std::int32_t valueG = 0;
    std::int32_t valueH = 0;
    std::int32_t valueI = 0;
    std::int32_t valueJ = 0;
    std::int32_t valueK = 0;
    std::int32_t valueL = 0;

private:
    std::array<char, kFirstNameSize + 1> firstName_{};
    std::array<char, kLastNameSize + 1> lastName_{};
};
