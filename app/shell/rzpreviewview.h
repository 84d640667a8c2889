#pragma once
// RZPreviewView: the print preview shown in a frame. While it is shown the frame's menu bar,
// tool bars and status bar give way to it; ending it brings them back. With a print view it
// shows that view's pages in a print preview window, whose close button (or printing from it)
// ends the preview. The pages window takes the place of the client area's content while it is
// shown: the client area sizes it with the frame, and the content, hidden meanwhile, comes back
// at the client area's size when the preview ends.
#include <memory>

class FrameFirstChildWin;
class PrintPreviewWindow;
class RZFrameWnd;
class RZView;
class Window;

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
    // The frame's client area when it hosts a content window; null otherwise.
    FrameFirstChildWin* HostingClient() const;
    // Gives the client area its content back, placed over it and shown.
    void RestoreContent();

    RZFrameWnd& frame;
    bool menuBarShown;
    bool toolBarsShown;
    bool statusBarShown;
    std::unique_ptr<PrintPreviewWindow> pages;
    Window* content = nullptr; // the client area's content the pages stand in for
};

// Opens the print preview of the view in the frame (an RZFrameWnd; none shows nothing and drops
// the view): what the program binds with RZView::BindPreview.
void ShowPrintPreview(void* frame, std::unique_ptr<RZView> view);
