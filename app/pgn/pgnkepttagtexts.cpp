#include "app/pgn/pgnkepttagtexts.h"

#include <algorithm>
#include <string>

#include "app/chess/ecocode.h"
#include "app/chess/gameheader.h"
#include "app/core/nations/nationtable.h"
#include "app/pgn/pgnwriter.h"

namespace {

// The round as the fields give it back: "?" for round 0, then "." and the sub-round when set.
std::string PgnRoundFieldText(const GameHeader& header) {
    std::string round = header.GetRound() != 0 ? std::to_string(header.GetRound()) : "?";
    if (header.GetSubRound() != 0)
        round += "." + std::to_string(header.GetSubRound());
    return round;
}

std::string PgnEcoWordText(const GameHeader& header) {
    if (header.GetEcoWord() == 0)
        return {};
    char eco[32] = {};
    EcoCodeToText(header.GetEcoWord(), eco);
    return eco;
}

// The fields a kept text stands for, as the item's second value: round and sub-round, or
// the ECO word.
std::uint16_t PgnRoundFields(const GameHeader& header) {
    return static_cast<std::uint16_t>(header.GetRound() << 8 | header.GetSubRound());
}

// Keeps the text in the item when the fields give back another one and the item has room.
void PgnKeep(ExtensionItem& item, int code, std::string_view value, const std::string& fields,
             std::uint16_t fieldValue) {
    if (value == fields || value.size() > PgnKeptTagTexts::kLongestText)
        return;
    item.code = static_cast<std::uint32_t>(code);
    // A first value other than 0 makes the storage keep the item.
    item.value1 = 1;
    item.value2 = fieldValue;
    item.text = SString(std::string(value).c_str());
}

// The item when it holds the code's kept text for the fields as they are now.
const ExtensionItem* PgnKeptItem(const ExtensionItem& item, int code, std::uint16_t fieldValue) {
    return item.code == static_cast<std::uint32_t>(code) && item.value2 == fieldValue &&
                   item.text.Len() != 0
               ? &item
               : nullptr;
}

// The marks in the extension's long word. The PlyCount tag: bit 23 a tag was read, bit 22 its
// value differs from the main line's plies, which then are in bits 11-21 and the value in bits
// 0-10.
constexpr std::uint32_t kPlyCountRead = 1u << 23;
constexpr std::uint32_t kPlyCountKept = 1u << 22;
constexpr int kPlyCountBits = 11;
constexpr std::uint32_t kPlyCountMask = (1u << kPlyCountBits) - 1;
constexpr std::uint32_t kPlyCountMarks =
    kPlyCountRead | kPlyCountKept | kPlyCountMask | kPlyCountMask << kPlyCountBits;

// The Date's form: a year alone, a month of one digit, a day of one digit.
constexpr std::uint32_t kDateYearOnly = 1u << 24;
constexpr std::uint32_t kDateShortMonth = 1u << 25;
constexpr std::uint32_t kDateShortDay = 1u << 26;
constexpr std::uint32_t kDateMarks = kDateYearOnly | kDateShortMonth | kDateShortDay;

// The tags the reader filled in from other tags.
constexpr std::uint32_t kTitleFromPlace = 1u << 27;
constexpr std::uint32_t kEventDateFromDate = 1u << 28;
constexpr std::uint32_t kDateFromEventDate = 1u << 29;
// The longest title filled from a place: the place's width in memory.
constexpr std::size_t kLongestFilledTitle = 30;
constexpr std::uint32_t kFilledMarks = kTitleFromPlace | kEventDateFromDate | kDateFromEventDate;

// The teams' marks in the extension's first extra word: bit 0 (White) and 1 (Black) the name
// filled from the country, bits 2 and 3 the country found from the name.
constexpr std::uint16_t kTeamNameFromCountry = 1;
constexpr std::uint16_t kTeamCountryFromName = 4;

std::uint16_t PgnTeamMark(std::uint16_t mark, bool white) {
    return static_cast<std::uint16_t>(white ? mark : mark << 1);
}

// The year alone of a packed date.
std::uint32_t PgnYearOf(std::uint32_t date) {
    return date & ~0x1FFu;
}

bool PgnIsOneDigit(std::string_view part) {
    return part.size() == 1 && part[0] >= '1' && part[0] <= '9';
}

} // namespace

void PgnKeptTagTexts::KeepRound(GameHeader& header, std::string_view value) {
    PgnKeep(header.extension.item1, kRoundCode, value, PgnRoundFieldText(header),
            PgnRoundFields(header));
}

void PgnKeptTagTexts::KeepEco(GameHeader& header, std::string_view value) {
    if (header.GetEcoWord() != 0)
        PgnKeep(header.extension.item2, kEcoCode, value, PgnEcoWordText(header),
                header.GetEcoWord());
}

std::string PgnKeptTagTexts::RoundText(const GameHeader& header) {
    if (const ExtensionItem* kept =
            PgnKeptItem(header.extension.item1, kRoundCode, PgnRoundFields(header)))
        return kept->text.GetStr();
    return PgnRoundFieldText(header);
}

std::string PgnKeptTagTexts::EcoText(const GameHeader& header) {
    if (header.GetEcoWord() == 0)
        return {};
    if (const ExtensionItem* kept =
            PgnKeptItem(header.extension.item2, kEcoCode, header.GetEcoWord()))
        return kept->text.GetStr();
    return PgnEcoWordText(header);
}

void PgnKeptTagTexts::KeepPlyCount(GameHeader& header, std::int64_t value, int plies) {
    std::uint32_t& marks = header.extension.extraLong;
    marks &= ~kPlyCountMarks;
    if (value < 0)
        return;
    marks |= kPlyCountRead;
    if (value != plies && value <= kPlyCountMask && plies >= 0 &&
        static_cast<std::uint32_t>(plies) <= kPlyCountMask)
        marks |= kPlyCountKept | static_cast<std::uint32_t>(plies) << kPlyCountBits |
                 static_cast<std::uint32_t>(value);
}

std::string PgnKeptTagTexts::PlyCountText(const GameHeader& header, int plies, bool always) {
    const std::uint32_t marks = header.extension.extraLong;
    if ((marks & kPlyCountRead) == 0 && !always)
        return {};
    if ((marks & kPlyCountKept) != 0 &&
        (marks >> kPlyCountBits & kPlyCountMask) == static_cast<std::uint32_t>(plies))
        return std::to_string(marks & kPlyCountMask);
    return std::to_string(plies);
}

void PgnKeptTagTexts::KeepDateForm(GameHeader& header, std::string_view value) {
    std::uint32_t& marks = header.extension.extraLong;
    marks &= ~kDateMarks;
    const std::size_t dot = value.find('.');
    if (dot == std::string_view::npos) {
        marks |= kDateYearOnly;
        return;
    }
    const std::string_view rest = value.substr(dot + 1);
    const std::size_t second = rest.find('.');
    if (PgnIsOneDigit(rest.substr(0, second)))
        marks |= kDateShortMonth;
    if (second != std::string_view::npos && PgnIsOneDigit(rest.substr(second + 1)))
        marks |= kDateShortDay;
}

std::string PgnKeptTagTexts::DateText(const GameHeader& header, std::int32_t date) {
    const std::uint32_t marks = header.extension.extraLong;
    const int year = date >> 9;
    const int month = (date >> 5) & 15;
    const int day = date & 31;
    if ((marks & kDateYearOnly) != 0 && year != 0 && month == 0 && day == 0)
        return std::to_string(year);
    std::string text = PgnDateToText(date);
    // "yyyy.mm.dd": a part of one digit loses its leading zero.
    const std::size_t monthAt = text.size() - 5;
    if ((marks & kDateShortDay) != 0 && day > 0 && day < 10)
        text.erase(text.size() - 2, 1);
    if ((marks & kDateShortMonth) != 0 && month > 0 && month < 10)
        text.erase(monthAt, 1);
    return text;
}

void PgnKeptTagTexts::MarkFilledTags(GameHeader& header, bool titleFromPlace,
                                     bool eventDateFromDate, bool dateFromEventDate) {
    std::uint32_t& marks = header.extension.extraLong;
    marks &= ~kFilledMarks;
    marks |= (titleFromPlace ? kTitleFromPlace : 0) | (eventDateFromDate ? kEventDateFromDate : 0) |
             (dateFromEventDate ? kDateFromEventDate : 0);
}

bool PgnKeptTagTexts::IsTitleFromPlace(const GameHeader& header) {
    // The native record keeps a byte less of the place than of a title: a title filled from a
    // place of full length comes back one character longer than the place.
    const std::string_view title(header.tournament.Title.GetStr());
    const std::string_view place(header.tournament.Place.GetStr());
    // The cut leaves out blanks before it and a character split by it.
    const auto cutAway = [](char c) { return c == ' ' || static_cast<unsigned char>(c) >= 0x80; };
    const bool cutPlace = title.size() == kLongestFilledTitle && place.size() < title.size() &&
                          title.starts_with(place) &&
                          std::all_of(title.begin() + static_cast<std::ptrdiff_t>(place.size()),
                                      title.end() - 1, cutAway);
    return (header.extension.extraLong & kTitleFromPlace) != 0 && (title == place || cutPlace);
}

bool PgnKeptTagTexts::IsEventDateFromDate(const GameHeader& header) {
    return (header.extension.extraLong & kEventDateFromDate) != 0 &&
           header.tournament.Date == PgnYearOf(static_cast<std::uint32_t>(header.GetDate()));
}

bool PgnKeptTagTexts::IsDateFromEventDate(const GameHeader& header) {
    return (header.extension.extraLong & kDateFromEventDate) != 0 &&
           static_cast<std::uint32_t>(header.GetDate()) == PgnYearOf(header.tournament.Date);
}

void PgnKeptTagTexts::MarkFilledTeam(GameHeader& header, bool white, bool nameFromCountry,
                                     bool countryFromName) {
    std::uint16_t& marks = header.extension.extraWord1;
    marks = static_cast<std::uint16_t>(marks & ~(PgnTeamMark(kTeamNameFromCountry, white) |
                                                 PgnTeamMark(kTeamCountryFromName, white)));
    if (nameFromCountry)
        marks |= PgnTeamMark(kTeamNameFromCountry, white);
    if (countryFromName)
        marks |= PgnTeamMark(kTeamCountryFromName, white);
}

bool PgnKeptTagTexts::IsTeamNameFromCountry(const GameHeader& header, bool white) {
    const RZTeam& team = white ? header.whiteTeam : header.blackTeam;
    return (header.extension.extraWord1 & PgnTeamMark(kTeamNameFromCountry, white)) != 0 &&
           team.Country != 0 && team.Number <= 1 && team.Name == Nation(team.Country).GetText();
}

bool PgnKeptTagTexts::IsTeamCountryFromName(const GameHeader& header, bool white) {
    const RZTeam& team = white ? header.whiteTeam : header.blackTeam;
    return (header.extension.extraWord1 & PgnTeamMark(kTeamCountryFromName, white)) != 0 &&
           team.Country != 0 && NationFromCountryName(team.Name) == team.Country;
}
