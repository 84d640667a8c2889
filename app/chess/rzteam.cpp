/*
 * Converts a team between three forms: the object, the fixed 63-byte library record and a shorter
 * stream form. The constructors and SetName cut the name to the record's width, and new teams take
 * their year from a per-thread cached clock reading. CompareRecords orders teams on the raw record
 * bytes, and MakeSortKey hands that order to the library key. Equality looks at the same fields as
 * the order, so the game counters count in neither. The display name is put together from the
 * name, a Roman numeral and the year text.
 */
#include "app/chess/rzteam.h"

#include "app/core/data/databuffer.h"
#include "app/core/files/disktree.h"
#include "framework/base/datetime.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr unsigned kNameWidth = 45;

// Reading the local date looks at the time zone each time, and every game header holds two
// teams: a bulk import makes them by the hundred thousand. The year read is kept for a minute.
std::int32_t CurrentYear() {
    constexpr auto kYearKept = std::chrono::minutes(1);
    // One copy per thread, so the cache needs no lock.
    thread_local std::int32_t year = 0;
    thread_local std::chrono::steady_clock::time_point readAt;
    const auto now = std::chrono::steady_clock::now();
    // Year 0 means nothing has been read yet, so the first call in a thread reads the date
    // whatever readAt holds.
    if (year == 0 || now - readAt >= kYearKept) {
        year = Date().GetYear();
        readAt = now;
    }
    return year;
}

// The number as an upper-case Roman numeral; empty for 0.
SString RomanNumeral(std::uint32_t n) {
    // Must stay in falling order with the subtractive pairs in place, because the loop takes the
    // largest value that still fits: 1998 gives M, CM, XC, V, III, so "MCMXCVIII".
    static const struct {
        std::uint32_t value;
        const char* letters;
    } kDigits[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                   {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                   {5, "V"},    {4, "IV"},   {1, "I"}};
    SString text;
    for (const auto& digit : kDigits) {
        // The length check bounds the text for huge numbers: from 64000 on the result is just 64
        // times "M".
        for (; n >= digit.value && text.Len() < 64; n -= digit.value)
            text += digit.letters;
    }
    return text;
}

// The sign of the 16-bit difference of two values.
int Sign16(std::uint32_t a, std::uint32_t b) {
    // Only the low 16 bits count, so the result follows numeric order as long as the values are
    // less than 32768 apart: 3 against 5 gives -2, hence -1.
    const auto d =
        static_cast<std::int16_t>(static_cast<std::uint16_t>(a) - static_cast<std::uint16_t>(b));
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

} // namespace

RZTeam::RZTeam() : Year(CurrentYear()) {}

RZTeam::RZTeam(const SString& name) : Season(1), Year(CurrentYear()) {
    SetName(name);
}

RZTeam::RZTeam(const SString& name, std::uint32_t number)
    : Number(number), Season(1), Year(CurrentYear()) {
    SetName(name);
}

// Library record, 63 bytes (numbers little-endian): 0 name (45; a 45-character name has no
// terminator), 45 Number (4), 49 Season, 50 Year (4), 54 Country, 55 GameCount (4),
// 59 FirstGame (4).
RZTeam::RZTeam(std::span<const std::uint8_t> record) {
    Name = ReadField(record, 0, kNameWidth);
    Number = ReadNumber(record, 45, 4);
    Season = static_cast<std::uint8_t>(ReadNumber(record, 49, 1));
    Year = static_cast<std::int32_t>(ReadNumber(record, 50, 4));
    Country = static_cast<std::uint8_t>(ReadNumber(record, 54, 1));
    GameCount = ReadNumber(record, 55, 4);
    FirstGame = ReadNumber(record, 59, 4);
}

void RZTeam::ToRecord(std::span<std::uint8_t> buffer, int& length) const {
    length = 0;
    if (buffer.size() < kRecordSize)
        return;
    // Starting from zeros keeps earlier buffer content out of any byte the field writers leave
    // alone; bytes beyond the record are not touched.
    std::fill_n(buffer.begin(), kRecordSize, std::uint8_t(0));
    WriteField(buffer, 0, Name, kNameWidth);
    WriteNumber(buffer, 45, Number, 4);
    WriteNumber(buffer, 49, Season, 1);
    WriteNumber(buffer, 50, static_cast<std::uint32_t>(Year), 4);
    WriteNumber(buffer, 54, Country, 1);
    WriteNumber(buffer, 55, GameCount, 4);
    WriteNumber(buffer, 59, FirstGame, 4);
    length = static_cast<int>(kRecordSize);
}

void RZTeam::SetName(const SString& text) {
    Name = CutText(text, kNameWidth);
}

void RZTeam::SetYear(bool season, std::int32_t year) {
    Season = season ? 1 : 0;
    Year = year;
}

SString RZTeam::GetYearText() const {
    SString text;
    // The season flag has no effect without a positive year.
    if (Year <= 0)
        return text;
    // Both years are reduced to two digits, so the season starting in 1999 reads "99 / 00".
    if (Season)
        text.Format("%02d / %02d", Year % 100, (Year + 1) % 100);
    else
        text = SString(static_cast<int>(Year));
    return text;
}

SString RZTeam::GetDisplayName(bool quiet) const {
    if (Name.Len() == 0)
        return quiet ? SString() : SString("no team");
    // The separators stay even when a part is empty: number 0 leaves four blanks between name and
    // year.
    return Name + "  " + RomanNumeral(Number) + "  " + GetYearText();
}

bool RZTeam::operator==(const RZTeam& other) const {
    // Name is a public field that can be set without SetName, so both names are cut before
    // comparing. Season can hold any byte after reading a record or stream, so only zero or
    // nonzero matters.
    return CutText(Name, kNameWidth) == CutText(other.Name, kNameWidth) && Number == other.Number &&
           (Season != 0) == (other.Season != 0) && Year == other.Year && Country == other.Country;
}

void RZTeam::Assign(const HeaderLibItem& other) {
    const auto* same = dynamic_cast<const RZTeam*>(&other);
    // An item of another type leaves this team unchanged.
    if (same && same != this)
        *this = *same;
}

bool RZTeam::Equals(const HeaderLibItem& other) const {
    const auto* same = dynamic_cast<const RZTeam*>(&other);
    return same && *this == *same;
}

// Stream form: name (length-prefixed text), Number (low byte), Season, Year (2), Country.
void RZTeam::Write(DataBuffer& buffer) const {
    WriteStreamText(buffer, Name);
    // Only the low byte travels: number 300 comes back from Read as 44.
    buffer.WriteByte(static_cast<std::uint8_t>(Number));
    buffer.WriteByte(Season);
    buffer.WriteShort(static_cast<std::int16_t>(Year));
    buffer.WriteByte(Country);
}

bool RZTeam::Read(DataBuffer& buffer) {
    // The five bytes are Number, Season, the two of Year and Country. The name may already be
    // replaced when this fails.
    if (!ReadStreamText(buffer, Name, 46, kNameWidth) || buffer.Available() < 5)
        return false;
    Number = buffer.ReadByte();
    Season = buffer.ReadByte();
    Year = buffer.ReadShort();
    Country = buffer.ReadByte();
    return true;
}

int RZTeam::CompareRecords(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    if (a.size() < kRecordSize || b.size() < kRecordSize)
        return -3;
    if (const int name = CompareFields(a.data(), b.data(), kNameWidth, false))
        return name;
    if (const int number = Sign16(ReadNumber(a, 45, 4), ReadNumber(b, 45, 4)))
        return number;
    // Any nonzero byte counts as a season, as in operator==.
    const bool seasonA = a[49] != 0;
    const bool seasonB = b[49] != 0;
    if (seasonA != seasonB)
        return seasonA ? -1 : 1;
    if (const int year = Sign16(ReadNumber(a, 50, 4), ReadNumber(b, 50, 4)))
        return year;
    return a[54] < b[54] ? -1 : (a[54] > b[54] ? 1 : 0);
}

bool RZTeam::IsRecordPrefix(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    if (a.size() < kRecordSize || b.size() < kRecordSize)
        return false;
    // Number, season, year and country play no part here.
    return IsFieldPrefix(a.data(), b.data(), kNameWidth - 1);
}

std::unique_ptr<ByteKey> RZTeam::MakeSortKey() const {
    // The lambda captures nothing and wraps both pointers with the one given length, so a length
    // below the record size yields -3.
    return MakeKey([](const std::uint8_t* a, const std::uint8_t* b, std::uint16_t length) {
        return CompareRecords(std::span<const std::uint8_t>(a, length),
                              std::span<const std::uint8_t>(b, length));
    });
}
