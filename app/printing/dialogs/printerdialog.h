#pragma once
// The printer dialog: the system's printers (the default first) and a PDF file; the paper and
// the orientation; for a printer the copies, the pages and two-sided printing where it offers
// them; for the file the PDF file the printout is written to (a folder, ending in '/', for
// files named after each printout's document in it; the documents folder when none is named).
// The dialog opens at once with the file: the print service is asked on a thread of its own
// (plat::PrinterListing), and its printers join the list as they come while a note tells of the
// asking; without a print service, or when it does not answer, the note says so and the file
// stays. RunPrinterSetup keeps the choice in the printer settings; AskPrinterChoice is what
// printing asks before a printout, with the file that printout would write.
#include "app/dialogs/rzframedialog.h"
#include "platform/window/printer.h"
#include "platform/window/systemprinters.h"

#include <memory>

class PrinterSetupParams;

class CPrinterDialog : public RZChessDialog {
public:
    static constexpr unsigned TemplateId = 371;
    static constexpr int kPrinterLabel = 1001, kPrinter = 1002, kPaperGroup = 1003;
    static constexpr int kA4 = 1004, kLetter = 1005, kOrientationGroup = 1006;
    static constexpr int kPortrait = 1007, kLandscape = 1008, kFileLabel = 1009, kFile = 1010;
    static constexpr int kBrowse = 1011, kNote = 1012, kPaper = 1013, kCopiesLabel = 1014;
    static constexpr int kCopies = 1015, kBothSides = 1016, kPagesLabel = 1017;
    static constexpr int kFirstPage = 1018, kPagesTo = 1019, kLastPage = 1020;
    // The most copies a job asks for.
    static constexpr int kMostCopies = 999;

    // The message the printer listing posts to the dialog when it knows more.
    static constexpr plat::UINT kPrintersToldMessage = plat::WM_USER + 371;

    // A dialog over the parent (may be null) that starts from the selection and offers the
    // print service's printers.
    CPrinterDialog(plat::CWnd* parent, const plat::PrinterSelection& selection);
    ~CPrinterDialog() override;
    plat::BOOL OnInitDialog() override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Takes the choice into the selection; an empty file, or copies or pages that are no
    // numbers of their range, keep the dialog open on the field.
    void OnOK() override;
    // The choice (after OK).
    const plat::PrinterSelection& Selection() const { return selection; }

private:
    // Takes what the listing knows: new printers join the list (the chosen entry stays, or
    // becomes the stored printer until the user chose), the chosen printer's sheets show, and
    // the note tells how far the asking got.
    void ShowPrinters();
    // Stops the listing and its timer (the window goes).
    void StopListing();
    void Browse();
    // Shows the paper and orientation choices on their radios.
    void ShowChoices();
    // The printer of the printer list's current entry; null for the file.
    const plat::SystemPrinter* ChosenPrinter() const;
    // Fills the paper list with the printer's sheets, the given one chosen (else its default).
    void FillPapers(const plat::SystemPrinter& printer, const std::string& chosen);
    // Shows and enables the fields of the printer list's current entry.
    void ShowDestination();
    // The number in the field, or -1 when it holds none; 0 for an empty field.
    int NumberIn(int id) const;

    plat::PrinterSelection selection;
    std::unique_ptr<plat::PrinterListing> listing;
    plat::SystemPrinterList printers; // what the list shows, as the listing told it
    bool userChose = false;           // the user picked an entry of the printer list
    bool letter;
    bool landscape;
};
// Runs the printer dialog over the parent on the stored printer choice (the application's
// printer when none is stored). On OK the choice is stored in the settings and becomes the
// application's printer; Cancel keeps the stored choice. Answers whether a printer was chosen.
bool RunPrinterSetup(plat::HWND parent, PrinterSetupParams& params);
// The printer dialog before a printout, over the active frame: true with the choice in
// `selection` (which starts as the current printer, its output path the file the printout
// would write), false when cancelled.
bool AskPrinterChoice(plat::PrinterSelection& selection);
