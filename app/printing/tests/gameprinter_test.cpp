#include "app/printing/gameprinter.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/pgn/filepgn.h"
#include "app/printing/printmanager.h"
#include "app/printing/tests/printingtesthelpers.h"
#include "app/settings/printersetupparams.h"
#include "framework/draw/virtualdevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>

namespace {

using printing_test::FakePrinter;
using printing_test::kHalfInch;

// Game n (1-based) of a PGN text.
std::unique_ptr<RZGame> GameFromText(const std::string& text, int n = 1) {
    FilePgn file;
    file.OpenText(text);
    auto game = std::make_unique<RZGame>();
    EXPECT_EQ(file.ReadGame(n, *game), 0);
    return game;
}

std::string FischerGames() {
    return printing_test::ReadFileText(std::filesystem::path(ARDENIX_SOURCE_DIR) / "testdata/pgn" /
                                       "pgn-extract_test_fischer.pgn");
}

struct FlowCase {
    const char* name;
    int y;
    int line;
    int count;
    bool next;
};

std::ostream& operator<<(std::ostream& out, const FlowCase& c) {
    return out << c.name;
}

class LastLineRule : public ::testing::TestWithParam<FlowCase> {};

// Lines of height 10 in a column ending at 100: a line that does not fit moves on, and when
// two lines remain and only one fits, both move on.
TEST_P(LastLineRule, NextColumn) {
    const FlowCase& c = GetParam();
    EXPECT_EQ(GamePrinter::NeedsNextColumn(c.y, 10, 100, c.line, c.count), c.next);
}

INSTANTIATE_TEST_SUITE_P(Lines, LastLineRule,
                         ::testing::Values(FlowCase{"Fits", 50, 0, 10, false},
                                           FlowCase{"LastFitsExactly", 90, 9, 10, false},
                                           FlowCase{"DoesNotFit", 91, 3, 10, true},
                                           FlowCase{"TwoLeftOnlyOneFits", 85, 8, 10, true},
                                           FlowCase{"TwoLeftBothFit", 80, 8, 10, false},
                                           FlowCase{"ThreeLeftOneFits", 85, 7, 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TournamentCase {
    const char* name;
    int round;
    int subRound;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const TournamentCase& c) {
    return out << c.name;
}

class TournamentLine : public ::testing::TestWithParam<TournamentCase> {};

TEST_P(TournamentLine, Text) {
    const TournamentCase& c = GetParam();
    EXPECT_STREQ(GamePrinter::TournamentText(SString("Open"), c.round, c.subRound).GetStr(),
                 c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rounds, TournamentLine,
                         ::testing::Values(TournamentCase{"RoundAndSubRound", 3, 2, "Open (3.2)"},
                                           TournamentCase{"Round", 3, 0, "Open (3)"},
                                           TournamentCase{"NoRound", 0, 2, "Open"}),
                         [](const auto& info) { return std::string(info.param.name); });

class PrintedGames : public printing_test::FakePrinterTest {
protected:
    void SetUp() override {
        printer = FakePrinter(8.5, 11.0, kHalfInch);
        printer.outputPath = printing_test::UniquePdfPath("ardenix-game-job");
        std::filesystem::remove(printer.outputPath);
        UsePrinter(printer);
    }
    PrintManager& Manager() {
        if (!manager) {
            manager = std::make_unique<PrintManager>(settings);
            manager->SetupDefaultPrinter(PrinterSetupParams{});
        }
        return *manager;
    }
    std::string PdfText() { return printing_test::PdfText(printer.outputPath); }
    plat::PrinterSelection printer;
    std::unique_ptr<PrintManager> manager;
};

struct HeaderCase {
    const char* name;
    const char* tags;
    std::int32_t status;
    int lines;
};

std::ostream& operator<<(std::ostream& out, const HeaderCase& c) {
    return out << c.name;
}

class GameHeaderLines : public PrintedGames, public ::testing::WithParamInterface<HeaderCase> {};

// One line for each header line printed: the players (two, one without a square, none), the
// tournament with 0x0020, the annotator with 0x0040.
TEST_P(GameHeaderLines, Count) {
    const HeaderCase& c = GetParam();
    auto game = GameFromText(std::string(c.tags) + "\n1. e4 e5 *\n");
    GameCursor cursor(game.get());
    PrintNotationOptions options{c.status, &cursor, 25};
    EXPECT_EQ(GamePrinter(Manager()).GameHeaderHeight(options), c.lines * Manager().LineHeight());
}

INSTANTIATE_TEST_SUITE_P(
    Headers, GameHeaderLines,
    ::testing::Values(
        HeaderCase{"NoPlayers", "[Event \"?\"]\n", 0, 0},
        HeaderCase{"OnePlayer", "[Event \"?\"]\n[White \"Fischer, Robert J.\"]\n", 0, 1},
        HeaderCase{"BothPlayers",
                   "[Event \"?\"]\n[White \"Fischer, Robert J.\"]\n[Black \"Tal, Mikhail\"]\n", 0,
                   2},
        HeaderCase{"Tournament",
                   "[Event \"Candidates\"]\n[Round \"3.2\"]\n[White \"Fischer, Robert J.\"]\n"
                   "[Black \"Tal, Mikhail\"]\n",
                   GamePrinter::kTournament, 3},
        HeaderCase{"TournamentOff", "[Event \"Candidates\"]\n[White \"Fischer, Robert J.\"]\n", 0,
                   1},
        HeaderCase{"Annotator",
                   "[Event \"?\"]\n[White \"Fischer, Robert J.\"]\n[Annotator \"Kasparov\"]\n",
                   GamePrinter::kAnnotator, 2},
        HeaderCase{"AnnotatorOff",
                   "[Event \"?\"]\n[White \"Fischer, Robert J.\"]\n[Annotator \"Kasparov\"]\n", 0,
                   1},
        HeaderCase{"NoAnnotatorToPrint", "[Event \"?\"]\n[White \"Fischer, Robert J.\"]\n",
                   GamePrinter::kAnnotator, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// With 0x0100 a numbered game has the line of its number above the players; a game without a
// number (0) has none.
TEST_F(PrintedGames, TheNumberLineOnlyForANumberedGame) {
    auto game = GameFromText(
        "[Event \"?\"]\n[White \"Fischer, Robert J.\"]\n[Black \"Tal, Mikhail\"]\n\n1. e4 *\n");
    GameCursor cursor(game.get());
    const PrintNotationOptions options{GamePrinter::kGameNumber, &cursor, 25};
    for (const auto& [number, lines] : std::vector<std::pair<int, int>>{{0, 2}, {1, 3}}) {
        game->header.gameNumber = number;
        EXPECT_EQ(GamePrinter(Manager()).GameHeaderHeight(options), lines * Manager().LineHeight())
            << number;
    }
}

// The number of times the text holds the word.
std::size_t Occurrences(const std::string& text, const std::string& word) {
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

// The tournament line prints the tournament's name beside the game's date, the year once: the
// name the game window shows carries the year too.
TEST_F(PrintedGames, TheTournamentLinePrintsTheYearOnce) {
    settings.NotationStatus = 0x04F3;
    auto game = GameFromText("[Event \"Milwaukee Northwestern\"]\n[Date \"1957.08.??\"]\n"
                             "[White \"Fischer, Robert J.\"]\n[Black \"Kampars, N.\"]\n\n"
                             "1. e4 c6 1/2-1/2\n");
    ASSERT_EQ(game->header.tournament.GetDisplayName(), SString("Milwaukee Northwestern 1957"));
    GameCursor cursor(game.get());
    EXPECT_EQ(Manager().PrintGame(cursor, 0), 0);
    const std::string text = PdfText();
    EXPECT_NE(text.find("Milwaukee Northwestern"), std::string::npos) << text;
    EXPECT_NE(text.find("8.1957"), std::string::npos) << text;
    EXPECT_EQ(Occurrences(text, "1957"), 1u) << text;
}

// A whole game prints with its header and its moves in order; the PDF has the pages the job
// counted, each with its page number.
TEST_F(PrintedGames, FischerGameEndToEnd) {
    settings.NumberOfColumns = 2;
    settings.NotationStatus = 0x04F3;
    settings.PageTopLine = "Ardenix";
    auto game = GameFromText(FischerGames(), 2);
    GameCursor cursor(game.get());
    // A diagram after White's 12th move.
    for (int ply = 0; ply < 23; ++ply)
        cursor.Forward();
    cursor.GetMove(22).AddComment(SString("\x04 castled"), false, true, 0);
    cursor.GotoStart();
    EXPECT_EQ(Manager().PrintGame(cursor, 0), 0);
    const std::string text = PdfText();
    EXPECT_GE(Manager().PageCount(), 1);
    EXPECT_NE(text.find("XABCDEFGHY"), std::string::npos) << text;
    EXPECT_NE(text.find("Fischer"), std::string::npos) << text;
    EXPECT_NE(text.find("Addison"), std::string::npos) << text;
    EXPECT_NE(text.find("Ardenix"), std::string::npos) << text;
    // The picture: two columns with a rule between them down the page's middle; the game
    // fills the left one.
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    const printing_test::PdfPicture picture =
        printing_test::DrawPdfPage(printer.outputPath, 1, (shots / "printing-game").string());
    ASSERT_GT(picture.width, 0);
    const int w = picture.width;
    const int top = picture.height / 10;
    const int bottom = picture.height * 7 / 10;
    int rules = 0;
    for (int x = w * 2 / 5; x < w * 3 / 5; ++x) {
        const int drawn = picture.Count(x, top, x + 1, bottom, [&picture](int px, int py) {
            return (picture.At(px, py) & 0xFF) < 0xC0;
        });
        rules += drawn * 10 >= (bottom - top) * 9 ? 1 : 0;
    }
    EXPECT_GE(rules, 1) << "the rule between the columns";
    const auto ink = [&picture](int x, int y) { return picture.IsInk(x, y); };
    EXPECT_GT(picture.Count(0, top, w * 2 / 5, bottom, ink), 1000);
    // The moves' squares come in the game's order.
    std::size_t at = 0;
    for (const char* square : {"e4", "c6", "c3", "d5", "f3", "dxe4", "c6"}) {
        at = text.find(square, at);
        ASSERT_NE(at, std::string::npos) << square << "\n" << text;
    }
}

// A game too long for one page goes on over the pages; a requested page prints alone.
TEST_F(PrintedGames, LongGameOverPages) {
    settings.NumberOfColumns = 1;
    settings.NotaFontHeight = 40;
    settings.NotationStatus = 0x04F3 & ~GamePrinter::kStartDiagram;
    auto game = GameFromText(FischerGames(), 2);
    GameCursor cursor(game.get());
    EXPECT_EQ(Manager().PrintGame(cursor, 0), 0);
    const int pages = Manager().PageCount();
    ASSERT_GT(pages, 1);
    const std::string all = PdfText();
    EXPECT_NE(all.find("36.c6"), std::string::npos) << all;
    std::filesystem::remove(printer.outputPath);
    EXPECT_EQ(Manager().PrintGame(cursor, pages), 0);
    const std::string last = PdfText();
    EXPECT_EQ(last.find("Addison"), std::string::npos) << last;
    EXPECT_NE(last.find(std::to_string(pages)), std::string::npos) << last;
}

// A set-up position without a marker of its own is shown as a start diagram.
TEST_F(PrintedGames, StartDiagramOfASetUpPosition) {
    settings.NumberOfColumns = 1;
    auto game =
        GameFromText("[Event \"?\"]\n[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\"]\n\n"
                     "1. e4 Kd7 *\n");
    GameCursor cursor(game.get());
    EXPECT_EQ(Manager().PrintGame(cursor, 0), 0);
    const std::string text = PdfText();
    EXPECT_NE(text.find("XABCDEFGHY"), std::string::npos) << text;
}

} // namespace

namespace {

// Whether the surface holds a block of 6 x 6 pixels all dark: the black player's filled square
// (letters at 100 dots per inch have thinner strokes).
bool HasFilledBlock(VirtualDevice& surface, int width, int height) {
    const auto dark = [&surface](int x, int y) {
        const Color c = surface.GetPixel(Point(x, y));
        return c.GetRed() < 0x8000 && c.GetGreen() < 0x8000 && c.GetBlue() < 0x8000;
    };
    for (int y = 0; y + 6 <= height; ++y)
        for (int x = 0; x + 6 <= width; ++x) {
            bool all = true;
            for (int k = 0; k < 36 && all; ++k)
                all = dark(x + k % 6, y + k / 6);
            if (all)
                return true;
        }
    return false;
}

// Both players stand beside their squares, Black's filled; a game naming one player prints the
// name alone, without squares, for White's name and for Black's.
TEST_F(PrintedGames, PlayerSquaresOnlyWithBothPlayers) {
    settings.NumberOfColumns = 1;
    settings.NotationStatus = 0x04F3 & ~GamePrinter::kStartDiagram;
    UsePrinter(FakePrinter(8.5, 11.0, kHalfInch, 100));
    for (const auto& [tags, squares] : std::vector<std::pair<const char*, bool>>{
             {"[White \"Fischer, Robert J.\"]\n[Black \"Tal, Mikhail\"]\n", true},
             {"[White \"Fischer, Robert J.\"]\n", false},
             {"[Black \"Tal, Mikhail\"]\n", false}}) {
        manager.reset();
        VirtualDevice surface;
        constexpr int kWidth = 800;
        constexpr int kHeight = 300;
        ASSERT_TRUE(surface.SetOutputSize(Size(kWidth, kHeight), true));
        surface.Erase(Color(), CRectangle(Point(0, 0), Size(kWidth + 1, kHeight + 1)));
        Manager().AttachDevice(surface.GethDC());
        auto game = GameFromText(std::string("[Event \"?\"]\n") + tags + "\n1. e4 e5 *\n");
        GameCursor cursor(game.get());
        EXPECT_EQ(Manager().PrintGame(cursor, 0), 0);
        Manager().AttachDevice(nullptr);
        EXPECT_EQ(HasFilledBlock(surface, kWidth, kHeight), squares) << tags;
    }
}

// A game drawn into a memory surface of the page: ink only inside the content area (the
// notation column may begin one blank left of it) and in the header block above it.
TEST_F(PrintedGames, InkOnlyInsideTheContentArea) {
    settings.NumberOfColumns = 2;
    settings.NotationStatus = 0x04F3 & ~GamePrinter::kStartDiagram;
    // At 100 dots per inch the page is small enough to draw into memory quickly.
    UsePrinter(FakePrinter(8.5, 11.0, kHalfInch, 100));
    VirtualDevice surface;
    constexpr int kWidth = 800;
    constexpr int kHeight = 1000;
    ASSERT_TRUE(surface.SetOutputSize(Size(kWidth, kHeight), true));
    surface.Erase(Color(), CRectangle(Point(0, 0), Size(kWidth + 1, kHeight + 1)));
    Manager().AttachDevice(surface.GethDC());
    auto game = GameFromText(FischerGames(), 2);
    GameCursor cursor(game.get());
    EXPECT_EQ(Manager().PrintGame(cursor, 0), 0);
    const PageSetup& page = Manager().Setup();
    const int left = page.contentLeft - Manager().SpaceWidth();
    const int right = page.contentLeft + page.contentWidth;
    const int top = page.contentTop - 2 * Manager().LineHeight();
    int inside = 0;
    for (int y = 0; y < kHeight; y += 2)
        for (int x = 0; x < kWidth; x += 2) {
            const Color c = surface.GetPixel(Point(x, y));
            if (c.GetRed() >= 0xF000 && c.GetGreen() >= 0xF000 && c.GetBlue() >= 0xF000)
                continue;
            ASSERT_TRUE(x >= left && x <= right && y >= top && y <= page.ContentBottom())
                << "ink at " << x << ", " << y;
            ++inside;
        }
    EXPECT_GT(inside, 100);
}

} // namespace
