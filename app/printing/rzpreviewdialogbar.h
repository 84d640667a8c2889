#pragma once
// RZPreviewDialogBar: the button bar at the top of a print preview: print, next and previous
// page, one or two pages, zoom in and out, and close. Print goes to the preview's own printing;
// every other button takes the preview's standard step.
#include "framework/base/link.h"
#include "framework/window/button.h"
#include "framework/window/window.h"

#include <memory>
#include <vector>

class PrintPreviewWindow;

class RZPreviewDialogBar : public Window {
public:
    // Height of the bar in pixels.
    static constexpr int kHeight = 30;

    // The bar as a child of the preview it serves (which outlives it).
    explicit RZPreviewDialogBar(PrintPreviewWindow& preview);
    ~RZPreviewDialogBar() override;

    void Resize() override;
    // Enables the buttons for the preview's state: pages, current page, one or two pages, zoom.
    void UpdateButtons();

private:
    long OnButton(void* button);

    PrintPreviewWindow& preview_;
    std::vector<std::unique_ptr<PushButton>> buttons_;
};
