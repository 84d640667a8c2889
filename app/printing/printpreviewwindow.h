#pragma once
// PrintPreviewWindow: the print preview of a print view, drawn in a window over the frame's
// client area. A bar at its top holds print, next and previous page, one or two pages, zoom in
// and out, and close; below it the pages are drawn from the view's printer pages, scaled to the
// window's height at the zoom. Each page is asked of the view when it is shown. The bar is an
// RZPreviewDialogBar.
#include "app/printing/rzpreviewdialogbar.h"
#include "app/printing/rzview.h"
#include "framework/draw/bitmap.h"
#include "framework/window/window.h"

#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <utility>

class PrintPreviewWindow : public Window {
public:
    // Height of the button bar in pixels.
    static constexpr int kBarHeight = RZPreviewDialogBar::kHeight;
    // The zoom steps in per cent of the fitting size.
    static constexpr int kZoomSteps[] = {100, 150, 200, 300};

    // A child of the parent showing the view's pages (the view is owned); `close` runs when the
    // user closes the preview or after printing from it (it may delete the window later, never
    // at once).
    PrintPreviewWindow(Window* parent, std::unique_ptr<RZView> view, std::function<void()> close);
    ~PrintPreviewWindow() override;

    void Paint(const CRectangle& area) override;
    void Resize() override;

    // The bar's commands.
    void NextPage();
    void PreviousPage();
    void ToggleTwoPages();
    void ZoomIn();
    void ZoomOut();
    // Prints every page through a view of its own (the printer dialog first) and closes the
    // preview; false when the printer dialog was cancelled or the request may not print.
    bool Print();
    void ClosePreview();

    // The pages of the request; 0 for a request that prints nothing.
    int PageCount();
    int CurrentPage() const { return page_; }
    bool ShowsTwoPages() const { return twoPages_; }
    int ZoomPercent() const { return kZoomSteps[zoom_]; }
    bool CanZoomIn() const { return zoom_ + 1 < int(std::size(kZoomSteps)); }
    bool CanZoomOut() const { return zoom_ > 0; }
    // Where page `slot` (0 or 1) is drawn in the window; empty when none is shown there.
    CRectangle PageRect(int slot);
    RZView& View() { return *view_; }
    // The page's picture reduced to the size, each pixel the average of the pixels it stands
    // for, so that the printer's one-pixel lines (a frame, a player's square) stay in sight as
    // grey; the picture itself when it is not larger.
    static Bitmap Reduced(const Bitmap& page, const Size& size);

private:
    // The picture of page n at the printer's resolution; null for a page outside the request.
    const Bitmap* Picture(int page);
    // The picture of page n reduced to the size; null for a page outside the request.
    const Bitmap* Shown(int page, const Size& size);
    void ArrangeBar();
    void UpdateBar();

    std::unique_ptr<RZView> view_;
    std::function<void()> close_;
    std::unique_ptr<RZPreviewDialogBar> bar_;
    std::map<int, Bitmap> pictures_;
    std::map<int, std::pair<Size, Bitmap>> shown_;
    int pageCount_ = -1;
    int page_ = 1;
    bool twoPages_ = false;
    int zoom_ = 0;
};

// Opens the print preview of the view in the frame (an RZFrameWnd; none shows nothing and drops
// the view): its pages in a print preview window over the frame's client area, the frame's bars
// hidden meanwhile. What the program binds with RZView::BindPreview.
void ShowPrintPreview(void* frame, std::unique_ptr<RZView> view);
