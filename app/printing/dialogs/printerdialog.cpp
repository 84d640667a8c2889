/*
 * Lets the user choose where a printout goes, either a system printer or a PDF file, together with
 * its sheet, orientation, copies and pages. The window opens with the file entry alone while a
 * listing asks for printers; messages and a timer lead to ShowPrinters, which merges what is known
 * so far into the controls. The printer list holds the known printers in order and the file last,
 * so a row number doubles as an index into them. The selection handed in stays unchanged until
 * OnOK has checked the fields, and two functions at the end run the dialog and hand the result on.
 */
#include "app/printing/dialogs/printerdialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/filedialog.h"
#include "app/printing/printerrecords.h"
#include "app/settings/printersetupparams.h"
#include "platform/controls/comboboxcontrol.h"

#include <algorithm>
#include <cstdlib>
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
constexpr int kPdfFileText = 3004;
constexpr int kDefaultText = 3005;
constexpr int kCopiesText = 3006;
constexpr int kBothSidesText = 3007;
constexpr int kPagesText = 3008;
constexpr int kPagesToText = 3009;
constexpr int kNoPrinterText = 3010;
constexpr int kAskingText = 3754;
constexpr int kSilentText = 3755;
constexpr int kStoppedText = 3756;

// The timer that looks at the listing once its time has run out, even when its thread has no
// more to tell.
constexpr plat::UINT_PTR kListingEndTimer = 371;
// Added to the listing's own time, so that the timer looks just after that time has run out and
// not on its edge.
constexpr plat::UINT kListingEndSlackMs = 100;

// The sheets in inches.
constexpr double kA4Width = 8.27, kA4Height = 11.69;
constexpr double kLetterWidth = 8.5, kLetterHeight = 11.0;

// Compares the shorter side, so orientation does not matter: 11 x 8.5 gives 8.5 and is Letter,
// while A4 gives 8.27 and is not. Sizes that are neither count as A4 in the dialog.
bool IsLetter(const plat::PrinterSelection& s) {
    const double shorter = std::min(s.paperWidthInches, s.paperHeightInches);
    return shorter > 8.4 && shorter < 8.6;
}

// A square sheet counts as portrait.
bool IsLandscape(const plat::PrinterSelection& s) {
    return s.paperWidthInches > s.paperHeightInches;
}

// Whether the sheet has the selection's size, in either orientation.
bool SameSheet(const plat::PrinterPaper& paper, const plat::PrinterSelection& s) {
    // The 0.02 inch margin absorbs rounding between millimetres and inches: 210 mm is 8.268 inches
    // and still matches 8.27.
    const auto near = [](double a, double b) { return a > b - 0.02 && a < b + 0.02; };
    return (near(paper.widthInches, s.paperWidthInches) &&
            near(paper.heightInches, s.paperHeightInches)) ||
           (near(paper.widthInches, s.paperHeightInches) &&
            near(paper.heightInches, s.paperWidthInches));
}

std::string Text(int id) {
    return GetUiMessageText(id, true).GetStr();
}

} // namespace

CPrinterDialog::CPrinterDialog(plat::CWnd* parent, const plat::PrinterSelection& selection)
    : RZChessDialog(TemplateId, parent), selection(selection), letter(IsLetter(selection)),
      landscape(IsLandscape(selection)) {}

// Covers a dialog that goes away without a WM_DESTROY; after one, the second StopListing finds
// nothing to do.
CPrinterDialog::~CPrinterDialog() {
    StopListing();
}

plat::BOOL CPrinterDialog::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kPrinterTitleText).GetStr());
    for (const auto& [id, text] : {std::pair{kPrinterLabel, kPrinterText},
                                   {kPaperGroup, kPaperText},
                                   {kOrientationGroup, kOrientationText},
                                   {kPortrait, kPortraitText},
                                   {kLandscape, kLandscapeText},
                                   {kFileLabel, kFileText},
                                   {kCopiesLabel, kCopiesText},
                                   {kBothSides, kBothSidesText},
                                   {kPagesLabel, kPagesText},
                                   {kPagesTo, kPagesToText}})
        SetDlgItemText(id, Text(text));
    SetDlgItemText(kBrowse, Text(kBrowseText) + "...");
    // The file alone at first; the printers join it as the listing tells them.
    const std::string file = Text(kPdfFileText);
    // With no printers known yet, this row 0 lies past the end of the empty printer list, which
    // ChosenPrinter answers with null, meaning the file.
    plat::SendMessage(GetDlgItem(kPrinter), plat::CB_ADDSTRING, 0,
                      reinterpret_cast<plat::LPARAM>(file.c_str()));
    plat::SendMessage(GetDlgItem(kPrinter), plat::CB_SETCURSEL, 0, 0);
    SetDlgItemText(kNote, Text(kAskingText));
    SetDlgItemText(kCopies, std::to_string(std::max(selection.copies, 1)));
    // Page 0 stands for no page and shows as an empty field; NumberIn turns the empty field back
    // into 0.
    SetDlgItemText(kFirstPage, selection.firstPage > 0 ? std::to_string(selection.firstPage) : "");
    SetDlgItemText(kLastPage, selection.lastPage > 0 ? std::to_string(selection.lastPage) : "");
    CheckButton(GetDlgItem(kBothSides), selection.duplex);
    ShowChoices();
    // Without a file of its own the printer writes into the documents folder.
    SetDlgItemText(kFile, selection.outputPath.empty() ? plat::DefaultPrintFolder() + "/"
                                                       : selection.outputPath);
    ShowDestination();
    // Started after the controls are filled, so ShowPrinters finds the file entry and the fields
    // in place when the first news arrives.
    listing = std::make_unique<plat::PrinterListing>(m_hWnd, kPrintersToldMessage);
    plat::SetTimer(m_hWnd, kListingEndTimer, plat::kPrinterListingMs + kListingEndSlackMs, nullptr);
    // The printer is the first choice: the list has the keys.
    plat::SetFocus(GetDlgItem(kPrinter));
    // 0 tells the dialog manager that the focus is already set; another value would let it move
    // the focus to its own first control.
    return 0;
}

plat::LRESULT CPrinterDialog::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                         plat::LPARAM lParam) {
    // Both triggers take the same path, since ShowPrinters reads the whole current state each time
    // and a repeated or late call does no harm.
    if (message == kPrintersToldMessage ||
        (message == plat::WM_TIMER && wParam == kListingEndTimer)) {
        ShowPrinters();
        return 0;
    }
    // Stopped while the window handle still exists, because the timer belongs to that window.
    if (message == plat::WM_DESTROY)
        StopListing();
    return RZChessDialog::WindowProc(message, wParam, lParam);
}

// May be called repeatedly. Once the listing is gone, a message still waiting in the queue makes
// ShowPrinters return at once.
void CPrinterDialog::StopListing() {
    if (!listing)
        return;
    listing.reset();
    if (m_hWnd)
        plat::KillTimer(m_hWnd, kListingEndTimer);
}

// Brings the controls up to date with the listing. It takes a snapshot, rebuilds the printer list
// if the number of printers changed, refills the sheets if needed, then sets the enabled fields
// and the note.
void CPrinterDialog::ShowPrinters() {
    if (!listing)
        return;
    const plat::SystemPrinterList known = listing->Current();
    const plat::HWND list = GetDlgItem(kPrinter);
    const plat::SystemPrinter* before = ChosenPrinter();
    // Name and sheet count are copied out now, because the pointer leads into the printers member,
    // which is replaced below.
    const std::string chosenName = before ? before->name : std::string();
    const std::size_t chosenSheets = before ? before->papers.size() : 0;
    // An unchanged count leaves the list alone, and with it the current row.
    const bool newPrinters = known.printers.size() != printers.printers.size();
    printers = known;
    if (newPrinters) {
        // Until the user picks an entry, the stored printer is the choice once it is listed.
        const std::string wanted = userChose ? chosenName : selection.systemPrinter;
        plat::SendMessage(list, plat::CB_RESETCONTENT, 0, 0);
        // Starts at the row of the file, which follows the printers: with three printers they take
        // rows 0 to 2 and the file row 3. It stays there when the wanted printer is not listed
        // yet, or when the user picked the file and the wanted name is empty.
        int chosen = static_cast<int>(printers.printers.size());
        for (std::size_t i = 0; i < printers.printers.size(); ++i) {
            const plat::SystemPrinter& printer = printers.printers[i];
            std::string name = printer.name;
            if (printer.isDefault)
                name += " " + Text(kDefaultText);
            // Rows must be added in the order of the printers, as ChosenPrinter uses the row as an
            // index.
            plat::SendMessage(list, plat::CB_ADDSTRING, 0,
                              reinterpret_cast<plat::LPARAM>(name.c_str()));
            if (!wanted.empty() && printer.name == wanted)
                chosen = static_cast<int>(i);
        }
        const std::string file = Text(kPdfFileText);
        plat::SendMessage(list, plat::CB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(file.c_str()));
        plat::SendMessage(list, plat::CB_SETCURSEL, static_cast<plat::WPARAM>(chosen), 0);
    }
    // A printer's sheets come after its name: they show once told.
    const plat::SystemPrinter* printer = ChosenPrinter();
    // Refilling resets the chosen sheet, so it happens only after a rebuild or when the sheet
    // count changed, for example from 0 to 12 once the printer has answered.
    if (printer && (newPrinters || printer->papers.size() != chosenSheets))
        FillPapers(*printer, selection.paperName);
    ShowDestination();
    // The timer would keep firing, so it is ended as soon as the listing is no longer asking.
    // While it still asks, the next tick looks again.
    if (printers.state != plat::PrinterListingState::Asking)
        plat::KillTimer(m_hWnd, kListingEndTimer);
    switch (printers.state) {
    case plat::PrinterListingState::Asking:
        SetDlgItemText(kNote, Text(kAskingText));
        break;
    case plat::PrinterListingState::NoAnswer:
        // A listing that ran out of time after naming some printers gets a different note from one
        // that named none.
        SetDlgItemText(kNote, Text(printers.printers.empty() ? kSilentText : kStoppedText));
        break;
    default:
        // Without a printer the dialog says so, once, above the choices.
        SetDlgItemText(kNote, printers.printers.empty() ? Text(kNoPrinterText) : std::string());
        break;
    }
}

// Null means the file: its row equals the number of printers, and a list without a selection gives
// a negative index. The pointer holds only until ShowPrinters replaces the printers.
const plat::SystemPrinter* CPrinterDialog::ChosenPrinter() const {
    const auto index = plat::SendMessage(GetDlgItem(kPrinter), plat::CB_GETCURSEL, 0, 0);
    if (index < 0 || static_cast<std::size_t>(index) >= printers.printers.size())
        return nullptr;
    return &printers.printers[static_cast<std::size_t>(index)];
}

// Selects the sheet with the chosen name. With no name given, the first sheet of the selection's
// size is taken; failing both, the printer's default sheet, and failing that the first row. A
// printer without sheets leaves the list empty, which OnOK handles.
void CPrinterDialog::FillPapers(const plat::SystemPrinter& printer, const std::string& chosen) {
    const plat::HWND list = GetDlgItem(kPaper);
    plat::SendMessage(list, plat::CB_RESETCONTENT, 0, 0);
    int index = -1;
    int fallback = 0;
    for (std::size_t i = 0; i < printer.papers.size(); ++i) {
        const plat::PrinterPaper& paper = printer.papers[i];
        plat::SendMessage(list, plat::CB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(paper.label.c_str()));
        // A stored choice names the sheet by its size alone.
        if (paper.name == chosen || (index < 0 && chosen.empty() && SameSheet(paper, selection)))
            index = static_cast<int>(i);
        if (paper.name == printer.defaultPaper)
            fallback = static_cast<int>(i);
    }
    plat::SendMessage(list, plat::CB_SETCURSEL,
                      static_cast<plat::WPARAM>(index >= 0 ? index : fallback), 0);
}

// Shows and enables the controls that suit the chosen row. It only reads state, so it can run
// after each change of printer or sheets.
void CPrinterDialog::ShowDestination() {
    const plat::SystemPrinter* printer = ChosenPrinter();
    const bool papers = printer != nullptr && !printer->papers.empty();
    // A printer that reports its sheets offers them; the file (and a printer that reports
    // none) offers A4 and Letter.
    for (const int id : {kA4, kLetter})
        plat::ShowWindow(GetDlgItem(id), papers ? plat::SW_HIDE : plat::SW_SHOW);
    plat::ShowWindow(GetDlgItem(kPaper), papers ? plat::SW_SHOW : plat::SW_HIDE);
    for (const int id : {kCopiesLabel, kCopies, kPagesLabel, kFirstPage, kPagesTo, kLastPage})
        plat::EnableWindow(GetDlgItem(id), printer != nullptr);
    plat::EnableWindow(GetDlgItem(kBothSides), printer != nullptr && printer->duplex);
    for (const int id : {kFileLabel, kFile, kBrowse})
        plat::EnableWindow(GetDlgItem(id), printer == nullptr);
}

void CPrinterDialog::Browse() {
    FileDialog chooser(m_hWnd, FileDialog::SaveFile);
    chooser.SetTitle(GetPlainMessageText(kFileText));
    // The dialog starts from the name in the field, and cancelling it leaves the field as it was.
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
    if (CommandId(wParam) == kPrinter && CommandCode(wParam) == plat::CBN_SELCHANGE) {
        // From here on ShowPrinters keeps the user's entry when it rebuilds the list, and no
        // longer moves to the stored printer.
        userChose = true;
        // The stored sheet name is tried on the new printer too; if that printer lacks it, its
        // default sheet is selected.
        if (const plat::SystemPrinter* printer = ChosenPrinter())
            FillPapers(*printer, selection.paperName);
        ShowDestination();
        return 1;
    }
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

// Answers 0 for an empty field and -1 for anything but digits, so "-5" and " 12" are refused. The
// limit of six digits keeps the value at 999999 or less, well within an int.
int CPrinterDialog::NumberIn(int id) const {
    const std::string text = GetDlgItemText(id);
    if (text.empty())
        return 0;
    if (text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::atoi(text.c_str());
}

// Checks the fields first and writes to the selection only once they hold. Both early returns skip
// the base OnOK, so the dialog stays open with the focus on the field to correct.
void CPrinterDialog::OnOK() {
    const plat::SystemPrinter* printer = ChosenPrinter();
    double width = letter ? kLetterWidth : kA4Width;
    double height = letter ? kLetterHeight : kA4Height;
    if (printer != nullptr) {
        const int copies = NumberIn(kCopies);
        const int first = NumberIn(kFirstPage);
        const int last = NumberIn(kLastPage);
        // Pages: none for all, one for that page, two for the pages between them.
        const int failed = copies < 1 || copies > kMostCopies        ? kCopies
                           : first < 0 || (first == 0 && last != 0)  ? kFirstPage
                           : last < 0 || (last != 0 && last < first) ? kLastPage
                                                                     : 0;
        // Holds the first wrong field, in the order copies, first page, last page. An empty first
        // page with last page 5 points to the first, and pages 7 to 4 point to the last.
        if (failed != 0) {
            plat::SetFocus(GetDlgItem(failed));
            return;
        }
        selection.systemPrinter = printer->name;
        selection.name = printer->name;
        selection.copies = copies;
        selection.firstPage = first;
        // A first page alone means just that page: 3 and an empty field become 3 to 3. No first
        // page gives 0 and 0, which is all pages.
        selection.lastPage = first > 0 ? std::max(last, first) : 0;
        // The box can still be ticked from before while disabled for this printer, so the
        // printer's own ability is asked as well.
        selection.duplex = printer->duplex && IsButtonChecked(GetDlgItem(kBothSides));
        const auto paper = plat::SendMessage(GetDlgItem(kPaper), plat::CB_GETCURSEL, 0, 0);
        selection.paperName.clear();
        if (paper >= 0 && static_cast<std::size_t>(paper) < printer->papers.size()) {
            const plat::PrinterPaper& sheet = printer->papers[static_cast<std::size_t>(paper)];
            selection.paperName = sheet.name;
            width = sheet.widthInches;
            height = sheet.heightInches;
        } else {
            // Reached when the printer told no sheets. The width and height set at the top from
            // the A4 or Letter choice then stay, and the name is chosen to match them.
            selection.paperName = letter ? "na_letter_8.5x11in" : "iso_a4_210x297mm";
        }
    } else {
        const std::string file = GetDlgItemText(kFile);
        if (file.empty()) {
            plat::SetFocus(GetDlgItem(kFile));
            return;
        }
        // A name taken from a system printer no longer fits a file; a name that came without one
        // is kept.
        if (!selection.systemPrinter.empty())
            selection.name = "PDF";
        selection.systemPrinter.clear();
        selection.paperName.clear();
        // Copies, pages and both sides belong to a printer, so values left from an earlier printer
        // choice are reset for the file.
        selection.copies = 1;
        selection.firstPage = selection.lastPage = 0;
        selection.duplex = false;
        selection.outputPath = file;
    }
    // Sorting the sides makes the result independent of how the sheet was listed: Letter becomes
    // 11 x 8.5 in landscape and 8.5 x 11 in portrait.
    selection.paperWidthInches = landscape ? std::max(width, height) : std::min(width, height);
    selection.paperHeightInches = landscape ? std::min(width, height) : std::max(width, height);
    if (selection.name.empty())
        selection.name = "PDF";
    RZChessDialog::OnOK();
}

// Starts from the current selection, or from the default printer when that has no name; records in
// the params that can be read take precedence over both. On OK the choice goes into the params and
// becomes the current selection, while Cancel changes neither.
bool RunPrinterSetup(plat::HWND parent, PrinterSetupParams& params) {
    plat::PrinterSelection current = plat::GetPrinterSelection();
    if (current.name.empty())
        plat::GetDefaultPrinter(&current);
    plat::PrinterSelection stored;
    if (PrinterRecords::Read(params.GetDevNamesCopy(), params.GetDevModeCopy(), current, &stored))
        current = stored;
    plat::CWnd owner(parent);
    // Without a parent handle the dialog gets a null owner, not a wrapper around a null window.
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
