/*
 * Turns key presses in an edit control into chess-sign bytes, focus moves or dialog actions.
 * Messages enter at OnWndMsg, which offers key presses to OnKey; OnKey asks ShortcutByte for a
 * byte and posts it as a character message, so it passes through OnWndMsg again before the base
 * edit gets it. Fonts are a separate path: both setters go through MakeFont, which remembers the
 * size.
 */
#include "app/dialogs/entry/rzfigedit.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/entryfonts.h"
#include "app/dialogs/rztabctrl.h"
#include "app/looks/chessmen/figurinefonts.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "platform/controls/commoncontrols.h"
#include "platform/controls/controlwnd.h"
#include "platform/controls/tabcontrol.h"
#include "platform/dialogs/dialog.h"
#include "platform/system/messagequeue.h"

namespace {

// What ShortcutByte answers for Control+D: the mate sign typed as text.
constexpr int kMateText = -1;
constexpr const char* kMateSign = "{#}";
// The control characters the edit keeps: copy, backspace, line feed, enter, paste and cut.
constexpr unsigned kKeptControls =
    (1u << 3) | (1u << 8) | (1u << 10) | (1u << 13) | (1u << 22) | (1u << 24);

bool KeyDown(plat::WPARAM key) {
    return (plat::GetKeyState(static_cast<int>(key)) & 0x8000) != 0;
}

} // namespace

// Without frame settings the answer is false, which leaves the shortcuts on.
bool InterfaceUsesLocalLetters() {
    const FrameParams* frame = GetFrameSettings();
    return frame && IsLocalLetterLanguage(frame->language);
}

RZFigEdit::RZFigEdit() = default;

RZFigEdit::~RZFigEdit() {
    // The window may already have been destroyed along with its dialog, so the handle is checked
    // first.
    if (m_hWnd && plat::IsWindow(m_hWnd))
        plat::DestroyWindow(m_hWnd);
}

// The handle is stored first because subclassing is given only the object; the destructor later
// destroys that window. A null handle gives false.
bool RZFigEdit::Attach(plat::HWND edit) {
    m_hWnd = edit;
    return edit && plat::SubclassWindowObject(*this);
}

void RZFigEdit::SetPointFont(int tenths, bool apply) {
    MakeFont(tenths, false, apply);
}

void RZFigEdit::SetFigurineFont(int tenths, bool apply) {
    if (MakeFont(tenths, true, apply))
        figurineMode = true;
}

// When the font cannot be made, the remembered size and the mode stay as they were and the window
// is sent nothing.
bool RZFigEdit::MakeFont(int tenths, bool figurine, bool apply) {
    if (!MakePointFont(font, figurine ? GetFigurineFace() : GetArialFace(), tenths))
        return false;
    pointSize = tenths;
    if (apply && m_hWnd)
        plat::SendMessage(m_hWnd, plat::WM_SETFONT,
                          reinterpret_cast<plat::WPARAM>(font.GetSafeHandle()), 1);
    return true;
}

// Letters and digits arrive as virtual key codes, equal to their capital ASCII characters. Which
// modifier wins differs by key: with both held, C follows Shift (132) but P follows Alt (173). C
// and X without modifiers give 0, so copy and cut still reach the edit.
int RZFigEdit::ShortcutByte(plat::WPARAM key, bool shift, bool alt) {
    switch (key) {
    case 'A':
        return shift ? 129 : 130;
    case 'B':
        return alt ? 185 : 165;
    case 'C':
        return shift ? 132 : alt ? 148 : 0;
    case 'D':
        return shift ? 146 : kMateText;
    case 'E':
        return alt ? 175 : 172;
    case 'I':
        return alt ? 133 : 131;
    case 'K':
        return alt ? 187 : 162;
    case 'L':
        return 145;
    case 'M':
        return alt ? 176 : 0;
    case 'N':
        return 164;
    case 'O':
        return alt ? 174 : 153;
    case 'P':
        return alt ? 173 : shift ? 254 : 167;
    case 'Q':
        return alt ? 171 : 163;
    case 'R':
        return alt ? 189 : 166;
    case 'S':
        return 134;
    case 'W':
        return alt ? 186 : shift ? 215 : 170;
    case 'X':
        return shift ? 141 : 0;
    case '1':
        return 177;
    case '2':
        return 178;
    case '3':
        return 247;
    case '4':
        return 179;
    case '5':
        return 181;
    case plat::VK_END:
        return alt ? 168 : 149;
    default:
        return 0;
    }
}

plat::BOOL RZFigEdit::OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                               plat::LRESULT* result) {
    if ((message == plat::WM_KEYDOWN || message == plat::WM_SYSKEYDOWN) &&
        !InterfaceUsesLocalLetters() && OnKey(wParam)) {
        *result = 0;
        return 1;
    }
    // Consuming a key press does not withdraw the character translated from it: Control+A still
    // sends 1, whose bit is clear in the mask, so it is dropped here. Testing for less than 32
    // first keeps the shift within the mask's width.
    if (message == plat::WM_CHAR && wParam < 32 && !((kKeptControls >> wParam) & 1)) {
        *result = 0;
        return 1;
    }
    return plat::CEdit::OnWndMsg(message, wParam, lParam, result);
}

bool RZFigEdit::OnKey(plat::WPARAM key) {
    const bool shift = KeyDown(plat::VK_SHIFT);
    const bool control = KeyDown(plat::VK_CONTROL);
    const bool alt = KeyDown(plat::VK_MENU);
    if (key == plat::VK_TAB) {
        StepFocus(shift);
        return true;
    }
    if (key == plat::VK_RETURN && !control) {
        if (!enterInsertsLineBreak)
            return false;
        plat::SendMessage(m_hWnd, plat::EM_REPLACESEL, 1, reinterpret_cast<plat::LPARAM>("\r\n"));
        return true;
    }
    if (key == plat::VK_ESCAPE) {
        // Closing can destroy this control before SendMessage returns, so nothing touches it
        // afterwards.
        plat::SendMessage(plat::GetAncestor(m_hWnd, plat::GA_ROOT), plat::WM_CLOSE, 0, 0);
        return true;
    }
    // Control is settled before the Alt keys below: Control+Alt+O types 174, while Alt+O without
    // Control runs the action.
    if (control) {
        if (key == 'Z' && !alt && !shift) {
            // Undo is left out: the key types a zero character, which the filter drops.
            plat::PostMessage(m_hWnd, plat::WM_CHAR, 0, 0);
            return true;
        }
        if (key == 'Z') {
            plat::PostMessage(m_hWnd, plat::WM_CHAR, alt ? 135 : 147, 0);
            return true;
        }
        const int byte = ShortcutByte(key, shift, alt);
        if (byte == kMateText) {
            plat::SendMessage(m_hWnd, plat::EM_REPLACESEL, 1,
                              reinterpret_cast<plat::LPARAM>(kMateSign));
            return true;
        }
        if (byte == 0)
            return false;
        plat::PostMessage(m_hWnd, plat::WM_CHAR, static_cast<plat::WPARAM>(byte), 0);
        return true;
    }
    if (alt && shift && key == 'D') {
        plat::PostMessage(m_hWnd, plat::WM_CHAR, 222, 0);
        return true;
    }
    if (alt && key == 'O') {
        if (actionLink.IsSet())
            actionLink.Call(this);
        plat::MSG pending;
        // Discards key and character messages still queued for the edit, so that keys pressed
        // while the action ran are not typed into it.
        while (
            plat::PeekMessage(&pending, m_hWnd, plat::WM_KEYDOWN, plat::WM_CHAR, plat::PM_REMOVE)) {
        }
        plat::PostMessage(m_hWnd, plat::WM_CHAR, 0, 0);
        return true;
    }
    return false;
}

void RZFigEdit::StepFocus(bool backwards) {
    // On a page of one of the program's tab controls, Tab turns the page instead.
    const plat::HWND page = plat::GetParent(m_hWnd);
    // The window above the page is asked first; only an answer of 1 means it turned the page. Any
    // other answer, or no such window, moves the focus within the top-level dialog.
    const plat::HWND grandparent = page ? plat::GetParent(page) : nullptr;
    if (grandparent &&
        plat::SendMessage(grandparent, RZTabCtrl::kStepTabMessage, backwards ? 1 : 0, 0) == 1)
        return;
    plat::SendMessage(plat::GetAncestor(m_hWnd, plat::GA_ROOT), plat::WM_NEXTDLGCTL,
                      backwards ? 1 : 0, 0);
}
