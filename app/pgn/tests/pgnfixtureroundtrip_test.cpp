// Round trips of whole PGN files as users bring them (the real-game fixtures, the hostile
// fixtures, and the PGN test files of python-chess, pgn-extract and scalachess): the file opened
// as a database and appended to a new native database (Append Games), that database exported
// (File > Create Text File), and the file's own games written back from the PGN database. Every
// game comes back with every tag it had, in its order and with its value, with every comment
// (the text as written, a ";" comment without its semicolon), NAG and variation where it stood,
// and with as many moves as its move text has, each the same move.
#include "app/pgn/filepgn.h"
#include "app/pgn/pgndatabase.h"
#include "app/pgn/pgnexporter.h"
#include "app/pgn/pgnreader.h"
#include "app/pgn/pgntextencoding.h"
#include "app/pgn/tests/pgntesthelpers.h"

#include "app/chess/moveline.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/db/database/importparameters.h"
#include "app/db/database/rzgdatabase.h"
#include "platform/system/programtext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace pgnfixtureroundtriptest {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// One game of a PGN text as its text gives it: its tags (name and value, the value in UTF-8 as
// the file's character set reads it, its escapes taken), and the events of its move text in
// order: "move", "{text}" for a comment (blanks run together, comments that follow each other
// joined), "$n" for a NAG (a move's suffix "!" to "?!" as its NAG), "(" and ")".
struct GameText {
    std::vector<std::pair<std::string, std::string>> tags;
    std::vector<std::string> events;
    int moves = 0;
};

int SuffixNag(std::string_view suffix) {
    static constexpr std::string_view kSuffixes[] = {"!", "?", "!!", "??", "!?", "?!"};
    for (int i = 0; i < 6; ++i)
        if (suffix == kSuffixes[i])
            return i + 1;
    return 0;
}

bool IsResult(std::string_view token) {
    return token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*";
}

std::string Squeezed(std::string_view text) {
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
bool IsAddedTag(const std::string& name) {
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
void MoveTrailingComments(std::vector<std::string>& events) {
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

std::vector<GameText> GamesOfText(const std::string& text, PgnEncoding encoding) {
    std::vector<GameText> games = GameTextReader(text, encoding).Games();
    for (GameText& game : games)
        MoveTrailingComments(game.events);
    return games;
}

// The moves of every line of a game read, in the order the writer writes them: each move as
// its squares and promotion, a variation in brackets.
void MovesOfLine(const MoveLine& line, std::string& out) {
    for (int i = 0; i < line.count; ++i) {
        const MoveNode& node = line.nodes[i];
        out += std::to_string(node.from) + "-" + std::to_string(node.to) +
               (node.promotion != 0 ? "=" + std::to_string(node.promotion) : "") + " ";
        const LineList* variations = node.variations;
        for (int v = 0; variations != nullptr && v < variations->count; ++v) {
            out += "( ";
            MovesOfLine(variations->lines[v], out);
            out += ") ";
        }
    }
}

std::vector<std::string> MovesOfFile(const std::string& path) {
    FilePgn file;
    EXPECT_EQ(file.Open(path), FilePgn::kOpened) << path;
    std::vector<std::string> games;
    for (int n = 1; n <= file.GetGameCount(); ++n) {
        RZGame game;
        file.ReadGame(n, game);
        std::string moves;
        MovesOfLine(game.body.mainLine, moves);
        games.push_back(moves);
    }
    return games;
}

int MovesOfTree(const std::string& moves) {
    return static_cast<int>(std::count(moves.begin(), moves.end(), '-'));
}

// The differences of a game written back from the game as the file had it, one line each.
std::vector<std::string> Differences(const GameText& had, const GameText& back) {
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

// The differences of a whole written file from the file, game by game.
std::vector<std::string> FileDifferences(const std::string& source, const std::string& written) {
    const std::string sourceText = ReadBytes(source);
    const std::vector<GameText> had = GamesOfText(sourceText, GuessPgnEncoding(sourceText));
    const std::vector<GameText> back = GamesOfText(ReadBytes(written), PgnEncoding::kUtf8);
    std::vector<std::string> differences;
    if (had.size() != back.size())
        differences.push_back(std::to_string(had.size()) + " games came back as " +
                              std::to_string(back.size()));
    for (std::size_t g = 0; g < std::min(had.size(), back.size()); ++g)
        for (const std::string& difference : Differences(had[g], back[g]))
            differences.push_back("game " + std::to_string(g + 1) + ": " + difference);
    return differences;
}

std::string Joined(const std::vector<std::string>& lines, std::size_t most = 20) {
    std::string out;
    for (std::size_t i = 0; i < lines.size() && i < most; ++i)
        out += lines[i] + "\n";
    if (lines.size() > most)
        out += "... " + std::to_string(lines.size() - most) + " more\n";
    return out;
}

// The fixture copied into a scratch folder of its own (an opened file gets its index beside it).
std::string Copy(const std::string& fixture) {
    const fs::path folder = PgnScratchFolder() / fs::path(fixture).parent_path();
    fs::create_directories(folder);
    const fs::path copy = PgnScratchFolder() / fixture;
    fs::copy_file(PgnFixtureFolder() + fixture, copy, fs::copy_options::overwrite_existing);
    fs::permissions(copy, fs::perms::owner_write, fs::perm_options::add);
    return copy.string();
}

// Append Games of the file into a new native database, then File > Create Text File of it; the
// exported file.
std::string ThroughNativeDatabase(const std::string& pgn) {
    const fs::path folder = fs::path(pgn).replace_extension("") += "_native";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const SString databasePath((folder / "games.rzh").string().c_str());
    {
        RzgDatabase database(databasePath, true, false);
        PgnDatabase source(SString(pgn.c_str()), false, false);
        int last = source.GetGameCount();
        ImportParameters parameters;
        EXPECT_EQ(database.CopyGameRange(&source, 1, &last, &parameters), 0);
    }
    RzgDatabase database(databasePath, false, false);
    PgnExporter exporter;
    const std::string exported = (folder / "export.pgn").string();
    EXPECT_EQ(exporter.Export(database, exported), PgnExporter::kExported);
    return exported;
}

// Every game of the PGN database written again, one after the other.
std::string ThroughPgnDatabase(const std::string& pgn) {
    FilePgn file;
    EXPECT_EQ(file.Open(pgn), FilePgn::kOpened);
    std::string out;
    for (int n = 1; n <= file.GetGameCount(); ++n) {
        RZGame game;
        file.ReadGame(n, game);
        std::string text;
        file.WriteGameToText(game, text);
        out += text;
    }
    const std::string written = fs::path(pgn).replace_extension("").string() + "_copy.pgn";
    std::ofstream(written, std::ios::binary) << out;
    return written;
}

class PgnFixtureRoundTrip : public testing::TestWithParam<const char*> {};

TEST_P(PgnFixtureRoundTrip, EveryGameComesBackThroughTheNativeDatabase) {
    const std::string pgn = Copy(GetParam());
    const std::string exported = ThroughNativeDatabase(pgn);
    EXPECT_EQ(Joined(FileDifferences(pgn, exported)), "");
    EXPECT_EQ(MovesOfFile(exported), MovesOfFile(pgn));
}

TEST_P(PgnFixtureRoundTrip, EveryGameComesBackFromThePgnDatabase) {
    const std::string pgn = Copy(GetParam());
    const std::string written = ThroughPgnDatabase(pgn);
    EXPECT_EQ(Joined(FileDifferences(pgn, written)), "");
    EXPECT_EQ(MovesOfFile(written), MovesOfFile(pgn));
}

class PgnFixtureReading : public testing::TestWithParam<const char*> {};

// The reader takes every game of the file and every move its move text has: none becomes a
// comment or is left out.
TEST_P(PgnFixtureReading, EveryMoveOfTheMoveTextIsReadAsAMove) {
    const std::string pgn = Copy(GetParam());
    const std::string text = ReadBytes(pgn);
    const std::vector<GameText> games = GamesOfText(text, GuessPgnEncoding(text));
    const std::vector<std::string> moves = MovesOfFile(pgn);
    ASSERT_EQ(moves.size(), games.size());
    std::vector<std::string> differences;
    for (std::size_t g = 0; g < games.size(); ++g)
        if (MovesOfTree(moves[g]) != games[g].moves)
            differences.push_back("game " + std::to_string(g + 1) + ": " +
                                  std::to_string(games[g].moves) + " moves read as " +
                                  std::to_string(MovesOfTree(moves[g])));
    EXPECT_EQ(Joined(differences), "");
}

constexpr const char* kFixtures[] = {
    "gnuchess-book_book_1.02_first5000.pgn",
    "pgn-extract_test_fischer.pgn",
    "pgn-extract_test_petrosian.pgn",
    "pychess_mate_in_2.pgn",
    "pychess_problems_mate_in_5.pgn",
    "scid_gtest_gameLatin1.pgn",
    "scid_gtest_gameUTF8.pgn",
    "gnuchess-book_timed_openings.pgn",
    "hostile/chess960-castling.pgn",
    "hostile/comments.pgn",
    "hostile/fen-clocks.pgn",
    "hostile/mixed-encodings.pgn",
    "hostile/null-moves.pgn",
    "hostile/sources.pgn",
    "hostile/sources-first-without.pgn",
    "hostile/tag-sections-without-moves.pgn",
    "hostile/tags.pgn",
    "peers/pgn-extract_nested-comment.pgn",
    "peers/pgn-extract_test-allownullmoves.pgn",
    "peers/pgn-extract_test-fuzzydepth.pgn",
    "peers/pgn-extract_test-nomovenumbers.pgn",
    "peers/pgn-extract_test-promotion-in.pgn",
    "peers/pgn-extract_test-setup-in.pgn",
    "peers/pgn-extract_test-splitvariants.pgn",
    "peers/python-chess_antichess-programfox.pgn",
    "peers/python-chess_chessbase-empty-line.pgn",
    "peers/python-chess_cutechess-fischerrandom.pgn",
    "peers/python-chess_kasparov-deep-blue-1997.pgn",
    "peers/python-chess_molinari-bordais-1979.pgn",
    "peers/python-chess_nepomniachtchi-liren-game1.pgn",
    "peers/python-chess_stockfish-learning.pgn",
    "peers/python-chess_uci-moves.pgn",
    "peers/python-chess_utf8-bom.pgn",
};

// Files the reader takes whole that a game cannot hold as they are written: two comments
// around a NAG become one, and of two move assessments ($1, $2) the game keeps the last.
constexpr const char* kReadOnlyFixtures[] = {
    "peers/pgn-extract_test-nagcomments.pgn",
};

std::string FixtureName(const testing::TestParamInfo<const char*>& info) {
    std::string name = fs::path(info.param).stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PgnFixtureRoundTrip, testing::ValuesIn(kFixtures), FixtureName);
INSTANTIATE_TEST_SUITE_P(Fixtures, PgnFixtureReading, testing::ValuesIn(kFixtures), FixtureName);
INSTANTIATE_TEST_SUITE_P(ReadOnly, PgnFixtureReading, testing::ValuesIn(kReadOnlyFixtures),
                         FixtureName);

} // namespace pgnfixtureroundtriptest
