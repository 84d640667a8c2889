#pragma once
// The system's printers: the queues the print service (CUPS) offers, with the sheets they take
// and whether they print on both sides, and the sending of a PDF file to one of them. Every
// call here may wait for the print service, so none runs on the window's thread: a window
// lists the printers through a PrinterListing, whose thread tells it of them as they come, and
// jobs are sent by a worker thread (printer.h). Asking a print service that is not there
// answers at once; one that takes the connection and then stops answering is given up once a
// question has waited kPrintServiceWaitMs, and a listing ends after kPrinterListingMs in all.
#include "platform/system/messagequeue.h"

#include <memory>
#include <string>
#include <vector>

namespace plat {

// How long the connection to the print service, or one of its answers, may be waited for.
constexpr int kPrintServiceWaitMs = 3000;
// How long a listing of the printers may take in all, each printer's sheets with it.
constexpr int kPrinterListingMs = 15000;
// How long one wait in the sending of a job may go without the service taking or answering
// anything: a document's bytes may take a while to go, but a service that stops is given up.
constexpr int kPrintJobWaitMs = 30000;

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

// How far the asking for the printers got.
enum class PrinterListingState {
    Asking,    // the service is being asked
    Listed,    // the service told every printer it has, with its sheets and sides
    NoService, // no print service runs (nothing took the connection), or it refused to list
    NoAnswer   // the service took the connection and then gave no answer (or the listing's
               // time ran out): the printers listed may lack what they report
};

// What the print service answered.
struct SystemPrinterList {
    PrinterListingState state = PrinterListingState::Asking;
    std::vector<SystemPrinter> printers; // the default first, then by name
};

// Asks the print service for its printers, waiting for its answers (kPrinterListingMs at
// most); the state is never Asking. Call it off the window's thread (PrinterListing does).
SystemPrinterList ListSystemPrinters();

// The printers asked for on a thread of the listing's own, so that the window that shows them
// never waits for the print service: the window is posted a message each time more is known
// (the printers' names first, then each printer's sheets), and reads what is known so far.
class PrinterListing {
public:
    // Starts the asking; `message` (wParam and lParam 0) is posted to `window` at each step.
    PrinterListing(HWND window, UINT message);
    // The window is told no more; the thread ends by itself within the listing's bounds.
    ~PrinterListing();
    PrinterListing(const PrinterListing&) = delete;
    PrinterListing& operator=(const PrinterListing&) = delete;

    // What is known now. A listing that is still asking kPrinterListingMs after its start is
    // NoAnswer with the printers it has, whatever its thread still waits for.
    SystemPrinterList Current() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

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
// to take it, giving it up (NoService) when one wait goes kPrintJobWaitMs without an answer
// (call it from a worker thread, never from the window's).
PrintJobOutcome SendPdfToPrinter(const std::string& printer, const std::string& file,
                                 const std::string& title, const PrinterJobOptions& options);

} // namespace plat
