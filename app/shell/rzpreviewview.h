#pragma once
// RZPreviewView: the print preview shown in a frame. While it is shown the frame's menu bar,
// tool bars and status bar give way to it; ending it brings them back. With a print view it
// shows that view's pages over the frame's client area in a print preview window, whose close
// button (or printing from it) ends the preview.
#include <memory>

class PrintPreviewWindow;
class RZFrameWnd;
class RZView;

class RZPreviewView {
public:
    // Starts the preview in the frame (the frame outlives it): hides the frame's bars.
    explicit RZPreviewView(RZFrameWnd& frame);
    // Ends the preview: the pages go, the bars return as they were.
    ~RZPreviewView();
    RZPreviewView(const RZPreviewView&) = delete;
    RZPreviewView& operator=(const RZPreviewView&) = delete;

    // Shows the view's pages over the frame's client area (the view is owned from here on).
    void ShowPages(std::unique_ptr<RZView> view);
    // The window of the pages; null before ShowPages.
    PrintPreviewWindow* GetPagesWindow() const { return pages.get(); }

private:
    RZFrameWnd& frame;
    bool menuBarShown;
    bool toolBarsShown;
    bool statusBarShown;
    std::unique_ptr<PrintPreviewWindow> pages;
};

// Opens the print preview of the view in the frame (an RZFrameWnd; none shows nothing and drops
// the view): what the program binds with RZView::BindPreview.
void ShowPrintPreview(void* frame, std::unique_ptr<RZView> view);
