#include "app/chess/rzsource.h"

#include "app/core/data/databuffer.h"
#include "app/core/files/disktree.h"

#include <algorithm>
#include <string>

namespace {

constexpr unsigned kSourceNameWidth = 25;
constexpr unsigned kSecondWidth = 16;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// A ";" before the last three characters: the name is what follows it. Otherwise a volume
// reference is collected from the fourth character on (digits; after a digit also "/" and
// "(", and the first other character, which ends it); with at least three characters and a
// "/" after a digit, the leading digits give the volume, the digits after the first non-digit
// the entry (negative when a ")" follows them), and volumes 1 to 90 are named "Inf nn".
RZSource::RZSource(const SString& sourceText) {
    const std::string text(sourceText.GetStr(), sourceText.Len());
    const std::size_t semicolon = text.find(';');
    if (semicolon != std::string::npos && text.size() >= 3 && semicolon < text.size() - 3) {
        SetName(text.substr(semicolon + 1).c_str());
        return;
    }
    std::string collected;
    bool digitSeen = false;
    bool slashAfterDigit = false;
    for (std::size_t i = 3; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            digitSeen = true;
            collected += c;
        } else if (digitSeen && (c == '/' || c == '(')) {
            slashAfterDigit = slashAfterDigit || c == '/';
            collected += c;
        } else if (digitSeen) {
            collected += c;
            break;
        }
    }
    if (collected.size() < 3 || !slashAfterDigit)
        return;
    std::size_t at = 0;
    int volume = 0;
    while (at < collected.size() && IsDigit(collected[at]) && volume < 10000)
        volume = volume * 10 + (collected[at++] - '0');
    while (at < collected.size() && !IsDigit(collected[at]))
        ++at;
    int entry = 0;
    while (at < collected.size() && IsDigit(collected[at]) && entry < 10000)
        entry = entry * 10 + (collected[at++] - '0');
    if (at < collected.size() && collected[at] == ')')
        entry = -entry;
    VolumeNumber = static_cast<std::int16_t>(volume);
    EntryNumber = static_cast<std::int16_t>(entry);
    if (volume >= 1 && volume <= 90) {
        SString name;
        name.Format("Inf %02d", volume);
        Name = name;
    }
}

// Library record, 59 bytes (numbers little-endian): 0 name (25, at most 24 characters),
// 25 second text (16, at most 15), 41 Date (4), 45 SecondDate (4), 49 Number, 50 Grade (two
// bits), 51 GameCount (4), 55 FirstGame (4).
RZSource::RZSource(std::span<const std::uint8_t> record) {
    Name = ReadField(record, 0, kSourceNameWidth - 1);
    SecondText = ReadField(record, 25, kSecondWidth - 1);
    Date = ReadNumber(record, 41, 4);
    SecondDate = ReadNumber(record, 45, 4);
    Number = static_cast<std::uint8_t>(ReadNumber(record, 49, 1));
    Grade = static_cast<std::uint8_t>(ReadNumber(record, 50, 1) & 3);
    GameCount = ReadNumber(record, 51, 4);
    FirstGame = ReadNumber(record, 55, 4);
}

void RZSource::ToRecord(std::span<std::uint8_t> buffer, int& length) const {
    length = 0;
    if (buffer.size() < kRecordSize)
        return;
    std::fill_n(buffer.begin(), kRecordSize, std::uint8_t(0));
    WriteField(buffer, 0, Name, kSourceNameWidth - 1);
    WriteField(buffer, 25, SecondText, kSecondWidth - 1);
    WriteNumber(buffer, 41, Date, 4);
    WriteNumber(buffer, 45, SecondDate, 4);
    WriteNumber(buffer, 49, Number, 1);
    WriteNumber(buffer, 50, Grade, 1);
    WriteNumber(buffer, 51, GameCount, 4);
    WriteNumber(buffer, 55, FirstGame, 4);
    length = static_cast<int>(kRecordSize);
}

void RZSource::SetName(const SString& text) {
    Name = CutText(text, kSourceNameWidth);
}
void RZSource::SetSecondText(const SString& text) {
    SecondText = CutText(text, kSecondWidth);
}

void RZSource::Assign(const HeaderLibItem& other) {
    const auto* same = dynamic_cast<const RZSource*>(&other);
    if (same && same != this)
        *this = *same;
}

bool RZSource::Equals(const HeaderLibItem& other) const {
    const auto* same = dynamic_cast<const RZSource*>(&other);
    return same && Name == same->Name && SecondText == same->SecondText;
}

bool RZSource::EqualsAll(const HeaderLibItem& other) const {
    const auto* same = dynamic_cast<const RZSource*>(&other);
    if (!same || !Equals(other))
        return false;
    const RZSource& o = *same;
    return Date == o.Date && SecondDate == o.SecondDate && Number == o.Number && Grade == o.Grade &&
           EntryNumber == o.EntryNumber && VolumeNumber == o.VolumeNumber;
}

// Stream form: name, second text (length-prefixed texts), Date (4), SecondDate (4), Number,
// Grade, little-endian.
void RZSource::Write(DataBuffer& buffer) const {
    WriteStreamText(buffer, Name);
    WriteStreamText(buffer, SecondText);
    buffer.WriteInt(static_cast<std::int32_t>(Date));
    buffer.WriteInt(static_cast<std::int32_t>(SecondDate));
    buffer.WriteByte(Number);
    buffer.WriteByte(Grade);
}

bool RZSource::Read(DataBuffer& buffer) {
    if (!ReadStreamText(buffer, Name, 26, kSourceNameWidth) ||
        !ReadStreamText(buffer, SecondText, 17, kSecondWidth))
        return false;
    if (buffer.Available() < 10)
        return false;
    Date = static_cast<std::uint32_t>(buffer.ReadInt());
    SecondDate = static_cast<std::uint32_t>(buffer.ReadInt());
    Number = buffer.ReadByte();
    Grade = buffer.ReadByte();
    return true;
}

// The name orders the sources; the second text and the date tell apart sources of one name, so
// that each game keeps its own PGN Source and SourceDate: a source the library finds equal is
// the same entry, whose record every game of it shares (the numbers of the source dialog are
// those first stored). A library written when the name alone was the key holds no two entries
// of one name, so it stays in this order.
int RZSource::CompareRecords(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    if (a.size() < kRecordSize || b.size() < kRecordSize)
        return -3;
    if (const int name = CompareFields(a.data(), b.data(), kSourceNameWidth - 1, true); name != 0)
        return name;
    if (const int second = CompareFields(a.data() + 25, b.data() + 25, kSecondWidth - 1, true);
        second != 0)
        return second;
    const std::uint32_t dateA = ReadNumber(a, 41, 4);
    const std::uint32_t dateB = ReadNumber(b, 41, 4);
    return dateA == dateB ? 0 : dateA < dateB ? -1 : 1;
}

bool RZSource::IsRecordPrefix(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    if (a.size() < kRecordSize || b.size() < kRecordSize)
        return false;
    return IsFieldPrefix(a.data(), b.data(), kSourceNameWidth - 1);
}

std::unique_ptr<ByteKey> RZSource::MakeSortKey() const {
    return MakeKey([](const std::uint8_t* a, const std::uint8_t* b, std::uint16_t length) {
        return CompareRecords(std::span<const std::uint8_t>(a, length),
                              std::span<const std::uint8_t>(b, length));
    });
}
