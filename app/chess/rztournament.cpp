/*
 * Holds a tournament and converts it between the object, the fixed 90-byte library record and a
 * stream form without the game counters. A tournament can also be parsed from an event text, which
 * yields the title and, where present, the round and sub-round. Type packs a kind and speed bits
 * into one word; TypeText turns it into text, and ParseTypeText and ParseSpeedText each recover
 * one half. Year, title and place identify a tournament both in operator== and in the record order
 * of CompareRecords, while EqualsAll also compares the remaining descriptive fields.
 */
#include "app/chess/rztournament.h"

#include "app/core/data/databuffer.h"
#include "app/core/files/disktree.h"
#include "app/core/texts/messagecatalog.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// The setters cut to these widths, while the record fields and their comparisons use one character
// less.
constexpr unsigned kPlaceWidth = 30;
constexpr unsigned kTitleWidth = 40;

// A row has no kind number of its own: its position gives it, kind 1 being row 0, so rows must not
// be reordered.
struct TournamentKindRow {
    const char* keyword;
    std::int32_t message;
};

// Kinds 1-8 with their keywords and catalog texts.
const TournamentKindRow kTournamentKinds[8] = {{"game", 3600},  {"match", 3602}, {"tourn", 3601},
                                               {"swiss", 3603}, {"team", 3605},  {"k.o.", 3604},
                                               {"simul", 3606}, {"schev", 3607}};

// Speed bits with their keywords and catalog texts.
const struct {
    int bit;
    const char* keyword;
    std::int32_t message;
} kSpeeds[3] = {{0x20, "blitz", 3610}, {0x40, "rapid", 3609}, {0x80, "corr", 3608}};

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    // The cast matters because isalpha is undefined for negative values, which a plain char above
    // 127 can have.
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// The blank-separated words of a text.
std::vector<std::string> Words(const std::string& text) {
    // Runs of blanks give no empty words, and only the blank separates: "  swiss  (blitz)" gives
    // "swiss" and "(blitz)".
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', at);
        if (start == std::string::npos)
            break;
        const std::size_t end = text.find(' ', start);
        words.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        at = end == std::string::npos ? text.size() : end;
    }
    return words;
}

// The year of a packed date.
int YearOf(std::uint32_t date) {
    // The year sits above the low nine bits: 1998 × 512 = 1022976, and shifting that right by nine
    // gives 1998 again.
    return static_cast<int>(date >> 9);
}

} // namespace

// Library record, 90 bytes (numbers little-endian): 0 title (40, at most 39 characters),
// 40 place (30, at most 29), 70 Date (4), 74 Type (2), 76 Country (2), 78 Category,
// 79 Options, 80 Rounds (2), 82 GameCount (4), 86 FirstGame (4).
RZTournament::RZTournament(std::span<const std::uint8_t> record) {
    Title = ReadField(record, 0, kTitleWidth - 1);
    Place = ReadField(record, 40, kPlaceWidth - 1);
    Date = ReadNumber(record, 70, 4);
    Type = static_cast<std::uint16_t>(ReadNumber(record, 74, 2));
    Country = static_cast<std::uint16_t>(ReadNumber(record, 76, 2));
    Category = static_cast<std::uint8_t>(ReadNumber(record, 78, 1));
    Options = static_cast<std::uint8_t>(ReadNumber(record, 79, 1));
    Rounds = static_cast<std::uint16_t>(ReadNumber(record, 80, 2));
    GameCount = ReadNumber(record, 82, 4);
    FirstGame = ReadNumber(record, 86, 4);
}

void RZTournament::ToRecord(std::span<std::uint8_t> buffer, int& length) const {
    length = 0;
    if (buffer.size() < kRecordSize)
        return;
    std::fill_n(buffer.begin(), kRecordSize, std::uint8_t(0));
    WriteField(buffer, 0, Title, kTitleWidth - 1);
    WriteField(buffer, 40, Place, kPlaceWidth - 1);
    WriteNumber(buffer, 70, Date, 4);
    WriteNumber(buffer, 74, Type, 2);
    WriteNumber(buffer, 76, Country, 2);
    WriteNumber(buffer, 78, Category, 1);
    WriteNumber(buffer, 79, Options, 1);
    WriteNumber(buffer, 80, Rounds, 2);
    WriteNumber(buffer, 82, GameCount, 4);
    WriteNumber(buffer, 86, FirstGame, 4);
    length = static_cast<int>(kRecordSize);
}

// The date is the packed value, stored as given, unlike the plain year taken by the parsing
// constructors.
RZTournament::RZTournament(const SString& title, const SString& place, std::uint32_t date)
    : Date(date) {
    SetTitle(title);
    SetPlace(place);
}

RZTournament::RZTournament(const SString& titleText, int year) {
    int round = 0;
    int subRound = 0;
    ParseTitleText(titleText, year, round, subRound);
}

// The two numbers are written only when the text contains them, so the caller must set both
// beforehand to recognise their absence.
RZTournament::RZTournament(const SString& titleText, int year, int& round, int& subRound) {
    ParseTitleText(titleText, year, round, subRound);
}

// Characters go to the title up to 39 of them; ";" ends it, and so does a blank followed by a
// digit that is followed by neither a letter nor "-". "(" or "[" followed by two digits, or by
// a digit and ")" or "]", begins a round (after "(") or sub-round (after "[") number, with a
// sub-round after "."; the numbers stay out of the title. Trailing blanks are removed.
void RZTournament::ParseTitleText(const SString& titleText, int year, int& round, int& subRound) {
    Date = static_cast<std::uint32_t>(year) * 512u;
    const std::string text(titleText.GetStr(), titleText.Len());
    std::string title;
    // Reading past the end gives a NUL, which is neither digit, letter nor "-", so the lookaheads
    // below need no bounds checks.
    const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    std::size_t i = 0;
    // Leading blanks count towards the limit, since they are removed only after the loop.
    while (i < text.size() && title.size() < kTitleWidth - 1) {
        const char c = text[i];
        if (c == ';')
            break;
        // "Moscow 1998" therefore gives "Moscow", while "Open 3rd" keeps its number because a
        // letter follows the digit.
        if (c == ' ' && IsDecimalDigit(at(i + 1)) && !IsLetter(at(i + 2)) && at(i + 2) != '-')
            break;
        // "Open (12.3)" gives the title "Open", round 12 and sub-round 3.
        if ((c == '(' || c == '[') && IsDecimalDigit(at(i + 1)) &&
            (IsDecimalDigit(at(i + 2)) || at(i + 2) == ')' || at(i + 2) == ']')) {
            std::size_t j = i + 1;
            int value = 0;
            // Stopping once the value passes 255 prevents overflow; the next loop skips the digits
            // left over.
            while (IsDecimalDigit(at(j)) && value <= 255)
                value = value * 10 + (text[j++] - '0');
            while (IsDecimalDigit(at(j)))
                ++j;
            // A number out of range becomes 0 but still stays out of the title: "(1998)" sets the
            // round to 0.
            if (value > 255)
                value = 0;
            (c == '(' ? round : subRound) = value;
            if (at(j) == '.') {
                int sub = 0;
                // The cap at 256 marks a value as too large without letting it overflow, however
                // many digits follow.
                for (++j; IsDecimalDigit(at(j)); ++j)
                    sub = std::min(sub * 10 + (text[j] - '0'), 256);
                subRound = sub > 255 ? 0 : sub;
            }
            // Either closing bracket is accepted, and a missing one is tolerated: scanning then
            // resumes at the character after the number.
            if (at(j) == ')' || at(j) == ']')
                ++j;
            i = j;
            continue;
        }
        title += c;
        ++i;
    }
    while (!title.empty() && title.back() == ' ')
        title.pop_back();
    // Leading blanks go too; a title of nothing but blanks has already become empty here.
    const std::size_t first = title.find_first_not_of(' ');
    Title = first == std::string::npos ? "" : title.substr(first).c_str();
}

void RZTournament::SetPlace(const SString& text) {
    Place = CutText(text, kPlaceWidth);
}
void RZTournament::SetTitle(const SString& text) {
    Title = CutText(text, kTitleWidth);
}

void RZTournament::SetOptionBits01(bool on) {
    Options = static_cast<std::uint8_t>(on ? (Options | 3u) : (Options & ~3u));
}

void RZTournament::SetOptionBit2(bool on) {
    Options = static_cast<std::uint8_t>(on ? (Options | 4u) : (Options & ~4u));
}

SString RZTournament::TypeText(std::uint16_t type, bool fixed) {
    SString text;
    const int kind = type & 0x1F;
    // Kinds 0 and 9 to 31 have no row in the table and give no kind text.
    if (kind >= 1 && kind <= 8)
        text = fixed ? SString(kTournamentKinds[kind - 1].keyword)
                     : GetMessageText(kTournamentKinds[kind - 1].message);
    // Above the kind, the low byte holds just the three speed bits. From 0x20 on at least one of
    // them is set, so the brackets below are never left empty.
    if ((type & 0xFF) < 0x20)
        return text;
    // The speed is bracketed only behind a kind text: 0x23 gives "tourn (blitz)" in fixed form,
    // 0x40 alone gives "rapid".
    const bool bracket = text.Len() != 0;
    if (bracket)
        text += " (";
    for (const auto& speed : kSpeeds) {
        if (type & speed.bit) {
            text += fixed ? SString(speed.keyword) : GetMessageText(speed.message);
            // One speed at most is named; with several bits set, the table order decides, so 0x60
            // reads as blitz.
            break;
        }
    }
    if (bracket)
        text += ")";
    return text;
}

int RZTournament::ParseTypeText(const SString& text) {
    std::string part(text.GetStr(), text.Len());
    // With a dash present, only the part between the first and second dash counts: "team-tourn" is
    // read as "tourn" and gives 3.
    const std::size_t dash = part.find('-');
    if (dash != std::string::npos) {
        const std::size_t next = part.find('-', dash + 1);
        part =
            part.substr(dash + 1, next == std::string::npos ? std::string::npos : next - dash - 1);
    }
    const std::vector<std::string> words = Words(part);
    if (words.empty())
        return 0;
    for (int kind = 1; kind <= 8; ++kind) {
        // The first word must match exactly, case included: "swiss (rapid)" gives 4, "Swiss" gives
        // 0.
        if (words[0] == kTournamentKinds[kind - 1].keyword)
            return kind;
    }
    return 0;
}

int RZTournament::ParseSpeedText(const SString& text) {
    const std::vector<std::string> words = Words(std::string(text.GetStr(), text.Len()));
    if (words.empty())
        return 0;
    // The first of several words is taken to be the kind, so the speed is looked for in the
    // second; a single word may itself be the speed.
    const std::string& word = words.size() >= 2 ? words[1] : words[0];
    for (const auto& speed : kSpeeds) {
        // A substring search, because TypeText puts the speed in brackets: "(blitz)" still gives
        // 0x20.
        if (word.find(speed.keyword) != std::string::npos)
            return speed.bit;
    }
    return 0;
}

SString RZTournament::GetEventName() const {
    // Without a title the place stands alone, and no speed word is added.
    if (Title.Len() == 0)
        return Place;
    SString text = Title;
    // Only titles under 12 characters are extended, and not when they already contain the place:
    // "Open" with place "Biel" becomes "Open Biel".
    if (Title.Len() < 12 && Place.Len() != 0 && Title.Search(Place) == StringNotFound)
        text += SString(" ") + Place;
    // Covers blitz and rapid but not correspondence; blitz wins when both bits are set. The word
    // is left out if the text already has it.
    if (Type & 0x60) {
        const char* keyword = (Type & 0x20) ? "blitz" : "rapid";
        if (text.Search(keyword) == StringNotFound)
            text += SString(" ") + keyword;
    }
    return text;
}

SString RZTournament::GetDisplayNameWithYear() const {
    SString text = GetEventName();
    // 512 is the first packed date with a year of at least 1; anything below adds no year.
    if (Date >= 512)
        text += SString(" ") + SString(YearOf(Date));
    return text;
}

bool RZTournament::operator==(const RZTournament& other) const {
    // Only the year part of the date counts here; EqualsAll compares the whole date.
    return YearOf(Date) == YearOf(other.Date) && Title == other.Title && Place == other.Place;
}

void RZTournament::Assign(const HeaderLibItem& other) {
    const auto* same = dynamic_cast<const RZTournament*>(&other);
    if (same && same != this)
        *this = *same;
}

bool RZTournament::Equals(const HeaderLibItem& other) const {
    const auto* same = dynamic_cast<const RZTournament*>(&other);
    return same && *this == *same;
}

bool RZTournament::EqualsAll(const HeaderLibItem& other) const {
    const auto* same = dynamic_cast<const RZTournament*>(&other);
    if (!same)
        return false;
    const RZTournament& o = *same;
    // GameCount and FirstGame are left out, so two entries differing only in their games are still
    // equal.
    return *this == o && Date == o.Date && Type == o.Type && Country == o.Country &&
           Category == o.Category && Options == o.Options && Rounds == o.Rounds;
}

// Stream form: place, title (length-prefixed texts), Date (4), Type (2), Country (2),
// Category (1), Options (1), Rounds (2), little-endian.
void RZTournament::Write(DataBuffer& buffer) const {
    // The place comes before the title, the reverse of the library record; Read depends on this
    // order.
    WriteStreamText(buffer, Place);
    WriteStreamText(buffer, Title);
    buffer.WriteInt(static_cast<std::int32_t>(Date));
    buffer.WriteShort(static_cast<std::int16_t>(Type));
    buffer.WriteShort(static_cast<std::int16_t>(Country));
    buffer.WriteByte(Category);
    buffer.WriteByte(Options);
    buffer.WriteShort(static_cast<std::int16_t>(Rounds));
}

bool RZTournament::Read(DataBuffer& buffer) {
    if (!ReadStreamText(buffer, Place, 31, kPlaceWidth) ||
        !ReadStreamText(buffer, Title, 41, kTitleWidth))
        return false;
    // Twelve bytes are the six numbers together: 4 + 2 + 2 + 1 + 1 + 2. On failure here the
    // numbers are unchanged, but the texts may already be replaced.
    if (buffer.Available() < 12)
        return false;
    Date = static_cast<std::uint32_t>(buffer.ReadInt());
    Type = static_cast<std::uint16_t>(buffer.ReadShort());
    Country = static_cast<std::uint16_t>(buffer.ReadShort());
    Category = buffer.ReadByte();
    Options = buffer.ReadByte();
    Rounds = static_cast<std::uint16_t>(buffer.ReadShort());
    return true;
}

int RZTournament::CompareRecords(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    if (a.size() < kRecordSize || b.size() < kRecordSize)
        return -3;
    const auto yearA = static_cast<std::uint16_t>(ReadNumber(a, 70, 4) >> 9);
    const auto yearB = static_cast<std::uint16_t>(ReadNumber(b, 70, 4) >> 9);
    // Subtracting a's year from b's puts later years first: 1999 against 1998 gives -1. The rest
    // of the date does not affect the order.
    const auto years = static_cast<std::int16_t>(yearB - yearA);
    if (years != 0)
        return years < 0 ? -1 : 1;
    const int title = CompareFields(a.data(), b.data(), kTitleWidth - 1, true);
    return title != 0 ? title : CompareFields(a.data() + 40, b.data() + 40, kPlaceWidth - 1, true);
}

bool RZTournament::IsRecordPrefix(std::span<const std::uint8_t> a,
                                  std::span<const std::uint8_t> b) {
    if (a.size() < kRecordSize || b.size() < kRecordSize)
        return false;
    // A different year rules out a match whatever the texts say.
    return (ReadNumber(a, 70, 4) >> 9) == (ReadNumber(b, 70, 4) >> 9) &&
           IsFieldPrefix(a.data(), b.data(), kTitleWidth - 1) &&
           IsFieldPrefix(a.data() + 40, b.data() + 40, kPlaceWidth - 1);
}

bool RZTournament::IsTitlePrefix(const SString& text, std::span<const std::uint8_t> record) {
    if (record.size() < kRecordSize)
        return false;
    // Characters of the text beyond the 39th are ignored, and the year of the record is not looked
    // at.
    const unsigned n = std::min(text.Len(), kTitleWidth - 1);
    for (unsigned i = 0; i < n; ++i) {
        // Without the cast, a character above 127 could be negative as a char and would never
        // equal the unsigned record byte.
        if (static_cast<std::uint8_t>(text[i]) != record[i])
            return false;
    }
    return true;
}

std::unique_ptr<ByteKey> RZTournament::MakeSortKey() const {
    // Both records arrive with one shared length; below the record size the comparison returns -3
    // without reading the bytes.
    return MakeKey([](const std::uint8_t* a, const std::uint8_t* b, std::uint16_t length) {
        return CompareRecords(std::span<const std::uint8_t>(a, length),
                              std::span<const std::uint8_t>(b, length));
    });
}
