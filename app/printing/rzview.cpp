#include "app/printing/rzview.h"

#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/db/files/sortedlongarr.h"
#include "app/game/kernel/printinfo.h"
#include "app/printing/printedtexts.h"
#include "framework/draw/virtualdevice.h"

namespace {

// The title of the request's game; empty without a game or when the game names nobody (the
// jobs on a database name themselves after it).
SString RequestTitle(const PrintRequest& request) {
    if (request.cursor != nullptr && request.cursor->game != nullptr)
        return PrintedGameTitle(request.cursor->game->header);
    return SString();
}

} // namespace

PrintRequest PrintRequest::FromKernel(const RZPrintInfo& info) {
    PrintRequest request;
    request.kind = static_cast<std::uint32_t>(info.kind);
    request.cursor = info.cursor;
    return request;
}

// Takes the busy word (or finds it taken) and gives it back at its end.
class RZView::BusyGuard {
public:
    explicit BusyGuard(std::atomic<bool>& busy) : busy_(busy), held_(!busy.exchange(true)) {}
    ~BusyGuard() {
        if (held_)
            busy_.store(false);
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
    bool Held() const { return held_; }

private:
    std::atomic<bool>& busy_;
    bool held_;
};

RZView::RZView(void* frame, PrintRequest request, const ChessPrintParams& settings,
               const PrinterSetupParams& printer)
    : frame_(frame), request_(std::move(request)), settings_(settings), printer_(printer),
      manager_(std::make_unique<PrintManager>(settings)) {
    manager_->SetupDefaultPrinter(printer);
}

RZView::~RZView() = default;

std::unique_ptr<RZView> RZView::CreatePrintView() const {
    return std::make_unique<RZView>(nullptr, request_, settings_, printer_);
}

int RZView::PrintPage(int page) {
    PrintManager& manager = *manager_;
    const PrintRequest& r = request_;
    // The printout, its PDF and its file are named after the game, also those of the jobs that
    // do not know it (the evaluation profile).
    manager.SetDocumentTitle(RequestTitle(r));
    switch (r.kind) {
    case PrintRequest::kDiagram:
        return r.cursor ? manager.PrintSingleDiagram(*r.cursor) : 0;
    case PrintRequest::kGame:
        return r.cursor ? manager.PrintGame(*r.cursor, page) : 0;
    case PrintRequest::kSelection:
    case PrintRequest::kSearchSelection:
        return r.database && r.selection
                   ? manager.PrintSelection(
                         *r.database, *r.selection,
                         r.kind == PrintRequest::kSearchSelection ? r.mask : nullptr, page)
                   : 0;
    case PrintRequest::kTrainingSheets:
        return r.database && r.selection
                   ? manager.PrintTrainingSheets(*r.database, *r.selection, page)
                   : 0;
    case PrintRequest::kText:
        return r.text ? manager.PrintText(*r.text, page) : 0;
    case PrintRequest::kProfile:
        return r.evaluations ? manager.PrintProfile(*r.evaluations, r.times, r.plies, page) : 0;
    case PrintRequest::kScoreSheet:
        return r.cursor ? manager.PrintScoreSheet(*r.cursor, page) : 0;
    default:
        return 0;
    }
}

int RZView::DrawPage(VirtualDevice& surface, int page) {
    const BusyGuard guard(busy_);
    if (!guard.Held())
        return -1;
    manager_->AttachDevice(surface.GethDC());
    PrintPage(page);
    const int pages = manager_->PageCount();
    // The surface is the caller's and may go before the next request: the device drawing on
    // it puts its saved tools back into the surface's context when it ends, so it ends now.
    manager_->AttachDevice(nullptr);
    return pages;
}

bool RZView::PrintAll() {
    const BusyGuard guard(busy_);
    if (!guard.Held())
        return false;
    manager_->AttachDevice(nullptr);
    return PrintPage(0) >= 0;
}

Size RZView::PaperSize() {
    return manager_->MeasuringPrinter().GetPaperSize();
}

Size RZView::PrintableSize() {
    return manager_->MeasuringPrinter().GetOutputSizePixel();
}

Point RZView::PrintableOffset() {
    return manager_->MeasuringPrinter().GetPageOffset();
}

bool RZView::PrintPreview(std::unique_ptr<RZView> view) {
    if (!view || view->Frame() == nullptr || !preview_)
        return false;
    void* frame = view->Frame();
    preview_(frame, std::move(view));
    return true;
}

bool RZView::PreviewSelection(void* frame, int kind, Database& database,
                              std::shared_ptr<SortedLONGArr> selection,
                              const ChessPrintParams& print, const PrinterSetupParams& printer) {
    PrintRequest request;
    request.kind = static_cast<std::uint32_t>(kind);
    request.database = &database;
    request.selection = std::move(selection);
    return PrintPreview(std::make_unique<RZView>(frame, std::move(request), print, printer));
}

void RZView::BindPreview(std::function<void(void* frame, std::unique_ptr<RZView> view)> show) {
    preview_ = std::move(show);
}
