// The RTF writer: golden documents with a fixed creation time and author, the plain document
// without fonts, escaping of braces and results, and every document read by unrtf with the
// moves in order.
#include "app/textexport/rtffiletxt.h"
#include "app/textexport/tests/writertesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

using writertest::ExpectGolden;
using writertest::ReadGame;

RtfCreationTime FixedTime() {
    return {2026, 3, 7, 9, 5};
}

std::string RtfWritten(const char* pgn, TextWriterOptions options) {
    RZGame game;
    ReadGame(pgn, game);
    RtfFileTxt writer(options, &FixedTime);
    writer.WriteGameDocument(game);
    return writer.GetText();
}

TextWriterOptions WithAuthor() {
    TextWriterOptions options;
    options.author = "Field, Tom";
    return options;
}

TEST(RtfFileTxtTest, AnnotatedGameGolden) {
    ExpectGolden("annotated.rtf", RtfWritten(writertest::kAnnotatedGame, WithAuthor()));
}

TEST(RtfFileTxtTest, NestedGameWithDiagramGolden) {
    ExpectGolden("nested.rtf", RtfWritten(writertest::kNestedGame, TextWriterOptions()));
}

// The word processor wraps the document: the plain-text wrapping and indents of the settings
// change no byte, also where evaluations, times and results would pass the line width.
TEST(RtfFileTxtTest, ThePlainTextLayoutChangesNothing) {
    const char* pgn = "[White \"A\"]\n[Black \"B\"]\n[Result \"1-0\"]\n\n"
                      "1.e4 {[%eval 35,12] [%emt 0:00:05]} e5 {[%eval -120,15]} 2.Nf3 "
                      "{[%eval 2,9] [%emt 0:01:05]} (2.f4 {[%eval -40,11]} exf4) 2...Nc6 "
                      "{[%eval 28,14]} 3.Bb5 {[%eval 31,16]} 1-0\n";
    TextWriterOptions wrapped;
    wrapped.layout = TextLayoutWrap | TextLayoutIndent;
    wrapped.lineWidth = 20;
    EXPECT_EQ(RtfWritten(pgn, wrapped), RtfWritten(pgn, TextWriterOptions()));
}

TEST(RtfFileTxtTest, PlainDocumentHasNoFontsOrSizes) {
    TextWriterOptions options;
    options.rtfStatus = RtfPlainDocument;
    const std::string text = RtfWritten(writertest::kNestedGame, options);
    EXPECT_EQ(
        text.rfind(
            "{\\rtf1\\ansi{\\info{\\author Ardenix}{\\creatim\\yr2026\\mo3\\dy7\\hr9\\min5}}", 0),
        0u)
        << text;
    EXPECT_EQ(text.find("\\f1"), std::string::npos);
    EXPECT_EQ(text.find("\\fs"), std::string::npos);
    // The diagram after 3.Nc3 stays, centred in its own paragraph, in the diagram font's
    // letters but without a font, size or frame of its own.
    EXPECT_NE(text.find("{\\par \\par \\qc rsnlwqkvlntr\\line zppzp-+pzpp\\line "
                        "-+-+p+-+\\line +-+p+-+-\\line -+PzP-+-+\\line +-sN-+-+-\\line "
                        "PzP-+PzPPzP\\line tR-vLQmKLsNR\\line \\par}"),
              std::string::npos)
        << text;
}

TEST(RtfFileTxtTest, EscapingOfBracesHighBytesAndResults) {
    RtfFileTxt writer;
    struct Case {
        const char* text;
        const char* escaped;
    };
    for (const Case& c :
         {Case{"1-0", "1\\'960"}, Case{"1-", "1\\'96"}, Case{"-1", "\\'961"},
          Case{"{x}", "\\'7Bx\\'7D"}, Case{"a-b", "a-b"}, Case{"+-", "+-"}, Case{"-+", "\\'96+"},
          Case{"\\", "\\'5C"}, Case{"M\xFCller", "M\\'FCller"}, Case{"\x7F", "\x7F"},
          Case{"\x80", "\\'80"}, Case{"\xFF", "\\'FF"}}) {
        std::string out;
        writer.AppendEscaped(out, c.text);
        EXPECT_EQ(out, c.escaped) << c.text;
    }
}

TEST(RtfFileTxtTest, HeaderWithoutNamesClosesItsGroup) {
    const std::string text =
        RtfWritten("[Event \"?\"]\n[Result \"*\"]\n\n1.e4 *\n", TextWriterOptions());
    EXPECT_NE(text.find("{\\pard \\ql {\\b \\fs24 }}"), std::string::npos) << text;
}

// The header's players line ends its paragraph for either player alone or both.
TEST(RtfFileTxtTest, TheHeadersPlayersLineEndsItsParagraphForEitherPlayerAlone) {
    for (const auto& [white, black, line] :
         {std::tuple{"Lee", "Kim", "{\\b \\fs24 Lee - Kim\\par}"},
          std::tuple{"Lee", "", "{\\b \\fs24 Lee\\par}"},
          std::tuple{"", "Kim", "{\\b \\fs24 Kim\\par}"}}) {
        const std::string text =
            RtfWritten((std::string("[Event \"?\"]\n[White \"") + white + "\"]\n[Black \"" + black +
                        "\"]\n[Result \"*\"]\n\n1.e4 *\n")
                           .c_str(),
                       TextWriterOptions());
        EXPECT_NE(text.find(line), std::string::npos) << white << "/" << black << "\n" << text;
    }
}

TEST(RtfFileTxtTest, UnrtfReadsTheMovesInOrder) {
    for (const char* pgn :
         {writertest::kAnnotatedGame, writertest::kNestedGame, writertest::kPlainGame}) {
        const std::string path = writertest::PeerFile("game.rtf", RtfWritten(pgn, WithAuthor()));
        int status = 0;
        const std::string text = writertest::RunCommand("unrtf --text " + path, status);
        ASSERT_EQ(status, 0) << text;
        std::size_t at = 0;
        for (const char* move : {"1.d4", "2.c4", "3."})
            if (std::string(pgn).find(move) != std::string::npos) {
                at = text.find(move, at);
                EXPECT_NE(at, std::string::npos) << move << " in\n" << text;
            }
    }
}

// A second-level variation alone at its move that holds a variation of its own opens its
// parenthesis in the notation's plain font and closes it; two such lines open none and are
// parted by semicolons.
TEST(RtfFileTxtTest, NestedSecondLevelVariationsAreBracketedByTheirCount) {
    const std::string text =
        RtfWritten("[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n"
                   "1.e4 e5 2.Nf3 (2.f4 exf4 (2...d5 3.exd5 c6 (3...Qxd5))) 2...Nc6 *\n",
                   TextWriterOptions());
    EXPECT_NE(text.find("{\\plain \\fs20 [{\\b }2.f4 exf4 }{\\plain \\fs20 ({\\b }2...d5 3.exd5 "
                        "c6 }{\\i ({\\b }3...\\'A3xd5) }{\\plain \\fs20 ) ] }"),
              std::string::npos)
        << text;
    const std::string two =
        RtfWritten("[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n"
                   "1.e4 e5 2.Nf3 (2.f4 exf4 (2...d5 3.exd5 c6 (3...Qxd5)) (2...g5 3.h4 g4 "
                   "(3...f6))) 2...Nc6 *\n",
                   TextWriterOptions());
    EXPECT_NE(two.find("[{\\b }2.f4 exf4 {\\b a) }2...d5 3.exd5 c6 }{\\i ({\\b }3...\\'A3xd5) "
                       "}{\\plain \\fs20 ; {\\b b) }2...g5 3.h4 g4 }{\\i ({\\b }3...f6) }{\\plain "
                       "\\fs20 ; ] }"),
              std::string::npos)
        << two;
}

// In the outline form a variation without variations of its own carries no label: the one
// inside "A)" is not labelled "A)" again.
TEST(RtfFileTxtTest, OutlineVariationsWithoutNestingCarryNoLabel) {
    TextWriterOptions options;
    options.options |= TextOptionOutline;
    const std::string text =
        RtfWritten("[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n"
                   "1.e4 c5 (1...e5 2.Nf3 (2.c3 d5 3.exd5 (3.d4 exd4))) 2.Nf3 *\n",
                   options);
    EXPECT_NE(text.find("[{\\b }1...e5 {\\b A) }2.c3 d5 3.exd5 }{\\i ({\\b }3.d4 exd4) }{\\plain "
                        "\\fs20 ; {\\b B) }2.\\'A4f3 ] }"),
              std::string::npos)
        << text;
}

} // namespace
