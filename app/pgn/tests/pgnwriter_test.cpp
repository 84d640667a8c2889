// The PGN writer: byte-exact text of small games, and every fixture written back re-read by
// pgn-extract without errors and with the same moves, and by our reader to the same games.
#include "app/pgn/filepgn.h"
#include "app/pgn/pgnwriter.h"
#include "app/pgn/tests/pgntesthelpers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "app/chess/evalscore.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/rzplayer.h"
#include "app/chess/rzteam.h"
#include "app/core/data/boardmarks.h"
#include "app/core/dates/packeddate.h"
#include "app/core/texts/symbolcharacters.h"
#include "common/testing/shellquote.h"

namespace {

// Output and error output of a command.
std::string WriterRun(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    char buffer[4096];
    std::size_t n = 0;
    while (pipe && (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
        text.append(buffer, n);
    return text;
}

std::string WriteFirstGame(const std::string& text, bool sevenBit = false) {
    FilePgn file;
    file.OpenText(text);
    file.SetSevenBitAscii(sevenBit);
    RZGame game;
    file.ReadGame(1, game);
    std::string out;
    file.WriteGameToText(game, out);
    return out;
}

// The move text of a one-move game from a set-up position, as written.
std::string WrittenMove(const char* fen, const char* move) {
    const std::string out = WriteFirstGame(std::string("[Event \"E\"]\n[FEN \"") + fen +
                                           "\"]\n[SetUp \"1\"]\n\n1. " + move + " *\n");
    const std::size_t begin = out.find("\n\n") + 2;
    return out.substr(begin, out.find(" *", begin) - begin);
}

// Check and mate signs: a king in check that can step away, take the checker or have the
// check blocked gets "+"; a king whose every step is attacked, the squares behind it on the
// checking line included, gets "#".
TEST(PgnWriterText, CheckAndMateSigns) {
    const struct {
        const char* fen;
        const char* move;
        const char* written;
    } cases[] = {
        {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "Ra8", "1. Ra8#"},
        {"6k1/5pp1/8/8/8/8/8/R5K1 w - - 0 1", "Ra8", "1. Ra8+"},
        {"7k/6pp/8/8/8/8/8/R5K1 w - - 0 1", "Ra8", "1. Ra8#"},
        {"6k1/5ppp/8/8/1b6/8/8/R5K1 w - - 0 1", "Ra8", "1. Ra8+"},
        {"6k1/5ppp/1n6/8/8/8/8/R5K1 w - - 0 1", "Ra8", "1. Ra8+"},
        {"6k1/5p1p/6p1/8/8/8/8/R5K1 w - - 0 1", "Ra8", "1. Ra8+"},
        {"k7/8/1K6/8/8/8/8/7R w - - 0 1", "Rh8", "1. Rh8#"},
        {"k7/8/2K5/8/8/8/8/7R w - - 0 1", "Rh8", "1. Rh8+"},
        {"1k6/8/1K6/8/8/8/8/7R w - - 0 1", "Rh8", "1. Rh8#"},
        {"k7/1R6/8/8/8/8/8/6K1 w - - 0 1", "Rb8", "1. Rb8+"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrittenMove(c.fen, c.move), c.written) << c.fen;
}

// The node of the move between two squares named like "e2", completed from the position, which
// it is then played on.
MoveNode PlayedNode(Position& position, const char* from, const char* to) {
    MoveNode node;
    node.from = static_cast<std::uint8_t>((from[0] - 'a') * 8 + from[1] - '1');
    node.to = static_cast<std::uint8_t>((to[0] - 'a') * 8 + to[1] - '1');
    Position::CompleteMove(position, node);
    position.DoMove(node);
    return node;
}

// A variation that reaches beyond ply 600 is written from its real positions: its check sign
// comes from the board on which its moves were played.
TEST(PgnWriterText, VariationsBeyondPly600KeepTheirPosition) {
    RZGame game;
    std::unique_ptr<Position> position(game.body.setup.position->Clone());
    static constexpr const char* kShuffle[4][2] = {
        {"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}};
    for (int ply = 0; ply < 599; ++ply)
        game.body.mainLine.Append(
            PlayedNode(*position, kShuffle[ply % 4][0], kShuffle[ply % 4][1]));
    MoveLine variation;
    std::unique_ptr<Position> branch(position->Clone());
    static constexpr const char* kVariation[4][2] = {
        {"d7", "d6"}, {"e2", "e4"}, {"a7", "a6"}, {"f1", "b5"}};
    for (const auto& move : kVariation)
        variation.Append(PlayedNode(*branch, move[0], move[1]));
    game.body.mainLine.Append(PlayedNode(*position, "f6", "g8"));
    ASSERT_EQ(game.body.mainLine.At(599).AddVariation(variation), 0);
    PgnWriter writer;
    const std::string out = writer.WriteGame(game);
    EXPECT_NE(out.find("(300... d6 301. e4 a6 302. Bb5+)"), std::string::npos) << out;
}

TEST(PgnWriterText, GameWithoutMovesAndResult) {
    EXPECT_EQ(WriteFirstGame("[Event \"E\"]\n[White \"Kasparov, G\"]\n[Black \"B\"]\n\n*\n"),
              "[Event \"E\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n"
              "[White \"Kasparov, G\"]\n[Black \"B\"]\n[Result \"*\"]\n\n *\n\n");
}

TEST(PgnWriterText, NumbersAfterCommentsAndVariationsAndSymbols) {
    const std::string text =
        "[Event \"E\"]\n[Site \"S\"]\n[Date \"1999.01.??\"]\n[Round \"0.2\"]\n[White \"W\"]\n"
        "[Black \"B\"]\n[Result \"1-0\"]\n[ECO \"C20\"]\n[WhiteElo \"2500\"]\n\n"
        "{Start} 1. e4 {King's pawn} e5 2. Nf3 $1 (2. f4 exf4) 2... Nc6 $14 1-0\n";
    EXPECT_EQ(WriteFirstGame(text),
              "[Event \"E\"]\n[Site \"S\"]\n[Date \"1999.01.??\"]\n[Round \"0.2\"]\n"
              "[White \"W\"]\n[Black \"B\"]\n[Result \"1-0\"]\n[ECO \"C20\"]\n"
              "[WhiteElo \"2500\"]\n\n"
              "{Start} 1. e4 {King's pawn} e5 2. Nf3 $1 (2. f4 exf4) 2... Nc6 $14 1-0\n\n");
}

// A long comment is wrapped at blanks within the line; a word longer than a line stands on a
// line of its own, whole.
TEST(PgnWriterText, LongCommentsAreWrappedWithinTheLine) {
    std::string comment;
    for (int i = 0; i < 40; ++i)
        comment += "word" + std::to_string(i) + ", ";
    comment += std::string(100, 'x');
    const std::string out = WriteFirstGame(
        "[Event \"E\"]\n[White \"W\"]\n[Black \"B\"]\n\n1. e4 {" + comment + "} *\n");
    std::size_t begin = 0;
    while (begin < out.size()) {
        const std::size_t end = out.find('\n', begin);
        ASSERT_NE(end, std::string::npos);
        const std::string line = out.substr(begin, end - begin);
        if (line.find(' ') != std::string::npos)
            EXPECT_LE(line.size(), 79u) << line;
        begin = end + 1;
    }
    EXPECT_NE(out.find("word39,"), std::string::npos);
    EXPECT_NE(out.find("\n" + std::string(100, 'x') + "\n"), std::string::npos) << out;
}

// A "[%" command is one word of its comment: a line is never broken inside it, wherever the
// comment puts it on the line.
TEST(PgnWriterText, NoLineIsBrokenInsideACommand) {
    for (int words = 0; words < 30; ++words) {
        std::string comment;
        for (int i = 0; i < words; ++i)
            comment += "w" + std::to_string(i) + " ";
        comment += "[%clk 0:01:02] [%cal Ge2e4,Rd2d4] after";
        const std::string out = WriteFirstGame(
            "[Event \"E\"]\n[White \"W\"]\n[Black \"B\"]\n\n1. e4 {" + comment + "} *\n");
        SCOPED_TRACE(out);
        EXPECT_NE(out.find("[%clk 0:01:02]"), std::string::npos);
        EXPECT_NE(out.find("[%cal Ge2e4,Rd2d4]"), std::string::npos);
        std::size_t begin = 0;
        while (begin < out.size()) {
            const std::size_t end = out.find('\n', begin);
            ASSERT_NE(end, std::string::npos);
            EXPECT_LE(end - begin, 79u);
            begin = end + 1;
        }
    }
}

// The origin is written only where another piece of the kind has a legal move to the target: a
// piece pinned to its king is none (the PGN standard's rule), for either side.
TEST(PgnWriterText, MovesAreDisambiguatedAmongLegalMovesOnly) {
    const struct {
        const char* fen;
        const char* move;
        const char* written;
    } kCases[] = {
        // Black's knight on c6 is pinned by the bishop on b5: Ng8-e7 needs no origin.
        {"r1bqkbnr/ppp2ppp/2n5/1B1pp3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 1 4", "1... Nge7",
         "4... Ne7"},
        // The same knights without the pin: both reach e7.
        {"r1bqkbnr/ppp2ppp/2n5/3pp3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 4", "1... Nge7",
         "4... Nge7"},
        // White's mirror: the knight on c3 is pinned by the bishop on b4.
        {"rnbqk1nr/pppp1ppp/8/4p3/1b6/2N5/PPP2PPP/R1BQKBNR w KQkq - 2 3", "Nge2", "3. Ne2"},
        {"rnbqkbnr/pppp1ppp/8/4p3/8/2N5/PPP2PPP/R1BQKBNR w KQkq - 2 3", "Nge2", "3. Nge2"},
        // A rook pinned along a diagonal: of the rooks on d1 and d5 only one may go to d3.
        {"b3k3/8/8/3R4/8/8/8/3R3K w - - 0 1", "R1d3", "1. Rd3"},
        {"4k3/8/8/3R4/8/8/8/3R3K w - - 0 1", "R1d3", "1. R1d3"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(WrittenMove(c.fen, c.move), c.written) << c.fen;
}

TEST(PgnWriterText, Dates) {
    EXPECT_EQ(PgnDateToText(0), "????.??.??");
    EXPECT_EQ(PgnDateToText(1980 << 9 | 3 << 5 | 7), "1980.03.07");
}

struct SymbolCase {
    const char* name;
    const char* text;
    bool utf8; // the text goes into a UTF-8 file
    const char* written;
};

const SymbolCase kSymbolCases[] = {
    {"ControlRangeSymbols", "a\x04z\x8D Br\x81ssel", false, "a#zx Br\\/ssel"},
    {"Latin1CharactersStay", "\xB1 \xD7 \xDE \xA3 \xF7", false, "\xB1 \xD7 \xDE \xA3 \xF7"},
    {"Utf8CharactersStayWithoutTheFlag", "\xC3\x84 \xD0\xAF \xC3\x97", false,
     "\xC3\x84 \xD0\xAF \xC3\x97"},
    {"Utf8CharactersStayWithTheFlag", "\xC3\x84 \xD0\xAF", true, "\xC3\x84 \xD0\xAF"},
    {"LoneHighByteInAUtf8FileIsASymbol", "a\xB1z \xD7", true, "a+/-z ><"},
    {"SymbolAfterAUtf8Character", "\xC3\xA4\x84", false, "\xC3\xA4<=>"},
};

class PgnWriterSymbols : public testing::TestWithParam<SymbolCase> {};

TEST_P(PgnWriterSymbols, OnlyTheProgramsSymbolCharactersAreReplaced) {
    const SymbolCase& c = GetParam();
    EXPECT_EQ(SymbolsToAscii(c.text, c.utf8), c.written);
}

INSTANTIATE_TEST_SUITE_P(Cases, PgnWriterSymbols, testing::ValuesIn(kSymbolCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PgnWriterText, ConditionalTagsInTheirOrderReadBackTheSame) {
    const std::string text =
        "[Event \"E\"]\r\n[Site \"S\"]\r\n[Date \"2001.??.??\"]\r\n[Round \"3\"]\r\n"
        "[White \"W\"]\r\n[Black \"B\"]\r\n[Result \"*\"]\r\n[Annotator \"Ann\"]\r\n"
        "[PlyCount \"1\"]\r\n[EventDate \"2001.??.??\"]\r\n[EventType \"swiss (blitz)\"]\r\n"
        "[EventRounds \"9\"]\r\n[EventCountry \"NED\"]\r\n[EventCategory \"12\"]\r\n"
        "[Source \"Magazine\"]\r\n[SourceDate \"2001.02.03\"]\r\n[WhiteTeam \"Westend III\"]\r\n"
        "[BlackTeam \"Germany\"]\r\n[BlackTeamCountry \"GER\"]\r\n"
        "[TimeControl \"40/7200:3600\"]\r\n\r\n1. e4 *\r\n\r\n";
    std::string written = text;
    std::erase(written, '\r');
    EXPECT_EQ(WriteFirstGame(text), written);
}

TEST(PgnWriterText, TeamsAndPlayers) {
    RZTeam team(SString("Westend"), 3);
    EXPECT_EQ(PgnWriter::FormatTeam(team), "Westend III");
    team.SetNumber(1);
    EXPECT_EQ(PgnWriter::FormatTeam(team), "Westend");
    team.SetName(SString());
    team.SetNumber(2);
    EXPECT_EQ(PgnWriter::FormatTeam(team), "II");
}

TEST(PgnWriterText, NullMovesAndTheVariantTag) {
    const std::string out = WriteFirstGame("[Event \"E\"]\n[White \"W\"]\n[Black \"B\"]\n"
                                           "[Variant \"giveaway\"]\n\n1. e4 -- 2. d4 *\n");
    EXPECT_NE(out.find("[Annotator"), 0u);
    EXPECT_NE(out.find("[Variant \"giveaway\"]\n\n"), std::string::npos) << out;
    EXPECT_NE(out.find("1. e4 -- 2. d4 *"), std::string::npos) << out;
}

struct SevenBitCase {
    const char* name;
    bool sevenBit;
    const char* value;   // tag value and comment as read
    const char* tag;     // the value written
    const char* comment; // the comment written
};

const SevenBitCase kSevenBitCases[] = {
    // A file that is not UTF-8 is read in the character set its bytes show (here the DOS code
    // page: "\x81" is "\u00FC"), so its high bytes are characters, never the program's symbols.
    {"OffKeepsTheCharactersOfTheFile", false, "Br\x81ssel \xC4\x8A",
     "Br\xC3\xBCssel \xE2\x94\x80\xC3\xA8", "Br\xC3\xBCssel \xE2\x94\x80\xC3\xA8"},
    {"OnKeepsTheCharactersOfTheFile", true, "Br\x81ssel \xC4\x8A\x96",
     "Br\xC3\xBCssel \xE2\x94\x80\xC3\xA8\xC3\xBB", "Br\xC3\xBCssel \xE2\x94\x80\xC3\xA8\xC3\xBB"},
    {"OnKeepsUtf8CharactersWithoutAByteOrderMark", true, "M\xC3\xBCller", "M\xC3\xBCller",
     "M\xC3\xBCller"},
    {"OnKeepsAThreeByteCharacter", true, "5 \xE2\x82\xAC", "5 \xE2\x82\xAC", "5 \xE2\x82\xAC"},
    {"OnKeepsAFourByteCharacter", true, "Smile \xF0\x9F\x98\x80", "Smile \xF0\x9F\x98\x80",
     "Smile \xF0\x9F\x98\x80"},
};

TEST(PgnWriterText, AUtf8FileKeepsItsCharactersWithTheSevenBitSetting) {
    const std::string out =
        WriteFirstGame("\xEF\xBB\xBF[Event \"M\xC3\xBCller \xB1\"]\n[White \"W\"]\n"
                       "[Black \"B\"]\n\n1. e4 {M\xC3\xBCller \xB1} *\n",
                       true);
    EXPECT_NE(out.find("[Event \"M\xC3\xBCller +/-\"]"), std::string::npos) << out;
    EXPECT_NE(out.find("{M\xC3\xBCller +/-}"), std::string::npos) << out;
}

class PgnWriterSevenBit : public testing::TestWithParam<SevenBitCase> {};

TEST_P(PgnWriterSevenBit, TagsAndComments) {
    const SevenBitCase& c = GetParam();
    const std::string out =
        WriteFirstGame(std::string("[Event \"") + c.value +
                           "\"]\n[White \"W\"]\n[Black \"B\"]\n\n1. e4 {" + c.value + "} *\n",
                       c.sevenBit);
    EXPECT_NE(out.find(std::string("[Event \"") + c.tag + "\"]"), std::string::npos) << out;
    EXPECT_NE(out.find(std::string("{") + c.comment + "}"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Cases, PgnWriterSevenBit, testing::ValuesIn(kSevenBitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PgnWriterText, HighSymbolReplacements) {
    std::string text = "\x80\x8A\x8C\x8D\x8E\x8F\x96\x97\x9A\x9C\x9F\xA1\xA2\xA7\xB4\xB6\xB7\xB8"
                       "\xBF\xC0\xFF";
    ReplaceHighSymbols(text);
    EXPECT_EQ(text, " SOx+=--soY!KP'P.,?\xC0\xFF");
}

// A game of one move whose annotations carry an evaluation, a time, squares and arrows.
RZGame AnnotatedGame() {
    FilePgn file;
    file.OpenText("[Event \"E\"]\n[White \"W\"]\n[Black \"B\"]\n\n1. e4 {Good move} *\n");
    RZGame game;
    file.ReadGame(1, game);
    MoveAnnoBlock* block = GameCursor(&game).GetMove(0).GetAnnotations();
    EvalScore eval;
    eval.kind = 0;
    eval.value = 35;
    eval.depth = 12;
    block->SetEngineEval(eval);
    PackedTime time;
    time.SetFields(0, 1, 5, 0);
    block->SetTime(static_cast<std::int32_t>(time.GetWord()));
    SquareList squares;
    squares.Add({3, 0});
    squares.Add({1, 63});
    block->SetColoredSquares(squares.GetText());
    ArrowList arrows;
    arrows.Add({1, 33, 35}); // e2 to e4: squares are file * 8 + rank
    block->SetArrows(arrows.GetText());
    return game;
}

TEST(PgnWriterCommands, AnnotationsBecomeCommandsOrPlainText) {
    RZGame game = AnnotatedGame();
    FilePgn file;
    std::string out;
    file.WriteGameToText(game, out);
    EXPECT_NE(out.find("1. e4 {[%eval 35,12] [%emt 0:01:05] [%csl Ra1,Gh8] [%cal Ge2e4] Good move} "
                       "*\n"),
              std::string::npos)
        << out;
    file.SetCommentCommands(false);
    file.WriteGameToText(game, out);
    EXPECT_NE(out.find("1. e4 {0.35/12 65 Good move} *"), std::string::npos) << out;
}

TEST(PgnWriterCommands, MateScores) {
    RZGame game = AnnotatedGame();
    MoveAnnoBlock* block = GameCursor(&game).GetMove(0).GetAnnotations();
    block->RemoveKinds(-1);
    EvalScore mate;
    mate.kind = 1;
    mate.value = 3;
    mate.depth = 20;
    block->SetEngineEval(mate);
    FilePgn file;
    std::string out;
    file.WriteGameToText(game, out);
    EXPECT_NE(out.find("1. e4 {[%eval 32762,20]} *"), std::string::npos) << out;
    mate.value = -3;
    block->SetEngineEval(mate);
    file.WriteGameToText(game, out);
    EXPECT_NE(out.find("1. e4 {[%eval -32761,20]} *"), std::string::npos) << out;
}

class PgnWriterRoundTrip : public testing::TestWithParam<const char*> {};

TEST_P(PgnWriterRoundTrip, WrittenBackEveryGameReReadsEqual) {
    const std::string path = PgnFixtureCopy(GetParam());
    FilePgn original;
    ASSERT_EQ(original.Open(path), FilePgn::kOpened);
    std::string written;
    for (int n = 1; n <= original.GetGameCount(); ++n) {
        RZGame game;
        original.ReadGame(n, game);
        std::string text;
        ASSERT_EQ(original.WriteGameToText(game, text), 0);
        written += text;
    }
    const std::string name = (PgnScratchFolder() / "roundtrip.pgn").string();
    std::ofstream(name, std::ios::binary | std::ios::trunc) << written;
    const std::string options = " -Wuci --novars --nocomments --nonags --notags -s ";
    // Empty lines left out: pgn-extract spaces some games of its output differently.
    const std::string theirs = WriterRun("/usr/games/pgn-extract" + options + ShellQuoted(path) +
                                         " 2>/dev/null | grep -av '^$'");
    const std::string ours = WriterRun("/usr/games/pgn-extract" + options + ShellQuoted(name) +
                                       " 2>/dev/null | grep -av '^$'");
    // pgn-extract's complaints other than its warnings about results that contradict a final
    // mate, which the fixtures carry themselves.
    const std::string errors = WriterRun("/usr/games/pgn-extract -s '" + name +
                                         "' 2>&1 >/dev/null | tr '\\r' '\\n' | grep -av "
                                         "-e '^Games: ' -e '^Warning: Result of' -e '^File ' "
                                         "-e ' - .*[0-9?] *$'");
    FilePgn reread;
    ASSERT_EQ(reread.Open(name), FilePgn::kOpened);
    EXPECT_EQ(ours, theirs);
    EXPECT_EQ(errors, "");
    ASSERT_EQ(reread.GetGameCount(), original.GetGameCount());
    for (int n = 1; n <= original.GetGameCount(); ++n) {
        RZGame first;
        RZGame second;
        original.ReadGame(n, first);
        reread.ReadGame(n, second);
        std::string firstText;
        std::string secondText;
        original.WriteGameToText(first, firstText);
        reread.WriteGameToText(second, secondText);
        ASSERT_EQ(secondText, firstText) << "game " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PgnWriterRoundTrip,
                         testing::Values("gnuchess-book_book_1.02_first5000.pgn",
                                         "pgn-extract_test_fischer.pgn",
                                         "pgn-extract_test_petrosian.pgn", "pychess_mate_in_2.pgn",
                                         "pychess_mate_in_3.pgn", "scid_gtest_gameLatin1.pgn",
                                         "scid_gtest_gameUTF8.pgn"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// With initials marked, a first name of ASCII capitals gets a "."; one with a lower-case
// letter or a byte beyond ASCII (whose case is not known) gets none, from the first such byte.
TEST(PgnWriterText, InitialsGetADotOnlyWhenAllAreAsciiCapitals) {
    const struct {
        const char* first;
        const char* written;
    } cases[] = {
        {"J", "Fischer, J."},      {"RJ", "Fischer, RJ."},       {"J.", "Fischer, J."},
        {"Jo", "Fischer, Jo"},     {"J\x7F", "Fischer, J\x7F."}, {"J\x80", "Fischer, J\x80"},
        {"\xC9", "Fischer, \xC9"}, {"Z", "Fischer, Z."},         {"a", "Fischer, a"},
        {"z", "Fischer, z"},
    };
    for (const auto& c : cases) {
        RZPlayer player;
        player.SetLastName(SString("Fischer"));
        player.SetFirstName(SString(c.first));
        EXPECT_EQ(PgnWriter::FormatPlayerName(player, true), c.written) << c.first;
        EXPECT_EQ(PgnWriter::FormatPlayerName(player, false), std::string("Fischer, ") + c.first)
            << c.first;
    }
}

} // namespace
