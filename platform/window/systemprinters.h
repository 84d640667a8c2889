#pragma once
// The system's printers: the queues the print service (CUPS) offers, with the sheets they take
// and whether they print on both sides, and the sending of a PDF file to one of them. Asking a
// print service that is not there answers at once, and one that does not answer is given up
// after kPrintServiceWaitMs.
#include <string>
#include <vector>

namespace plat {

// How long a question to the print service may wait for its answer.
constexpr int kPrintServiceWaitMs = 3000;

// A sheet a printer takes.
struct PrinterPaper {
    std::string name;  // the print service's name of the sheet ("iso_a4_210x297mm")
    std::string label; // the name to show ("A4")
    double widthInches = 0;
    double heightInches = 0;
};

// A printer of the print service.
struct SystemPrinter {
    std::string name;        // the queue's name
    std::string description; // what the service says about it; may be empty
    bool isDefault = false;
    bool duplex = false;              // prints on both sides of the sheet
    std::vector<PrinterPaper> papers; // the sheets it reports, none when it reports none
    std::string defaultPaper;         // the name of the sheet it takes unless told otherwise
};

// What the print service answered.
struct SystemPrinterList {
    bool serviceAnswered = false;        // false: no print service runs (or none answered in time)
    std::vector<SystemPrinter> printers; // the default first, then by name
};

// Asks the print service for its printers.
SystemPrinterList ListSystemPrinters();

// What a job to a printer asks of it.
struct PrinterJobOptions {
    int copies = 1;
    int firstPage = 0; // the pages to print, first to last; 0: every page
    int lastPage = 0;
    bool landscape = false;
    bool duplex = false;
    std::string paper; // the sheet's name (PrinterPaper::name); empty: the printer's own
};

// Why a job did not reach its printer.
enum class PrintJobFailure {
    None,
    NoService,     // the print service does not answer
    PrinterGone,   // the printer is no longer among the service's printers
    Refused,       // the service or the printer refused the job
    FileUnreadable // the printout's file could not be read
};

// The outcome of a job.
struct PrintJobOutcome {
    PrintJobFailure failure = PrintJobFailure::None;
    int jobId = 0;      // the service's number of the job when it was taken
    std::string detail; // the service's own words on a failure; may be empty
};

// Sends the PDF file titled `title` to the printer with the options; waits for the service
// to take it (call it from a worker thread, never from the window's).
PrintJobOutcome SendPdfToPrinter(const std::string& printer, const std::string& file,
                                 const std::string& title, const PrinterJobOptions& options);

} // namespace plat
