// The message box dialog: for every kind of question box its buttons in order, the default
// button that Enter presses, what Escape answers, the drawn sign and the text; and a picture
// of each kind.
#include "app/dialogs/messageboxdialog.h"

#include "app/dialogs/tests/labelfit.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "platform/window/gdi.h"
#include "platform/window/guiapp.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace plat;

// Control rectangles come back in screen coordinates; converting both corners to the dialog's
// client coordinates lets the test compare controls with each other wherever the box opened.
RECT RectIn(HWND window, HWND dialog) {
    RECT rect{};
    GetWindowRect(window, &rect);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ScreenToClient(dialog, &corners[0]);
    ScreenToClient(dialog, &corners[1]);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// Hands a key to the dialog as its loop does.
void Press(HWND dialog, WPARAM key) {
    // The message is built by hand and never queued. It names the focused window as its target, so
    // which control has the focus decides what the key acts on.
    MSG msg{};
    msg.hwnd = GetFocus();
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    // The dialog object is taken from the window's user data. When it is missing, the assertion
    // leaves only this function and the caller goes on.
    auto* object = reinterpret_cast<CDialog*>(GetWindowLongPtr(dialog, GWLP_USERDATA));
    ASSERT_NE(object, nullptr);
    object->IsDialogMessage(&msg);
}

// One kind of box: the type flags passed in and what the box must then show and answer.
struct BoxCase {
    const char* name;
    UINT type;
    std::vector<int> buttons;
    int enter;  // what Enter answers
    int escape; // what Escape answers; 0: the box stays
    // Colour expected at the sampled point of the sign, with blue in the high byte and red in the
    // low one: 0x0020C8 is red C8, green 20, blue 00. Zero means the box must have no sign
    // control.
    COLORREF sign;
};

class MessageBoxDialogTest : public ::testing::TestWithParam<BoxCase> {
protected:
    void SetUp() override { EnsureGuiApplication(); }
    ModalDialogDriver driver;
};

// The script is armed before the box is shown, because the call returns only after the script has
// ended the box. The locals it captures by reference therefore outlive it.
TEST_P(MessageBoxDialogTest, ButtonsDefaultEscapeSignAndPicture) {
    const BoxCase& c = GetParam();
    const std::string text = "The game has changed.\nSave it before closing the window?";
    bool checked = false;
    driver.Arm([&](HWND dialog) {
        checked = true;
        EXPECT_EQ(GetWindowText(dialog), "Ardenix");
        // The buttons from left to right in one row, the default one focused.
        int left = -1;
        int top = -1;
        for (int id : c.buttons) {
            const HWND button = GetDlgItem(dialog, id);
            // A failed assertion leaves the script with the box still open; the driver's timer
            // then cancels the box, so the call below still returns.
            ASSERT_NE(button, nullptr) << c.name << " " << id;
            const RECT placed = RectIn(button, dialog);
            EXPECT_GT(placed.left, left) << c.name;
            if (top >= 0) {
                EXPECT_EQ(placed.top, top) << c.name;
            }
            left = placed.left;
            top = placed.top;
        }
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, c.enter)) << c.name;
        // The text lies above the buttons; a sign is drawn in its colour.
        const RECT message = RectIn(GetDlgItem(dialog, MessageBoxDialog::TextId), dialog);
        EXPECT_LT(message.bottom, top) << c.name;
        // Pending painting is carried out now, for the dialog and then each child, because the
        // pixel check and the saved picture need the finished drawing.
        UpdateWindow(dialog);
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            UpdateWindow(child);
        const HWND icon = GetDlgItem(dialog, MessageBoxDialog::IconId);
        if (c.sign != 0) {
            ASSERT_NE(icon, nullptr) << c.name;
            const HDC dc = GetDC(icon);
            EXPECT_EQ(GetPixel(dc, 16, 4), c.sign) << c.name;
            ReleaseDC(icon, dc);
        } else {
            EXPECT_EQ(icon, nullptr) << c.name;
        }
        const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
        std::filesystem::create_directories(shots);
        ExpectLabelsFit(dialog, c.name);
        EXPECT_TRUE(SaveWindowImage(
            dialog, (shots / ("messagebox_" + std::string(c.name) + ".png")).string()));
        // Escape comes last because it may end the box. Where it must be ignored, Enter follows
        // and ends the box with the default button.
        Press(dialog, VK_ESCAPE);
        if (c.escape == 0) {
            EXPECT_TRUE(IsRealWindow(dialog)) << c.name << ": Escape is ignored";
            Press(dialog, VK_RETURN);
        }
    });
    const int answer = ShowMessageBoxDialog(nullptr, text, "Ardenix", c.type);
    // Without this check, a script that never ran would leave its expectations untested unnoticed.
    EXPECT_TRUE(checked);
    // For "yesno_default_no" escape is 0, so Enter's IDNO is expected; for "okcancel" Escape has
    // already answered IDCANCEL, and the default button is checked there by its focus alone.
    EXPECT_EQ(answer, c.escape != 0 ? c.escape : c.enter) << c.name;
}

// Each name serves as the test's suffix and in the picture's file name, so it must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MessageBoxDialogTest,
    ::testing::Values(
        BoxCase{
            "okcancel", MB_OKCANCEL | MB_ICONQUESTION, {IDOK, IDCANCEL}, IDOK, IDCANCEL, 0xC06000},
        BoxCase{"yesno_default_no",
                MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2,
                {IDYES, IDNO},
                IDNO,
                0,
                0xC06000},
        BoxCase{"yesno_default_yes", MB_YESNO | MB_ICONWARNING, {IDYES, IDNO}, IDYES, 0, 0x00A8E0},
        BoxCase{"yesnocancel_default_cancel",
                MB_YESNOCANCEL | MB_DEFBUTTON3,
                {IDYES, IDNO, IDCANCEL},
                IDCANCEL,
                IDCANCEL,
                0},
        BoxCase{"error", MB_OK | MB_ICONERROR, {IDOK}, IDOK, IDOK, 0x0020C8},
        BoxCase{"information", MB_OK | MB_ICONINFORMATION, {IDOK}, IDOK, IDOK, 0xC06000},
        BoxCase{"retrycancel",
                MB_RETRYCANCEL | MB_ICONWARNING,
                {IDRETRY, IDCANCEL},
                IDRETRY,
                IDCANCEL,
                0x00A8E0}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// A click on any button of the box answers that button.
TEST(MessageBoxDialogClicks, EachButtonAnswersItself) {
    EnsureGuiApplication();
    ModalDialogDriver driver;
    for (int id : {IDYES, IDNO, IDCANCEL}) {
        // One driver serves all three boxes: each round arms one script, which is used up before
        // the next round.
        driver.Arm([id](HWND dialog) { ModalDialogDriver::Click(dialog, id); });
        EXPECT_EQ(ShowMessageBoxDialog(nullptr, "Save?", "Ardenix", MB_YESNOCANCEL), id);
    }
}

// A box given no title is titled as an error report.
TEST(MessageBoxDialogCaption, WithoutATitleTheBoxReadsError) {
    EnsureGuiApplication();
    ModalDialogDriver driver;
    std::string title;
    driver.Arm([&](HWND dialog) {
        // The title is copied while the box is open, since the click that follows ends it.
        title = GetWindowText(dialog);
        ModalDialogDriver::Click(dialog, IDOK);
    });
    EXPECT_EQ(ShowMessageBoxDialog(nullptr, "The file cannot be read.", "", MB_OK | MB_ICONERROR),
              IDOK);
    EXPECT_EQ(title, "Error");
}

} // namespace
