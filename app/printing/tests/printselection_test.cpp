#include "app/printing/gameprinter.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/db/database/databasekind.h"
#include "app/db/files/sortedlongarr.h"
#include "app/pgn/filepgn.h"
#include "app/pgn/pgndatabase.h"
#include "app/printing/printmanager.h"
#include "app/printing/tests/printingtesthelpers.h"
#include "app/settings/printersetupparams.h"
#include "platform/window/tests/printtesting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using printing_test::FakePrinter;
using printing_test::kHalfInch;

// The Fischer games of the fixture in a PGN database of the build folder, and a manager on the
// fake printer with large text, one column, so that a few games fill several pages.
class PrintSelectionTest : public printing_test::FakePrinterTest {
protected:
    void SetUp() override {
        printer = FakePrinter(8.5, 11.0, kHalfInch);
        printer.outputPath = printing_test::UniquePdfPath("ardenix-selection-job");
        UsePrinter(printer);
        // Named after the process: copies of the test program running at once keep apart.
        path = std::filesystem::path(ARDENIX_BUILD_DIR) / "printing" /
               ("fischer-" + std::to_string(::getpid()) + ".pgn");
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::remove(path);
        std::filesystem::remove(FilePgn::IndexPath(path.string()));
        database = std::make_unique<PgnDatabase>(SString(path.c_str()), true, false);
        FilePgn file;
        file.OpenText(printing_test::ReadFileText(std::filesystem::path(ARDENIX_SOURCE_DIR) /
                                                  "testdata/pgn" / "pgn-extract_test_fischer.pgn"));
        for (int n = 1; n <= 4; ++n) {
            RZGame game;
            ASSERT_EQ(file.ReadGame(n, game), 0);
            ASSERT_EQ(database->AppendGame(&game), 0);
            selection.Append(n);
        }
        settings.NumberOfColumns = 1;
        settings.NotaFontHeight = 30;
        settings.NotationStatus = 0x04F3 & ~GamePrinter::kStartDiagram;
        settings.PageTopLine = "Selection";
        manager = std::make_unique<PrintManager>(settings);
        manager->SetupDefaultPrinter(PrinterSetupParams{});
    }
    std::string Print(int page) {
        std::filesystem::remove(printer.outputPath);
        manager->PrintSelection(*database, selection, nullptr, page);
        return printer.outputPath;
    }
    void TearDown() override {
        manager.reset();
        database.reset();
        std::filesystem::remove(path);
        std::filesystem::remove(FilePgn::IndexPath(path.string()));
        FakePrinterTest::TearDown();
    }
    plat::PrinterSelection printer;
    std::filesystem::path path;
    std::unique_ptr<PgnDatabase> database;
    SortedLONGArr selection;
    std::unique_ptr<PrintManager> manager;
};

// Page 3 alone is the third page of the whole selection, on one PDF page; asked for again
// after page 2 it resumes from the recorded games and is the same page.
TEST_F(PrintSelectionTest, RequestedPageAloneAndResumed) {
    const std::string all = Print(0);
    const int pages = manager->PageCount();
    ASSERT_GE(pages, 3);
    EXPECT_EQ(printing_test::PdfPageCount(all), pages);
    const std::string third = printing_test::PdfText(all, 3, 3);
    ASSERT_FALSE(third.empty());

    const std::string alone = Print(3);
    EXPECT_EQ(printing_test::PdfPageCount(alone), 1);
    EXPECT_EQ(printing_test::PdfText(alone, 1, 1), third);
    const int countedAlone = manager->PageCount();

    Print(2);
    const std::string resumed = Print(3);
    EXPECT_EQ(printing_test::PdfPageCount(resumed), 1);
    EXPECT_EQ(printing_test::PdfText(resumed, 1, 1), third);
    // The resumed job counts its pages as the one that began at the first game.
    EXPECT_EQ(manager->PageCount(), countedAlone);
}

// Every game of the selection is printed with its players, in the selection's order.
TEST_F(PrintSelectionTest, GamesInOrder) {
    const std::string text = printing_test::PdfText(Print(0), 1, 99);
    std::size_t at = 0;
    for (const char* black : {"Kampars", "Addison"}) {
        at = text.find(black, at);
        ASSERT_NE(at, std::string::npos) << black << "\n" << text;
    }
    EXPECT_NE(text.find("Selection"), std::string::npos);
}

// Without "whole games" each game is loaded up to the move limit and printed all the same.
TEST_F(PrintSelectionTest, GamesInOrderAlsoWithoutWholeGames) {
    settings.NotationStatus &= ~GamePrinter::kWholeGames;
    manager = std::make_unique<PrintManager>(settings);
    manager->SetupDefaultPrinter(PrinterSetupParams{});
    const std::string text = printing_test::PdfText(Print(0), 1, 99);
    std::size_t at = 0;
    for (const char* black : {"Kampars", "Addison"}) {
        at = text.find(black, at);
        ASSERT_NE(at, std::string::npos) << black << "\n" << text;
    }
}

// The printout of a selection is titled with its database (a PGN file without a description:
// the file's name), never with the job's text.
TEST_F(PrintSelectionTest, TitledWithTheDatabase) {
    const std::string pdf = Print(0);
    const SString title = GetDatabaseTitle(DirEntry(SString(path.c_str())));
    ASSERT_GT(title.Len(), 0u);
    EXPECT_EQ(print_testing::PdfTitle(pdf), title.GetStr());
    EXPECT_NE(print_testing::PdfTitle(pdf).find("fischer-"), std::string::npos);
}

struct MarkCase {
    const char* name;
    const char* moves;
    int ply;
    const char* comment; // of the move leading to the ply, after marking
};

std::ostream& operator<<(std::ostream& out, const MarkCase& c) {
    return out << c.name;
}

class FoundPositionMark : public ::testing::TestWithParam<MarkCase> {};

// The comment after the move that led to the found position gets the marker 0x9E in front,
// once; positions outside the main line are left alone.
TEST_P(FoundPositionMark, Comment) {
    const MarkCase& c = GetParam();
    FilePgn file;
    file.OpenText(std::string("[Event \"?\"]\n\n") + c.moves + "\n");
    RZGame game;
    ASSERT_EQ(file.ReadGame(1, game), 0);
    GamePrinter::MarkFoundPosition(game, c.ply);
    GameCursor cursor(&game);
    MoveAnnoBlock* block = cursor.GetMove(1).annotations;
    SString text;
    if (block != nullptr)
        MoveAnnoBlock::GetDisplayText(text, *block, 0, TextDisplaySettings{}, AnnoTypeText, 0);
    EXPECT_EQ(std::string(text.GetStr()), c.comment);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, FoundPositionMark,
    ::testing::Values(MarkCase{"NoComment", "1. e4 e5 2. Nf3 *", 2, "\x9E"},
                      MarkCase{"BeforeAComment", "1. e4 e5 {solid} 2. Nf3 *", 2, "\x9E solid"},
                      MarkCase{"MarkedAlready", "1. e4 e5 {\x04 solid} 2. Nf3 *", 2, "\x04 solid"},
                      MarkCase{"StartPosition", "1. e4 e5 2. Nf3 *", 0, ""},
                      MarkCase{"BeyondTheLine", "1. e4 e5 2. Nf3 *", 9, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
