// The block of where games start: the empty board's checkerboard of pictures, the texts for a
// set-up game and for moves, and well-formed picture tags.
#include "app/textexport/gamestarthtml.h"
#include "app/textexport/tests/writertesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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

// The board of the diagram: the pictures of its ranks from the eighth down.
std::string DiagramOf(const std::vector<std::string>& ranks) {
    std::string board = "<table border cellpadding=\"6\"><tr><td>";
    for (std::size_t rank = 0; rank < ranks.size(); ++rank)
        board += RankPictures(ranks[rank]) + (rank + 1 < ranks.size() ? "<br>\r\n" : "");
    return board + "</td></tr></table>";
}

// The diagram shows the position after the last ply, up to a game's 600: the knights go out and
// back (1.Nf3 Nf6 2.Ng1 Ng8 ...), so after 599 plies Black's knight is on f6, after 600 both
// are home again.
TEST(GameStartHtmlTest, TheDiagramShowsThePositionAfterTheLastPlyUpToSixHundred) {
    const std::string home8 = "brw bnb bbw bqb bkw bbb bnw brb";
    const std::string home1 = "wrb wnw wbb wqw wkb wbw wnb wrw";
    const std::string pawns7 = "bpb bpw bpb bpw bpb bpw bpb bpw";
    const std::string pawns2 = "wpw wpb wpw wpb wpw wpb wpw wpb";
    const std::string light = "w b w b w b w b";
    const std::string dark = "b w b w b w b w";
    const std::vector<std::string> home = {home8, pawns7, light, dark, light, dark, pawns2, home1};
    std::vector<std::string> knightOnF6 = home;
    knightOnF6[0] = "brw bnb bbw bqb bkw bbb w brb";
    knightOnF6[2] = "w b w b w bnb w b";
    const char* moves[] = {"Nf3", "Nf6", "Ng1", "Ng8"};
    for (const auto& [plies, ranks] : {std::pair{599, knightOnF6}, std::pair{600, home}}) {
        std::string pgn = "[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n";
        for (int ply = 0; ply < plies; ++ply)
            pgn += (ply % 2 == 0 ? std::to_string(ply / 2 + 1) + "." : std::string()) +
                   moves[ply % 4] + " ";
        RZGame game;
        writertest::ReadGame(pgn + "*\n", game);
        ASSERT_EQ(game.body.mainLine.count, plies);
        StringPair buffer;
        WriteGamesStart(buffer, game);
        const std::string board = DiagramOf(ranks);
        ASSERT_GE(buffer.first.size(), board.size()) << plies;
        EXPECT_EQ(buffer.first.substr(buffer.first.size() - board.size()), board) << plies;
    }
}

} // namespace
