// Training sheets: the questions of a selection with their diagrams, then the hints, then the
// solutions, each pass from a new page and numbered from 1; entries in variations in their place
// of the walk; multiple-choice answers lettered.
#include "app/printing/trainingsheetprinter.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/chess/trainingitem.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/files/sortedlongarr.h"
#include "app/pgn/filepgn.h"
#include "app/printing/printmanager.h"
#include "app/printing/rzview.h"
#include "app/printing/tests/printingtesthelpers.h"
#include "app/settings/printersetupparams.h"
#include "framework/draw/virtualdevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

std::unique_ptr<RZGame> TrainingGame(const std::string& pgn) {
    FilePgn file;
    file.OpenText("[Event \"Training\"]\n[White \"Pupil\"]\n[Black \"Coach\"]\n[Result "
                  "\"*\"]\n\n" +
                  pgn + "\n");
    auto game = std::make_unique<RZGame>();
    EXPECT_EQ(file.ReadGame(1, *game), 0);
    return game;
}

// A move-input question: the text, the hints, the answer move and its points and reply.
std::unique_ptr<TrainingItem> MoveQuestion(const char* question, const char* hint1,
                                           const char* hint2, CompactMove answer) {
    auto item = std::make_unique<MoveInputItem>();
    item->SetText(1, 0, 0, SString(question));
    item->SetText(3, 0, 0, SString(hint1));
    item->SetText(4, 0, 0, SString(hint2));
    item->AddAnswer(answer);
    item->SetAnswerPoints(0, 5);
    item->SetAnswerText(0, SString("Right"), 0, 0);
    return item;
}

std::unique_ptr<TrainingItem> ChoiceQuestion(const char* question) {
    auto item = std::make_unique<MultipleChoiceItem>();
    item->SetText(1, 0, 0, SString(question));
    item->SetAnswerCount(3);
    item->SetChoiceText(0, SString("Attack"), 0, 0);
    item->SetChoiceText(1, SString("Defend"), 0, 0);
    item->SetChoiceText(2, SString("Wait"), 0, 0);
    return item;
}

void Attach(MoveNode& node, std::unique_ptr<TrainingItem> item) {
    node.GetAnnotations()->SetTraining(std::make_unique<TrainingItemHolder>(std::move(item)));
}

class TrainingSheets : public printing_test::FakePrinterTest {
protected:
    void SetUp() override {
        printer = printing_test::FakePrinter(8.5, 11.0, printing_test::kHalfInch, 100);
        UsePrinter(printer);
        // Small diagrams and text, so that each pass fits a page.
        settings.NumberOfColumns = 1;
        settings.DiagramStatus &= ~0x2000;
        settings.DiaSize = 72;
        settings.NotaFontHeight = 8;
        folder = std::filesystem::path(printer.outputPath).replace_extension("");
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        database.reset();
        std::filesystem::remove_all(folder);
        FakePrinterTest::TearDown();
    }
    // Stores the games and selects them all.
    void Store(std::vector<std::unique_ptr<RZGame>> games) {
        database =
            std::make_unique<RzgDatabase>(SString((folder / "Training").c_str()), true, false);
        for (auto& game : games)
            ASSERT_EQ(database->AppendGame(game.get()), 0);
        for (int n = 1; n <= int(games.size()); ++n)
            selection.Append(n);
    }
    int Print(int page = 0) {
        PrintManager manager(settings);
        manager.SetupDefaultPrinter(PrinterSetupParams{});
        EXPECT_EQ(manager.PrintTrainingSheets(*database, selection, page), 0);
        return manager.PageCount();
    }
    std::string Page(int page) { return printing_test::PdfText(printer.outputPath, page, page); }

    plat::PrinterSelection printer;
    std::filesystem::path folder;
    std::unique_ptr<RzgDatabase> database;
    SortedLONGArr selection;
};

// Three games: a question with hints, a multiple-choice question without hints, and a question
// with a hint in a variation.
std::vector<std::unique_ptr<RZGame>> ThreeGames() {
    std::vector<std::unique_ptr<RZGame>> games;
    games.push_back(TrainingGame("1. e4 e5 2. Nf3 Nc6 *"));
    Attach(games.back()->body.mainLine.At(2),
           MoveQuestion("Develop which piece?", "A knight", "Kingside", CompactMove(6, 21, 0, 0)));
    games.push_back(TrainingGame("1. d4 d5 2. c4 e6 *"));
    Attach(games.back()->body.mainLine.At(2), ChoiceQuestion("What plan?"));
    games.push_back(TrainingGame("1. e4 c5 (1... e5 2. Nf3) 2. Nf3 *"));
    GameCursor cursor(games.back().get());
    cursor.Forward();
    EXPECT_EQ(cursor.EnterVariation(0), 0);
    cursor.Forward();
    Attach(cursor.GetMove(cursor.GetPly()),
           MoveQuestion("Variation question", "Only hint", "", CompactMove(6, 21, 0, 0)));
    return games;
}

TEST_F(TrainingSheets, ThreePassesNumberedFromOne) {
    Store(ThreeGames());
    const int pages = Print();
    ASSERT_EQ(pages, 3) << "questions, hints and solutions each on a page of their own";
    EXPECT_EQ(printing_test::PdfPageCount(printer.outputPath), 3);
    const std::string questions = Page(1);
    EXPECT_NE(questions.find("Develop which piece?"), std::string::npos) << questions;
    EXPECT_NE(questions.find("Variation question"), std::string::npos) << questions;
    for (const char* answer : {"A - Attack", "B - Defend", "C - Wait"})
        EXPECT_NE(questions.find(answer), std::string::npos) << answer << "\n" << questions;
    // Hints only where a hint exists: the third question's hint is numbered 2.
    const std::string hints = Page(2);
    EXPECT_NE(hints.find("1. (5)"), std::string::npos) << hints;
    EXPECT_NE(hints.find("2. (5)"), std::string::npos) << hints;
    EXPECT_EQ(hints.find("3. ("), std::string::npos) << hints;
    EXPECT_LT(hints.find("Kingside"), hints.find("Only hint"));
    const std::string solutions = Page(3);
    for (const char* heading : {"1. (5)", "2. (0)", "3. (5)"})
        EXPECT_NE(solutions.find(heading), std::string::npos) << heading << "\n" << solutions;
    EXPECT_NE(solutions.find("(5): Right"), std::string::npos) << solutions;
}

TEST_F(TrainingSheets, WithoutHintsQuestionsAndSolutionsOnly) {
    std::vector<std::unique_ptr<RZGame>> games;
    games.push_back(TrainingGame("1. d4 d5 2. c4 e6 *"));
    Attach(games.back()->body.mainLine.At(2), ChoiceQuestion("What plan?"));
    Store(std::move(games));
    EXPECT_EQ(Print(), 2);
    EXPECT_NE(Page(2).find("1. (0)"), std::string::npos) << Page(2);
}

TEST_F(TrainingSheets, RequestedPagePrintsOnlyThatPage) {
    Store(ThreeGames());
    EXPECT_GE(Print(2), 2);
    EXPECT_EQ(printing_test::PdfPageCount(printer.outputPath), 1);
    EXPECT_NE(Page(1).find("Only hint"), std::string::npos) << Page(1);
}

// Through a print view: the preview counts the pages a printout from its copied request writes
// (the copy keeps the selection after the first view is gone); a picture of the questions page.
TEST_F(TrainingSheets, PrintViewPreviewsAndPrintsTheSameSheets) {
    Store(ThreeGames());
    PrintRequest request;
    request.kind = PrintRequest::kTrainingSheets;
    request.database = database.get();
    request.selection = std::make_shared<SortedLONGArr>(selection);
    auto preview = std::make_unique<RZView>(nullptr, request, settings, PrinterSetupParams{});
    VirtualDevice scratch;
    ASSERT_TRUE(scratch.SetOutputSize(Size(1, 1), true));
    const int pages = preview->DrawPage(scratch, 1 << 20);
    EXPECT_EQ(pages, 3);
    std::unique_ptr<RZView> printing = preview->CreatePrintView();
    preview.reset();
    ASSERT_TRUE(printing->PrintAll());
    EXPECT_EQ(printing_test::PdfPageCount(printer.outputPath), pages);
    // The questions page shows the three questions (players, diagram, question) as three
    // blocks of ink below the head's rule, set apart by blank space, each at least an inch
    // tall with its diagram.
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    const printing_test::PdfPicture picture = printing_test::DrawPdfPage(
        printer.outputPath, 1, (shots / "printing-training-questions").string());
    ASSERT_GT(picture.width, 0);
    const auto inkInRow = [&picture](int y) {
        return picture.Count(0, y, picture.width, y + 1,
                             [&picture](int x, int row) { return picture.IsInk(x, row); });
    };
    int y = 0;
    while (y < picture.height && inkInRow(y) * 2 < picture.width)
        ++y;
    ASSERT_LT(y, picture.height) << "the head's rule";
    while (y < picture.height && inkInRow(y) > 0)
        ++y;
    constexpr int kGap = 15;  // a fifth of an inch: more than the space between a block's lines
    constexpr int kInch = 75; // the picture's dots per inch
    std::vector<int> heights;
    std::vector<int> gaps;
    int top = -1;
    int last = -1;
    for (; y < picture.height; ++y) {
        if (inkInRow(y) == 0)
            continue;
        if (top < 0 || y - last > kGap) {
            if (top >= 0) {
                heights.push_back(last + 1 - top);
                gaps.push_back(y - last - 1);
            }
            top = y;
        }
        last = y;
    }
    if (top >= 0)
        heights.push_back(last + 1 - top);
    ASSERT_EQ(heights.size(), 3u);
    for (const int height : heights)
        EXPECT_GE(height, kInch);
    // Between two games' questions four blank lines: two after the question, two after the
    // game (lines of the printer's 100 dots per inch in the picture's 75).
    const double fourLines = 4 * printing->Manager().LineHeight() * 75.0 / 100.0;
    ASSERT_EQ(gaps.size(), 2u);
    for (const int gap : gaps)
        EXPECT_NEAR(gap, fourLines, 2.0);
}

// A heading needs the line below it: a solution's heading whose next line would end at or below
// the column's bottom sends what follows to the next column, one a pixel higher keeps it. The
// last game's multiple-choice solution is its heading alone, so the point after it shows where
// the next entry would start; the sheet's column rules follow it.
TEST_F(TrainingSheets, AHeadingWithoutRoomForTheNextLineEndsTheColumn) {
    settings.NumberOfColumns = 2;
    auto game = TrainingGame("1. d4 d5 2. c4 e6 *");
    Attach(game->body.mainLine.At(2), ChoiceQuestion("What plan?"));
    GameCursor cursor(game.get());
    cursor.GotoPly(2);
    PrintManager manager(settings);
    manager.SetupDefaultPrinter(PrinterSetupParams{});
    ASSERT_TRUE(manager.JobPrinter()->StartJob(SString("Training"), SString()));
    manager.BeginPage();
    const PageSetup& page = manager.Setup();
    const int h = manager.LineHeight();
    const int left = page.contentLeft - manager.SpaceWidth();
    const int secondColumn = left + page.columnWidth + page.gap;
    struct Case {
        const char* name;
        int top; // of the heading, above the column's bottom
        int breaks;
        Point after;
    };
    const Case cases[] = {
        {"OnePixelHigher", 2 * h + 1, 0, Point(left, page.ContentBottom() - h - 1)},
        {"NextLineEndsAtTheBottom", 2 * h, 1, Point(secondColumn, page.contentTop)},
        {"OnePixelLower", 2 * h - 1, 1, Point(secondColumn, page.contentTop)},
    };
    TrainingSheetPrinter sheets(manager);
    for (const Case& c : cases) {
        Point point(left, page.ContentBottom() - c.top);
        int breaks = 0;
        EXPECT_TRUE(sheets.PrintSolution(TrainingSheetPrinter::kLastGame, cursor, point, breaks))
            << c.name;
        EXPECT_EQ(breaks, c.breaks) << c.name;
        EXPECT_EQ(point, c.after) << c.name;
    }
    manager.EndPage();
    manager.JobPrinter()->EndJob();
}

} // namespace
