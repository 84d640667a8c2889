#include "app/shell/rzpreviewview.h"

#include "app/shell/rzframewnd.h"

RZPreviewView::RZPreviewView(RZFrameWnd& frame)
    : frame(frame), menuBarShown(frame.IsMenuBarVisible()), toolBarsShown(frame.AreToolBarsShown()),
      statusBarShown(frame.IsStatusBarVisible()) {
    frame.ShowMenuBar(false);
    frame.HideToolBars();
    frame.ShowStatusBar(false);
}

RZPreviewView::~RZPreviewView() {
    frame.ShowMenuBar(menuBarShown);
    if (toolBarsShown)
        frame.ShowToolBars();
    frame.ShowStatusBar(statusBarShown);
}
