#include "app/shell/rzframewnd.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/shell/rzframewinmgr.h"
#include "app/shell/rzframewndcommandmgr.h"
#include "app/shell/shellversion.h"
#include "framework/draw/color.h"
#include "framework/window/sound.h"
#include "framework/window/window.h"
#include "platform/window/gdi.h"
#include "platform/window/screen.h"
#include "platform/window/window.h"

#include <algorithm>

namespace {

constexpr const char* kFrameWindowClass = "ArdenixFrameWnd";
// The message shown when a frame cannot close while the program is busy.
constexpr std::int32_t kMsgWaitForOperation = 2791;
// The window background of the plain design (212, 208, 200).
constexpr plat::COLORREF kFrameBackground = 212 | (208 << 8) | (200 << 16);
// The indicator panes of the standard status bar after the message pane.
constexpr unsigned kIndicatorPane1 = 40044;
constexpr unsigned kIndicatorPane2 = 40325;
// Smallest default size of a frame.
constexpr int kMinDefaultWidth = 624;
constexpr int kMinDefaultHeight = 480;

plat::RECT WorkArea() {
    plat::RECT area;
    if (!plat::SystemParametersInfo(plat::SPI_GETWORKAREA, 0, &area, 0)) {
        area.left = area.top = 0;
        area.right = 1024;
        area.bottom = 768;
    }
    return area;
}

} // namespace

RZFrameWnd::RZFrameWnd(const SString& name) : name_(name), layout_(GetDefaultRect(WorkArea())) {}

RZFrameWnd::~RZFrameWnd() {
    if (RZFrameWinMgr* manager = GetFrameWinMgr())
        manager->RemoveFrame(this);
    if (hwnd_ && plat::IsWindow(hwnd_)) {
        plat::SetWindowLongPtr(hwnd_, plat::GWLP_USERDATA, 0);
        plat::DestroyWindow(hwnd_);
    }
}

CRectangle RZFrameWnd::GetDefaultRect(const plat::RECT& workArea) {
    const int width = workArea.right - workArea.left;
    const int height = workArea.bottom - workArea.top;
    const int w = std::max(static_cast<int>(width * 0.96), kMinDefaultWidth);
    const int h = std::max(static_cast<int>(height * 0.96), kMinDefaultHeight);
    const int left = (width - w) / 2;
    const int top = (height - h) / 2;
    return CRectangle(left, top, left + w, top + h);
}

bool RZFrameWnd::Create(const SString& title, const DirEntry& layoutFile) {
    if (!plat::IsClassRegistered(kFrameWindowClass))
        plat::RegisterClass(plat::WNDCLASS{kFrameWindowClass, &RZFrameWnd::WindowProc});
    LoadFrameSettings(layoutFile);
    const CRectangle& rect = layout_.rect;
    hwnd_ = plat::CreateWindowEx(0, kFrameWindowClass, title.GetStr(), plat::WS_OVERLAPPEDWINDOW,
                                 rect.Left(), rect.Top(), rect.Right() - rect.Left(),
                                 rect.Bottom() - rect.Top(), nullptr, 0);
    if (!hwnd_)
        return false;
    plat::SetWindowLongPtr(hwnd_, plat::GWLP_USERDATA, reinterpret_cast<plat::LONG_PTR>(this));
    frameWnd_.m_hWnd = hwnd_;
    if (HasStatusBar())
        CreateDefaultStatusBar();
    commandManager_ = CreateCommandManager();
    RecalcLayout();
    return true;
}

void RZFrameWnd::SetTitle(const SString& title) {
    if (hwnd_)
        plat::SetWindowText(hwnd_, title.GetStr());
}

std::unique_ptr<CommandManager> RZFrameWnd::CreateCommandManager() {
    return std::make_unique<RZFrameWndCommandMgr>();
}

void RZFrameWnd::LoadFrameSettings(const DirEntry& layoutFile) {
    layout_.Load(layoutFile, name_);
    const plat::RECT area = WorkArea();
    layout_.rect = FrameLayout::FitIntoWorkArea(
        layout_.rect, CRectangle(area.left, area.top, area.right, area.bottom));
}

CRectangle RZFrameWnd::GetWindowRectangle() const {
    plat::RECT rect;
    if (!hwnd_ || !plat::GetWindowRect(hwnd_, &rect))
        return layout_.rect;
    return CRectangle(rect.left, rect.top, rect.right, rect.bottom);
}

void RZFrameWnd::SaveFrameSettings(const DirEntry& layoutFile) {
    if (placementNotSaved_)
        return;
    if (hwnd_ && plat::IsIconic(hwnd_))
        plat::ShowWindow(hwnd_, plat::SW_RESTORE);
    FrameLayout stored = layout_;
    stored.maximized = fullScreen_ || (hwnd_ && plat::IsZoomed(hwnd_));
    // Full screen hides the status bar only for a while: the user's choice is stored.
    stored.statusBarVisible = fullScreen_ ? statusBarBeforeFullScreen_ : IsStatusBarVisible();
    // A maximised or full-screen frame keeps the rectangle it returns to.
    if (fullScreen_)
        stored.rect = fullScreenSavedRect_;
    else if (!stored.maximized)
        stored.rect = GetWindowRectangle();
    stored.Save(layoutFile, name_);
}

void RZFrameWnd::RestorePlacement() {
    if (!hwnd_)
        return;
    const CRectangle& rect = layout_.rect;
    plat::MoveWindow(hwnd_, rect.Left(), rect.Top(), rect.Right() - rect.Left(),
                     rect.Bottom() - rect.Top(), 1);
    ShowStatusBar(layout_.statusBarVisible);
    plat::ShowWindow(hwnd_, layout_.maximized ? plat::SW_SHOWMAXIMIZED : plat::SW_SHOWNORMAL);
    RecalcLayout();
}

void RZFrameWnd::Maximize() {
    if (fullScreen_)
        SetFullScreen(false);
    if (!hwnd_)
        return;
    plat::ShowWindow(hwnd_, plat::SW_SHOWMAXIMIZED);
    plat::UpdateWindow(hwnd_);
}

void RZFrameWnd::SetFullScreen(bool on) {
    if (on == fullScreen_ || !hwnd_)
        return;
    if (on) {
        fullScreenWasMaximized_ = plat::IsZoomed(hwnd_) != 0;
        if (fullScreenWasMaximized_)
            plat::ShowWindow(hwnd_, plat::SW_RESTORE);
        fullScreenSavedRect_ = GetWindowRectangle();
        statusBarBeforeFullScreen_ = IsStatusBarVisible();
        ShowStatusBar(false);
        fullScreen_ = true;
        plat::MoveWindow(hwnd_, 0, 0, plat::GetSystemMetrics(plat::SM_CXSCREEN),
                         plat::GetSystemMetrics(plat::SM_CYSCREEN), 1);
    } else {
        fullScreen_ = false;
        const CRectangle& rect = fullScreenSavedRect_;
        plat::MoveWindow(hwnd_, rect.Left(), rect.Top(), rect.Right() - rect.Left(),
                         rect.Bottom() - rect.Top(), 1);
        if (fullScreenWasMaximized_)
            plat::ShowWindow(hwnd_, plat::SW_SHOWMAXIMIZED);
        ShowStatusBar(statusBarBeforeFullScreen_);
    }
    RedrawBars();
}

void RZFrameWnd::SetInfoText(const SString& text) {
    infoText_ = text;
    if (!statusBar.GetSafeHwnd())
        return;
    statusBar.SetPaneText(0, text.GetStr());
    plat::UpdateWindow(statusBar.GetSafeHwnd());
}

// --- status bar ---

bool RZFrameWnd::CreateStatusBar(const unsigned* indicatorIds, int count) {
    if (!hwnd_ || statusBar.GetSafeHwnd())
        return false;
    if (!statusBar.Create(&frameWnd_) || !statusBar.SetIndicators(indicatorIds, count))
        return false;
    statusBar.SetPaneText(0, infoText_.GetStr());
    return true;
}

void RZFrameWnd::CreateDefaultStatusBar() {
    static constexpr unsigned indicators[] = {0, kIndicatorPane1, kIndicatorPane2};
    CreateStatusBar(indicators, 3);
}

void RZFrameWnd::ShowStatusBar(bool show) {
    if (!statusBar.GetSafeHwnd())
        return;
    plat::ShowWindow(statusBar.GetSafeHwnd(), show ? plat::SW_SHOW : plat::SW_HIDE);
    RecalcLayout();
}

bool RZFrameWnd::IsStatusBarVisible() const {
    const plat::HWND bar = statusBar.GetSafeHwnd();
    return bar && (plat::GetWindowStyle(bar) & plat::WS_VISIBLE) != 0;
}

Window* RZFrameWnd::GetStatusBarWindow() {
    if (!statusBarWindow && statusBar.GetSafeHwnd()) {
        statusBarWindow = std::make_unique<Window>();
        statusBarWindow->SetAsParentWrap(&statusBar);
    }
    return statusBarWindow.get();
}

void RZFrameWnd::SetStatusBarColor(const Color& color) {
    if (statusBar.GetSafeHwnd())
        statusBar.SetBkColor(static_cast<plat::COLORREF>(static_cast<unsigned long>(color)));
}

void RZFrameWnd::GetMessageString(unsigned commandId, SString& out) const {
    out = commandManager_ ? commandManager_->GetToolTipById(commandId) : SString();
    if (out.Len() == 0)
        out = ShellVersion::GetEditionDisplayName(ShellVersion::GetGuiVersionIndex());
}

void RZFrameWnd::RecalcLayout(bool) {
    if (!hwnd_)
        return;
    if (const plat::HWND bar = statusBar.GetSafeHwnd()) {
        plat::SendMessage(bar, plat::WM_SIZE, 0, 0);
        statusBar.UpdatePanes();
    }
}

void RZFrameWnd::ApplyDesignTexture(int design) {
    design_ = design;
    RedrawBars();
}

void RZFrameWnd::RedrawBars() {
    if (hwnd_)
        plat::InvalidateRect(hwnd_, nullptr, 1);
}

bool RZFrameWnd::IsLocked() const {
    if (!UsesDialogLock())
        return false;
    const RZFrameWinMgr* manager = GetFrameWinMgr();
    const FeedBackManager* feedback = GetFeedBackManager();
    return (manager && manager->IsDialogOpenOver(hwnd_)) ||
           (feedback && feedback->IsMessageBoxShowing());
}

bool RZFrameWnd::CanClose() {
    return !IsLocked();
}

bool RZFrameWnd::QueryClose() {
    if (IsLocked())
        return false;
    FeedBackManager* feedback = GetFeedBackManager();
    const bool fatalClose = feedback && feedback->IsRestarting();
    if (feedback && !feedback->IsReady()) {
        Sound::Beep(SoundError);
        const SString text = GetMessageText(kMsgWaitForOperation);
        feedback->SetMainWindowTitle(text);
        SetActiveFrameInfoText(text);
        return fatalClose;
    }
    return closeAllowed_ || fatalClose;
}

void RZFrameWnd::CloseDown(const DirEntry& layoutFile) {
    RZFrameWinMgr* manager = GetFrameWinMgr();
    if (manager)
        manager->FrameClosing(this);
    SaveFrameSettings(layoutFile);
    if (hwnd_)
        plat::ShowWindow(hwnd_, plat::SW_HIDE);
    if (manager)
        manager->UpdateOtherFrames(this);
}

void RZFrameWnd::CloseWithLayout(const DirEntry& layoutFile) {
    CloseDown(layoutFile);
    if (hwnd_ && plat::IsWindow(hwnd_))
        plat::DestroyWindow(hwnd_);
}

void RZFrameWnd::OnClose() {
    if (IsLocked() || closing_)
        return;
    closing_ = true;
    if (CanClose() && QueryClose()) {
        RZFrameWinMgr* manager = GetFrameWinMgr();
        if (manager)
            manager->ForgetActiveFrame(this);
        CloseDown(manager ? manager->GetDefaultLayoutPath() : DirEntry());
        closing_ = false;
        plat::DestroyWindow(hwnd_);
        return;
    }
    closing_ = false;
}

plat::LRESULT RZFrameWnd::WindowProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                     plat::LPARAM lParam) {
    auto* frame = reinterpret_cast<RZFrameWnd*>(plat::GetWindowLongPtr(hwnd, plat::GWLP_USERDATA));
    if (!frame)
        return plat::DefWindowProc(hwnd, message, wParam, lParam);
    return frame->Handle(message, wParam, lParam);
}

plat::LRESULT RZFrameWnd::Handle(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    switch (message) {
    case plat::WM_CLOSE:
        OnClose();
        return 0;
    case plat::WM_ACTIVATE:
        if (RZFrameWinMgr* manager = GetFrameWinMgr()) {
            if ((wParam & 0xffff) != 0)
                manager->FrameActivated(this);
            else
                manager->FrameDeactivated(this);
        }
        return 0;
    case plat::WM_DESTROY: {
        if (RZFrameWinMgr* manager = GetFrameWinMgr())
            manager->RemoveFrame(this);
        plat::SetWindowLongPtr(hwnd_, plat::GWLP_USERDATA, 0);
        hwnd_ = nullptr;
        frameWnd_.m_hWnd = nullptr;
        statusBarWindow.reset();
        OnDestroyed();
        return 0;
    }
    case plat::WM_PAINT:
        Paint();
        return 0;
    case plat::WM_SIZE:
        RecalcLayout();
        return 0;
    default:
        return plat::DefWindowProc(hwnd_, message, wParam, lParam);
    }
}

void RZFrameWnd::Paint() {
    plat::PAINTSTRUCT paint;
    plat::HDC dc = plat::BeginPaint(hwnd_, &paint);
    plat::RECT client;
    plat::GetClientRect(hwnd_, &client);
    plat::HBRUSH background = plat::CreateSolidBrush(kFrameBackground);
    plat::FillRect(dc, client, background);
    plat::DeleteObject(background);
    plat::EndPaint(hwnd_, &paint);
}

RZFrameWnd* GetFrameOfCWnd(plat::HWND window) {
    for (plat::HWND current = window; current; current = plat::GetParent(current)) {
        if (RZFrameWinMgr* manager = GetFrameWinMgr())
            if (RZFrameWnd* frame = manager->FindFrameByHandle(current))
                return frame;
    }
    return nullptr;
}
