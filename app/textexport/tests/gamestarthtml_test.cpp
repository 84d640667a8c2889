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
    StringPair buffer;
    WriteDiagram(buffer, board);
    EXPECT_EQ(Count(buffer.first, "<img "), 64);
    EXPECT_EQ(Count(buffer.first, "<br>\r\n"), 7);
    EXPECT_EQ(buffer.first.rfind("<table border cellpadding=\"6\"><tr><td><img src=\"gif/w.gif\">"
                                 "<img src=\"gif/b.gif\">",
                                 0),
              0u)
        << buffer.first;
    // a1 (last rank, first file) is dark; h1 light.
    EXPECT_NE(buffer.first.find("<br>\r\n<img src=\"gif/b.gif\">"), std::string::npos);
    EXPECT_NE(buffer.first.find("<img src=\"gif/w.gif\"></td></tr></table>"), std::string::npos);
    for (std::size_t at = buffer.first.find("<img"); at != std::string::npos;
         at = buffer.first.find("<img", at + 1)) {
        const std::string tag = buffer.first.substr(at, buffer.first.find('>', at) - at);
        EXPECT_EQ(std::count(tag.begin(), tag.end(), '"'), 2) << tag;
    }
}

TEST(GameStartHtmlTest, BackgroundColourGoesIntoTheTable) {
    const std::uint8_t board[64] = {};
    StringPair buffer{"", "#FEFDE8"};
    WriteDiagram(buffer, board);
    EXPECT_EQ(buffer.first.rfind("<table bgcolor=\"#FEFDE8\" border cellpadding=\"6\">", 0), 0u);
}

TEST(GameStartHtmlTest, MovesAndSetUpPositions) {
    RZGame moves;
    writertest::ReadGame(writertest::kPlainGame, moves);
    StringPair buffer;
    WriteGamesStart(buffer, moves);
    EXPECT_EQ(buffer.first.rfind("All games start with the moves:<br>\r\n<i>", 0), 0u)
        << buffer.first;
    EXPECT_NE(buffer.first.find("gif/bqb.gif"), std::string::npos); // the queen on h4, dark

    RZGame setup;
    writertest::ReadGame("[FEN \"4k3/8/8/8/8/8/8/4K3 w - - 0 1\"]\n[SetUp \"1\"]\n\n*\n", setup);
    StringPair start;
    WriteGamesStart(start, setup);
    EXPECT_EQ(start.first.rfind("All games start from the position:<br>\r\n<i>", 0), 0u)
        << start.first;
    EXPECT_NE(start.first.find("</i><br>\r\n<br>\r\n<table"), std::string::npos);
    EXPECT_NE(start.first.find("gif/wkb.gif"), std::string::npos); // e1 is dark

    StringPair thematic;
    WriteThematicStartHtml(thematic, setup);
    EXPECT_EQ(thematic.first, start.first);
}

// The pictures of a rank, from the short names of its squares ("wpb": a white pawn on a dark
// square, "w": an empty light one).
std::string RankPictures(const std::string& names) {
    std::string pictures;
    std::size_t from = 0;
    while (from < names.size()) {
        const std::size_t end = std::min(names.find(' ', from), names.size());
        pictures += "<img src=\"gif/" + names.substr(from, end - from) + ".gif\">";
        from = end + 1;
    }
    return pictures;
}

// Every square of the position after 1.f3 e5 2.g4 Qh4#: pawns, kings and the moved pieces.
TEST(GameStartHtmlTest, TheDiagramShowsEveryPieceOfThePositionReached) {
    RZGame game;
    writertest::ReadGame(writertest::kPlainGame, game);
    StringPair buffer;
    WriteGamesStart(buffer, game);
    const char* ranks[] = {
        "brw bnb bbw b bkw bbb bnw brb",
        "bpb bpw bpb bpw b bpw bpb bpw",
        "w b w b w b w b",
        "b w b w bpb w b w",
        "w b w b w b wpw bqb",
        "b w b w b wpw b w",
        "wpw wpb wpw wpb wpw b w wpb",
        "wrb wnw wbb wqw wkb wbw wnb wrw",
    };
    std::string board = "<table border cellpadding=\"6\"><tr><td>";
    for (int rank = 0; rank < 8; ++rank)
        board += RankPictures(ranks[rank]) + (rank < 7 ? "<br>\r\n" : "");
    board += "</td></tr></table>";
    ASSERT_GE(buffer.first.size(), board.size());
    EXPECT_EQ(buffer.first.substr(buffer.first.size() - board.size()), board);
}

} // namespace
