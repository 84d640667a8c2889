#include "app/printing/scoresheetprinter.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/chess/rzplayer.h"
#include "app/core/dates/packeddate.h"
#include "app/pgn/filepgn.h"
#include "app/printing/printmanager.h"
#include "app/printing/tests/printingtesthelpers.h"
#include "app/settings/printersetupparams.h"
// A clipped text whose cutting never ends holds its test: the program-wide watch ends it at its
// ceiling in place of ctest's.
#include "common/testing/hangwatch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using printing_test::FakePrinter;
using printing_test::kHalfInch;

struct TimeCase {
    const char* name;
    std::uint32_t hundredths;
    const char* text;
};

std::ostream& operator<<(std::ostream& out, const TimeCase& c) {
    return out << c.name;
}

class MoveTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(MoveTime, Text) {
    EXPECT_EQ(std::string(ScoreSheetPrinter::MoveTimeText(GetParam().hundredths).GetStr()),
              GetParam().text);
}

// Tenths between 0.10 and 1.99 seconds when their digit is not 0, the nearest second above 2
// seconds, whole seconds otherwise.
INSTANTIATE_TEST_SUITE_P(
    Times, MoveTime,
    ::testing::Values(TimeCase{"OneAndAHalf", 150, "1.5"}, TimeCase{"TenthAlone", 10, "0.1"},
                      TimeCase{"JustBelowTwo", 199, "1.9"}, TimeCase{"TenthsDigitZero", 105, "1"},
                      TimeCase{"BelowATenth", 5, "0"}, TimeCase{"TwoExactly", 200, "2"},
                      TimeCase{"RoundedDown", 12530, "125"}, TimeCase{"RoundedUp", 250, "3"}),
    [](const auto& info) { return std::string(info.param.name); });

struct GridCase {
    const char* name;
    int width;
    int height;
    int columns;
    int rowHeight;
    int rows;
};

std::ostream& operator<<(std::ostream& out, const GridCase& c) {
    return out << c.name;
}

class GridShape : public ::testing::TestWithParam<GridCase> {};

// Two columns on a portrait page, four on a landscape one; rows come in blocks of five.
TEST_P(GridShape, ColumnsAndRows) {
    const GridCase& c = GetParam();
    EXPECT_EQ(ScoreSheetPrinter::ColumnCount(c.width, c.height), c.columns);
    EXPECT_EQ(ScoreSheetPrinter::RowCount(c.height, c.rowHeight), c.rows);
}

INSTANTIATE_TEST_SUITE_P(Pages, GridShape,
                         ::testing::Values(GridCase{"Portrait", 2250, 3000, 2, 60, 50},
                                           GridCase{"Landscape", 3000, 2250, 4, 60, 35},
                                           GridCase{"Square", 2000, 2000, 2, 45, 40},
                                           GridCase{"UnderFiveRows", 2000, 2000, 2, 450, 0},
                                           GridCase{"NoHeight", 2000, 0, 4, 60, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A name too wide for its field loses its first name in two steps: the short form, then the
// last name alone (one unit per character).
TEST(ScoreSheetNames, ShortenedTwice) {
    const RZPlayer player(SString("Fischer"), SString("Robert James"));
    const auto measure = [](const SString& text) { return static_cast<int>(text.Len()); };
    const SString full = player.GetName(99);
    EXPECT_EQ(ScoreSheetPrinter::FittedName(player, 40, measure), full);
    EXPECT_EQ(ScoreSheetPrinter::FittedName(player, static_cast<int>(full.Len()) - 1, measure),
              player.GetShortName());
    EXPECT_EQ(ScoreSheetPrinter::FittedName(player, 8, measure), SString("Fischer"));
    // Each form is taken when it fills the width exactly.
    EXPECT_EQ(ScoreSheetPrinter::FittedName(player, static_cast<int>(full.Len()), measure), full);
    const SString shortName = player.GetShortName();
    EXPECT_EQ(ScoreSheetPrinter::FittedName(player, static_cast<int>(shortName.Len()), measure),
              shortName);
}

// A text wider than its field is cut and ended by "..": whole when it fills the field exactly
// or leaves room, cut one unit narrower, down to ".." alone where no character fits with it (ten
// units per character).
TEST(ScoreSheetFields, TextCutToTheField) {
    const auto measure = [](const SString& text) { return 10 * static_cast<int>(text.Len()); };
    const SString name("Fischer");
    const struct {
        int width;
        const char* shown;
    } cases[] = {{71, "Fischer"}, {70, "Fischer"}, {69, "Fisc.."}, {60, "Fisc.."},
                 {59, "Fis.."},   {30, "F.."},     {29, ".."},     {20, ".."}};
    for (const auto& c : cases)
        EXPECT_EQ(ScoreSheetPrinter::ClippedText(name, c.width, measure), SString(c.shown))
            << c.width;
}

std::unique_ptr<RZGame> SheetGameFromText(const std::string& text, int n = 1) {
    FilePgn file;
    file.OpenText(text);
    auto game = std::make_unique<RZGame>();
    EXPECT_EQ(file.ReadGame(n, *game), 0);
    return game;
}

std::string SheetFischerGames() {
    return printing_test::ReadFileText(std::filesystem::path(ARDENIX_SOURCE_DIR) / "testdata/pgn" /
                                       "pgn-extract_test_fischer.pgn");
}

class PrintedScoreSheets : public printing_test::FakePrinterTest {
protected:
    void TearDown() override {
        RemoveOutput();
        FakePrinterTest::TearDown();
    }
    // The PDF and the peers' text files of it.
    void RemoveOutput() {
        for (const char* suffix : {"", ".txt", ".info"})
            std::filesystem::remove(printer.outputPath + suffix);
    }
    // A fresh output file of its own, so that test runs side by side never share one.
    void Use(double width, double height) {
        RemoveOutput();
        printer = FakePrinter(width, height, kHalfInch);
        printer.outputPath =
            (std::filesystem::temp_directory_path() /
             ("ardenix-score-sheet-" + std::to_string(std::random_device{}()) + ".pdf"))
                .string();
        UsePrinter(printer);
        manager = std::make_unique<PrintManager>(settings);
        manager->SetupDefaultPrinter(PrinterSetupParams{});
    }
    std::string PdfText() { return printing_test::PdfText(printer.outputPath); }
    // The first page drawn into screenshots/<name>.png, and its pixels.
    printing_test::PdfPicture Screenshot(const std::string& name) {
        const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
        std::filesystem::create_directories(shots);
        printing_test::PdfPicture picture =
            printing_test::DrawPdfPage(printer.outputPath, 1, (shots / name).string());
        EXPECT_GT(picture.width, 0);
        return picture;
    }
    // Whether the pixel is drawn at all: ruled lines are thin and come out grey at 75 dpi.
    static bool IsDrawn(const printing_test::PdfPicture& picture, int x, int y) {
        const std::uint32_t c = picture.At(x, y);
        return (c >> 16) < 0xC0 && ((c >> 8) & 0xFF) < 0xC0 && (c & 0xFF) < 0xC0;
    }
    // How many vertical rules run through the band of rows: runs of neighbouring columns
    // drawn on at least nine in ten of its rows.
    static int VerticalRules(const printing_test::PdfPicture& picture, int top, int bottom) {
        int rules = 0;
        bool previous = false;
        for (int x = 0; x < picture.width; ++x) {
            const int drawn = picture.Count(
                x, top, x + 1, bottom, [&](int px, int py) { return IsDrawn(picture, px, py); });
            const bool rule = drawn * 10 >= (bottom - top) * 9;
            rules += rule && !previous ? 1 : 0;
            previous = rule;
        }
        return rules;
    }
    // How many horizontal rules run between the two x positions: runs of neighbouring rows
    // drawn over at least three fifths of that width.
    static int HorizontalRules(const printing_test::PdfPicture& picture, int left, int right) {
        int rules = 0;
        bool previous = false;
        for (int y = 0; y < picture.height; ++y) {
            const int drawn = picture.Count(
                left, y, right, y + 1, [&](int px, int py) { return IsDrawn(picture, px, py); });
            const bool rule = drawn * 5 >= (right - left) * 3;
            rules += rule && !previous ? 1 : 0;
            previous = rule;
        }
        return rules;
    }
    plat::PrinterSelection printer;
    std::unique_ptr<PrintManager> manager;
};

// A Fischer game on a portrait page: the head with players, event, round and result, then the
// move numbers and both sides' moves in order (pieces as letters), with the move times where
// the game has them.
TEST_F(PrintedScoreSheets, FischerGameWithTimes) {
    Use(8.5, 11.0);
    auto game = SheetGameFromText(SheetFischerGames(), 2);
    game->header.SetRoundAndSubRound(3, 2);
    MoveLine& line = game->body.mainLine;
    ASSERT_GE(line.count, 4);
    PackedTime quick;
    quick.SetHundredths(150);
    PackedTime slow;
    slow.SetHundredths(12530);
    line.nodes[0].GetAnnotations()->SetTime(static_cast<std::int32_t>(quick.GetWord()));
    line.nodes[3].GetAnnotations()->SetTime(static_cast<std::int32_t>(slow.GetWord()));
    GameCursor cursor(game.get());
    EXPECT_EQ(manager->PrintScoreSheet(cursor, 0), 0);
    EXPECT_EQ(manager->PageCount(), 1);
    EXPECT_EQ(printing_test::PdfPageCount(printer.outputPath), 1);
    const std::string text = PdfText();
    for (const char* word : {"Fischer", "Addison", "US Open", "ECO", "3.2", "1-0", "1.5", "125"})
        EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
    // The year stands in the date field alone, not also after the tournament's name.
    EXPECT_EQ(text.find("1957"), text.rfind("1957")) << text;
    std::size_t at = 0;
    for (const char* move : {"e4", "c6", "Nc3", "d5", "Nf3", "dxe4", "Nxe4"}) {
        at = text.find(move, at);
        ASSERT_NE(at, std::string::npos) << move << "\n" << text;
    }
    // The picture: two columns of 35 ruled rows each, one rule between them.
    const printing_test::PdfPicture picture = Screenshot("printing-score-sheet");
    const int w = picture.width;
    const int h = picture.height;
    EXPECT_GE(HorizontalRules(picture, 0, w / 2), 35);
    EXPECT_GE(HorizontalRules(picture, w / 2, w), 35);
    EXPECT_EQ(VerticalRules(picture, h * 3 / 10, h * 9 / 10), 1);
}

// The round field: a sub-round without its round stands in brackets, a round without a
// sub-round alone.
TEST_F(PrintedScoreSheets, RoundFieldWithTheSubRoundAlone) {
    for (const auto& [round, subRound, shown, notShown] :
         std::vector<std::tuple<int, int, const char*, const char*>>{{0, 2, " [2] ", ".2"},
                                                                     {7, 0, " 7 ", "7."}}) {
        Use(8.5, 11.0);
        auto game =
            SheetGameFromText("[White \"Fischer, Robert J.\"]\n[Black \"Tal, Mikhail\"]\n\n*\n");
        game->header.SetRoundAndSubRound(static_cast<std::uint8_t>(round),
                                         static_cast<std::uint8_t>(subRound));
        GameCursor cursor(game.get());
        EXPECT_EQ(manager->PrintScoreSheet(cursor, 0), 0);
        // The head: the lines above the first row's number.
        const std::string text = PdfText();
        const std::string head = text.substr(0, text.find(" 1 "));
        EXPECT_NE(head.find(shown), std::string::npos) << head;
        EXPECT_EQ(head.find(notShown), std::string::npos) << head;
    }
}

// A score sheet the printer dialog cancels answers -1; one the printer refuses (it is busy with
// another job) answers 0, as every job does after it reported the refusal; neither prints.
TEST_F(PrintedScoreSheets, ACancelledSheetAnswersMinusOneAndARefusedOneZero) {
    Use(8.5, 11.0);
    auto game = SheetGameFromText("[White \"Fischer, Robert J.\"]\n\n1. e4 *\n");
    GameCursor cursor(game.get());
    PrintManager::BindPrintDialog([](plat::PrinterSelection&) { return false; });
    EXPECT_EQ(manager->PrintScoreSheet(cursor, 0), -1);
    PrintManager::BindPrintDialog(nullptr);
    EXPECT_FALSE(std::filesystem::exists(printer.outputPath));
    ASSERT_TRUE(manager->JobPrinter()->StartJob(SString("Busy"), SString()));
    EXPECT_EQ(manager->PrintScoreSheet(cursor, 0), 0);
    manager->JobPrinter()->EndJob();
}

// A landscape page holds four columns: a long game needs no more pages than on a portrait one.
TEST_F(PrintedScoreSheets, LandscapeTakesFourColumns) {
    settings.NotaFontHeight = 30;
    Use(8.5, 11.0);
    auto game = SheetGameFromText(SheetFischerGames(), 2);
    GameCursor cursor(game.get());
    EXPECT_EQ(manager->PrintScoreSheet(cursor, 0), 0);
    const int portrait = manager->PageCount();
    Use(11.0, 8.5);
    GameCursor again(game.get());
    EXPECT_EQ(manager->PrintScoreSheet(again, 0), 0);
    EXPECT_LE(manager->PageCount(), portrait);
    EXPECT_EQ(printing_test::PdfPageCount(printer.outputPath), manager->PageCount());
    // The head, widened for the names at this size, reaches into the third column: its rows
    // start below the head instead of running through it.
    const std::string text = printing_test::PdfText(printer.outputPath, 1, 1);
    const std::size_t eco = text.find("ECO");
    const std::size_t third = text.find(" 11 ");
    ASSERT_NE(eco, std::string::npos) << text;
    ASSERT_NE(third, std::string::npos) << text;
    EXPECT_GT(third, eco) << text;
    // The picture: the four columns of rows stand between three rules.
    const printing_test::PdfPicture picture = Screenshot("printing-score-sheet-landscape");
    EXPECT_EQ(VerticalRules(picture, picture.height / 2, picture.height * 9 / 10), 3);
}

// Type so large that no block of rows fits below the head (nor beside it, where the head
// widened for the names covers the columns): the first page holds the head alone and the rows
// start on the next page, numbered from 1.
TEST_F(PrintedScoreSheets, RowsTooTallForBelowTheHeadStartOnTheNextPage) {
    settings.NotaFontHeight = 70;
    Use(11.0, 8.5);
    auto game = SheetGameFromText(SheetFischerGames(), 2);
    GameCursor cursor(game.get());
    EXPECT_EQ(manager->PrintScoreSheet(cursor, 0), 0);
    ASSERT_GE(manager->PageCount(), 2);
    const std::string head = printing_test::PdfText(printer.outputPath, 1, 1);
    EXPECT_NE(head.find("Fischer"), std::string::npos) << head;
    EXPECT_EQ(head.find(" 1 ."), std::string::npos) << head;
    const std::string rows = printing_test::PdfText(printer.outputPath, 2, 2);
    EXPECT_NE(rows.find(" 1 ."), std::string::npos) << rows;
    EXPECT_NE(rows.find(" 20 ."), std::string::npos) << rows;
}

// At type too large for the head's fields the head still ends at the content area's right
// edge: its fields are cut to the room there. (The page's furniture above it, the header text
// and the page number, is laid out by the user's header settings and left as it is.)
TEST_F(PrintedScoreSheets, AHeadOfLargeTypeStaysInsideTheContentArea) {
    settings.NotaFontHeight = 72;
    for (const auto& [width, height] : {std::pair{8.5, 11.0}, std::pair{11.0, 8.5}}) {
        Use(width, height);
        auto game = SheetGameFromText(SheetFischerGames(), 2);
        game->header.SetRoundAndSubRound(3, 2);
        GameCursor cursor(game.get());
        EXPECT_EQ(manager->PrintScoreSheet(cursor, 0), 0);
        const printing_test::PdfPicture picture = Screenshot(
            width < height ? "printing-score-sheet-72pt" : "printing-score-sheet-72pt-wide");
        ASSERT_GT(picture.width, 0);
        // The content area's right edge in the picture's 75 dots per inch: the page is drawn
        // from the sheet's corner, the device's coordinates from the printable area's.
        const PageSetup& page = manager->Setup();
        const int right = (page.contentLeft + page.contentWidth + 150) * 75 / 300 + 1;
        const int top = (page.contentTop + 150) * 75 / 300;
        int rightmost = -1;
        for (int x = 0; x < picture.width; ++x)
            if (picture.Count(x, top, x + 1, picture.height,
                              [&](int px, int py) { return IsDrawn(picture, px, py); }) > 0)
                rightmost = x;
        EXPECT_LE(rightmost, right) << width << " x " << height;
        EXPECT_GT(rightmost, right - 10) << "the head's rule reaches the right edge";
    }
}

// A game without moves prints the head and one page of empty numbered rows.
TEST_F(PrintedScoreSheets, GameWithoutMovesPrintsOneEmptyPage) {
    Use(8.5, 11.0);
    auto game =
        SheetGameFromText("[White \"Fischer, Robert J.\"]\n[Black \"Tal, Mikhail\"]\n\n*\n");
    GameCursor cursor(game.get());
    EXPECT_EQ(manager->PrintScoreSheet(cursor, 0), 0);
    EXPECT_EQ(manager->PageCount(), 1);
    const std::string text = PdfText();
    EXPECT_NE(text.find("Tal"), std::string::npos) << text;
    EXPECT_NE(text.find("10"), std::string::npos) << text;
}

// With large type a long game goes over several pages; a requested page prints alone.
TEST_F(PrintedScoreSheets, RequestedPagePrintsAlone) {
    settings.NotaFontHeight = 60;
    Use(8.5, 11.0);
    auto game = SheetGameFromText(SheetFischerGames(), 2);
    GameCursor cursor(game.get());
    EXPECT_EQ(manager->PrintScoreSheet(cursor, 0), 0);
    const int pages = manager->PageCount();
    ASSERT_GE(pages, 2);
    EXPECT_EQ(printing_test::PdfPageCount(printer.outputPath), pages);
    Use(8.5, 11.0);
    GameCursor again(game.get());
    EXPECT_EQ(manager->PrintScoreSheet(again, 2), 0);
    EXPECT_EQ(printing_test::PdfPageCount(printer.outputPath), 1);
}

} // namespace
