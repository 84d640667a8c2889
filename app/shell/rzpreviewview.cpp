#include "app/shell/rzpreviewview.h"

#include "app/core/window/deferredcall.h"
#include "app/shell/framefirstchildwin.h"
#include "app/shell/rzframewnd.h"

namespace {

// Ends the preview of a frame after the button that asked for it has returned: the preview's
// window cannot be deleted from inside its own click.
class PreviewCloser : public LinkHdl {
public:
    void Close(RZFrameWnd* frame) {
        frame_ = frame;
        handle_ = frame->GetHwnd();
        later_.Schedule(Link(this, static_cast<Link::Function>(&PreviewCloser::OnClose)), 0, 0);
    }

private:
    long OnClose(void*) {
        // A frame closed in the meantime took its preview with it.
        if (plat::IsWindow(handle_))
            frame_->ClosePreview();
        return 0;
    }
    RZFrameWnd* frame_ = nullptr;
    plat::HWND handle_ = nullptr;
    DeferredCall later_;
};

PreviewCloser& Closer() {
    static PreviewCloser closer;
    return closer;
}

} // namespace

RZPreviewView::RZPreviewView(RZFrameWnd& frame)
    : frame(frame), menuBarShown(frame.IsMenuBarVisible()), toolBarsShown(frame.AreToolBarsShown()),
      statusBarShown(frame.IsStatusBarVisible()) {
    frame.ShowMenuBar(false);
    frame.HideToolBars();
    frame.ShowStatusBar(false);
}

RZPreviewView::~RZPreviewView() {
    RestoreContent();
    frame.ShowMenuBar(menuBarShown);
    if (toolBarsShown)
        frame.ShowToolBars();
    frame.ShowStatusBar(statusBarShown);
}

FrameFirstChildWin* RZPreviewView::HostingClient() const {
    return dynamic_cast<FrameFirstChildWin*>(frame.GetClientWindow());
}

void RZPreviewView::ShowPages(const PagesMaker& make) {
    Window* client = frame.GetClientWindow();
    if (client == nullptr || pages)
        return;
    RZFrameWnd* shown = &frame;
    pages = make(client, [shown] { Closer().Close(shown); });
    pages->SetPosSizePixel(Point(0, 0), client->GetOutputSizePixel());
    // The client area sizes what it hosts with the frame: the pages, while they are shown.
    if (FrameFirstChildWin* host = HostingClient()) {
        content = host->GetHostedWindow();
        host->SetHostedWindow(pages.get());
        if (content)
            content->Hide();
    }
    pages->Show();
    pages->GrabFocus();
}

void RZPreviewView::RestoreContent() {
    if (!pages)
        return;
    FrameFirstChildWin* host = HostingClient();
    if (host && host->GetHostedWindow() == pages.get())
        host->SetHostedWindow(content);
    pages.reset();
    if (!host || !content || host->GetHostedWindow() != content)
        return;
    // The frame may have changed its size meanwhile.
    content->SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
    content->Show();
    content->GrabFocus();
}
