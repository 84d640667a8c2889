#include "platform/window/systemprinters.h"

#include <cups/cups.h>

#include <algorithm>
#include <memory>
#include <string>

#include <unistd.h>

namespace plat {

namespace {

// Hundredths of a millimetre in an inch.
constexpr double kHundredthsMmPerInch = 2540.0;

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

} // namespace

SystemPrinterList ListSystemPrinters() {
    SystemPrinterList list;
    Connection http = ConnectToService();
    if (!http)
        return list;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(http.get(), &dests);
    list.serviceAnswered = count > 0 || cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE ||
                           cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND;
    for (int i = 0; i < count; ++i) {
        cups_dest_t& dest = dests[i];
        // Instances are the user's saved option sets of a queue: the queue is listed once.
        if (dest.instance != nullptr)
            continue;
        SystemPrinter printer;
        printer.name = dest.name;
        printer.isDefault = dest.is_default != 0;
        printer.description = OptionOf(dest, "printer-info");
        ReadCapabilities(http.get(), &dest, printer);
        list.printers.push_back(std::move(printer));
    }
    cupsFreeDests(count, dests);
    std::stable_sort(list.printers.begin(), list.printers.end(),
                     [](const SystemPrinter& a, const SystemPrinter& b) {
                         return a.isDefault != b.isDefault ? a.isDefault : a.name < b.name;
                     });
    return list;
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
    // A printer the service no longer has is told apart from one that refuses the job.
    if (cups_dest_t* dest = cupsGetNamedDest(http.get(), printer.c_str(), nullptr)) {
        cupsFreeDests(1, dest);
    } else {
        outcome.failure = cupsLastError() == IPP_STATUS_ERROR_INTERNAL && httpError(http.get()) != 0
                              ? PrintJobFailure::NoService
                              : PrintJobFailure::PrinterGone;
        return outcome;
    }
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
    outcome.jobId =
        cupsPrintFile2(http.get(), printer.c_str(), file.c_str(), title.c_str(), count, list);
    cupsFreeOptions(count, list);
    if (outcome.jobId > 0)
        return outcome;
    const ipp_status_t status = cupsLastError();
    outcome.failure = FailureOf(status);
    if (status == IPP_STATUS_ERROR_INTERNAL && httpError(http.get()) != 0)
        outcome.failure = PrintJobFailure::NoService;
    if (const char* text = cupsLastErrorString())
        outcome.detail = text;
    return outcome;
}

} // namespace plat
