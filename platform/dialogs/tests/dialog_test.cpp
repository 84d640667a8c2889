#include "platform/dialogs/dialog.h"

#include "platform/controls/buttoncontrol.h"
#include "platform/controls/commoncontrols.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/dialogs/tests/dialogtesting.h"
#include "platform/window/screen.h"
#include "platform/window/syscolor.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using namespace plat;

MSG DialogKey(HWND hwnd, UINT message, WPARAM key, LPARAM lParam) {
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = key;
    msg.lParam = lParam;
    return msg;
}

// A top-level window that owns the dialogs of a test.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner = CreateWindowEx(0, "DialogTestOwner", "Owner", WS_OVERLAPPEDWINDOW, 100, 100, 600,
                               400, nullptr, 0);
        ownerObject.m_hWnd = owner;
    }
    void TearDown() override { DestroyWindow(owner); }
    HWND owner = nullptr;
    CWnd ownerObject;
};

TEST_F(DialogTest, ModalDialogDisablesItsOwnerExchangesDataAndEndsWithEnter) {
    bool ownerEnabledMeanwhile = true;
    std::string shownName;
    ScriptedDialog dialog(
        [&](ScriptedDialog& self) {
            ownerEnabledMeanwhile = IsWindowEnabled(owner) != 0;
            shownName = self.GetDlgItemText(101);
            EXPECT_EQ(self.GetDlgItemText(103), "2830");
            EXPECT_EQ(SendMessage(self.GetDlgItem(104), BM_GETCHECK, 0, 0), BST_CHECKED);
            SendMessage(self.GetDlgItem(106), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Blitz"));
            SendMessage(self.GetDlgItem(106), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Rapid"));
            SendMessage(self.GetDlgItem(106), LB_SETCURSEL, 1, 0);
            self.SetDlgItemText(101, "Judit");
            self.SetDlgItemText(103, " 2735 ");
            SendMessage(self.GetDlgItem(104), BM_SETCHECK, BST_UNCHECKED, 0);
            ScriptedDialog::Press(self.GetDlgItem(101), VK_RETURN, '\r');
        },
        &ownerObject);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(ownerEnabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(shownName, "Magnus");
    EXPECT_EQ(dialog.name, "Judit");
    EXPECT_EQ(dialog.rating, 2735);
    EXPECT_EQ(dialog.grandmaster, BST_UNCHECKED);
    EXPECT_EQ(dialog.choice, 1);
}

// A dialog opened from a pane of a window disables the whole window, as on Windows: neither
// its menus and panes nor the window manager's close reach it until the dialog ends.
TEST_F(DialogTest, ADialogOfAPaneDisablesTheWindowThePaneLiesIn) {
    const HWND pane = CreateWindowEx(0, "DialogTestOwner", "Pane", WS_CHILD | WS_VISIBLE, 0, 0, 200,
                                     100, owner, 0);
    CWnd paneObject;
    paneObject.m_hWnd = pane;
    bool ownerEnabledMeanwhile = true;
    ScriptedDialog dialog(
        [&](ScriptedDialog& self) {
            ownerEnabledMeanwhile = IsWindowEnabled(owner) != 0;
            self.EndDialog(IDCANCEL);
        },
        &paneObject);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(ownerEnabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_TRUE(IsWindowEnabled(pane));
    paneObject.m_hWnd = nullptr;
}

// A dialog opened while a window holds the mouse (a button's click) takes the clicks itself.
TEST_F(DialogTest, ModalDialogCancelsTheMouseCaptureOfAnotherWindow) {
    SetCapture(owner);
    HWND captureMeanwhile = owner;
    ScriptedDialog dialog(
        [&](ScriptedDialog& self) {
            captureMeanwhile = GetCapture();
            self.EndDialog(IDCANCEL);
        },
        &ownerObject);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(captureMeanwhile, nullptr);
}

// A program asked to end (a termination signal, on the signal watcher's thread) ends the
// dialogs waiting for the user as if cancelled; a dialog begun later runs as usual.
TEST_F(DialogTest, EndingTheRunningModalDialogsCancelsThemFromAnotherThread) {
    const DWORD dialogThread = GetCurrentThreadId();
    std::thread signal;
    ScriptedDialog waiting(
        [&](ScriptedDialog& self) {
            self.SetDlgItemText(101, "Changed");
            signal = std::thread([dialogThread] {
                EndRunningModalDialogs();
                PostThreadMessage(dialogThread, WM_NULL, 0, 0);
            });
        },
        &ownerObject);
    EXPECT_EQ(waiting.DoModal(), IDCANCEL);
    signal.join();
    EXPECT_EQ(waiting.name, "Magnus");
    EXPECT_TRUE(IsWindowEnabled(owner));

    ScriptedDialog later(
        [](ScriptedDialog& self) {
            self.SetDlgItemText(101, "Judit");
            ScriptedDialog::Press(self.GetDlgItem(101), VK_RETURN, '\r');
        },
        &ownerObject);
    EXPECT_EQ(later.DoModal(), IDOK);
    EXPECT_EQ(later.name, "Judit");
}

// Escape, closing and the Cancel button cancel without taking the controls' data.
TEST_F(DialogTest, EscapeCloseAndCancelAnswerCancel) {
    const std::vector<std::function<void(ScriptedDialog&)>> ways = {
        [](ScriptedDialog& self) { ScriptedDialog::Press(self.GetDlgItem(101), VK_ESCAPE, 0x1B); },
        [](ScriptedDialog& self) { PostMessage(self.m_hWnd, WM_CLOSE, 0, 0); },
        [](ScriptedDialog& self) { PostMessage(self.GetDlgItem(IDCANCEL), BM_CLICK, 0, 0); },
    };
    for (std::size_t way = 0; way < ways.size(); ++way) {
        ScriptedDialog dialog(
            [&](ScriptedDialog& self) {
                self.SetDlgItemText(101, "Changed");
                ways[way](self);
            },
            &ownerObject);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "way " << way;
        EXPECT_EQ(dialog.name, "Magnus") << "way " << way;
    }
}

// A rating that is no number, or out of range, keeps the dialog open with the focus on it.
TEST_F(DialogTest, FailedValidationKeepsTheDialogOpenWithTheFocusOnTheField) {
    for (const char* bad : {"12ab", "-", "99999", ""}) {
        bool stillOpen = false;
        HWND focus = nullptr;
        HWND field = nullptr;
        ScriptedDialog dialog([&](ScriptedDialog& self) {
            field = self.GetDlgItem(103);
            self.SetDlgItemText(103, bad);
            SetFocus(self.GetDlgItem(101));
            SendMessage(self.m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            stillOpen = self.IsModal();
            focus = GetFocus();
            self.SetDlgItemText(103, "1500");
            PostMessage(self.GetDlgItem(IDOK), BM_CLICK, 0, 0);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK) << bad;
        EXPECT_TRUE(stillOpen) << bad;
        EXPECT_EQ(focus, field) << bad;
        EXPECT_EQ(dialog.rating, 1500) << bad;
    }
}

TEST_F(DialogTest, TabAndShiftTabVisitTheEnabledTabStopsInOrder) {
    std::vector<int> forward;
    std::vector<int> backward;
    ScriptedDialog dialog([&](ScriptedDialog& self) {
        MSG tab = DialogKey(self.m_hWnd, WM_KEYDOWN, VK_TAB, 0);
        self.GotoDlgCtrl(self.GetDlgItem(101));
        forward.push_back(GetDlgCtrlID(GetFocus()));
        for (int step = 0; step < 7; ++step) {
            tab.hwnd = GetFocus();
            EXPECT_TRUE(self.IsDialogMessage(&tab));
            forward.push_back(GetDlgCtrlID(GetFocus()));
        }
        SetKeyDown(static_cast<int>(VK_SHIFT), true);
        for (int step = 0; step < 2; ++step) {
            tab.hwnd = GetFocus();
            self.IsDialogMessage(&tab);
            backward.push_back(GetDlgCtrlID(GetFocus()));
        }
        SetKeyDown(static_cast<int>(VK_SHIFT), false);
        self.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The disabled check box (105) and the labels are skipped; after Help comes the name.
    EXPECT_EQ(forward, (std::vector<int>{101, 103, 104, 106, 1, 2, 9, 101}));
    EXPECT_EQ(backward, (std::vector<int>{9, 2}));
}

// A dialog handed the focus passes it on to its first text field: a page shown inside another
// dialog gives its text field the keys typed next; a dialog without one keeps the focus itself.
TEST_F(DialogTest, TheFocusGivenToADialogGoesToItsFirstField) {
    HWND pageFocus = nullptr;
    HWND pageField = nullptr;
    HWND bareFocus = nullptr;
    HWND bare = nullptr;
    std::string typed;
    ScriptedDialog dialog([&](ScriptedDialog& self) {
        DialogTemplate pageDescription = TestDialogTemplate(100);
        pageDescription.style |= WS_CHILD;
        CDialog page(0);
        ASSERT_TRUE(page.CreateIndirect(pageDescription, &self));
        pageField = page.GetDlgItem(101);
        SetFocus(page.m_hWnd);
        pageFocus = GetFocus();
        SetWindowText(pageField, "");
        ScriptedDialog::Press(GetFocus(), 'K', 'K');
        PumpDialogMessages();
        typed = GetWindowText(pageField);

        DialogTemplate bareDescription = TestDialogTemplate(100);
        bareDescription.style |= WS_CHILD;
        bareDescription.items.clear();
        CDialog empty(0);
        ASSERT_TRUE(empty.CreateIndirect(bareDescription, &self));
        bare = empty.m_hWnd;
        SetFocus(bare);
        bareFocus = GetFocus();
        self.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(pageFocus, pageField);
    EXPECT_EQ(typed, "K");
    EXPECT_EQ(bareFocus, bare);
}

// A modal dialog that placed the focus on none of its controls while it initialised still takes
// the keyboard from its owner when it runs: its first field has the focus.
TEST_F(DialogTest, AModalDialogThatSetNoFocusGivesItToItsFirstField) {
    static constexpr UINT Probe = WM_USER + 5;
    class SilentDialog : public CDialog {
    public:
        explicit SilentDialog(CWnd* parent) : CDialog(0, parent) {
            SetTemplate(TestDialogTemplate(100));
        }
        BOOL OnInitDialog() override {
            CDialog::OnInitDialog();
            PostMessage(m_hWnd, Probe, 0, 0);
            return 0;
        }
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
            if (message != Probe)
                return CDialog::WindowProc(message, wParam, lParam);
            focus = GetFocus();
            field = GetDlgItem(101);
            EndDialog(IDCANCEL);
            return 0;
        }
        HWND focus = nullptr;
        HWND field = nullptr;
    };
    SetFocus(owner);
    SilentDialog dialog(&ownerObject);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_NE(dialog.field, nullptr);
    EXPECT_EQ(dialog.focus, dialog.field);
}

TEST_F(DialogTest, EnterClicksTheFocusedButtonAndMnemonicsClickOrFocus) {
    std::vector<int> commands;
    struct Recording : ScriptedDialog {
        using ScriptedDialog::ScriptedDialog;
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
            if (((wParam >> 16) & 0xFFFF) == BN_CLICKED)
                clicked->push_back(static_cast<int>(wParam & 0xFFFF));
            return CDialog::OnCommand(wParam, lParam);
        }
        std::vector<int>* clicked = nullptr;
    };
    Recording dialog([&](ScriptedDialog& self) {
        MSG alt = DialogKey(self.GetDlgItem(101), WM_SYSCHAR, 'g', 0);
        EXPECT_TRUE(self.IsDialogMessage(&alt)); // clicks the check box
        EXPECT_EQ(SendMessage(self.GetDlgItem(104), BM_GETCHECK, 0, 0), BST_UNCHECKED);
        alt.wParam = 'N'; // the label hands the focus to the name field
        SetFocus(self.GetDlgItem(IDCANCEL));
        EXPECT_TRUE(self.IsDialogMessage(&alt));
        EXPECT_EQ(GetFocus(), self.GetDlgItem(101));
        alt.wParam = 'q';
        EXPECT_FALSE(self.IsDialogMessage(&alt));
        SetFocus(self.GetDlgItem(IDHELP));
        MSG enter = DialogKey(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
        EXPECT_TRUE(self.IsDialogMessage(&enter)); // clicks Help, not OK
        EXPECT_NE(self.m_hWnd, nullptr);
        MSG letter = DialogKey(GetFocus(), WM_CHAR, 'h', 0); // a plain letter on a button
        EXPECT_TRUE(self.IsDialogMessage(&letter));
        self.EndDialog(77);
    });
    dialog.clicked = &commands;
    EXPECT_EQ(dialog.DoModal(), 77);
    EXPECT_EQ(commands, (std::vector<int>{104, IDHELP, IDHELP}));
}

TEST_F(DialogTest, ModelessDialogCentresOnItsOwnerAndGoesAwayWithEndDialog) {
    struct Modeless : ScriptedDialog {
        using ScriptedDialog::ScriptedDialog;
        void PostNcDestroy() override { ++*ended; }
        int* ended = nullptr;
    };
    int ended = 0;
    Modeless dialog(nullptr);
    dialog.ended = &ended;
    ASSERT_TRUE(dialog.CreateIndirect(TestDialogTemplate(100), &ownerObject));
    EXPECT_TRUE(IsWindowVisible(dialog.m_hWnd));
    EXPECT_FALSE(dialog.IsModal());
    RECT outer;
    RECT own;
    GetWindowRect(owner, &outer);
    GetWindowRect(dialog.m_hWnd, &own);
    EXPECT_NEAR((own.left + own.right) / 2, (outer.left + outer.right) / 2, 1);
    EXPECT_NEAR((own.top + own.bottom) / 2, (outer.top + outer.bottom) / 2, 1);
    EXPECT_TRUE(IsWindowEnabled(owner));
    dialog.EndDialog(IDOK);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(ended, 1);
}

// A dialog without an owner stands in the middle of the work area (here below a panel along
// the screen's top), not in the screen's corner.
TEST_F(DialogTest, DialogWithoutOwnerCentresOnTheWorkArea) {
    const RECT screen{0, 0, 1280, 1024};
    const RECT workArea{0, 40, 1280, 1024};
    SetScreenOverride(&screen, &workArea);
    ScriptedDialog dialog(nullptr);
    ASSERT_TRUE(dialog.CreateIndirect(TestDialogTemplate(100)));
    RECT own;
    GetWindowRect(dialog.m_hWnd, &own);
    SetScreenOverride(nullptr, nullptr);
    EXPECT_NEAR((own.left + own.right) / 2, 640, 1);
    EXPECT_NEAR((own.top + own.bottom) / 2, 532, 1);
    dialog.EndDialog(IDCANCEL);
}

// A dialog that places itself while it initialises stays there, with an owner or without.
TEST_F(DialogTest, DialogThatPlacesItselfKeepsItsPlace) {
    for (CWnd* parent : {&ownerObject, static_cast<CWnd*>(nullptr)}) {
        ScriptedDialog dialog(
            [](ScriptedDialog& self) {
                SetWindowPos(self.m_hWnd, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            },
            parent);
        ASSERT_TRUE(dialog.CreateIndirect(TestDialogTemplate(100), parent));
        RECT own;
        GetWindowRect(dialog.m_hWnd, &own);
        EXPECT_EQ(own.left, 300) << (parent ? "owned" : "without owner");
        EXPECT_EQ(own.top, 200) << (parent ? "owned" : "without owner");
        dialog.EndDialog(IDCANCEL);
    }
}

TEST_F(DialogTest, QuitDuringTheDialogCancelsItAndReachesTheOuterLoop) {
    ScriptedDialog dialog([](ScriptedDialog&) { PostQuitMessage(3); }, &ownerObject);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(IsWindowEnabled(owner));
    MSG msg;
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(DialogTest, DescriptionsAreReadFromTheResourceFolderByNumber) {
    setenv("ARDENIX_RESOURCES", ARDENIX_TEST_DATA, 1);
    CDialog missing(4711);
    EXPECT_EQ(missing.DoModal(), -1);
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(100, nullptr));
    unsetenv("ARDENIX_RESOURCES");
    EXPECT_EQ(GetWindowText(dialog.m_hWnd), "Player");
    EXPECT_EQ(GetWindowText(dialog.GetDlgItem(IDHELP)), "&Help");
    // 220 x 130 dialog units by the font's character size.
    RECT client;
    GetClientRect(dialog.m_hWnd, &client);
    RECT units{0, 0, 220, 130};
    dialog.MapDialogRect(&units);
    EXPECT_EQ(client.right, units.right);
    EXPECT_EQ(client.bottom, units.bottom);
    EXPECT_GT(units.right, 220);
    EXPECT_EQ(dialog.GetDefID(), static_cast<UINT>(IDOK));
    EXPECT_EQ(SendMessage(dialog.m_hWnd, DM_GETDEFID, 0, 0), MAKELPARAM(IDOK, DC_HASDEFID));
}

TEST_F(DialogTest, ColourAnswersPaintTheBackground) {
    struct Green : ScriptedDialog {
        using ScriptedDialog::ScriptedDialog;
        HBRUSH OnCtlColor(HDC, HWND, UINT kind) override {
            kinds.push_back(kind);
            return kind == CTLCOLOR_DLG ? brush : nullptr;
        }
        HBRUSH brush = CreateSolidBrush(COLORREF(0x008000));
        std::vector<UINT> kinds;
    };
    Green dialog(nullptr);
    ASSERT_TRUE(dialog.CreateIndirect(TestDialogTemplate(100), nullptr));
    PumpDialogMessages();
    const HDC dc = GetDC(dialog.m_hWnd);
    EXPECT_EQ(GetPixel(dc, 2, 2), COLORREF(0x008000));
    ReleaseDC(dialog.m_hWnd, dc);
    EXPECT_NE(std::find(dialog.kinds.begin(), dialog.kinds.end(), CTLCOLOR_STATIC),
              dialog.kinds.end());
    DestroyWindow(dialog.m_hWnd);
    DeleteObject(dialog.brush);
}

// A plain letter is a mnemonic while a push button (the default one too) has the focus, not
// while a check box or a text field has it; a label's mnemonic passes over a disabled control.
TEST_F(DialogTest, PlainLettersAreMnemonicsOnPushButtonsOnly) {
    ScriptedDialog dialog([&](ScriptedDialog& self) {
        const struct {
            int focus;
            BOOL handled;
        } cases[] = {{IDOK, 1}, {IDCANCEL, 1}, {104, 0}, {101, 0}};
        for (const auto& c : cases) {
            SetFocus(self.GetDlgItem(c.focus));
            MSG letter = DialogKey(GetFocus(), WM_CHAR, 'n', 0);
            EXPECT_EQ(self.IsDialogMessage(&letter), c.handled) << "focus on " << c.focus;
        }
        EnableWindow(self.GetDlgItem(101), 0);
        SetFocus(self.GetDlgItem(IDCANCEL));
        MSG alt = DialogKey(GetFocus(), WM_SYSCHAR, 'n', 0);
        EXPECT_TRUE(self.IsDialogMessage(&alt));
        EXPECT_EQ(GetFocus(), self.GetDlgItem(103)) << "past the disabled name field";
        self.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// A running dialog keeps the focus where its initialisation put it; without one there, the
// focus goes to the first enabled text field the tab key reaches, past a check box before it
// and a disabled field.
TEST_F(DialogTest, TheRunningDialogsFirstFocusIsTheChosenControlOrTheFirstField) {
    static constexpr UINT Probe = WM_USER + 6;
    class ProbeDialog : public CDialog {
    public:
        ProbeDialog(const DialogTemplate& description, int chosen, CWnd* parent)
            : CDialog(0, parent), chosen(chosen) {
            SetTemplate(description);
        }
        BOOL OnInitDialog() override {
            CDialog::OnInitDialog();
            if (chosen != 0)
                GotoDlgCtrl(GetDlgItem(chosen));
            PostMessage(m_hWnd, Probe, 0, 0);
            return 0;
        }
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
            if (message != Probe)
                return CDialog::WindowProc(message, wParam, lParam);
            focus = GetDlgCtrlID(GetFocus());
            EndDialog(IDCANCEL);
            return 0;
        }
        int chosen;
        int focus = 0;
    };
    DialogTemplate plain = TestDialogTemplate(100);
    // The check box and a disabled field before the name field.
    DialogTemplate reordered = plain;
    const auto item = [&](int id) {
        return *std::find_if(plain.items.begin(), plain.items.end(),
                             [id](const DialogItemTemplate& i) { return i.id == id; });
    };
    DialogItemTemplate disabled = item(103);
    disabled.id = 107;
    disabled.style |= WS_DISABLED;
    reordered.items.insert(reordered.items.begin(), {item(104), disabled});
    reordered.items.erase(std::remove_if(reordered.items.begin() + 2, reordered.items.end(),
                                         [](const DialogItemTemplate& i) { return i.id == 104; }),
                          reordered.items.end());
    const struct {
        const char* name;
        const DialogTemplate& description;
        int chosen;
        int focus;
    } cases[] = {{"chosen by the dialog", plain, 103, 103},
                 {"none chosen", plain, 0, 101},
                 {"a check box and a disabled field first", reordered, 0, 101}};
    for (const auto& c : cases) {
        SetFocus(owner);
        ProbeDialog dialog(c.description, c.chosen, &ownerObject);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.name;
        EXPECT_EQ(dialog.focus, c.focus) << c.name;
    }
}

// A control that asks for every key gets the keys and characters typed on it, Tab and plain
// letters included; Alt with a letter still reaches the dialog's mnemonics.
TEST_F(DialogTest, AControlThatWantsAllKeysGetsThemButNotAltLetters) {
    RegisterClass(WNDCLASS{"DialogTestAllKeys",
                           [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
                               if (message == WM_GETDLGCODE)
                                   return DLGC_WANTALLKEYS;
                               return DefWindowProc(hwnd, message, wParam, lParam);
                           }});
    ScriptedDialog dialog([&](ScriptedDialog& self) {
        const HWND keen = CreateWindowEx(0, "DialogTestAllKeys", "", WS_CHILD | WS_TABSTOP, 0, 0,
                                         20, 20, self.m_hWnd, 120);
        const struct {
            UINT message;
            WPARAM key;
            BOOL handled;
        } cases[] = {{WM_KEYDOWN, VK_TAB, 0}, {WM_CHAR, 'n', 0}, {WM_SYSCHAR, 'n', 1}};
        for (const auto& c : cases) {
            SetFocus(keen);
            MSG key = DialogKey(keen, c.message, c.key, 0);
            EXPECT_EQ(self.IsDialogMessage(&key), c.handled) << c.message << " " << c.key;
        }
        EXPECT_EQ(GetFocus(), self.GetDlgItem(101)) << "Alt+N went to the name field";
        self.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

} // namespace
