#pragma once
// RZPreviewView: the print preview shown in a frame. While it is shown the frame's menu bar,
// tool bars and status bar give way to it; ending it brings them back. It shows the pages in a
// window the printing makes (the print preview window of a print view), whose close button (or
// printing from it) ends the preview. The pages window takes the place of the client area's
// content while it is shown: the client area sizes it with the frame, and the content, hidden
// meanwhile, comes back at the client area's size when the preview ends.
#include <functional>
#include <memory>

class FrameFirstChildWin;
class RZFrameWnd;
class Window;

class RZPreviewView {
public:
    // Starts the preview in the frame (the frame outlives it): hides the frame's bars.
    explicit RZPreviewView(RZFrameWnd& frame);
    // Ends the preview: the pages go, the bars return as they were.
    ~RZPreviewView();
    RZPreviewView(const RZPreviewView&) = delete;
    RZPreviewView& operator=(const RZPreviewView&) = delete;

    // Makes the pages window, a child of `parent`; the window calls `close` to end the preview
    // (which deletes the window later, never at once).
    using PagesMaker =
        std::function<std::unique_ptr<Window>(Window* parent, std::function<void()> close)>;
    // Shows the pages window that `make` makes over the frame's client area; nothing when pages
    // are shown already or the frame has no client area.
    void ShowPages(const PagesMaker& make);
    // The window of the pages; null before ShowPages.
    Window* GetPagesWindow() const { return pages.get(); }

private:
    // The frame's client area when it hosts a content window; null otherwise.
    FrameFirstChildWin* HostingClient() const;
    // Gives the client area its content back, placed over it and shown.
    void RestoreContent();

    RZFrameWnd& frame;
    bool menuBarShown;
    bool toolBarsShown;
    bool statusBarShown;
    std::unique_ptr<Window> pages;
    Window* content = nullptr; // the client area's content the pages stand in for
};
