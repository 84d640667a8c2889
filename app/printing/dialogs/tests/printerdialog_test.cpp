// The printer dialog as a user drives it: OK stores the choice in the printer records and makes
// it the application's printer, Cancel keeps the stored choice; printing's question before a
// printout; the printers joining the list as the print service tells them, and a service that
// never answers; a picture of the dialog.
#include "app/printing/dialogs/printerdialog.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/printing/printerrecords.h"
#include "app/settings/printersetupparams.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/system/tests/systemtesting.h"
#include "platform/window/printer.h"
#include "platform/window/tests/printtesting.h"
#include "platform/window/tests/privateprintservice.h"

#include <chrono>
#include <string>
#include <thread>
#include <tuple>

namespace {

using namespace plat;

// The text of a list's chosen entry.
std::string Chosen(HWND dialog, int id) {
    const HWND list = GetDlgItem(dialog, id);
    const auto index = SendMessage(list, CB_GETCURSEL, 0, 0);
    if (index < 0)
        return std::string();
    std::string text(static_cast<std::size_t>(SendMessage(list, CB_GETLBTEXTLEN, index, 0)), '\0');
    SendMessage(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    return text.c_str();
}

// The note the dialog shows while the print service is asked.
constexpr const char* kAskingNote = "Asking the print service for its printers...";

// Runs the dialog's messages until its note no longer tells of the asking (or a minute
// passes); the note then.
std::string WaitForTheListing(HWND dialog) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    std::string note = GetWindowText(GetDlgItem(dialog, CPrinterDialog::kNote));
    while (note == kAskingNote && std::chrono::steady_clock::now() < end) {
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&message);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        note = GetWindowText(GetDlgItem(dialog, CPrinterDialog::kNote));
    }
    return note;
}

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
        EXPECT_EQ(Chosen(dialog, CPrinterDialog::kPrinter), "A PDF file");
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

// With a print service the dialog lists its printers, the default first, before the file;
// a printer chosen offers its own sheets, copies, pages and both sides, and OK stores it.
class PrinterDialogWithPrinters : public PrinterDialogTest {
protected:
    void SetUp() override {
        PrinterDialogTest::SetUp();
        ASSERT_TRUE(service.Running()) << service.Failure();
        ASSERT_TRUE(service.AddQueue("Keeper", true, "A4,Letter", true));
        ASSERT_TRUE(service.AddQueue("Aardvark", false, "Letter"));
    }
    print_testing::PrivatePrintService service;
    ScopedEnvironmentVariable server{"CUPS_SERVER", service.Server()};
};

TEST_F(PrinterDialogWithPrinters, ListsThePrintersAndStoresTheOneChosen) {
    driver.Arm([](HWND dialog) {
        const HWND list = GetDlgItem(dialog, CPrinterDialog::kPrinter);
        // Open at once with the file, the service being asked; then its printers join.
        EXPECT_EQ(SendMessage(list, CB_GETCOUNT, 0, 0), 1);
        EXPECT_EQ(Chosen(dialog, CPrinterDialog::kPrinter), "A PDF file");
        EXPECT_EQ(Text(dialog, CPrinterDialog::kNote), kAskingNote);
        Screenshot(dialog, "printer_dialog_asking");
        WaitForTheListing(dialog);
        ASSERT_EQ(SendMessage(list, CB_GETCOUNT, 0, 0), 3);
        EXPECT_EQ(Chosen(dialog, CPrinterDialog::kPrinter), "A PDF file") << "the file as before";
        EXPECT_EQ(Text(dialog, CPrinterDialog::kNote), "");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, CPrinterDialog::kCopies)));
        SendMessage(list, CB_SETCURSEL, 0, 0);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(CPrinterDialog::kPrinter, CBN_SELCHANGE), 0);
        EXPECT_EQ(Chosen(dialog, CPrinterDialog::kPrinter), "Keeper (default)");
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, CPrinterDialog::kPaper)));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, CPrinterDialog::kA4)));
        EXPECT_EQ(SendMessage(GetDlgItem(dialog, CPrinterDialog::kPaper), CB_GETCOUNT, 0, 0), 2);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, CPrinterDialog::kBothSides)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, CPrinterDialog::kFile)));
        SendMessage(GetDlgItem(dialog, CPrinterDialog::kPaper), CB_SETCURSEL, 1, 0);
        Type(dialog, CPrinterDialog::kCopies, "2");
        Type(dialog, CPrinterDialog::kFirstPage, "3");
        ClickCheck(dialog, CPrinterDialog::kBothSides);
        Screenshot(dialog, "printer_dialog_printers");
        ModalDialogDriver::Click(dialog, IDOK);
    });
    ASSERT_TRUE(RunPrinterSetup(nullptr, params));
    const PrinterSelection chosen = GetPrinterSelection();
    EXPECT_EQ(chosen.systemPrinter, "Keeper");
    EXPECT_EQ(chosen.paperName, "na_letter_8.5x11in");
    EXPECT_DOUBLE_EQ(chosen.paperWidthInches, 8.5);
    EXPECT_EQ(chosen.copies, 2);
    EXPECT_EQ(chosen.firstPage, 3);
    EXPECT_EQ(chosen.lastPage, 3);
    EXPECT_TRUE(chosen.duplex);
    const PrinterSelection stored = Stored();
    EXPECT_EQ(stored.systemPrinter, "Keeper");
    EXPECT_EQ(stored.copies, 2);
    EXPECT_TRUE(stored.duplex);
}

// Copies and pages that are no numbers of their range keep the dialog open.
TEST_F(PrinterDialogWithPrinters, WrongCopiesOrPagesKeepTheDialogOpen) {
    for (const auto& fields :
         {std::tuple{"0", "", ""}, {"1000", "", ""}, {"1", "", "4"}, {"1", "5", "4"}}) {
        driver.Arm([fields](HWND dialog) {
            const auto [copies, first, last] = fields;
            WaitForTheListing(dialog);
            SendMessage(GetDlgItem(dialog, CPrinterDialog::kPrinter), CB_SETCURSEL, 1, 0);
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(CPrinterDialog::kPrinter, CBN_SELCHANGE), 0);
            Type(dialog, CPrinterDialog::kCopies, copies);
            Type(dialog, CPrinterDialog::kFirstPage, first);
            Type(dialog, CPrinterDialog::kLastPage, last);
            ModalDialogDriver::Click(dialog, IDOK);
            EXPECT_TRUE(IsWindow(dialog)) << copies << " " << first << "-" << last;
            ModalDialogDriver::Click(dialog, IDCANCEL);
        });
        EXPECT_FALSE(RunPrinterSetup(nullptr, params));
    }
}

// The stored printer becomes the choice once the service lists it, with its own sheets; a
// choice the user made before that stays.
TEST_F(PrinterDialogWithPrinters, TheStoredPrinterIsChosenWhenListedUnlessTheUserChose) {
    PrinterSelection aardvark;
    aardvark.name = "Aardvark";
    aardvark.systemPrinter = "Aardvark";
    aardvark.paperWidthInches = 8.5;
    aardvark.paperHeightInches = 11.0;
    aardvark.paperName = "na_letter_8.5x11in";
    driver.Arm([](HWND dialog) {
        EXPECT_EQ(Chosen(dialog, CPrinterDialog::kPrinter), "A PDF file");
        EXPECT_EQ(WaitForTheListing(dialog), "");
        EXPECT_EQ(Chosen(dialog, CPrinterDialog::kPrinter), "Aardvark");
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, CPrinterDialog::kPaper)));
        EXPECT_EQ(Chosen(dialog, CPrinterDialog::kPaper), "8.5 x 11 \"");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, CPrinterDialog::kFile)));
        ModalDialogDriver::Click(dialog, IDCANCEL);
    });
    PrinterSelection first = aardvark;
    EXPECT_FALSE(AskPrinterChoice(first));
    driver.Arm([](HWND dialog) {
        // The user picks the file while the service is asked.
        const HWND list = GetDlgItem(dialog, CPrinterDialog::kPrinter);
        SendMessage(list, CB_SETCURSEL, 0, 0);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(CPrinterDialog::kPrinter, CBN_SELCHANGE), 0);
        EXPECT_EQ(WaitForTheListing(dialog), "");
        EXPECT_EQ(SendMessage(list, CB_GETCOUNT, 0, 0), 3);
        EXPECT_EQ(Chosen(dialog, CPrinterDialog::kPrinter), "A PDF file");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, CPrinterDialog::kFile)));
        ModalDialogDriver::Click(dialog, IDCANCEL);
    });
    PrinterSelection second = aardvark;
    EXPECT_FALSE(AskPrinterChoice(second));
}

// The stored printer listed first is chosen with its stored sheet, its pages and both sides as
// stored; a page range of one page and both sides left off are taken; a choice without pages
// opens with both page fields empty.
TEST_F(PrinterDialogWithPrinters, TheStoredFirstPrinterOpensWithItsSheetAndPages) {
    PrinterSelection keeper;
    keeper.name = "Keeper";
    keeper.systemPrinter = "Keeper";
    keeper.paperWidthInches = 8.27;
    keeper.paperHeightInches = 11.69;
    keeper.paperName = "iso_a4_210x297mm";
    keeper.firstPage = 2;
    keeper.lastPage = 5;
    driver.Arm([](HWND dialog) {
        EXPECT_EQ(WaitForTheListing(dialog), "");
        EXPECT_EQ(Chosen(dialog, CPrinterDialog::kPrinter), "Keeper (default)");
        const HWND papers = GetDlgItem(dialog, CPrinterDialog::kPaper);
        EXPECT_EQ(SendMessage(papers, CB_GETCURSEL, 0, 0), 0) << "A4, as stored";
        EXPECT_EQ(Text(dialog, CPrinterDialog::kFirstPage), "2");
        EXPECT_EQ(Text(dialog, CPrinterDialog::kLastPage), "5");
        EXPECT_FALSE(Checked(dialog, CPrinterDialog::kBothSides));
        Type(dialog, CPrinterDialog::kFirstPage, "4");
        Type(dialog, CPrinterDialog::kLastPage, "4");
        ModalDialogDriver::Click(dialog, IDOK);
    });
    PrinterSelection chosen = keeper;
    ASSERT_TRUE(AskPrinterChoice(chosen));
    EXPECT_EQ(chosen.systemPrinter, "Keeper");
    EXPECT_EQ(chosen.paperName, "iso_a4_210x297mm");
    EXPECT_EQ(chosen.firstPage, 4);
    EXPECT_EQ(chosen.lastPage, 4);
    EXPECT_FALSE(chosen.duplex) << "a printer for both sides, the box left off";

    driver.Arm([](HWND dialog) {
        EXPECT_EQ(WaitForTheListing(dialog), "");
        EXPECT_EQ(Text(dialog, CPrinterDialog::kFirstPage), "");
        EXPECT_EQ(Text(dialog, CPrinterDialog::kLastPage), "");
        ModalDialogDriver::Click(dialog, IDCANCEL);
    });
    PrinterSelection whole = keeper;
    whole.firstPage = 0;
    whole.lastPage = 0;
    EXPECT_FALSE(AskPrinterChoice(whole));
}

// A print service that takes the connection and never answers: the dialog offers the file at
// once, tells of the asking, then that the service does not answer; OK takes the file.
TEST_F(PrinterDialogWithPrinters, AServiceThatNeverAnswersLeavesTheFile) {
    ASSERT_TRUE(service.Stall());
    PrinterSelection selection;
    driver.Arm([](HWND dialog) {
        const HWND list = GetDlgItem(dialog, CPrinterDialog::kPrinter);
        EXPECT_EQ(Chosen(dialog, CPrinterDialog::kPrinter), "A PDF file");
        EXPECT_EQ(Text(dialog, CPrinterDialog::kNote), kAskingNote);
        EXPECT_EQ(WaitForTheListing(dialog),
                  "The print service does not answer: printing writes a PDF file.");
        EXPECT_EQ(SendMessage(list, CB_GETCOUNT, 0, 0), 1);
        Screenshot(dialog, "printer_dialog_silent_service");
        Type(dialog, CPrinterDialog::kFile, "/tmp/silent service.pdf");
        ModalDialogDriver::Click(dialog, IDOK);
    });
    ASSERT_TRUE(AskPrinterChoice(selection));
    EXPECT_EQ(selection.name, "PDF");
    EXPECT_TRUE(selection.systemPrinter.empty());
    EXPECT_EQ(selection.outputPath, "/tmp/silent service.pdf");
}
