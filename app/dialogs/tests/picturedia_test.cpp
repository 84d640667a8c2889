// The picture window and its chooser: the client size with margins 0 and 10, the centred and
// the given place, any key and a click on the picture closing with OK while a click on the
// margin does not, a picture file that does not load refused with a message, a cancelled
// chooser keeping the path, and a picture in screenshots/picture.png.
#include "app/dialogs/general/picturedia.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/dialogs/tests/recordingdialoghost.h"
#include "framework/window/messagerouter.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/system/uiservice.h"
#include "platform/window/gdi.h"
#include "platform/window/guiapp.h"
#include "platform/window/screen.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace plat;

// The tests look at the picture window in two ways. Layout tests create it modeless, measure it
// and destroy it themselves, while closing tests run it modally with a script armed beforehand and
// judge it by its answer. The last tests go through the functions that open a picture or choose
// one by path, and check what a refusal or a cancel leaves behind. A bitmap loaded before each
// test serves as the shown picture, and its pixel size is the base of the expected sizes.
class PictureDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApplication();
        // The framework's windows hear their input through the message router.
        GlCreateWinMsgRouter();
        setenv("ARDENIX_RESOURCES", (std::string(ARDENIX_SOURCE_DIR) + "/resources").c_str(), 1);
        SetProgramMessageManager(&messages);
        // A fatal failure here skips the test body, so no test measures an empty bitmap; TearDown
        // still runs.
        ASSERT_EQ(picture.Load(PictureFile()), ERR_NONE);
    }
    // The message manager dies with the fixture, so its address is withdrawn first.
    void TearDown() override {
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    static DirEntry PictureFile() {
        return DirEntry(
            SString((std::string(ARDENIX_SOURCE_DIR) + "/resources/bitmaps/1314.bmp").c_str()));
    }
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    static SIZE ClientSize(HWND window) {
        RECT client{};
        GetClientRect(window, &client);
        return SIZE{client.right, client.bottom};
    }

    ProgramMessageManager messages{0};
    RecordingDialogHost host;
    Bitmap picture;
    ModalDialogDriver driver;
};

TEST_F(PictureDialogTest, TheMarginGoesAroundThePictureOnEverySide) {
    const Size size = picture.GetSizePixel();
    for (int margin : {0, 10}) {
        CPictureDia dialog(nullptr, picture, margin);
        ASSERT_TRUE(dialog.Create(CPictureDia::kTemplate, nullptr));
        const SIZE client = ClientSize(dialog.m_hWnd);
        // The margin counts twice in each direction: with 10 the client is 20 pixels wider and
        // higher than the picture, with 0 exactly its size.
        EXPECT_EQ(client.cx, size.Width() + 2 * margin) << margin;
        EXPECT_EQ(client.cy, size.Height() + 2 * margin) << margin;
        const Point place = dialog.GetPictureWindow()->GetPosPixel();
        EXPECT_EQ(place.X(), margin);
        EXPECT_EQ(place.Y(), margin);
        // Centred on the screen.
        RECT frame{};
        GetWindowRect(dialog.m_hWnd, &frame);
        // Centring goes by the outer frame with its borders, not by the client area, and the
        // halves are whole-number divisions as in the expected value.
        EXPECT_EQ(frame.left, (GetSystemMetrics(SM_CXSCREEN) - (frame.right - frame.left)) / 2);
        // Only the pass with a margin paints and saves, so the image is written once and shows the
        // margin.
        if (margin == 10) {
            UpdateWindow(dialog.m_hWnd);
            const HWND shown = dialog.GetPictureWindow()->GetHWND();
            // The picture window is invalidated and painted after the dialog, so the pixel read
            // below comes from a fresh drawing.
            InvalidateRect(shown, nullptr, 1);
            UpdateWindow(shown);
            // The picture is drawn: its light's yellow lies in the middle.
            const HDC dc = GetDC(shown);
            const COLORREF middle = GetPixel(dc, size.Width() / 2, size.Height() / 2 - 3);
            ReleaseDC(shown, dc);
            EXPECT_NE(middle, RGB(255, 255, 255));
            EXPECT_TRUE(IsWindowVisible(shown));
            const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
            std::filesystem::create_directories(shots);
            EXPECT_TRUE(SaveWindowImage(dialog.m_hWnd, (shots / "picture.png").string()));
        }
        // A dialog made by Create has no modal loop to end it, so it is destroyed here, before its
        // object leaves the scope.
        DestroyWindow(dialog.m_hWnd);
    }
}

// The given point is the corner of the frame on the screen. After the exchange the width must
// follow the new bitmap with the old margin: its width plus 2 times 5.
TEST_F(PictureDialogTest, ThePointPlacesTheDialogAndSetPictureLaysItOutAgain) {
    CPictureDia dialog(nullptr, picture, Point(40, 30), 5);
    ASSERT_TRUE(dialog.Create(CPictureDia::kTemplate, nullptr));
    RECT frame{};
    GetWindowRect(dialog.m_hWnd, &frame);
    EXPECT_EQ(frame.left, 40);
    EXPECT_EQ(frame.top, 30);
    Bitmap logo;
    ASSERT_EQ(logo.Load(DirEntry(SString(
                  (std::string(ARDENIX_SOURCE_DIR) + "/resources/bitmaps/1404.bmp").c_str()))),
              ERR_NONE);
    dialog.SetPicture(logo);
    EXPECT_EQ(ClientSize(dialog.m_hWnd).cx, logo.GetSizePixel().Width() + 10);
    DestroyWindow(dialog.m_hWnd);
}

struct CloseCase {
    // Becomes the test's name, so it has to be unique and made of letters, digits and underscores.
    const char* name;
    UINT message;
    WPARAM key;
    // Chooses the window that gets the message: the picture's own window, or the dialog around it.
    bool onPicture;
    // Whether the message itself ends the dialog; if not, the script's Cancel does, and the answer
    // differs.
    bool closes;
};

// The parameter interface is added separately because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class PictureCloseTest : public PictureDialogTest,
                         public ::testing::WithParamInterface<CloseCase> {};

TEST_P(PictureCloseTest, AnyKeyOrAClickOnThePictureClosesWithOk) {
    const CloseCase& c = GetParam();
    CPictureDia dialog(nullptr, picture, 10);
    driver.Arm([&](HWND window) {
        // Looked up inside the script, as the picture window is needed only once DoModal has the
        // dialog open.
        const HWND target = c.onPicture ? dialog.GetPictureWindow()->GetHWND() : window;
        // SendMessage returns after the handler has run, while the Cancel below is only queued. A
        // message that closes the dialog has therefore set IDOK first. The point 2, 2 lies on the
        // picture in its own window, but within the 10 pixels of margin in the dialog's.
        SendMessage(target, c.message, c.key, MAKELPARAM(2, 2));
        // Still open: Cancel ends it.
        PostMessage(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    EXPECT_EQ(dialog.DoModal(), c.closes ? IDOK : IDCANCEL);
}

// The two margin cases differ in the message alone: a key closes from either window, a mouse click
// only from the picture.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureCloseTest,
    ::testing::Values(CloseCase{"Escape", WM_KEYDOWN, 0x1B, true, true},
                      CloseCase{"Enter", WM_KEYDOWN, 0x0D, true, true},
                      CloseCase{"LetterOnTheMargin", WM_KEYDOWN, 'A', false, true},
                      CloseCase{"ClickOnThePicture", WM_LBUTTONDOWN, 0, true, true},
                      CloseCase{"ClickOnTheMargin", WM_LBUTTONDOWN, 0, false, false}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(PictureDialogTest, AFileThatIsNoPictureIsRefusedWithAMessage) {
    FeedBackManager feedback;
    RecordingUiService ui;
    // The recorder takes the place of the real service, so the message is counted instead of
    // shown. It is a local object, so the previous service must be back before the test returns.
    UiService* previous = SetUiService(&ui);
    const std::filesystem::path bad = std::filesystem::temp_directory_path() /
                                      ("ardenix-picture-" + std::to_string(getpid()) + ".bmp");
    // The text begins with the two letters of a bitmap file but has no valid header after them, so
    // a look at the signature alone would not refuse it. The unnamed stream closes at the end of
    // the statement, which puts the bytes in the file before it is read.
    std::ofstream(bad) << "BM no picture at all";
    EXPECT_FALSE(ShowPictureFile(Point(0, 0), DirEntry(SString(bad.c_str()))));
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(driver.Pending(), 0u);
    std::filesystem::remove(bad);
    SetUiService(previous);
}

// The title can be read only while the chooser is open, so the script copies it out and it is
// checked after the call.
TEST_F(PictureDialogTest, TheChooserKeepsThePathWhenCancelledAndTakesTheTitle) {
    DirEntry path(SString("/pictures/old.jpg"));
    std::string title;
    driver.Arm([&](HWND dialog) {
        title = GetWindowText(dialog);
        ModalDialogDriver::Click(dialog, IDCANCEL);
    });
    EXPECT_FALSE(ChoosePictureFile(nullptr, path, SString("Light squares")));
    EXPECT_EQ(title, "Light squares");
    EXPECT_EQ(path.GetFull(), SString("/pictures/old.jpg"));
}

} // namespace
