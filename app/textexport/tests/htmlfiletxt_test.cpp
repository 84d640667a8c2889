// The HTML writer: golden pages (head, header block, bold main line, comments between closed and
// reopened tags, coloured evaluations, font and GIF diagrams), and every page checked by tidy.
#include "app/textexport/htmlfiletxt.h"
#include "app/textexport/tests/writertesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using writertest::ExpectGolden;
using writertest::ReadGame;

std::string HtmlWritten(const char* pgn, std::uint32_t htmlStatus) {
    RZGame game;
    ReadGame(pgn, game);
    TextWriterOptions options;
    options.htmlStatus = htmlStatus;
    HTMLFileTxt writer(options);
    writer.WriteGameDocument(game);
    return writer.GetText();
}

TEST(HTMLFileTxtTest, AnnotatedGameGolden) {
    ExpectGolden("annotated.htm", HtmlWritten(writertest::kAnnotatedGame, 5));
}

TEST(HTMLFileTxtTest, FontDiagramGolden) {
    ExpectGolden("nested-font.htm",
                 HtmlWritten(writertest::kNestedGame, HtmlDiagrams | HtmlDiagramFont));
}

TEST(HTMLFileTxtTest, GifDiagramGolden) {
    ExpectGolden("nested-gif.htm", HtmlWritten(writertest::kNestedGame,
                                               HtmlDiagrams | HtmlDiagramGif | HtmlDiagramTable));
}

TEST(HTMLFileTxtTest, GeneratorLineNamesTheEditionEscaped) {
    TextWriterOptions options;
    options.appName = "Ardenix \"Club\" & Co";
    HTMLFileTxt writer(options);
    writer.BeginDocument("", "", "#FFFDE8");
    EXPECT_NE(writer.GetText().find(
                  "<META NAME=\"GENERATOR\" CONTENT=\"Ardenix &quot;Club&quot; &amp; Co\">\r\n"),
              std::string::npos)
        << writer.GetText();
}

// Whether the bytes are well-formed UTF-8.
bool IsUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if ((lead >= 0x80 && lead < 0xC2) || lead > 0xF4 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// The page says it is UTF-8 and is: the code-page texts of a game (names, event, comments)
// arrive converted, and the control characters they carry, which no page may hold, are gone.
TEST(HTMLFileTxtTest, PageIsDeclaredAndWrittenAsUtf8WithoutControlCharacters) {
    RZGame game;
    ReadGame("[Event \"Cup\"]\n[White \"Bauer\"]\n[Black \"Ode\"]\n[Result \"1-0\"]\n\n"
             "1. e4 {fine} e5 1-0\n",
             game);
    game.header.whitePlayer = RZPlayer(SString("M\xFCller\x01\x07\x1B"));
    game.header.tournament.Place = SString("Z\xFCrich\x1B[31m");
    // With the figurine font the page keeps the texts' own characters; without it they are
    // spelt in ASCII.
    const struct {
        std::uint32_t status;
        const char* player;
        const char* place;
    } cases[] = {{5 | HtmlFigurineFont, "M\xC3\xBCller", "Z\xC3\xBCrich[31m"},
                 {5, "Mueller", "Zuerich[31m"}};
    for (const auto& c : cases) {
        TextWriterOptions options;
        options.htmlStatus = c.status;
        HTMLFileTxt writer(options);
        writer.WriteGameDocument(game);
        const std::string text = writer.GetText();
        EXPECT_NE(
            text.find("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">"),
            std::string::npos)
            << text;
        EXPECT_TRUE(IsUtf8(text)) << text;
        for (const char control : {'\x01', '\x07', '\x1B'})
            EXPECT_EQ(text.find(control), std::string::npos) << int(control);
        EXPECT_NE(text.find(c.player), std::string::npos) << text;
        EXPECT_NE(text.find(c.place), std::string::npos) << text;
    }
}

TEST(HTMLFileTxtTest, GameWithoutAnnotationsHasNoBoldTags) {
    const std::string text = HtmlWritten(writertest::kPlainGame, 5);
    EXPECT_NE(text.find("<P>\r\n1.f3"), std::string::npos) << text;
    EXPECT_EQ(text.find("<B>"), std::string::npos);
    EXPECT_NE(text.find("0-1</P>\r\n"), std::string::npos);
}

TEST(HTMLFileTxtTest, GifSquaresOfTheFirstRank) {
    const std::string text =
        HtmlWritten(writertest::kNestedGame, HtmlDiagrams | HtmlDiagramGif | HtmlDiagramTable);
    // Rank 1 comes last: a1 a dark square with a white rook, h1 a light one.
    EXPECT_NE(text.find("<IMG SRC=gif/wrb.gif ALIGN=TOP>"), std::string::npos);
    EXPECT_NE(text.find("<IMG SRC=gif/wrw.gif ALIGN=TOP></TD>"), std::string::npos);
}

TEST(HTMLFileTxtTest, NoDiagramWithoutTheDiagramBit) {
    const std::string text = HtmlWritten(writertest::kNestedGame, HtmlDiagramGif);
    EXPECT_EQ(text.find("<IMG"), std::string::npos);
}

TEST(HTMLFileTxtTest, TidyFindsNoErrors) {
    for (const std::uint32_t status : {5u, 0x09u, 0x0Du, 0x11u, 0x15u, 0x45u}) {
        for (const char* pgn :
             {writertest::kAnnotatedGame, writertest::kNestedGame, writertest::kPlainGame}) {
            const std::string path = writertest::PeerFile("game.htm", HtmlWritten(pgn, status));
            int status_ = 0;
            const std::string report =
                writertest::RunCommand("tidy -q -e -latin1 " + path, status_);
            // tidy answers 2 for errors, 1 for warnings only.
            EXPECT_LT(status_ >> 8, 2) << "status " << status << "\n" << report;
        }
    }
}

// The header's first line: the players each alone or both, an Elo after its name, and the
// line's end after them also without an opening code; a game of no names has no such line.
TEST(HTMLFileTxtTest, TheHeadersPlayersLineForEitherPlayerAloneOrBoth) {
    const struct {
        const char* white;
        const char* black;
        const char* line;
    } cases[] = {{"Lee", "Kim", "<h3>Lee (2100) - Kim (1900)<BR>\r\n"},
                 {"Lee", "", "<h3>Lee (2100)<BR>\r\n"},
                 {"", "Kim", "<h3>Kim (1900)<BR>\r\n"},
                 {"", "", "<h3> Rapid<BR>\r\n"}};
    for (const auto& c : cases) {
        RZGame game;
        ReadGame(std::string("[Event \"Rapid\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n") +
                     "[Round \"?\"]\n[White \"" + c.white + "\"]\n[Black \"" + c.black +
                     "\"]\n[WhiteElo \"2100\"]\n[BlackElo \"1900\"]\n[Result \"0-1\"]\n\n" +
                     "1.f3 e5 2.g4 Qh4# 0-1\n",
                 game);
        TextWriterOptions options;
        options.htmlStatus = 5;
        HTMLFileTxt writer(options);
        writer.WriteGameDocument(game);
        EXPECT_NE(writer.GetText().find(c.line), std::string::npos)
            << c.white << "/" << c.black << "\n"
            << writer.GetText();
    }
}

// A second-level variation alone at its move that holds a variation of its own opens its
// parenthesis and closes it; two such lines are parted by ";" without one.
TEST(HTMLFileTxtTest, NestedSecondLevelVariationsAreBracketedByTheirCount) {
    const std::string head =
        "[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1.e4 e5 2.Nf3 (2.f4 exf4 ";
    const std::string single =
        HtmlWritten((head + "(2...d5 3.exd5 c6 (3...Qxd5))) 2...Nc6 *\n").c_str(), 0);
    EXPECT_NE(single.find("[2.f4 exf4 (2...d5 3.exd5 c6 <I> (3...Qxd5) </I>) ] <B>"),
              std::string::npos)
        << single;
    const std::string two = HtmlWritten(
        (head + "(2...d5 3.exd5 c6 (3...Qxd5)) (2...g5 3.h4 g4 (3...f6))) 2...Nc6 *\n").c_str(), 0);
    EXPECT_NE(
        two.find("[2.f4 exf4 <B>a) </B>2...d5 3.exd5 c6 <I> (3...Qxd5) </I>; <B>b) </B>2...g5 "
                 "3.h4 g4 <I> (3...f6) </I>; ] <B>"),
        std::string::npos)
        << two;
}

// The event line holds the date alone when the game has no event, site or round, and is left
// out when the game has no date either.
TEST(HTMLFileTxtTest, TheEventLineWithoutAnEventHoldsTheDateAlone) {
    const std::string dated = HtmlWritten(
        "[White \"A\"]\n[Black \"B\"]\n[Date \"2001.05.17\"]\n[Result \"*\"]\n\n1.e4 *\n", 0);
    EXPECT_NE(dated.find("<h3>A - B<BR>\r\n 17.05.2001<BR>\r\n</h3>\r\n"), std::string::npos)
        << dated;
    const std::string undated =
        HtmlWritten("[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1.e4 *\n", 0);
    EXPECT_NE(undated.find("<h3>A - B<BR>\r\n</h3>\r\n"), std::string::npos) << undated;
}

// The page text converts the code page's upper half from its first byte (0x80, the euro sign)
// to its last; DEL below it and the control characters below the blank are left out.
TEST(HTMLFileTxtTest, PageTextConvertsFromTheFirstUpperByte) {
    const std::pair<const char*, const char*> cases[] = {
        {"a\x7F"
         "b",
         "ab"},
        {"a\x80"
         "b",
         "a\xE2\x82\xAC"
         "b"}, // the euro sign
        {"a\xFF"
         "b",
         "a\xC3\xBF"
         "b"},
        {"\x1F"
         "a\x20",
         "a "},
    };
    for (const auto& [text, expected] : cases) {
        TextWriterOptions options;
        options.htmlStatus = HtmlFigurineFont;
        HTMLFileTxt writer(options);
        writer.WriteText(text);
        EXPECT_EQ(writer.GetText(), expected) << "text \"" << text << "\"";
    }
}

} // namespace
