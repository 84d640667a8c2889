#pragma once
// The printer dialog of the PDF printer: the printer, the paper (A4 or Letter), the orientation
// and the PDF file the printout is written to (a folder, ending in '/', for files named after
// each printout's document in it; a printer without a file shows the documents folder).
// RunPrinterSetup keeps the choice in the printer settings; AskPrinterChoice is what printing
// asks before a printout, with the file that printout would write.
#include "app/dialogs/rzframedialog.h"
#include "platform/window/printer.h"

class PrinterSetupParams;

class CPrinterDialog : public RZChessDialog {
public:
    static constexpr unsigned TemplateId = 371;
    static constexpr int kPrinterLabel = 1001, kPrinter = 1002, kPaperGroup = 1003;
    static constexpr int kA4 = 1004, kLetter = 1005, kOrientationGroup = 1006;
    static constexpr int kPortrait = 1007, kLandscape = 1008, kFileLabel = 1009, kFile = 1010;
    static constexpr int kBrowse = 1011;

    // A dialog over the parent (may be null) that starts from the selection.
    CPrinterDialog(plat::CWnd* parent, const plat::PrinterSelection& selection);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Takes the paper, orientation and file into the selection; an empty file keeps the dialog
    // open.
    void OnOK() override;
    // The choice (after OK).
    const plat::PrinterSelection& Selection() const { return selection; }

private:
    void Browse();
    // Shows the paper and orientation choices on their radios.
    void ShowChoices();

    plat::PrinterSelection selection;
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
