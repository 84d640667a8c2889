#pragma once
// The team record of the header libraries: name, number, season or year, country.
#include "app/chess/headerlibitem.h"

// A team.
class RZTeam : public HeaderLibItem {
public:
    // Size of the library record.
    static constexpr std::size_t kRecordSize = 63;

    // Empty name, number 0, no season, the current year, country 0.
    RZTeam();
    // The name, a season of the current year, number 0.
    explicit RZTeam(const SString& name);
    // The name and number, a season of the current year.
    RZTeam(const SString& name, std::uint32_t number);
    // Reads a library record (bytes missing from a short record read as zeros).
    explicit RZTeam(std::span<const std::uint8_t> record);
    RZTeam(const RZTeam&) = default;
    // Copies all fields, counters included.
    RZTeam& operator=(const RZTeam&) = default;

    // Sets the name (at most 45 characters).
    void SetName(const SString& text);
    // Sets the team number.
    void SetNumber(std::uint32_t number) { Number = number; }
    // Sets the season flag and the year.
    void SetYear(bool season, std::int32_t year);
    // "98 / 99" for a season, "1998" for a plain year, empty without a year.
    SString GetYearText() const;
    // Name, Roman number and year text; without a name "no team" (empty when quiet).
    SString GetDisplayName(bool quiet) const;

    // Same name (45 characters), number, season, year and country.
    bool operator==(const RZTeam& other) const;
    bool operator!=(const RZTeam& other) const { return !(*this == other); }

    void Assign(const HeaderLibItem& other) override;
    bool Equals(const HeaderLibItem& other) const override;
    SString GetDisplayName() const override { return GetDisplayName(false); }
    void ToRecord(std::span<std::uint8_t> buffer, int& length) const override;
    std::unique_ptr<ByteKey> MakeSortKey() const override;

    // Appends the stream form.
    void Write(DataBuffer& buffer) const;
    // Reads the stream form; false on a name length above 46 or short data.
    bool Read(DataBuffer& buffer);

    // Library key order: name (unsigned), number, season first, year, country; -3 when missing.
    static int CompareRecords(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);
    // True when a's name is a prefix of b's (44 characters).
    static bool IsRecordPrefix(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

    SString Name;
    std::uint32_t Number = 0;
    std::uint8_t Season = 0;
    std::int32_t Year = 0;
    std::uint8_t Country = 0;

protected:
    SString FirstText() const override { return Name; }
};
