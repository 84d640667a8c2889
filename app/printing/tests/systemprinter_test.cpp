// Printouts to a system printer: a game's notation and a diagram, printed with a printer of a
// print service of the test's own as the application's printer, reach that printer as PDF
// jobs titled with the game, with their pages and texts; no file is written into the
// documents folder and nothing is asked.
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/pgn/filepgn.h"
#include "app/printing/printmanager.h"
#include "app/printing/rzview.h"
#include "app/printing/tests/printingtesthelpers.h"
#include "app/settings/printersetupparams.h"
#include "platform/system/tests/systemtesting.h"
#include "platform/system/uiservice.h"
#include "platform/window/printer.h"
#include "platform/window/tests/printtesting.h"
#include "platform/window/tests/privateprintservice.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace systemprinter {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// SetUp loads the second game of the PGN file; its players and event make up this text, which both
// print jobs must carry as their title.
constexpr const char* kFischerAddisonTitle = "Fischer - Addison, US Open 1957";

// The text of the PDF's pages as pdftotext (poppler-utils) reads it.
std::string PageText(const fs::path& pdf) {
    // The "-" argument sends the text to standard output, where the pipe picks it up, and the
    // single quotes keep a path with spaces in one piece. If pdftotext cannot run, its message is
    // discarded and the result is empty, so the checks that search the text fail.
    std::string text;
    if (FILE* pipe = ::popen(("pdftotext '" + pdf.string() + "' - 2>/dev/null").c_str(), "r")) {
        std::array<char, 4096> buffer{};
        std::size_t read = 0;
        // Each block is appended with the length actually read, since the buffer is not
        // null-terminated; a count of 0 ends the loop.
        while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            text.append(buffer.data(), read);
        ::pclose(pipe);
    }
    return text;
}

// The members are initialised in the order they are declared, and some depend on earlier ones:
// CUPS_SERVER takes its value from the running service, and the cursor takes the address of the
// game.
class SystemPrinterOutput : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT here ends SetUp and keeps the test body from running, but GoogleTest
        // still calls TearDown.
        ASSERT_FALSE(home.Home().empty());
        ASSERT_TRUE(service.Running()) << service.Failure();
        ASSERT_TRUE(service.AddQueue("Keeper", true, "A4,Letter", true));
        SetProgramMessageManager(&messages);
        previousUi = plat::SetUiService(&ui);
        plat::PrinterSelection printer;
        // Starting from the default printer fills the fields that are not overridden below.
        ASSERT_TRUE(plat::GetDefaultPrinter(&printer));
        printer.name = "Keeper";
        printer.systemPrinter = "Keeper";
        printer.paperName = "iso_a4_210x297mm";
        printer.dpi = 50; // small pages write quickly
        plat::SetPrinterSelection(printer);
        FilePgn file;
        file.OpenText(printing_test::ReadFileText(fs::path(ARDENIX_SOURCE_DIR) / "testdata/pgn" /
                                                  "pgn-extract_test_fischer.pgn"));
        // Games are numbered from 1 and 0 means success. The cursor already points at this object,
        // so the game is read into it in place.
        ASSERT_EQ(file.ReadGame(2, game), 0);
    }
    // The message manager and the UI service are members of the fixture but are reached through
    // program-wide pointers, so those pointers are reset before the members are destroyed.
    void TearDown() override {
        plat::SetPrinterSelection(plat::PrinterSelection{});
        plat::SetUiService(previousUi);
        SetProgramMessageManager(nullptr);
    }
    // The request holds a pointer to the fixture's cursor, so a view made after the cursor has
    // moved starts from the new position.
    std::unique_ptr<RZView> View(std::uint32_t kind) {
        PrintRequest request;
        request.kind = kind;
        request.cursor = &cursor;
        return std::make_unique<RZView>(nullptr, std::move(request), settings, records);
    }

    const print_testing::ScratchPrintHome home;
    print_testing::PrivatePrintService service;
    const ScopedEnvironmentVariable server{"CUPS_SERVER", service.Server()};
    const ScopedEnvironmentVariable resources{"ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER};
    ProgramMessageManager messages{0};
    FeedBackManager feedback;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    ChessPrintParams settings;
    PrinterSetupParams records;
    RZGame game;
    GameCursor cursor{&game};
};

TEST_F(SystemPrinterOutput, TheNotationAndADiagramReachThePrinter) {
    ASSERT_TRUE(View(PrintRequest::kGame)->PrintAll());
    // The optional is checked before it is dereferenced further down; a job that does not arrive
    // within a minute ends the test here.
    const auto notation = service.WaitForJob(1, 60s);
    ASSERT_TRUE(notation.has_value()) << "the notation did not reach the printer";
    cursor.GotoPly(20);
    ASSERT_TRUE(View(PrintRequest::kDiagram)->PrintAll());
    const auto diagram = service.WaitForJob(2, 60s);
    ASSERT_TRUE(diagram.has_value()) << "the diagram did not reach the printer";

    // CUPS passes job number, user and title in that order, so index 2 is the title. With too few
    // arguments, at() throws and the test fails.
    EXPECT_EQ(notation->arguments.at(2), kFischerAddisonTitle);
    EXPECT_EQ(printing_test::PdfPageCount(notation->document.string()), 1);
    const std::string moves = PageText(notation->document);
    EXPECT_NE(moves.find("Fischer"), std::string::npos) << moves;
    EXPECT_NE(moves.find("Addison"), std::string::npos) << moves;
    // The selection names the paper iso_a4_210x297mm, while the job must carry the queue's own
    // name for it, A4.
    EXPECT_EQ(notation->Option("PageSize"), "A4");

    EXPECT_EQ(diagram->arguments.at(2), kFischerAddisonTitle);
    EXPECT_EQ(printing_test::PdfPageCount(diagram->document.string()), 1);
    // The board in the diagram font, its files named beneath.
    const std::string board = PageText(diagram->document);
    EXPECT_NE(board.find("ABCDEFGH"), std::string::npos) << board;

    // Checked after both jobs have arrived, so a stray file from either printout would be seen.
    EXPECT_TRUE(fs::is_empty(home.Documents())) << "no file of the user's is written";
    EXPECT_TRUE(ui.boxes.empty());
}

} // namespace systemprinter
