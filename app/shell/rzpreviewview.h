#pragma once
// RZPreviewView: the print preview shown in a frame. While it is shown the frame's menu bar,
// tool bars and status bar give way to it; ending it brings them back. The preview's pages
// come with printing.
class RZFrameWnd;

class RZPreviewView {
public:
    // Starts the preview in the frame (the frame outlives it): hides the frame's bars.
    explicit RZPreviewView(RZFrameWnd& frame);
    // Ends the preview: the bars return as they were.
    ~RZPreviewView();
    RZPreviewView(const RZPreviewView&) = delete;
    RZPreviewView& operator=(const RZPreviewView&) = delete;

private:
    RZFrameWnd& frame;
    bool menuBarShown;
    bool toolBarsShown;
    bool statusBarShown;
};
