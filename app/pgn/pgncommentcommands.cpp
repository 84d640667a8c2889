/*
 * Turns the "[%" commands or a bare engine evaluation of one comment into fields, and writes such
 * fields back as command text. The constructor runs Parse, which takes commands by name, hands
 * over to ParseAsWritten for the strict reading, or looks for a bare evaluation when the text
 * holds no "[%". ParseCommand and ParseEvaluationToken fill the fields, while the member text
 * shrinks to what was not taken. The strict reading parses a command, writes it again with the
 * text functions below and compares, so a change to what those functions write also changes which
 * commands are taken from a file.
 */
#include "app/pgn/pgncommentcommands.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "framework/base/sstring.h"

namespace {

// The commands taken from a comment, in the order they are looked for.
constexpr std::string_view kTakenCommands[] = {"eval", "clk", "emt", "egt", "ccsnt", "csl", "cal"};

bool CommandIsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Gives at least one part, empty for an empty text, so callers may use parts[0] unasked. "a,,b"
// gives three parts, the middle one empty. The parts are views into the text, which must outlive
// them.
std::vector<std::string_view> CommandSplit(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

// A decimal number at the start of the text (0 when none), kept below 2^31.
std::int64_t CommandNumber(std::string_view text) {
    std::int64_t value = 0;
    for (char c : text) {
        if (!CommandIsDigit(c))
            break;
        // The cap is applied at each digit, so the product stays far inside 64 bits however long
        // the run of digits is.
        value = std::min<std::int64_t>(value * 10 + (c - '0'), 0x7FFFFFFF);
    }
    return value;
}

// "h:m:s" (missing parts 0) as a packed time.
PackedTime CommandTime(std::string_view text) {
    unsigned parts[3] = {0, 0, 0};
    const std::vector<std::string_view> fields = CommandSplit(text, ':');
    // Fields count from the left, so "1:59" is 1 hour 59 minutes. Fields after the third are
    // ignored, and a fraction is cut: "58.4" gives 58.
    for (std::size_t i = 0; i < 3 && i < fields.size(); ++i)
        parts[i] = static_cast<unsigned>(CommandNumber(fields[i]));
    PackedTime time;
    time.SetFields(parts[0], parts[1], parts[2], 0);
    return time;
}

// A square "a1" to "h8" at the text's end; -1 when it is none.
int CommandSquare(std::string_view text) {
    if (text.size() < 2)
        return -1;
    // Reading from the end lets one function serve "Ga4" and "LRa4", whatever the length of the
    // colour letters.
    const char file = text[text.size() - 2];
    const char rank = text[text.size() - 1];
    if (file < 'a' || file > 'h' || rank < '1' || rank > '8')
        return -1;
    // Squares are numbered file by file: "a4" is 0 * 8 + 3 = 3 and "d1" is 3 * 8 + 0 = 24.
    // CommandSquareText undoes this with / 8 and % 8, so the two must change together.
    return (file - 'a') * 8 + (rank - '1');
}

// Blanks trimmed at both ends and every double blank made single.
std::string CommandTidy(std::string text) {
    std::string out;
    for (char c : text)
        if (c != ' ' || (!out.empty() && out.back() != ' '))
            out += c;
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

} // namespace

std::string ColourToText(int colour) {
    static constexpr const char* kColourLetters[] = {"G", "Y", "R", "LR", "LG", "B", "C", "O"};
    if (colour < 1 || colour > 8)
        return {};
    return kColourLetters[colour - 1];
}

std::string TimeCommandText(std::string_view name, std::uint64_t hundredths) {
    // Hundredths are dropped, not rounded: 719850 gives 7198 seconds, written "1:59:58". Hours are
    // neither padded nor wrapped at 24.
    const std::uint64_t seconds = hundredths / 100;
    // Even the largest 64-bit count gives 14 digits of hours, so the text fits.
    char time[32];
    std::snprintf(time, sizeof time, "%llu:%02llu:%02llu",
                  static_cast<unsigned long long>(seconds / 3600),
                  static_cast<unsigned long long>(seconds / 60 % 60),
                  static_cast<unsigned long long>(seconds % 60));
    return "[%" + std::string(name) + " " + time + "]";
}

int ColourFromText(std::string_view text) {
    if (text.empty())
        return 0;
    switch (text[0]) {
    case 'G':
        return 1;
    case 'Y':
        return 2;
    case 'R':
        return 3;
    case 'B':
    case 'L':
        return 6;
    case 'C':
        return 7;
    case 'O':
        return 8;
    default:
        return 0;
    }
}

std::string EvalCommandText(std::int32_t kind, std::int32_t value, std::int32_t depth) {
    // Only the low three bits of the kind decide; a kind other than mate is written as its plain
    // value. Mate in 5 gives 32768 - 10 = 32758, and mated in 3 (value -3) gives -32767 + 6 =
    // -32761. ParseCommand holds the inverse of both formulas.
    const std::int32_t score = (kind & 7) == PgnCommentCommands::kMate
                                   ? (value > 0 ? 32768 - 2 * value : -32767 - 2 * value)
                                   : value;
    return "[%eval " + std::to_string(score) + "," + std::to_string(depth) + "]";
}

namespace {

std::string CommandSquareText(int square) {
    return {static_cast<char>('a' + square / 8), static_cast<char>('1' + square % 8)};
}

} // namespace

// An empty list would still give "[%csl ]"; WrittenCommand checks the count before it calls this
// or ArrowsCommandText.
std::string SquaresCommandText(const SquareList& squares) {
    std::string entries;
    for (std::uint16_t i = 0; i < squares.GetCount(); ++i) {
        const SquareMark mark = squares.GetAt(i);
        entries += (i == 0 ? "" : ",") + ColourToText(mark.color) + CommandSquareText(mark.square);
    }
    return "[%csl " + entries + "]";
}

std::string ArrowsCommandText(const ArrowList& arrows) {
    std::string entries;
    for (std::uint16_t i = 0; i < arrows.GetCount(); ++i) {
        const BoardArrow arrow = arrows.GetAt(i);
        entries += (i == 0 ? "" : ",") + ColourToText(arrow.color) + CommandSquareText(arrow.from) +
                   CommandSquareText(arrow.to);
    }
    return "[%cal " + entries + "]";
}

std::string CorrespondenceCommandText(const PackedDate& date, const PackedTime& time) {
    // The date as "d.m.y", which the reader's date parsing takes back field for field.
    std::string sent = date.ToText().GetStr();
    if (time.GetWord() != 0)
        sent += "," + std::string(time.ToText(0, false).GetStr());
    return "[%ccsnt " + sent + "]";
}

PgnCommentCommands::PgnCommentCommands(std::string_view comment, bool asWritten)
    : text(comment), asWritten(asWritten) {
    Parse();
}

void PgnCommentCommands::Parse() {
    // In the strict reading a comment without commands is left exactly as it is, double blanks
    // included.
    if (text.find("[%") == std::string::npos) {
        if (!text.empty() && !asWritten)
            ParseBareEvaluation();
        return;
    }
    if (asWritten) {
        ParseAsWritten();
        return;
    }
    bool taken = false;
    // The order of the table decides, not the order in the text. That is harmless to the search
    // because each command taken is cut out before the next name is looked for.
    for (std::string_view name : kTakenCommands) {
        std::string argument;
        if (!TakeCommand(name, argument))
            continue;
        // Set before the argument is looked at: "[%clk]" leaves the text and the rest is tidied,
        // though no field is set and HasCommands stays false.
        taken = true;
        if (!argument.empty())
            ParseCommand(name, argument);
    }
    if (taken)
        text = CommandTidy(text);
}

// The commands that begin the comment are taken, one after the other, while each is one the
// writer writes back as it stands, of a name not taken yet; the writer puts them before the rest
// of the text, as they were. The first other command or text ends them: what follows stays text.
void PgnCommentCommands::ParseAsWritten() {
    std::size_t at = 0;
    bool taken = false;
    while (true) {
        while (at < text.size() && text[at] == ' ')
            ++at;
        // The position is at most the text's size, where compare sees an empty piece and the loop
        // ends; it never throws.
        if (text.compare(at, 2, "[%") != 0)
            break;
        const std::size_t end = text.find(']', at);
        if (end == std::string::npos)
            break;
        // A copy, not a view: the name below points into it and must hold while the object is
        // assigned back further down.
        const std::string command = text.substr(at, end + 1 - at);
        std::size_t nameEnd = 2;
        while (nameEnd < command.size() && command[nameEnd] != ' ' && command[nameEnd] != ']')
            ++nameEnd;
        const std::string_view name = std::string_view(command).substr(2, nameEnd - 2);
        const auto known = std::find(std::begin(kTakenCommands), std::end(kTakenCommands), name);
        // Three reasons to stop: an unknown name, a name whose value is already held (a second
        // "[%clk" would overwrite the first), and a command with nothing after its name, where
        // nameEnd stands on the "]".
        if (known == std::end(kTakenCommands) || !WrittenCommand(name).empty() ||
            nameEnd >= command.size() - 1)
            break;
        std::string argument;
        for (const char c :
             std::string_view(command).substr(nameEnd + 1, command.size() - nameEnd - 2))
            if (c != ' ')
                argument += c;
        // ParseCommand sets fields and adds to lists before the result can be judged, so the whole
        // object is kept to undo a command that fails the comparison.
        const PgnCommentCommands before = *this;
        if (!argument.empty())
            ParseCommand(name, argument);
        // "[%eval 0.17]" parses as score 0 and would be written "[%eval 0,0]"; the texts differ,
        // so it stays text. The same holds for "[%csl Ga4, Rb5]", whose blank the writer does not
        // make.
        if (argument.empty() || WrittenCommand(name) != command) {
            *this = before;
            break;
        }
        taken = true;
        at = end + 1;
    }
    if (!taken)
        return;
    // The taken commands are cut in one go at the end, since the loop's positions refer to the
    // uncut text. When none was taken, the return above leaves even the blanks alone.
    text.erase(0, at);
    text = CommandTidy(text);
}

// An empty result means that nothing is held for the name. ParseAsWritten relies on this to see
// whether a name was taken before, and on the full text for its comparison.
std::string PgnCommentCommands::WrittenCommand(std::string_view name) const {
    if (name == "eval")
        return evalKind == kNoEvaluation ? std::string()
                                         : EvalCommandText(evalKind, evalValue, evalDepth);
    if (name == "clk" || name == "emt" || name == "egt") {
        const bool given = name == "clk" ? hasClk : name == "emt" ? hasEmt : hasEgt;
        const PackedTime time = name == "clk" ? clk : name == "emt" ? emt : egt;
        return given ? TimeCommandText(name, time.ToHundredths()) : std::string();
    }
    if (name == "ccsnt")
        return hasCorrespondence ? CorrespondenceCommandText(ccDate, ccTime) : std::string();
    if (name == "csl")
        return squares.GetCount() != 0 ? SquaresCommandText(squares) : std::string();
    // What is left is "cal": the caller passes only names found in kTakenCommands. A name added
    // there needs its own branch here and in ParseCommand.
    return arrows.GetCount() != 0 ? ArrowsCommandText(arrows) : std::string();
}

// Removes the first "[%name ...]" from the text; its argument is what lies between the
// command's first blank and its "]", without blanks.
bool PgnCommentCommands::TakeCommand(std::string_view name, std::string& argument) {
    const std::string opening = "[%" + std::string(name);
    const std::size_t begin = text.find(opening);
    if (begin == std::string::npos)
        return false;
    // A command without its "]" is not taken, and the text stays whole.
    const std::size_t end = text.find(']', begin);
    if (end == std::string::npos)
        return false;
    const std::string command = text.substr(begin, end + 1 - begin);
    const std::size_t blank = command.find(' ');
    // The count leaves out the closing "]": in "[%clk 0:01:02]" the blank is at 5 and the size 14,
    // so 7 characters from 6 are read. Without a blank the argument stays empty.
    if (blank != std::string::npos)
        for (char c : std::string_view(command).substr(blank + 1, command.size() - blank - 2))
            if (c != ' ')
                argument += c;
    while (!argument.empty() && argument.back() == ']')
        argument.pop_back();
    text.erase(begin, end + 1 - begin);
    return true;
}

// Both callers pass a non-empty argument with its blanks removed. Evaluations, times and dates
// replace what was held, while squares and arrows are added to their lists.
void PgnCommentCommands::ParseCommand(std::string_view name, const std::string& argument) {
    if (name == "eval") {
        const std::vector<std::string_view> parts = CommandSplit(argument, ',');
        const bool negative = !parts[0].empty() && parts[0][0] == '-';
        const std::int64_t magnitude = CommandNumber(parts[0].substr(negative ? 1 : 0));
        const std::int64_t score = negative ? -magnitude : magnitude;
        // Scores from 32001 up to 32767 stand for mates, and their negatives for being mated:
        // "32758,12" gives (32768 - 32758) / 2 = 5 at depth 12, and -32761 gives (32761 - 32767) /
        // 2 = -3. Scores outside these two bands are plain values.
        if (score >= 32001 && score <= 32767) {
            evalKind = kMate;
            evalValue = static_cast<std::int16_t>((32768 - score) / 2);
        } else if (score >= -32767 && score <= -32001) {
            evalKind = kMate;
            evalValue = static_cast<std::int16_t>((-score - 32767) / 2);
        } else {
            evalKind = kScore;
            evalValue = static_cast<std::int16_t>(score);
        }
        evalDepth = parts.size() > 1 ? static_cast<std::int16_t>(CommandNumber(parts[1])) : 0;
        anyCommand = true;
    } else if (name == "clk" || name == "emt" || name == "egt") {
        // A time of zero still counts as given, unlike the correspondence time below, because the
        // has flags are set whatever the value.
        const PackedTime time = CommandTime(argument);
        if (name == "clk") {
            clk = time;
            hasClk = true;
        } else if (name == "emt") {
            emt = time;
            hasEmt = true;
        } else {
            egt = time;
            hasEgt = true;
        }
        anyCommand = true;
    } else if (name == "ccsnt") {
        const std::vector<std::string_view> parts = CommandSplit(argument, ',');
        ccDate.FromText(SString(std::string(parts[0]).c_str()));
        if (parts.size() > 1)
            ccTime = CommandTime(parts[1]);
        if (ccDate.GetWord() != 0 || ccTime.GetWord() != 0) {
            hasCorrespondence = true;
            anyCommand = true;
        }
    } else {
        const bool isArrow = name == "cal";
        // The length without a second colour letter: "Ga4" is 3 and "Gd1a4" is 5; one more is
        // allowed for "LRa4" or "LGd1a4".
        const std::size_t shortLength = isArrow ? 5 : 3;
        for (std::string_view entry : CommandSplit(argument, ',')) {
            while (!entry.empty() && entry.front() == ' ')
                entry.remove_prefix(1);
            if (entry.size() != shortLength && entry.size() != shortLength + 1)
                continue;
            const int colour = ColourFromText(entry);
            const int to = CommandSquare(entry);
            // Cutting the last two characters brings the first square to the end: "Gd1a4" becomes
            // "Gd1", so from is 24 and to is 3. A coloured square has no start, and its 0 passes
            // the test below.
            const int from = isArrow ? CommandSquare(entry.substr(0, entry.size() - 2)) : 0;
            // A bad entry is skipped by itself; the other entries of the list are still taken.
            if (colour == 0 || to < 0 || from < 0)
                continue;
            if (isArrow)
                arrows.Add({static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(from),
                            static_cast<std::uint8_t>(to)});
            else
                squares.Add({static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(to)});
        }
        if (squares.GetCount() != 0 || arrows.GetCount() != 0)
            anyCommand = true;
    }
}

void PgnCommentCommands::ParseBareEvaluation() {
    // A quick way out for ordinary prose: without a digit the only evaluation possible is the book
    // mark "B".
    if (std::none_of(text.begin(), text.end(), CommandIsDigit) && text != "B" &&
        !text.starts_with("B "))
        return;
    // Reads past the end as '\0', so the tests below need no length checks of their own.
    const auto at = [this](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    const bool hasPoint = text.find('.') != std::string::npos;
    const char first = at(0);
    // Decides only at which end of the comment to look. A text such as "2.e4 good" passes here,
    // and ParseEvaluationToken then refuses its tokens.
    const bool begins =
        (CommandIsDigit(first) && text.size() >= 4 && hasPoint) ||
        (first == '-' && (at(1) == '#' || at(1) == 'M' ||
                          (CommandIsDigit(at(1)) && text.size() >= 5 && hasPoint))) ||
        ((first == '#' || first == 'M') &&
         (at(1) == '\0' || at(1) == ' ' || CommandIsDigit(at(1)))) ||
        text == "B" || text.starts_with("B ");
    // The blank-separated tokens with their places.
    std::vector<std::pair<std::size_t, std::size_t>> tokens;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        const std::size_t end = std::min(text.find(' ', i), text.size());
        tokens.emplace_back(i, end - i);
        i = end;
    }
    std::vector<std::pair<std::size_t, std::size_t>> chosen;
    if (begins) {
        chosen.assign(tokens.begin(), tokens.begin() + std::min<std::size_t>(2, tokens.size()));
    } else if (tokens.size() >= 2 && (CommandIsDigit(text.back()) || text.back() == 'B')) {
        // Needs two tokens, so a comment of one token is tried only when it begins like an
        // evaluation.
        chosen.assign(tokens.end() - 2, tokens.end());
    }
    bool recognised = false;
    // Going from last to first keeps the earlier token's place valid after an erase. When both are
    // recognised the earlier one is parsed last and wins: "0.35/12 B" ends as score 35 at depth
    // 12, not as book.
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
        if (ParseEvaluationToken(std::string_view(text).substr(it->first, it->second))) {
            text.erase(it->first, it->second);
            recognised = true;
        }
    if (recognised)
        text = CommandTidy(text);
}

// A plain number is never taken: free text is full of them (years, game numbers), and a move
// time is read only from the "[%emt" command that the writer makes.
bool PgnCommentCommands::ParseEvaluationToken(std::string_view token) {
    if (token == "B") {
        evalKind = kBook;
        evalValue = 0;
        anyCommand = true;
        return true;
    }
    if (token.size() > 10)
        return false;
    const bool negative = !token.empty() && token[0] == '-';
    std::string_view rest = token.substr(negative ? 1 : 0);
    if (rest.empty() || rest.find_first_not_of("0123456789#./M") != std::string_view::npos)
        return false;
    const std::size_t slash = rest.find('/');
    std::int16_t depth = 0;
    if (slash != std::string_view::npos) {
        // A slash must have a digit on both sides. Testing slash == 0 first guards the index
        // before it, and also ensures that the value below is not empty.
        if (slash == 0 || !CommandIsDigit(rest[slash - 1]) || slash + 1 >= rest.size() ||
            !CommandIsDigit(rest[slash + 1]))
            return false;
        depth = static_cast<std::int16_t>(CommandNumber(rest.substr(slash + 1)));
    }
    const std::string_view value = rest.substr(0, slash);
    // The sign is kept apart because the whole part may be 0: "-0.35" gives -(0 * 100 + 35) = -35,
    // where a sign on the 0 would be lost.
    const int sign = negative ? -1 : 1;
    if (value[0] == '#' || value[0] == 'M') {
        // The sign comes before the mark: "-#5" is read as -5, while "#-5" was already refused by
        // the character test.
        if (value.size() < 2 || !CommandIsDigit(value[1]))
            return false;
        evalKind = kMate;
        evalValue = static_cast<std::int16_t>(sign * CommandNumber(value.substr(1)));
    } else {
        const std::size_t point = value.find('.');
        if (value.size() < 4 || !CommandIsDigit(value[0]) || point == std::string_view::npos ||
            point == 0 || point + 1 >= value.size() || !CommandIsDigit(value[point - 1]) ||
            !CommandIsDigit(value[point + 1]))
            return false;
        evalKind = kScore;
        evalValue = static_cast<std::int16_t>(
            sign * (CommandNumber(value) * 100 + CommandNumber(value.substr(point + 1))));
    }
    // Each refusal returns before a field is set, so a token that is no evaluation leaves an
    // earlier result as it was.
    evalDepth = depth;
    anyCommand = true;
    return true;
}
