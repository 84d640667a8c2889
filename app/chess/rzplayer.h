#pragma once
// The player record of the header libraries: last and first name.
#include "app/chess/headerlibitem.h"

#include <array>
#include <string_view>

// A player: last name (30 characters) and first name (20 characters).
class RZPlayer : public HeaderLibItem {
public:
    // Size of the library record.
    static constexpr std::size_t kRecordSize = 58;

    // Both names empty.
    RZPlayer() = default;
    // The two names (cut to their widths).
    RZPlayer(const SString& lastName, const SString& firstName);
    // Parses "Last, First (more)".
    explicit RZPlayer(const SString& nameText);
    // Reads a library record (bytes missing from a short record read as zeros).
    explicit RZPlayer(std::span<const std::uint8_t> record);
    RZPlayer(const RZPlayer&) = default;
    // Copies all fields, counters included.
    RZPlayer& operator=(const RZPlayer&) = default;

    // Sets the first name (at most 20 characters).
    void SetFirstName(const SString& text);
    // Sets the last name (at most 30 characters).
    void SetLastName(const SString& text);
    // The last name.
    SString GetLastName() const { return LastName; }
    // The first name.
    SString GetFirstName() const { return FirstName; }
    // "Last,F..." with at most n (capped at 20) letters of the first name; the last name alone
    // for n 0 or an empty first name.
    SString GetName(int n) const;
    // The first name (the record's first text field).
    using HeaderLibItem::GetName;
    // "Last,F".
    SString GetShortName() const { return GetName(1); }

    // Both names equal byte for byte.
    bool operator==(const RZPlayer& other) const;
    bool operator!=(const RZPlayer& other) const { return !(*this == other); }
    // Last name, then first name, characters compared as signed bytes.
    bool operator<(const RZPlayer& other) const;

    void Assign(const HeaderLibItem& other) override;
    bool Equals(const HeaderLibItem& other) const override;
    SString GetDisplayName() const override { return GetName(99); }
    void ToRecord(std::span<std::uint8_t> buffer, int& length) const override;
    std::unique_ptr<ByteKey> MakeSortKey() const override;

    // Appends the stream form (last name, first name as length-prefixed texts).
    void Write(DataBuffer& buffer) const;
    // Reads the stream form; false on a last-name length of 32 or more, a first-name length
    // above 21 or short data.
    bool Read(DataBuffer& buffer);

    // Room for the short name of a record: the last name, a comma and one letter.
    using ShortNameRoom = std::array<char, 32>;
    // GetShortName of the player a library record holds, written into room without building
    // the player: what a search compares with every name of a library.
    static std::string_view ShortNameOfRecord(std::span<const std::uint8_t> record,
                                              ShortNameRoom& room);
    // The FirstGame counter of a library record.
    static std::uint32_t FirstGameOfRecord(std::span<const std::uint8_t> record);

    // Library key order of two records: last name, then first name (unsigned); -3 when either
    // record is missing or short.
    static int CompareRecords(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);
    // True when a's names are prefixes of b's.
    static bool IsRecordPrefix(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

    SString LastName;
    SString FirstName;

protected:
    SString FirstText() const override { return FirstName; }
};
