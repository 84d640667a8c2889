/*
 * Edits a copy of the commands' shortcuts and hands the whole copy back on OK or Apply. A key
 * press in the subclassed edit becomes a key code, the page turns the code into text in that edit,
 * and the conflict display and Assign read the key back from this text. Assign and the defaults
 * change only the copy and enable the sheet's Apply button. The list must be filled from the
 * command manager before the list box, which shows its texts and is searched by them.
 */
#include "app/optionssheet/defineshortcuts.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/shell/commandmanager.h"
#include "platform/controls/controlwnd.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/system/messagequeue.h"
#include "platform/window/gdi.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Catalog texts.
constexpr std::int32_t kCustomizeText = 1658;
constexpr std::int32_t kKeyboardShortcutsText = 1659;
constexpr std::int32_t kNoneText = 1664;

// Platform keys the capture turns into key codes (besides digits, letters and F keys).
constexpr plat::WPARAM kShortcutVkF1 = 0x70;
constexpr plat::WPARAM kShortcutVkF24 = 0x87;
// Platform key first, key code second. The codes stay below 0x1000 (the largest, 1292, is 0x50C),
// so they never touch the modifier bits that KeyCodeOf adds.
constexpr std::array<std::pair<plat::WPARAM, std::uint16_t>, 20> kNamedShortcutKeys = {{
    {0x20, 1284}, // Space
    {0x25, 1026}, // Left
    {0x27, 1027}, // Right
    {0x26, 1025}, // Up
    {0x28, 1024}, // Down
    {0x24, 1028}, // Home
    {0x23, 1029}, // End
    {0x2D, 1285}, // Insert
    {0x09, 1282}, // Tab
    {0x2E, 1286}, // Delete
    {0x21, 1030}, // Page Up
    {0x22, 1031}, // Page Down
    {0x08, 1283}, // Backspace
    {0xBB, 1287}, // plus
    {0xBD, 1288}, // minus
    {0x6F, 1290}, // divide
    {0x6A, 1289}, // multiply
    {0xBC, 1292}, // comma
    {0xBE, 1291}, // period
    {0x0D, 1280}, // Return
}};

// Whether two keys are the same shortcut: the key codes with their modifiers when neither is
// a typed character, else the characters.
bool SameShortcut(const ShortcutKey& a, const ShortcutKey& b) {
    // A typed character never equals a key code, because one side then has character 0 and the
    // other does not. Two keys without code and character would count as the same, so ShowConflict
    // rules out an empty key itself.
    if (a.character == 0 && b.character == 0)
        return a.GetFullCode() == b.GetFullCode();
    return a.character == b.character;
}

// The sheet of the editor: Apply gives the keys to the commands at once.
class ShortcutSheet : public RZPropertySheet {
public:
    ShortcutSheet(plat::CWnd* parent, CDefineShortcuts& page)
        : RZPropertySheet(parent), page(page) {}
    // Apply is handled here and does not reach the base sheet. The button is switched off
    // afterwards and comes back when the page next calls MarkModified.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override {
        if (CommandCode(wParam) == plat::BN_CLICKED && CommandId(wParam) == plat::ID_APPLY_NOW) {
            page.Apply();
            if (const plat::HWND apply = GetDlgItem(plat::ID_APPLY_NOW))
                plat::EnableWindow(apply, 0);
            return 1;
        }
        return RZPropertySheet::OnCommand(wParam, lParam);
    }

private:
    CDefineShortcuts& page;
};

} // namespace

// For example Ctrl+Shift+C: C gives 512 + 2 = 514 (0x202), and with 0x1000 and 0x2000 the result
// is 0x3202. An unknown key adds nothing, so with Ctrl held it gives just 0x2000.
std::uint16_t RZShortcutEdit::KeyCodeOf(plat::WPARAM key, bool shift, bool ctrl, bool alt) {
    std::uint16_t code = 0;
    if (key >= '0' && key <= '9')
        code = static_cast<std::uint16_t>(256 + key - '0');
    else if (key >= 'A' && key <= 'Z')
        code = static_cast<std::uint16_t>(512 + key - 'A');
    else if (key >= kShortcutVkF1 && key <= kShortcutVkF24)
        code = static_cast<std::uint16_t>(768 + key - kShortcutVkF1);
    else
        for (const auto& [virtualKey, named] : kNamedShortcutKeys)
            if (virtualKey == key)
                code = named;
    return static_cast<std::uint16_t>(code | (shift ? kShift : 0) | (ctrl ? kCtrl : 0) |
                                      (alt ? kAlt : 0));
}

plat::BOOL RZShortcutEdit::OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                    plat::LRESULT* result) {
    // Tab, Return, Escape and the arrows are shortcuts to capture, not dialog keys.
    if (message == plat::WM_GETDLGCODE) {
        // The base class answers first so that its own flags are kept, and the wish for all keys
        // is added to them.
        plat::LRESULT code = 0;
        plat::CEdit::OnWndMsg(message, wParam, lParam, &code);
        *result = code | plat::DLGC_WANTALLKEYS;
        return 1;
    }
    if (message == plat::WM_KEYDOWN || message == plat::WM_SYSKEYDOWN) {
        const auto held = [](plat::WPARAM key) {
            return (plat::GetKeyState(static_cast<int>(key)) & 0x8000) != 0;
        };
        // A modifier counts as held when it is itself the key pressed. Pressing Ctrl alone
        // therefore gives 0x2000, which TakeKey accepts, so the edit shows the modifier while the
        // user is still building the combination.
        const std::uint16_t code =
            KeyCodeOf(wParam, held(plat::VK_SHIFT) || wParam == plat::VK_SHIFT,
                      held(plat::VK_CONTROL) || wParam == plat::VK_CONTROL,
                      held(plat::VK_MENU) || wParam == plat::VK_MENU);
        if (page.TakeKey(code)) {
            *result = 0;
            return 1;
        }
        // A key without a code and without modifiers empties the edit and is passed on as not
        // handled. The character message that follows then finds the empty text it needs to become
        // a shortcut.
        plat::SetWindowText(m_hWnd, "");
        return 0;
    }
    if (message == plat::WM_CHAR || message == plat::WM_SYSCHAR) {
        // The text is already filled when the key press was taken, so the character of the same
        // press is dropped: pressing A leaves the text of code 512 and not a typed letter. Only
        // printable ASCII without the space (0x21 to 0x7E) is taken.
        if (plat::GetWindowText(m_hWnd).empty() && wParam >= 0x21 && wParam < 0x7F)
            page.TakeCharacter(static_cast<char>(wParam));
        *result = 0;
        return 1;
    }
    return plat::CEdit::OnWndMsg(message, wParam, lParam, result);
}

CDefineShortcuts::CDefineShortcuts(CommandManager& commands)
    : RZPropertyPage(kTemplate), commands(commands) {
    SetHelpContext(kHelpContext);
    SetTitle(GetPlainMessageText(kKeyboardShortcutsText));
}

std::string CDefineShortcuts::ControlText(int id) const {
    return plat::GetWindowText(GetDlgItem(id));
}

void CDefineShortcuts::FillListBox() {
    const plat::HWND box = GetDlgItem(kCommands);
    plat::SendMessage(box, plat::LB_RESETCONTENT, 0, 0);
    for (const Shortcut& line : list)
        plat::SendMessage(box, plat::LB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(line.text.GetStr()));
}

plat::BOOL CDefineShortcuts::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    const std::array<std::pair<int, std::int32_t>, 7> texts = {{
        {2069, 1660},
        {2076, 1662},
        {kAssignedTo, 1664},
        {2070, 1661},
        {2074, 1663},
        {kAssign, 2018},
        {kDefaults, 218},
    }};
    for (const auto& [id, text] : texts)
        SetDlgItemText(id, GetMessageText(text).GetStr());
    // The copy the page works on; the manager's commands stay as they are until Apply.
    commands.FillShortcutList(list, true);
    FillListBox();
    // The edit object needs the control's handle before it can be subclassed. From then on key
    // messages pass through RZShortcutEdit::OnWndMsg.
    edit.m_hWnd = GetDlgItem(kNewKey);
    plat::SubclassWindowObject(edit);
    // There is no selection yet, so Assign stays off until ShowSelected finds one.
    plat::EnableWindow(GetDlgItem(kAssign), 0);
    return 1;
}

// The line is looked up by its text, so the order in the box need not match the order in the list.
// Of two lines with equal text the first is found. The pointer leads into the list and must not be
// kept across a refill such as RestoreDefaults.
Shortcut* CDefineShortcuts::SelectedShortcut() {
    const plat::HWND box = GetDlgItem(kCommands);
    const auto position = static_cast<int>(plat::SendMessage(box, plat::LB_GETCURSEL, 0, 0));
    if (position < 0)
        return nullptr;
    char text[512] = {};
    plat::SendMessage(box, plat::LB_GETTEXT, static_cast<plat::WPARAM>(position),
                      reinterpret_cast<plat::LPARAM>(text));
    const auto found = std::find_if(
        list.begin(), list.end(), [&](const Shortcut& line) { return line.text == SString(text); });
    return found != list.end() ? &*found : nullptr;
}

void CDefineShortcuts::SelectCommand(int position) {
    plat::SendMessage(GetDlgItem(kCommands), plat::LB_SETCURSEL,
                      static_cast<plat::WPARAM>(position), 0);
    // Setting the selection by message sends no selection notice, so the key display is refreshed
    // by hand.
    ShowSelected();
}

void CDefineShortcuts::ShowSelected() {
    const Shortcut* selected = SelectedShortcut();
    if (!selected)
        return;
    SetDlgItemText(kCurrentKey, KeyNames::ToDisplayCase(names.KeyToText(selected->key)).GetStr());
    plat::EnableWindow(GetDlgItem(kAssign), 1);
}

void CDefineShortcuts::ShowConflict() {
    const std::string typed = ControlText(kNewKey);
    if (typed.empty())
        return;
    // The key is rebuilt from the text in the edit, which is the only place where the captured key
    // is held.
    const ShortcutKey key = names.TextToKey(KeyNames::ToDisplayCase(SString(typed.c_str())));
    SString assigned = GetMessageText(kNoneText);
    // The first line with the key wins, and the selected command is not left out: after Assign the
    // field names that command, or an earlier one that has the same key.
    for (const Shortcut& line : list)
        if (!key.IsEmpty() && SameShortcut(line.key, key)) {
            assigned = line.text;
            break;
        }
    SetDlgItemText(kAssignedTo, assigned.GetStr());
}

bool CDefineShortcuts::TakeKey(std::uint16_t code) {
    // 0x0fff covers the key and 0x7000 the three modifier bits. Code 0 is refused, while 0x1000
    // (Shift with no known key) is taken.
    if ((code & 0x0fff) == 0 && (code & 0x7000) == 0)
        return false;
    const SString text = KeyNames::ToDisplayCase(names.KeyToText(ShortcutKey(code, 0)));
    SetDlgItemText(kNewKey, text.GetStr());
    ShowConflict();
    return true;
}

void CDefineShortcuts::TakeCharacter(char character) {
    SetDlgItemText(kNewKey, std::string(1, character));
    ShowConflict();
}

void CDefineShortcuts::Assign() {
    Shortcut* selected = SelectedShortcut();
    const std::string typed = ControlText(kNewKey);
    if (!selected || typed.empty())
        return;
    // Other lines with the same key keep it; ShowConflict below only reports the first of them.
    selected->key = names.TextToKey(KeyNames::ToDisplayCase(SString(typed.c_str())));
    MarkModified();
    ShowSelected();
    ShowConflict();
}

void CDefineShortcuts::RestoreDefaults() {
    // The list is emptied before the defaults are filled in. Refilling the box also drops the
    // selection, so the three key fields are cleared with it, and Assign does nothing until a
    // command is selected again.
    list.clear();
    commands.FillDefaultShortcutList(list, true);
    FillListBox();
    for (int id : {kCurrentKey, kNewKey, kAssignedTo})
        SetDlgItemText(id, "");
    MarkModified();
}

void CDefineShortcuts::MarkModified() {
    // Without a sheet, or before the sheet has its window, there is no button to enable and the
    // call does nothing.
    if (plat::CPropertySheet* sheet = GetSheet(); sheet && sheet->m_hWnd)
        if (const plat::HWND apply = sheet->GetDlgItem(plat::ID_APPLY_NOW))
            plat::EnableWindow(apply, 1);
}

void CDefineShortcuts::Apply() {
    // The whole list is handed over, not just the changed lines.
    commands.StoreShortcutList(list, true);
}

void CDefineShortcuts::OnOK() {
    Apply();
}

plat::BOOL CDefineShortcuts::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    const unsigned code = CommandCode(wParam);
    if (id == kCommands && code == plat::LBN_SELCHANGE) {
        ShowSelected();
        return 1;
    }
    if (code == plat::BN_CLICKED && id == kAssign) {
        Assign();
        return 1;
    }
    if (code == plat::BN_CLICKED && id == kDefaults) {
        RestoreDefaults();
        return 1;
    }
    return RZPropertyPage::OnCommand(wParam, lParam);
}

// The page is declared before the sheet, which refers to it, so it is destroyed after it. Cancel
// discards the edited list, but keys already handed over with Apply stay, although the result is
// then false.
bool RunShortcutEditor(plat::HWND parent, CommandManager& commands) {
    ResourceHandleSwitch resources;
    plat::CWnd parentWindow(parent);
    CDefineShortcuts page(commands);
    ShortcutSheet sheet(parent ? &parentWindow : nullptr, page);
    sheet.m_psh.pszCaption = GetPlainMessageText(kCustomizeText).GetStr();
    sheet.AddPage(&page);
    return sheet.DoModal() == plat::IDOK;
}
