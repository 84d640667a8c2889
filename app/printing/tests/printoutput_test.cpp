// Where a printout goes and what it is called, with the default printer: the user's documents
// folder, a file and a PDF titled with the game ("White - Black, Event Year", never a menu
// text such as "&Game"); the printer dialog proposes that file and its choice is written; an
// existing file is replaced only after a question, whose No prints nothing and reports the
// printout as cancelled. Every test has a home of its own (print_testing::ScratchPrintHome), so
// no printout reaches the documents of the user running it.
#include "app/chess/evaluationarr.h"
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/pgn/filepgn.h"
#include "app/printing/printmanager.h"
#include "app/printing/rzview.h"
#include "app/printing/tests/printingtesthelpers.h"
#include "app/settings/printersetupparams.h"
#include "platform/system/uiservice.h"
#include "platform/window/printer.h"
#include "platform/window/tests/printtesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;
using print_testing::PdfTitle;

// The title of the second Fischer game of the fixtures as the game window shows it.
constexpr const char* kFischerAddisonTitle = "Fischer - Addison, US Open 1957";

// What the fake printer dialog saw and answers: it notes the file proposed and answers
// `chosen` (nothing changed when empty).
struct ProposingDialog {
    static inline std::string proposed;
    static inline std::string chosen;
    static inline int asked = 0;
    static bool Ask(plat::PrinterSelection& selection) {
        ++asked;
        proposed = selection.outputPath;
        if (!chosen.empty())
            selection.outputPath = chosen;
        return true;
    }
};

class PrintOutput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(home.Home().empty());
        SetProgramMessageManager(&messages);
        previousUi = plat::SetUiService(&ui);
        ASSERT_TRUE(plat::GetDefaultPrinter(&printer));
        printer.dpi = 50; // small pages write quickly
        plat::SetPrinterSelection(printer);
        FilePgn file;
        file.OpenText(printing_test::ReadFileText(fs::path(ARDENIX_SOURCE_DIR) / "testdata/pgn" /
                                                  "pgn-extract_test_fischer.pgn"));
        ASSERT_EQ(file.ReadGame(2, game), 0);
        ProposingDialog::proposed.clear();
        ProposingDialog::chosen.clear();
        ProposingDialog::asked = 0;
    }
    void TearDown() override {
        PrintManager::BindPrintDialog(nullptr);
        plat::SetPrinterSelection(plat::PrinterSelection{});
        plat::SetUiService(previousUi);
        SetProgramMessageManager(nullptr);
    }
    // A view printing the request of the kind on the cursor's game.
    std::unique_ptr<RZView> View(std::uint32_t kind) {
        PrintRequest request;
        request.kind = kind;
        request.cursor = &cursor;
        return std::make_unique<RZView>(nullptr, std::move(request), settings, records);
    }
    fs::path GameFile() const {
        return home.Documents() / (std::string(kFischerAddisonTitle) + ".pdf");
    }

    const print_testing::ScratchPrintHome home;
    const ScopedEnvironmentVariable resources{"ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER};
    ProgramMessageManager messages{0};
    FeedBackManager feedback;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    plat::PrinterSelection printer;
    ChessPrintParams settings;
    PrinterSetupParams records;
    RZGame game;
    GameCursor cursor{&game};
};

struct OutputKindCase {
    const char* name;
    std::uint32_t kind;
};

std::ostream& operator<<(std::ostream& out, const OutputKindCase& c) {
    return out << c.name;
}

class PrintOutputOfKind : public PrintOutput,
                          public ::testing::WithParamInterface<OutputKindCase> {};

// Each printout of a game goes into the documents folder, in a file and a PDF titled with the
// game; nothing is asked of the user.
TEST_P(PrintOutputOfKind, GoesIntoTheDocumentsFolderTitledWithTheGame) {
    ASSERT_TRUE(View(GetParam().kind)->PrintAll());
    ASSERT_TRUE(fs::exists(GameFile()));
    EXPECT_EQ(PdfTitle(GameFile()), kFischerAddisonTitle);
    EXPECT_GE(printing_test::PdfPageCount(GameFile().string()), 1);
    EXPECT_TRUE(ui.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrintOutputOfKind,
                         ::testing::Values(OutputKindCase{"Game", PrintRequest::kGame},
                                           OutputKindCase{"ScoreSheet", PrintRequest::kScoreSheet},
                                           OutputKindCase{"Diagram", PrintRequest::kDiagram}),
                         [](const auto& info) { return std::string(info.param.name); });

// The evaluation profile knows only the evaluations: it is titled with the game of its view.
TEST_F(PrintOutput, TheProfileIsTitledWithTheGameOfItsView) {
    EvaluationArr evaluations;
    PrintRequest request;
    request.kind = PrintRequest::kProfile;
    request.cursor = &cursor;
    request.evaluations = &evaluations;
    request.times.assign(20, 300);
    request.plies = 20;
    ASSERT_TRUE(RZView(nullptr, std::move(request), settings, records).PrintAll());
    EXPECT_EQ(PdfTitle(GameFile()), kFischerAddisonTitle);
}

// A game without players or tournament is called after the job, without the menu text's "&".
TEST_F(PrintOutput, AGameWithoutNamesIsCalledGame) {
    RZGame unnamed;
    GameCursor at(&unnamed);
    PrintManager manager(settings);
    manager.SetupDefaultPrinter(records);
    ASSERT_EQ(manager.PrintGame(at, 0), 0);
    EXPECT_EQ(PdfTitle(home.Documents() / "Game.pdf"), "Game");
}

// A job of its own name takes the document's title when one is set.
TEST_F(PrintOutput, TheDocumentTitleNamesAJobWithoutAGame) {
    PrintManager manager(settings);
    manager.SetupDefaultPrinter(records);
    ASSERT_EQ(manager.StartPrintJob(SString("Text")), 1);
    manager.JobPrinter()->StartPage();
    manager.JobPrinter()->EndPage();
    manager.JobPrinter()->EndJob();
    EXPECT_EQ(PdfTitle(home.Documents() / "Text.pdf"), "Text");
    manager.SetDocumentTitle(SString(kFischerAddisonTitle));
    ASSERT_EQ(manager.StartPrintJob(SString("Text")), 1);
    manager.JobPrinter()->StartPage();
    manager.JobPrinter()->EndPage();
    manager.JobPrinter()->EndJob();
    EXPECT_EQ(PdfTitle(GameFile()), kFischerAddisonTitle);
}

// An existing file stays as it is when the question is answered No: nothing is written and the
// printout is reported as not done; Yes replaces it.
TEST_F(PrintOutput, AnExistingFileIsReplacedOnlyAfterYes) {
    std::ofstream(GameFile()) << "kept";
    ui.ScriptAnswers({plat::IDNO});
    EXPECT_FALSE(View(PrintRequest::kGame)->PrintAll());
    EXPECT_EQ(printing_test::ReadFileText(GameFile()), "kept");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, GameFile().string() + " already exists. Replace it?");
    EXPECT_EQ(ui.boxes[0].type & plat::MB_TYPEMASK, plat::MB_YESNO);
    EXPECT_EQ(ui.boxes[0].type & plat::MB_DEFMASK, plat::MB_DEFBUTTON2) << "No is the default";

    ui.ScriptAnswers({plat::IDYES});
    EXPECT_TRUE(View(PrintRequest::kGame)->PrintAll());
    EXPECT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(PdfTitle(GameFile()), kFischerAddisonTitle);
}

// The printer dialog proposes the file in the documents folder; the file chosen there is
// written, and the next printout is proposed in the chosen folder under its own name.
TEST_F(PrintOutput, TheDialogProposesTheFileAndItsChoiceIsWritten) {
    PrintManager::BindPrintDialog(&ProposingDialog::Ask);
    fs::create_directories(home.Home() / "Chess");
    ProposingDialog::chosen = (home.Home() / "Chess" / "chosen.pdf").string();
    ASSERT_TRUE(View(PrintRequest::kGame)->PrintAll());
    EXPECT_EQ(ProposingDialog::proposed, GameFile().string());
    EXPECT_EQ(PdfTitle(ProposingDialog::chosen), kFischerAddisonTitle);
    EXPECT_FALSE(fs::exists(GameFile()));

    ProposingDialog::chosen.clear();
    ASSERT_TRUE(View(PrintRequest::kGame)->PrintAll());
    const fs::path next = home.Home() / "Chess" / (std::string(kFischerAddisonTitle) + ".pdf");
    EXPECT_EQ(ProposingDialog::proposed, next.string());
    EXPECT_EQ(PdfTitle(next), kFischerAddisonTitle);
    EXPECT_EQ(ProposingDialog::asked, 2);
}

// The file a user chose in the dialog is asked about like any other when it exists.
TEST_F(PrintOutput, AChosenFileThatExistsIsAskedAbout) {
    PrintManager::BindPrintDialog(&ProposingDialog::Ask);
    ProposingDialog::chosen = (home.Home() / "chosen.pdf").string();
    std::ofstream(ProposingDialog::chosen) << "kept";
    ui.ScriptAnswers({plat::IDNO});
    EXPECT_FALSE(View(PrintRequest::kScoreSheet)->PrintAll());
    EXPECT_EQ(printing_test::ReadFileText(ProposingDialog::chosen), "kept");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, ProposingDialog::chosen + " already exists. Replace it?");
}

} // namespace
