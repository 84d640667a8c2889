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

#include "app/chess/rzgame.h"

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

std::string WriteFirstGame(const std::string& text) {
    FilePgn file;
    file.OpenText(text);
    RZGame game;
    file.ReadGame(1, game);
    std::string out;
    file.WriteGameToText(game, out);
    return out;
}

TEST(PgnWriterText, GameWithoutMovesAndResult) {
    EXPECT_EQ(WriteFirstGame("[Event \"E\"]\n[White \"Kasparov, G\"]\n[Black \"B\"]\n\n*\n"),
              "[Event \"E\"]\r\n[Site \"?\"]\r\n[Date \"????.??.??\"]\r\n[Round \"?\"]\r\n"
              "[White \"Kasparov, G.\"]\r\n[Black \"B\"]\r\n[Result \"*\"]\r\n"
              "[PlyCount \"0\"]\r\n\r\n *\r\n\r\n");
}

TEST(PgnWriterText, NumbersAfterCommentsAndVariationsAndSymbols) {
    const std::string text =
        "[Event \"E\"]\n[Site \"S\"]\n[Date \"1999.01.??\"]\n[Round \"0.2\"]\n[White \"W\"]\n"
        "[Black \"B\"]\n[Result \"1-0\"]\n[ECO \"C20\"]\n[WhiteElo \"2500\"]\n\n"
        "{Start} 1. e4 {King's pawn} e5 2. Nf3 $1 (2. f4 exf4) 2... Nc6 $14 1-0\n";
    EXPECT_EQ(WriteFirstGame(text),
              "[Event \"E\"]\r\n[Site \"S\"]\r\n[Date \"1999.01.??\"]\r\n[Round \"?.2\"]\r\n"
              "[White \"W\"]\r\n[Black \"B\"]\r\n[Result \"1-0\"]\r\n[ECO \"C20\"]\r\n"
              "[WhiteElo \"2500\"]\r\n[PlyCount \"4\"]\r\n[EventDate \"1999.??.??\"]\r\n\r\n"
              "{Start} 1. e4 {King's pawn} e5 2. Nf3 $1 (2. f4 exf4) 2... Nc6 $14 1-0\r\n"
              "\r\n");
}

TEST(PgnWriterText, LongCommentsAreWrappedWithinTheLine) {
    std::string comment;
    for (int i = 0; i < 40; ++i)
        comment += "word" + std::to_string(i) + ", ";
    comment += std::string(100, 'x');
    const std::string out = WriteFirstGame(
        "[Event \"E\"]\n[White \"W\"]\n[Black \"B\"]\n\n1. e4 {" + comment + "} *\n");
    std::size_t begin = 0;
    while (begin < out.size()) {
        const std::size_t end = out.find("\r\n", begin);
        ASSERT_NE(end, std::string::npos);
        EXPECT_LE(end - begin, 79u) << out.substr(begin, end - begin);
        begin = end + 2;
    }
    EXPECT_NE(out.find("word39,"), std::string::npos);
}

TEST(PgnWriterText, DatesAndSymbols) {
    EXPECT_EQ(PgnDateToText(0), "????.??.??");
    EXPECT_EQ(PgnDateToText(1980 << 9 | 3 << 5 | 7), "1980.03.07");
    EXPECT_EQ(SymbolsToAscii("a\xB1z\x8D"), "a+/-zx");
    EXPECT_EQ(SymbolsToAscii("Br\x81ssel"), "Br\\/ssel");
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
    const std::string theirs = WriterRun("/usr/games/pgn-extract" + options + "'" + path +
                                         "' 2>/dev/null | grep -av '^$'");
    const std::string ours = WriterRun("/usr/games/pgn-extract" + options + "'" + name +
                                       "' 2>/dev/null | grep -av '^$'");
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

} // namespace
