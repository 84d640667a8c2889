#pragma once
// The platform's dialog (window class "#32770") and the class library's CDialog: a top-level
// window built from a dialog description (dialogtemplate.h) out of the layer's own controls.
//
// - DoModal shows the dialog and runs a nested message loop, with the owner disabled, until
//   EndDialog; it answers EndDialog's result. Create makes a modeless dialog.
// - The dialog sends its object WM_INITDIALOG once its controls exist (OnInitDialog), turns
//   clicks of the buttons IDOK and IDCANCEL and WM_CLOSE into OnOK and OnCancel, and passes
//   the colour requests of its controls (WM_CTLCOLOR*) to OnCtlColor.
// - IsDialogMessage gives the keyboard its dialog meaning: Tab and Shift+Tab move the focus
//   over the WS_TABSTOP controls, Enter clicks the focused push button or else the default
//   one, Escape cancels, and Alt with a letter (or the letter alone outside edit fields)
//   clicks or focuses the control whose text marks that letter with '&'. A control whose
//   WM_GETDLGCODE answer holds DLGC_WANTALLKEYS gets every key and character itself.
// - UpdateData runs DoDataExchange: texts, numbers, checks and list selections move between
//   the controls and the object's members (DDX_ functions).
#include "platform/dialogs/dialogtemplate.h"
#include "platform/system/uiservice.h"
#include "platform/window/gdiobject.h"
#include "platform/window/window.h"

#include <string>

namespace plat {

// The class name of dialog windows.
inline constexpr const char* WC_DIALOG = "#32770";

// Window styles of dialog controls.
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_DISABLED = 0x08000000;
// The dialog style that says its description carries a font.
constexpr DWORD DS_SETFONT = 0x40;

// Dialog messages.
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_NEXTDLGCTL = 0x0028;
// Asked of the focused control before a key takes its dialog meaning (wParam the key, lParam
// the message); the answer's DLGC_WANTALLKEYS keeps the key for the control.
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
// The high word DM_GETDEFID answers with the identifier.
constexpr LRESULT DC_HASDEFID = 0x534B;
// Virtual keys the dialog keyboard uses.
constexpr WPARAM VK_TAB = 0x09;
constexpr WPARAM VK_SPACE = 0x20;

// Standard command identifiers of dialog buttons and the answers of DoModal: IDOK to IDNO
// are the message-box answers (uiservice.h), and Help.
constexpr int IDHELP = 9;

// Control kinds OnCtlColor is asked for.
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_LISTBOX = 2;
constexpr UINT CTLCOLOR_BTN = 3;
constexpr UINT CTLCOLOR_DLG = 4;
constexpr UINT CTLCOLOR_SCROLLBAR = 5;
constexpr UINT CTLCOLOR_STATIC = 6;

// Registers the dialog class and the classes of the controls descriptions name (once).
void RegisterDialogClass();

class CDialog;

// The direction and state of one data exchange.
class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
    // The control's window; marks the exchange failed when the dialog lacks it.
    HWND PrepareCtrl(int id);
    // Marks the exchange failed and puts the focus on the last prepared control.
    void Fail();

    BOOL m_bSaveAndValidate; // true: controls to members; false: members to controls
    CDialog* m_pDlgWnd;
    bool m_bFailed = false;
    HWND m_hLastControl = nullptr;
};

// Text of an edit (or any) control.
void DDX_Text(CDataExchange* exchange, int id, std::string& value);
// A whole number in an edit control; saving fails on anything but an optional sign and digits.
void DDX_Text(CDataExchange* exchange, int id, int& value);
// The check state of a check box or radio button (BST_).
void DDX_Check(CDataExchange* exchange, int id, int& value);
// The selected line of a list box (-1: none).
void DDX_LBIndex(CDataExchange* exchange, int id, int& index);
// Fails the exchange when saving a number outside [low, high].
void DDV_MinMaxInt(CDataExchange* exchange, int value, int low, int high);

// The class library's dialog object.
// Ends every modal dialog running now as if it was cancelled (IDCANCEL, the controls' data not
// taken), from any thread: a program asked to end (a termination signal) gets back to its main
// loop even while a dialog or message box waits for the user. The caller wakes the dialogs'
// thread (a message posted to it). Dialogs begun later run as usual.
void EndRunningModalDialogs();

class CDialog : public CWnd {
public:
    CDialog() = default;
    // A dialog of the description "dialogs/<templateId>.dlg" over the parent.
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    // Destroys the window when it still exists.
    ~CDialog() override;
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Replaces the description (one not read from the resource folder).
    void SetTemplate(const DialogTemplate& description) {
        m_template = description;
        m_hasTemplate = true;
    }
    const DialogTemplate& GetTemplate() const { return m_template; }
    // Makes a modeless dialog of the description, shown unless hidden is asked; false when
    // the description is missing or the window could not be made.
    BOOL Create(UINT templateId, CWnd* parent = nullptr, bool visible = true);
    BOOL CreateIndirect(const DialogTemplate& description, CWnd* parent = nullptr,
                        bool visible = true);
    // Shows the dialog modally over the owner and answers EndDialog's result; -1 when the
    // dialog could not be made. A WM_QUIT taken meanwhile ends the dialog (IDCANCEL) and is
    // posted again for the outer loop.
    virtual LONG_PTR DoModal();
    // Ends the dialog with the result: a modal dialog's loop ends, a modeless one is
    // destroyed.
    void EndDialog(int result);
    // Whether the dialog runs modally now.
    bool IsModal() const { return m_modalRunning; }

    // Handlers of the dialog's messages.
    // Once the controls exist: fills them from the members; true lets the dialog put the
    // focus on its first tab stop.
    virtual BOOL OnInitDialog();
    // The OK button: takes the controls into the members and ends with IDOK when they are
    // valid.
    virtual void OnOK();
    // The Cancel button, Escape and closing: ends with IDCANCEL.
    virtual void OnCancel();
    // A command of a control or menu that is not OK or Cancel; true when handled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // A WM_NOTIFY of a control; true (with the answer) when handled.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // The background brush of a control (or the dialog, CTLCOLOR_DLG); null: the default.
    virtual HBRUSH OnCtlColor(HDC dc, HWND control, UINT kind);
    // The members to exchange with the controls.
    virtual void DoDataExchange(CDataExchange* exchange);
    // After the window is gone; a modeless dialog that deletes itself does so here.
    virtual void PostNcDestroy() {}
    // Every message of the dialog passes here first; the default handles the dialog's own.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The procedure of the dialog class: hands each message to the window's object.
    static LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // Moves data between controls and members; false when saving failed validation.
    BOOL UpdateData(BOOL saveAndValidate = 1);
    // Gives the keyboard message its dialog meaning; true when it was used up.
    BOOL IsDialogMessage(MSG* msg);
    // Every message of a modal dialog's loop passes here before its dialog meaning; true when
    // it was used up. A dialog may also turn the message to another of its windows.
    virtual BOOL PreTranslateMessage(MSG*) { return 0; }
    // The child with the identifier; null when none.
    HWND GetDlgItem(int id) const;
    // Sets and reads a control's text.
    void SetDlgItemText(int id, const std::string& text);
    std::string GetDlgItemText(int id) const;
    // The focus to the next or previous tab stop, or to a given control.
    void NextDlgCtrl();
    void PrevDlgCtrl();
    void GotoDlgCtrl(HWND control);
    // The default button's identifier; IDOK when none was set.
    UINT GetDefID() const;
    void SetDefID(UINT id);
    // Centres the window over its owner (or the given window); without one, on the screen's
    // work area.
    void CenterWindow(HWND over = nullptr);
    // Dialog units to pixels by the dialog's font.
    void MapDialogRect(RECT* rect) const;
    // The dialog's font; null before the window exists.
    HFONT GetFont() const { return m_font; }
    // The owner given to the constructor or Create.
    CWnd* GetOwner() const { return m_parent; }

protected:
    CWnd* m_parent = nullptr;
    UINT m_templateId = 0;

private:
    bool MakeWindow(CWnd* parent, bool visible);
    void MakeControls();
    void Destroyed();
    HWND TabStopAfter(HWND from, bool backwards) const;
    bool PressMnemonic(char letter);
    bool PressReturn(HWND focus);
    void ClickButton(HWND button);

    DialogTemplate m_template;
    bool m_hasTemplate = false;
    HFONT m_font = nullptr;
    int m_baseX = 6;  // average character width
    int m_baseY = 13; // character height
    UINT m_defId = 0;
    bool m_modalRunning = false;
    int m_modalResult = -1;
};

} // namespace plat
