// The printer dialog as a user drives it: OK stores the choice in the printer records and makes
// it the application's printer, Cancel keeps the stored choice; printing's question before a
// printout; a picture of the dialog.
#include "app/printing/dialogs/printerdialog.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/printing/printerrecords.h"
#include "app/settings/printersetupparams.h"
#include "platform/window/printer.h"
#include "platform/window/tests/printtesting.h"

#include <string>

namespace {

using namespace plat;

class PrinterDialogTest : public EntryDialogTest {
protected:
    void TearDown() override {
        SetPrinterSelection(PrinterSelection{});
        EntryDialogTest::TearDown();
    }
    // The stored choice read back.
    PrinterSelection Stored() {
        PrinterSelection read;
        EXPECT_TRUE(PrinterRecords::Read(params.GetDevNamesCopy(), params.GetDevModeCopy(),
                                         PrinterSelection{}, &read));
        return read;
    }
    PrinterSetupParams params;
};

TEST_F(PrinterDialogTest, OkStoresLetterLandscapeAndTheFile) {
    driver.Arm([](HWND dialog) {
        EXPECT_EQ(Text(dialog, CPrinterDialog::kPrinter), "PDF");
        EXPECT_TRUE(Checked(dialog, CPrinterDialog::kA4));
        EXPECT_TRUE(Checked(dialog, CPrinterDialog::kPortrait));
        Screenshot(dialog, "printer_dialog");
        ClickCheck(dialog, CPrinterDialog::kLetter);
        ClickCheck(dialog, CPrinterDialog::kLandscape);
        Type(dialog, CPrinterDialog::kFile, "/tmp/ardenix printed.pdf");
        ModalDialogDriver::Click(dialog, IDOK);
    });
    EXPECT_TRUE(RunPrinterSetup(nullptr, params));
    const PrinterSelection stored = Stored();
    EXPECT_DOUBLE_EQ(stored.paperWidthInches, 11.0);
    EXPECT_DOUBLE_EQ(stored.paperHeightInches, 8.5);
    EXPECT_EQ(stored.outputPath, "/tmp/ardenix printed.pdf");
    EXPECT_EQ(GetPrinterSelection().outputPath, "/tmp/ardenix printed.pdf");
}

TEST_F(PrinterDialogTest, CancelKeepsTheStoredChoice) {
    PrinterSelection letter;
    letter.name = "PDF";
    letter.paperWidthInches = 8.5;
    letter.paperHeightInches = 11.0;
    letter.outputPath = "/tmp/kept.pdf";
    PrinterRecords::Store(letter, params);
    const auto names = params.GetDevNamesCopy();
    const auto mode = params.GetDevModeCopy();
    driver.Arm([](HWND dialog) {
        // The dialog starts from the stored choice.
        EXPECT_TRUE(Checked(dialog, CPrinterDialog::kLetter));
        EXPECT_EQ(Text(dialog, CPrinterDialog::kFile), "/tmp/kept.pdf");
        ClickCheck(dialog, CPrinterDialog::kA4);
        ModalDialogDriver::Click(dialog, IDCANCEL);
    });
    EXPECT_FALSE(RunPrinterSetup(nullptr, params));
    EXPECT_EQ(params.GetDevNamesCopy(), names);
    EXPECT_EQ(params.GetDevModeCopy(), mode);
}

TEST_F(PrinterDialogTest, EmptyFileKeepsTheDialogOpen) {
    driver.Arm([](HWND dialog) {
        Type(dialog, CPrinterDialog::kFile, "");
        ModalDialogDriver::Click(dialog, IDOK);
        EXPECT_TRUE(IsWindow(dialog));
        ModalDialogDriver::Click(dialog, IDCANCEL);
    });
    EXPECT_FALSE(RunPrinterSetup(nullptr, params));
    EXPECT_TRUE(params.GetDevNamesCopy().empty());
}

TEST_F(PrinterDialogTest, QuestionBeforeAPrintout) {
    PrinterSelection selection;
    driver.Arm([](HWND dialog) {
        Type(dialog, CPrinterDialog::kFile, "/tmp/out.pdf");
        ModalDialogDriver::Click(dialog, IDOK);
    });
    ASSERT_TRUE(AskPrinterChoice(selection));
    EXPECT_EQ(selection.name, "PDF");
    EXPECT_EQ(selection.outputPath, "/tmp/out.pdf");
    driver.Arm([](HWND dialog) { ModalDialogDriver::Click(dialog, IDCANCEL); });
    EXPECT_FALSE(AskPrinterChoice(selection));
    EXPECT_EQ(selection.outputPath, "/tmp/out.pdf");
}

// A printer without a file of its own shows where its printouts go, the documents folder; kept
// by OK, that folder stays the place of the printouts, each named after its document.
TEST_F(PrinterDialogTest, WithoutAFileTheDocumentsFolderIsShown) {
    const print_testing::ScratchPrintHome home;
    ASSERT_FALSE(home.Home().empty());
    const std::string documents = home.Documents().string() + "/";
    driver.Arm([&documents](HWND dialog) {
        EXPECT_EQ(Text(dialog, CPrinterDialog::kFile), documents);
        ModalDialogDriver::Click(dialog, IDOK);
    });
    EXPECT_TRUE(RunPrinterSetup(nullptr, params));
    EXPECT_EQ(Stored().outputPath, documents);
    EXPECT_EQ(PrintOutputPath(GetPrinterSelection(), "A - B"), documents + "A - B.pdf");
}

// Before a printout the dialog shows the file the printout would write, also on a printer not
// chosen yet; what the user types there is the answer.
TEST_F(PrinterDialogTest, BeforeAPrintoutTheProposedFileIsShown) {
    PrinterSelection selection;
    selection.outputPath = "/home/chess/Documents/Fischer - Tal, Candidates 1959.pdf";
    driver.Arm([](HWND dialog) {
        EXPECT_EQ(Text(dialog, CPrinterDialog::kFile),
                  "/home/chess/Documents/Fischer - Tal, Candidates 1959.pdf");
        Type(dialog, CPrinterDialog::kFile, "/home/chess/Prints/fischer-tal.pdf");
        ModalDialogDriver::Click(dialog, IDOK);
    });
    ASSERT_TRUE(AskPrinterChoice(selection));
    EXPECT_EQ(selection.name, "PDF");
    EXPECT_EQ(selection.outputPath, "/home/chess/Prints/fischer-tal.pdf");
}

} // namespace
