#include "app/printing/dialogs/printerdialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/filedialog.h"
#include "app/printing/printerrecords.h"
#include "app/settings/printersetupparams.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// Catalog texts of the dialog.
constexpr int kPrinterTitleText = 1401;
constexpr int kPrinterText = 1402;
constexpr int kPaperText = 1403;
constexpr int kOrientationText = 1404;
constexpr int kPortraitText = 1405;
constexpr int kLandscapeText = 1406;
constexpr int kFileText = 1407;
constexpr int kBrowseText = 1800;

// The sheets in inches.
constexpr double kA4Width = 8.27, kA4Height = 11.69;
constexpr double kLetterWidth = 8.5, kLetterHeight = 11.0;

bool IsLetter(const plat::PrinterSelection& s) {
    const double shorter = std::min(s.paperWidthInches, s.paperHeightInches);
    return shorter > 8.4 && shorter < 8.6;
}

bool IsLandscape(const plat::PrinterSelection& s) {
    return s.paperWidthInches > s.paperHeightInches;
}

} // namespace

CPrinterDialog::CPrinterDialog(plat::CWnd* parent, const plat::PrinterSelection& selection)
    : RZChessDialog(TemplateId, parent), selection(selection), letter(IsLetter(selection)),
      landscape(IsLandscape(selection)) {}

plat::BOOL CPrinterDialog::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kPrinterTitleText).GetStr());
    for (const auto& [id, text] : {std::pair{kPrinterLabel, kPrinterText},
                                   {kPaperGroup, kPaperText},
                                   {kOrientationGroup, kOrientationText},
                                   {kPortrait, kPortraitText},
                                   {kLandscape, kLandscapeText},
                                   {kFileLabel, kFileText}})
        SetDlgItemText(id, GetUiMessageText(text, true).GetStr());
    SetDlgItemText(kBrowse, std::string(GetUiMessageText(kBrowseText, true).GetStr()) + "...");
    SetDlgItemText(kPrinter, selection.name.empty() ? "PDF" : selection.name);
    ShowChoices();
    // Without a file of its own the printer writes into the documents folder.
    SetDlgItemText(kFile, selection.outputPath.empty() ? plat::DefaultPrintFolder() + "/"
                                                       : selection.outputPath);
    return 1;
}

void CPrinterDialog::Browse() {
    FileDialog chooser(m_hWnd, FileDialog::SaveFile);
    chooser.SetTitle(GetPlainMessageText(kFileText));
    chooser.SetFileName(SString(GetDlgItemText(kFile).c_str()));
    chooser.SetDefaultExtension(SString("pdf"));
    chooser.AddFilter(SString("PDF (*.pdf)"), SString("*.pdf"));
    if (chooser.DoModal())
        SetDlgItemText(kFile, chooser.GetFileName().GetStr());
}

void CPrinterDialog::ShowChoices() {
    CheckButton(GetDlgItem(kA4), !letter);
    CheckButton(GetDlgItem(kLetter), letter);
    CheckButton(GetDlgItem(kPortrait), !landscape);
    CheckButton(GetDlgItem(kLandscape), landscape);
}

plat::BOOL CPrinterDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) != plat::BN_CLICKED)
        return RZChessDialog::OnCommand(wParam, lParam);
    // The dialog keeps both choices itself, so that a click in one pair never clears the other.
    switch (CommandId(wParam)) {
    case kBrowse:
        Browse();
        return 1;
    case kA4:
    case kLetter:
        letter = CommandId(wParam) == kLetter;
        ShowChoices();
        return 1;
    case kPortrait:
    case kLandscape:
        landscape = CommandId(wParam) == kLandscape;
        ShowChoices();
        return 1;
    default:
        break;
    }
    return RZChessDialog::OnCommand(wParam, lParam);
}

void CPrinterDialog::OnOK() {
    const std::string file = GetDlgItemText(kFile);
    if (file.empty()) {
        plat::SetFocus(GetDlgItem(kFile));
        return;
    }
    const double width = letter ? kLetterWidth : kA4Width;
    const double height = letter ? kLetterHeight : kA4Height;
    selection.paperWidthInches = landscape ? height : width;
    selection.paperHeightInches = landscape ? width : height;
    if (selection.name.empty())
        selection.name = "PDF";
    selection.outputPath = file;
    RZChessDialog::OnOK();
}

bool RunPrinterSetup(plat::HWND parent, PrinterSetupParams& params) {
    plat::PrinterSelection current = plat::GetPrinterSelection();
    if (current.name.empty())
        plat::GetDefaultPrinter(&current);
    plat::PrinterSelection stored;
    if (PrinterRecords::Read(params.GetDevNamesCopy(), params.GetDevModeCopy(), current, &stored))
        current = stored;
    plat::CWnd owner(parent);
    CPrinterDialog dialog(parent ? &owner : nullptr, current);
    if (dialog.DoModal() != plat::IDOK)
        return false;
    PrinterRecords::Store(dialog.Selection(), params);
    plat::SetPrinterSelection(dialog.Selection());
    return true;
}

bool AskPrinterChoice(plat::PrinterSelection& selection) {
    if (selection.name.empty()) {
        // The default printer, writing the file the printout proposes.
        const std::string file = selection.outputPath;
        plat::GetDefaultPrinter(&selection);
        selection.outputPath = file;
    }
    CPrinterDialog dialog(nullptr, selection);
    if (dialog.DoModal() != plat::IDOK)
        return false;
    selection = dialog.Selection();
    return true;
}
