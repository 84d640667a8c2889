// Tags and comments of real games written back as read, against pgn-extract's reading of the
// source: a PGN file opened as a database and exported, and a PGN file imported into a native
// database and exported, give pgn-extract every tag the native format holds with the value it
// read from the source (bytes that are not UTF-8 as their Latin-1 characters), no tag the
// source did not have, the same comments, LF line ends and valid UTF-8. A table of small cases
// shows the faults one by one, and the export options that change tags do so only when chosen.
#include "app/chess/rzgame.h"
#include "app/db/database/importparameters.h"
#include "app/db/database/rzgdatabase.h"
#include "app/pgn/filepgn.h"
#include "app/pgn/pgndatabase.h"
#include "app/pgn/pgnexporter.h"
#include "app/pgn/pgnimporter.h"
#include "app/pgn/pgntagtable.h"
#include "app/pgn/pgnwriter.h"
#include "app/pgn/tests/pgntesthelpers.h"
#include "common/testing/shellquote.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace pgnheaderpeertest {

const char* const kPgnExtract = "/usr/games/pgn-extract";

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string RunCommand(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    char buffer[4096];
    std::size_t n = 0;
    while (pipe && (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
        text.append(buffer, n);
    return text;
}

// True when the bytes are well-formed UTF-8.
bool IsUtf8(const std::string& text) {
    return PgnUtf8Text(text) == text;
}

// The text with each run of whitespace one blank, without blanks at its ends.
std::string Squeezed(const std::string& text) {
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

// One game as pgn-extract reads it: the tags of the program's tag table (by name, value as
// pgn-extract writes it) and the comments, whitespace squeezed.
struct PeerGame {
    std::map<std::string, std::string> tags;
    std::vector<std::string> comments;
};

// The games of the PGN file as pgn-extract reads them.
std::vector<PeerGame> PeerGames(const std::string& path) {
    const std::string log = path + ".log";
    const std::string text =
        RunCommand(std::string(kPgnExtract) + " -s -w 10000 -l" + ShellQuoted(log) + " " +
                   ShellQuoted(path) + " 2>/dev/null");
    std::vector<PeerGame> games;
    bool inTags = false;
    std::string comment;
    bool inComment = false;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(begin, end - begin);
        begin = end + 1;
        if (!inComment && line.starts_with("[")) {
            if (!inTags)
                games.emplace_back();
            inTags = true;
            const std::size_t blank = line.find(' ');
            const std::string name = line.substr(1, blank - 1);
            if (PgnTagTable::CodeOfLine(line) >= 0)
                games.back().tags[name] = line.substr(blank + 2, line.size() - blank - 4);
            continue;
        }
        inTags = false;
        for (const char c : line + "\n") {
            if (!inComment && c == '{') {
                inComment = true;
                comment.clear();
            } else if (inComment && c == '}') {
                inComment = false;
                if (!games.empty())
                    games.back().comments.push_back(Squeezed(comment));
            } else if (inComment) {
                comment += c;
            }
        }
    }
    return games;
}

// Whether the native format holds the tag's value whole: the event keeps 39 bytes, the site
// 29, the annotator 44, a name "Last, First" 29 and 19 of its parts (29 of a name kept whole),
// a date its year and a month up to 12.
bool Holds(const std::string& name, const std::string& value) {
    if (name == "White" || name == "Black") {
        const std::size_t comma = value.find(", ");
        return value.size() <= 29 ||
               (comma != std::string::npos && comma <= 29 && value.size() - comma - 2 <= 19);
    }
    if (name == "Date" || name == "EventDate") {
        // A month past 12 ("2012.20.10") has no place in a packed date.
        const std::size_t dot = value.find('.');
        return dot == std::string::npos || value.compare(dot + 1, 1, "?") == 0 ||
               std::atoi(value.c_str() + dot + 1) <= 12;
    }
    static const std::map<std::string, std::size_t> kLengths = {
        {"Event", 39}, {"Site", 29}, {"Annotator", 44}};
    const auto found = kLengths.find(name);
    return found == kLengths.end() || value.size() <= found->second;
}

// The file written by the way of export under test, in the scratch folder.
using ExportWay = std::string (*)(const std::string& source, const std::string& name);

// The PGN file opened as a database and its games copied into a new PGN file, as the export
// of selected games does.
std::string ExportOpenedFile(const std::string& source, const std::string& name) {
    const std::string target = (PgnScratchFolder() / ("opened_" + name)).string();
    PgnDatabase from(SString(source.c_str()), false, false);
    PgnDatabase to(SString(target.c_str()), true, false);
    EXPECT_EQ(to.OpenForWriting(), 0);
    int last = from.GetGameCount();
    ImportParameters parameters;
    EXPECT_EQ(to.ImportRange(&from, 1, &last, &parameters), 0);
    to.EndUpdate();
    return target;
}

// The PGN file imported into a new native database, then exported.
std::string ExportThroughDatabase(const std::string& source, const std::string& name) {
    const std::filesystem::path folder = PgnScratchFolder() / ("native_" + name);
    std::filesystem::create_directories(folder);
    const SString database((folder / "games.rzh").string().c_str());
    {
        FilePgn file;
        EXPECT_EQ(file.Open(source), FilePgn::kOpened);
        RzgDatabase db(database, true, false);
        PgnImporter importer;
        EXPECT_EQ(importer.Import(file, db), 0);
    }
    RzgDatabase db(database, false, false);
    PgnExporter exporter;
    const std::string target = (folder / "export.pgn").string();
    EXPECT_EQ(exporter.Export(db, target), PgnExporter::kExported);
    return target;
}

// The PGN file's games appended to a new native database and copied from there into a new PGN
// file, as File > Append Games and the export of selected games do.
std::string CopyThroughDatabase(const std::string& source, const std::string& name) {
    const std::filesystem::path folder = PgnScratchFolder() / ("copied_" + name);
    std::filesystem::create_directories(folder);
    const SString database((folder / "games.rzh").string().c_str());
    ImportParameters parameters;
    {
        PgnDatabase from(SString(source.c_str()), false, false);
        RzgDatabase db(database, true, false);
        int last = from.GetGameCount();
        EXPECT_EQ(db.ImportRange(&from, 1, &last, &parameters), 0);
        db.EndUpdate();
    }
    RzgDatabase db(database, false, false);
    const std::string target = (folder / "export.pgn").string();
    PgnDatabase to(SString(target.c_str()), true, false);
    EXPECT_EQ(to.OpenForWriting(), 0);
    int last = db.GetGameCount();
    EXPECT_EQ(to.ImportRange(&db, 1, &last, &parameters), 0);
    to.EndUpdate();
    return target;
}

struct PeerCase {
    const char* fixture;
    const char* way;
    ExportWay exportWay;
    // A tag whose values the native format does not hold as written, or nullptr.
    const char* notHeld = nullptr;
};

class PgnHeaderPeer : public testing::TestWithParam<PeerCase> {};

TEST_P(PgnHeaderPeer, TagsAndCommentsComeBackAsPgnExtractReadsTheSource) {
    if (!std::filesystem::exists(kPgnExtract))
        FAIL() << "install the package pgn-extract";
    const PeerCase& c = GetParam();
    const std::string source = PgnFixtureCopy(c.fixture);
    const std::string written = c.exportWay(source, c.fixture);
    const std::string bytes = ReadBytes(written);
    EXPECT_TRUE(IsUtf8(bytes));
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    const std::vector<PeerGame> theirs = PeerGames(source);
    const std::vector<PeerGame> ours = PeerGames(written);
    // The source's texts in the character set the program chose for the file, as UTF-8.
    const PgnEncoding encoding = GuessPgnFileEncoding(source);
    const auto asRead = [encoding](const std::string& text) {
        std::string room;
        return PgnUtf8Text(PgnProgramText(encoding, text, room));
    };
    ASSERT_EQ(ours.size(), theirs.size());
    for (std::size_t n = 0; n < theirs.size(); ++n) {
        const PeerGame& source = theirs[n];
        const PeerGame& copy = ours[n];
        for (const auto& [name, value] : source.tags) {
            const auto found = copy.tags.find(name);
            ASSERT_NE(found, copy.tags.end()) << "game " << n + 1 << " lost " << name;
            if (c.notHeld != nullptr && name == c.notHeld)
                continue;
            // A value longer than the native field keeps its beginning.
            if (!Holds(name, value)) {
                EXPECT_EQ(found->second.substr(0, 3), value.substr(0, 3)) << "game " << n + 1;
                continue;
            }
            EXPECT_EQ(found->second, asRead(value)) << "game " << n + 1 << " " << name;
        }
        for (const auto& [name, value] : copy.tags)
            EXPECT_TRUE(source.tags.contains(name)) << "game " << n + 1 << " gained " << name;
        ASSERT_EQ(copy.comments.size(), source.comments.size()) << "game " << n + 1;
        for (std::size_t k = 0; k < source.comments.size(); ++k)
            EXPECT_EQ(copy.comments[k], asRead(source.comments[k])) << "game " << n + 1;
    }
}

const PeerCase kPeerCases[] = {
    {"gnuchess-book_book_1.02_first5000.pgn", "OpenedFile", &ExportOpenedFile},
    {"gnuchess-book_book_1.02_first5000.pgn", "NativeDatabase", &ExportThroughDatabase},
    {"pgn-extract_test_fischer.pgn", "OpenedFile", &ExportOpenedFile},
    {"pgn-extract_test_fischer.pgn", "NativeDatabase", &ExportThroughDatabase},
    {"pgn-extract_test_petrosian.pgn", "OpenedFile", &ExportOpenedFile},
    {"pgn-extract_test_petrosian.pgn", "NativeDatabase", &ExportThroughDatabase},
    {"scid_gtest_gameLatin1.pgn", "OpenedFile", &ExportOpenedFile},
    {"scid_gtest_gameLatin1.pgn", "NativeDatabase", &ExportThroughDatabase},
    {"scid_gtest_gameUTF8.pgn", "OpenedFile", &ExportOpenedFile},
    {"scid_gtest_gameUTF8.pgn", "NativeDatabase", &ExportThroughDatabase},
    // The puzzles' PlyCount counts the plies before their start position; their FEN values end
    // with move counters ("1 0") that a position written as FEN does not give back.
    {"pychess_mate_in_2.pgn", "OpenedFile", &ExportOpenedFile, "FEN"},
    {"pychess_mate_in_2.pgn", "NativeDatabase", &ExportThroughDatabase, "FEN"},
    {"gnuchess-book_book_1.02_first5000.pgn", "CopiedToNative", &CopyThroughDatabase},
    {"pgn-extract_test_fischer.pgn", "CopiedToNative", &CopyThroughDatabase},
    {"scid_gtest_gameLatin1.pgn", "CopiedToNative", &CopyThroughDatabase},
};

std::string PeerCaseName(const testing::TestParamInfo<PeerCase>& info) {
    std::string name;
    for (const char* c = info.param.fixture; *c != '.'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name + "_" + info.param.way;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PgnHeaderPeer, testing::ValuesIn(kPeerCases), PeerCaseName);

// The game of the PGN text written back: opened from text, or through a native database.
std::string WrittenBack(const std::string& text, bool throughDatabase,
                        const PgnWriteOptions& options = {}) {
    static int made = 0;
    const std::string name = "case" + std::to_string(++made) + ".pgn";
    const std::string source = (PgnScratchFolder() / name).string();
    WriteBytes(source, text);
    if (!throughDatabase) {
        FilePgn file;
        EXPECT_EQ(file.Open(source), FilePgn::kOpened);
        file.SetWriteOptions(options);
        RZGame game;
        file.ReadGame(1, game);
        std::string out;
        file.WriteGameToText(game, out);
        return out;
    }
    const std::filesystem::path folder = PgnScratchFolder() / (name + "_db");
    std::filesystem::create_directories(folder);
    const SString database((folder / "games.rzh").string().c_str());
    {
        FilePgn file;
        EXPECT_EQ(file.Open(source), FilePgn::kOpened);
        RzgDatabase db(database, true, false);
        PgnImporter importer;
        EXPECT_EQ(importer.Import(file, db), 0);
    }
    RzgDatabase db(database, false, false);
    PgnExporter exporter;
    exporter.SetOptions(options);
    const std::string target = (folder / "export.pgn").string();
    EXPECT_EQ(exporter.Export(db, target), PgnExporter::kExported);
    return ReadBytes(target);
}

// A comment whose "1/2-1/2" stands across the 79th column of its line.
std::string CommentAcrossTheLineEnd() {
    std::string comment;
    while (comment.size() < 67)
        comment += "word ";
    return comment + "1/2-1/2 was agreed later";
}

struct KeptCase {
    const char* name;
    std::string tags;   // tag lines of the source game
    std::string moves;  // its move text
    std::string kept;   // text the written game holds
    const char* absent; // text it does not hold
};

const KeptCase kKeptCases[] = {
    {"UnknownEventStaysUnknown", "[Event \"?\"]\n[Site \"Moscow\"]\n[Date \"1990.??.??\"]\n",
     "1. e4 *", "[Event \"?\"]\n[Site \"Moscow\"]\n[Date \"1990.??.??\"]\n", "[EventDate"},
    {"InitialWithoutDot", "[White \"Kasparov, G\"]\n", "1. e4 *", "[White \"Kasparov, G\"]\n",
     nullptr},
    {"NameWithApostrophes", "[Black \"Computer 'Kasparov's Gambit'\"]\n", "1. e4 *",
     "[Black \"Computer 'Kasparov's Gambit'\"]\n", nullptr},
    {"BackslashOutsideTheStandardEscaped", "[Annotator \"O\\'Brien\"]\n", "1. e4 *",
     "[Annotator \"O\\\\'Brien\"]\n", nullptr},
    {"Cp437ByteReadInTheDosCodePage", "[Site \"Br\x81ssel\"]\n", "1. e4 *",
     "[Site \"Br\xC3\xBCssel\"]\n", nullptr},
    {"NoPlyCountAdded", "[Event \"E\"]\n", "1. e4 e5 *", "\n\n1. e4 e5 *\n", "[PlyCount"},
    {"PlyCountKeptAsRead", "[Event \"E\"]\n[PlyCount \"17\"]\n", "1. e4 *", "[PlyCount \"17\"]\n",
     nullptr},
    // A FEN comes back with its halfmove clock as read.
    {"FenHalfmoveClockKeptAsRead",
     "[Event \"E\"]\n[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 7 40\"]\n", "40. e4 *",
     "[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 7 40\"]\n", nullptr},
    {"TeamCountryAloneAddsNoTeamName", "[Event \"E\"]\n[BlackTeamCountry \"GER\"]\n", "1. e4 *",
     "[BlackTeamCountry \"GER\"]\n", "[BlackTeam \""},
    {"TeamNameAloneAddsNoCountry", "[Event \"E\"]\n[WhiteTeam \"Germany\"]\n", "1. e4 *",
     "[WhiteTeam \"Germany\"]\n", "[WhiteTeamCountry"},
    {"LongCommentWrapsAtABlank", "[Event \"E\"]\n", "1. e4 {" + CommentAcrossTheLineEnd() + "} *",
     "\n1/2-1/2 was agreed later}", "\r"},
};

class PgnKeptTags : public testing::TestWithParam<std::tuple<KeptCase, bool>> {};

TEST_P(PgnKeptTags, WrittenBackAsRead) {
    const auto& [c, throughDatabase] = GetParam();
    const std::string out = WrittenBack(c.tags + "\n" + c.moves + "\n", throughDatabase);
    EXPECT_NE(out.find(c.kept), std::string::npos) << out;
    if (c.absent != nullptr)
        EXPECT_EQ(out.find(c.absent), std::string::npos) << out;
    EXPECT_EQ(out.find('\r'), std::string::npos);
    EXPECT_TRUE(IsUtf8(out));
}

INSTANTIATE_TEST_SUITE_P(Cases, PgnKeptTags,
                         testing::Combine(testing::ValuesIn(kKeptCases), testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_NativeDatabase" : "_OpenedFile");
                         });

class PgnExportOptions : public testing::TestWithParam<bool> {};

// Each export option brings back its rule: Event from Site, PlyCount on every game, the event
// date from the game's year, a dot after initials, CR LF line ends.
TEST_P(PgnExportOptions, ChangeTheTagsOnlyWhenChosen) {
    PgnWriteOptions options = PgnWriteOptions::FromStatus(
        PgnWriteOptions::kEventFromSiteBit | PgnWriteOptions::kPlyCountAlwaysBit |
        PgnWriteOptions::kCompleteDatesBit | PgnWriteOptions::kInitialsWithDotBit |
        PgnWriteOptions::kCrLfBit);
    const std::string out = WrittenBack("[Event \"?\"]\n[Site \"Moscow\"]\n[Date \"1990.??.??\"]\n"
                                        "[White \"Kasparov, G\"]\n\n1. e4 e5 *\n",
                                        GetParam(), options);
    for (const char* line :
         {"[Event \"Moscow\"]\r\n", "[White \"Kasparov, G.\"]\r\n", "[PlyCount \"2\"]\r\n",
          "[EventDate \"1990.??.??\"]\r\n", "\r\n1. e4 e5 *\r\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
}

INSTANTIATE_TEST_SUITE_P(Ways, PgnExportOptions, testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "NativeDatabase" : "OpenedFile");
});

} // namespace pgnheaderpeertest
