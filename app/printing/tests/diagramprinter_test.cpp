#include "app/printing/diagramprinter.h"

#include "app/boards/board/diagrambitmap.h"
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/data/boardmarks.h"
#include "app/looks/chessmen/chessmensetcache.h"
#include "app/looks/chessmen/pixelgrid.h"
#include "app/looks/chessmen/ttfchessmenbmpset.h"
#include "app/pgn/filepgn.h"
#include "app/printing/printmanager.h"
#include "app/printing/tests/boardsquares.h"
#include "app/printing/tests/printingtesthelpers.h"
#include "app/settings/printersetupparams.h"
#include "framework/draw/virtualdevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

using printing_test::FakePrinter;
using printing_test::kHalfInch;

std::unique_ptr<RZGame> DiagramGame(const std::string& moves) {
    FilePgn file;
    file.OpenText(
        "[Event \"?\"]\n[White \"Fischer, Robert James\"]\n[Black \"Spassky, Boris\"]\n\n" + moves +
        "\n");
    auto game = std::make_unique<RZGame>();
    EXPECT_EQ(file.ReadGame(1, *game), 0);
    return game;
}

class Diagrams : public printing_test::FakePrinterTest {
protected:
    void SetUp() override {
        printer = FakePrinter(8.5, 11.0, kHalfInch);
        printer.outputPath = printing_test::UniquePdfPath("ardenix-diagram-job");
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
    plat::PrinterSelection printer;
    std::unique_ptr<PrintManager> manager;
};

// The default single diagram is a font diagram whose font is an eleventh of the column width.
TEST_F(Diagrams, DefaultFontHeightIsAnEleventhOfTheColumn) {
    settings.NumberOfColumns = 2;
    const PageSetup& page = Manager().Setup();
    EXPECT_TRUE(page.diagramDefaults.flags & PrintDiagram::kFontDiagram);
    EXPECT_EQ(Manager().DiagramFontHeight(), (page.columnWidth / 11) & ~1);
    EXPECT_EQ(Manager().SetDiagramFontSize(page, 2), ((page.columnWidth / 11) & ~1) - 4);
}

struct HeightCase {
    const char* name;
    std::uint32_t flags;
    int size;
    bool variation;
    int expectedBoard; // -1: ten rows of the diagram font
    int linesAbove;
    int linesBelow;
};

std::ostream& operator<<(std::ostream& out, const HeightCase& c) {
    return out << c.name;
}

class DiagramHeights : public Diagrams, public ::testing::WithParamInterface<HeightCase> {};

// Block heights: captions as lines, the board (c / 8) × 10 + c / 32 for bitmaps or ten font
// rows; variation diagrams one eighth smaller.
TEST_P(DiagramHeights, Block) {
    const HeightCase& c = GetParam();
    DiagramPrinter diagrams(Manager());
    PrintDiagram diagram;
    diagram.flags = c.flags | (c.variation ? PrintDiagram::kInVariation : 0);
    diagram.size = c.size;
    diagram.topText = "Top";
    diagram.nextMove = "1.e4";
    diagram.whiteName = "White";
    diagram.blackName = "Black";
    const int h = Manager().LineHeight();
    int board = c.expectedBoard;
    if (board < 0) {
        int g = Manager().DiagramFontHeight();
        if (c.variation)
            g = (g - g / 8) & ~1;
        board = 10 * g;
        EXPECT_EQ(diagrams.FontHeight(diagram), g);
    }
    EXPECT_EQ(diagrams.DiagramBlockHeight(diagram, true),
              board + (c.linesAbove + c.linesBelow) * h);
}

constexpr std::uint32_t kFont = PrintDiagram::kFontDiagram;
constexpr std::uint32_t kSmaller = PrintDiagram::kSmallerInVariations;

INSTANTIATE_TEST_SUITE_P(
    Cases, DiagramHeights,
    ::testing::Values(
        HeightCase{"Bitmap800", 0, 800, false, 100 * 10 + 25, 0, 0},
        HeightCase{"Bitmap803", 0, 803, false, 100 * 10 + 25, 0, 0},
        HeightCase{"BitmapVariationSmaller", kSmaller, 800, true, 87 * 10 + 21, 0, 0},
        HeightCase{"BitmapVariationWithoutTheBit", 0, 800, true, 1025, 0, 0},
        HeightCase{"Font", kFont, 0, false, -1, 0, 0},
        HeightCase{"FontVariationSmaller", kFont | kSmaller, 0, true, -1, 0, 0},
        HeightCase{"TopText", kFont | PrintDiagram::kTopText, 0, false, -1, 1, 0},
        HeightCase{"BothNames", kFont | PrintDiagram::kPlayerNames, 0, false, -1, 2, 0},
        HeightCase{"NextMoveBelow", kFont | DiagramPrinter::kNextMoveBelow, 0, false, -1, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A diagram alone (not in the flow), sized from the column and not indented, keeps two lines
// above and one below whatever its captions; indented, or in the flow, it keeps its captions'
// lines (none here).
TEST_F(Diagrams, AColumnSizedDiagramAloneKeepsLinesAroundIt) {
    DiagramPrinter diagrams(Manager());
    PrintDiagram diagram;
    diagram.flags = kFont | PrintDiagram::kSizeFromColumn;
    const int h = Manager().LineHeight();
    const int board = 10 * Manager().DiagramFontHeight();
    EXPECT_EQ(diagrams.DiagramBlockHeight(diagram, false), board + 3 * h);
    EXPECT_EQ(diagrams.DiagramBlockHeight(diagram, true), board);
    diagram.indent = 2;
    EXPECT_EQ(diagrams.DiagramBlockHeight(diagram, false), board);
}

// The caption lines above a diagram: a line per player name with the names' switch, else the
// top text with its switch, else none.
TEST(DiagramCaptions, LinesAboveByNamesAndTopText) {
    const struct {
        const char* name;
        std::uint32_t flags;
        const char* white;
        const char* black;
        const char* top;
        int lines;
    } cases[] = {
        {"both names", PrintDiagram::kPlayerNames, "White", "Black", "Top", 2},
        {"White alone", PrintDiagram::kPlayerNames, "White", "", "Top", 1},
        {"Black alone", PrintDiagram::kPlayerNames, "", "Black", "", 1},
        {"no names, the top text", PrintDiagram::kPlayerNames | PrintDiagram::kTopText, "", "",
         "Top", 1},
        {"names without their switch", PrintDiagram::kTopText, "White", "Black", "", 0},
        {"a top text without its switch", 0, "", "", "Top", 0},
    };
    for (const auto& c : cases) {
        PrintDiagram diagram;
        diagram.flags = c.flags;
        diagram.whiteName = c.white;
        diagram.blackName = c.black;
        diagram.topText = c.top;
        EXPECT_EQ(DiagramPrinter::CaptionLinesAbove(diagram), c.lines) << c.name;
    }
}

// The position, the side to move, the players and the next move come from the cursor.
TEST_F(Diagrams, FillFromTheCursor) {
    auto game = DiagramGame("1. e4 e5 2. Nf3 {Attack} Nc6 *");
    GameCursor cursor(game.get());
    cursor.Forward();
    cursor.Forward();
    cursor.Forward();
    PrintDiagram diagram;
    diagram.flags = DiagramPrinter::kNextMoveBelow | DiagramPrinter::kPreviousMoveBelow;
    DiagramPrinter::FillDiagram(diagram, cursor);
    EXPECT_TRUE(diagram.flags & PrintDiagram::kBlackToMove);
    EXPECT_EQ(diagram.board[5 * 8 + 2], 3);  // the white knight on f3
    EXPECT_EQ(diagram.board[4 * 8 + 4], 14); // the black pawn on e5
    EXPECT_EQ(diagram.board[6 * 8 + 0], 0);  // g1 left
    // The moves with their numbers (pieces as figurine bytes).
    EXPECT_EQ(std::string(diagram.nextMove.GetStr()).rfind("2...", 0), 0u);
    EXPECT_NE(std::string(diagram.nextMove.GetStr()).find("c6"), std::string::npos);
    EXPECT_EQ(std::string(diagram.previousMove.GetStr()).rfind("2.", 0), 0u);
    EXPECT_NE(std::string(diagram.previousMove.GetStr()).find("f3"), std::string::npos);
    EXPECT_NE(std::string(diagram.whiteName.GetStr()).find("Fischer"), std::string::npos);
    diagram.flags |= DiagramPrinter::kBottomText;
    DiagramPrinter::FillDiagram(diagram, cursor);
    EXPECT_STREQ(diagram.previousMove.GetStr(), "Attack");
    cursor.GotoEnd();
    DiagramPrinter::FillDiagram(diagram, cursor);
    EXPECT_EQ(diagram.nextMove.Len(), 0u);
}

// The coloured squares of a diagram come from the move before it, and at the game's start from
// the game's own annotations.
TEST_F(Diagrams, ColouredSquaresAtTheStartAndAfterAMove) {
    auto game = DiagramGame("{[%csl Gd4]} 1. e4 {[%csl Re5]} e5 *");
    GameCursor cursor(game.get());
    PrintDiagram diagram;
    diagram.flags = PrintDiagram::kSquaresAndArrows;
    constexpr int kD4 = 3 * 8 + 3;
    constexpr int kE5 = 4 * 8 + 4;
    DiagramPrinter::FillDiagram(diagram, cursor);
    EXPECT_NE(diagram.colouredSquares.At(kD4), 0) << "at the start";
    EXPECT_EQ(diagram.colouredSquares.At(kE5), 0) << "at the start";
    cursor.Forward();
    PrintDiagram after;
    after.flags = PrintDiagram::kSquaresAndArrows;
    DiagramPrinter::FillDiagram(after, cursor);
    EXPECT_NE(after.colouredSquares.At(kE5), 0) << "after 1. e4";
    EXPECT_EQ(after.colouredSquares.At(kD4), 0) << "after 1. e4";
}

TEST(DiagramReference, Texts) {
    EXPECT_STREQ(DiagramPrinter::Reference(SString("see diagram"), false, 3).GetStr(),
                 "(see diagram)");
    EXPECT_STREQ(DiagramPrinter::Reference(SString("see diagram"), true, 3).GetStr(),
                 "(see diagram 3)");
}

// A diagram that does not fit at the foot of a column is deferred: three lines for the
// reference, then drawn at the top of the next column, the list emptied.
TEST_F(Diagrams, DeferredToTheNextColumn) {
    settings.NumberOfColumns = 2;
    PrintManager& m = Manager();
    ASSERT_TRUE(m.JobPrinter()->StartJob(SString("Flow")));
    m.BeginPage();
    const PageSetup& page = m.Setup();
    const int h = m.LineHeight();
    DiagramPrinter diagrams(m);
    std::vector<PrintDiagram> deferred;
    Point point(page.contentLeft - m.SpaceWidth(), page.contentTop);
    diagrams.PlaceDiagram(deferred, page.diagramDefaults, point);
    EXPECT_TRUE(deferred.empty());
    const int block = point.Y() - page.contentTop;
    EXPECT_EQ(block % h, 0);
    EXPECT_GT(block, 10 * m.DiagramFontHeight());
    point = Point(point.X(), page.ContentBottom() - block / 2);
    const int before = point.Y();
    diagrams.PlaceDiagram(deferred, page.diagramDefaults, point);
    ASSERT_EQ(deferred.size(), 1u);
    EXPECT_EQ(point.Y(), before + 3 * h);
    int breaks = 0;
    m.NextColumn(point, breaks);
    diagrams.PlaceDeferredDiagrams(deferred, point, breaks);
    EXPECT_TRUE(deferred.empty());
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(point.Y(), page.contentTop + block);
    m.EndPage();
    m.JobPrinter()->EndJob();
}

// The reference at the foot of the column names the number the deferred diagram will carry:
// the counter's, for the first one deferred.
TEST_F(Diagrams, TheReferenceNamesTheDeferredDiagramsNumber) {
    settings.NumberOfColumns = 2;
    PrintManager& m = Manager();
    ASSERT_TRUE(m.JobPrinter()->StartJob(SString("Flow")));
    m.BeginPage();
    m.SetDiagramCounter(7);
    const PageSetup& page = m.Setup();
    DiagramPrinter diagrams(m);
    std::vector<PrintDiagram> deferred;
    PrintDiagram numbered = page.diagramDefaults;
    numbered.flags |= PrintDiagram::kNumbered;
    Point point(page.contentLeft - m.SpaceWidth(), page.ContentBottom() - 4 * m.LineHeight());
    diagrams.PlaceDiagram(deferred, numbered, point);
    ASSERT_EQ(deferred.size(), 1u);
    m.EndPage();
    m.JobPrinter()->EndJob();
    const std::string text = printing_test::PdfText(printer.outputPath);
    EXPECT_NE(text.find(" 7)"), std::string::npos) << text;
    EXPECT_EQ(text.find(" 8)"), std::string::npos) << text;
}

// A column too short for the diagram shrinks its font step by step.
TEST_F(Diagrams, ShrinksToFitAShortColumn) {
    settings.NumberOfColumns = 1;
    settings.TopBorder = 300;
    settings.BottomBorder = 300;
    PrintManager& m = Manager();
    const PageSetup& page = m.Setup();
    DiagramPrinter diagrams(m);
    std::vector<PrintDiagram> deferred;
    Point point(page.contentLeft, page.contentTop);
    diagrams.PlaceDiagram(deferred, page.diagramDefaults, point);
    EXPECT_TRUE(deferred.empty());
    EXPECT_LE(point.Y(), page.ContentBottom());
}

// A single diagram the printer dialog cancels answers -1; one the printer refuses (it is busy
// with another job) answers 0, as every job does after it reported the refusal; neither prints.
TEST_F(Diagrams, ACancelledSingleDiagramAnswersMinusOneAndARefusedOneZero) {
    auto game = DiagramGame("1. e4 e5 2. Nf3 Nc6 *");
    GameCursor cursor(game.get());
    cursor.Forward();
    PrintManager& m = Manager();
    PrintManager::BindPrintDialog([](plat::PrinterSelection&) { return false; });
    EXPECT_EQ(m.PrintSingleDiagram(cursor), -1);
    PrintManager::BindPrintDialog(nullptr);
    EXPECT_FALSE(std::filesystem::exists(printer.outputPath));
    ASSERT_TRUE(m.JobPrinter()->StartJob(SString("Busy"), SString()));
    EXPECT_EQ(m.PrintSingleDiagram(cursor), 0);
    m.JobPrinter()->EndJob();
}

// The single-diagram job prints one page with the board's rows and the next move below.
TEST_F(Diagrams, SingleDiagramJob) {
    auto game = DiagramGame("1. e4 e5 2. Nf3 Nc6 *");
    GameCursor cursor(game.get());
    cursor.Forward();
    EXPECT_EQ(Manager().PrintSingleDiagram(cursor), 0);
    EXPECT_EQ(Manager().PageCount(), 1);
    const std::string text = printing_test::PdfText(printer.outputPath);
    EXPECT_NE(text.find("XABCDEFGHY"), std::string::npos) << text;
    EXPECT_NE(text.find("xabcdefghy"), std::string::npos) << text;
    EXPECT_NE(text.find("e5"), std::string::npos) << text;
    // The page as a picture, to be looked at.
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    const std::string picture = (shots / "printing-single-diagram").string();
    EXPECT_EQ(std::system(
                  ("pdftoppm -r 75 -png -singlefile '" + printer.outputPath + "' '" + picture + "'")
                      .c_str()),
              0);
    EXPECT_TRUE(std::filesystem::exists(picture + ".png"));
}

// The "Chess OLE" type in a face of the user's draws each board row in layers: the mask, the
// overlays of the dark squares and the men, in the type's own characters, all eight rows. The
// text of the start position's page in the order drawn (pdftotext's raw order; a layer that
// covers another exactly, as the overlays of an empty row cover its mask, reads once).
TEST_F(Diagrams, ChessOleLayersInAFaceOfTheUsers) {
    settings.DiaFont = "DejaVu Sans";
    settings.DiaFontType = 4;
    auto game = DiagramGame("1. e4 e5 *");
    GameCursor cursor(game.get());
    EXPECT_EQ(Manager().PrintSingleDiagram(cursor), 0);
    const std::string raw = printer.outputPath + ".raw";
    ASSERT_EQ(std::system(("pdftotext -raw '" + printer.outputPath + "' '" + raw + "'").c_str()),
              0);
    const std::string text = printing_test::ReadFileText(raw);
    std::filesystem::remove(raw);
    // Black's men on the eighth rank, the overlays of its dark squares, the pawns of the
    // seventh; White's on the second and first.
    std::size_t at = 0;
    for (const char* line : {"! ! ! !\n0 ' - *\n)/,&#,/)\n", "! ! ! !\n3 3 3 3\n22222222\n",
                             "! ! ! !\n3 3 3 3\n11111111\n", "! ! ! !\n* - $ 0\n(.+%\"+.(\n"}) {
        at = text.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << text;
    }
}

} // namespace

namespace {

// Bitmap diagrams drawn into a memory surface of the fake printer's page.
class BitmapDiagrams : public Diagrams {
protected:
    void Attach() {
        ASSERT_TRUE(surface.SetOutputSize(Size(kWidth, kHeight), true));
        surface.Erase(Color(), CRectangle(Point(0, 0), Size(kWidth + 1, kHeight + 1)));
        Manager().AttachDevice(surface.GethDC());
        ASSERT_TRUE(Manager().JobPrinter()->StartJob(SString("Bitmap")));
        Manager().BeginPage();
    }
    int InkIn(const CRectangle& rect) {
        int ink = 0;
        for (int y = rect.Top(); y < rect.Bottom(); y += 2)
            for (int x = rect.Left(); x < rect.Right(); x += 2) {
                const Color c = surface.GetPixel(Point(x, y));
                ink += c.GetRed() < 0xF000 || c.GetGreen() < 0xF000 || c.GetBlue() < 0xF000;
            }
        return ink;
    }
    static constexpr int kWidth = 2400;
    static constexpr int kHeight = 3100;
    VirtualDevice surface;
};

// A bitmap diagram in the flow is eight elevenths of the column wide and centred in it; its
// block is (c / 8) × 10 + c / 32 high.
TEST_F(BitmapDiagrams, CentredInTheColumn) {
    settings.NumberOfColumns = 2;
    settings.DiagramStatus = 0x202F & ~PrintDiagram::kSideToMoveMarker;
    Attach();
    const PageSetup& page = Manager().Setup();
    DiagramPrinter diagrams(Manager());
    PrintDiagram diagram = page.diagramDefaults;
    auto game = DiagramGame("1. e4 *");
    GameCursor cursor(game.get());
    DiagramPrinter::FillDiagram(diagram, cursor);
    Point point(page.contentLeft, page.contentTop);
    const int bottom = diagrams.DrawBitmapDiagram(point, diagram, true);
    const int width = page.columnWidth * 8 / 11;
    const int left = page.contentLeft + (page.columnWidth - width) / 2;
    EXPECT_EQ(bottom - page.contentTop, width / 32 + (width / 8) * 9 + width / 8);
    const int boardTop = page.contentTop + width / 8;
    EXPECT_GT(InkIn(CRectangle(Point(left, boardTop), Size(width, width))), 100);
    EXPECT_EQ(InkIn(CRectangle(Point(page.contentLeft + page.columnWidth + 10, page.contentTop),
                               Size(page.columnWidth - 20, width))),
              0);
}

// In the "Chess OLE" layers the mask stands only under the overlays: the empty ranks of the
// start position, drawn in a face of the user's, show the characters of their dark squares and
// nothing on the light ones.
TEST_F(BitmapDiagrams, ChessOleMaskOnlyUnderTheOverlays) {
    settings.NumberOfColumns = 1;
    settings.DiaFont = "DejaVu Sans";
    settings.DiaFontType = 4;
    Attach();
    const PageSetup& page = Manager().Setup();
    PrintDiagram diagram = page.diagramDefaults;
    diagram.flags |= PrintDiagram::kFontDiagram;
    auto game = DiagramGame("1. e4 *");
    GameCursor cursor(game.get());
    DiagramPrinter::FillDiagram(diagram, cursor);
    Point point(page.contentLeft, page.contentTop);
    DiagramPrinter(Manager()).DrawFontDiagram(point, diagram, false);
    const auto ink = [this](int x, int y) {
        const Color c = surface.GetPixel(Point(x, y));
        return c.GetRed() < 0x8000 && c.GetGreen() < 0x8000 && c.GetBlue() < 0x8000;
    };
    // The frame's left line: the leftmost column inked down a long run.
    int left = -1;
    int top = -1;
    int bottom = -1;
    for (int x = 0; x < kWidth && left < 0; x += 1) {
        int run = 0;
        for (int y = 0; y < kHeight; ++y) {
            run = ink(x, y) ? run + 1 : 0;
            if (run > 400) {
                left = x;
                bottom = y;
            }
        }
    }
    ASSERT_GE(left, 0) << "no frame";
    while (bottom + 1 < kHeight && ink(left, bottom + 1))
        ++bottom;
    top = bottom;
    while (top > 0 && ink(left, top - 1))
        --top;
    int right = left + 2;
    while (right < kWidth && !ink(right, top + 1))
        ++right;
    while (right < kWidth && ink(right, top))
        ++right;
    const int row = (bottom - top) / 8;
    // The marks across a rank: runs of columns inked anywhere in its band.
    const auto marksInRank = [&](int index) {
        int marks = 0;
        bool inked = false;
        for (int x = left + 3; x < right - 3; ++x) {
            bool now = false;
            for (int y = top + index * row + 3; y < top + (index + 1) * row - 3 && !now; ++y)
                now = ink(x, y);
            marks += now && !inked ? 1 : 0;
            inked = now;
        }
        return marks;
    };
    // The empty ranks that begin on a dark square: its four dark squares' characters alone.
    // (The frame is eight blanks wide; this face's rows are wider, so on the ranks that begin
    // on a light square the h-file's character stands across the frame's right line.)
    for (const int index : {3, 5})
        EXPECT_EQ(marksInRank(index), 4) << "rank " << 8 - index;
}

// Coloured squares show on bitmap diagrams only with the bit for them.
TEST_F(BitmapDiagrams, ColouredSquaresOnlyWithTheirBit) {
    settings.NumberOfColumns = 1;
    Attach();
    const PageSetup& page = Manager().Setup();
    DiagramPrinter diagrams(Manager());
    PrintDiagram plain = page.diagramDefaults;
    plain.flags = PrintDiagram::kSizeFromColumn;
    plain.colouredSquares.At(3 * 8 + 3) = 1; // d4
    plain.colouredSquares.At(4 * 8 + 4) = 1; // e5
    PrintDiagram marked = plain;
    marked.flags |= PrintDiagram::kSquaresAndArrows;
    Point first(page.contentLeft, page.contentTop);
    diagrams.DrawBitmapDiagram(first, plain, true);
    Point second(page.contentLeft, first.Y());
    diagrams.DrawBitmapDiagram(second, marked, true);
    const int width = page.columnWidth * 8 / 11;
    const int left = page.contentLeft + (page.columnWidth - width) / 2;
    const int square = width / 8;
    // d4 is the fourth file and the fifth row from the top.
    const CRectangle d4Plain(Point(left + 3 * square, page.contentTop + width / 8 + 4 * square),
                             Size(square, square));
    const CRectangle d4Marked(Point(left + 3 * square, first.Y() + width / 8 + 4 * square),
                              Size(square, square));
    EXPECT_NE(InkIn(d4Plain), InkIn(d4Marked));
}

} // namespace

namespace {

struct SideCase {
    const char* name;
    std::uint32_t side;         // 0 or PrintDiagram::kFromBlack
    int fontType;               // "Ardenix Standard" 0, "Ardenix Alternate" 1 (light squares blank)
    const char* face = nullptr; // the stored diagram face; null: the settings' default
};

// A font diagram in the program's diagram face, read square by square, holds the board as the
// board's pictures show it: each man on its square, of its colour and outline, the dark squares
// hatched, from either side, in both of the face's layouts. A type made for a face the program
// does not ship ("Chess OLE") prints in the program's face as the standard layout, and so does
// a stored face that is not installed.
class FontDiagramSquares : public BitmapDiagrams, public ::testing::WithParamInterface<SideCase> {};

TEST_P(FontDiagramSquares, ShowTheBoardOfThePosition) {
    // 10...Nf6 of Fischer - Kampars: men of both colours on squares of both colours.
    constexpr const char* kFen = "r2qkb1r/pp3ppp/2p1pn2/8/3PQ3/3B3P/PPP2PP1/R1B2RK1";
    auto game = DiagramGame("1. e4 c6 2. Nc3 d5 3. Nf3 Bg4 4. h3 Bxf3 5. Qxf3 e6 6. d4 Nd7 "
                            "7. Bd3 dxe4 8. Nxe4 Ngf6 9. O-O Nxe4 10. Qxe4 Nf6 *");
    GameCursor cursor(game.get());
    cursor.GotoEnd();
    settings.NumberOfColumns = 1;
    settings.DiaFontType = GetParam().fontType;
    if (GetParam().face != nullptr)
        settings.DiaFont = GetParam().face;
    Attach();
    const PageSetup& page = Manager().Setup();
    PrintDiagram diagram = page.diagramDefaults;
    diagram.flags |= PrintDiagram::kFontDiagram | GetParam().side;
    DiagramPrinter::FillDiagram(diagram, cursor);
    Point point(page.contentLeft, page.contentTop);
    Manager().SetDiagramFontSize(page, 0);
    DiagramPrinter(Manager()).DrawFontDiagram(point, diagram, false);
    const PixelGrid printed =
        PixelGrid::FromBitmap(surface.GetBitmap(Point(0, 0), Size(kWidth, kHeight)));
    const auto printedPixel = [&](int x, int y) { return printed.At(x, y); };
    const board_squares::Frame frame =
        board_squares::FindPrintedBoard(printedPixel, kWidth, kHeight);
    ASSERT_GT(frame.size, 8 * 40) << "no framed board";

    PieceSetKey key;
    key.size = 64;
    key.fontFamily = DefaultDiagramFace();
    TTFPieceBMPSet* set = PieceSetCache::Acquire(key, 4);
    ASSERT_NE(set, nullptr);
    const Bitmap picture = RenderDiagramBitmap(diagram.board, *set, BoardMarks(), false, 0, false,
                                               GetParam().side != 0);
    PieceSetCache::Release(set);
    const PixelGrid shown = PixelGrid::FromBitmap(picture);

    ASSERT_EQ(shown.Width(), 8 * key.size);
    const auto shownPixel = [&](int x, int y) { return shown.At(x, y); };

    std::string letters = board_squares::LettersOfFen(kFen);
    if (GetParam().side != 0)
        std::reverse(letters.begin(), letters.end());
    const std::vector<std::string> faults = board_squares::Differences(
        board_squares::ReadShownBoard(shownPixel, 0, 0, key.size),
        board_squares::ReadPrintedBoard(printedPixel, frame.left, frame.top, frame.size / 8),
        letters);
    EXPECT_TRUE(faults.empty()) << board_squares::Joined(faults);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, FontDiagramSquares,
    ::testing::Values(SideCase{"FromWhite", 0, 0},
                      SideCase{"FromBlack", PrintDiagram::kFromBlack, 0},
                      SideCase{"AlternateFromWhite", 0, 1},
                      SideCase{"AlternateFromBlack", PrintDiagram::kFromBlack, 1},
                      SideCase{"ChessOleTypeInTheOwnFace", 0, 4},
                      SideCase{"ChessOleTypeInAFaceNotInstalled", 0, 4, "DiagramTTNotInstalled"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
