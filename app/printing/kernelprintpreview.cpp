/*
 * Turns a kernel's print info into a request and hands a view built on it to the preview, which
 * takes the view over.
 */
#include "app/printing/kernelprintpreview.h"

#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/printinfo.h"
#include "app/printing/rzview.h"

#include <memory>

RZView* KernelPrintPreview::CreatePrintView(void* frame, const RZPrintInfo& info) {
    PrintRequest request = PrintRequest::FromKernel(info);
    // The completion may be empty, and calling an empty std::function throws. It runs before the
    // request is moved into the view.
    if (request.kind == PrintRequest::kProfile && profile)
        profile(request);
    auto view = std::make_unique<RZView>(frame, std::move(request), settings, printer);
    RZView* shown = view.get();
    return RZView::PrintPreview(std::move(view)) ? shown : nullptr;
}

void BindKernelPrintView(GameDocument::MiniGameKernel& kernel, const ChessPrintParams& settings,
                         const PrinterSetupParams& printer, ProfileCompletion profile) {
    kernel.SetPrintViewMaker(
        std::make_unique<KernelPrintPreview>(settings, printer, std::move(profile)));
}
