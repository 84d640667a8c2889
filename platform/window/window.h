#pragma once
// Real windows of the platform: top-level and child windows with a window procedure that can
// be subclassed, a client area kept in a backing image, painting, focus, capture and cursors.
// Every window is a window of the thread's message queue (messagequeue.h), so posted and sent
// messages, DispatchMessage and timers reach its procedure. Drawing through a window's device
// context goes into its backing image; the screen only shows that image.
#include "platform/system/messagequeue.h"
#include "platform/window/gdi.h"
#include "platform/window/gdiobject.h"

#include <string>

namespace plat {

// Window messages with their documented numbers.
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_MENUSELECT = 0x011F;
// Colour requests a control sends its parent before it paints: wParam the context, lParam the
// control; the answer is the brush of the background (0: the platform's default).
constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
constexpr UINT WM_CTLCOLORBTN = 0x0135;
constexpr UINT WM_CTLCOLORSCROLLBAR = 0x0137;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_ENTERMENULOOP = 0x0211;
constexpr UINT WM_EXITMENULOOP = 0x0212;
constexpr UINT WM_DESTROYCLIPBOARD = 0x0307;
constexpr UINT WM_POWERBROADCAST = 0x0218;
constexpr UINT WM_THEMECHANGED = 0x031A;

// What a control sends with WM_DRAWITEM when its owner draws it.
struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0; // ODS_ bits
    HWND hwndItem = nullptr;
    HDC hDC = nullptr;
    RECT rcItem; // exclusive right and bottom
    std::uintptr_t itemData = 0;
};
// Owner-draw control types and item states.
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODT_STATIC = 5;
constexpr UINT ODA_DRAWENTIRE = 1;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_FOCUS = 0x0010;

// The header of every WM_NOTIFY: the sending control, its id and the notification code.
struct NMHDR {
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};

// The custom-draw notification (WM_NOTIFY with code NM_CUSTOMDRAW) a control sends its
// parent at the stages of its painting; the answer's CDRF_ bits say what the control does.
constexpr UINT NM_CUSTOMDRAW = static_cast<UINT>(-12);
struct NMCUSTOMDRAW {
    NMHDR hdr;
    DWORD dwDrawStage = 0;
    HDC hdc = nullptr;
    RECT rc;
    UINT_PTR dwItemSpec = 0;
    UINT uItemState = 0; // CDIS_ bits
    LPARAM lItemlParam = 0;
};
constexpr DWORD CDDS_PREPAINT = 0x1;
constexpr DWORD CDDS_POSTPAINT = 0x2;
constexpr DWORD CDDS_PREERASE = 0x3;
constexpr DWORD CDDS_ITEM = 0x10000;
constexpr LRESULT CDRF_DODEFAULT = 0x0;
constexpr LRESULT CDRF_SKIPDEFAULT = 0x4;
constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x20;
constexpr UINT CDIS_SELECTED = 0x1;
constexpr UINT CDIS_DISABLED = 0x4;
constexpr UINT CDIS_FOCUS = 0x10;
constexpr UINT CDIS_HOT = 0x40;

// The size and position limits a window is asked for with WM_GETMINMAXINFO.
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

// Packs two 16-bit words into a message parameter (low, high).
constexpr WPARAM MAKEWPARAM(unsigned low, unsigned high) {
    return static_cast<WPARAM>((low & 0xFFFFu) | ((high & 0xFFFFu) << 16));
}
constexpr LPARAM MAKELPARAM(unsigned low, unsigned high) {
    return static_cast<LPARAM>(
        static_cast<std::uint32_t>((low & 0xFFFFu) | ((high & 0xFFFFu) << 16)));
}

// Hit code of the caption (WM_NCLBUTTONDBLCLK).
constexpr WPARAM HTCAPTION = 2;

// Mouse message flags.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CHILD = 0x40000000;
// A pop-up window (a menu, a drop-down): shown undecorated where it was placed.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;
// Extended window styles.
// A dialog's frame: the screen shows the top-level window as a dialog, its title bar offering
// only to close it.
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOW = 5;
// Shows the window as it was without activating it: the window manager leaves the keyboard and
// the top of the stack where they are.
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// SetWindowPos flags.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;
// SetWindowPos insert-after value: the top of the z-order.
inline const HWND HWND_TOP = nullptr;

// A cursor handle; the layer's cursors are numbers of standard shapes.
struct HCURSOR__;
using HCURSOR = HCURSOR__*;
// Standard cursor names of LoadCursor.
constexpr std::uintptr_t IDC_ARROW = 32512;
constexpr std::uintptr_t IDC_WAIT = 32514;
constexpr std::uintptr_t IDC_CROSS = 32515;
constexpr std::uintptr_t IDC_SIZEWE = 32644;
constexpr std::uintptr_t IDC_SIZENS = 32645;
constexpr std::uintptr_t IDC_SIZEALL = 32646;

// What BeginPaint hands out: the context and the area to paint (exclusive right and bottom).
struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = 0;
    RECT rcPaint;
};

// A window class: windows created under its name start with its procedure. The layer's
// controls (buttons, edits, lists, ...) register their classes this way.
struct WNDCLASS {
    std::string lpszClassName;
    WNDPROC lpfnWndProc = nullptr;
};
// Registers a class under its name (compared without case); false when the name is empty,
// the procedure missing or the name already taken.
BOOL RegisterClass(const WNDCLASS& windowClass);
// Whether a class of that name is registered.
BOOL IsClassRegistered(const std::string& className);
// The class name a window was created with; empty for no window.
std::string GetClassName(HWND hwnd);

// Creates a window, hidden unless WS_VISIBLE is given, with its registered class's procedure
// (DefWindowProc for unregistered names); WS_CHILD windows lie in the parent's client area.
// Sends WM_CREATE. Null without WS_CHILD's parent or when the parent is no window.
HWND CreateWindowEx(DWORD exStyle, const std::string& className, const std::string& title,
                    DWORD style, int x, int y, int width, int height, HWND parent, UINT id);
// The default handling: WM_CLOSE destroys the window, WM_PAINT validates, WM_ERASEBKGND
// fills with the system window colour and answers 1; everything else answers 0.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Calls a window procedure (the one a subclass replaced) with the message.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Whether the handle is a real window (not a message-only window).
BOOL IsRealWindow(HWND hwnd);
// Whether the top-level window shows as a dialog (WS_EX_DLGMODALFRAME): a dialog's frame and
// type on the screen.
BOOL IsDialogWindow(HWND hwnd);

// Shows, hides, maximizes, minimizes or restores; whether it was visible before. Sends
// WM_SHOWWINDOW when the visibility changes.
BOOL ShowWindow(HWND hwnd, int command);
// Whether the window and all its parents are shown.
BOOL IsWindowVisible(HWND hwnd);
// Whether the window is maximized / minimized.
BOOL IsZoomed(HWND hwnd);
BOOL IsIconic(HWND hwnd);
// Places the window (parent client coordinates for children, screen for top-level ones);
// sends WM_MOVE and WM_SIZE for what changed and repaints when asked.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
// Places, sizes and orders the window by the SWP_ flags.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// The client area: (0, 0, width, height).
BOOL GetClientRect(HWND hwnd, RECT* rect);
// The whole window in screen coordinates.
BOOL GetWindowRect(HWND hwnd, RECT* rect);
// Where a top-level window shows and where it returns to: its show state (SW_SHOWNORMAL,
// SW_SHOWMAXIMIZED or SW_SHOWMINIMIZED) and its normal (restored) rectangle on the screen.
struct WINDOWPLACEMENT {
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = SW_SHOWNORMAL;
    POINT ptMinPosition{0, 0};
    POINT ptMaxPosition{0, 0};
    RECT rcNormalPosition{0, 0, 0, 0};
};
// Reads the window's placement; false for no window.
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
// Gives the window the placement: its normal rectangle, then the show state; false for no
// window.
BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement);
// Enlarges a client rectangle to the window rectangle of that style.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
// Converts between the window's client coordinates and the screen.
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
// Enables or disables input; whether it was disabled before.
BOOL EnableWindow(HWND hwnd, BOOL enable);
// Whether the window takes input.
BOOL IsWindowEnabled(HWND hwnd);
// Moves the window under a new parent (null: top level); the old parent.
HWND SetParent(HWND hwnd, HWND parent);
// The parent of a child window; null for top-level windows.
HWND GetParent(HWND hwnd);
// GetAncestor's root: the top-level window a window lies in (the window itself when it is one).
constexpr UINT GA_ROOT = 2;
HWND GetAncestor(HWND hwnd, UINT flags);
// The window's style bits.
DWORD GetWindowStyle(HWND hwnd);
// Replaces the window's style bits other than WS_VISIBLE and WS_CHILD; the style before.
DWORD SetWindowStyle(HWND hwnd, DWORD style);
// The control identifier the window was created with; 0 for no window.
int GetDlgCtrlID(HWND hwnd);
// The first child window of the parent with that control identifier; null when none.
HWND GetDlgItem(HWND parent, int id);
// The function EnumWindows calls for each top-level window; it answers false to stop.
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
// Calls the function for every top-level window of the process, in the order they were made,
// until it answers false; whether it was called for all of them.
BOOL EnumWindows(WNDENUMPROC callback, LPARAM lParam);
// GetWindow: the sibling made just after the window (GW_HWNDNEXT) or just before it
// (GW_HWNDPREV), or its first child (GW_CHILD); null when there is none.
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_CHILD = 5;
HWND GetWindow(HWND hwnd, UINT command);
// Sets and reads the window's text.
BOOL SetWindowText(HWND hwnd, const std::string& text);
std::string GetWindowText(HWND hwnd);
// Flashes the caption: with invert it switches between the active and the inactive look,
// without it the caption shows its own state again. Answers whether the caption showed the
// flashed look before; false for no window.
BOOL FlashWindow(HWND hwnd, BOOL invert);
// Whether the caption currently shows the flashed (inverted) look.
BOOL IsWindowFlashed(HWND hwnd);
// Brings the window to the top of its siblings.
BOOL BringWindowToTop(HWND hwnd);

// Marks a rectangle (null: all) for painting; WM_PAINT is made when the queue is empty.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
// Sends WM_PAINT at once when something is marked.
BOOL UpdateWindow(HWND hwnd);
// Paints what waits for painting and puts the window's pixels on the screen at once, without
// waiting for the event loop (an animation that runs inside one event).
void ShowWindowNow(HWND hwnd);
// Sends WM_PAINT at once to every window of the calling thread that has something marked,
// without looking at the window system first: a start paints the windows it made before its
// loop, so that their first screen paint shows them painted.
void UpdateThreadWindows();
// Starts painting: sends WM_ERASEBKGND when asked, answers the context, clears the mark.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
// Ends painting and gives the context back.
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
// A context that draws into the window's backing image; give it back with ReleaseDC.
HDC GetDC(HWND hwnd);
// Gives a context of GetDC back and shows what was drawn.
int ReleaseDC(HWND hwnd, HDC dc);
// Switches redrawing of the window on or off.
void SetRedraw(HWND hwnd, BOOL on);
// Scrolls the client contents by (dx, dy) and marks the uncovered part.
BOOL ScrollWindow(HWND hwnd, int dx, int dy);
// Writes the window's client area (children included) to a PNG file.
BOOL SaveWindowImage(HWND hwnd, const std::string& pngPath);

// The keyboard focus; sets it and answers the window that had it (WM_KILLFOCUS, WM_SETFOCUS).
HWND SetFocus(HWND hwnd);
HWND GetFocus();
// The pointer's position on the screen.
BOOL GetCursorPos(POINT* point);
// Mouse capture: all mouse messages go to the window until released.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

// A standard cursor by its IDC_ number; other numbers give null.
HCURSOR LoadCursor(std::uintptr_t name);
// Sets the current cursor; answers the one before.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// Whether the key was down at the last input message (high bit set) for VK_ codes.
short GetKeyState(int virtualKey);
// Records a key as held down or released (the input of real and test windows).
void SetKeyDown(int virtualKey, bool down);
// The keyboard's name of a virtual key ("Shift", "Ctrl", "Page Down", "A", "F5"); empty when
// the key has no name.
std::string GetKeyName(int virtualKey);

} // namespace plat

namespace plat {

// The class library's window object: the handle of one platform window.
class CWnd {
public:
    CWnd() = default;
    // Wraps an existing handle (not owned).
    explicit CWnd(HWND hwnd) : m_hWnd(hwnd) {}
    virtual ~CWnd() = default;
    // The handle; null when there is none.
    HWND GetSafeHwnd() const { return m_hWnd; }
    // The object's own message map: sees the window's messages that the framework did not
    // handle, before the window's class procedure. True (with the answer) when it handled one.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A notification that the parent reflects back to the control that sent it (owner draw,
    // WM_NOTIFY, colour requests). True (with the answer) when the control handled it.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    HWND m_hWnd = nullptr; // the platform window
};

} // namespace plat
