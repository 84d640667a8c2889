// The figurine edit and its helper on a small dialog: the Control shortcuts and the symbol
// bytes they type, the switch to the symbol font with text, selection and focus kept, the
// local-letter languages that switch nothing off, and the Enter, Escape, Tab and Control+Z
// rules.
#include "app/dialogs/entry/figedithelper.h"
#include "app/dialogs/entry/rzfigedit.h"

#include "app/core/window/asynccaller.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/dialogs/rzdialog.h"
#include "app/dialogs/rztabctrl.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "platform/controls/commoncontrols.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/tabcontrol.h"
#include "platform/system/messagequeue.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace plat;

// Runs the figurine edit inside a small modeless dialog and sends it keys, characters and text as
// Windows would. A change in the edit reaches the dialog as EN_CHANGE, which hands the edit to the
// helper; the switch to the symbol font replaces the control's window, so tests read the handle
// again through the owner after pumping messages. The frame settings bound by the fixture supply
// the language that allows or forbids the switch. Key states are set by hand around each key press
// and released afterwards.
constexpr int kEditId = 1994;

// Handles the messages already waiting and returns once the queue is empty, without blocking for
// new ones. Work that is posted rather than done at once takes effect here.
void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

// A modeless dialog with one figurine edit, which it converts on every change.
class FigEditOwner : public RZDialog, public FigEditHelper {
public:
    explicit FigEditOwner(bool multiline) : RZDialog(0, nullptr) {
        DialogTemplate description;
        description.caption = "Figurine edit";
        description.cx = 160;
        description.cy = 60;
        description.items = {
            {"Edit", kEditId, "", 5, 5, 150, 30,
             WS_TABSTOP | (multiline ? ES_MULTILINE | ES_WANTRETURN : ES_AUTOHSCROLL)},
            {"Button", IDOK, "OK", 5, 40, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON},
            {"Button", IDCANCEL, "Cancel", 60, 40, 50, 14, WS_TABSTOP},
        };
        // The edit can only be attached after this call has created the control with kEditId.
        CreateIndirect(description, nullptr);
        edit = new RZFigEdit;
        edit->Attach(GetDlgItem(kEditId));
        edit->SetPointFont(110, true);
        // The edit starts with the focus so that a test can tell whether the window that replaces
        // it gets the focus back.
        SetFocus(edit->m_hWnd);
    }
    // Deletes the object the pointer holds at the end, which need not be the one the constructor
    // made, as OnEditChange receives the pointer's address.
    ~FigEditOwner() override { delete edit; }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // The low word of wParam is the control's id and the high word its notification code. Only
        // the edit's change is answered here; other commands, such as the OK and Cancel buttons,
        // go on to the base class.
        if ((wParam & 0xFFFF) == kEditId && ((wParam >> 16) & 0xFFFF) == EN_CHANGE) {
            OnEditChange(&edit);
            return 1;
        }
        return RZDialog::OnCommand(wParam, lParam);
    }
    // Notes the call before the base class closes the dialog, so a test can check it afterwards.
    void OnCancel() override {
        cancelled = true;
        RZDialog::OnCancel();
    }
    RZFigEdit* edit = nullptr;
    bool cancelled = false;
};

class FigurineEditTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        BindFrameSettings(&frame);
    }
    void TearDown() override {
        BindFrameSettings(nullptr);
        // Key states outlive the fixture, so a modifier left down would change the keys pressed in
        // the next test.
        SetKeyDown(static_cast<int>(VK_CONTROL), false);
        SetKeyDown(static_cast<int>(VK_SHIFT), false);
        SetKeyDown(static_cast<int>(VK_MENU), false);
        EntryDialogTest::TearDown();
    }
    // Presses the key with the modifiers held, then handles what it posted.
    static void Press(HWND window, WPARAM key, bool control = false, bool shift = false,
                      bool alt = false) {
        SetKeyDown(static_cast<int>(VK_CONTROL), control);
        SetKeyDown(static_cast<int>(VK_SHIFT), shift);
        SetKeyDown(static_cast<int>(VK_MENU), alt);
        // Windows reports a key pressed with Alt alone as WM_SYSKEYDOWN, but as WM_KEYDOWN when
        // Control is held too, so Control+Alt shortcuts arrive as ordinary keys.
        SendMessage(window, alt && !control ? WM_SYSKEYDOWN : WM_KEYDOWN, key, 0);
        SetKeyDown(static_cast<int>(VK_CONTROL), false);
        SetKeyDown(static_cast<int>(VK_SHIFT), false);
        SetKeyDown(static_cast<int>(VK_MENU), false);
        Pump();
    }
    FrameParams frame;
    AsyncCaller caller;
};

TEST_F(FigurineEditTest, ShortcutsTypeTheirSymbolBytes) {
    struct Case {
        WPARAM key;
        bool shift;
        bool alt;
        int byte;
    };
    // A byte of 0 means that the key types no symbol, as for C and X, which stay free for copy and
    // cut. 177 is 0xB1, the byte that the Control+1 test below finds in the text.
    const std::vector<Case> cases = {
        {'1', false, false, 177}, {'2', false, false, 178}, {'3', false, false, 247},
        {'4', false, false, 179}, {'5', false, false, 181}, {'A', true, false, 129},
        {'A', false, false, 130}, {'B', false, true, 185},  {'K', false, false, 162},
        {'P', true, false, 254},  {'P', false, true, 173},  {'W', true, false, 215},
        {'C', false, false, 0},   {'X', false, false, 0},   {VK_END, false, false, 149},
    };
    for (const Case& test : cases)
        EXPECT_EQ(RZFigEdit::ShortcutByte(test.key, test.shift, test.alt), test.byte)
            << char(test.key) << (test.shift ? " shift" : "") << (test.alt ? " alt" : "");
}

TEST_F(FigurineEditTest, ControlOneTypesPlusMinusAndSwitchesToTheSymbolFont) {
    FigEditOwner owner(false);
    // Keeps the first window's handle, to prove later that the control was replaced and the old
    // window destroyed.
    const HWND plain = owner.edit->m_hWnd;
    SetWindowText(plain, "White is better ");
    Pump();
    EXPECT_FALSE(owner.edit->IsFigurineMode()) << "plain letters never switch";
    // Positions 6 and 7 of "White is better " hold "is". One symbol byte replaces both characters,
    // so the caret must end up at 7.
    owner.edit->SetSel(6, 8);
    Press(plain, '1', true);
    Pump();
    ASSERT_NE(owner.edit, nullptr);
    EXPECT_TRUE(owner.edit->IsFigurineMode());
    EXPECT_NE(owner.edit->m_hWnd, plain) << "the control was replaced";
    EXPECT_FALSE(IsWindow(plain));
    EXPECT_EQ(GetWindowText(owner.edit->m_hWnd), std::string("White \xB1 better "));
    int start = 0;
    int end = 0;
    owner.edit->GetSel(start, end);
    EXPECT_EQ(start, 7);
    EXPECT_EQ(end, 7);
    EXPECT_EQ(GetFocus(), owner.edit->m_hWnd);
    EXPECT_EQ(GetDlgCtrlID(owner.edit->m_hWnd), kEditId);
    EXPECT_EQ(owner.edit->GetPointSize(), 110);
    DestroyWindow(owner.m_hWnd);
}

TEST_F(FigurineEditTest, PastedMateByteSwitchesLikeTheShortcut) {
    FigEditOwner owner(false);
    // Inserts the text without any key press, so the switch must come from the change notification
    // alone.
    SendMessage(owner.edit->m_hWnd, EM_REPLACESEL, 1, reinterpret_cast<LPARAM>("mate \x9E"));
    Pump();
    ASSERT_NE(owner.edit, nullptr);
    EXPECT_TRUE(owner.edit->IsFigurineMode());
    EXPECT_EQ(GetWindowText(owner.edit->m_hWnd), std::string("mate \x9E"));
    DestroyWindow(owner.m_hWnd);
}

// In Polish and Russian the Control keys keep their plain meaning and nothing switches.
TEST_F(FigurineEditTest, LocalLetterLanguagesNeverSwitch) {
    for (int language : {12, 17}) {
        // Set before the dialog is built, so that the edit works under this language from the
        // start.
        frame.language = language;
        FigEditOwner owner(false);
        const HWND plain = owner.edit->m_hWnd;
        Press(plain, '1', true);
        EXPECT_EQ(GetWindowText(plain), "") << language;
        // Puts in the very byte that causes the switch in other languages; here it may be a local
        // letter, so window and font mode must stay as they are.
        SetWindowText(plain, "\xB1");
        Pump();
        EXPECT_EQ(owner.edit->m_hWnd, plain) << language;
        EXPECT_FALSE(owner.edit->IsFigurineMode()) << language;
        DestroyWindow(owner.m_hWnd);
    }
    frame.language = 0;
}

TEST_F(FigurineEditTest, EnterEscapeAndControlZ) {
    {
        FigEditOwner owner(true);
        const HWND edit = owner.edit->m_hWnd;
        SetWindowText(edit, "ab");
        owner.edit->SetSel(1, 1);
        Press(edit, VK_RETURN);
        EXPECT_EQ(GetWindowText(edit), "a\r\nb") << "the flag set: a new line";
        // With the flag clear the edit leaves Enter to others, and the text must stay the same
        // even though the control is multiline.
        owner.edit->enterInsertsLineBreak = false;
        Press(edit, VK_RETURN);
        EXPECT_EQ(GetWindowText(edit), "a\r\nb") << "the flag clear: the key goes on";
        Press(edit, 'Z', true);
        EXPECT_EQ(GetWindowText(edit), "a\r\nb") << "Control+Z does nothing";
        SendMessage(edit, WM_CHAR, 9, 0);
        EXPECT_EQ(GetWindowText(edit), "a\r\nb") << "control characters are dropped";
        // Selecting from 0 to -1 takes the whole text, so the shortcut's "{#}" replaces it rather
        // than being added to it.
        owner.edit->SetSel(0, -1);
        Press(edit, 'D', true);
        EXPECT_EQ(GetWindowText(edit), "{#}");
        Press(edit, VK_ESCAPE);
        EXPECT_TRUE(owner.cancelled) << "Escape closes the dialog";
    }
}

// The last control character (31) is dropped; the blank after it (32) is typed.
TEST_F(FigurineEditTest, TheBlankIsTypedWhereTheLastControlCharacterIsDropped) {
    FigEditOwner owner(true);
    const HWND edit = owner.edit->m_hWnd;
    SetWindowText(edit, "ab");
    owner.edit->SetSel(1, 1);
    SendMessage(edit, WM_CHAR, 31, 0);
    EXPECT_EQ(GetWindowText(edit), "ab");
    SendMessage(edit, WM_CHAR, 32, 0);
    EXPECT_EQ(GetWindowText(edit), "a b");
}

TEST_F(FigurineEditTest, TabMovesTheFocusOrTurnsTheTabControlsPage) {
    FigEditOwner owner(false);
    // The OK button is the next tab stop after the edit in the dialog's description.
    Press(owner.edit->m_hWnd, VK_TAB);
    EXPECT_EQ(GetFocus(), owner.GetDlgItem(IDOK));
    DestroyWindow(owner.m_hWnd);

    // A page of a tab control: the tab control, a page window on it, the edit on the page.
    CWnd top(CreateWindowEx(0, "Static", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, 0));
    RZTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 200}, &top, 1993));
    for (const char* label : {"ALL", "Eng", "Deu"}) {
        TCITEM item;
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(label);
        // Index 9 lies past the end each time, so the labels are appended in the order of the
        // loop.
        SendMessage(tabs.m_hWnd, TCM_INSERTITEM, 9, reinterpret_cast<LPARAM>(&item));
    }
    // The page stands between the edit and the tab control, so the edit's direct parent is not the
    // tab control it has to turn.
    const HWND page =
        CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 20, 300, 180, tabs.m_hWnd, 0);
    RZFigEdit edit;
    ASSERT_TRUE(edit.Attach(
        CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE, 5, 5, 200, 20, page, kEditId)));
    Press(edit.m_hWnd, VK_TAB);
    EXPECT_EQ(SendMessage(tabs.m_hWnd, TCM_GETCURSEL, 0, 0), 1);
    // The first Shift+Tab goes from page 1 to 0, the second from 0 round to the last page, 2.
    Press(edit.m_hWnd, VK_TAB, false, true);
    Press(edit.m_hWnd, VK_TAB, false, true);
    EXPECT_EQ(SendMessage(tabs.m_hWnd, TCM_GETCURSEL, 0, 0), 2) << "wraps backwards";
    // Destroys the tab control, the page and the edit's window along with the top window.
    DestroyWindow(top.m_hWnd);
}

} // namespace
