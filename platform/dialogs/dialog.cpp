#include "platform/dialogs/dialog.h"

#include "platform/controls/buttoncontrol.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/datetimepickcontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/controls/listviewcontrol.h"
#include "platform/controls/progresscontrol.h"
#include "platform/controls/spincontrol.h"
#include "platform/controls/staticcontrol.h"
#include "platform/controls/tabcontrol.h"
#include "platform/controls/trackbarcontrol.h"
#include "platform/controls/treeviewcontrol.h"
#include "platform/window/screen.h"
#include "platform/window/syscolor.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <vector>

namespace plat {

namespace {

// How many times the running modal dialogs were asked to end: a dialog ends when the count
// changes while it runs.
std::atomic<unsigned> modalEndRequests{0};

// The dialog whose window is being made: its first messages arrive before the window's
// word can name the object.
thread_local CDialog* DialogBeingCreated = nullptr;

bool DialogIsDescendant(HWND ancestor, HWND hwnd) {
    for (HWND at = hwnd; at; at = GetParent(at))
        if (at == ancestor)
            return true;
    return false;
}

bool DialogHasClass(HWND hwnd, const char* className) {
    const std::string name = GetClassName(hwnd);
    return name.size() == std::strlen(className) &&
           std::equal(name.begin(), name.end(), className, [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool DialogIsPushButton(HWND hwnd) {
    if (!DialogHasClass(hwnd, WC_BUTTON))
        return false;
    const DWORD kind = GetWindowStyle(hwnd) & BS_TYPEMASK;
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_OWNERDRAW;
}

bool DialogWantsReturn(HWND hwnd) {
    return DialogHasClass(hwnd, WC_EDIT) &&
           (GetWindowStyle(hwnd) & (ES_MULTILINE | ES_WANTRETURN)) ==
               (ES_MULTILINE | ES_WANTRETURN);
}

// The letter a text marks with '&' ("&&" is a plain ampersand); 0 when none.
char DialogMnemonic(const std::string& text) {
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != '&')
            continue;
        if (text[at + 1] != '&')
            return static_cast<char>(std::tolower(static_cast<unsigned char>(text[at + 1])));
        ++at;
    }
    return 0;
}

// Whether the control itself is shown and takes input (the dialog may still be hidden).
bool DialogControlUsable(HWND control) {
    return (GetWindowStyle(control) & WS_VISIBLE) && IsWindowEnabled(control);
}

std::vector<HWND> DialogChildren(HWND dialog) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

// The dialog's first text field that the tab key reaches; null when it has none.
HWND DialogFirstTextField(HWND dialog) {
    for (const HWND child : DialogChildren(dialog))
        if ((GetWindowStyle(child) & WS_TABSTOP) && DialogControlUsable(child) &&
            DialogHasClass(child, WC_EDIT))
            return child;
    return nullptr;
}

// A whole number with an optional sign and surrounding spaces; false for anything else or
// a number beyond int.
bool DialogParseInt(const std::string& text, int& value) {
    std::size_t at = text.find_first_not_of(' ');
    const std::size_t end = text.find_last_not_of(' ');
    if (at == std::string::npos)
        return false;
    const bool negative = text[at] == '-';
    if (text[at] == '-' || text[at] == '+')
        ++at;
    if (at > end)
        return false;
    long long number = 0;
    for (; at <= end; ++at) {
        if (!std::isdigit(static_cast<unsigned char>(text[at])))
            return false;
        number = number * 10 + (text[at] - '0');
        if (number > 2147483648LL)
            return false;
    }
    number = negative ? -number : number;
    if (number > 2147483647LL)
        return false;
    value = static_cast<int>(number);
    return true;
}

UINT DialogColorKind(UINT message) {
    switch (message) {
    case WM_CTLCOLOREDIT:
        return CTLCOLOR_EDIT;
    case WM_CTLCOLORLISTBOX:
        return CTLCOLOR_LISTBOX;
    case WM_CTLCOLORBTN:
        return CTLCOLOR_BTN;
    case WM_CTLCOLORSCROLLBAR:
        return CTLCOLOR_SCROLLBAR;
    default:
        return CTLCOLOR_STATIC;
    }
}

} // namespace

void RegisterDialogClass() {
    RegisterButtonClass();
    RegisterEditClass();
    RegisterDateTimePickClass();
    RegisterStaticClass();
    RegisterComboBoxClass();
    RegisterListBoxClass();
    RegisterTabControlClass();
    RegisterTreeViewClass();
    RegisterListViewClass();
    RegisterTrackBarClass();
    RegisterSpinClass();
    RegisterProgressClass();
    if (!IsClassRegistered(WC_DIALOG))
        RegisterClass(WNDCLASS{WC_DIALOG, &CDialog::Procedure});
}

// ---- Data exchange ----

HWND CDataExchange::PrepareCtrl(int id) {
    const HWND control = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
    if (!control)
        m_bFailed = true;
    m_hLastControl = control;
    return control;
}

void CDataExchange::Fail() {
    m_bFailed = true;
    if (m_hLastControl)
        SetFocus(m_hLastControl);
}

void DDX_Text(CDataExchange* exchange, int id, std::string& value) {
    if (exchange->m_bFailed)
        return;
    const HWND control = exchange->PrepareCtrl(id);
    if (!control)
        return;
    if (exchange->m_bSaveAndValidate)
        value = GetWindowText(control);
    else
        SetWindowText(control, value);
}

void DDX_Text(CDataExchange* exchange, int id, int& value) {
    if (exchange->m_bFailed)
        return;
    const HWND control = exchange->PrepareCtrl(id);
    if (!control)
        return;
    if (!exchange->m_bSaveAndValidate) {
        SetWindowText(control, std::to_string(value));
        return;
    }
    int read = 0;
    if (DialogParseInt(GetWindowText(control), read))
        value = read;
    else
        exchange->Fail();
}

void DDX_Check(CDataExchange* exchange, int id, int& value) {
    if (exchange->m_bFailed)
        return;
    const HWND control = exchange->PrepareCtrl(id);
    if (!control)
        return;
    if (exchange->m_bSaveAndValidate)
        value = static_cast<int>(SendMessage(control, BM_GETCHECK, 0, 0));
    else
        SendMessage(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_LBIndex(CDataExchange* exchange, int id, int& index) {
    if (exchange->m_bFailed)
        return;
    const HWND control = exchange->PrepareCtrl(id);
    if (!control)
        return;
    if (exchange->m_bSaveAndValidate)
        index = static_cast<int>(SendMessage(control, LB_GETCURSEL, 0, 0));
    else
        SendMessage(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDV_MinMaxInt(CDataExchange* exchange, int value, int low, int high) {
    if (exchange->m_bFailed || !exchange->m_bSaveAndValidate)
        return;
    if (value < low || value > high)
        exchange->Fail();
}

// ---- The dialog ----

CDialog::CDialog(UINT templateId, CWnd* parent) : m_parent(parent), m_templateId(templateId) {}

CDialog::~CDialog() {
    if (m_hWnd)
        DestroyWindow(m_hWnd);
}

BOOL CDialog::Create(UINT templateId, CWnd* parent, bool visible) {
    DialogTemplate description;
    if (!LoadDialogTemplate(templateId, &description))
        return 0;
    m_templateId = templateId;
    return CreateIndirect(description, parent, visible);
}

BOOL CDialog::CreateIndirect(const DialogTemplate& description, CWnd* parent, bool visible) {
    SetTemplate(description);
    m_modalRunning = false;
    return MakeWindow(parent, visible);
}

LONG_PTR CDialog::DoModal() {
    if (!m_hasTemplate) {
        if (!LoadDialogTemplate(m_templateId, &m_template))
            return -1;
        m_hasTemplate = true;
    }
    // A window that still holds the mouse (a button whose click opens the dialog) would take
    // every click meant for the dialog: a modal dialog cancels the capture, as on Windows.
    if (GetCapture())
        ReleaseCapture();
    // The owner's top-level window is disabled, as on Windows, whatever child window (a pane,
    // a button) was named as the owner.
    const HWND owner = m_parent ? GetAncestor(m_parent->m_hWnd, GA_ROOT) : nullptr;
    const bool ownerEnabled = owner && IsWindowEnabled(owner);
    if (ownerEnabled)
        EnableWindow(owner, 0);
    m_modalResult = -1;
    m_modalRunning = true; // EndDialog in OnInitDialog already ends the loop
    const unsigned endRequestsBefore = modalEndRequests.load();
    if (!MakeWindow(m_parent, false)) {
        m_modalRunning = false;
        if (ownerEnabled)
            EnableWindow(owner, 1);
        return -1;
    }
    // The dialog takes the keyboard from its owner: one that placed the focus on none of its
    // controls passes it to its first text field (WM_SETFOCUS) or keeps it itself.
    if (m_modalRunning && m_hWnd && !DialogIsDescendant(m_hWnd, GetFocus()))
        SetFocus(m_hWnd);
    if (m_modalRunning && m_hWnd)
        ShowWindow(m_hWnd, SW_SHOW);
    MSG msg;
    while (m_modalRunning && m_hWnd) {
        if (modalEndRequests.load() != endRequestsBefore) {
            m_modalResult = IDCANCEL;
            break;
        }
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            // The program ends: so does the dialog, and the outer loop sees the quit too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            m_modalResult = IDCANCEL;
            break;
        }
        if (!PreTranslateMessage(&msg) && !IsDialogMessage(&msg))
            DispatchMessage(&msg);
    }
    m_modalRunning = false;
    if (ownerEnabled)
        EnableWindow(owner, 1);
    if (m_hWnd)
        DestroyWindow(m_hWnd);
    return m_modalResult;
}

void EndRunningModalDialogs() {
    ++modalEndRequests;
}

void CDialog::EndDialog(int result) {
    m_modalResult = result;
    if (m_modalRunning) {
        m_modalRunning = false;
        if (m_hWnd)
            PostMessage(m_hWnd, WM_NULL, 0, 0); // wakes a loop waiting for a message
        return;
    }
    if (m_hWnd)
        DestroyWindow(m_hWnd);
}

bool CDialog::MakeWindow(CWnd* parent, bool visible) {
    RegisterDialogClass();
    if (m_hWnd)
        return false;
    m_parent = parent;
    // A description with WS_CHILD makes a dialog inside its parent (a page of a tab control).
    const bool child = (m_template.style & WS_CHILD) && parent && parent->m_hWnd;
    const DWORD style =
        child ? WS_CHILD : WS_CAPTION | WS_SYSMENU | (m_template.style & WS_THICKFRAME);
    // A top-level dialog shows on the screen as a dialog: its title bar offers only to close.
    const DWORD exStyle = child ? 0 : WS_EX_DLGMODALFRAME;
    DialogBeingCreated = this;
    // A top-level dialog is owned by its parent's window: turning to it is turning to that one.
    const HWND owner = parent && IsWindow(parent->m_hWnd) ? parent->m_hWnd : nullptr;
    const HWND hwnd = CreateWindowEx(exStyle, WC_DIALOG, m_template.caption, style, 0, 0, 100, 100,
                                     child ? parent->m_hWnd : owner, 0);
    DialogBeingCreated = nullptr;
    if (!hwnd)
        return false;
    m_hWnd = hwnd;
    LOGFONT description;
    description.lfHeight = -((m_template.pointSize * 96 + 36) / 72);
    description.lfWeight = FW_NORMAL;
    std::strncpy(description.lfFaceName, m_template.faceName.c_str(), LF_FACESIZE - 1);
    m_font = CreateFontIndirect(&description);
    const HDC dc = GetDC(hwnd);
    const HGDIOBJ oldFont = SelectObject(dc, m_font);
    SIZE alphabet{};
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    GetTextExtentPoint32A(dc, letters, 52, &alphabet);
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, oldFont);
    ReleaseDC(hwnd, dc);
    m_baseX = std::max(1, static_cast<int>((alphabet.cx / 26 + 1) / 2));
    m_baseY = std::max(1, static_cast<int>(metrics.tmHeight));
    RECT client{0, 0, m_template.cx, m_template.cy};
    MapDialogRect(&client);
    RECT outer = client;
    AdjustWindowRectEx(&outer, style, 0, exStyle);
    MoveWindow(hwnd, 0, 0, outer.right - outer.left, outer.bottom - outer.top, 0);
    MakeControls();
    HWND first = TabStopAfter(nullptr, false);
    if (SendMessage(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0) && m_hWnd) {
        first = TabStopAfter(nullptr, false);
        if (first)
            SetFocus(first);
    }
    if (!m_hWnd)
        return false;
    // A dialog that placed itself while it initialised (away from the corner it was made at)
    // keeps its place; the others stand in the middle of their owner or of the screen.
    RECT placed;
    GetWindowRect(m_hWnd, &placed);
    if (!child && placed.left == 0 && placed.top == 0)
        CenterWindow();
    if (visible)
        ShowWindow(m_hWnd, SW_SHOW);
    return true;
}

void CDialog::MakeControls() {
    for (const DialogItemTemplate& item : m_template.items) {
        RECT rect{item.x, item.y, item.x + item.cx, item.y + item.cy};
        MapDialogRect(&rect);
        const HWND control =
            CreateWindowEx(0, item.className, item.text, WS_CHILD | WS_VISIBLE | item.style,
                           rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                           m_hWnd, static_cast<UINT>(item.id & 0xFFFF));
        if (!control)
            continue;
        SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), 0);
        if (item.style & WS_DISABLED)
            EnableWindow(control, 0);
        if (DialogHasClass(control, WC_BUTTON) && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            m_defId = static_cast<UINT>(item.id);
    }
}

void CDialog::Destroyed() {
    SetWindowLongPtr(m_hWnd, GWLP_USERDATA, 0);
    m_hWnd = nullptr;
    m_modalRunning = false;
    DeleteObject(m_font);
    m_font = nullptr;
    PostNcDestroy(); // may delete the object: nothing after it
}

LRESULT CDialog::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* dialog = reinterpret_cast<CDialog*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (!dialog && DialogBeingCreated) {
        dialog = DialogBeingCreated;
        dialog->m_hWnd = hwnd;
        SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(dialog));
    }
    if (!dialog)
        return DefWindowProc(hwnd, message, wParam, lParam);
    if (message == WM_DESTROY) {
        dialog->WindowProc(message, wParam, lParam);
        dialog->Destroyed();
        return 0;
    }
    return dialog->WindowProc(message, wParam, lParam);
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, &result))
        return result;
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_COMMAND:
        OnCommand(wParam, lParam);
        return 0;
    case WM_CLOSE:
        SendMessage(m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(IDCANCEL)));
        return 0;
    case WM_NOTIFY:
        return OnNotify(wParam, lParam, &result) ? result : 0;
    case WM_SETFOCUS:
        // The focus given to a dialog (a tab page the dialog shows, say) goes on to its first
        // text field, so that what the user types lands there. A dialog without one keeps the
        // focus: Return then still reaches its default button, not a button that had it.
        GotoDlgCtrl(DialogFirstTextField(m_hWnd));
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(OnCtlColor(reinterpret_cast<HDC>(wParam),
                                                    reinterpret_cast<HWND>(lParam),
                                                    DialogColorKind(message)));
    case WM_ERASEBKGND: {
        const auto dc = reinterpret_cast<HDC>(wParam);
        RECT client;
        GetClientRect(m_hWnd, &client);
        const HBRUSH own = OnCtlColor(dc, m_hWnd, CTLCOLOR_DLG);
        const HBRUSH brush = own ? own : CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        FillRect(dc, client, brush);
        if (!own)
            DeleteObject(brush);
        return 1;
    }
    case DM_GETDEFID:
        return MAKELPARAM(GetDefID(), static_cast<unsigned>(DC_HASDEFID));
    case DM_SETDEFID:
        SetDefID(static_cast<UINT>(wParam));
        return 1;
    case WM_NEXTDLGCTL:
        if (lParam)
            GotoDlgCtrl(reinterpret_cast<HWND>(wParam));
        else
            GotoDlgCtrl(TabStopAfter(GetFocus(), wParam != 0));
        return 0;
    default:
        return DefWindowProc(m_hWnd, message, wParam, lParam);
    }
}

BOOL CDialog::OnInitDialog() {
    UpdateData(0);
    return 1;
}

void CDialog::OnOK() {
    if (UpdateData(1))
        EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM) {
    if (((wParam >> 16) & 0xFFFF) != BN_CLICKED)
        return 0;
    switch (wParam & 0xFFFF) {
    case IDOK:
        OnOK();
        return 1;
    case IDCANCEL:
        OnCancel();
        return 1;
    default:
        return 0;
    }
}

BOOL CDialog::OnNotify(WPARAM, LPARAM, LRESULT*) {
    return 0;
}

HBRUSH CDialog::OnCtlColor(HDC, HWND, UINT) {
    return nullptr;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return !exchange.m_bFailed;
}

HWND CDialog::GetDlgItem(int id) const {
    return m_hWnd ? plat::GetDlgItem(m_hWnd, id) : nullptr;
}

void CDialog::SetDlgItemText(int id, const std::string& text) {
    if (const HWND control = GetDlgItem(id))
        SetWindowText(control, text);
}

std::string CDialog::GetDlgItemText(int id) const {
    const HWND control = GetDlgItem(id);
    return control ? GetWindowText(control) : std::string();
}

HWND CDialog::TabStopAfter(HWND from, bool backwards) const {
    const std::vector<HWND> children = DialogChildren(m_hWnd);
    const std::size_t count = children.size();
    if (count == 0)
        return nullptr;
    // The control holding the focus (it may sit inside one, like a combo box's edit field).
    std::size_t current = backwards ? 0 : count - 1;
    for (std::size_t at = 0; at < count; ++at)
        if (from && DialogIsDescendant(children[at], from))
            current = at;
    const bool found = from && DialogIsDescendant(children[current], from);
    if (!found && backwards)
        current = 0; // the search below starts at the last child
    for (std::size_t step = 1; step <= count; ++step) {
        const std::size_t at =
            backwards ? (current + count - step) % count : (current + step) % count;
        const HWND child = children[at];
        if ((GetWindowStyle(child) & WS_TABSTOP) && DialogControlUsable(child))
            return child;
    }
    return nullptr;
}

void CDialog::NextDlgCtrl() {
    GotoDlgCtrl(TabStopAfter(GetFocus(), false));
}

void CDialog::PrevDlgCtrl() {
    GotoDlgCtrl(TabStopAfter(GetFocus(), true));
}

void CDialog::GotoDlgCtrl(HWND control) {
    if (!control)
        return;
    SetFocus(control);
    if (DialogHasClass(control, WC_EDIT))
        SendMessage(control, EM_SETSEL, 0, static_cast<LPARAM>(-1));
}

UINT CDialog::GetDefID() const {
    return m_defId ? m_defId : static_cast<UINT>(IDOK);
}

void CDialog::SetDefID(UINT id) {
    const HWND before = GetDlgItem(static_cast<int>(GetDefID()));
    if (before && DialogHasClass(before, WC_BUTTON) &&
        (GetWindowStyle(before) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
        SendMessage(before, BM_SETSTYLE, BS_PUSHBUTTON, 1);
    m_defId = id;
    const HWND after = GetDlgItem(static_cast<int>(id));
    if (after && DialogHasClass(after, WC_BUTTON) &&
        (GetWindowStyle(after) & BS_TYPEMASK) == BS_PUSHBUTTON)
        SendMessage(after, BM_SETSTYLE, BS_DEFPUSHBUTTON, 1);
}

void CDialog::CenterWindow(HWND over) {
    if (!over && m_parent)
        over = m_parent->m_hWnd;
    if (!m_hWnd)
        return;
    // Without an owner the dialog stands in the middle of the screen's work area, not at the
    // place its window was made.
    RECT outer;
    if (over && IsWindow(over))
        GetWindowRect(over, &outer);
    else if (!SystemParametersInfo(SPI_GETWORKAREA, 0, &outer, 0))
        return;
    RECT own;
    GetWindowRect(m_hWnd, &own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    const int x = outer.left + (outer.right - outer.left - width) / 2;
    const int y = outer.top + (outer.bottom - outer.top - height) / 2;
    SetWindowPos(m_hWnd, HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDialog::MapDialogRect(RECT* rect) const {
    if (!rect)
        return;
    rect->left = rect->left * m_baseX / 4;
    rect->right = rect->right * m_baseX / 4;
    rect->top = rect->top * m_baseY / 8;
    rect->bottom = rect->bottom * m_baseY / 8;
}

void CDialog::ClickButton(HWND button) {
    if (button && IsWindowEnabled(button))
        SendMessage(button, BM_CLICK, 0, 0);
}

bool CDialog::PressReturn(HWND focus) {
    if (focus && DialogIsPushButton(focus)) {
        ClickButton(focus);
        return true;
    }
    const UINT id = GetDefID();
    const HWND button = GetDlgItem(static_cast<int>(id));
    if (button && !IsWindowEnabled(button))
        return true;
    SendMessage(m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    return true;
}

bool CDialog::PressMnemonic(char letter) {
    letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    for (const HWND child : DialogChildren(m_hWnd)) {
        if (!DialogControlUsable(child) || DialogMnemonic(GetWindowText(child)) != letter)
            continue;
        const bool button = DialogHasClass(child, WC_BUTTON);
        if (button && (GetWindowStyle(child) & BS_TYPEMASK) != BS_GROUPBOX) {
            SetFocus(child);
            ClickButton(child);
        } else {
            // A label or group box hands the focus to the control after it.
            for (HWND next = GetWindow(child, GW_HWNDNEXT); next;
                 next = GetWindow(next, GW_HWNDNEXT))
                if ((GetWindowStyle(next) & WS_TABSTOP) && DialogControlUsable(next)) {
                    GotoDlgCtrl(next);
                    break;
                }
        }
        return true;
    }
    return false;
}

BOOL CDialog::IsDialogMessage(MSG* msg) {
    if (!msg || !m_hWnd || !DialogIsDescendant(m_hWnd, msg->hwnd))
        return 0;
    const HWND focus = GetFocus();
    const bool keyOrCharacter = msg->message == WM_KEYDOWN || msg->message == WM_CHAR;
    if (keyOrCharacter && focus &&
        (SendMessage(focus, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg)) &
         DLGC_WANTALLKEYS))
        return 0;
    switch (msg->message) {
    case WM_KEYDOWN:
        switch (msg->wParam) {
        case VK_TAB:
            GotoDlgCtrl(TabStopAfter(focus, GetKeyState(static_cast<int>(VK_SHIFT)) < 0));
            return 1;
        case VK_RETURN:
            return DialogWantsReturn(focus) ? 0 : PressReturn(focus);
        case VK_ESCAPE:
            SendMessage(m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(IDCANCEL)));
            return 1;
        default:
            return 0;
        }
    case WM_CHAR:
        if (msg->wParam == '\t' || msg->wParam == 0x1B)
            return 1;
        if (msg->wParam == '\r')
            return !DialogWantsReturn(focus);
        // Outside text fields a plain letter works as its mnemonic.
        if (focus && DialogIsPushButton(focus) && msg->wParam < 0x80 &&
            std::isalnum(static_cast<int>(msg->wParam)))
            return PressMnemonic(static_cast<char>(msg->wParam));
        return 0;
    case WM_SYSCHAR:
        return msg->wParam < 0x80 && PressMnemonic(static_cast<char>(msg->wParam));
    default:
        return 0;
    }
}

} // namespace plat
