#pragma once
// The source record of the header libraries: name, second text, two dates, number and grade.
#include "app/chess/headerlibitem.h"

// A source of games (a magazine, a book, a database).
class RZSource : public HeaderLibItem {
public:
    // Size of the library record.
    static constexpr std::size_t kRecordSize = 59;

    // Empty texts, all numbers 0.
    RZSource() = default;
    // Parses a source text (a name behind ";", or a volume reference such as "xxx45/(123)").
    explicit RZSource(const SString& sourceText);
    // Reads a library record (bytes missing from a short record read as zeros).
    explicit RZSource(std::span<const std::uint8_t> record);
    RZSource(const RZSource&) = default;
    // Copies all fields, counters included.
    RZSource& operator=(const RZSource&) = default;

    // Sets the name (at most 25 characters).
    void SetName(const SString& text);
    // Sets the second text (at most 16 characters).
    void SetSecondText(const SString& text);

    void Assign(const HeaderLibItem& other) override;
    bool Equals(const HeaderLibItem& other) const override;
    bool EqualsAll(const HeaderLibItem& other) const override;
    SString GetDisplayName() const override { return Name; }
    void ToRecord(std::span<std::uint8_t> buffer, int& length) const override;
    std::unique_ptr<ByteKey> MakeSortKey() const override;

    // Appends the stream form.
    void Write(DataBuffer& buffer) const;
    // Reads the stream form; false on a name length above 26, a second-text length above 17
    // or short data.
    bool Read(DataBuffer& buffer);

    // Library key order: the name (signed), then the second text (signed), then Date; -3 when
    // missing.
    static int CompareRecords(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);
    // True when a's name is a prefix of b's.
    static bool IsRecordPrefix(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

    SString Name;
    SString SecondText;
    std::uint32_t Date = 0;
    std::uint32_t SecondDate = 0;
    std::uint8_t Number = 0;
    std::uint8_t Grade = 0;
    std::int16_t EntryNumber = 0;  // game number of a parsed reference; negative in parentheses
    std::int16_t VolumeNumber = 0; // volume number of a parsed reference

protected:
    SString FirstText() const override { return Name; }
};
