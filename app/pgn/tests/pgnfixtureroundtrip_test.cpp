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
#include "app/pgn/tests/pgngametext.h"
#include "app/pgn/tests/pgntesthelpers.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveline.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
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
#include <string_view>
#include <vector>

namespace pgnfixtureroundtriptest {

using pgngametext::Differences;
using pgngametext::GamesOfText;
using pgngametext::GameText;

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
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

// The game's start position keeps the FEN's half-move clock: read from the file, loaded from a
// native database (whose setup record has no field for it, the FEN tag kept as read gives it)
// and written from the position when no tag was kept.
TEST(PgnFenClock, TheStartPositionKeepsTheHalfMoveClockOfTheFen) {
    constexpr const char* kFen = "7k/3P4/7K/8/8/8/8/8 w - - 6 55";
    const std::string pgn = Copy("hostile/fen-clocks.pgn");
    FilePgn file;
    ASSERT_EQ(file.Open(pgn), FilePgn::kOpened);
    RZGame read;
    file.ReadGame(1, read);
    EXPECT_STREQ(read.body.setup.ToFen(kFenPieceLetters).GetStr(), kFen);
    read.header.tagTexts.tags.clear();
    std::string written;
    file.WriteGameToText(read, written);
    EXPECT_NE(written.find(std::string("[FEN \"") + kFen + "\"]"), std::string::npos) << written;

    const fs::path exported = ThroughNativeDatabase(pgn);
    RzgDatabase database(SString((exported.parent_path() / "games.rzh").string().c_str()), false,
                         false);
    RZGame loaded;
    ASSERT_EQ(database.LoadGame(1, &loaded, 0), 0);
    EXPECT_STREQ(loaded.body.setup.ToFen(kFenPieceLetters).GetStr(), kFen);
}

// A game set up in the program from a position (a FEN pasted, say).
void SetUpGame(RZGame& game, const char* fen) {
    SetupPosition setup(SString(fen), kFenPieceLetters);
    {
        GameCursor cursor(&game);
        cursor.SetupFromPosition(setup);
    }
    setup.Free();
}

struct SetUpClockCase {
    const char* name;
    const char* fen;
};

class PgnSetUpClock : public testing::TestWithParam<SetUpClockCase> {};

// A game set up in the program keeps its start position's half-move clock in a native database,
// appended and in place of another game, and the export writes it in the game's FEN tag. The
// setup record has no field for it: only a game whose clock is not 0 stores tag texts, so a
// database of games without one keeps no file of them, as before.
TEST_P(PgnSetUpClock, TheClockComesBackFromTheNativeDatabaseAndIsExported) {
    const SetUpClockCase& c = GetParam();
    const fs::path folder = PgnScratchFolder() / (std::string("setup-clock-") + c.name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    const SString path((folder / "games.rzh").string().c_str());
    {
        RzgDatabase database(path, true, false);
        RZGame standard;
        ASSERT_EQ(database.AppendGame(&standard), 0);
        RZGame appended;
        SetUpGame(appended, c.fen);
        ASSERT_EQ(database.AppendGame(&appended), 0);
        RZGame replacing;
        SetUpGame(replacing, c.fen);
        ASSERT_EQ(database.ReplaceGame(1, &replacing), 0);
    }
    const bool clock = !std::string_view(c.fen).ends_with(" 0 55");
    EXPECT_EQ(fs::exists(folder / "games.rzk"), clock);
    RzgDatabase database(path, false, false);
    for (const int n : {1, 2}) {
        RZGame loaded;
        ASSERT_EQ(database.LoadGame(n, &loaded, 0), 0);
        EXPECT_STREQ(loaded.body.setup.ToFen(kFenPieceLetters).GetStr(), c.fen) << "game " << n;
    }
    const std::string exported = (folder / "export.pgn").string();
    PgnExporter exporter;
    ASSERT_EQ(exporter.Export(database, exported), PgnExporter::kExported);
    const std::string text = ReadBytes(exported);
    const std::string tags = std::string("[SetUp \"1\"]\n[FEN \"") + c.fen + "\"]\n";
    const std::size_t first = text.find(tags);
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find(tags, first + 1), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, PgnSetUpClock,
    testing::Values(SetUpClockCase{"None", "7k/3P4/7K/8/8/8/8/8 w - - 0 55"},
                    SetUpClockCase{"OneWhiteToMove", "7k/3P4/7K/8/8/8/8/8 w - - 1 55"},
                    SetUpClockCase{"NinetyNineBlackToMove", "8/8/8/8/8/7k/3p4/7K b - - 99 55"}),
    [](const testing::TestParamInfo<SetUpClockCase>& info) {
        return std::string(info.param.name);
    });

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
    "hostile/nags.pgn",
    "hostile/null-moves.pgn",
    "hostile/sources.pgn",
    "hostile/sources-first-without.pgn",
    "hostile/tag-sections-without-moves.pgn",
    "hostile/tags.pgn",
    "peers/pgn-extract_alg-txt.pgn",
    "peers/pgn-extract_barnes-horton.pgn",
    "peers/pgn-extract_fools-mate-txt.pgn",
    "peers/pgn-extract_fools-mate.pgn",
    "peers/pgn-extract_najdorf.pgn",
    "peers/pgn-extract_nested-comment.pgn",
    "peers/pgn-extract_test-7.pgn",
    "peers/pgn-extract_test-C.pgn",
    "peers/pgn-extract_test-F-text.pgn",
    "peers/pgn-extract_test-F.pgn",
    "peers/pgn-extract_test-L1.pgn",
    "peers/pgn-extract_test-L2.pgn",
    "peers/pgn-extract_test-N.pgn",
    "peers/pgn-extract_test-P.pgn",
    "peers/pgn-extract_test-R.pgn",
    "peers/pgn-extract_test-Ta.pgn",
    "peers/pgn-extract_test-V.pgn",
    "peers/pgn-extract_test-a-txt.pgn",
    "peers/pgn-extract_test-addhashcode.pgn",
    "peers/pgn-extract_test-allownullmoves.pgn",
    "peers/pgn-extract_test-checkmate.pgn",
    "peers/pgn-extract_test-e.pgn",
    "peers/pgn-extract_test-evaluation.pgn",
    "peers/pgn-extract_test-f1.pgn",
    "peers/pgn-extract_test-f2.pgn",
    "peers/pgn-extract_test-fencomments.pgn",
    "peers/pgn-extract_test-fifty.pgn",
    "peers/pgn-extract_test-fixresulttags-in.pgn",
    "peers/pgn-extract_test-fuzzydepth.pgn",
    "peers/pgn-extract_test-hash.pgn",
    "peers/pgn-extract_test-long-line.pgn",
    "peers/pgn-extract_test-matchplylimit.pgn",
    "peers/pgn-extract_test-nobadresults.pgn",
    "peers/pgn-extract_test-nochecks.pgn",
    "peers/pgn-extract_test-nomovenumbers.pgn",
    "peers/pgn-extract_test-noresults.pgn",
    "peers/pgn-extract_test-notags.pgn",
    "peers/pgn-extract_test-o-txt.pgn",
    "peers/pgn-extract_test-plycount.pgn",
    "peers/pgn-extract_test-plylimit.pgn",
    "peers/pgn-extract_test-promotion-in.pgn",
    "peers/pgn-extract_test-repetition.pgn",
    "peers/pgn-extract_test-s.pgn",
    "peers/pgn-extract_test-selectonly.pgn",
    "peers/pgn-extract_test-setup-in.pgn",
    "peers/pgn-extract_test-splitvariants.pgn",
    "peers/pgn-extract_test-stalemate.pgn",
    "peers/pgn-extract_test-stopafter.pgn",
    "peers/pgn-extract_test-t.pgn",
    "peers/pgn-extract_test-ucE.pgn",
    "peers/pgn-extract_test-ucS.pgn",
    "peers/pgn-extract_test-ucW.pgn",
    "peers/pgn-extract_test-w.pgn",
    "peers/python-chess_antichess-programfox.pgn",
    "peers/python-chess_chessbase-empty-line.pgn",
    "peers/python-chess_cutechess-fischerrandom.pgn",
    "peers/python-chess_kasparov-deep-blue-1997.pgn",
    "peers/python-chess_molinari-bordais-1979.pgn",
    "peers/python-chess_nepomniachtchi-liren-game1.pgn",
    "peers/python-chess_stockfish-learning.pgn",
    "peers/python-chess_uci-moves.pgn",
    "peers/python-chess_utf8-bom.pgn",
    "peers/scalachess_FWWRC-first-games.pgn",
    "peers/scalachess_FWWRC-last-game.pgn",
};

// Files the reader takes whole that a game cannot hold as they are written: the comments
// between a move's NAGs become one comment after them.
constexpr const char* kReadOnlyFixtures[] = {
    "peers/pgn-extract_test-nagcomments.pgn",
};

// Files that are broken on purpose, each with the one token the reader cannot take as a move:
// it says so, naming the game, line and token, and the game keeps the token as comment text
// where it stood; everything else comes back.
struct BrokenFixture {
    const char* file;
    std::int64_t game;
    std::int64_t line;
    const char* token;
    const char* difference; // the one difference of the game written back from the file
};

const BrokenFixture kBrokenFixtures[] = {
    // pgn-extract's test of its error report: a king move after the mate that ends the game.
    {"peers/pgn-extract_test-r-txt.pgn", 1, 1, "Kf2",
     "game 1: move text differs at event 4: had \"move\", came back \"{Kf2}\""},
};

class PgnBrokenFixture : public testing::TestWithParam<BrokenFixture> {};

TEST_P(PgnBrokenFixture, TheTokenThatIsNoMoveIsSaidAndKeptAsText) {
    const BrokenFixture& broken = GetParam();
    const std::string pgn = Copy(broken.file);
    FilePgn file;
    ASSERT_EQ(file.Open(pgn), FilePgn::kOpened);
    RZGame game;
    file.ReadGame(static_cast<int>(broken.game), game);
    const std::vector<PgnReadMessage>& messages = file.Reader().Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].line, broken.line);
    EXPECT_EQ(messages[0].token, broken.token);
    EXPECT_EQ(messages[0].kind, PgnReadMessage::Kind::kCommentText);
    const std::vector<std::string> one = {broken.difference};
    EXPECT_EQ(FileDifferences(pgn, ThroughNativeDatabase(pgn)), one);
    EXPECT_EQ(FileDifferences(pgn, ThroughPgnDatabase(pgn)), one);
}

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
INSTANTIATE_TEST_SUITE_P(Broken, PgnBrokenFixture, testing::ValuesIn(kBrokenFixtures),
                         [](const testing::TestParamInfo<BrokenFixture>& info) {
                             return FixtureName({info.param.file, info.index});
                         });

} // namespace pgnfixtureroundtriptest
