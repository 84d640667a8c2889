#include "app/pgn/pgntagtable.h"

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

char PgnTagLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

int PgnTagTable::CodeOfLine(std::string_view line) {
    if (line.empty() || line[0] != '[')
        return -1;
    for (const PgnTagName& tag : kPgnTagNames) {
        const std::size_t length = tag.name.size();
        if (line.size() <= length + 1 || line[length + 1] != ' ')
            continue;
        bool same = true;
        for (std::size_t i = 0; i < length && same; ++i)
            same = PgnTagLower(line[i + 1]) == PgnTagLower(tag.name[i]);
        if (same)
            return tag.code;
    }
    return -1;
}

std::string_view PgnTagTable::NameOfCode(int code) {
    for (const PgnTagName& tag : kPgnTagNames)
        if (tag.code == code)
            return tag.name;
    return {};
}
