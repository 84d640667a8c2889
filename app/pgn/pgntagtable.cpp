#include "app/pgn/pgntagtable.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

struct PgnTagName {
    std::string_view name;
    int code;
};

constexpr PgnTagName kPgnTagNames[PgnTagTable::kNameCount] = {
    {"Event", 0},
    {"Site", 1},
    {"Date", 2},
    {"Round", 3},
    {"White", 4},
    {"Black", 5},
    {"Result", 6},
    {"ECO", 7},
    {"WhiteElo", 8},
    {"BlackElo", 9},
    {"EloW", 8},
    {"EloB", 9},
    {"Annotator", 10},
    {"SetUp", 11},
    {"FEN", 12},
    {"PlyCount", 13},
    {"EventDate", 14},
    {"EventType", 15},
    {"EventRounds", 16},
    {"EventCountry", 17},
    {"EventCategory", 18},
    {"Source", 19},
    {"SourceDate", 20},
    {"Pieces", 21},
    {"WhiteCountry", 22},
    {"BlackCountry", 23},
    {"WhiteTeam", 24},
    {"BlackTeam", 25},
    {"WhiteTeamCountry", 26},
    {"BlackTeamCountry", 27},
    {"TimeControl", 28},
    {"WhiteTime", 29},
    {"BlackTime", 30},
    {"WhiteClock", 31},
    {"BlackClock", 32},
    {"Clock", 33},
    {"Variant", 34},
    {"Board", 35},
};

// The longest name of the table.
constexpr std::size_t kLongestTagName = 16;

// A name in lower case with its code.
struct PgnLowerTagName {
    std::array<char, kLongestTagName> letters{};
    std::uint8_t code = 0;
};

// The names in lower case sorted by length (names of equal length keep the table's order), and
// for each length the first of them with that length and one past the last.
struct PgnTagNamesByLength {
    std::array<PgnLowerTagName, PgnTagTable::kNameCount> names{};
    std::array<std::uint8_t, kLongestTagName + 2> first{};
};

constexpr PgnTagNamesByLength MakeTagNamesByLength() {
    PgnTagNamesByLength byLength{};
    std::size_t at = 0;
    for (std::size_t length = 0; length <= kLongestTagName; ++length) {
        byLength.first[length] = static_cast<std::uint8_t>(at);
        for (const PgnTagName& tag : kPgnTagNames) {
            if (tag.name.size() != length)
                continue;
            PgnLowerTagName& lower = byLength.names[at++];
            for (std::size_t i = 0; i < length; ++i)
                lower.letters[i] = static_cast<char>(tag.name[i] | 0x20);
            lower.code = static_cast<std::uint8_t>(tag.code);
        }
    }
    byLength.first[kLongestTagName + 1] = static_cast<std::uint8_t>(at);
    return byLength;
}

constexpr PgnTagNamesByLength kTagNamesByLength = MakeTagNamesByLength();
static_assert(kTagNamesByLength.first[kLongestTagName + 1] == PgnTagTable::kNameCount,
              "a tag name is longer than kLongestTagName");

} // namespace

namespace {

// The names are letters alone: setting the lower-case bit of a byte makes a letter lower-case
// and gives no letter from any other byte.
inline int PgnCodeOfName(const char* name, std::size_t length) {
    if (length > kLongestTagName)
        return -1;
    for (std::size_t k = kTagNamesByLength.first[length]; k < kTagNamesByLength.first[length + 1];
         ++k) {
        const PgnLowerTagName& tag = kTagNamesByLength.names[k];
        std::size_t i = 0;
        while (i < length && (name[i] | 0x20) == tag.letters[i])
            ++i;
        if (i == length)
            return tag.code;
    }
    return -1;
}

// The first name of each code, by code.
constexpr std::array<std::string_view, PgnTagTable::kCodeCount> MakeNamesByCode() {
    std::array<std::string_view, PgnTagTable::kCodeCount> names{};
    for (const PgnTagName& tag : kPgnTagNames)
        if (names[static_cast<std::size_t>(tag.code)].empty())
            names[static_cast<std::size_t>(tag.code)] = tag.name;
    return names;
}

constexpr std::array<std::string_view, PgnTagTable::kCodeCount> kNamesByCode = MakeNamesByCode();

} // namespace

// A name holds no blank, so the first blank after the "[" gives the length of the only names
// that can match.
int PgnTagTable::CodeOfLine(std::string_view line) {
    if (line.empty() || line[0] != '[')
        return -1;
    std::size_t length = 0;
    const std::size_t most = std::min(line.size() - 1, kLongestTagName + 1);
    while (length < most && line[length + 1] != ' ')
        ++length;
    if (length == most)
        return -1;
    return PgnCodeOfName(line.data() + 1, length);
}

int PgnTagTable::CodeOfName(std::string_view name) {
    return PgnCodeOfName(name.data(), name.size());
}

std::string_view PgnTagTable::NameOfCode(int code) {
    return code >= 0 && code < kCodeCount ? kNamesByCode[static_cast<std::size_t>(code)]
                                          : std::string_view();
}
