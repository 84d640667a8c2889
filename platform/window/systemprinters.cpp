#include "platform/window/systemprinters.h"

#include <cups/cups.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <unistd.h>

namespace plat {

namespace {

using Clock = std::chrono::steady_clock;

// Hundredths of a millimetre in an inch.
constexpr double kHundredthsMmPerInch = 2540.0;
// How often a wait of the listing for the print service looks at its bounds, in seconds.
constexpr double kListingWaitTick = 0.25;

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

// A connection to the print service the environment or the user's client settings name
// (read anew each time, so that a change of them counts), or null when none answers in time.
Connection ConnectToService() {
    cupsSetServer(nullptr);
    return Connection(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                   kPrintServiceWaitMs, nullptr));
}

// The bounds of a listing's exchange with the print service. CUPS's own waits for an answer
// last a minute and more, and one call asks several questions; so each wait asks the bounds
// every kListingWaitTick whether to go on. Once a wait has been given up, every later one is
// too: the service does not answer.
struct ListingBounds {
    Clock::time_point end;         // of the whole listing
    Clock::time_point questionEnd; // of the call being made
    const std::atomic<bool>* stop; // set when nobody waits for the listing any more
    bool gaveUp = false;

    ListingBounds(Clock::time_point end, const std::atomic<bool>* stop) : end(end), stop(stop) {}
    // Before each call: it may wait kPrintServiceWaitMs, within the listing's end.
    void StartQuestion() {
        questionEnd = std::min(end, Clock::now() + std::chrono::milliseconds(kPrintServiceWaitMs));
    }
    bool Over() const { return gaveUp || Clock::now() >= end || (stop && stop->load()); }
};

// CUPS's time-out callback of the listing's connection: 1 goes on waiting, 0 gives up.
int GoOnWaiting(http_t*, void* data) {
    auto& bounds = *static_cast<ListingBounds*>(data);
    if (!bounds.Over() && Clock::now() < bounds.questionEnd)
        return 1;
    bounds.gaveUp = true;
    return 0;
}

// How often a wait in a job's sending looks at how long the connection has been still, in
// seconds (the connection counts its activity in whole seconds).
constexpr double kJobWaitTick = 1.0;

// CUPS's time-out callback of a job's connection: it goes on waiting (1) while the connection
// has taken or given a byte within kPrintJobWaitMs; a job given up once gives up every later
// wait too (data: a bool of the job's).
int GoOnWithTheJob(http_t* http, void* data) {
    bool& gaveUp = *static_cast<bool*>(data);
    const std::time_t still = std::time(nullptr) - httpGetActivity(http);
    gaveUp = gaveUp || still * 1000 >= kPrintJobWaitMs;
    return gaveUp ? 0 : 1;
}

std::string OptionOf(const cups_dest_t& dest, const char* name) {
    const char* value = cupsGetOption(name, dest.num_options, dest.options);
    return value ? value : std::string();
}

void ReadCapabilities(http_t* http, cups_dest_t* dest, SystemPrinter& printer) {
    cups_dinfo_t* info = cupsCopyDestInfo(http, dest);
    if (info == nullptr)
        return;
    printer.duplex =
        cupsCheckDestSupported(http, dest, info, CUPS_SIDES, CUPS_SIDES_TWO_SIDED_PORTRAIT) != 0;
    const int count = cupsGetDestMediaCount(http, dest, info, CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < count; ++i) {
        cups_size_t size{};
        if (!cupsGetDestMediaByIndex(http, dest, info, i, CUPS_MEDIA_FLAGS_DEFAULT, &size) ||
            size.width <= 0 || size.length <= 0)
            continue;
        PrinterPaper paper;
        paper.name = size.media;
        const char* label =
            cupsLocalizeDestMedia(http, dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &size);
        paper.label = label ? label : size.media;
        paper.widthInches = size.width / kHundredthsMmPerInch;
        paper.heightInches = size.length / kHundredthsMmPerInch;
        // A sheet the printer names twice (once per tray or margin) is listed once.
        if (std::none_of(printer.papers.begin(), printer.papers.end(),
                         [&](const PrinterPaper& known) { return known.name == paper.name; }))
            printer.papers.push_back(paper);
    }
    cups_size_t preferred{};
    if (cupsGetDestMediaDefault(http, dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &preferred))
        printer.defaultPaper = preferred.media;
    cupsFreeDestInfo(info);
}

PrintJobFailure FailureOf(ipp_status_t status) {
    switch (status) {
    case IPP_STATUS_ERROR_NOT_FOUND:
    case IPP_STATUS_ERROR_GONE:
        return PrintJobFailure::PrinterGone;
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return PrintJobFailure::NoService;
    default:
        return PrintJobFailure::Refused;
    }
}

// The queues of the service's destinations, the default first, then by name. Instances are the
// user's saved option sets of a queue: the queue is listed once.
std::vector<cups_dest_t*> QueuesInOrder(cups_dest_t* dests, int count) {
    std::vector<cups_dest_t*> queues;
    for (int i = 0; i < count; ++i)
        if (dests[i].instance == nullptr)
            queues.push_back(&dests[i]);
    std::stable_sort(queues.begin(), queues.end(), [](const cups_dest_t* a, const cups_dest_t* b) {
        return (a->is_default != 0) != (b->is_default != 0)
                   ? a->is_default != 0
                   : std::string(a->name) < std::string(b->name);
    });
    return queues;
}

// Lists the printers within the bounds, telling each step (the names, then each printer's
// sheets) to `tell`; answers the list with its last state.
SystemPrinterList ListPrinters(ListingBounds& bounds,
                               const std::function<void(const SystemPrinterList&)>& tell) {
    SystemPrinterList list;
    Connection http = ConnectToService();
    if (!http) {
        list.state = PrinterListingState::NoService;
        return list;
    }
    httpSetTimeout(http.get(), kListingWaitTick, &GoOnWaiting, &bounds);
    cups_dest_t* dests = nullptr;
    bounds.StartQuestion();
    const int count = cupsGetDests2(http.get(), &dests);
    const ipp_status_t status = cupsLastError();
    // A service that took the connection and then gave no answer (the wait given up, or the
    // connection failing: CUPS's internal error) does not answer; one that answers with an
    // error offers no printing.
    const bool failed = count == 0 && status > IPP_STATUS_OK_EVENTS_COMPLETE &&
                        status != IPP_STATUS_ERROR_NOT_FOUND;
    if (bounds.gaveUp || failed) {
        cupsFreeDests(count, dests);
        list.state = bounds.gaveUp || status == IPP_STATUS_ERROR_INTERNAL
                         ? PrinterListingState::NoAnswer
                         : PrinterListingState::NoService;
        return list;
    }
    const std::vector<cups_dest_t*> queues = QueuesInOrder(dests, count);
    for (cups_dest_t* queue : queues) {
        SystemPrinter printer;
        printer.name = queue->name;
        printer.isDefault = queue->is_default != 0;
        printer.description = OptionOf(*queue, "printer-info");
        list.printers.push_back(std::move(printer));
    }
    tell(list);
    for (std::size_t i = 0; i < list.printers.size(); ++i) {
        if (bounds.Over())
            break;
        bounds.StartQuestion();
        ReadCapabilities(http.get(), queues[i], list.printers[i]);
        if (bounds.gaveUp)
            break;
        tell(list);
    }
    cupsFreeDests(count, dests);
    list.state = bounds.Over() ? PrinterListingState::NoAnswer : PrinterListingState::Listed;
    return list;
}

} // namespace

SystemPrinterList ListSystemPrinters() {
    ListingBounds bounds(Clock::now() + std::chrono::milliseconds(kPrinterListingMs), nullptr);
    return ListPrinters(bounds, [](const SystemPrinterList&) {});
}

struct PrinterListing::Shared {
    mutable std::mutex lock;
    SystemPrinterList list; // what the thread has told
    HWND window;            // null once the listing is gone
    UINT message;
    Clock::time_point end;
    std::atomic<bool> stop{false};

    // Keeps what the thread knows now and tells the window.
    void Tell(const SystemPrinterList& known) {
        const std::lock_guard guard(lock);
        list = known;
        if (window != nullptr)
            PostMessage(window, message, 0, 0);
    }
};

PrinterListing::PrinterListing(HWND window, UINT message) : shared_(std::make_shared<Shared>()) {
    shared_->window = window;
    shared_->message = message;
    shared_->end = Clock::now() + std::chrono::milliseconds(kPrinterListingMs);
    std::thread([shared = shared_] {
        ListingBounds bounds(shared->end, &shared->stop);
        SystemPrinterList last =
            ListPrinters(bounds, [&](const SystemPrinterList& known) { shared->Tell(known); });
        shared->Tell(last);
    }).detach();
}

PrinterListing::~PrinterListing() {
    const std::lock_guard guard(shared_->lock);
    shared_->window = nullptr;
    shared_->stop.store(true);
}

SystemPrinterList PrinterListing::Current() const {
    const std::lock_guard guard(shared_->lock);
    SystemPrinterList known = shared_->list;
    if (known.state == PrinterListingState::Asking && Clock::now() >= shared_->end)
        known.state = PrinterListingState::NoAnswer;
    return known;
}

PrintJobOutcome SendPdfToPrinter(const std::string& printer, const std::string& file,
                                 const std::string& title, const PrinterJobOptions& options) {
    PrintJobOutcome outcome;
    if (::access(file.c_str(), R_OK) != 0) {
        outcome.failure = PrintJobFailure::FileUnreadable;
        return outcome;
    }
    Connection http = ConnectToService();
    if (!http) {
        outcome.failure = PrintJobFailure::NoService;
        return outcome;
    }
    bool gaveUp = false;
    httpSetTimeout(http.get(), kJobWaitTick, &GoOnWithTheJob, &gaveUp);
    int count = 0;
    cups_option_t* list = nullptr;
    count =
        cupsAddOption("copies", std::to_string(std::max(options.copies, 1)).c_str(), count, &list);
    if (options.firstPage > 0) {
        const int last = std::max(options.lastPage, options.firstPage);
        const std::string range = std::to_string(options.firstPage) + "-" + std::to_string(last);
        count = cupsAddOption("page-ranges", range.c_str(), count, &list);
    }
    count = cupsAddOption(
        CUPS_ORIENTATION,
        options.landscape ? CUPS_ORIENTATION_LANDSCAPE : CUPS_ORIENTATION_PORTRAIT, count, &list);
    count = cupsAddOption(CUPS_SIDES,
                          options.duplex ? (options.landscape ? CUPS_SIDES_TWO_SIDED_LANDSCAPE
                                                              : CUPS_SIDES_TWO_SIDED_PORTRAIT)
                                         : CUPS_SIDES_ONE_SIDED,
                          count, &list);
    if (!options.paper.empty())
        count = cupsAddOption(CUPS_MEDIA, options.paper.c_str(), count, &list);
    // One Print-Job request on the connection, so that every wait of it is bounded: CUPS's
    // own job calls look the printer up again and, when that fails, ask on connections of
    // their own that wait a minute and more. The service's answer tells a printer it no
    // longer has (not found) from one that refuses the job.
    ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
    char uri[HTTP_MAX_URI] = {};
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", printer.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
                 "application/pdf");
    cupsEncodeOptions2(request, count, list, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, count, list, IPP_TAG_JOB);
    cupsFreeOptions(count, list);
    const std::string resource = std::string("/printers/") + printer;
    ipp_t* response = cupsDoFileRequest(http.get(), request, resource.c_str(), file.c_str());
    const ipp_status_t status = cupsLastError();
    if (ipp_attribute_t* job = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER);
        job != nullptr && status <= IPP_STATUS_OK_EVENTS_COMPLETE)
        outcome.jobId = ippGetInteger(job, 0);
    ippDelete(response);
    if (outcome.jobId > 0)
        return outcome;
    outcome.failure = FailureOf(status);
    if (gaveUp || (status == IPP_STATUS_ERROR_INTERNAL && httpError(http.get()) != 0))
        outcome.failure = PrintJobFailure::NoService;
    if (const char* text = cupsLastErrorString())
        outcome.detail = text;
    return outcome;
}

} // namespace plat
