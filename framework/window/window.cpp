#include "framework/window/window.h"

#include "framework/draw/dcmanager.h"
#include "framework/window/dragdrop.h"
#include "framework/window/messagerouter.h"
#include "framework/window/rzoledroptarget.h"
#include "framework/window/tooltip.h"
#include "framework/window/visualstylist.h"
#include "platform/controls/tooltipcontrol.h"
#include "platform/window/cursorresource.h"
#include "platform/window/window.h"

#include <string>

ImageList* Window::pDragImageList = nullptr;
CWnd* Window::pCWndFocusAfterDrag = nullptr;
CWnd* Window::pCWndBeginDrag = nullptr;
int Window::nWait = 0;
plat::HCURSOR Window::hNonWaitCursor = nullptr;

namespace {

// Platform window class name of every framework window.
constexpr const char* WindowClassName = "ZWWindow";
// The control number of the first pane of a frame.
constexpr plat::UINT FirstPaneId = 0xe900;

// Platform styles of a window kind.
void KindStyles(int kind, plat::DWORD& style, plat::DWORD& exStyle) {
    switch (kind) {
    case WinKindWork:
        style = plat::WS_OVERLAPPEDWINDOW;
        break;
    case WinKindToolWindow:
        exStyle = plat::WS_EX_TOOLWINDOW;
        style = plat::WS_CAPTION;
        break;
    case WinKindAcceptFiles:
        exStyle = plat::WS_EX_ACCEPTFILES;
        break;
    default:
        style = plat::WS_CHILD;
        break;
    }
}

// Platform styles of the style flags of the constructors.
plat::DWORD FlagStyles(int flags) {
    plat::DWORD style = 0;
    if (flags & WinStyleBorder)
        style |= plat::WS_BORDER;
    if (flags & WinStyleSizeable)
        style |= plat::WS_THICKFRAME;
    if (flags & WinStyleTitle)
        style |= plat::WS_CAPTION;
    if (flags & WinStyleMinMax)
        style |= plat::WS_MINIMIZEBOX | plat::WS_MAXIMIZEBOX;
    if (flags & WinStyleSysMenu)
        style |= plat::WS_SYSMENU;
    // The class-specific bits of the framework window class carry no meaning here.
    if (flags & 0x10000)
        style |= 0x1400;
    if (flags & 0x20000)
        style |= 0x4100;
    if (flags & 0x40000)
        style |= 0x2800;
    if (flags & 0x80000)
        style |= 0x8200;
    return style;
}

Size RectSize(const plat::RECT& rect) {
    return Size(rect.right - rect.left, rect.bottom - rect.top);
}

} // namespace

Window::Window(CFrameWnd* frameWnd) : frame(frameWnd) {
    deviceKind = DeviceKindWindow;
}

Window::Window(Window* parentWindow, int style, int windowKind, CFrameWnd* frameWnd)
    : frame(frameWnd) {
    deviceKind = DeviceKindWindow;
    InitWindow(parentWindow ? parentWindow->GetPCWnd() : nullptr, style, windowKind);
    parent = parentWindow;
    if (parentWindow) {
        grabFocusOnButtonDown = parentWindow->grabFocusOnButtonDown;
        if (windowKind == WinKindChild) {
            ChangeBackgroundBrush(parentWindow->GetBackgroundBrush());
            if (parentWindow->HasFont())
                ChangeFont(parentWindow->GetFont());
            alignBackgroundBitmap = parentWindow->alignBackgroundBitmap;
        }
    }
}

Window::Window(CWnd* parentWnd, int style, int windowKind, CFrameWnd* frameWnd) : frame(frameWnd) {
    deviceKind = DeviceKindWindow;
    InitWindow(parentWnd, style, windowKind);
}

Window::~Window() {
    SwitchToolTipsOff();
    // The drop target refers to this window: revoke and free it before the window goes.
    delete dropTarget;
    dropTarget = nullptr;
    if (initialised) {
        if (WinMsgRouter* router = GlGetPWinMsgRouter())
            router->RemoveWindow(this);
        if (DCManager* manager = GetPDCManager()) {
            manager->ChangePaintDC(this, nullptr);
            if (dc != nullptr && !externalDC)
                manager->DeleteDC();
        }
        dc = nullptr;
        if (ownsCWnd && cWnd) {
            plat::DestroyWindow(cWnd->m_hWnd);
            delete cWnd;
        }
        cWnd = nullptr;
        mouseEvent.reset();
        if (themeHandle != nullptr)
            UXThemeLib().CloseThemeData(themeHandle);
        themeHandle = nullptr;
    }
}

void Window::ClearMembers() {
    position = Point(0, 0);
    themeHandle = nullptr;
    initialised = false;
    resizeMarker = false;
    updateModeOff = false;
    eraseSuppressed = false;
    grabFocusOnButtonDown = false;
    dropEnabled = false;
    dropTarget = nullptr;
    toolTip = nullptr;
    mouseEvent.reset();
    menuSelectHandler = nullptr;
    alignBackgroundBitmap = true;
}

void Window::InitWindow(CWnd* parentWnd, int style, int windowKind) {
    ClearMembers();
    InitWindowBeforeCreate();
    CreateNewWindow(windowKind);
    ownsCWnd = true;
    CreateWin(parentWnd, style, windowKind);
    kind = windowKind;
    FinishCreate();
    nextControlId = 100;
}

void Window::FinishCreate() {
    initialised = true;
    if (WinMsgRouter* router = GlGetPWinMsgRouter())
        router->InsertWindow(this);
    ResetArrowPointer();
    visible = false;
    showCommand = plat::SW_SHOW;
}

void Window::CreateNewWindow(int) {
    cWnd = new CWnd;
}

void Window::CreateWin(CWnd* parentWnd, int style, int windowKind) {
    plat::DWORD platformStyle = 0;
    plat::DWORD exStyle = 0;
    KindStyles(windowKind, platformStyle, exStyle);
    platformStyle |= FlagStyles(style);
    const plat::HWND parentHandle = parentWnd ? parentWnd->m_hWnd : nullptr;
    if (!parentHandle)
        platformStyle &= ~plat::WS_CHILD;
    cWnd->m_hWnd =
        plat::CreateWindowEx(exStyle, WindowClassName, "", platformStyle, 0, 0, 0, 0, parentHandle,
                             (style & WinStyleFirstPane) ? FirstPaneId : 0);
}

void Window::InitWindowBeforeCreate() {
    mouseEvent = std::make_unique<MouseEvent>(this);
}

void Window::InitWindowAfterCreate() {
    FinishCreate();
}

void Window::SetAsWrap(CWnd* existing) {
    cWnd = existing;
    ownsCWnd = false;
    InitWindowBeforeCreate();
    initialised = true;
    if (WinMsgRouter* router = GlGetPWinMsgRouter())
        router->InsertWindow(this);
    ResetArrowPointer();
    const plat::HWND hwnd = GetHWND();
    visible = plat::IsWindowVisible(hwnd) != 0;
    showCommand = plat::IsZoomed(hwnd)   ? plat::SW_SHOWMAXIMIZED
                  : plat::IsIconic(hwnd) ? plat::SW_SHOWMINIMIZED
                                         : plat::SW_SHOWNORMAL;
}

void Window::SetAsParentWrap(CWnd* existing) {
    cWnd = existing;
    ownsCWnd = false;
    InitWindowBeforeCreate();
    initialised = true;
    ResetArrowPointer();
    visible = plat::IsWindowVisible(GetHWND()) != 0;
    showCommand = plat::SW_SHOWNORMAL;
}

plat::HWND Window::GetHWND() const {
    return cWnd ? cWnd->m_hWnd : nullptr;
}

Size Window::GetOutputSizePixel() const {
    plat::RECT rect;
    if (!plat::GetClientRect(GetHWND(), &rect))
        return Size(0, 0);
    return RectSize(rect);
}

// ---- Default operations ----

void Window::Paint(const CRectangle&) {}
void Window::Resize() {}
void Window::Test() {}
void Window::Move() {}
bool Window::Close() {
    return true;
}
void Window::Activate() {}
void Window::Deactivate() {}
void Window::OnBackgroundErased() {}
void Window::OnMoved() {}
void Window::OnThemeChanged() {}
void Window::OnSetFocus() {}
void Window::OnLoseFocus() {}
SString Window::GetText() {
    return SString(plat::GetWindowText(GetHWND()).c_str());
}
void Window::MouseButtonDown(const MouseEvent&) {}
void Window::MouseButtonUp(const MouseEvent&) {}
void Window::MouseMove(const MouseEvent&) {}
bool Window::MouseWheel(const MouseEvent&) {
    return false;
}
void Window::CaptionDClick() {}
bool Window::KeyInput(const KeyEvent&) {
    return false;
}
bool Window::ProcessCommandMsg(unsigned long command) {
    return ProcessMenuCommand(command);
}
bool Window::ProcessNotifyMsg(unsigned, long) {
    return false;
}
bool Window::IsOwnDrawnWindow(plat::HWND hwnd) {
    return hwnd != nullptr && plat::GetClassName(hwnd) == WindowClassName;
}
bool Window::DescribeAccessible(plat::AccessibleQuery&) {
    return false;
}
bool Window::DoAccessibleAction(int, int) {
    return false;
}
bool Window::ProcessMenuSelect(unsigned value) {
    return menuSelectHandler ? menuSelectHandler->SelectMenuItem(value & 0xFFFF) : false;
}
unsigned long Window::QueryDrop(const DropEvent&) {
    return 0;
}
bool Window::Drop(const DropEvent&) {
    return false;
}
unsigned long Window::ExecuteDrag(unsigned short format, const Link& render) {
    DragDataSource source;
    DropData offer(format, 0u, plat::DROPEFFECT_COPY);
    offer.CopyDelayedToDataSource(source, render);
    return ExecuteDrag(source, plat::DROPEFFECT_COPY);
}
unsigned long Window::ExecuteDrag(const DropData& data) {
    DragDataSource source;
    data.CopyToDataSource(source);
    return ExecuteDrag(source, data.GetDropEffect());
}
unsigned long Window::ExecuteDrag(DragDataSource& source, unsigned long effects) {
    return RunWindowDrag(*this, source, effects);
}
void Window::EnableDrop(bool on) {
    SwitchWindowDrop(*this, dropTarget, dropEnabled, on);
}
void Window::ActivateApp() {}
void Window::DeactivateApp() {}
void Window::HandleEnterMenuLoop() {}
void Window::HandleExitMenuLoop() {}
Window* Window::GetPWindow() {
    return this;
}
CFrameWnd* Window::GetPFrame() {
    return frame;
}
bool Window::ProcessMenuCommand(unsigned long) {
    return false;
}
bool Window::ProcessDrawItem(DRAWITEMSTRUCT*) {
    return false;
}
bool Window::ProcessCtlColorMsg(plat::HDC) {
    return false;
}
bool Window::ProcessSysKeyUp() {
    return false;
}
bool Window::ProcessSysCommand() {
    return false;
}
bool Window::ProcessMinMaxInfo(MINMAXINFO*) {
    return false;
}
bool Window::ProcessFocusMsg(unsigned message, unsigned, long) {
    if (message == plat::WM_SETFOCUS)
        OnSetFocus();
    else if (message == plat::WM_KILLFOCUS)
        OnLoseFocus();
    return false;
}
void Window::OnDragLeavesWindow() {}
bool Window::OwnPaintingAllowed() const {
    return true;
}
bool Window::OwnKeyInputAllowed() const {
    return true;
}

// ---- Visibility and placement ----

void Window::Show() {
    if (visible)
        return;
    visible = true;
    plat::ShowWindow(GetHWND(), showCommand);
}

void Window::Hide() {
    if (!visible)
        return;
    visible = false;
    plat::ShowWindow(GetHWND(), plat::SW_HIDE);
}

void Window::Maximize() {
    if (visible)
        plat::ShowWindow(GetHWND(), plat::SW_SHOWMAXIMIZED);
    else
        showCommand = plat::SW_SHOWMAXIMIZED;
}

void Window::Minimize() {
    if (visible)
        plat::ShowWindow(GetHWND(), plat::SW_SHOWMINIMIZED);
    else
        showCommand = plat::SW_SHOWMINIMIZED;
}

void Window::Restore() {
    if (visible)
        plat::ShowWindow(GetHWND(), plat::SW_RESTORE);
    else
        showCommand = plat::SW_RESTORE;
}

Size Window::GetSizePixel() const {
    plat::RECT rect;
    if (!plat::GetWindowRect(GetHWND(), &rect))
        return Size(0, 0);
    return RectSize(rect);
}

CRectangle Window::GetClientRect() const {
    plat::RECT rect;
    if (!plat::GetClientRect(GetHWND(), &rect))
        return CRectangle(0, 0, 0, 0);
    return CRectangle(rect.left, rect.top, rect.right, rect.bottom);
}

void Window::RestoreWhenMinMax() {
    const plat::HWND hwnd = GetHWND();
    if (!plat::IsZoomed(hwnd) && !plat::IsIconic(hwnd))
        return;
    if (visible)
        plat::ShowWindow(hwnd, plat::SW_RESTORE);
    else
        showCommand = plat::SW_RESTORE;
}

void Window::ChangePosPixel(const Point& point) {
    position = point;
    RestoreWhenMinMax();
    plat::SetWindowPos(GetHWND(), nullptr, point.X(), point.Y(), 0, 0,
                       plat::SWP_NOSIZE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
    const Point screen = OutputToScreenPixel(position);
    screenPosition = plat::POINT{screen.X(), screen.Y()};
    OnMoved();
}

void Window::AfterSizeChange(bool markerBefore, int width) {
    if (width > 0 && markerBefore && resizeMarker)
        Resize();
}

void Window::ChangeSizePixel(const Size& size) {
    const bool markerBefore = resizeMarker;
    RestoreWhenMinMax();
    plat::SetWindowPos(GetHWND(), nullptr, 0, 0, size.Width(), size.Height(),
                       plat::SWP_NOMOVE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
    AfterSizeChange(markerBefore, size.Width());
}

void Window::SetPosSizePixel(const Point& point, const Size& size) {
    const bool markerBefore = resizeMarker;
    RestoreWhenMinMax();
    plat::SetWindowPos(GetHWND(), nullptr, point.X(), point.Y(), size.Width(), size.Height(),
                       plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
    position = point;
    const Point screen = OutputToScreenPixel(position);
    screenPosition = plat::POINT{screen.X(), screen.Y()};
    AfterSizeChange(markerBefore, size.Width());
    OnMoved();
}

void Window::ChangeOutputSizePixel(const Size& size) {
    RestoreWhenMinMax();
    const plat::HWND hwnd = GetHWND();
    const plat::DWORD style = plat::GetWindowStyle(hwnd);
    plat::RECT rect{0, 0, size.Width(), size.Height()};
    plat::DWORD exStyle = (kind == WinKindToolWindow) ? plat::WS_EX_TOOLWINDOW : 0;
    plat::AdjustWindowRectEx(&rect, style, 0, exStyle);
    ChangeSizePixel(RectSize(rect));
}

void Window::ToTop() {
    plat::BringWindowToTop(GetHWND());
}

void Window::ChangeParent(Window* newParent) {
    plat::SetParent(GetHWND(), newParent ? newParent->GetHWND() : nullptr);
    parent = newParent;
}

bool Window::IsAParentWin(Window* window) {
    for (Window* up = parent; up != nullptr; up = up->parent) {
        if (up == window)
            return true;
    }
    return false;
}

bool Window::ScreenPosIsInside(const Point& point) const {
    plat::RECT rect;
    if (!visible || !plat::GetWindowRect(GetHWND(), &rect))
        return false;
    return point.X() >= rect.left && point.X() < rect.right && point.Y() >= rect.top &&
           point.Y() < rect.bottom;
}

Point Window::OutputToScreenPixel(const Point& point) const {
    plat::POINT p{point.X(), point.Y()};
    plat::ClientToScreen(GetHWND(), &p);
    return Point(p.x, p.y);
}

Point Window::ScreenToOutputPixel(const Point& point) const {
    plat::POINT p{point.X(), point.Y()};
    plat::ScreenToClient(GetHWND(), &p);
    return Point(p.x, p.y);
}

plat::CRect Window::OutputToScreenPixel(const plat::CRect& rect) const {
    const Point topLeft = OutputToScreenPixel(Point(rect.left, rect.top));
    const Point bottomRight = OutputToScreenPixel(Point(rect.right, rect.bottom));
    return plat::CRect(topLeft.X(), topLeft.Y(), bottomRight.X(), bottomRight.Y());
}

plat::CRect Window::ScreenToOutputPixel(const plat::CRect& rect) const {
    const Point topLeft = ScreenToOutputPixel(Point(rect.left, rect.top));
    const Point bottomRight = ScreenToOutputPixel(Point(rect.right, rect.bottom));
    return plat::CRect(topLeft.X(), topLeft.Y(), bottomRight.X(), bottomRight.Y());
}

void Window::Scroll(short dx, short dy) {
    plat::ScrollWindow(GetHWND(), dx, dy);
}

void Window::ProcessMoveMsg() {
    plat::RECT rect;
    if (plat::GetWindowRect(GetHWND(), &rect)) {
        Point topLeft(rect.left, rect.top);
        if (parent)
            topLeft = parent->ScreenToOutputPixel(topLeft);
        position = topLeft;
    }
    Move();
    const Point screen = OutputToScreenPixel(position);
    screenPosition = plat::POINT{screen.X(), screen.Y()};
}

void Window::ProcessSizeMsg(long clientSize) {
    if (clientSize == 0)
        return;
    Resize();
    resizeMarker = false;
}

// ---- Text, state, focus ----

void Window::SetText(const SString& text) {
    std::string platformText(text.GetStr());
    for (char& c : platformText) {
        if (c == '~')
            c = '&';
    }
    plat::SetWindowText(GetHWND(), platformText);
}

void Window::Enable(bool on) {
    plat::EnableWindow(GetHWND(), on ? 1 : 0);
}

void Window::GrabFocus() {
    plat::SetFocus(GetHWND());
}

bool Window::HasFocus() const {
    return GetHWND() != nullptr && plat::GetFocus() == GetHWND();
}

void Window::ParentGrabFocus() {
    Window* window = this;
    while (window->ownsCWnd && window->parent != nullptr)
        window = window->parent;
    const plat::HWND platformParent = plat::GetParent(window->GetHWND());
    plat::SetFocus(platformParent ? platformParent : window->GetHWND());
}

// ---- Pointer and hour glass ----

void Window::ChangePointer(const char* name) {
    // The layer's resources hold no named cursors; the system cursors answer by name.
    const std::string cursorName = name ? name : "";
    plat::HCURSOR cursor = plat::LoadCursor(plat::IDC_ARROW);
    if (cursorName == "wait")
        cursor = plat::LoadCursor(plat::IDC_WAIT);
    else if (cursorName == "cross")
        cursor = plat::LoadCursor(plat::IDC_CROSS);
    pointer = cursor;
    plat::SetCursor(pointer);
}

void Window::ChangePointer(unsigned id, bool setNow) {
    pointer = plat::LoadCursorResource(id);
    if (setNow && pointer)
        plat::SetCursor(pointer);
}

plat::HCURSOR Window::ChangeCursor(plat::HCURSOR cursor) {
    pointer = cursor;
    return plat::SetCursor(cursor);
}

void Window::ResetArrowPointer() {
    pointer = plat::LoadCursor(plat::IDC_ARROW);
    plat::SetCursor(pointer);
}

void Window::ShowHourGlass(bool on) {
    if (on) {
        if (++nWait == 1)
            hNonWaitCursor = plat::SetCursor(plat::LoadCursor(plat::IDC_WAIT));
        return;
    }
    if (--nWait <= 0) {
        nWait = 0;
        plat::SetCursor(hNonWaitCursor);
    }
}

// ---- Mouse capture and position ----

void Window::CaptureMouse() {
    plat::SetCapture(GetHWND());
}

void Window::ReleaseMouse() {
    plat::ReleaseCapture();
}

Point Window::GetMousePos() const {
    return mouseEvent ? mouseEvent->GetPosPixel() : Point(-1, -1);
}

// ---- Tool tips ----

namespace {

constexpr unsigned DefaultToolTipDelay = 300;

} // namespace

void Window::SwitchToolTipsOff() {
    delete toolTip;
    toolTip = nullptr;
}

void Window::EnsureToolTip(unsigned delay) {
    if (toolTip != nullptr)
        return;
    toolTip = new ToolTip(this);
    toolTip->SetDelayTime(delay);
    plat::SendMessage(toolTip->GetHWND(), plat::TTM_ACTIVATE, 1, 0);
}

void Window::SetToolTip(const SString& text) {
    plat::RECT client;
    plat::GetClientRect(GetHWND(), &client);
    SetToolTip(text, plat::CRect(client.left, client.top, client.right, client.bottom), 0);
}

void Window::SetToolTip(const SString& text, plat::CRect area, int id) {
    if (text.Len() == 0) {
        SwitchToolTipsOff();
        return;
    }
    EnsureToolTip(DefaultToolTipDelay);
    toolTip->DelTool(GetPCWnd(), static_cast<unsigned>(id));
    toolTip->AddTool(GetPCWnd(), text.GetStr(), &area, static_cast<unsigned>(id));
}

void Window::EnableToolTips(bool on, int delay) {
    if (!on) {
        SwitchToolTipsOff();
        return;
    }
    EnsureToolTip(static_cast<unsigned>(delay));
    plat::RECT client;
    plat::GetClientRect(GetHWND(), &client);
    toolTip->DelTool(GetPCWnd(), 0);
    toolTip->AddTool(GetPCWnd(), plat::LPSTR_TEXTCALLBACK, &client, 0);
}

void Window::OnProcessMsg(unsigned message, unsigned wParam, long lParam) {
    if (toolTip == nullptr)
        return;
    plat::MSG relayed;
    relayed.hwnd = GetHWND();
    relayed.message = message;
    relayed.wParam = wParam;
    relayed.lParam = lParam;
    toolTip->RelayEvent(relayed);
}
