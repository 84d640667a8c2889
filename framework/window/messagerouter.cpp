/*
 * Turns the platform messages of subclassed windows into calls on their Window objects. A message
 * enters at the static WinProc, which hands it to the single router g_router; Route then offers it
 * to the hooks, to the sending control for owner-draw, notify and colour messages, to Dispatch, to
 * the platform object's message map and last to the window's previous procedure, stopping at the
 * first that takes it. The maps hold bare pointers, so an object must be removed before it dies.
 * The Gl functions guard against a null router and do nothing without one.
 */
#include "framework/window/messagerouter.h"

#include "framework/draw/dcmanager.h"
#include "framework/window/clipboard.h"
#include "framework/window/window.h"
#include "platform/system/clock.h"
#include "platform/window/accessibility.h"
#include "platform/window/window.h"

#include <algorithm>

namespace {

WinMsgRouter* g_router = nullptr;
// Kept outside the router object, so it can be installed before the router exists and outlives its
// deletion.
ScrollBarDispatch g_scrollDispatch = nullptr;

// How the device-context manager reaches windows.
OutputDevice* DeviceOfWindow(Window* window) {
    // The implicit conversion to the base class yields the right pointer only because window.h
    // makes Window a complete type here.
    return window;
}

plat::HWND HandleOfWindow(Window* window) {
    return window ? window->GetHWND() : nullptr;
}

// Gives the device-context manager plain functions, so that it can get and release a window's
// context through this table alone.
WindowDCAccess WindowAccess() {
    WindowDCAccess access;
    access.device = &DeviceOfWindow;
    access.handle = &HandleOfWindow;
    access.acquire = &plat::GetDC;
    access.release = [](plat::HWND hwnd, plat::HDC dc) { plat::ReleaseDC(hwnd, dc); };
    return access;
}

// The activation messages are judged by the low word alone: in WM_ACTIVATE the high word tells
// whether the window is minimised, so 0x00010000 is a deactivation although wParam is not 0.
unsigned LowWord(plat::WPARAM value) {
    return static_cast<unsigned>(value & 0xFFFF);
}

// Decides which messages renew lastInputTime. Mouse buttons and key releases are not among them,
// and a message that a hook consumes does not get as far as this test.
bool IsInputMessage(plat::UINT message) {
    switch (message) {
    case plat::WM_KEYDOWN:
    case plat::WM_CHAR:
    case plat::WM_SYSKEYDOWN:
    case plat::WM_SYSCHAR:
    case plat::WM_MOUSEMOVE:
    case plat::WM_MOUSEWHEEL:
    case plat::WM_HSCROLL:
    case plat::WM_VSCROLL:
        return true;
    default:
        return false;
    }
}

} // namespace

// Room for 257 entries in each map spares rehashing while the first windows are created.
WinMsgRouter::WinMsgRouter() : lastInputTime(plat::GetTickCount()) {
    windowMap.reserve(257);
    scrollBarMap.reserve(257);
    controlMap.reserve(257);
}

WinMsgRouter::~WinMsgRouter() = default;

void WinMsgRouter::InsertWindow(Window* window) {
    const plat::HWND hwnd = window->GetHWND();
    if (hwnd == nullptr)
        return;
    // The map entry comes before the subclassing, so that a message arriving through WinProc from
    // then on finds its window.
    windowMap[hwnd] = window;
    const auto previous = plat::SetWindowLongPtr(hwnd, plat::GWLP_WNDPROC,
                                                 reinterpret_cast<plat::LONG_PTR>(&WinProc));
    // For a handle that is already subclassed, the previous procedure is WinProc itself. Storing
    // it would make Route call itself without end through CallWindowProc, so the procedure stored
    // earlier is kept.
    if (reinterpret_cast<plat::WNDPROC>(previous) != &WinProc)
        window->StoreOldWindowProc(reinterpret_cast<plat::WNDPROC>(previous));
}

void WinMsgRouter::RemoveWindow(Window* window) {
    const plat::HWND hwnd = window->GetHWND();
    const auto found = windowMap.find(hwnd);
    // A handle entered meanwhile for another Window keeps its entry and its subclassing.
    if (found == windowMap.end() || found->second != window)
        return;
    windowMap.erase(found);
    if (window->GetOldWindowProc() != nullptr)
        plat::SetWindowLongPtr(hwnd, plat::GWLP_WNDPROC,
                               reinterpret_cast<plat::LONG_PTR>(window->GetOldWindowProc()));
}

// Route and RouteAccessible also call this after a handler has run, comparing the pointer to learn
// whether the window left the map before they touch it again.
Window* WinMsgRouter::FindWindow(plat::HWND hwnd) const {
    const auto found = windowMap.find(hwnd);
    return found == windowMap.end() ? nullptr : found->second;
}

// Unlike InsertWindow this does not subclass: the entry only redirects WM_COMMAND messages that
// carry this handle, which otherwise go to the window that received them.
void WinMsgRouter::InsertControl(plat::HWND hwnd, Window* control) {
    controlMap[hwnd] = control;
}

void WinMsgRouter::RemoveControl(plat::HWND hwnd) {
    controlMap.erase(hwnd);
}

void WinMsgRouter::InsertScrollBar(plat::HWND hwnd, ScrollBar* scrollBar) {
    scrollBarMap[hwnd] = scrollBar;
}

void WinMsgRouter::RemoveScrollBar(plat::HWND hwnd) {
    scrollBarMap.erase(hwnd);
}

void WinMsgRouter::SetScrollBarDispatch(ScrollBarDispatch dispatch) {
    g_scrollDispatch = dispatch;
}

void WinMsgRouter::PushHook(WinProcHook hook) {
    // A hook beyond the limit is dropped without notice. The same hook may stand in the table
    // several times and then needs as many pulls.
    if (static_cast<int>(hooks.size()) < MaxHooks)
        hooks.push_back(hook);
}

void WinMsgRouter::PullHook(WinProcHook hook) {
    const auto found = std::find(hooks.begin(), hooks.end(), hook);
    if (found != hooks.end())
        hooks.erase(found);
}

plat::LRESULT WinMsgRouter::WinProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                    plat::LPARAM lParam) {
    // Without a router there is no map to find a previous procedure in, so the message ends here.
    if (g_router == nullptr)
        return 1;
    return g_router->Route(hwnd, message, wParam, lParam);
}

// Calls the hooks in the order they were pushed. The first non-zero answer stops the rest, and
// Route then ends the message before the window or its previous procedure sees it.
bool WinMsgRouter::RunHooks(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                            plat::LPARAM lParam) {
    // A hook may push or pull hooks; it sees the table as it was when the message came.
    const std::vector<WinProcHook> current = hooks;
    for (WinProcHook hook : current) {
        if (hook(hwnd, message, static_cast<unsigned>(wParam), static_cast<long>(lParam)) != 0)
            return true;
    }
    return false;
}

plat::LRESULT WinMsgRouter::Route(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                  plat::LPARAM lParam) {
    // A screen reader's questions are no input: they pass the hooks and the window's message
    // record by.
    if (message == plat::WM_GETOBJECT || message == plat::WM_ACCESSIBLEACTION)
        return RouteAccessible(hwnd, message, wParam, lParam);
    if (RunHooks(hwnd, message, wParam, lParam))
        return 1;
    Window* window = FindWindow(hwnd);
    if (window == nullptr)
        return 1;
    window->OnProcessMsg(message, static_cast<unsigned>(wParam), static_cast<long>(lParam));
    if (pendingFocus != nullptr) {
        // The request is cleared before SetFocus, because SetFocus sends focus messages at once
        // and these come back into Route; a request still set would be carried out again there.
        // The handle was stored earlier, so it is checked for a window that has gone since.
        const plat::HWND focus = pendingFocus;
        pendingFocus = nullptr;
        if (plat::IsWindow(focus))
            plat::SetFocus(focus);
    }
    // The window may be destroyed while it handles the message; its previous procedure is
    // taken now.
    const plat::WNDPROC previous = window->GetOldWindowProc();
    plat::LRESULT answer = 0;
    // A control that answers its own notification keeps it from Dispatch. Its answer is returned
    // as it stands, since for a colour message it is the brush and not a mere yes.
    const bool reflected = ReflectToControl(hwnd, message, wParam, lParam, &answer);
    const bool consumed = reflected || Dispatch(*window, message, wParam, lParam);
    // This and the clipboard release stand before the returns below, so they also run for messages
    // that were reflected or consumed.
    if (message != plat::WM_CREATE && message != plat::WM_DESTROY) {
        if (DCManager* manager = GetPDCManager())
            manager->DeleteDC();
    }
    // WM_DESTROYCLIPBOARD is sent from within the emptying of the clipboard, while it is still
    // open for the caller; the release waits for another message.
    if (message != plat::WM_DESTROYCLIPBOARD)
        ReleaseHeldClipboard();
    if (reflected)
        return answer;
    if (consumed)
        return 1;
    // The platform object's own message map comes before the class procedure, unless the
    // window went away meanwhile.
    if (FindWindow(hwnd) == window && window->GetPCWnd() != nullptr &&
        window->GetPCWnd()->OnWndMsg(message, wParam, lParam, &answer))
        return answer;
    return plat::CallWindowProc(previous, hwnd, message, wParam, lParam);
}

plat::LRESULT WinMsgRouter::RouteAccessible(plat::HWND hwnd, plat::UINT message,
                                            plat::WPARAM wParam, plat::LPARAM lParam) {
    Window* window = FindWindow(hwnd);
    // A question carries the query to fill; an action carries the item it is meant for, where
    // 0 is the first item and -1 the window itself.
    if (window == nullptr || (message == plat::WM_GETOBJECT && lParam == 0))
        return 0;
    // The window's own class answers first (a control's kind and items); the framework window
    // then fills in what it draws itself.
    const plat::WNDPROC previous = window->GetOldWindowProc();
    plat::LRESULT answer = 0;
    if (window->GetPCWnd() == nullptr ||
        !window->GetPCWnd()->OnWndMsg(message, wParam, lParam, &answer))
        answer = plat::CallWindowProc(previous, hwnd, message, wParam, lParam);
    // If the call above removed the window, only the answer of its class is left to give; the
    // pointer must not be used.
    if (FindWindow(hwnd) != window)
        return answer;
    if (message == plat::WM_GETOBJECT) {
        if (window->DescribeAccessible(*reinterpret_cast<plat::AccessibleQuery*>(lParam)))
            return 1;
        return answer;
    }
    // An action the class has already carried out must not be carried out a second time by the
    // framework window.
    if (answer != 0)
        return answer;
    return window->DoAccessibleAction(static_cast<int>(wParam), static_cast<int>(lParam)) ? 1 : 0;
}

// Finds the child a message may be reflected to. For instance, a WM_DRAWITEM from a menu has the
// identifier 0, gives null, and so reaches the window's own ProcessDrawItem through Dispatch.
plat::HWND WinMsgRouter::NotificationSender(plat::HWND hwnd, plat::UINT message,
                                            plat::WPARAM wParam, plat::LPARAM lParam) {
    switch (message) {
    case plat::WM_DRAWITEM:
    case plat::WM_NOTIFY: {
        // wParam is the sender's control identifier (0 for menus); the structure in lParam is
        // read only once a child of that identifier is known to have sent it.
        const int id = static_cast<int>(wParam & 0xFFFF);
        const plat::HWND child = id != 0 ? plat::GetDlgItem(hwnd, id) : nullptr;
        if (child == nullptr || lParam == 0)
            return nullptr;
        const plat::HWND named =
            message == plat::WM_DRAWITEM
                ? reinterpret_cast<const plat::DRAWITEMSTRUCT*>(lParam)->hwndItem
                : reinterpret_cast<const plat::NMHDR*>(lParam)->hwndFrom;
        // Identifier and handle must agree; if they name different windows the message is not
        // reflected.
        return named == child ? child : nullptr;
    }
    case plat::WM_CTLCOLOREDIT:
    case plat::WM_CTLCOLORLISTBOX:
    case plat::WM_CTLCOLORBTN:
    case plat::WM_CTLCOLORSCROLLBAR:
    case plat::WM_CTLCOLORSTATIC:
        // Colour messages carry the child's handle itself in lParam. ReflectToControl looks it up
        // in the window map, so a handle that is not entered there leads to no reflection.
        return reinterpret_cast<plat::HWND>(lParam);
    default:
        return nullptr;
    }
}

bool WinMsgRouter::ReflectToControl(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                    plat::LPARAM lParam, plat::LRESULT* answer) {
    const plat::HWND sender = NotificationSender(hwnd, message, wParam, lParam);
    if (sender == nullptr)
        return false;
    Window* control = FindWindow(sender);
    if (control == nullptr || control->GetPCWnd() == nullptr)
        return false;
    return control->GetPCWnd()->OnChildNotify(message, wParam, lParam, answer) != 0;
}

bool WinMsgRouter::PassesKeysOn(const Window& window) const {
    // A key that a pane with the keyboard (a board, a notation) leaves goes to its top-level
    // window, as it did while the keyboard stood there, which handles it or leaves it as it
    // did then: the frame's shortcuts work wherever the keyboard is in it. Controls keep their
    // keys.
    const plat::HWND hwnd = window.GetHWND();
    // Asks for a key the window did not take, for the focus on this very window, and for a child
    // window that draws itself. A top-level window fails the child test, so a key passed on to it
    // is not passed on again.
    if (hwnd == nullptr || window.TookLastKey() || plat::GetFocus() != hwnd ||
        !(plat::GetWindowStyle(hwnd) & plat::WS_CHILD) || !Window::IsOwnDrawnWindow(hwnd))
        return false;
    const plat::HWND root = plat::GetAncestor(hwnd, plat::GA_ROOT);
    return root != nullptr && root != hwnd;
}

void WinMsgRouter::PassKeyOn(const Window& window, plat::UINT message, plat::WPARAM wParam,
                             plat::LPARAM lParam) {
    // SendMessage returns only after the top-level window has dealt with the key. The answer is
    // not used: Dispatch reports the key as consumed either way.
    plat::SendMessage(plat::GetAncestor(window.GetHWND(), plat::GA_ROOT), message, wParam, lParam);
}

// Translates one message into the window's operation. True means consumed: Route answers 1 and the
// class procedure is skipped. False lets the message go on to the platform object and the previous
// procedure, even where the window has already acted on it, as with moving, sizing and mouse
// buttons.
bool WinMsgRouter::Dispatch(Window& window, plat::UINT message, plat::WPARAM wParam,
                            plat::LPARAM lParam) {
    const unsigned word = static_cast<unsigned>(wParam);
    const long value = static_cast<long>(lParam);
    if (IsInputMessage(message))
        lastInputTime = plat::GetTickCount();
    switch (message) {
    case plat::WM_MOVE:
        window.ProcessMoveMsg();
        return false;
    case plat::WM_SIZE:
        window.ProcessSizeMsg(value);
        return false;
    case plat::WM_ACTIVATE:
        if (LowWord(wParam) != 0)
            window.Activate();
        else
            window.Deactivate();
        return false;
    case plat::WM_SETFOCUS:
    case plat::WM_KILLFOCUS:
        return window.ProcessFocusMsg(message, word, value);
    case plat::WM_PAINT:
        if (window.OwnPaintingAllowed())
            window.ProcessPaint();
        return false;
    case plat::WM_CLOSE:
        // When Close answers false the message is consumed here; otherwise it goes on, and the
        // default handling of WM_CLOSE destroys the window.
        return !window.Close();
    case plat::WM_ERASEBKGND:
        return window.ProcessEraseBackground(reinterpret_cast<plat::HDC>(wParam));
    case plat::WM_SHOWWINDOW:
        window.SetVisibleFlag(wParam != 0);
        return false;
    case plat::WM_ACTIVATEAPP:
        if (LowWord(wParam) != 0)
            window.ActivateApp();
        else
            window.DeactivateApp();
        return false;
    case plat::WM_GETMINMAXINFO:
        return window.ProcessMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
    case plat::WM_DRAWITEM:
        return window.ProcessDrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    case plat::WM_NOTIFY:
        return window.ProcessNotifyMsg(word, value);
    case plat::WM_NCLBUTTONDBLCLK:
        if (wParam == plat::HTCAPTION)
            window.CaptionDClick();
        return false;
    case plat::WM_KEYDOWN: {
        const bool handled =
            window.OwnKeyInputAllowed() && window.ProcessKeyMsg(message, word, value);
        // The key goes to the window first, then to its top-level window, and only if neither way
        // applies to the global chain. A key passed on skips the chain here, because the top-level
        // window's own dispatch calls it if that window leaves the key too.
        if (!handled && PassesKeysOn(window)) {
            PassKeyOn(window, message, wParam, lParam);
            return true;
        }
        if (!handled && !keyDownChain.IsEmpty()) {
            // The handlers get the address of a copy, so what they write there does not change the
            // message, and the answer depends on the window alone.
            long keyData = value;
            keyDownChain.Call(&keyData);
        }
        return handled;
    }
    case plat::WM_KEYUP:
        if (!keyUpChain.IsEmpty()) {
            long keyData = value;
            keyUpChain.Call(&keyData);
        }
        // A key release ends here; the window's previous procedure does not see it.
        return true;
    case plat::WM_CHAR:
    case plat::WM_SYSKEYDOWN:
    case plat::WM_SYSCHAR:
        if (window.OwnKeyInputAllowed() && window.ProcessKeyMsg(message, word, value))
            return true;
        if (!PassesKeysOn(window))
            return false;
        PassKeyOn(window, message, wParam, lParam);
        return true;
    case plat::WM_SYSKEYUP:
        return window.ProcessSysKeyUp();
    case plat::WM_COMMAND: {
        // For a control's notification lParam is the control's handle. Menu commands and
        // accelerators carry 0 there, which finds no control, so the window itself takes them.
        const auto control = controlMap.find(reinterpret_cast<plat::HWND>(lParam));
        Window& target = control != controlMap.end() ? *control->second : window;
        return target.ProcessCommandMsg(word);
    }
    case plat::WM_SYSCOMMAND:
        return window.ProcessSysCommand();
    case plat::WM_HSCROLL:
    case plat::WM_VSCROLL: {
        const auto bar = scrollBarMap.find(reinterpret_cast<plat::HWND>(lParam));
        // A window's own scroll bars send a null handle and are not in the map; their messages are
        // left to the class procedure.
        if (bar == scrollBarMap.end() || g_scrollDispatch == nullptr)
            return false;
        return g_scrollDispatch(bar->second, message, word, value);
    }
    case plat::WM_MENUSELECT:
        return window.ProcessMenuSelect(word);
    case plat::WM_MOUSEMOVE: {
        long position = value;
        // The link gets a copy of the position and runs first; the window still receives the
        // original value.
        mouseMoveLink.Call(&position);
        window.ProcessMouseMove(word, value);
        return false;
    }
    case plat::WM_LBUTTONDOWN:
    case plat::WM_RBUTTONDOWN:
    case plat::WM_MBUTTONDOWN:
        window.ProcessButtonDown(message, word, value);
        return false;
    case plat::WM_LBUTTONUP:
    case plat::WM_RBUTTONUP:
    case plat::WM_MBUTTONUP:
        window.ProcessButtonUp(message, word, value);
        return false;
    case plat::WM_LBUTTONDBLCLK:
    case plat::WM_RBUTTONDBLCLK:
    case plat::WM_MBUTTONDBLCLK:
        window.ProcessDoubleClick(message, word, value);
        return false;
    case plat::WM_MOUSEWHEEL:
        return window.ProcessMouseWheel(word, value);
    case plat::WM_ENTERMENULOOP:
        window.HandleEnterMenuLoop();
        return false;
    case plat::WM_EXITMENULOOP:
        window.HandleExitMenuLoop();
        return false;
    case plat::WM_THEMECHANGED:
        return window.ProcessThemeChanged();
    default:
        return false;
    }
}

WinMsgRouter* GlGetPWinMsgRouter() {
    return g_router;
}

void GlCreateWinMsgRouter() {
    if (g_router != nullptr)
        return;
    g_router = new WinMsgRouter;
    // The window access is installed only if the device-context manager exists at this moment, so
    // that manager has to be created before the router.
    if (DCManager* manager = GetPDCManager())
        manager->SetWindowAccess(WindowAccess());
}

void GlDeleteWinMsgRouter() {
    delete g_router;
    // From here on WinProc answers 1 to each message without calling a previous procedure, so
    // windows should be removed before the router is deleted.
    g_router = nullptr;
}

void GlPushWinProcHook(WinProcHook hook) {
    if (g_router)
        g_router->PushHook(hook);
}

void GlPullWinProcHook(WinProcHook hook) {
    if (g_router)
        g_router->PullHook(hook);
}

// Handlers belong to the router's chains: one added before the router is created is not kept.
void GlAddOnKeyDownHdl(const Link& link) {
    if (g_router)
        g_router->keyDownChain.Add(link, false);
}

void GlRemoveOnKeyDownHdl(const Link& link) {
    if (g_router)
        g_router->keyDownChain.Remove(link);
}

void GlAddOnKeyUpHdl(const Link& link) {
    if (g_router)
        g_router->keyUpChain.Add(link, false);
}

void GlRemoveOnKeyUpHdl(const Link& link) {
    if (g_router)
        g_router->keyUpChain.Remove(link);
}

void GlPushKeyLinks() {
    if (!g_router)
        return;
    // Both chains are saved together, so the two stacks have the same depth and pushes can be
    // nested, each pop undoing the latest push.
    g_router->keyUpStack.push_back(g_router->keyUpChain);
    g_router->keyDownStack.push_back(g_router->keyDownChain);
    g_router->keyUpChain.Clear();
    g_router->keyDownChain.Clear();
}

void GlPopKeyLinks() {
    if (!g_router || g_router->keyDownStack.empty())
        return;
    // The saved chain replaces the current one, so handlers added since the push are dropped. With
    // nothing saved the chains stay as they are.
    g_router->keyDownChain = g_router->keyDownStack.back();
    g_router->keyDownStack.pop_back();
    if (!g_router->keyUpStack.empty()) {
        g_router->keyUpChain = g_router->keyUpStack.back();
        g_router->keyUpStack.pop_back();
    }
}

void ZWSetCWndNextFocus(plat::CWnd* window) {
    // Only notes the handle; Route sets the focus after OnProcessMsg and before the message is
    // dispatched. A later call replaces the request, and null withdraws it.
    if (g_router)
        g_router->pendingFocus = window ? window->m_hWnd : nullptr;
}
