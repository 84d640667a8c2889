#pragma once
// A PGN text read as its text gives it, apart from the program's reader: each game's tags and the
// events of its move text, and the differences of a text written back from the text it was. The
// round-trip tests and the append benchmark's check of the real file compare with it.
#include "app/pgn/pgntextencoding.h"
#include "platform/system/programtext.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pgngametext {

// One game of a PGN text as its text gives it: its tags (name and value, the value in UTF-8 as
// the file's character set reads it, its escapes taken), and the events of its move text in
// order: "move", "{text}" for a comment (blanks run together, comments that follow each other
// joined), "$n" for a NAG (a move's suffix "!" to "?!" as its NAG), "(" and ")".
struct GameText {
    std::vector<std::pair<std::string, std::string>> tags;
    std::vector<std::string> events;
    int moves = 0;
};

inline int SuffixNag(std::string_view suffix) {
    static constexpr std::string_view kSuffixes[] = {"!", "?", "!!", "??", "!?", "?!"};
    for (int i = 0; i < 6; ++i)
        if (suffix == kSuffixes[i])
            return i + 1;
    return 0;
}

inline bool IsResult(std::string_view token) {
    return token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*";
}

inline std::string Squeezed(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (blank && (out.empty() || out.back() == ' '))
            continue;
        out += blank ? ' ' : c;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// The tags every exported game carries that a game may have been read without: the seven tags
// of the standard's roster and the SetUp beside a FEN.
inline bool IsAddedTag(const std::string& name) {
    static const std::vector<std::string> kAdded = {"Event", "Site",  "Date",   "Round",
                                                    "White", "Black", "Result", "SetUp"};
    return std::find(kAdded.begin(), kAdded.end(), name) != kAdded.end();
}

class GameTextReader {
public:
    GameTextReader(std::string_view text, PgnEncoding encoding) : text(text), encoding(encoding) {}

    std::vector<GameText> Games() {
        std::vector<GameText> games;
        bool inMoves = true;
        std::size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
        while (at < text.size()) {
            std::size_t end = text.find('\n', at);
            end = end == std::string_view::npos ? text.size() : end;
            std::string_view line = text.substr(at, end - at);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            if (!line.empty() && line[0] == '[' && !inComment) {
                // A roster tag the section has already, after an empty line, begins a game.
                const bool repeated = !inMoves && !games.empty() && emptyLineBefore &&
                                      HasRosterTag(games.back(), line);
                if (inMoves || games.empty() || repeated)
                    games.emplace_back();
                emptyLineBefore = false;
                inMoves = false;
                AddTag(games.back(), line);
                at = end + 1;
                continue;
            }
            if (line.empty() || (line[0] == '%' && !inComment)) {
                emptyLineBefore = emptyLineBefore || line.empty();
                at = end + 1;
                continue;
            }
            emptyLineBefore = false;
            if (!inMoves && games.empty())
                games.emplace_back();
            if (games.empty() || (inMoves && ended)) {
                games.emplace_back();
                ended = false;
            }
            inMoves = true;
            // A move text goes on past its line ends, a comment too.
            AddMoveText(games.back(), text.substr(at, end - at));
            at = end + 1;
        }
        return games;
    }

private:
    static bool HasRosterTag(const GameText& game, std::string_view line) {
        std::size_t nameEnd = 1;
        while (nameEnd < line.size() && line[nameEnd] != ' ' && line[nameEnd] != '"')
            ++nameEnd;
        const std::string name(line.substr(1, nameEnd - 1));
        if (!IsAddedTag(name) || name == "SetUp")
            return false;
        return std::any_of(game.tags.begin(), game.tags.end(),
                           [&name](const auto& tag) { return tag.first == name; });
    }

    void AddTag(GameText& game, std::string_view line) {
        ended = false;
        const std::size_t quote = line.find('"');
        std::size_t nameEnd = 1;
        while (nameEnd < line.size() && line[nameEnd] != ' ' && line[nameEnd] != '"')
            ++nameEnd;
        const std::string name(line.substr(1, nameEnd - 1));
        std::string value;
        if (quote != std::string_view::npos)
            for (std::size_t i = quote + 1; i < line.size() && line[i] != '"'; ++i) {
                if (line[i] == '\\' && i + 1 < line.size() &&
                    (line[i + 1] == '\\' || line[i + 1] == '"'))
                    ++i;
                value += line[i];
            }
        std::string room;
        game.tags.emplace_back(name,
                               plat::ProgramTextToUtf8(PgnProgramText(encoding, value, room)));
    }

    void AddComment(GameText& game, std::string_view comment) {
        std::string room;
        const std::string squeezed =
            Squeezed(plat::ProgramTextToUtf8(PgnProgramText(encoding, Squeezed(comment), room)));
        if (squeezed.empty())
            return;
        if (!game.events.empty() && game.events.back().starts_with("{")) {
            std::string& last = game.events.back();
            last.insert(last.size() - 1, " " + squeezed);
        } else {
            game.events.push_back("{" + squeezed + "}");
        }
    }

    void AddMoveText(GameText& game, std::string_view line) {
        std::size_t i = 0;
        while (i < line.size()) {
            if (inComment) {
                // A brace inside a comment opens one inside it, which its own "}" closes.
                const std::size_t brace = line.find_first_of("{}", i);
                comment.append(line.substr(i, brace == std::string_view::npos ? brace : brace - i));
                if (brace == std::string_view::npos) {
                    comment += ' ';
                    return;
                }
                i = brace + 1;
                if (line[brace] == '{' || depth > 0) {
                    depth += line[brace] == '{' ? 1 : -1;
                    comment += std::string(" ") + line[brace] + " ";
                    continue;
                }
                inComment = false;
                AddComment(game, comment);
                comment.clear();
                continue;
            }
            const char c = line[i];
            if (c == ' ' || c == '\t') {
                ++i;
            } else if (c == '{') {
                inComment = true;
                depth = 0;
                ++i;
            } else if (c == ';') {
                AddComment(game, line.substr(i + 1));
                return;
            } else if (c == '(' || c == ')') {
                if (!ended)
                    game.events.push_back(std::string(1, c));
                ++i;
            } else {
                std::size_t end = i;
                while (end < line.size() && line[end] != ' ' && line[end] != '\t' &&
                       line[end] != '{' && line[end] != '(' && line[end] != ')' && line[end] != ';')
                    ++end;
                AddToken(game, line.substr(i, end - i));
                i = end;
            }
        }
    }

    void AddToken(GameText& game, std::string_view token) {
        // A move number, with its dots, before a move or alone.
        std::size_t digits = 0;
        while (digits < token.size() && token[digits] >= '0' && token[digits] <= '9')
            ++digits;
        if (digits > 0 && digits < token.size() && token[digits] == '.') {
            while (digits < token.size() && token[digits] == '.')
                ++digits;
            token.remove_prefix(digits);
        }
        if (token.empty() || ended)
            return;
        if (IsResult(token)) {
            ended = true;
            return;
        }
        if (token[0] == '$') {
            game.events.push_back(std::string(token));
            return;
        }
        std::size_t suffix = token.size();
        while (suffix > 0 && (token[suffix - 1] == '!' || token[suffix - 1] == '?'))
            --suffix;
        game.events.emplace_back("move");
        ++game.moves;
        if (const int nag = SuffixNag(token.substr(suffix)); nag != 0)
            game.events.push_back("$" + std::to_string(nag));
    }

    std::string_view text;
    PgnEncoding encoding;
    bool inComment = false;
    bool emptyLineBefore = false; // an empty line came after the last line read
    int depth = 0;                // braces opened inside the comment being read
    std::string comment;
    bool ended = false; // the game's result was read: what follows belongs to the next game
};

// The one place the game's tree does not keep: a comment after a variation that ends its line
// (no move follows before the line's end) is the last move's, written before its variations.
inline void MoveTrailingComments(std::vector<std::string>& events) {
    for (std::size_t i = 0; i + 1 < events.size(); ++i) {
        if (!events[i].starts_with("{") || i == 0 || events[i - 1] != ")" || events[i + 1] != ")")
            continue;
        // Back over the run of variations before the comment to the move they follow.
        std::size_t at = i;
        int depth = 0;
        while (at > 0) {
            const std::string& event = events[at - 1];
            if (event == ")")
                ++depth;
            else if (event == "(")
                --depth;
            if (depth == 0 && event != "(" && event != ")")
                break;
            --at;
        }
        const std::string comment = events[i];
        events.erase(events.begin() + static_cast<std::ptrdiff_t>(i));
        events.insert(events.begin() + static_cast<std::ptrdiff_t>(at), comment);
    }
}

// The NAGs that follow one another after a move in the order of their numbers: the standard
// gives them no order, and a game keeps each in its kind's place.
inline void SortNagRuns(std::vector<std::string>& events) {
    const auto isNag = [](const std::string& event) { return event.starts_with("$"); };
    const auto number = [](const std::string& event) { return std::atoi(event.c_str() + 1); };
    for (auto run = events.begin(); run != events.end();) {
        run = std::find_if(run, events.end(), isNag);
        const auto end = std::find_if_not(run, events.end(), isNag);
        std::sort(run, end, [&number](const std::string& a, const std::string& b) {
            return number(a) < number(b);
        });
        run = end;
    }
}

inline std::vector<GameText> GamesOfText(const std::string& text, PgnEncoding encoding) {
    std::vector<GameText> games = GameTextReader(text, encoding).Games();
    for (GameText& game : games) {
        MoveTrailingComments(game.events);
        SortNagRuns(game.events);
    }
    return games;
}

// The differences of a game written back from the game as the file had it, one line each.
inline std::vector<std::string> Differences(const GameText& had, const GameText& back) {
    std::vector<std::string> differences;
    std::size_t next = 0;
    for (const auto& [name, value] : had.tags) {
        std::size_t found = next;
        while (found < back.tags.size() && back.tags[found].first != name)
            ++found;
        if (found == back.tags.size()) {
            differences.push_back("tag " + name + " \"" + value + "\" is missing or moved");
            continue;
        }
        for (std::size_t k = next; k < found; ++k)
            if (!IsAddedTag(back.tags[k].first))
                differences.push_back("tag " + back.tags[k].first + " was added");
        if (back.tags[found].second != value)
            differences.push_back("tag " + name + " \"" + value + "\" came back as \"" +
                                  back.tags[found].second + "\"");
        next = found + 1;
    }
    for (std::size_t k = next; k < back.tags.size(); ++k)
        if (!IsAddedTag(back.tags[k].first))
            differences.push_back("tag " + back.tags[k].first + " was added");
    if (had.events != back.events) {
        std::ostringstream events;
        const std::size_t common =
            static_cast<std::size_t>(std::mismatch(had.events.begin(), had.events.end(),
                                                   back.events.begin(), back.events.end())
                                         .first -
                                     had.events.begin());
        events << "move text differs at event " << common << ": had \""
               << (common < had.events.size() ? had.events[common] : "(end)") << "\", came back \""
               << (common < back.events.size() ? back.events[common] : "(end)") << "\"";
        differences.push_back(events.str());
    }
    return differences;
}

} // namespace pgngametext
