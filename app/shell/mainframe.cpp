/*
 * Ties a MainFrame object to one platform window. The constructor creates the window, stores the
 * object's address in its user data and adds it to the frame manager; WindowProc reads that
 * address back and passes messages to Handle. Closing takes two steps: WM_CLOSE asks the
 * application, and WM_DESTROY then undoes the registration and ends the message loop.
 */
#include "app/shell/mainframe.h"

#include "app/shell/rzapp.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/window/gdi.h"
#include "platform/window/gdiobject.h"
#include "platform/window/window.h"

namespace {

constexpr const char* kMainFrameClass = "ArdenixMainFrame";
// The first size of the main frame.
constexpr int kMainFrameWidth = 800;
constexpr int kMainFrameHeight = 600;
// The window background of the default design (212, 208, 200) and the text colour.
constexpr plat::COLORREF kMainFrameBackground = 212 | (208 << 8) | (200 << 16);
constexpr plat::COLORREF kMainFrameText = 0x303030;

} // namespace

MainFrame::MainFrame(RZApp& app, const SString& title) : app_(app), title_(title) {
    // The class is shared by all main frames, so it is registered only if it is not there yet.
    if (!plat::IsClassRegistered(kMainFrameClass))
        plat::RegisterClass(plat::WNDCLASS{kMainFrameClass, &MainFrame::WindowProc});
    hwnd_ = plat::CreateWindowEx(0, kMainFrameClass, title.GetStr(), plat::WS_OVERLAPPEDWINDOW, 40,
                                 40, kMainFrameWidth, kMainFrameHeight, nullptr, 0);
    if (hwnd_) {
        // Messages sent while CreateWindowEx runs come before this line and get the default
        // handling, since WindowProc still finds no object.
        plat::SetWindowLongPtr(hwnd_, plat::GWLP_USERDATA, reinterpret_cast<plat::LONG_PTR>(this));
        if (RZFrameWinMgr* frames = GetFrameWinMgr())
            frames->AddFrame(hwnd_);
    }
}

MainFrame::~MainFrame() {
    // A window closed earlier has already set hwnd_ to null. Otherwise WM_DESTROY arrives during
    // this call, while the members still exist.
    if (hwnd_ && plat::IsWindow(hwnd_))
        plat::DestroyWindow(hwnd_);
}

void MainFrame::SetTitle(const SString& title) {
    title_ = title;
    if (hwnd_)
        plat::SetWindowText(hwnd_, title.GetStr());
}

plat::LRESULT MainFrame::WindowProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                    plat::LPARAM lParam) {
    auto* frame = reinterpret_cast<MainFrame*>(plat::GetWindowLongPtr(hwnd, plat::GWLP_USERDATA));
    if (!frame)
        return plat::DefWindowProc(hwnd, message, wParam, lParam);
    return frame->Handle(message, wParam, lParam);
}

plat::LRESULT MainFrame::Handle(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    switch (message) {
    case plat::WM_CLOSE:
        if (app_.CanCloseAllFrames())
            plat::DestroyWindow(hwnd_);
        return 0;
    case plat::WM_DESTROY:
        if (RZFrameWinMgr* frames = GetFrameWinMgr())
            frames->RemoveFrame(hwnd_);
        // Cut before hwnd_ becomes null, so that the window's last messages go to the default
        // procedure with their own handle and no longer reach this object.
        plat::SetWindowLongPtr(hwnd_, plat::GWLP_USERDATA, 0);
        hwnd_ = nullptr;
        plat::PostQuitMessage(0);
        return 0;
    case plat::WM_PAINT:
        Paint();
        return 0;
    default:
        return plat::DefWindowProc(hwnd_, message, wParam, lParam);
    }
}

void MainFrame::Paint() {
    plat::PAINTSTRUCT paint;
    plat::HDC dc = plat::BeginPaint(hwnd_, &paint);
    plat::RECT client;
    plat::GetClientRect(hwnd_, &client);
    plat::HBRUSH background = plat::CreateSolidBrush(kMainFrameBackground);
    plat::FillRect(dc, client, background);
    plat::DeleteObject(background);
    plat::SIZE extent{};
    plat::GetTextExtentPoint32A(dc, title_.GetStr(), static_cast<int>(title_.Len()), &extent);
    plat::SetBkMode(dc, plat::TRANSPARENT);
    plat::SetTextColor(dc, kMainFrameText);
    // Centres the title: a client width of 784 and a text width of 100 give x = 342. A title wider
    // than the window gets a negative x and loses both ends.
    plat::TextOutA(dc, (client.right - extent.cx) / 2, (client.bottom - extent.cy) / 2,
                   title_.GetStr(), static_cast<int>(title_.Len()));
    plat::EndPaint(hwnd_, &paint);
}
