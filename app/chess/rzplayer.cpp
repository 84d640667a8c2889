#include "app/chess/rzplayer.h"

#include "app/core/data/databuffer.h"
#include "app/core/files/disktree.h"

#include <algorithm>

namespace {

constexpr unsigned kLastWidth = 30;
constexpr unsigned kFirstWidth = 20;
constexpr unsigned kLastParsed = 29;
constexpr unsigned kFirstParsed = 19;

// Removes trailing blanks (keeping the first character), then leading blanks.
std::string Trim(std::string part) {
    while (part.size() > 1 && part.back() == ' ')
        part.pop_back();
    const std::size_t first = part.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : part.substr(first);
}

// Whether the byte continues a UTF-8 sequence (10xxxxxx).
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Drops the start of a UTF-8 character that the cut before the byte next would split: its lead
// byte and the continuation bytes after it.
void DropSplitCharacter(std::string& part, char next) {
    if (!IsContinuationByte(next))
        return;
    std::size_t start = part.size();
    while (start > 0 && IsContinuationByte(part[start - 1]))
        --start;
    if (start > 0 && static_cast<unsigned char>(part[start - 1]) >= 0xC0)
        part.resize(start - 1);
}

} // namespace

RZPlayer::RZPlayer(const SString& lastName, const SString& firstName) {
    SetLastName(lastName);
    SetFirstName(firstName);
}

// One pass: " (" or the end ends the name; a comma that is not the last character switches to
// the first name (further commas are skipped); a byte beyond 29 (last) or 19 (first) bytes
// ends the parse, and a character the cut would split is left out whole.
RZPlayer::RZPlayer(const SString& nameText) {
    const std::string text(nameText.GetStr(), nameText.Len());
    std::string last;
    std::string first;
    bool inFirst = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' && i + 1 < text.size() && text[i + 1] == '(')
            break;
        if (c == ',' && i + 1 < text.size()) {
            inFirst = true;
            continue;
        }
        std::string& part = inFirst ? first : last;
        if (part.size() >= (inFirst ? kFirstParsed : kLastParsed)) {
            DropSplitCharacter(part, c);
            break;
        }
        part += c;
    }
    LastName = Trim(last).c_str();
    FirstName = Trim(first).c_str();
}

// Library record, 58 bytes: 0 last name (30, at most 29 characters), 30 first name (20, at
// most 19), 50 GameCount (4, little-endian), 54 FirstGame (4).
RZPlayer::RZPlayer(std::span<const std::uint8_t> record) {
    LastName = ReadField(record, 0, kLastParsed);
    FirstName = ReadField(record, 30, kFirstParsed);
    GameCount = ReadNumber(record, 50, 4);
    FirstGame = ReadNumber(record, 54, 4);
}

std::string_view RZPlayer::ShortNameOfRecord(std::span<const std::uint8_t> record,
                                             ShortNameRoom& room) {
    static_assert(kLastParsed + 2 <= std::tuple_size_v<ShortNameRoom>);
    std::size_t n = 0;
    while (n < kLastParsed && n < record.size() && record[n] != 0) {
        room[n] = static_cast<char>(record[n]);
        ++n;
    }
    // The first name's first byte, where the record has one (GetName(1)).
    constexpr std::size_t kFirstAt = 30;
    if (kFirstAt < record.size() && record[kFirstAt] != 0) {
        room[n++] = ',';
        room[n++] = static_cast<char>(record[kFirstAt]);
    }
    return {room.data(), n};
}

std::uint32_t RZPlayer::FirstGameOfRecord(std::span<const std::uint8_t> record) {
    return ReadNumber(record, 54, 4);
}

void RZPlayer::ToRecord(std::span<std::uint8_t> buffer, int& length) const {
    length = 0;
    if (buffer.size() < kRecordSize)
        return;
    std::fill_n(buffer.begin(), kRecordSize, std::uint8_t(0));
    WriteField(buffer, 0, LastName, kLastParsed);
    WriteField(buffer, 30, FirstName, kFirstParsed);
    WriteNumber(buffer, 50, GameCount, 4);
    WriteNumber(buffer, 54, FirstGame, 4);
    length = static_cast<int>(kRecordSize);
}

void RZPlayer::SetFirstName(const SString& text) {
    FirstName = CutText(text, kFirstWidth);
}
void RZPlayer::SetLastName(const SString& text) {
    LastName = CutText(text, kLastWidth);
}

SString RZPlayer::GetName(int n) const {
    if (FirstName.Len() == 0 || n <= 0)
        return LastName;
    return LastName + "," + SString(FirstName.GetStr(), 0, static_cast<unsigned>(std::min(n, 20)));
}

bool RZPlayer::operator==(const RZPlayer& other) const {
    return LastName == other.LastName && FirstName == other.FirstName;
}

bool RZPlayer::operator<(const RZPlayer& other) const {
    const auto less = [](const SString& a, const SString& b) {
        return std::lexicographical_compare(
            a.GetStr(), a.GetStr() + a.Len(), b.GetStr(), b.GetStr() + b.Len(), [](char x, char y) {
                return static_cast<signed char>(x) < static_cast<signed char>(y);
            });
    };
    if (LastName != other.LastName)
        return less(LastName, other.LastName);
    return less(FirstName, other.FirstName);
}

void RZPlayer::Assign(const HeaderLibItem& other) {
    const auto* same = dynamic_cast<const RZPlayer*>(&other);
    if (same && same != this)
        *this = *same;
}

bool RZPlayer::Equals(const HeaderLibItem& other) const {
    const auto* same = dynamic_cast<const RZPlayer*>(&other);
    return same && *this == *same;
}

// Stream form: last name, first name, each a length byte (characters + zero) and the bytes.
void RZPlayer::Write(DataBuffer& buffer) const {
    WriteStreamText(buffer, LastName);
    WriteStreamText(buffer, FirstName);
}

bool RZPlayer::Read(DataBuffer& buffer) {
    return ReadStreamText(buffer, LastName, 31, kLastWidth) &&
           ReadStreamText(buffer, FirstName, 21, kFirstWidth);
}

int RZPlayer::CompareRecords(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    if (a.size() < kRecordSize || b.size() < kRecordSize)
        return -3;
    const int last = CompareFields(a.data(), b.data(), kLastParsed, false);
    return last != 0 ? last : CompareFields(a.data() + 30, b.data() + 30, kFirstParsed, false);
}

bool RZPlayer::IsRecordPrefix(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    if (a.size() < kRecordSize || b.size() < kRecordSize)
        return false;
    return IsFieldPrefix(a.data(), b.data(), kLastParsed) &&
           IsFieldPrefix(a.data() + 30, b.data() + 30, kFirstParsed);
}

std::unique_ptr<ByteKey> RZPlayer::MakeSortKey() const {
    return MakeKey([](const std::uint8_t* a, const std::uint8_t* b, std::uint16_t length) {
        return CompareRecords(std::span<const std::uint8_t>(a, length),
                              std::span<const std::uint8_t>(b, length));
    });
}
