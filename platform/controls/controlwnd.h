#pragma once
// What the platform controls share beyond commoncontrols.h: the reflected message numbers,
// the raising of notifications, and CControlWnd, the class library's object of one control
// window, whose DefWindowProc is the procedure the window had before it was subclassed (else
// the control class's own).
//
// Reflection: a control sends a notification it raises first to itself as OCM_NOTIFY (the
// class library's reflected form, which the control's object answers in its message map,
// CWnd::OnWndMsg); when that answers 0 it goes on to the parent as WM_NOTIFY.
#include "platform/controls/commoncontrols.h"
#include "platform/window/gdi.h"
#include "platform/window/window.h"

#include <string>

namespace plat {

// The reflected forms of messages a control sends to its parent.
constexpr UINT OCM__BASE = 0x2000;
constexpr UINT OCM_NOTIFY = OCM__BASE + WM_NOTIFY;
constexpr UINT OCM_DRAWITEM = OCM__BASE + WM_DRAWITEM;
constexpr UINT OCM_CTLCOLORSCROLLBAR = OCM__BASE + WM_CTLCOLORSCROLLBAR;

// Raises a notification of the control: reflected to the control first, then to its parent
// when the reflection answers 0. The block's head is filled with the control, its
// identifier and the code.
LRESULT SendControlNotify(HWND control, UINT code, NMHDR* block);

// Registers a control class by name with its procedure, once; CControlWnd::DefWindowProc of
// windows of that class calls the procedure.
void RegisterControlClass(const char* className, WNDPROC procedure);

// Subclasses the object's window: its messages reach the object's OnWndMsg first and, when the
// object leaves them, the procedure the window had; this ends with the window. False without
// a window.
bool SubclassWindowObject(CWnd& object);

// The own procedure of the window's control class for the message; the default procedure for
// a window of no registered control class.
LRESULT CallControlClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The class library's object of one control window.
class CControlWnd : public CWnd {
public:
    CControlWnd() = default;
    // Destroys the window when it still exists.
    ~CControlWnd() override;
    CControlWnd(const CControlWnd&) = delete;
    CControlWnd& operator=(const CControlWnd&) = delete;

    // Creates the window of the registered class; false when it could not be made.
    bool CreateEx(DWORD exStyle, const std::string& className, DWORD style, const RECT& rect,
                  HWND parent, UINT id);
    // Sends a message to the window; 0 without one.
    LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const;
    // The identifier the window was created with; 0 without a window.
    int GetDlgCtrlID() const { return m_hWnd ? plat::GetDlgCtrlID(m_hWnd) : 0; }
    // The handling of the message by the procedure the window had before it was subclassed,
    // else by its control class; 0 without a window.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // For an object whose window no framework window routes: the window's messages pass
    // through OnWndMsg before the procedure it had. False without a window.
    bool SubclassWindow();
};

} // namespace plat
