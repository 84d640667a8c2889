// The entry dialogs answered as a user would: each with its starting value, an entry and OK
// (or Enter on the default button), Cancel leaving the caller's value, the quiet state
// answering without a window; the password masked, suggestions offered, the choice of two
// preselected; and pictures of the number, text, password and choice dialogs.
#include "app/dialogs/askdialogs.h"

#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/tests/labelfit.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/dialogs/tests/recordingdialoghost.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/window/gdi.h"
#include "platform/window/guiapp.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace plat;

// Edit fields have this style bit when they mask what is typed.
constexpr DWORD MaskedEditStyle = 0x0020;

// Paints the dialog and its direct children first, so that the image does not show windows whose
// painting is still pending.
void Screenshot(HWND dialog, const std::string& name) {
    UpdateWindow(dialog);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        UpdateWindow(child);
    ExpectLabelsFit(dialog, name);
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(SaveWindowImage(dialog, (shots / (name + ".png")).string()));
}

// The pixels of a window's client area, row by row.
std::vector<COLORREF> Pixels(HWND window) {
    // Painting is forced first, so a text set just before is already in the pixels that are read.
    UpdateWindow(window);
    RECT client{};
    GetClientRect(window, &client);
    const HDC dc = GetDC(window);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(window, dc);
    return pixels;
}

// Presses Enter on the focused window the way the dialog's loop hands keys on.
void PressEnter(HWND dialog) {
    MSG msg{};
    // The key is addressed to the focused window, so the dialog must have put the focus on its
    // field by now.
    msg.hwnd = GetFocus();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    // The window's user data holds its CDialog object. IsDialogMessage of that object turns Enter
    // into a press of the default button, which a key sent straight to the edit would not do.
    auto* object = reinterpret_cast<CDialog*>(GetWindowLongPtr(dialog, GWLP_USERDATA));
    ASSERT_NE(object, nullptr);
    object->IsDialogMessage(&msg);
}

// Tests that expect a window arm the driver with a script and then call an Ask function, which
// blocks until the script has closed the dialog. The caller's variable is checked after the call,
// as that is where the answer arrives.
class AskDialogsTest : public ::testing::Test {
protected:
    // The dialogs show the texts of the program's own catalogs.
    void SetUp() override {
        EnsureGuiApplication();
        InstallEntryDialogs();
        // Set before the manager is created, so that it can find the catalogs in the source tree.
        setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        catalogs = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(catalogs.get());
    }
    void TearDown() override {
        // The global pointer is cleared here while catalogs still owns the manager; the member
        // itself is destroyed later.
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
        // Resets the number answerer, so that none is left over for later tests.
        SetNumberAnswerer({});
    }
    RecordingDialogHost host;
    ModalDialogDriver driver;
    std::unique_ptr<ProgramMessageManager> catalogs;
};

TEST_F(AskDialogsTest, NumberStartsWithTheValueAndTakesTheEntry) {
    int value = 3;
    driver.Arm([](HWND dialog) {
        const HWND edit = ModalDialogDriver::FirstChildOfClass(dialog, WC_EDIT);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(GetWindowText(edit), "3");
        EXPECT_EQ(GetFocus(), edit) << "the value has the focus";
        EXPECT_EQ(GetWindowText(dialog), GetPlainMessageText(AskNumberTitleMessage).GetStr());
        SetWindowText(edit, "7");
        Screenshot(dialog, "asknumber");
        ModalDialogDriver::Click(dialog, IDOK);
    });
    EXPECT_TRUE(AskNumber(SString("Moves per page"), value, 0, 10));
    EXPECT_EQ(value, 7);

    // 9 lies within 0 to 10, so the value staying at 7 is due to Cancel and not to the bounds.
    driver.Arm([](HWND dialog) {
        SetWindowText(ModalDialogDriver::FirstChildOfClass(dialog, WC_EDIT), "9");
        ModalDialogDriver::Click(dialog, IDCANCEL);
    });
    EXPECT_FALSE(AskNumber(SString("Moves per page"), value, 0, 10));
    EXPECT_EQ(value, 7);

    // Entries beyond the bounds are brought into them; Enter presses OK.
    long wide = 5;
    driver.Arm([](HWND dialog) {
        SetWindowText(ModalDialogDriver::FirstChildOfClass(dialog, WC_EDIT), "500");
        PressEnter(dialog);
    });
    // 500 is typed against an upper bound of 99 and 99 is stored. The answer is still true, so the
    // return value does not tell the caller about the correction.
    EXPECT_TRUE(AskNumberInPlace(SString("Depth"), wide, 1, 99));
    EXPECT_EQ(wide, 99);
    // No script is left waiting, so each of the three calls really opened its dialog.
    EXPECT_EQ(driver.Pending(), 0u);
}

TEST_F(AskDialogsTest, TextDialogsStartWithTheTextAndAnswerTheEntry) {
    SString text("Kasparov");
    driver.Arm([](HWND dialog) {
        const HWND edit = ModalDialogDriver::FirstChildOfClass(dialog, WC_EDIT);
        EXPECT_EQ(GetWindowText(edit), "Kasparov");
        EXPECT_EQ(GetWindowText(dialog), "Player");
        EXPECT_EQ(GetWindowStyle(edit) & MaskedEditStyle, 0u);
        RECT field{};
        GetWindowRect(edit, &field);
        // 380 / 2 - 2 is 188 pixels, the least width accepted.
        EXPECT_GE(field.right - field.left, 380 / 2 - 2) << "the wide field's half";
        SetWindowText(edit, "Carlsen");
        ModalDialogDriver::Click(dialog, IDOK);
    });
    EXPECT_TRUE(AskForTextWithTitle(SString("Player"), SString("Name"), text));
    EXPECT_EQ(text, SString("Carlsen"));

    driver.Arm([](HWND dialog) {
        EXPECT_EQ(GetWindowText(dialog), GetPlainMessageText(AskTextTitleMessage).GetStr());
        SetWindowText(ModalDialogDriver::FirstChildOfClass(dialog, WC_EDIT), "Tal");
        Screenshot(dialog, "askfortext");
        ModalDialogDriver::Click(dialog, IDCANCEL);
    });
    EXPECT_FALSE(AskForText(SString("Name"), text));
    // The typed "Tal" is dropped and the name from the first dialog remains.
    EXPECT_EQ(text, SString("Carlsen"));
}

TEST_F(AskDialogsTest, PasswordIsMaskedAndAnswered) {
    SString secret;
    driver.Arm([](HWND dialog) {
        const HWND edit = ModalDialogDriver::FirstChildOfClass(dialog, WC_EDIT);
        EXPECT_NE(GetWindowStyle(edit) & MaskedEditStyle, 0u);
        EXPECT_EQ(GetWindowText(dialog), GetPlainMessageText(AskPasswordTitleMessage).GetStr());
        // Masked: two different words of one length look the same.
        SetWindowText(edit, "ab12");
        const std::vector<COLORREF> first = Pixels(edit);
        SetWindowText(edit, "xy89");
        // Equal pixels alone would also come from a field that draws nothing, which is why the
        // empty field is compared next.
        EXPECT_EQ(Pixels(edit), first);
        SetWindowText(edit, "");
        EXPECT_NE(Pixels(edit), first) << "the mask shows something";
        SetWindowText(edit, "s3cret");
        Screenshot(dialog, "askpassword");
        ModalDialogDriver::Click(dialog, IDOK);
    });
    EXPECT_TRUE(AskPassword(SString("Password"), secret));
    EXPECT_EQ(secret, SString("s3cret"));
}

TEST_F(AskDialogsTest, SuggestionsStandInAnEditableList) {
    SString text("unused");
    driver.Arm([](HWND dialog) {
        const HWND combo = ModalDialogDriver::FirstChildOfClass(dialog, WC_COMBOBOX);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 2);
        // The list starts on its first suggestion; the caller's own text, here "unused", is not
        // shown.
        EXPECT_EQ(GetWindowText(combo), "Main line");
        SendMessage(combo, CB_SETCURSEL, 1, 0);
        EXPECT_EQ(GetWindowText(combo), "Sideline");
        ModalDialogDriver::Click(dialog, IDOK);
    });
    EXPECT_TRUE(AskForTextWithSuggestions(SString("Line"),
                                          {SString("Main line"), SString("Sideline")}, text));
    EXPECT_EQ(text, SString("Sideline"));

    driver.Arm([](HWND dialog) {
        const HWND edit = ModalDialogDriver::FirstChildOfClass(dialog, WC_EDIT);
        ASSERT_NE(edit, nullptr) << "no suggestions: a plain field";
        // text still holds "Sideline" from the first call, yet the field starts empty.
        EXPECT_EQ(GetWindowText(edit), "");
        SetWindowText(edit, "Own");
        ModalDialogDriver::Click(dialog, IDOK);
    });
    EXPECT_TRUE(AskForTextWithSuggestions(SString("Line"), {}, text));
    EXPECT_EQ(text, SString("Own"));
}

// The radio buttons of the choice, in order.
std::vector<HWND> Radios(HWND dialog) {
    std::vector<HWND> radios;
    // GetWindow walks the children in their stacking order, and the index follows that order. Push
    // buttons are WC_BUTTON windows too, which is why the caption decides; a choice with other
    // captions would find no radios here.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetClassName(child) == WC_BUTTON && IsWindowVisible(child) &&
            (GetWindowText(child) == "Attack" || GetWindowText(child) == "Defend"))
            radios.push_back(child);
    return radios;
}

TEST_F(AskDialogsTest, ChoiceOfTwoStartsAtThePreselectionAndAnswersThePosition) {
    struct Case {
        int preselect;
        int checked; // the radio checked at first
    };
    // preselect counts from 1, the radios from 0. A 2 checks radio 1 and OK answers 2; a 0 names
    // no position and falls back to radio 0, answering 1.
    for (const Case& c : {Case{2, 1}, Case{1, 0}, Case{0, 0}}) {
        driver.Arm([&](HWND dialog) {
            const std::vector<HWND> radios = Radios(dialog);
            ASSERT_EQ(radios.size(), 2u) << c.preselect;
            // Both radios are looked at, so the test also fails when the other one is on as well.
            for (int i = 0; i < 2; ++i)
                EXPECT_EQ(SendMessage(radios[i], BM_GETCHECK, 0, 0) == BST_CHECKED, i == c.checked)
                    << c.preselect << " " << i;
            ModalDialogDriver::Click(dialog, IDOK);
        });
        EXPECT_EQ(
            AskChoiceOfTwo(SString("Attack"), SString("Defend"), SString("Plan"), c.preselect),
            c.checked + 1);
    }
    driver.Arm([](HWND dialog) {
        const std::vector<HWND> radios = Radios(dialog);
        ASSERT_EQ(radios.size(), 2u);
        // BM_SETCHECK changes just the button it is sent to, so the first radio is switched off by
        // hand; otherwise both would be on.
        SendMessage(radios[0], BM_SETCHECK, BST_UNCHECKED, 0);
        SendMessage(radios[1], BM_SETCHECK, BST_CHECKED, 0);
        EXPECT_EQ(GetWindowText(dialog), "Plan");
        Screenshot(dialog, "askchoiceoftwo");
        ModalDialogDriver::Click(dialog, IDOK);
    });
    EXPECT_EQ(AskChoiceOfTwo(SString("Attack"), SString("Defend"), SString("Plan"), 1), 2);
    driver.Arm([](HWND dialog) { ModalDialogDriver::Click(dialog, IDCANCEL); });
    // Cancel answers -1, which cannot be mistaken for position 1 or 2.
    EXPECT_EQ(AskChoiceOfTwo(SString("Attack"), SString("Defend"), SString("Plan"), 1), -1);
}

TEST_F(AskDialogsTest, QuietStateAnswersWithoutAWindowAndKeepsValues) {
    // The random number keeps runs at the same time out of each other's folders.
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("askquiet_" + std::to_string(std::random_device()()));
    SystemInfo info((root / "Ardenix11").string().c_str());
    // No script is armed in this test: a dialog that opened in spite of the quiet state would have
    // nobody to close it.
    info.SetQuiet(true);
    int number = 4;
    long wide = 8;
    SString text("kept");
    EXPECT_FALSE(AskNumber(SString("n"), number, 0, 9));
    EXPECT_FALSE(AskNumberInPlace(SString("n"), wide, 0, 9));
    EXPECT_FALSE(AskForText(SString("t"), text));
    EXPECT_FALSE(AskForTextWithTitle(SString("T"), SString("t"), text));
    EXPECT_FALSE(AskPassword(SString("p"), text));
    EXPECT_FALSE(AskForTextWithSuggestions(SString("s"), {SString("a"), SString("b")}, text));
    EXPECT_EQ(AskChoiceOfTwo(SString("a"), SString("b"), SString("c"), 2), -1);
    EXPECT_EQ(number, 4);
    EXPECT_EQ(wide, 8);
    EXPECT_EQ(text, SString("kept"));
    EXPECT_TRUE(host.GetDialogParents().empty());
    std::error_code ignored;
    // The overload with an error code reports a failure there instead of throwing, so a failed
    // clean-up does not fail the test.
    std::filesystem::remove_all(root, ignored);
}

} // namespace
