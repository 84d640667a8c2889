// The block of where games start: the empty board's checkerboard of pictures, the texts for a
// set-up game and for moves, and well-formed picture tags.
#include "app/textexport/gamestarthtml.h"
#include "app/textexport/tests/writertesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using writertest::Count;

TEST(GameStartHtmlTest, EmptyBoardIsACheckerboardOfSixtyFourPictures) {
    const std::uint8_t board[64] = {};
    HtmlPageBuffer buffer;
    WriteDiagram(buffer, board);
    EXPECT_EQ(Count(buffer.html, "<img "), 64);
    EXPECT_EQ(Count(buffer.html, "<br>\r\n"), 7);
    EXPECT_EQ(buffer.html.rfind("<table border cellpadding=\"6\"><tr><td><img src=\"gif/w.gif\">"
                                "<img src=\"gif/b.gif\">",
                                0),
              0u)
        << buffer.html;
    // a1 (last rank, first file) is dark; h1 light.
    EXPECT_NE(buffer.html.find("<br>\r\n<img src=\"gif/b.gif\">"), std::string::npos);
    EXPECT_NE(buffer.html.find("<img src=\"gif/w.gif\"></td></tr></table>"), std::string::npos);
    for (std::size_t at = buffer.html.find("<img"); at != std::string::npos;
         at = buffer.html.find("<img", at + 1)) {
        const std::string tag = buffer.html.substr(at, buffer.html.find('>', at) - at);
        EXPECT_EQ(std::count(tag.begin(), tag.end(), '"'), 2) << tag;
    }
}

TEST(GameStartHtmlTest, BackgroundColourGoesIntoTheTable) {
    const std::uint8_t board[64] = {};
    HtmlPageBuffer buffer{"", "#FEFDE8"};
    WriteDiagram(buffer, board);
    EXPECT_EQ(buffer.html.rfind("<table bgcolor=\"#FEFDE8\" border cellpadding=\"6\">", 0), 0u);
}

TEST(GameStartHtmlTest, MovesAndSetUpPositions) {
    RZGame moves;
    writertest::ReadGame(writertest::kPlainGame, moves);
    HtmlPageBuffer buffer;
    WriteGamesStart(buffer, moves);
    EXPECT_EQ(buffer.html.rfind("All games start with the moves:<br>\r\n<i>", 0), 0u)
        << buffer.html;
    EXPECT_NE(buffer.html.find("gif/bqb.gif"), std::string::npos); // the queen on h4, dark

    RZGame setup;
    writertest::ReadGame("[FEN \"4k3/8/8/8/8/8/8/4K3 w - - 0 1\"]\n[SetUp \"1\"]\n\n*\n", setup);
    HtmlPageBuffer start;
    WriteGamesStart(start, setup);
    EXPECT_EQ(start.html.rfind("All games start from the position:<br>\r\n<i>", 0), 0u)
        << start.html;
    EXPECT_NE(start.html.find("</i><br>\r\n<br>\r\n<table"), std::string::npos);
    EXPECT_NE(start.html.find("gif/wkb.gif"), std::string::npos); // e1 is dark
}

} // namespace
