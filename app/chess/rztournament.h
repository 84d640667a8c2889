#pragma once
// The tournament record of the header libraries: title, place, date, kind and speed, country,
// category, options and number of rounds.
#include "app/chess/headerlibitem.h"

// A tournament. Type: bits 0-4 the kind 1-8 ("game", "match", "tourn", "swiss", "team",
// "k.o.", "simul", "schev"), 0x20 blitz, 0x40 rapid, 0x80 correspondence.
class RZTournament : public HeaderLibItem {
public:
    // Size of the library record.
    static constexpr std::size_t kRecordSize = 90;

    // Empty texts, all numbers 0.
    RZTournament() = default;
    // Reads a library record (bytes missing from a short record read as zeros).
    explicit RZTournament(std::span<const std::uint8_t> record);
    // Title, place and date.
    RZTournament(const SString& title, const SString& place, std::uint32_t date);
    // The title parsed from an event text, the date year × 512; round numbers discarded.
    RZTournament(const SString& titleText, int year);
    // The title parsed from an event text, the date year × 512; round and sub-round returned.
    RZTournament(const SString& titleText, int year, int& round, int& subRound);
    RZTournament(const RZTournament&) = default;
    // Copies all fields, counters included.
    RZTournament& operator=(const RZTournament&) = default;

    // Sets the place (at most 30 characters).
    void SetPlace(const SString& text);
    // Sets the title (at most 40 characters).
    void SetTitle(const SString& text);
    // The title.
    SString GetTitle() const { return Title; }
    // True for a team event (kind 5).
    bool IsTeamEvent() const { return (Type & 0x1F) == 5; }
    // Makes the kind 5, keeping the speed bits.
    void SetTeamEvent() { Type = static_cast<std::uint16_t>((Type & ~0x1Fu) | 5u); }
    // Sets or clears option bits 0 and 1 together.
    void SetOptionBits01(bool on);
    // Sets or clears option bit 2.
    void SetOptionBit2(bool on);

    // The text of a type word: its kind and, in brackets, its speed (fixed keywords or the
    // catalog texts).
    static SString TypeText(std::uint16_t type, bool fixed);
    // TypeText of the record's own type.
    SString GetTypeText(bool fixed) const { return TypeText(Type, fixed); }
    // The kind 1-8 named by a type text, 0 when none.
    static int ParseTypeText(const SString& text);
    // The speed bit 0x20, 0x40 or 0x80 named by a type text, 0 when none.
    static int ParseSpeedText(const SString& text);
    // Title (with the place when short) and the speed word.
    SString GetEventName() const;
    // GetEventName and the year.
    SString GetDisplayNameWithYear() const;
    // Copies a date value.
    static void CopyDate(std::uint32_t& target, const std::uint32_t& source) { target = source; }

    // Same year, title and place.
    bool operator==(const RZTournament& other) const;
    bool operator!=(const RZTournament& other) const { return !(*this == other); }

    void Assign(const HeaderLibItem& other) override;
    bool Equals(const HeaderLibItem& other) const override;
    bool EqualsAll(const HeaderLibItem& other) const override;
    SString GetDisplayName() const override { return GetDisplayNameWithYear(); }
    void ToRecord(std::span<std::uint8_t> buffer, int& length) const override;
    std::unique_ptr<ByteKey> MakeSortKey() const override;

    // Appends the stream form.
    void Write(DataBuffer& buffer) const;
    // Reads the stream form; false on a place length of 32 or more, a title length above 41 or
    // short data.
    bool Read(DataBuffer& buffer);

    // Library key order: later year first, then title, then place (signed); -3 when missing.
    static int CompareRecords(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);
    // True for the same year with a's title and place prefixes of b's.
    static bool IsRecordPrefix(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);
    // True when the text (at most 39 characters) is a prefix of the record's title; an empty
    // text matches every record.
    static bool IsTitlePrefix(const SString& text, std::span<const std::uint8_t> record);

    SString Place;
    SString Title;
    std::uint32_t Date = 0;
    std::uint16_t Type = 0;
    std::uint16_t Country = 0;
    std::uint8_t Category = 0;
    std::uint8_t Options = 0;
    std::uint16_t Rounds = 0;

protected:
    SString FirstText() const override { return Place; }

private:
    void ParseTitleText(const SString& titleText, int year, int& round, int& subRound);
};
