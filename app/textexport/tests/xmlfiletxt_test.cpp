// The live-game XML writer: a golden document, the move kinds (plain, castling, promotion, en
// passant), the imbalance attribute, clocks, escaped and UTF-8 texts, and every document
// well-formed for xmllint.
#include "app/textexport/tests/writertesthelpers.h"
#include "app/textexport/xmlfiletxt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using writertest::ReadGame;

// Writes the PGN text's first game as XML. The id is set because the writer otherwise derives one
// from the time of day, which would change the golden document on each run. The database name
// holds characters that must be escaped.
std::string XmlWritten(const std::string& pgn, bool clocks = false) {
    RZGame game;
    ReadGame(pgn, game);
    XMLFileTxt writer;
    writer.SetGameId(4711);
    writer.SetDatabaseName("Club <games> & \"more\"");
    // The clock values read as digits of hours, minutes, seconds and a two-digit rest: 1302050 is
    // 1:30:20 with 50 left over, 15900 is 0:01:59.
    if (clocks)
        writer.SetClocks(1302050, 15900);
    writer.WriteGameDocument(game);
    return writer.GetText();
}

// Wraps bare moves in a minimal game. With a FEN the game starts from that position, which lets a
// case reach castling or promotion in one move; a null FEN leaves the normal start.
std::string Moves(const std::string& moves, const char* fen = nullptr) {
    std::string pgn = "[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n";
    if (fen != nullptr)
        pgn += std::string("[FEN \"") + fen + "\"]\n[SetUp \"1\"]\n";
    return XmlWritten(pgn + "\n" + moves + " *\n");
}

TEST(XMLFileTxtTest, AnnotatedGameGolden) {
    writertest::ExpectGolden("annotated.xml", XmlWritten(writertest::kAnnotatedGame));
}

// Material is level after 1.e4, so the imbalance is a lone "|". It is still written, because the
// writer's remembered imbalance starts out empty and so differs from it.
TEST(XMLFileTxtTest, FirstMoveCarriesOnlyTheBar) {
    EXPECT_NE(Moves("1.e4").find("\t\t<m t=\"1\" p=\"e2e4\" mb=\"|\" > e4</m>\r\n"),
              std::string::npos);
}

// The expected element is searched as a substring, so a case may give just the start tag and leave
// out the move text.
struct KindCase {
    const char* name;
    const char* moves;
    const char* fen;
    const char* element;
};

class XMLFileTxtKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(XMLFileTxtKinds, MoveElement) {
    const std::string text = Moves(GetParam().moves, GetParam().fen);
    EXPECT_NE(text.find(GetParam().element), std::string::npos) << text;
}

// The mb values follow from the position after the move. The lone white rook gives "r|" after
// castling, and axb8=N takes Black's only rook and leaves a knight, "n|". En passant has two
// blanks before mb, since its kind text already ends with one.
INSTANTIATE_TEST_SUITE_P(
    Moves, XMLFileTxtKinds,
    ::testing::Values(KindCase{"ShortCastling", "1.O-O", "4k3/8/8/8/8/8/8/4K2R w K - 0 1",
                               "<m t=\"2\" p=\"e1g1h1f1\" mb=\"r|\" >"},
                      KindCase{"BlackLongCastling", "1...O-O-O", "r3k3/8/8/8/8/8/8/4K3 b q - 0 1",
                               "<m t=\"2\" p=\"e8c8a8d8\" mb=\"|r\" >"},
                      KindCase{"QueenPromotion", "1.a8=Q", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1",
                               "<m t=\"3\" p=\"a7a8wQ\" mb=\"q|\" >"},
                      KindCase{"CapturingPromotion", "1.axb8=N", "1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1",
                               "<m t=\"3\" p=\"a7b8wN\" mb=\"n|\" >"},
                      KindCase{"EnPassant", "1.e4 a6 2.e5 d5 3.exd6", nullptr,
                               "<m t=\"4\" p=\"e5d6d5\"  mb=\"p|\" > exd6</m>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XMLFileTxtTest, ClockElementOnlyWithClocks) {
    EXPECT_EQ(XmlWritten(writertest::kPlainGame).find("<time"), std::string::npos);
    const std::string text = XmlWritten(writertest::kPlainGame, true);
    EXPECT_NE(text.find("\t\t<time formoves=\"40\">\r\n\t\t\t<white>\r\n\t\t\t\t<hours>1</hours>"
                        "\r\n\t\t\t\t<minutes>30</minutes>\r\n\t\t\t\t<seconds>20</seconds>"),
              std::string::npos)
        << text;
    // Black's 15900 has no hours; 15900 / 10000 gives 1 minute and 159 % 100 gives 59 seconds.
    EXPECT_NE(text.find("<minutes>1</minutes>\r\n\t\t\t\t<seconds>59</seconds>"),
              std::string::npos);
}

TEST(XMLFileTxtTest, TextsAreEscapedAndUtf8) {
    const std::string text = XmlWritten(
        "[White \"M\xFCller <b>\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1.e4 {a < b & \"c\"\x01} *\n");
    // The single byte FC becomes the two UTF-8 bytes C3 BC.
    EXPECT_NE(text.find("<name>M\xC3\xBCller &lt;b&gt;</name>"), std::string::npos) << text;
    EXPECT_NE(text.find("a=\"a &lt; b &amp; &quot;c&quot;\""), std::string::npos) << text;
    EXPECT_NE(text.find("<database>Club &lt;games&gt; &amp; &quot;more&quot;</database>"),
              std::string::npos);
    // A comment without a time entry has no time attribute.
    EXPECT_EQ(text.find(" s=\""), std::string::npos);
}

// Of the control characters a comment typed in the program keeps the tab; the others are left
// out.
TEST(XMLFileTxtTest, TextsKeepTabsButNoOtherControlCharacter) {
    RZGame game;
    ReadGame("[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1.e4 {x} *\n", game);
    // The text is set on the node directly, so the tab and the control character reach the writer
    // without passing through the PGN reader.
    game.body.mainLine.nodes[0].GetAnnotations()->SetText(SString("one\ttwo\x02three"), 0, 7);
    XMLFileTxt writer;
    writer.WriteGameDocument(game);
    const std::string text = writer.GetText();
    EXPECT_NE(text.find("a=\"one\ttwothree\""), std::string::npos) << text;
}

// The documents are judged by the external xmllint program, which must be installed for the test
// to pass. Its messages are part of the report, so a failure shows the reason.
TEST(XMLFileTxtTest, XmllintFindsEveryDocumentWellFormed) {
    for (const char* pgn :
         {writertest::kAnnotatedGame, writertest::kNestedGame, writertest::kPlainGame}) {
        for (bool clocks : {false, true}) {
            const std::string path = writertest::PeerFile("game.xml", XmlWritten(pgn, clocks));
            int status = 0;
            const std::string report = writertest::RunCommand("xmllint --noout " + path, status);
            EXPECT_EQ(status, 0) << report;
        }
    }
}

// The imbalance names, for each side, the pieces the other side has no match for, in square
// order: pairs cancel, the rest stays, for either side. Only the 64 squares count, not a
// byte after them.
TEST(XMLFileTxtTest, ImbalanceNamesTheUnmatchedPiecesOfEachSide) {
    // Piece codes: 1 king ... 6 pawn, plus 8 for Black.
    constexpr std::uint8_t kWhite = 0, kBlack = 8, kKing = 1, kQueen = 2, kRook = 5, kPawn = 6;
    struct Case {
        const char* name;
        // Kings are left out here, as the loop below places one for each side at 4 and 60. The
        // numbers are plain array indexes; the positions need not be possible in play.
        std::vector<std::pair<int, std::uint8_t>> pieces; // square, piece
        const char* imbalance;
    };
    // In the last case the pawn at 8 pairs with Black's at 50, so the queen at 9 and the pawn at
    // 10 remain, in that order: "qp|". Were the later pawn cancelled instead, the text would be
    // "pq|".
    const Case cases[] = {
        {"kings only", {}, "|"},
        {"black's queen alone", {{59, kBlack | kQueen}}, "|q"},
        {"queen against rook", {{3, kWhite | kQueen}, {59, kBlack | kRook}}, "q|r"},
        {"white's extra rook",
         {{0, kWhite | kRook}, {7, kWhite | kRook}, {56, kBlack | kRook}},
         "r|"},
        {"black's extra rook",
         {{0, kWhite | kRook}, {56, kBlack | kRook}, {63, kBlack | kRook}},
         "|r"},
        {"the first pawn cancels",
         {{8, kWhite | kPawn}, {9, kWhite | kQueen}, {10, kWhite | kPawn}, {50, kBlack | kPawn}},
         "qp|"},
    };
    for (const Case& c : cases) {
        // The 65th byte lies just past the board and lets the second check notice a loop that runs
        // one square too far.
        std::uint8_t squares[65] = {};
        squares[4] = kWhite | kKing;
        squares[60] = kBlack | kKing;
        for (const auto& [square, piece] : c.pieces)
            squares[square] = piece;
        EXPECT_EQ(XMLFileTxt::ImbalanceText(squares), c.imbalance) << c.name;
        // A white queen in the byte after the board changes nothing.
        squares[64] = kWhite | kQueen;
        EXPECT_EQ(XMLFileTxt::ImbalanceText(squares), c.imbalance) << c.name << ", byte after";
    }
}

} // namespace
