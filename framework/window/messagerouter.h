#pragma once
// The message router: the one window procedure of every routed Window. Hooks see each
// message first; then the message becomes a call of the window's virtual operation, and it
// goes on to the window's previous procedure unless the window handled it. The router also
// keeps the maps from platform handles to windows, controls and scroll bars, the global key
// handler chains and the time of the last user input.
#include "framework/base/link.h"
#include "platform/window/window.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class ScrollBar;
class Window;

// A window-procedure hook: non-zero when it consumed the message.
using WinProcHook = int (*)(plat::HWND, unsigned, unsigned, long);
// How a scroll message reaches a scroll bar (ScrollBar::ProcessScroll); true when handled.
using ScrollBarDispatch = bool (*)(ScrollBar*, unsigned message, unsigned wParam, long lParam);

class WinMsgRouter {
public:
    // Empty maps and chains; the last input time is now.
    WinMsgRouter();
    // Frees the maps and chains; the windows in them are not touched.
    ~WinMsgRouter();
    WinMsgRouter(const WinMsgRouter&) = delete;
    WinMsgRouter& operator=(const WinMsgRouter&) = delete;

    // Enters the window (it has a platform window) and subclasses its procedure.
    void InsertWindow(Window* window);
    // Removes the window and gives its platform window the previous procedure back.
    void RemoveWindow(Window* window);
    // The window of a handle; null when none.
    Window* FindWindow(plat::HWND hwnd) const;
    // Enters / removes a control (a Window) by its platform handle; command notifications
    // from that handle go to the control.
    void InsertControl(plat::HWND hwnd, Window* control);
    void RemoveControl(plat::HWND hwnd);
    // Enters / removes a scroll bar by its platform handle.
    void InsertScrollBar(plat::HWND hwnd, ScrollBar* scrollBar);
    void RemoveScrollBar(plat::HWND hwnd);
    // Sets how scroll messages reach scroll bars; the scroll bars install it.
    static void SetScrollBarDispatch(ScrollBarDispatch dispatch);

    // Appends a hook when fewer than 20 are pushed.
    void PushHook(WinProcHook hook);
    // Removes the first entry equal to the hook.
    void PullHook(WinProcHook hook);

    // The window procedure of every routed window.
    static plat::LRESULT WinProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                 plat::LPARAM lParam);

    // Message time of the last keyboard, mouse-move, wheel or scroll message.
    std::uint32_t lastInputTime = 0;
    // Called with a pointer to the position word before each mouse move.
    Link mouseMoveLink;

private:
    friend void GlAddOnKeyDownHdl(const Link&);
    friend void GlRemoveOnKeyDownHdl(const Link&);
    friend void GlAddOnKeyUpHdl(const Link&);
    friend void GlRemoveOnKeyUpHdl(const Link&);
    friend void GlPushKeyLinks();
    friend void GlPopKeyLinks();
    friend void ZWSetCWndNextFocus(plat::CWnd*);

    plat::LRESULT Route(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                        plat::LPARAM lParam);
    // A screen reader's question (WM_GETOBJECT) or action (WM_ACCESSIBLEACTION): the window's
    // own class, then the framework window.
    plat::LRESULT RouteAccessible(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                  plat::LPARAM lParam);
    // Whether a key the window leaves goes on to its top-level window, and sends it there.
    bool PassesKeysOn(const Window& window) const;
    static void PassKeyOn(const Window& window, plat::UINT message, plat::WPARAM wParam,
                          plat::LPARAM lParam);
    bool Dispatch(Window& window, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
    bool RunHooks(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
    // The child of the window that sent an owner-draw, notify or colour message; null for other
    // messages.
    static plat::HWND NotificationSender(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                         plat::LPARAM lParam);
    // Hands such a message back to the sending control's platform object (as the class
    // library reflects it); true with the answer when that object handled it.
    bool ReflectToControl(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                          plat::LPARAM lParam, plat::LRESULT* answer);

    static constexpr int MaxHooks = 20;
    std::unordered_map<plat::HWND, Window*> windowMap;
    std::unordered_map<plat::HWND, ScrollBar*> scrollBarMap;
    std::unordered_map<plat::HWND, Window*> controlMap;
    std::vector<WinProcHook> hooks;
    plat::HWND pendingFocus = nullptr;
    HdlChain keyDownChain;
    HdlChain keyUpChain;
    std::vector<HdlChain> keyDownStack;
    std::vector<HdlChain> keyUpStack;
};

// The router; null before library start and after library end.
WinMsgRouter* GlGetPWinMsgRouter();
// Creates the router at library start (a second call does nothing) and installs the window
// access of the device-context manager.
void GlCreateWinMsgRouter();
// Destroys the router at library end.
void GlDeleteWinMsgRouter();
// Appends a window-procedure hook (at most 20).
void GlPushWinProcHook(WinProcHook hook);
// Removes the first copy of the hook.
void GlPullWinProcHook(WinProcHook hook);
// Adds / removes a global key-down or key-up handler.
void GlAddOnKeyDownHdl(const Link& link);
void GlRemoveOnKeyDownHdl(const Link& link);
void GlAddOnKeyUpHdl(const Link& link);
void GlRemoveOnKeyUpHdl(const Link& link);
// Saves both key chains and empties them.
void GlPushKeyLinks();
// Restores both key chains saved last.
void GlPopKeyLinks();
// Gives the window the focus while the next routed message is processed.
void ZWSetCWndNextFocus(plat::CWnd* window);
