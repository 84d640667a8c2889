#pragma once
// Printers: the application's printer selection, printer device contexts and print jobs.
// Each job draws a PDF document, one page per StartPage: into a file, or into a temporary
// file that goes to a system printer (systemprinters.h) once the document ends.
#include "platform/window/gdi.h"
#include "platform/window/systemprinters.h"

#include <string>

namespace plat {

// The unprintable edges of a sheet, in inches; the left and top ones are the physical offsets
// of the printable area.
struct PrinterMargins {
    double left = 0.25;
    double top = 0.25;
    double right = 0.25;
    double bottom = 0.25;
};

// A printer and its settings: the sheet, the unprintable margins, the resolution and where its
// jobs write (see PrintOutputPath).
struct PrinterSelection {
    std::string name;               // empty: no printer chosen
    double paperWidthInches = 8.27; // A4
    double paperHeightInches = 11.69;
    PrinterMargins margins;
    int dpi = 300;
    // The PDF file of the next job; a folder (an existing one, or a path ending in '/') for a
    // file named after each job's document in it; empty for such a file in the user's
    // documents folder (DefaultPrintFolder).
    std::string outputPath;
    // The system printer (SystemPrinter::name) the jobs go to; empty: they write the file.
    std::string systemPrinter;
    // What a job asks of the system printer: copies, pages, both sides and the sheet's name
    // (the orientation follows the sheet: landscape when it is wider than high).
    int copies = 1;
    int firstPage = 0; // 0: every page
    int lastPage = 0;
    bool duplex = false;
    std::string paperName;
};

// Told on the window's thread when a job sent to a system printer did not reach it.
class PrintJobListener {
public:
    virtual ~PrintJobListener() = default;
    // The job of the document `title` for `printer` failed as `failure` says; `detail` holds
    // the print service's own words, when it gave any.
    virtual void OnPrintJobFailed(const std::string& printer, const std::string& title,
                                  PrintJobFailure failure, const std::string& detail) = 0;
};

// Installs the listener of failed jobs (null removes it); the caller keeps it alive.
void SetPrintJobListener(PrintJobListener* listener);

// What a print dialog hands over: the printer the user chose, with its settings.
using CPrintDialog = PrinterSelection;

// The system's default printer: the PDF printer, A4 at 300 dpi, each job writing a file named
// after its document in the user's documents folder (an empty output path). False when printing
// is switched off (SetPrintingAvailable).
bool GetDefaultPrinter(PrinterSelection* selection);
// The folder printouts go to unless the user chose another: the user's documents folder, or
// the home folder when there is no documents folder; without a '/' at its end (unless it is
// the root).
std::string DefaultPrintFolder();
// The file name of a printout of the document titled `title` (UTF-8): the title with '/' as
// '-', control characters as blanks, without leading dots and surrounding blanks, at most 200
// bytes, with ".pdf" appended; "Printout.pdf" for a title that leaves nothing.
std::string PrintFileName(const std::string& title);
// The file a job of the document titled `title` writes with the selection: the selection's
// output file; PrintFileName(title) in its folder when it names a folder, in
// DefaultPrintFolder when it is empty. A relative path lies in DefaultPrintFolder, one starting
// with "~/" in the home folder.
std::string PrintOutputPath(const PrinterSelection& selection, const std::string& title);
// Switches the system's printers on or off (a machine without printers has none to offer).
void SetPrintingAvailable(bool available);
// The application's printer selection; an unnamed selection when none is chosen yet.
PrinterSelection GetPrinterSelection();
// Replaces the application's printer selection.
void SetPrinterSelection(const PrinterSelection& selection);
// A new printer context for the selection; null for an unnamed selection or when printing is
// switched off. Delete it with DeleteDC.
HDC CreatePrinterDC(const PrinterSelection& selection);

// A print job's description (20 bytes on the original platform).
struct DOCINFO {
    int cbSize = 20;
    const char* lpszDocName = nullptr; // the document's title (UTF-8): the PDF's title
    const char* lpszOutput = nullptr;  // a file name replacing the selection's output file
    const char* lpszDatatype = nullptr;
    DWORD fwType = 0;
};
// Starts a document on a printer context, titled with the document name, for the output file
// or else the file PrintOutputPath names for the context's selection and the document. The
// document is written into a new file beside it; an existing file is replaced (the caller asks
// first) only when the document ends well. A job number above 0, or -1 (SP_ERROR) when the
// context is no printer context, a document is open already or the folder takes no file.
int StartDoc(HDC dc, const DOCINFO* info);
// Starts a page (a new PDF page); above 0, or -1 without an open document.
int StartPage(HDC dc);
// Ends the page; above 0, or -1 without an open page.
int EndPage(HDC dc);
// Ends the document: its file, written and synced, takes the output file's name; or, for a
// system printer, it is handed to a worker thread that sends it (the window never waits for
// the print service; a failure reaches the PrintJobListener). Above 0, or -1 without an open
// document or when the file could not be written (the output file then stays as it was).
int EndDoc(HDC dc);
// Abandons the document: only the new file it wrote goes, an existing output file stays as it
// was. Above 0, or -1 without an open document. Deleting a context with an open document does
// the same.
int AbortDoc(HDC dc);
constexpr int SP_ERROR = -1;

} // namespace plat
