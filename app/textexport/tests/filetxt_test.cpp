// The plain-text writer: golden documents of small games (header, variations, labels, diagram
// lines, evaluations), the move limit, wrapping that keeps results whole, and the whole text
// of long games; the writing cycle from Begin to End and the page breaks of the forms.
#include "app/textexport/filetxt.h"
#include "app/textexport/htmlfiletxt.h"
#include "app/textexport/rtffiletxt.h"
#include "app/textexport/tests/writertesthelpers.h"
#include "app/textexport/xmlfiletxt.h"

#include "app/chess/position.h"
#include "app/db/files/sortedlongarr.h"
#include "app/pgn/pgndatabase.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using writertest::ExpectGolden;
using writertest::ReadGame;

std::string TextWritten(const char* pgn, const TextWriterOptions& options) {
    RZGame game;
    ReadGame(pgn, game);
    FileTxt writer(options);
    writer.WriteGameDocument(game);
    return writer.GetText();
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(FileTxtTest, AnnotatedGameGolden) {
    ExpectGolden("annotated.txt", TextWritten(writertest::kAnnotatedGame, TextWriterOptions()));
}

TEST(FileTxtTest, NestedVariationsGolden) {
    ExpectGolden("nested.txt", TextWritten(writertest::kNestedGame, TextWriterOptions()));
}

TEST(FileTxtTest, NestedVariationsOutlineGolden) {
    TextWriterOptions options;
    options.options |= TextOptionOutline;
    ExpectGolden("nested-outline.txt", TextWritten(writertest::kNestedGame, options));
}

// Indented, every variation after the first of a level starts its own line at its level's
// indent (three columns a level), in the bracketed and in the outline form.
TEST(FileTxtTest, IndentedVariationsStartAtTheirLevelsIndent) {
    TextWriterOptions options;
    options.layout = TextLayoutWrap | TextLayoutIndent;
    const std::string brackets = TextWritten(writertest::kNestedGame, options);
    for (const char* line :
         {"\r\n   3...e6; \r\n", "\r\n      b) 3.e3 c5; \r\n", "\r\n         4.e4 dxe4) ; \r\n"})
        EXPECT_NE(brackets.find(line), std::string::npos) << line << " in\n" << brackets;
    // The whole bracketed block: the empty line between two lines of a level keeps that
    // level's indent (the knight's figurine is byte A4, the bishop's A5).
    const std::string block = "   [\r\n"
                              "   2.\xA4"
                              "f3 \xA4"
                              "f6 3.c4 \r\n"
                              "      a) 3.\xA5"
                              "f4 e6 4.e3 (\r\n"
                              "         4.\xA4"
                              "c3 \xA5"
                              "b4; \r\n"
                              "         \r\n"
                              "         4.e4 dxe4) ; \r\n"
                              "      \r\n"
                              "      b) 3.e3 c5; \r\n"
                              "   3...e6; \r\n"
                              "   2.\xA5"
                              "f4 c5] \r\n";
    EXPECT_NE(brackets.find(block), std::string::npos) << brackets;
    options.options |= TextOptionOutline;
    const std::string outline = TextWritten(writertest::kNestedGame, options);
    for (const char* line : {"\r\n      B) 3.e3 c5; \r\n", "\r\n      C) 3.c4 e6; \r\n",
                             "\r\n         4.e4 dxe4) ; \r\n"})
        EXPECT_NE(outline.find(line), std::string::npos) << line << " in\n" << outline;
}

// Main-line variations start a line each also where none holds variations of its own.
TEST(FileTxtTest, SiblingVariationsOfTheMainLineStartALineEach) {
    const char* game = "[Event \"Study\"]\n[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n"
                       "1.e4 e5 (1...c5 2.Nf3) (1...e6 2.d4) 2.Nf3 *\n";
    for (const bool outline : {false, true}) {
        SCOPED_TRACE(outline ? "outline" : "brackets");
        TextWriterOptions options;
        if (outline)
            options.options |= TextOptionOutline;
        const std::string text = TextWritten(game, options);
        // The knight's figurine is byte A4.
        const std::string firstEnd = std::string("2.\xa4") + "f3; \r\n";
        EXPECT_NE(text.find(firstEnd), std::string::npos) << text;
    }
}

TEST(FileTxtTest, MenListDiagramGolden) {
    TextWriterOptions options;
    options.layout = 0;
    ExpectGolden("nested-menlist.txt", TextWritten(writertest::kNestedGame, options));
}

TEST(FileTxtTest, PlainGameGolden) {
    ExpectGolden("plain.txt", TextWritten(writertest::kPlainGame, TextWriterOptions()));
}

TEST(FileTxtTest, MoveLimitTenWritesTwentyPlies) {
    std::string pgn = "[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n";
    for (int i = 1; i <= 30; i += 2)
        pgn += std::to_string(i) + ".Nf3 Nf6 " + std::to_string(i + 1) + ".Ng1 Ng8 ";
    pgn += "*\n";
    TextWriterOptions options;
    options.maxMove = 10;
    const std::string text = TextWritten(pgn.c_str(), options);
    // The twentieth ply is not the line's last, so its blank stays before the result's.
    EXPECT_NE(text.find("g8  Line"), std::string::npos) << text;
    EXPECT_NE(text.find("10."), std::string::npos) << text;
    EXPECT_EQ(text.find("11."), std::string::npos) << text;
}

TEST(FileTxtTest, WrappingKeepsResultsAndEvaluationsWhole) {
    TextWriterOptions options;
    options.layout = TextLayoutWrap;
    options.lineWidth = 20;
    for (int shift = 0; shift < 20; ++shift) {
        const std::string pgn = "[White \"A\"]\n[Black \"B\"]\n[Result \"1-0\"]\n\n1.e4 {" +
                                std::string(static_cast<std::size_t>(shift), 'x') +
                                " 1-0 and +- and 0-1 stay whole} e5 1-0\n";
        const std::string text = TextWritten(pgn.c_str(), options);
        for (const char* whole : {"1-0", "+-", "0-1"})
            EXPECT_NE(text.find(whole), std::string::npos) << whole << " split in\n" << text;
        // The game's own result is "1-0" too: each text is there as often as the unwrapped
        // document has it, so a split inside the comment cannot hide behind the result.
        const std::string unwrapped = TextWritten(pgn.c_str(), TextWriterOptions());
        for (const std::string whole : {"1-0", "+-", "0-1"})
            EXPECT_EQ(Occurrences(text, whole), Occurrences(unwrapped, whole))
                << whole << " split in\n"
                << text;
    }
}

// The comment after a variation's last move closes the bracket without a blank before it, in
// the plain form and in the outline.
TEST(FileTxtTest, AVariationsLastCommentClosesItsBracket) {
    const char* pgn = "[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n"
                      "1.e4 (1.d4 d5 {a last comment}) e5 *\n";
    for (const bool outline : {false, true}) {
        TextWriterOptions options;
        if (outline)
            options.options |= TextOptionOutline;
        const std::string text = TextWritten(pgn, options);
        EXPECT_NE(text.find("1.e4 [1.d4 d5 a last comment] 1...e5"), std::string::npos)
            << (outline ? "outline" : "plain") << "\n"
            << text;
    }
}

// An alternative to a variation's first move is kept below that move, as the PGN reader
// stores "(1.d4 (1.c4 ...) d5)": it is written with the variation inside it, as one more line
// beside the variation it is an alternative to, in the plain and the outline form, on both
// sides of the board.
TEST(FileTxtTest, AlternativesToAVariationsFirstMoveAreWritten) {
    const struct {
        const char* moves;
        std::vector<const char*> written;
    } cases[] = {
        {"1.e4 (1.d4 (1.c4 e5 (1...c5 2.Nc3)) d5) e5 *", {"1.d4 ", "1.c4 e5", "1...c5 2."}},
        {"1.e4 e5 (1...c5 (1...e6 2.d4 (2.d3)) 2.Nf3) 2.Nf3 *", {"1...c5 ", "1...e6 2.d4", "2.d3"}},
    };
    for (const auto& game : cases) {
        const std::string pgn =
            std::string("[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n") + game.moves + "\n";
        for (const bool outline : {false, true}) {
            TextWriterOptions options;
            if (outline)
                options.options |= TextOptionOutline;
            const std::string text = TextWritten(pgn.c_str(), options);
            for (const char* part : game.written)
                EXPECT_NE(text.find(part), std::string::npos)
                    << part << " in " << game.moves << (outline ? ", outline" : "") << "\n"
                    << text;
        }
    }
}

// A line may break after a hyphen inside a word: "well-" ends the line when "well-known" does
// not fit but "well-" does, on both sides of that point.
TEST(FileTxtTest, WrappingBreaksAfterAHyphenInsideAWord) {
    struct Case {
        int shift;
        const char* lines;
    };
    const Case cases[] = {
        {1, "1.e4 x a well-known \r\nline and 1-0 there \r\n"},
        {2, "1.e4 xx a well-\r\nknown line and 1-0 \r\n"},
        {7, "1.e4 xxxxxxx a well-\r\nknown line and 1-0 \r\n"},
        {8, "1.e4 xxxxxxxx a \r\nwell-known line and \r\n"},
    };
    TextWriterOptions options;
    options.layout = TextLayoutWrap;
    options.lineWidth = 20;
    for (const Case& c : cases) {
        const std::string pgn = "[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1.e4 {" +
                                std::string(static_cast<std::size_t>(c.shift), 'x') +
                                " a well-known line and 1-0 there} e5 *\n";
        const std::string text = TextWritten(pgn.c_str(), options);
        EXPECT_NE(text.find(c.lines), std::string::npos) << c.shift << " in\n" << text;
    }
}

// A word longer than a line fills the rest of the current line when ten or more columns are
// left, and starts a fresh line when fewer are.
TEST(FileTxtTest, ALongWordFillsALineWithTenColumnsLeftButNotWithNine) {
    struct Case {
        const char* name;
        int shift;
        const char* firstLine;
    };
    const Case cases[] = {
        {"eleven left", 3, "1.e4 xxx yyyyyyyyyyy\r\n"},
        {"ten left", 4, "1.e4 xxxx yyyyyyyyyy\r\n"},
        {"nine left", 5, "1.e4 xxxxx \r\nyyyyyyyyyyyyyyyyyyyy\r\n"},
    };
    TextWriterOptions options;
    options.layout = TextLayoutWrap;
    options.lineWidth = 20;
    for (const Case& c : cases) {
        const std::string pgn = "[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1.e4 {" +
                                std::string(static_cast<std::size_t>(c.shift), 'x') + " " +
                                std::string(30, 'y') + "} e5 *\n";
        const std::string text = TextWritten(pgn.c_str(), options);
        EXPECT_NE(text.find(c.firstLine), std::string::npos) << c.name << " in\n" << text;
    }
}

TEST(FileTxtTest, RenderGameTextReadsTheWholeLongDocument) {
    std::string pgn = "[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1.e4 {";
    pgn += std::string(70000, 'c');
    pgn += "} e5 2.Nf3 *\n";
    RZGame game;
    ReadGame(pgn, game);
    FileTxt writer;
    const std::string text = writer.RenderGameText(game).GetStr();
    EXPECT_GT(text.size(), 65528u);
    EXPECT_NE(text.find("f3 Line"), std::string::npos) << text.size();
}

// Values read from a settings file that someone else may have edited: a width or move limit
// outside its range is held to the nearest bound, as if that bound had been stored.
struct BoundCase {
    const char* name;
    std::int32_t lineWidth;
    std::int32_t maxMove;
    std::int32_t boundWidth;
    std::int32_t boundMove;
};

void PrintTo(const BoundCase& bound, std::ostream* out) {
    *out << bound.name;
}

class SettingsBoundTest : public ::testing::TestWithParam<BoundCase> {};

TEST_P(SettingsBoundTest, IsWrittenAsItsBound) {
    const BoundCase& bound = GetParam();
    TextWriterOptions stored;
    stored.layout = TextLayoutWrap | TextLayoutIndent;
    stored.lineWidth = bound.lineWidth;
    stored.maxMove = bound.maxMove;
    TextWriterOptions held = stored;
    held.lineWidth = bound.boundWidth;
    held.maxMove = bound.boundMove;
    EXPECT_EQ(TextWritten(writertest::kNestedGame, stored),
              TextWritten(writertest::kNestedGame, held));
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingsBoundTest,
                         ::testing::Values(BoundCase{"NegativeWidth", -5, 300, 20, 300},
                                           BoundCase{"ZeroWidth", 0, 300, 20, 300},
                                           BoundCase{"HugeWidth", INT_MAX, 300, 9999, 300},
                                           BoundCase{"NegativeMoveLimit", 75, -1, 75, 0},
                                           BoundCase{"HugeMoveLimit", 75, INT_MAX, 75, 100000}),
                         [](const ::testing::TestParamInfo<BoundCase>& info) {
                             return info.param.name;
                         });

// Every status word with all bits set, as a damaged settings file may hold them: each writer
// still writes the whole game.
TEST(FileTxtTest, StatusWordsWithEveryBitSetStillWriteTheGame) {
    TextWriterOptions options;
    options.options = 0xFFFFFFFFu;
    options.layout = 0xFFFFFFFFu;
    options.rtfStatus = 0xFFFFFFFFu;
    options.htmlStatus = 0xFFFFFFFFu;
    RZGame game;
    ReadGame(writertest::kAnnotatedGame, game);
    FileTxt plain(options);
    RtfFileTxt rtf(options);
    HTMLFileTxt html(options);
    XMLFileTxt live(options);
    for (FileTxt* writer : std::initializer_list<FileTxt*>{&plain, &rtf, &html, &live}) {
        writer->WriteGameDocument(game);
        const std::string text = writer->GetText();
        EXPECT_NE(text.find("f3"), std::string::npos) << text;
    }
    EXPECT_EQ(writertest::Count(rtf.GetText(), "{"), writertest::Count(rtf.GetText(), "}"));
}

TEST(FileTxtTest, SelectedGamesOfADatabaseGoIntoOneDocument) {
    const std::filesystem::path path = writertest::PeerFolder() / "selection.pgn";
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::remove(path);
    std::filesystem::remove(FilePgn::IndexPath(path.string()));
    PgnDatabase database(SString(path.c_str()), true, false);
    for (const char* pgn :
         {writertest::kPlainGame, writertest::kAnnotatedGame, writertest::kNestedGame}) {
        RZGame game;
        ReadGame(pgn, game);
        ASSERT_EQ(database.AppendGame(&game), 0);
    }
    SortedLONGArr selection;
    selection.Append(1);
    selection.Append(3);
    FileTxt writer;
    ASSERT_TRUE(writer.WriteGames(database, selection));
    const std::string text = writer.GetText();
    EXPECT_NE(text.find("Lee - Kim"), std::string::npos) << text;
    EXPECT_NE(text.find("Study"), std::string::npos) << text;
    EXPECT_EQ(text.find("Smith"), std::string::npos) << text;
}

TEST(FileTxtTest, NotationIsWrittenOnlyBetweenBeginAndEnd) {
    RZGame game;
    ReadGame(writertest::kPlainGame, game);
    FileTxt writer;
    writer.BeginDocument("", "", "");
    writer.WriteNotation();
    EXPECT_EQ(writer.GetText(), "\r\n") << "no game before a Begin";

    ASSERT_TRUE(writer.BeginWithCursor(game));
    writer.WriteNotation();
    const std::string once = writer.GetText();
    writer.End();
    writer.End();
    writer.WriteNotation();
    EXPECT_EQ(writer.GetText(), once) << "nothing after End";

    FileTxt cursorNotation;
    cursorNotation.BeginDocument("", "", "");
    cursorNotation.WriteCursorNotation(game);
    EXPECT_EQ(cursorNotation.GetText(), once);
}

TEST(FileTxtTest, AnOwnedNewGameStartsEmpty) {
    FileTxt writer;
    ASSERT_TRUE(writer.BeginWithNewGame());
    writer.BeginDocument("", "", "");
    writer.WriteGame();
    writer.End();
    // An empty header and an empty notation: the line ends and the open result.
    EXPECT_EQ(writer.GetText(), "\r\n\r\n\r\n Line\r\n");
}

TEST(FileTxtTest, CommentsAreWrittenInTheChosenLanguages) {
    RZGame game;
    ReadGame("[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1.e4 {Plain} e5 *\n", game);
    MoveAnnoBlock* block = game.body.mainLine.nodes[0].annotations;
    ASSERT_NE(block, nullptr);
    block->SetText(SString("Deutsch"), 0, 2);
    for (const auto& [languages, plain, german] :
         {std::tuple{TextDisplaySettings{0, 0, 2}, true, true},
          std::tuple{TextDisplaySettings{2, 0, 0}, false, true},
          std::tuple{TextDisplaySettings{5, 6, 0}, false, false}}) {
        TextWriterOptions options;
        options.languages = languages;
        FileTxt writer(options);
        writer.WriteGameDocument(game);
        const std::string text = writer.GetText();
        EXPECT_EQ(text.find("Plain") != std::string::npos, plain) << text;
        EXPECT_EQ(text.find("Deutsch") != std::string::npos, german) << text;
    }
}

// The text a page break adds after the document's start.
std::string PageBreakOf(FileTxt& writer) {
    writer.BeginDocument("", "", "");
    const std::size_t start = writer.GetText().size();
    writer.WritePageBreak();
    return writer.GetText().substr(start);
}

TEST(FileTxtTest, OnlyRtfHasPageBreaks) {
    FileTxt plain;
    HTMLFileTxt html;
    RtfFileTxt rtf;
    EXPECT_EQ(PageBreakOf(plain), "");
    EXPECT_EQ(PageBreakOf(html), "");
    EXPECT_EQ(PageBreakOf(rtf), "\\page");
}

// The header's players line ends its line for either player alone or both.
TEST(FileTxtTest, TheHeadersPlayersLineEndsForEitherPlayerAlone) {
    for (const auto& [white, black, line] :
         {std::tuple{"Lee", "Kim", "\r\n\r\nLee - Kim\r\n\r\n1.e4 "},
          std::tuple{"Lee", "", "\r\n\r\nLee\r\n\r\n1.e4 "},
          std::tuple{"", "Kim", "\r\n\r\n - Kim\r\n\r\n1.e4 "}}) {
        const std::string text = TextWritten((std::string("[White \"") + white + "\"]\n[Black \"" +
                                              black + "\"]\n[Result \"*\"]\n\n1.e4 *\n")
                                                 .c_str(),
                                             TextWriterOptions());
        EXPECT_EQ(text.rfind(line, 0), 0u) << white << "/" << black << "\n" << text;
    }
}

} // namespace

enum class Where { AfterWhite, AfterBlack, InVariation };

// The moves of "1.e4 (1.d4) e5 *" written wrapped at a width of 20 with a comment after one of
// its moves, from "1.e4" to the end.
std::string WrappedWithComment(Where where, const std::string& comment) {
    RZGame game;
    ReadGame("[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1.e4 (1.d4) e5 *\n", game);
    MoveNode& node = where == Where::InVariation
                         ? game.body.mainLine.nodes[0].variations->lines[0].nodes[0]
                         : game.body.mainLine.nodes[where == Where::AfterWhite ? 0 : 1];
    node.GetAnnotations()->SetText(SString(comment.c_str()), 0, 7);
    TextWriterOptions options;
    options.layout = TextLayoutWrap;
    options.lineWidth = 20;
    FileTxt writer(options);
    writer.WriteGameDocument(game);
    const std::string text = writer.GetText();
    const std::size_t moves = text.find("1.e4");
    return moves == std::string::npos ? text : text.substr(moves);
}

// Wrapping at a width of 20 fills each line up to its width, byte for byte, at each limit and
// on both sides: a comment ending at the last column; a segment ending at the column before
// it, which ends the line; a word as long as a fresh line, which starts one, and one longer,
// which fills the current line first; in a variation, where a plain layout has no indent; and
// the line breaks inside a comment, where a run of them gives one break.
TEST(FileTxtTest, WrappingFillsEachLineUpToItsWidth) {
    struct Case {
        const char* name;
        Where where;
        std::string comment;
        const char* written;
    };
    const std::string x19(19, 'x');
    const Case cases[] = {
        {"line breaks", Where::AfterWhite, "one\ntwo\r\n\r\nthree four",
         "1.e4 one\r\ntwo\r\nthree four [1.d4] 1...\r\ne5 Line\r\n\r\n"},
        {"a carriage return alone", Where::AfterWhite, "one\rtwo three four five",
         "1.e4 one\r\ntwo three four five\r\n [1.d4] 1...e5 Line\r\n\r\n"},
        {"ends one before the last column", Where::AfterBlack, "abc",
         "1.e4 [1.d4] 1...e5 abc Line\r\n\r\n"},
        {"ends at the last column", Where::AfterBlack, "abcd",
         "1.e4 [1.d4] 1...e5 abcd Line\r\n\r\n"},
        {"ends one past the last column", Where::AfterBlack, "abcde",
         "1.e4 [1.d4] 1...e5 \r\nabcde Line\r\n\r\n"},
        {"segment ends two before the width", Where::AfterWhite, "aaaaaaaa bbb / cccc",
         "1.e4 aaaaaaaa bbb /\r\n cccc [1.d4] 1...e5 Line\r\n\r\n"},
        {"segment ends one before the width", Where::AfterWhite, "aaaaaaaa bbbb / cccc",
         "1.e4 aaaaaaaa bbbb \r\n/ cccc [1.d4] 1...e5 Line\r\n\r\n"},
        {"segment ends at the width", Where::AfterWhite, "aaaaaaaa bbbbb / cccc",
         "1.e4 aaaaaaaa bbbbb \r\n/ cccc [1.d4] 1...e5 Line\r\n\r\n"},
        {"word one shorter than a line", Where::AfterWhite, std::string(19, 'c'),
         "1.e4 \r\nccccccccccccccccccc\r\n [1.d4] 1...e5 Line\r\n\r\n"},
        {"word as long as a line", Where::AfterWhite, std::string(20, 'c'),
         "1.e4 \r\ncccccccccccccccccccc\r\n [1.d4] 1...e5 Line\r\n\r\n"},
        {"word one longer than a line", Where::AfterWhite, std::string(21, 'c'),
         "1.e4 ccccccccccccccc\r\ncccccc [1.d4] 1...e5 Line\r\n\r\n"},
        {"variation word of seventeen", Where::InVariation, x19 + " aaaa " + std::string(17, 'b'),
         "1.e4 [1.d4 \r\nxxxxxxxxxxxxxxxxxxx \r\naaaa \r\nbbbbbbbbbbbbbbbbb] \r\n1...e5 "
         "Line\r\n\r\n"},
        {"variation word of eighteen", Where::InVariation, x19 + " aaaa " + std::string(18, 'b'),
         "1.e4 [1.d4 \r\nxxxxxxxxxxxxxxxxxxx \r\naaaa \r\nbbbbbbbbbbbbbbbbbb] \r\n1...e5 "
         "Line\r\n\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrappedWithComment(c.where, c.comment), c.written) << c.name;
}

// A line breaks after a "." inside a word, after the last of a run of them, and not after a
// "-" that is part of an evaluation or a result: before a "+", or after a "0" or "1".
TEST(FileTxtTest, WrappingBreaksOnlyWhereAWordMayEnd) {
    struct Case {
        const char* name;
        std::string comment;
        const char* written;
    };
    const Case cases[] = {
        {"after a full stop", "aaaaaaaaa bbbb.cccc",
         "1.e4 aaaaaaaaa bbbb.\r\ncccc [1.d4] 1...e5 Line\r\n\r\n"},
        {"after the last of two full stops", "aaaaaaaaa bb..cccc",
         "1.e4 aaaaaaaaa bb..\r\ncccc [1.d4] 1...e5 Line\r\n\r\n"},
        {"not inside -+", "aaaaaaaaa bb -+ cccc",
         "1.e4 aaaaaaaaa bb \r\n-+ cccc [1.d4] 1...e5 Line\r\n\r\n"},
        {"not after a result's digit", "aaaaaaaaa b 10-20 c",
         "1.e4 aaaaaaaaa b \r\n10-20 c [1.d4] 1...e5 Line\r\n\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrappedWithComment(Where::AfterWhite, c.comment), c.written) << c.name;
}

// The men list of a diagram names the squares of each kind of man in the order of the files
// and then the ranks: nine and ten knights of either side, the most a legal position holds.
TEST(FileTxtTest, MenListNamesTheSquaresOfEachKindInOrder) {
    struct Case {
        const char* name;
        const char* fen;
        const char* diagram;
    };
    // The king's figurine is byte A2, the knight's A4.
    const Case cases[] = {
        {"nine white knights", "NNNNNNN1/NN6/8/8/8/8/8/k3K3 w - - 0 1",
         "(w\xa2"
         "d1,\xa4"
         "a7,a8,b7,b8,c8,d8,e8,f8,g8; b\xa2"
         "a1)"},
        {"ten white knights", "NNNNNNNN/NN6/8/8/8/8/8/k3K3 w - - 0 1",
         "(w\xa2"
         "d1,\xa4"
         "a7,a8,b7,b8,c8,d8,e8,f8,g8,h8; b\xa2"
         "a1)"},
        {"nine black knights", "K3k3/8/8/8/8/8/nn6/nnnnnnn1 b - - 0 1",
         "(w\xa2"
         "a8; b\xa2"
         "d8,\xa4"
         "a1,a2,b1,b2,c1,d1,e1,f1,g1)"},
        {"ten black knights", "K3k3/8/8/8/8/8/nn6/nnnnnnnn b - - 0 1",
         "(w\xa2"
         "a8; b\xa2"
         "d8,\xa4"
         "a1,a2,b1,b2,c1,d1,e1,f1,g1,h1)"},
    };
    TextWriterOptions options;
    options.layout = 0;
    for (const Case& c : cases) {
        const bool white = c.fen[std::string(c.fen).find(' ') + 1] == 'w';
        const std::string pgn = std::string("[FEN \"") + c.fen + "\"]\n[SetUp \"1\"]\n\n" +
                                (white ? "1.Kd1" : "1...Kd8") + " {\x04} *\n";
        const std::string text = TextWritten(pgn.c_str(), options);
        EXPECT_NE(text.find(c.diagram), std::string::npos) << c.name << " in\n" << text;
    }
}

// A position of illegal chess may hold more men of a kind than the men list names: it names
// the first ten squares, for either side.
TEST(FileTxtTest, MenListNamesAtMostTenSquaresOfAKind) {
    const struct {
        const char* name;
        int colour;
        const char* diagram;
    } cases[] = {
        {"eleven white knights", 0,
         "(w\xa2"
         "a1,\xa4"
         "a2,a3,a4,a5,a6,a7,a8,b1,b2,b3; b\xa2"
         "h8)"},
        {"eleven black knights", 1,
         "(w\xa2"
         "h8; b\xa2"
         "a1,\xa4"
         "a2,a3,a4,a5,a6,a7,a8,b1,b2,b3)"},
    };
    TextWriterOptions options;
    options.layout = 0;
    for (const auto& c : cases) {
        const std::unique_ptr<Position> position(CreatePosition(Variant::kIllegal));
        ASSERT_NE(position, nullptr);
        Board& board = position->GetBoard();
        board.squares[0] = static_cast<std::uint8_t>(1 + 8 * c.colour);
        board.squares[63] = static_cast<std::uint8_t>(9 - 8 * c.colour);
        for (int square = 1; square <= 11; ++square)
            board.squares[square] = static_cast<std::uint8_t>(3 + 8 * c.colour);
        FileTxt writer(options);
        writer.WriteDiagram(0, *position);
        EXPECT_EQ(writer.GetText(), std::string("\r\n") + c.diagram + "\r\n") << c.name;
    }
}
