// Round trips of PGN text: PGN to PGN and PGN through a native database back to PGN keep every
// tag value, comment and annotation the native format stores, a second round trip changes
// nothing, and pgn-extract reads what was written with the same tag values and no complaint.
// The fixtures hold escaped tag values, Round values the round byte cannot hold, a
// five-character ECO, comments that begin or end with numbers, clock, evaluation, square and
// arrow commands, and UTF-8 and Latin-1 text.
#include "app/pgn/filepgn.h"
#include "app/pgn/pgnexporter.h"
#include "app/pgn/pgnimporter.h"
#include "app/pgn/pgnreader.h"
#include "app/pgn/pgnwriter.h"
#include "app/pgn/tests/pgntesthelpers.h"

#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "common/testing/shellquote.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pgnroundtriptest {

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string FixturePath(const std::string& name) {
    return std::string(ARDENIX_TEST_DATA) + "/" + name;
}

// The fixture copied into the scratch folder (an opened file gets its index beside it).
std::string ScratchCopy(const std::string& name) {
    const std::string copy = (PgnScratchFolder() / name).string();
    WriteBytes(copy, ReadBytes(FixturePath(name)));
    return copy;
}

// Every game of the PGN file written again, one after the other.
std::string CopyOfFile(const std::string& path) {
    FilePgn file;
    EXPECT_EQ(file.Open(path), FilePgn::kOpened) << path;
    std::string out;
    for (int n = 1; n <= file.GetGameCount(); ++n) {
        RZGame game;
        file.ReadGame(n, game);
        std::string text;
        file.WriteGameToText(game, text);
        out += text;
    }
    return out;
}

// The text written to a scratch file of that name; its path.
std::string Scratch(const std::string& name, const std::string& bytes) {
    const std::string path = (PgnScratchFolder() / name).string();
    WriteBytes(path, bytes);
    return path;
}

// The PGN file imported into a new native database and exported again.
std::string CopyThroughDatabase(const std::string& path, const std::string& name) {
    const std::filesystem::path folder = PgnScratchFolder() / (name + "_db");
    std::filesystem::create_directories(folder);
    const SString database((folder / "games.rzh").string().c_str());
    {
        FilePgn file;
        EXPECT_EQ(file.Open(path), FilePgn::kOpened);
        RzgDatabase db(database, true, false);
        PgnImporter importer;
        EXPECT_EQ(importer.Import(file, db), 0);
    }
    RzgDatabase db(database, false, false);
    PgnExporter exporter;
    const std::string exported = (folder / "export.pgn").string();
    EXPECT_EQ(exporter.Export(db, exported), PgnExporter::kExported);
    return ReadBytes(exported);
}

// Output and error output of a command.
std::string RunCommand(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    char buffer[4096];
    std::size_t n = 0;
    while (pipe && (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
        text.append(buffer, n);
    return text;
}

// The tag lines of a PGN text, in order, with their line ends removed.
std::vector<std::string> TagLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > 1 && line[0] == '[' && std::isalpha(static_cast<unsigned char>(line[1])))
            lines.push_back(line);
        begin = end + 1;
    }
    return lines;
}

// True when the bytes are well-formed UTF-8.
bool IsUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80                    ? 1
                                   : lead >= 0xC2 && lead <= 0xDF ? 2
                                   : lead >= 0xE0 && lead <= 0xEF ? 3
                                   : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                  : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// The named fixture's copies: PGN to PGN, that copy copied again, and PGN through a native
// database to PGN.
struct Copies {
    std::string once;
    std::string twice;
    std::string throughDatabase;
};

const Copies& CopiesOf(const std::string& name) {
    static std::map<std::string, Copies> made;
    if (const auto found = made.find(name); found != made.end())
        return found->second;
    Copies copies;
    copies.once = CopyOfFile(ScratchCopy(name));
    copies.twice = CopyOfFile(Scratch("twice_" + name, copies.once));
    copies.throughDatabase = CopyThroughDatabase(ScratchCopy(name), name);
    return made.emplace(name, copies).first->second;
}

const char* const kFixtures[] = {"roundtrip_source.pgn", "roundtrip_utf8.pgn",
                                 "roundtrip_latin1.pgn"};

std::string FixtureTestName(const testing::TestParamInfo<const char*>& info) {
    std::string name;
    for (const char* c = info.param; *c != '.'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

class PgnRoundTripFixture : public testing::TestWithParam<const char*> {};

TEST_P(PgnRoundTripFixture, ASecondRoundTripChangesNothing) {
    const Copies& copies = CopiesOf(GetParam());
    EXPECT_EQ(copies.twice, copies.once);
}

TEST_P(PgnRoundTripFixture, TheNativeDatabaseGivesBackTheSameText) {
    const Copies& copies = CopiesOf(GetParam());
    EXPECT_EQ(copies.throughDatabase, copies.once);
}

// The text with every line end a blank, as a comment spread over lines reads, and no blank
// before a closing brace (a line may end just before one).
std::string OnOneLine(std::string text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n') {
            out += ' ';
        } else if (text[at] == '}' && !out.empty() && out.back() == ' ') {
            out.back() = '}';
        } else {
            out += text[at];
        }
    }
    return out;
}

TEST_P(PgnRoundTripFixture, EveryTagValueAndCommentOfTheFixtureIsWrittenBack) {
    // The fixtures give their tags and comments as the writer writes them: each comes back.
    // A byte that is no part of a UTF-8 character is written as its Latin-1 character.
    const std::string source = PgnUtf8Text(ReadBytes(FixturePath(GetParam())));
    const std::string written = OnOneLine(CopiesOf(GetParam()).once);
    const std::vector<std::string> lines = TagLines(CopiesOf(GetParam()).once);
    for (const std::string& line : TagLines(source))
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    for (std::size_t brace = source.find('{'); brace != std::string::npos;
         brace = source.find('{', brace + 1)) {
        const std::string comment = source.substr(brace, source.find('}', brace) + 1 - brace);
        EXPECT_NE(written.find(comment), std::string::npos) << comment;
    }
}

TEST_P(PgnRoundTripFixture, PgnExtractReadsTheCopyWithTheSameTagsAndNoComplaint) {
    const std::string path =
        Scratch(std::string("extract_") + GetParam(), CopiesOf(GetParam()).once);
    const std::string log = (PgnScratchFolder() / "extract.log").string();
    const std::string theirs = RunCommand("/usr/games/pgn-extract --nochecks -s -l" +
                                          ShellQuoted(log) + " " + ShellQuoted(path));
    EXPECT_EQ(ReadBytes(log), "") << GetParam();
    // pgn-extract writes the tags it read with its own escapes (in its own order): the same
    // lines.
    std::vector<std::string> theirLines = TagLines(theirs);
    std::vector<std::string> ourLines = TagLines(CopiesOf(GetParam()).once);
    std::sort(theirLines.begin(), theirLines.end());
    std::sort(ourLines.begin(), ourLines.end());
    EXPECT_EQ(theirLines, ourLines);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PgnRoundTripFixture, testing::ValuesIn(kFixtures),
                         FixtureTestName);

TEST(PgnRoundTripText, ALongCommentWithoutBlanksIsWrappedBetweenCharacters) {
    // A letter and 38 three-byte characters without a blank, on a line of their own: the
    // comment must be cut inside its text, where a byte count cuts a character.
    std::string comment = "a";
    for (int i = 0; i < 38; ++i)
        comment += "\xE4\xB8\x80";
    FilePgn file;
    file.OpenText("[Event \"E\"]\n\n1. e4\n{" + comment + "}\n*\n");
    RZGame game;
    file.ReadGame(1, game);
    std::string out;
    file.WriteGameToText(game, out);
    EXPECT_TRUE(IsUtf8(out)) << out;
}

class PgnLongestComment : public testing::TestWithParam<const char*> {};

// A comment longer than the longest text is cut, whichever byte the cut falls on, before a
// character that does not fit whole.
TEST_P(PgnLongestComment, IsCutBetweenCharacters) {
    std::string comment = GetParam();
    while (comment.size() < StringMaxLength + 1000)
        comment += "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 ";
    FilePgn file;
    file.OpenText("[Event \"E\"]\n\n1. e4 {" + comment + "} *\n");
    RZGame game;
    file.ReadGame(1, game);
    std::string out;
    file.WriteGameToText(game, out);
    EXPECT_GT(out.size(), StringMaxLength - 1000u);
    EXPECT_TRUE(IsUtf8(out));
}

INSTANTIATE_TEST_SUITE_P(Starts, PgnLongestComment, testing::Values("", "a"), [](const auto& info) {
    return std::string(*info.param == '\0' ? "Even" : "Odd");
});

TEST(PgnRoundTripText, AUtf8FileStaysUtf8) {
    const Copies& copies = CopiesOf("roundtrip_utf8.pgn");
    EXPECT_TRUE(IsUtf8(copies.once));
    EXPECT_TRUE(IsUtf8(copies.throughDatabase));
}

struct EscapeCase {
    const char* name;
    const char* line;  // a tag line as a file holds it
    const char* value; // the value read
    bool asRead;       // the value is written with the line's escapes
};

const EscapeCase kEscapeCases[] = {
    {"EscapedQuotes", R"([Event "The \"Big\" Open"])", R"(The "Big" Open)", true},
    {"EscapedBackslashes", R"([Site "C:\\games\\"])", R"(C:\games\)", true},
    {"UnescapedTrailingBackslashOfOlderFiles", R"([Site "op 91\"])", R"(op 91\)", false},
    // A backslash before another character is read as written and written escaped, as the
    // standard asks: "93\03" of a real file comes back as "93\\03".
    {"BackslashBeforeAnotherCharacterStays", R"([Site "a\b"])", R"(a\b)", false},
    {"BackslashOfARealFileEscaped", R"([Site "01, New York op 93\\03"])",
     R"(01, New York op 93\03)", true},
    {"EscapeOutsideTheStandardOfAnApostrophe", R"([Site "O\'Brien \"Jr\""])", R"(O\'Brien "Jr")",
     false},
    {"PlainValue", R"([Site "Wijk aan Zee"])", "Wijk aan Zee", true},
};

class PgnTagEscapes : public testing::TestWithParam<EscapeCase> {};

TEST_P(PgnTagEscapes, ReadAsTheCharactersTheyStandFor) {
    std::string room;
    EXPECT_EQ(PgnReader::ReadTagValue(GetParam().line, room), GetParam().value);
}

TEST_P(PgnTagEscapes, WrittenBackEscaped) {
    std::string out;
    AppendEscapedTagValue(out, GetParam().value);
    std::string room;
    EXPECT_EQ(PgnReader::ReadTagValue("[Site \"" + out + "\"]", room), GetParam().value);
    if (GetParam().asRead)
        EXPECT_EQ(out, PgnReader::ExtractTagValue(GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(Cases, PgnTagEscapes, testing::ValuesIn(kEscapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first game of a PGN text and its text written again.
struct WrittenGame {
    explicit WrittenGame(const std::string& tags) {
        file.OpenText(tags + "\n1. e4 *\n");
        file.ReadGame(1, game);
    }
    std::string Text() {
        std::string out;
        file.WriteGameToText(game, out);
        return out;
    }
    FilePgn file;
    RZGame game;
};

struct RoundCase {
    const char* name;
    const char* value;
    int round; // the round byte
    int subRound;
};

const RoundCase kRoundCases[] = {
    {"Plain", "3", 3, 0},       {"WithSubRound", "3.1", 3, 1}, {"LeadingZero", "08", 8, 0},
    {"RoundZero", "0.9", 0, 9}, {"UnknownRound", "?.3", 0, 3}, {"PastTheByte", "257", 0, 0},
    {"AYear", "1993", 0, 0},    {"NotApplicable", "-", 0, 0},
};

class PgnRoundValues : public testing::TestWithParam<RoundCase> {};

TEST_P(PgnRoundValues, StoredWhereTheFieldsCanAndWrittenBackAsRead) {
    const RoundCase& c = GetParam();
    WrittenGame read(std::string("[Round \"") + c.value + "\"]\n");
    EXPECT_EQ(read.game.header.GetRound(), c.round);
    EXPECT_EQ(read.game.header.GetSubRound(), c.subRound);
    EXPECT_NE(read.Text().find(std::string("[Round \"") + c.value + "\"]"), std::string::npos)
        << read.Text();
}

INSTANTIATE_TEST_SUITE_P(Cases, PgnRoundValues, testing::ValuesIn(kRoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PgnKeptTagTexts, AnEditedRoundOrEcoIsWrittenFromTheFields) {
    WrittenGame read("[Round \"1993\"]\n[ECO \"E04b\"]\n");
    EXPECT_NE(read.Text().find("[ECO \"E04b\"]"), std::string::npos) << read.Text();
    read.game.header.SetRound(5);
    read.game.header.SetEcoWord(0);
    EXPECT_NE(read.Text().find("[Round \"5\"]"), std::string::npos) << read.Text();
    EXPECT_EQ(read.Text().find("[ECO"), std::string::npos) << read.Text();
}

struct CutCase {
    const char* name;
    const char* white; // the White tag's value
    const char* last;  // the last name stored
    const char* first; // the first name stored
};

const CutCase kCutCases[] = {
    // 13 two-byte letters and a blank: the 30-byte field ends inside the 15th letter.
    {"Utf8LastNameCutBeforeASplitLetter",
     "\xD0\x90\xD0\x91\xD0\x92\xD0\x93\xD0\x94\xD0\x95\xD0\x96 "
     "\xD0\x90\xD0\x91\xD0\x92\xD0\x93\xD0\x94\xD0\x95\xD0\x96\xD0\x97",
     "\xD0\x90\xD0\x91\xD0\x92\xD0\x93\xD0\x94\xD0\x95\xD0\x96 "
     "\xD0\x90\xD0\x91\xD0\x92\xD0\x93\xD0\x94\xD0\x95\xD0\x96",
     ""},
    // "Vladimir V(" is 11 bytes: the 20-byte field ends inside the fifth Cyrillic letter.
    {"Utf8FirstNameCutBeforeASplitLetter",
     "Kramnik, Vladimir V(\xD0\x92\xD0\xBB\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBC)", "Kramnik",
     "Vladimir V(\xD0\x92\xD0\xBB\xD0\xB0\xD0\xB4"},
    {"NoBlankBeforeTheCut", "Abcdefghijklmnopqrstuvwxyzabc defg", "Abcdefghijklmnopqrstuvwxyzabc",
     ""},
    {"Latin1BytesCutAnywhere", "Zo\xEB Zo\xEB Zo\xEB Zo\xEB Zo\xEB Zo\xEB Zo\xEB Zo\xEB",
     "Zo\xEB Zo\xEB Zo\xEB Zo\xEB Zo\xEB Zo\xEB Zo\xEB Zo", ""},
};

class PgnNameCuts : public testing::TestWithParam<CutCase> {};

TEST_P(PgnNameCuts, NamesAreCutOnACharacterBoundaryWithoutTrailingBlanks) {
    const CutCase& c = GetParam();
    WrittenGame read(std::string("[White \"") + c.white + "\"]\n");
    EXPECT_STREQ(read.game.header.whitePlayer.GetLastName().GetStr(), c.last);
    EXPECT_STREQ(read.game.header.whitePlayer.GetFirstName().GetStr(), c.first);
    // The fields keep the cut name, and the whole value is written back as UTF-8 (Latin-1
    // bytes as their characters); a name in UTF-8 reads back the same fields.
    const std::string name = c.white;
    EXPECT_NE(read.Text().find("[White \"" + PgnUtf8Text(name) + "\"]"), std::string::npos)
        << read.Text();
    if (PgnUtf8Text(name) != name)
        return;
    WrittenGame again(read.Text().substr(0, read.Text().find("\n\n") + 1));
    EXPECT_STREQ(again.game.header.whitePlayer.GetLastName().GetStr(), c.last);
    EXPECT_STREQ(again.game.header.whitePlayer.GetFirstName().GetStr(), c.first);
}

INSTANTIATE_TEST_SUITE_P(Cases, PgnNameCuts, testing::ValuesIn(kCutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PgnLongTagLines, ATagLineLongerThanTheWindowKeepsItsGameWhole) {
    std::string event;
    for (int i = 0; i < 12; ++i)
        event += "Long event name ";
    const std::string text =
        "[Event \"" + event + "\"]\n[Opening \"" + event +
        "\"]\n[Site \"Somewhere\"]\n[White \"A\"]\n[Black \"B\"]\n"
        "[Result \"1-0\"]\n\n1. e4 e5 1-0\n\n[Event \"Second\"]\n[White \"C\"]\n"
        "[Result \"0-1\"]\n\n1. d4 0-1\n";
    ASSERT_GT(event.size(), 127u);
    FilePgn file;
    file.OpenText(text);
    ASSERT_EQ(file.GetGameCount(), 2);
    RZGame game;
    file.ReadGame(1, game);
    EXPECT_TRUE(event.starts_with(game.header.tournament.Title.GetStr()));
    EXPECT_STREQ(game.header.tournament.Place.GetStr(), "Somewhere");
    EXPECT_STREQ(game.header.blackPlayer.GetLastName().GetStr(), "B");
    EXPECT_EQ(game.body.mainLine.count, 2);
    EXPECT_EQ(game.header.GetResult(), 2);
}

struct NativeCutCase {
    const char* name;
    const char* white; // the White tag's value, longer than the native record keeps
};

// The native record keeps 29 bytes of a last name, 39 of a title, 29 of a place.
const NativeCutCase kNativeCutCases[] = {
    {"Utf8LastNameCutBeforeASplitLetter",
     "\xD0\x90\xD0\x91\xD0\x92\xD0\x93\xD0\x94\xD0\x95\xD0\x96\xD0\x97"
     "\xD0\x90\xD0\x91\xD0\x92\xD0\x93\xD0\x94\xD0\x95\xD0\x96"},
    {"NoBlankBeforeTheCut", "Abcdefghijklmnopqrstuvwxyzab cd"},
    {"LongFirstName", "Kramnik, Vladimir Borisovich Alexandrovich"},
};

class PgnNativeNameCuts : public testing::TestWithParam<NativeCutCase> {};

// The whole value is kept beside the cut fields and written back whole, again after a second
// copy.
TEST_P(PgnNativeNameCuts, AValueLongerThanItsFieldComesBackWhole) {
    const NativeCutCase& c = GetParam();
    const std::string site = "Palma de Mallorca (GMA) 49/649";
    const std::string event = "Interzonal Tournament of the World Championship";
    const std::string path =
        Scratch(std::string("cut_") + c.name + ".pgn", "[Event \"" + event + "\"]\n[Site \"" +
                                                           site + "\"]\n[White \"" + c.white +
                                                           "\"]\n[Black \"B\"]\n\n1. e4 *\n");
    const std::string once = CopyThroughDatabase(path, std::string("cut_") + c.name);
    EXPECT_NE(once.find(std::string("[White \"") + c.white + "\"]"), std::string::npos) << once;
    EXPECT_NE(once.find("[Site \"" + site + "\"]"), std::string::npos) << once;
    EXPECT_NE(once.find("[Event \"" + event + "\"]"), std::string::npos) << once;
    const std::string twice =
        CopyThroughDatabase(Scratch(std::string("cut_again_") + c.name + ".pgn", once),
                            std::string("cut_again_") + c.name);
    EXPECT_EQ(twice, once);
}

INSTANTIATE_TEST_SUITE_P(Cases, PgnNativeNameCuts, testing::ValuesIn(kNativeCutCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace pgnroundtriptest
