// The replay notation: move links with the zero anchor on the first move, link indexes in lines,
// level colours from the first move of a line, and no colour past the tables' ten levels.
#include "app/textexport/htmlandjsfiletxt.h"
#include "app/textexport/tests/writertesthelpers.h"

#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/movenode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

namespace {

using writertest::Count;

using writertest::ReadGame;

// The game number ends up in the name of the script function each move link calls: with 3 set here
// the tests below look for "javascript:g3(". It is set before the document is written.
std::string ReplayWritten(RZGame& game) {
    HTMLandJSFileTxt writer;
    writer.SetGameNumber(3);
    writer.WriteGameDocument(game);
    return writer.GetText();
}

TEST(HTMLandJSFileTxtTest, AnnotatedGameGolden) {
    RZGame game;
    ReadGame(writertest::kAnnotatedGame, game);
    writertest::ExpectGolden("annotated-replay.htm", ReplayWritten(game));
}

// Runs both writers' AppendEscaped on the same texts and compares the results, so neither output
// is spelt out here. Texts such as "\xA4" "f3" are split in two because a hex escape takes every
// hex digit that follows, and "f3" would become part of it.
TEST(HTMLandJSFileTxtTest, MoveTextsAreEscapedAsTheHtmlWriterEscapesThem) {
    const char* texts[] = {"Nf3+",
                           "e8=N",
                           "\xA4"
                           "f3",
                           "\xA2xe5",
                           "a<b & \"c\">",
                           "caf\xe9",
                           "\x04",
                           "\xA7"
                           "e4\xBD",
                           "\"",
                           "&",
                           "<",
                           ">",
                           " ",
                           "~",
                           "\x7F",
                           "\x1F",
                           "\xA7",
                           "\xA8",
                           ""};
    for (const std::uint32_t status : {0u, HtmlFigurineFont}) {
        TextWriterOptions options;
        options.htmlStatus = status;
        const HTMLandJSFileTxt replay(options);
        const HTMLFileTxt html(options);
        for (const char* text : texts) {
            // Both strings start with "x", so an escaper that replaced the text already there,
            // instead of adding to it, would show.
            std::string fast = "x";
            std::string general = "x";
            replay.AppendEscaped(fast, text);
            html.AppendEscaped(general, text);
            EXPECT_EQ(fast, general) << "text \"" << text << "\" status " << status;
        }
    }
}

TEST(HTMLandJSFileTxtTest, FirstMoveCarriesTheZeroAnchorAtIndexOne) {
    RZGame game;
    ReadGame(writertest::kPlainGame, game);
    const std::string text = ReplayWritten(game);
    // The link's index is one more than the number in the id: the first move has g3(1,0) with a0,
    // the fourth, Qh4#, has g3(4,0) with a3.
    EXPECT_NE(text.find("<a href=\"javascript:g3(1,0)\" id='a0' class='e0' name=\"zeroAnchor\">"
                        "1.f3</a>\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(Count(text, "zeroAnchor"), 1);
    EXPECT_NE(text.find("javascript:g3(4,0)\" id='a3' class='e0'>Qh4#</a>\n"), std::string::npos)
        << text;
}

// Gives the first move of every variation a colour, down to the deepest level.
void ColourVariations(MoveLine& line) {
    // The line passed in gets no colour itself, only the variations hanging on its moves and, by
    // recursion, theirs. The first node is used without looking at the count, so a variation must
    // hold at least one move.
    for (int i = 0; i < line.count; ++i) {
        LineList* variations = line.nodes[i].variations;
        for (int v = 0; variations != nullptr && v < variations->count; ++v) {
            MoveLine& variation = variations->lines[v];
            // A block the reader already attached is kept, so its annotations survive; a new one
            // is made just for a move that has none.
            variation.nodes[0].annotations =
                variation.nodes[0].annotations ? variation.nodes[0].annotations : new MoveAnnoBlock;
            // Red sits in the lowest byte here: 0x0000FF comes out as #FF0000 in the page, the
            // text counted in the test below.
            variation.nodes[0].annotations->SetColor(0x0000FF);
            ColourVariations(variation);
        }
    }
}

TEST(HTMLandJSFileTxtTest, DeepLevelsGetNoColourAndTagsStayBalanced) {
    std::string pgn = "[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1.e4 e5 ";
    // Fourteen parentheses go four past the ten levels of the colour tables; the same number is
    // closed after the loop.
    for (int i = 0; i < 14; ++i)
        pgn += "(1...c5 2.Nf3 ";
    pgn += std::string(14, ')') + " *\n";
    RZGame game;
    ReadGame(pgn, game);
    ColourVariations(game.body.mainLine);
    const std::string text = ReplayWritten(game);
    // Without this check the balance below would also hold for a page with no colour at all, as 0
    // equals 0.
    EXPECT_GT(Count(text, "<font COLOR=#FF0000>"), 0) << text;
    EXPECT_EQ(Count(text, "<font COLOR="), Count(text, "</font>")) << text;
    const std::string path = writertest::PeerFile("replay.htm", text);
    int status = 0;
    const std::string report = writertest::RunCommand("tidy -q -e -latin1 " + path, status);
    // The shift takes the exit code out of the wait status: 256 means code 1, warnings alone, and
    // passes; 512 means code 2, errors, and fails.
    EXPECT_LT(status >> 8, 2) << report;
}

// Plain text goes in as it is; a control character other than tab and line ends is left out,
// as the HTML writer leaves it out.
TEST(HTMLandJSFileTxtTest, WrittenTextsAreTheHtmlWritersTexts) {
    const std::pair<const char*, const char*> cases[] = {
        {"Nf3 e5", "Nf3 e5"},
        {"a\tb\r\n", "a\tb\r\n"},
        {"a\x01"
         "b",
         "ab"},
        {"\x1F~", "~"},
        {"a\x7F", "a"},
        {"\x0B\n", "\n"},
    };
    for (const auto& [text, expected] : cases) {
        // New writers for each case, since GetText is compared with the text of this one case.
        HTMLandJSFileTxt replay;
        HTMLFileTxt html;
        replay.WriteText(text);
        html.WriteText(text);
        // The fixed text is compared first: two writers making the same mistake would still agree
        // with each other.
        EXPECT_EQ(replay.GetText(), expected) << "text \"" << text << "\"";
        EXPECT_EQ(replay.GetText(), html.GetText()) << "text \"" << text << "\"";
    }
}

} // namespace
