// The plain-text writer: golden documents of small games (header, variations, labels, diagram
// lines, evaluations), the move limit, wrapping that keeps results whole, and the whole text
// of long games; the writing cycle from Begin to End and the page breaks of the forms.
#include "app/textexport/filetxt.h"
#include "app/textexport/htmlfiletxt.h"
#include "app/textexport/rtffiletxt.h"
#include "app/textexport/tests/writertesthelpers.h"
#include "app/textexport/xmlfiletxt.h"

#include "app/chess/evalscore.h"
#include "app/chess/headerrecord.h"
#include "app/chess/moveline.h"
#include "app/chess/position.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/files/sortedlongarr.h"
#include "app/pgn/pgndatabase.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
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

// Games whose wrapped lines hold variations at three levels, labelled lines, comments inside
// variations, engine evaluations and move times, castling and move numbers of two digits.
const char* const kWrappedGames[] = {
    "[White \"A\"]\n[Black \"B\"]\n[Result \"1-0\"]\n\n"
    "1.d4 d5 2.c4 (2.Nf3 Nf6 3.c4 (3.Bf4 e6 4.e3 (4.Nc3 Bb4) (4.e4 dxe4)) (3.e3 c5) 3...e6) "
    "(2.Bf4 c5) 2...e6 3.Nc3 {a plain comment of some words} Nf6 4.Bg5 Be7 5.e3 O-O "
    "{[%eval 35,12]} 6.Nf3 h6 {[%eval -120,15] [%emt 0:01:05]} 7.Bh4 b6 (7...Nbd7 8.Rc1 "
    "{[%eval 2,9] with a comment inside the variation} c6 9.Bd3) 8.cxd5 Nxd5 "
    "9.Bxe7 Qxe7 10.Nxd5 exd5 11.Rc1 Be6 12.Qa4 c5 (12...a5 13.Bd3 (13.Be2 c5) 13...c5) "
    "13.Qa3 Rc8 14.Bb5 a6 15.dxc5 bxc5 16.O-O Ra7 17.Be2 Nd7 18.Nd4 Qf8 1-0\n",
    "[White \"A\"]\n[Black \"B\"]\n[Result \"0-1\"]\n\n"
    "1.e4 e5 (1...c5 2.Nf3 d6 (2...Nc6 3.d4) (2...e6 3.d4 cxd4) 3.d4) (1...e6 2.d4 d5) "
    "2.Nf3 Nc6 3.Bb5 a6 4.Ba4 Nf6 5.O-O Be7 6.Re1 b5 7.Bb3 d6 8.c3 O-O 9.h3 Nb8 10.d4 Nbd7 "
    "11.c4 c6 12.cxb5 axb5 13.Nc3 Bb7 14.Bg5 b4 15.Nb1 h6 16.Bh4 c5 17.dxe5 Nxe4 0-1\n",
};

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
    // The whole outline block: the first labelled line starts below the line it branches
    // from, its nested move's line below its variations.
    const std::string outlineBlock = "1.d4 d5 2.c4 \r\n"
                                     "   [2.\xA4"
                                     "f3 \xA4"
                                     "f6 \r\n"
                                     "      A) 3.\xA5"
                                     "f4 e6 4.e3 (4.\xA4"
                                     "c3 \xA5"
                                     "b4; \r\n"
                                     "         \r\n"
                                     "         4.e4 dxe4) ; \r\n"
                                     "      \r\n"
                                     "      B) 3.e3 c5; \r\n"
                                     "      C) 3.c4 e6; \r\n"
                                     "   2.\xA5"
                                     "f4 c5] \r\n";
    EXPECT_NE(outline.find(outlineBlock), std::string::npos) << outline;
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

// A single variation that holds variations of its own keeps its round brackets around it, as
// it has no labelled siblings; the outline form labels it beside the move it replaces.
TEST(FileTxtTest, ASingleVariationHoldingVariationsKeepsItsBrackets) {
    const char* pgn = "[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n"
                      "1.e4 e5 (1...c5 2.Nf3 (2.Nc3 Nc6 3.g3 (3.f4) 3...g6) 2...d6) 2.Nf3 *\n";
    // The knight's figurine is byte A4.
    const std::string brackets = "1.e4 e5 [1...c5 2.\xA4"
                                 "f3 (2.\xA4"
                                 "c3 \xA4"
                                 "c6 3.g3 (3.f4) "
                                 "3...g6) 2...d6] 2.\xA4"
                                 "f3 Line";
    const std::string outline = "1.e4 e5 [1...c5 A) 2.\xA4"
                                "c3 \xA4"
                                "c6 3.g3 (3.f4) 3...g6; B) "
                                "2.\xA4"
                                "f3 d6] 2.\xA4"
                                "f3 Line";
    EXPECT_NE(TextWritten(pgn, TextWriterOptions()).find(brackets), std::string::npos)
        << TextWritten(pgn, TextWriterOptions());
    TextWriterOptions options;
    options.options |= TextOptionOutline;
    EXPECT_NE(TextWritten(pgn, options).find(outline), std::string::npos)
        << TextWritten(pgn, options);
}

// A move whose variation list is there but empty, as a damaged game may hold it, in the main
// line or in a variation, is written as a move without variations: no empty brackets.
TEST(FileTxtTest, AnEmptyVariationListWritesNoBrackets) {
    const char* pgn =
        "[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1.e4 e5 (1...c5 2.Nf3) 2.Nf3 *\n";
    RZGame game;
    ReadGame(pgn, game);
    MoveLine& main = game.body.mainLine;
    main.nodes[0].variations = new LineList();
    main.nodes[1].variations->lines[0].nodes[1].variations = new LineList();
    for (const std::uint32_t form : {0u, TextOptionOutline}) {
        TextWriterOptions options;
        options.options |= form;
        FileTxt writer(options);
        writer.WriteGameDocument(game);
        EXPECT_EQ(writer.GetText(), TextWritten(pgn, options)) << (form != 0 ? "outline" : "plain");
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

// A database whose second record is a text: its header says so, while LoadGame still reads
// the game stored there.
class DatabaseWithAText : public PgnDatabase {
public:
    using PgnDatabase::PgnDatabase;
    int LoadHeader(int n, GameHeader* header) override {
        const int code = PgnDatabase::LoadHeader(n, header);
        if (n == 2)
            header->record.kindWord = HeaderRecord::KindText;
        return code;
    }
};

// Wrapped, each game of a selection is written as it is alone, its lines counted from its
// own notation's start; a text record and a number past the end are left out.
TEST(FileTxtTest, SelectedGamesAreWrappedEachFromItsOwnStartWithoutTexts) {
    const std::filesystem::path path = writertest::PeerFolder() / "wrapped-selection.pgn";
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::remove(path);
    std::filesystem::remove(FilePgn::IndexPath(path.string()));
    DatabaseWithAText database(SString(path.c_str()), true, false);
    for (const char* pgn : {kWrappedGames[0], writertest::kPlainGame, kWrappedGames[1]}) {
        RZGame game;
        ReadGame(pgn, game);
        ASSERT_EQ(database.AppendGame(&game), 0);
    }
    SortedLONGArr selection;
    for (const int number : {1, 2, 3, 9})
        selection.Append(number);
    for (int width = 20; width <= 40; ++width) {
        TextWriterOptions options;
        options.layout = TextLayoutWrap;
        options.lineWidth = width;
        std::string alone = "\r\n";
        for (const int number : {1, 3}) {
            RZGame game;
            ASSERT_EQ(database.LoadGame(number, &game, 0), 0);
            FileTxt writer(options);
            writer.BeginDocument("", "", "");
            ASSERT_TRUE(writer.BeginWithCursor(game));
            writer.WriteGame();
            writer.End();
            alone += writer.GetText().substr(2);
        }
        alone += "\r\n";
        FileTxt writer(options);
        ASSERT_TRUE(writer.WriteGames(database, selection));
        EXPECT_EQ(writer.GetText(), alone) << "width " << width;
    }
}

// A database of three games whose second record is a text, which asks the running operation
// to stop once it has read the game of a number.
class AbortingDatabase : public DatabaseWithAText {
public:
    using DatabaseWithAText::DatabaseWithAText;
    int LoadGame(int n, RZGame* game, int loadMode) override {
        const int code = DatabaseWithAText::LoadGame(n, game, loadMode);
        if (n == abortAfter)
            GetFeedBackManager()->RequestAbort();
        return code;
    }
    int abortAfter = -1; // no abort when no game has the number
};

// A user whose progress display keeps the positions its bar shows and who presses its cancel
// button once the bar reaches a position.
class ProgressUser : public plat::RecordingUiService {
public:
    plat::ProgressId CreateProgress(plat::HWND owner, int templateId, int bars,
                                    std::function<void()> onCancel) override {
        ++displays;
        return plat::RecordingUiService::CreateProgress(owner, templateId, bars,
                                                        std::move(onCancel));
    }
    void SetProgressPosition(plat::ProgressId id, int bar, std::int64_t position) override {
        plat::RecordingUiService::SetProgressPosition(id, bar, position);
        if (bar != 0)
            return;
        positions.push_back(position);
        if (cancelAt >= 0 && position >= cancelAt)
            PressProgressCancel(id);
    }

    int displays = 0;
    std::int64_t cancelAt = -1; // no cancel when negative
    std::vector<std::int64_t> positions;
};

class WriteGamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = plat::SetUiService(&user);
        const std::filesystem::path path = writertest::PeerFolder() / "feedback.pgn";
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::remove(path);
        std::filesystem::remove(FilePgn::IndexPath(path.string()));
        database = std::make_unique<AbortingDatabase>(SString(path.c_str()), true, false);
        for (const char* pgn : {kWrappedGames[0], writertest::kPlainGame, kWrappedGames[1]}) {
            RZGame game;
            ReadGame(pgn, game);
            ASSERT_EQ(database->AppendGame(&game), 0);
        }
    }
    void TearDown() override { plat::SetUiService(previous); }

    // The document of the games of the numbers, each written alone.
    std::string Alone(std::initializer_list<int> numbers) {
        std::string text = "\r\n";
        for (const int number : numbers) {
            RZGame game;
            EXPECT_EQ(database->LoadGame(number, &game, 0), 0);
            FileTxt writer;
            writer.BeginDocument("", "", "");
            writer.BeginWithCursor(game);
            writer.WriteGame();
            writer.End();
            text += writer.GetText().substr(2);
        }
        return text + "\r\n";
    }

    // The selection of the numbers, then as many numbers past the end as make count.
    static SortedLONGArr Selection(std::initializer_list<int> numbers, int count) {
        SortedLONGArr selection;
        for (const int number : numbers)
            selection.Append(number);
        for (int past = 100; selection.GetCount() < count; ++past)
            selection.Append(past);
        return selection;
    }

    FeedBackManager feedback;
    ProgressUser user;
    plat::UiService* previous = nullptr;
    std::unique_ptr<AbortingDatabase> database;
};

// The user's abort ends the document after the games written so far and is reported; the
// next export writes every game again and reports no cancel; the operation ends either way.
TEST_F(WriteGamesTest, AnAbortEndsTheDocumentAfterTheGamesWrittenSoFar) {
    database->abortAfter = 3;
    FileTxt writer;
    ASSERT_TRUE(writer.WriteGames(*database, Selection({1, 3, 1}, 3)));
    EXPECT_EQ(writer.GetText(), Alone({1, 3}));
    EXPECT_TRUE(writer.WasCancelled());
    EXPECT_FALSE(feedback.IsOperationRunning());

    database->abortAfter = -1;
    ASSERT_TRUE(writer.WriteGames(*database, Selection({1, 3, 1}, 3)));
    EXPECT_EQ(writer.GetText(), Alone({1, 3, 1}));
    EXPECT_FALSE(writer.WasCancelled());
    EXPECT_FALSE(feedback.IsOperationRunning());
    EXPECT_TRUE(user.boxes.empty());
}

// While another operation runs, the export does not start: it answers false, writes nothing
// and leaves the other operation running; the refusal names the running operation.
TEST_F(WriteGamesTest, NothingIsWrittenWhileAnotherOperationRuns) {
    ASSERT_TRUE(feedback.BeginOperation(SString("Other work")));
    FileTxt writer;
    EXPECT_FALSE(writer.WriteGames(*database, Selection({1, 3}, 2)));
    EXPECT_EQ(writer.GetText(), "");
    EXPECT_TRUE(feedback.IsOperationRunning());
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_NE(user.boxes[0].text.find("Other work"), std::string::npos) << user.boxes[0].text;
    feedback.EndOperation();
}

// A selection of 1,000 numbers shows the progress display, one short of it none; its bar
// shows every hundredth game up to the whole, and its cancel ends the document after the games
// written so far.
TEST_F(WriteGamesTest, AThousandGamesShowTheirProgressAndItsCancelStopsTheExport) {
    FileTxt writer;
    ASSERT_TRUE(writer.WriteGames(*database, Selection({1, 3}, 999)));
    EXPECT_EQ(user.displays, 0);
    EXPECT_EQ(writer.GetText(), Alone({1, 3}));

    ASSERT_TRUE(writer.WriteGames(*database, Selection({1, 3}, 1000)));
    EXPECT_NE(user.displays, 0);
    EXPECT_EQ(writer.GetText(), Alone({1, 3}));
    EXPECT_FALSE(writer.WasCancelled());
    std::vector<std::int64_t> hundreds;
    for (std::int64_t position = 0; position <= 1000; position += 100)
        hundreds.push_back(position);
    std::vector<std::int64_t> shown;
    for (const std::int64_t position : user.positions)
        if (shown.empty() || shown.back() != position)
            shown.push_back(position);
    EXPECT_EQ(shown, hundreds);

    user.positions.clear();
    user.cancelAt = 0;
    ASSERT_TRUE(writer.WriteGames(*database, Selection({1, 3}, 1000)));
    EXPECT_TRUE(writer.WasCancelled());
    EXPECT_EQ(writer.GetText(), "\r\n\r\n");
    EXPECT_FALSE(feedback.IsOperationRunning());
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

// The text without its blanks and line ends: what wrapping must neither lose nor add.
std::string Printed(const std::string& text) {
    std::string printed;
    for (const char c : text)
        if (c != ' ' && c != '\r' && c != '\n')
            printed += c;
    return printed;
}

// The lines of the text longer than the width, ending with a move number ("12.", "12...") or,
// unless indents give each variation its own lines, with an opening bracket; each in quotes.
std::string FaultyLines(const std::string& text, int width, bool indented) {
    std::string faulty;
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string::npos;
         start = end + 2, end = text.find("\r\n", start)) {
        const std::string line = text.substr(start, end - start);
        const std::size_t last = line.find_last_not_of('.');
        const bool endsWithNumber = last != std::string::npos && last + 1 < line.size() &&
                                    line[last] >= '0' && line[last] <= '9';
        const std::size_t printed = line.find_last_not_of(' ');
        const bool endsWithBracket = !indented && printed != std::string::npos &&
                                     (line[printed] == '[' || line[printed] == '(');
        if (static_cast<int>(line.size()) > width || endsWithNumber || endsWithBracket)
            faulty += "\"" + line + "\" ";
    }
    return faulty;
}

// Wrapped at every width from 20 to 60, plain and outline, with and without indents: no line
// is longer than the width, none ends with a move number whose move starts the next line or
// with a bracket whose variation starts there, and the moves, brackets, labels, comments,
// evaluations and result are all there, as the unwrapped text has them.
TEST(FileTxtTest, WrappedLinesHoldTheirWidthAndKeepMoveNumbersWithTheirMoves) {
    for (const char* pgn : kWrappedGames) {
        for (const std::uint32_t form : {0u, TextOptionOutline}) {
            for (const std::uint32_t indent : {0u, TextLayoutIndent}) {
                TextWriterOptions unwrapped;
                unwrapped.options |= form;
                unwrapped.layout = indent;
                const std::string whole = Printed(TextWritten(pgn, unwrapped));
                for (int width = 20; width <= 60; ++width) {
                    TextWriterOptions options = unwrapped;
                    options.layout |= TextLayoutWrap;
                    options.lineWidth = width;
                    const std::string text = TextWritten(pgn, options);
                    SCOPED_TRACE("width " + std::to_string(width) + (form != 0 ? ", outline" : "") +
                                 (indent != 0 ? ", indented" : ""));
                    EXPECT_EQ(Printed(text), whole);
                    EXPECT_EQ(FaultyLines(text, width, indent != 0), "") << text;
                }
            }
        }
    }
}

} // namespace

enum class Where { AfterWhite, AfterBlack, InVariation };

// The moves of "1.e4 (1.d4) e5 *" written wrapped at a width of 20 with a comment after one of
// its moves, from "1.e4" to the end.
std::string WrappedWithComment(Where where, const std::string& comment,
                               std::uint32_t layout = TextLayoutWrap) {
    RZGame game;
    ReadGame("[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1.e4 (1.d4) e5 *\n", game);
    MoveNode& node = where == Where::InVariation
                         ? game.body.mainLine.nodes[0].variations->lines[0].nodes[0]
                         : game.body.mainLine.nodes[where == Where::AfterWhite ? 0 : 1];
    node.GetAnnotations()->SetText(SString(comment.c_str()), 0, 7);
    TextWriterOptions options;
    options.layout = layout;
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
         "1.e4 one\r\ntwo\r\nthree four [1.d4] \r\n1...e5 Line\r\n\r\n"},
        {"a line break in a comment that fits", Where::AfterWhite, "one\ntwo",
         "1.e4 one\r\ntwo [1.d4] 1...e5\r\nLine\r\n\r\n"},
        {"a carriage return alone", Where::AfterWhite, "one\rtwo three four five",
         "1.e4 one\r\ntwo three four five\r\n [1.d4] 1...e5 Line\r\n\r\n"},
        {"ends one before the last column", Where::AfterWhite, std::string(14, 'c'),
         "1.e4 cccccccccccccc \r\n[1.d4] 1...e5 Line\r\n\r\n"},
        {"ends at the last column", Where::AfterWhite, std::string(15, 'c'),
         "1.e4 ccccccccccccccc\r\n [1.d4] 1...e5 Line\r\n\r\n"},
        {"ends one past the last column", Where::AfterWhite, std::string(16, 'c'),
         "1.e4 \r\ncccccccccccccccc \r\n[1.d4] 1...e5 Line\r\n\r\n"},
        {"the result ends at the width", Where::AfterBlack, std::string(15, 'c'),
         "1.e4 [1.d4] 1...e5 \r\nccccccccccccccc Line\r\n\r\n"},
        {"the result one past the width", Where::AfterBlack, std::string(16, 'c'),
         "1.e4 [1.d4] 1...e5 \r\ncccccccccccccccc\r\nLine\r\n\r\n"},
        {"segment ends two before the width", Where::AfterWhite, "aaaaaaaa bbb / cccc",
         "1.e4 aaaaaaaa bbb /\r\n cccc [1.d4] 1...e5\r\nLine\r\n\r\n"},
        {"segment ends one before the width", Where::AfterWhite, "aaaaaaaa bbbb / cccc",
         "1.e4 aaaaaaaa bbbb \r\n/ cccc [1.d4] 1...e5\r\nLine\r\n\r\n"},
        {"segment ends at the width", Where::AfterWhite, "aaaaaaaa bbbbb / cccc",
         "1.e4 aaaaaaaa bbbbb \r\n/ cccc [1.d4] 1...e5\r\nLine\r\n\r\n"},
        {"word one shorter than a line", Where::AfterWhite, std::string(19, 'c'),
         "1.e4 \r\nccccccccccccccccccc\r\n [1.d4] 1...e5 Line\r\n\r\n"},
        {"word as long as a line", Where::AfterWhite, std::string(20, 'c'),
         "1.e4 \r\ncccccccccccccccccccc\r\n [1.d4] 1...e5 Line\r\n\r\n"},
        {"word one longer than a line", Where::AfterWhite, std::string(21, 'c'),
         "1.e4 ccccccccccccccc\r\ncccccc [1.d4] 1...e5\r\nLine\r\n\r\n"},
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

// A line break inside a comment that fits the line is a break of the wrapped line, which
// takes the indent of the comment's level; unwrapped, the comment's bytes stand as they are.
TEST(FileTxtTest, ALineBreakInACommentThatFitsBreaksTheWrappedLine) {
    struct Case {
        const char* name;
        std::uint32_t layout;
        const char* written;
    };
    const Case cases[] = {
        {"wrapped and indented", TextLayoutWrap | TextLayoutIndent,
         "1.e4 \r\n   [\r\n   1.d4 one\r\n   two] \r\n1...e5 Line\r\n\r\n"},
        {"unwrapped", 0, "1.e4 [1.d4 one\ntwo] 1...e5 Line\r\n\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrappedWithComment(Where::InVariation, "one\ntwo", c.layout), c.written)
            << c.name;
}

// Wrapped, an engine evaluation and a move time each stay whole and count in the line: one
// that ends at the width stays on its line, one a column longer starts the next line without
// its leading blank.
TEST(FileTxtTest, WrappedEvaluationsAndTimesStayWholeOnTheirLines) {
    struct Case {
        const char* name;
        int shift;
        const char* written;
    };
    const Case cases[] = {
        {"evaluation ends at the width", 4, "1.e4 xxxx  -1.20/12 \r\n0:00:05  1...e5 Line\r\n\r\n"},
        {"evaluation one past the width", 5,
         "1.e4 xxxxx \r\n-1.20/12  0:00:05  \r\n1...e5 Line\r\n\r\n"},
    };
    TextWriterOptions options;
    options.layout = TextLayoutWrap;
    options.lineWidth = 20;
    for (const Case& c : cases) {
        const std::string pgn = "[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1.e4 {[%eval "
                                "-120,12] [%emt 0:00:05] " +
                                std::string(static_cast<std::size_t>(c.shift), 'x') + "} e5 *\n";
        const std::string text = TextWritten(pgn.c_str(), options);
        EXPECT_EQ(text.substr(text.find("1.e4")), c.written) << c.name;
    }
}

// The texts of a comment block after the one that shows its diagram are written as the others
// are: escaped for the markup forms, wrapped in the plain form.
TEST(FileTxtTest, TextsAfterADiagramAreEscapedAndWrappedAsTheFirst) {
    RZGame game;
    ReadGame("[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1.e4 {see \x04 here} e5 *\n", game);
    game.body.mainLine.nodes[0].annotations->SetText(
        SString("and {this} <b>long text</b> in another language"), 0, 2);
    TextWriterOptions options;
    options.layout = TextLayoutWrap;
    options.lineWidth = 20;
    FileTxt plain(options);
    RtfFileTxt rtf(options);
    HTMLFileTxt html(options);
    const struct {
        FileTxt& writer;
        const char* written;
    } cases[] = {
        {plain,
         "\r\n here and {this} \r\n<b>long text</b> in \r\nanother language \r\n1...e5 Line"},
        {rtf, " here and \\'7Bthis\\'7D <b>long text</b> in another language }1...e5 Line"},
        {html, " here and {this} &lt;b&gt;long text&lt;/b&gt; in another language <B>1...e5 Line"},
    };
    for (const auto& c : cases) {
        c.writer.WriteGameDocument(game);
        EXPECT_NE(c.writer.GetText().find(c.written), std::string::npos) << c.writer.GetText();
    }
}

// A line breaks after a "." inside a word, after the last of a run of them, and not after the
// dots of a move number, which stay with the move, nor after a "-" that is part of an
// evaluation or a result: before a "+", or after a "0" or "1".
TEST(FileTxtTest, WrappingBreaksOnlyWhereAWordMayEnd) {
    struct Case {
        const char* name;
        std::string comment;
        const char* written;
    };
    const Case cases[] = {
        {"after a full stop", "aaaaaaaaa bbbb.cccc",
         "1.e4 aaaaaaaaa bbbb.\r\ncccc [1.d4] 1...e5\r\nLine\r\n\r\n"},
        {"after the last of two full stops", "aaaaaaaaa bb..cccc",
         "1.e4 aaaaaaaaa bb..\r\ncccc [1.d4] 1...e5\r\nLine\r\n\r\n"},
        {"not after a move number's dot", "aaaaaaaaa b 12.Nf3",
         "1.e4 aaaaaaaaa b \r\n12.Nf3 [1.d4] 1...e5\r\nLine\r\n\r\n"},
        {"after a number's dot before a blank", "aaaaaaaaa b 12. Nf3",
         "1.e4 aaaaaaaaa b 12.\r\n Nf3 [1.d4] 1...e5\r\nLine\r\n\r\n"},
        {"not after a move number's dots", "aaaaaaa b 12...Nf3",
         "1.e4 aaaaaaa b \r\n12...Nf3 [1.d4] \r\n1...e5 Line\r\n\r\n"},
        {"after the dots that begin the text", "...aaaaaaaaaaaaaaa",
         "1.e4 ...\r\naaaaaaaaaaaaaaa \r\n[1.d4] 1...e5 Line\r\n\r\n"},
        {"not inside -+", "aaaaaaaaa bb -+ cccc",
         "1.e4 aaaaaaaaa bb \r\n-+ cccc [1.d4] \r\n1...e5 Line\r\n\r\n"},
        {"not after a result's digit", "aaaaaaaaa b 10-20 c",
         "1.e4 aaaaaaaaa b \r\n10-20 c [1.d4] \r\n1...e5 Line\r\n\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrappedWithComment(Where::AfterWhite, c.comment), c.written) << c.name;
}

// A text before a move shows the position after the move at its diagram mark, also where the
// move has no text after it. A text that ends right at its mark is followed by a blank only
// before the move: after the move the next text starts the line the diagram ends.
TEST(FileTxtTest, TextsBeforeAMoveShowTheirDiagramsAndOnlyTheyKeepABlankAfterTheMark) {
    const struct {
        const char* after;
        const char* written;
    } cases[] = {
        {"see \x04", "1.e4 see \r\nrnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1\r\n"
                     "look \r\nrnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2\r\n"
                     " 1...e5 2.\xA4"
                     "f3 Line\r\n\r\n"},
        {"see \x04 then",
         "1.e4 see \r\nrnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1\r\n"
         " then look \r\nrnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2\r\n"
         " 1...e5 2.\xA4"
         "f3 Line\r\n\r\n"},
    };
    for (const auto& c : cases) {
        RZGame game;
        ReadGame(std::string("[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1.e4 {") + c.after +
                     "} e5 2.Nf3 *\n",
                 game);
        game.body.mainLine.nodes[1].GetAnnotations()->SetPreText(SString("look \x04"), 0, 7);
        TextWriterOptions options;
        options.layout = TextLayoutFenDiagrams;
        FileTxt writer(options);
        writer.WriteGameDocument(game);
        const std::string text = writer.GetText();
        EXPECT_EQ(text.substr(text.find("1.e4")), c.written) << c.after;
    }
}

// An engine evaluation of no kind, as a damaged block may hold it, is not written.
TEST(FileTxtTest, AnEvaluationOfNoKindIsNotWritten) {
    const char* pgn = "[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1.e4 e5 *\n";
    RZGame game;
    ReadGame(pgn, game);
    game.body.mainLine.nodes[0].GetAnnotations()->SetEngineEval(EvalScore{});
    FileTxt writer;
    writer.WriteGameDocument(game);
    EXPECT_EQ(writer.GetText(), TextWritten(pgn, TextWriterOptions()));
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
