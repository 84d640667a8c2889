// The font and colour pickers run headless: the size nearest to the font's height, the face
// selected, the live sample, the style boxes with and without styles, the full colour dialog
// with its parts and basic colours, Cancel keeping the caller's value, the quiet state, and
// the user-interface service choosing colours through it; a picture of each dialog.
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/colorpicker.h"
#include "app/dialogs/dialoguiservice.h"
#include "app/dialogs/fontdialog.h"
#include "app/dialogs/tests/dialogpicture.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/dialogs/textwindow.h"
#include "framework/window/zwinit.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/dialogs/colordialog.h"
#include "platform/window/guiapp.h"
#include "platform/window/syscolor.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

using namespace plat;

// The tests hold the pickers to two results: what a dialog shows while it is open, and what the
// caller's value is after it closes. Plain tests pin the size table and the nearest-size rule
// without a window. The fixture tests arm a script on the driver first, because the call that
// opens the dialog returns only once the dialog has ended, and the script works the controls by
// messages and ends with a click. The program's text manager and the resource folder are shared
// process state that the fixture sets and takes back around each test.
struct SizeCase {
    int height;
    int offered;
};

// The distance is taken on the signed number. 33 lies 3 from both 30 and 36 and gives 30, the
// earlier, while 34 lies 4 from 30 and 2 from 36 and gives 36. Values outside the table go to its
// ends: 100 gives 96, and -5000 gives 8, where a distance on its absolute value would give 96.
class NearestFontSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(NearestFontSize, IsTheEarlierOnATie) {
    const std::vector<int>& sizes = RZFontDialog::OfferedSizes();
    EXPECT_EQ(sizes[static_cast<std::size_t>(RZFontDialog::NearestSizeIndex(GetParam().height))],
              GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(FontDialog, NearestFontSize,
                         ::testing::Values(SizeCase{15, 14}, SizeCase{100, 96}, SizeCase{8, 8},
                                           SizeCase{0, 8}, SizeCase{33, 30}, SizeCase{34, 36},
                                           SizeCase{-5000, 8}),
                         [](const ::testing::TestParamInfo<SizeCase>& info) {
                             // Test names take only letters, digits and underscores, so a minus
                             // sign cannot appear. A negative height is written as 0 with a
                             // suffix: -5000 becomes Height0FarBelow, which stays distinct from
                             // Height0 of the case 0.
                             return "Height" +
                                    std::to_string(info.param.height < 0 ? 0 : info.param.height) +
                                    (info.param.height < 0 ? "FarBelow" : "");
                         });

TEST(FontDialog, OffersTwentySixSizes) {
    const std::vector<int>& sizes = RZFontDialog::OfferedSizes();
    // Fatal on purpose: the fixed indexes below would read past the end of a shorter table.
    ASSERT_EQ(sizes.size(), 26u);
    EXPECT_EQ(sizes.front(), 8);
    EXPECT_EQ(sizes[6], 14);
    // 30 and 36 are neighbours at indexes 14 and 15. The cases 33 and 34 above rest on this gap,
    // so a size added between them changes their answers.
    EXPECT_EQ(sizes[14], 30);
    EXPECT_EQ(sizes[15], 36);
    EXPECT_EQ(sizes.back(), 96);
}

class PickersTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApplication();
        ZWInit();
        setenv("ARDENIX_RESOURCES", (std::string(ARDENIX_SOURCE_DIR) + "/resources").c_str(), 1);
        SetProgramMessageManager(&messages);
    }
    // The manager is a member of the fixture, so the program must let go of its address before the
    // fixture is destroyed. ZWExit pairs with the ZWInit of SetUp.
    void TearDown() override {
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
        ZWExit();
    }
    // The window's user data holds a CDialog pointer, so it is read back as exactly that type and
    // only then cast down. Another kind of dialog, or user data of zero, gives null.
    static RZFontDialog* FontDialogOf(HWND dialog) {
        return dynamic_cast<RZFontDialog*>(
            reinterpret_cast<CDialog*>(GetWindowLongPtr(dialog, GWLP_USERDATA)));
    }
    static std::string SelectedFace(HWND dialog) {
        const HWND faces = GetDlgItem(dialog, RZFontDialog::FaceList);
        const auto chosen = SendMessage(faces, LB_GETCURSEL, 0, 0);
        // Without a selection the list answers LB_ERR, which is negative; it must not go on as an
        // index.
        if (chosen < 0)
            return std::string();
        // LB_GETTEXT is given no buffer length, so the face name and its terminating zero have to
        // fit these 256 bytes.
        char text[256] = {};
        SendMessage(faces, LB_GETTEXT, static_cast<WPARAM>(chosen), reinterpret_cast<LPARAM>(text));
        return text;
    }
    // Setting the check state does not tell the dialog, so the click notification is sent by hand
    // after it. The order matters: a handler that reads the box on BN_CLICKED must find it checked
    // already.
    static void Check(HWND dialog, int box) {
        SendMessage(GetDlgItem(dialog, box), BM_SETCHECK, BST_CHECKED, 0);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(box), BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(dialog, box)));
    }
    // Whether the sample window shows dark text pixels.
    static bool SampleHasText(HWND dialog) {
        RZFontDialog* object = FontDialogOf(dialog);
        if (!object || !object->GetSample())
            return false;
        const HWND window = object->GetSample()->GetHWND();
        RECT client{};
        GetClientRect(window, &client);
        // Painting is forced now, as the pixels are read before the message loop could deliver a
        // paint.
        UpdateWindow(window);
        const HDC dc = GetDC(window);
        int dark = 0;
        // Two pixels on each side are left out so that a dark frame does not count as text. Only
        // the red part, the low byte of a COLORREF, is compared; a failed read gives 0xFF there
        // and counts as light.
        for (int y = 2; y < client.bottom - 2; ++y)
            for (int x = 2; x < client.right - 2; ++x)
                if ((GetPixel(dc, x, y) & 0xFF) < 0x60)
                    ++dark;
        ReleaseDC(window, dc);
        return dark > 20;
    }

    ProgramMessageManager messages{0};
    ModalDialogDriver driver;
};

// The script never touches the size, yet the font of height 15 comes back with 14: OK writes what
// the dialog shows, not what it was given. The weight stays 400 because only the italic box is
// checked.
TEST_F(PickersTest, FontDialogSelectsTheNearestSizeShowsTheSampleAndTakesTheStyles) {
    Font font(SString("DejaVu Sans"), 15);
    driver.Arm([&](HWND dialog) {
        EXPECT_EQ(GetWindowText(dialog), "Font");
        EXPECT_EQ(GetWindowText(GetDlgItem(dialog, RZFontDialog::SizeBox)), "14");
        // A search from the back that may start only at position 0 is a prefix test, so a longer
        // face name beginning with these words passes too.
        EXPECT_EQ(SelectedFace(dialog).rfind("DejaVu Sans", 0), 0u) << SelectedFace(dialog);
        EXPECT_EQ(GetWindowText(GetDlgItem(dialog, RZFontDialog::BoldBox)), "&Bold");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, RZFontDialog::ItalicBox)));
        EXPECT_GT(SendMessage(GetDlgItem(dialog, RZFontDialog::FaceList), LB_GETCOUNT, 0, 0), 1);
        // The sample takes the place of its placeholder and shows the text.
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, RZFontDialog::SamplePlace)));
        EXPECT_TRUE(SampleHasText(dialog));
        Check(dialog, RZFontDialog::ItalicBox);
        SaveDialogPicture(dialog, "font_dialog");
        // The click has to come last: a script that leaves its dialog open is reported by the
        // driver as a failure.
        ModalDialogDriver::Click(dialog, IDOK);
    });
    ASSERT_TRUE(PickFont(font, true));
    EXPECT_TRUE(font.IsItalic());
    EXPECT_EQ(font.GetHeight(), 14);
    EXPECT_EQ(font.GetWeight(), 400);
}

// Size, face and weight all differ between dialog and caller when Cancel comes: 96 against 100,
// the first face of the list, and bold. Any of them written back early would show in the checks at
// the end.
TEST_F(PickersTest, FontDialogOffersNinetySixForAHundredAndCancelKeepsTheFont) {
    Font font(SString("DejaVu Sans"), 100);
    driver.Arm([&](HWND dialog) {
        EXPECT_EQ(GetWindowText(GetDlgItem(dialog, RZFontDialog::SizeBox)), "96");
        const HWND faces = GetDlgItem(dialog, RZFontDialog::FaceList);
        SendMessage(faces, LB_SETCURSEL, 0, 0);
        // LB_SETCURSEL sends no selection change to the parent, so the dialog learns of the new
        // face only through this message.
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(RZFontDialog::FaceList, LBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(faces));
        Check(dialog, RZFontDialog::BoldBox);
        ModalDialogDriver::Click(dialog, IDCANCEL);
    });
    EXPECT_FALSE(PickFont(font, true));
    EXPECT_EQ(std::string(font.GetName().GetStr()), "DejaVu Sans");
    EXPECT_EQ(font.GetHeight(), 100);
    EXPECT_EQ(font.GetWeight(), 400);
}

// With the boxes disabled the dialog must hand the weight of 700 through unchanged instead of
// rebuilding it from its controls.
TEST_F(PickersTest, WithoutStylesABoldFontStaysBold) {
    Font font(SString("DejaVu Sans"), 12);
    font.ChangeWeight(700);
    driver.Arm([&](HWND dialog) {
        for (const int box :
             {RZFontDialog::BoldBox, RZFontDialog::ItalicBox, RZFontDialog::UnderlineBox})
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, box))) << box;
        ModalDialogDriver::Click(dialog, IDOK);
    });
    ASSERT_TRUE(PickFont(font, false));
    EXPECT_EQ(font.GetWeight(), 700);
    EXPECT_EQ(font.GetHeight(), 12);
}

TEST_F(PickersTest, ColorDialogOpensFullyAtTheColourAndTakesTypedParts) {
    Color colour(static_cast<unsigned long>(RGB(10, 20, 30)));
    driver.Arm([&](HWND dialog) {
        EXPECT_EQ(GetWindowText(GetDlgItem(dialog, IDC_COLOR_RED)), "10");
        EXPECT_EQ(GetWindowText(GetDlgItem(dialog, IDC_COLOR_GREEN)), "20");
        EXPECT_EQ(GetWindowText(GetDlgItem(dialog, IDC_COLOR_BLUE)), "30");
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDC_COLOR_SAMPLE)));
        const HWND red = GetDlgItem(dialog, IDC_COLOR_RED);
        SetWindowText(red, "200");
        // Sent explicitly, so that the dialog reads the 200 whatever the edit control reports by
        // itself.
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_COLOR_RED, EN_CHANGE),
                    reinterpret_cast<LPARAM>(red));
        const HWND sample = GetDlgItem(dialog, IDC_COLOR_SAMPLE);
        InvalidateRect(sample, nullptr, 1);
        // Typing one part changes that part alone: 10, 20, 30 becomes 200, 20, 30.
        EXPECT_EQ(WindowPixel(sample, 10, 10), RGB(200, 20, 30));
        // A basic colour cell shows its colour; the sample sits right of the cells.
        EXPECT_EQ(WindowPixel(GetDlgItem(dialog, IDC_COLOR_BASIC + 8), 6, 6), RGB(255, 0, 0));
        EXPECT_GT(RectInDialog(dialog, sample).left,
                  RectInDialog(dialog, GetDlgItem(dialog, IDC_COLOR_BASIC + 7)).right);
        SaveDialogPicture(dialog, "colour_dialog");
        ModalDialogDriver::Click(dialog, IDOK);
    });
    ASSERT_TRUE(PickColor(colour));
    EXPECT_EQ(colour.Get8BitRed(), 200);
    EXPECT_EQ(colour.Get8BitGreen(), 20);
    EXPECT_EQ(colour.Get8BitBlue(), 30);
}

TEST_F(PickersTest, ColorDialogBasicColoursAndCancel) {
    Color colour(static_cast<unsigned long>(RGB(1, 2, 3)));
    driver.Arm([&](HWND dialog) {
        ModalDialogDriver::Click(dialog, IDC_COLOR_BASIC + 8);
        EXPECT_EQ(GetWindowText(GetDlgItem(dialog, IDC_COLOR_RED)), "255");
        EXPECT_EQ(GetWindowText(GetDlgItem(dialog, IDC_COLOR_GREEN)), "0");
        ModalDialogDriver::Click(dialog, IDCANCEL);
    });
    EXPECT_FALSE(PickColor(colour));
    // The mask drops the top byte, so only the three colour parts are compared.
    EXPECT_EQ(static_cast<unsigned long>(colour) & 0xFFFFFF, RGB(1, 2, 3));

    DialogUiService service;
    std::uint32_t word = RGB(1, 2, 3);
    // The first script was used up by the dialog above; each dialog needs its own. This one picks
    // the same cell but ends with OK, so the service must write red into the word.
    driver.Arm([&](HWND dialog) {
        ModalDialogDriver::Click(dialog, IDC_COLOR_BASIC + 8);
        ModalDialogDriver::Click(dialog, IDOK);
    });
    ASSERT_TRUE(service.ChooseColor(nullptr, word));
    EXPECT_EQ(word, RGB(255, 0, 0));
}

// No script is armed, so a picker that opened in spite of the quiet state would also be reported
// by the driver.
TEST_F(PickersTest, TheQuietStateOpensNoPicker) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("pickers_" + std::to_string(std::random_device()()));
    SystemInfo info((root / "Ardenix11").string().c_str());
    info.SetQuiet(true);
    Color colour(static_cast<unsigned long>(RGB(1, 2, 3)));
    Font font(SString("DejaVu Sans"), 12);
    EXPECT_FALSE(PickColor(colour));
    EXPECT_FALSE(PickFont(font, true));
    // Taken back before the test ends, since the pickers consult this state without being handed
    // the object and later tests need their dialogs.
    info.SetQuiet(false);
    std::filesystem::remove_all(root);
}

} // namespace
