/*
 * Opens dialogs built from in-memory templates and checks their button texts, refusals,
 * bookkeeping with the host, self-deletion and size grip. RZTestTemplate describes the dialog, and
 * ScriptedRZDialog runs a test's script during initialisation, where the script can read the live
 * window and end the dialog, so that DoModal returns without a user. The fixture lends each test a
 * recording host, a message catalog and a real frame window. The quiet state and the termination
 * request reach beyond one dialog: the first is undone at the end of its test, the second is made
 * in a child process.
 */
#include "app/dialogs/rzdialog.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/dialoguiservice.h"
#include "app/dialogs/tests/labelfit.h"
#include "app/dialogs/tests/recordingdialoghost.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/window/gdi.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace plat;

// A dialog of 150 x 80 units with the given buttons (identifier, text), resizable when asked.
DialogTemplate RZTestTemplate(const std::vector<std::pair<int, std::string>>& buttons,
                              bool resizable) {
    // The buttons stand in one column from y = 5 in steps of 18, which leaves 4 units between
    // them. Four fit: the fourth runs from 59 to 73, while a fifth would run from 77 to 91, past
    // the height of 80.
    DialogTemplate description;
    description.caption = "Test";
    description.cx = 150;
    description.cy = 80;
    description.style = resizable ? WS_THICKFRAME : 0;
    int y = 5;
    for (const auto& [id, text] : buttons) {
        description.items.push_back(
            DialogItemTemplate{"Button", id, text, 90, y, 50, 14, WS_TABSTOP});
        y += 18;
    }
    return description;
}

// A dialog whose initialisation runs a script.
class ScriptedRZDialog : public RZDialog {
public:
    // The template identifier is 0, so the description has to come through SetTemplate before
    // DoModal, or through CreateIndirect.
    ScriptedRZDialog(CWnd* parent, std::function<void(ScriptedRZDialog&)> script)
        : RZDialog(0, parent), script(std::move(script)) {}
    BOOL OnInitDialog() override {
        // The base goes first, so that the script sees the dialog as its users would, with the
        // catalog texts set and IsInitialised true.
        RZDialog::OnInitDialog();
        if (script)
            script(*this);
        return 1;
    }
    // May be empty. The scripts capture locals of their test by reference, so a dialog must not
    // outlive those locals.
    std::function<void(ScriptedRZDialog&)> script;
};

// The host is a member, so it is installed before SetUp makes the frame and gives way to the
// previous one only after TearDown has destroyed it.
class RZDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", ARDENIX_TEST_DATA, 1);
        SetProgramMessageManager(&messages);
        frame = CreateWindowEx(0, "RZDialogTestFrame", "Frame", WS_OVERLAPPEDWINDOW, 50, 50, 640,
                               480, nullptr, 0);
        // Only the handle is lent to the object that serves as parent; the window is destroyed
        // through the handle in TearDown.
        frameObject.m_hWnd = frame;
    }
    void TearDown() override {
        DestroyWindow(frame);
        // The manager was installed by address, so it is taken out before the member it points to
        // goes.
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    RecordingDialogHost host;
    ProgramMessageManager messages{0};
    HWND frame = nullptr;
    CWnd frameObject;
};

TEST_F(RZDialogTest, StandardButtonsGetTheCatalogTexts) {
    struct Case {
        std::vector<std::pair<int, std::string>> buttons;
        std::vector<std::string> expected;
    };
    // The placeholders x, y and z must give way to messages 3, 1 and 0 for OK, Cancel and Help.
    // Button 10 is not a standard one and keeps its own text.
    const std::vector<Case> cases = {
        {{{IDOK, "x"}, {IDCANCEL, "y"}, {IDHELP, "z"}},
         {GetUiMessageText(3).GetStr(), GetUiMessageText(1).GetStr(),
          GetUiMessageText(0).GetStr()}},
        {{{IDOK, "x"}, {IDCANCEL, "y"}, {10, "Keep"}},
         {GetUiMessageText(3).GetStr(), GetUiMessageText(1).GetStr(), "Keep"}},
    };
    for (const Case& test : cases) {
        std::vector<std::string> texts;
        bool initialisedMeanwhile = true;
        ScriptedRZDialog dialog(&frameObject, [&](ScriptedRZDialog& self) {
            // The texts are read here because the controls exist only while the dialog is open.
            for (const auto& [id, text] : test.buttons)
                texts.push_back(self.GetDlgItemText(id));
            initialisedMeanwhile = self.IsInitialised();
            // Ending the dialog during its initialisation is what lets DoModal return without
            // input.
            self.EndDialog(IDOK);
        });
        dialog.SetTemplate(RZTestTemplate(test.buttons, false));
        EXPECT_FALSE(dialog.IsInitialised());
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(initialisedMeanwhile);
        EXPECT_EQ(texts, test.expected);
    }
}

// In the quiet state DoModal answers Cancel at once and no window is made.
TEST_F(RZDialogTest, QuietStateAnswersCancelWithoutAWindow) {
    // The random suffix keeps runs that share the temporary folder apart.
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("rzdialog_quiet_" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(root / "home");
    const std::string home = (root / "home").string();
    const char* savedHome = std::getenv("HOME");
    // The value is copied because setenv may invalidate the pointer getenv returned; afterwards
    // savedHome only tells whether there was a value.
    const std::string oldHome = savedHome ? savedHome : "";
    setenv("HOME", home.c_str(), 1);
    {
        // The inner block ends the life of info before HOME is put back and the scratch folder
        // removed.
        SystemInfo info((root / "Ardenix11").string().c_str());
        info.SetQuiet(true);
        EXPECT_FALSE(DialogsAllowed());
        bool initialised = false;
        ScriptedRZDialog dialog(&frameObject, [&](ScriptedRZDialog& self) {
            initialised = true;
            self.EndDialog(IDOK);
        });
        dialog.SetTemplate(RZTestTemplate({{IDOK, "OK"}}, false));
        // The script would have ended the dialog with OK and set the flag, so Cancel with the flag
        // unset shows that the refusal came before initialisation.
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_FALSE(initialised);
        EXPECT_EQ(dialog.m_hWnd, nullptr);
        info.SetQuiet(false);
        EXPECT_TRUE(DialogsAllowed());
    }
    if (savedHome)
        setenv("HOME", oldHome.c_str(), 1);
    std::filesystem::remove_all(root);
}

// A program told to end (a termination signal) opens no dialog: DoModal answers Cancel at once
// without a window, and a message box answers without showing as its refusal, whatever its
// default button (a challenge's "Accept?" is not accepted), a notice with OK. The request holds for
// the rest of the process, so the run is a child process's.
TEST_F(RZDialogTest, AProgramToldToEndOpensNoDialogAndAsksNothing) {
    // This style runs the test binary anew for the child instead of continuing from a fork of the
    // running process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            FeedBackManager::RequestTermination();
            bool initialised = false;
            ScriptedRZDialog dialog(&frameObject, [&](ScriptedRZDialog& self) {
                // Reached only if the dialog opens after all; the child then ends with code 1.
                initialised = true;
                self.EndDialog(IDOK);
            });
            dialog.SetTemplate(RZTestTemplate({{IDOK, "OK"}}, false));
            // A dialog that opened would make the message box below wait for ever.
            if (dialog.DoModal() != IDCANCEL || initialised || DialogsAllowed())
                std::_Exit(1);
            DialogUiService service;
            const bool answered =
                service.MessageBox(nullptr, "Accept?", "Ardenix", plat::MB_YESNO) == plat::IDNO &&
                service.MessageBox(nullptr, "Go on?", "Ardenix", plat::MB_OKCANCEL) ==
                    plat::IDCANCEL &&
                service.MessageBox(nullptr, "Saved.", "Ardenix", plat::MB_OK) == plat::IDOK;
            std::_Exit(answered ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(RZDialogTest, ModalDialogIsListedWhileItLivesAndModelessNever) {
    {
        std::vector<HWND> during;
        ScriptedRZDialog dialog(&frameObject, [&](ScriptedRZDialog& self) {
            // Takes a copy while the dialog is open, since the host's list changes once it goes.
            during = host.GetDialogParents();
            self.EndDialog(IDCANCEL);
        });
        dialog.SetTemplate(RZTestTemplate({{IDOK, "OK"}}, false));
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(during, std::vector<HWND>{frame});
    }
    EXPECT_TRUE(host.GetDialogParents().empty()) << "nothing keeps the frames from closing";

    // Static because a local class cannot use automatic variables of its function; set to 0
    // separately so that a repeated run counts afresh.
    static int deleted;
    deleted = 0;
    struct Counted : RZModelessDialog {
        using RZModelessDialog::RZModelessDialog;
        ~Counted() override { ++deleted; }
    };
    // Made with new and never deleted here: the dialog deletes itself when its window goes, so the
    // pointer must not be used after the close command.
    auto* modeless = new Counted(0, &frameObject);
    EXPECT_TRUE(host.GetDialogParents().empty());
    ASSERT_TRUE(
        modeless->CreateIndirect(RZTestTemplate({{IDCANCEL, "Close"}}, false), &frameObject));
    EXPECT_TRUE(host.GetDialogParents().empty());
    RECT outer;
    RECT own;
    GetWindowRect(frame, &outer);
    GetWindowRect(modeless->m_hWnd, &own);
    // Left plus right is twice the centre, so a tolerance of 2 allows one pixel. For a frame from
    // 50 to 690 the sum is 740, and a dialog 300 wide belongs at 220 to 520.
    EXPECT_NEAR(own.left + own.right, outer.left + outer.right, 2);
    // SendMessage returns only after the command is handled, so the count can be checked on the
    // next line.
    SendMessage(modeless->m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_EQ(deleted, 1); // the dialog freed itself with its window
    EXPECT_TRUE(host.GetDialogParents().empty());

    // OK closes a modeless dialog even when its values fail their checks.
    struct Refusing : Counted {
        using Counted::Counted;
        void DoDataExchange(CDataExchange* exchange) override { exchange->m_bFailed = true; }
    };
    auto* refusing = new Refusing(0, &frameObject);
    ASSERT_TRUE(refusing->CreateIndirect(RZTestTemplate({{IDOK, "OK"}}, false), &frameObject));
    SendMessage(refusing->m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // The destructor of Counted runs for the derived dialog too, which brings the count from 1 to
    // 2.
    EXPECT_EQ(deleted, 2);
}

TEST_F(RZDialogTest, ResizableDialogPaintsTheGripAndForgetsItOnTheNextPaint) {
    CDialog* shown = nullptr;
    // This script only notes the dialog and does not end it, as the window must stay open for the
    // painting below.
    ScriptedRZDialog dialog(nullptr, [&](ScriptedRZDialog& self) { shown = &self; });
    ASSERT_TRUE(dialog.CreateIndirect(RZTestTemplate({{IDOK, "OK"}}, true), nullptr));
    // Paints at once; the grip rectangle checked below is the one this paint leaves.
    UpdateWindow(dialog.m_hWnd);
    RECT client;
    GetClientRect(dialog.m_hWnd, &client);
    const int w = client.right;
    const int h = client.bottom;
    EXPECT_EQ(dialog.GetClientWidth(), w);
    EXPECT_EQ(dialog.GetClientHeight(), h);
    const RECT grip = dialog.GetGripRect();
    // The grip is 24 pixels square and reaches 2 past the client corner: with a width of 300 it
    // runs from 278 to 302.
    EXPECT_EQ(grip.left, w - 22);
    EXPECT_EQ(grip.top, h - 22);
    EXPECT_EQ(grip.right, w + 2);
    EXPECT_EQ(grip.bottom, h + 2);
    const HDC dc = GetDC(dialog.m_hWnd);
    // The lines of the first group end at the right edge one pixel below where they start.
    EXPECT_EQ(GetPixel(dc, w - 1, h - 2), COLORREF(0x808080)); // y = h - 3
    EXPECT_EQ(GetPixel(dc, w - 1, h - 5), COLORREF(0xFFFFFF)); // the white line y = h - 6
    ReleaseDC(dialog.m_hWnd, dc);
    // The children are painted as well before the picture is taken.
    for (HWND child = GetWindow(dialog.m_hWnd, GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT))
        UpdateWindow(child);
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    EXPECT_EQ(dialog.GetDlgItemText(IDOK), GetUiMessageText(3).GetStr());
    // The comparison above would also hold if both sides were NOTEXT, so that value is ruled out
    // separately.
    EXPECT_NE(dialog.GetDlgItemText(IDOK), "NOTEXT");
    ExpectLabelsFit(dialog.m_hWnd, "rzdialog_grip");
    EXPECT_TRUE(SaveWindowImage(dialog.m_hWnd, (shots / "rzdialog_grip.png").string()));
    InvalidateRect(dialog.m_hWnd, nullptr, 1);
    UpdateWindow(dialog.m_hWnd);
    // The second paint leaves an empty rectangle, so the position has to be read after the first.
    EXPECT_EQ(dialog.GetGripRect().right, 0);
    EXPECT_EQ(shown, &dialog);
    DestroyWindow(dialog.m_hWnd);
}

} // namespace
