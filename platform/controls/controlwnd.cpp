/*
 * Routes window messages between control windows, their class library objects and their class
 * procedures. Two tables carry this: one maps class names to procedures, the other maps each
 * subclassed window to its object and former procedure. A subclassed window's message goes to the
 * object first and, if left unhandled, to the former procedure. The object's default handling
 * reads the same tables, so it continues past the object instead of re-entering it.
 */
#include "platform/controls/controlwnd.h"

#include <cctype>
#include <unordered_map>

namespace plat {

namespace {

// Lower-casing makes the lookup ignore case, as window class names do. The cast to unsigned char
// is needed because tolower is undefined for other negative values.
std::string Key(std::string name) {
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The procedures of the control classes by lower-case name.
std::unordered_map<std::string, WNDPROC>& ControlClasses() {
    static std::unordered_map<std::string, WNDPROC> classes;
    return classes;
}

// The subclassed window objects by window, with the procedure each window had before.
struct Subclassed {
    // Not owned: the object has to stay alive as long as its entry is in the table.
    CWnd* object = nullptr;
    WNDPROC previous = nullptr;
};

std::unordered_map<HWND, Subclassed>& SubclassedWindows() {
    static std::unordered_map<HWND, Subclassed> windows;
    return windows;
}

// The procedure of subclassed windows.
LRESULT SubclassedWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto found = SubclassedWindows().find(hwnd);
    if (found == SubclassedWindows().end())
        return plat::DefWindowProc(hwnd, message, wParam, lParam);
    // Copied, because the erase below, or a handler that destroys the window, would leave a
    // reference into the table dangling.
    const Subclassed entry = found->second;
    // The entry goes before the object sees WM_DESTROY; messages that follow it take the default
    // procedure above and no longer touch the object.
    if (message == WM_DESTROY)
        SubclassedWindows().erase(found);
    LRESULT result = 0;
    if (entry.object->OnWndMsg(message, wParam, lParam, &result))
        return result;
    return CallWindowProc(entry.previous, hwnd, message, wParam, lParam);
}

} // namespace

LRESULT SendControlNotify(HWND control, UINT code, NMHDR* block) {
    block->hwndFrom = control;
    block->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
    block->code = code;
    const auto parameter = reinterpret_cast<LPARAM>(block);
    // Object and parent get the same block, so what the object writes into it is visible to the
    // parent. A nonzero answer ends the matter and the parent is not told.
    const LRESULT reflected = plat::SendMessage(control, OCM_NOTIFY, block->idFrom, parameter);
    if (reflected != 0)
        return reflected;
    const HWND parent = GetParent(control);
    return parent ? plat::SendMessage(parent, WM_NOTIFY, block->idFrom, parameter) : 0;
}

void RegisterControlClass(const char* className, WNDPROC procedure) {
    if (IsClassRegistered(className))
        return;
    RegisterClass(WNDCLASS{className, procedure});
    ControlClasses()[Key(className)] = procedure;
}

bool SubclassWindowObject(CWnd& object) {
    if (object.m_hWnd == nullptr)
        return false;
    // The call installs the new procedure and returns the old one, which is kept for the messages
    // the object leaves.
    const auto previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(
        object.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassedWindowProc)));
    SubclassedWindows()[object.m_hWnd] = Subclassed{&object, previous};
    return true;
}

LRESULT CallControlClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The lookup goes by class name, so it reaches the class's own procedure even while the window
    // is subclassed.
    const auto found = ControlClasses().find(Key(GetClassName(hwnd)));
    if (found == ControlClasses().end())
        return plat::DefWindowProc(hwnd, message, wParam, lParam);
    return CallWindowProc(found->second, hwnd, message, wParam, lParam);
}

bool CControlWnd::SubclassWindow() {
    return SubclassWindowObject(*this);
}

CControlWnd::~CControlWnd() {
    // The window may already be gone, for instance along with its parent. Destroying a subclassed
    // window here also sends WM_DESTROY, which removes its table entry before the object's memory
    // is released.
    if (m_hWnd != nullptr && IsWindow(m_hWnd))
        DestroyWindow(m_hWnd);
}

bool CControlWnd::CreateEx(DWORD exStyle, const std::string& className, DWORD style,
                           const RECT& rect, HWND parent, UINT id) {
    // The rectangle's edges become a size: left 10 and right 110 give a width of 100. Creating
    // does not subclass; that takes a separate call.
    m_hWnd = CreateWindowEx(exStyle, className, std::string(), style, rect.left, rect.top,
                            rect.right - rect.left, rect.bottom - rect.top, parent, id);
    return m_hWnd != nullptr;
}

LRESULT CControlWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    // The qualifier is needed, as the member of the same name hides the free function.
    return m_hWnd ? plat::SendMessage(m_hWnd, message, wParam, lParam) : 0;
}

// A subclassed window's default is the procedure it had before (a button's own releases its
// mouse capture, for instance); any other window's is its control class's.
LRESULT CControlWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_hWnd)
        return 0;
    const auto found = SubclassedWindows().find(m_hWnd);
    if (found != SubclassedWindows().end() && found->second.previous)
        return CallWindowProc(found->second.previous, m_hWnd, message, wParam, lParam);
    return CallControlClassProc(m_hWnd, message, wParam, lParam);
}

} // namespace plat
