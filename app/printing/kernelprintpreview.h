#pragma once
// KernelPrintPreview: the print views of a game kernel as the printing layer makes them. Each of
// the kernel's diagram, game and score-sheet print requests, and its profile requests once the
// profile completion filled them in, becomes a print view on the program's print settings whose
// preview opens in the request's frame (see RZView::PrintPreview).
#include "app/game/kernel/printviewmaker.h"

#include <functional>

class ChessPrintParams;
class PrinterSetupParams;
struct PrintRequest;
namespace GameDocument {
class MiniGameKernel;
}

// What completes a kernel's profile request (kind 13) with the evaluations, thinking times and
// plies of the played game; the kernel's print info names the cursor only.
using ProfileCompletion = std::function<void(PrintRequest& request)>;

class KernelPrintPreview final : public PrintViewMaker {
public:
    // The settings outlive the kernel.
    KernelPrintPreview(const ChessPrintParams& settings, const PrinterSetupParams& printer,
                       ProfileCompletion profile)
        : settings(settings), printer(printer), profile(std::move(profile)) {}

    RZView* CreatePrintView(void* frame, const RZPrintInfo& info) override;

private:
    const ChessPrintParams& settings;
    const PrinterSetupParams& printer;
    ProfileCompletion profile;
};

// Gives the kernel its print preview on the settings (which outlive the kernel).
void BindKernelPrintView(GameDocument::MiniGameKernel& kernel, const ChessPrintParams& settings,
                         const PrinterSetupParams& printer, ProfileCompletion profile = {});
