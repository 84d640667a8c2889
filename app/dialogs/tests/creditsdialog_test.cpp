// The about boxes and the update question: the title with the edition's name (its "&" shown
// as a character) and the build's own date, the credit lines, the logo that opens the home
// page, the product box's publisher, the update question's "ask no more" box on OK and on
// Cancel, and pictures in screenshots/credits.png, credits_product.png, confirmupdate.png.
#include "app/dialogs/creditsdialog.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/tests/labelfit.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/dialogs/tests/recordingdialoghost.h"
#include "app/settings/frameparams.h"
#include "common/testing/testfolders.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/system/uiservice.h"
#include "platform/window/gdi.h"
#include "platform/window/guiapp.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace {

using namespace plat;

// Checks the about boxes as modeless windows that the tests create, message and destroy
// themselves, and the update question as a modal dialog answered by an armed callback. The fixture
// sets process-wide state, the resource folder and the message manager, before a dialog is made
// and takes both away afterwards. The update cases inherit that set-up and run one test body over
// a table of inputs and expected results.
class CreditsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApplication();
        setenv("ARDENIX_RESOURCES", (std::string(ARDENIX_SOURCE_DIR) + "/resources").c_str(), 1);
        // The program keeps a pointer to this member, so TearDown has to clear it before the
        // fixture is destroyed.
        SetProgramMessageManager(&messages);
    }
    void TearDown() override {
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    static CreditsContent Content() {
        CreditsContent content;
        content.editionName = SString("Ardenix & Friends");
        content.lines = {SString("First line"), SString("Second line"), SString("Third line")};
        content.publisher = SString("The Ardenix project");
        return content;
    }
    static void Screenshot(HWND window, const std::string& name) {
        // Pending painting is carried out first for the window and then for each direct child, so
        // that the saved image shows finished controls. Deeper descendants are not visited.
        UpdateWindow(window);
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            UpdateWindow(child);
        ExpectLabelsFit(window, name);
        const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(SaveWindowImage(window, (shots / (name + ".png")).string()));
    }
    static int ListCount(HWND dialog, int id) {
        return static_cast<int>(SendMessage(GetDlgItem(dialog, id), LB_GETCOUNT, 0, 0));
    }

    ProgramMessageManager messages{0};
    RecordingDialogHost host;
};

// The day this test program was built, formatted as the about boxes write it.
std::string OwnBuildDay() {
    // The word struct is needed because the function stat hides the type of the same name.
    struct stat program {};
    // On Linux this link leads to the running executable, and stat follows it, so st_mtime is the
    // time the test binary was last written.
    EXPECT_EQ(stat("/proc/self/exe", &program), 0);
    const std::time_t seconds = program.st_mtime;
    std::tm parts{};
    // The day is taken in UTC and so does not depend on the machine's time zone.
    gmtime_r(&seconds, &parts);
    char text[32] = {};
    // %d pads the day to two digits, as in "Mar 05 2024": 11 characters and a zero, well within
    // the buffer.
    std::strftime(text, sizeof text, "%b %d %Y", &parts);
    return text;
}

TEST_F(CreditsDialogTest, TitleCarriesTheEditionAndTheBuildsOwnDate) {
    EXPECT_EQ(BuildDateText().GetStr(), OwnBuildDay());
    const std::string title = CreditsTitle(SString("Ardenix")).GetStr();
    EXPECT_EQ(title, std::string(GetPlainMessageText(712).GetStr()) + " Ardenix    (" +
                         OwnBuildDay() + ")");
    EXPECT_EQ(title.find("2008"), std::string::npos);
}

TEST_F(CreditsDialogTest, FrameworkBoxListsTheLinesAndItsLogoOpensTheHomePage) {
    int opened = 0;
    CreditsContent content = Content();
    // The counter is captured by reference and must outlive the dialog's use of the callback.
    content.openHomePage = [&opened] { ++opened; };
    CCreditsDialog dialog(nullptr, content);
    ASSERT_TRUE(dialog.Create(CCreditsDialog::kTemplate, nullptr));
    EXPECT_EQ(GetWindowText(dialog.m_hWnd), CreditsTitle(SString("Ardenix & Friends")).GetStr());
    EXPECT_EQ(ListCount(dialog.m_hWnd, CCreditsDialog::kLines), 3);
    EXPECT_EQ(dialog.GetDlgItemText(IDOK), GetUiMessageText(3).GetStr());
    ASSERT_NE(dialog.GetLogo(), nullptr);
    // The template's logo control is only a placeholder: it stays hidden while the window from
    // GetLogo is shown.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog.m_hWnd, CCreditsDialog::kLogo)));
    EXPECT_TRUE(IsWindowVisible(dialog.GetLogo()->GetHwnd()));
    // SendMessage returns after the handler has run, so the counter can be checked at once.
    SendMessage(dialog.GetLogo()->GetHwnd(), WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(opened, 1);
    // The logo is painted: its picture differs from the dialog's face.
    Screenshot(dialog.m_hWnd, "credits");
    const HDC dc = GetDC(dialog.GetLogo()->GetHwnd());
    RECT logo{};
    GetClientRect(dialog.GetLogo()->GetHwnd(), &logo);
    int inked = 0;
    // The bottom right pixel is taken as the background. Every second pixel in both directions is
    // compared with it, so a logo of 100 x 40 would give 50 x 20 = 1000 samples, of which more
    // than 20 must differ.
    const COLORREF face = GetPixel(dc, logo.right - 1, logo.bottom - 1);
    for (int y = 0; y < logo.bottom; y += 2)
        for (int x = 0; x < logo.right; x += 2)
            inked += GetPixel(dc, x, y) != face ? 1 : 0;
    ReleaseDC(dialog.GetLogo()->GetHwnd(), dc);
    EXPECT_GT(inked, 20);
    DestroyWindow(dialog.m_hWnd);
}

TEST_F(CreditsDialogTest, ProductBoxShowsThePublisherAndTheLogoAboveTheList) {
    CQuarnCreditsDia dialog(nullptr, Content());
    ASSERT_TRUE(dialog.Create(CQuarnCreditsDia::kTemplate, nullptr));
    EXPECT_EQ(dialog.GetDlgItemText(CQuarnCreditsDia::kPublisher), "The Ardenix project");
    EXPECT_EQ(ListCount(dialog.m_hWnd, CQuarnCreditsDia::kLines), 3);
    EXPECT_EQ(GetWindowText(dialog.m_hWnd), CreditsTitle(SString("Ardenix & Friends")).GetStr());
    Screenshot(dialog.m_hWnd, "credits_product");
    DestroyWindow(dialog.m_hWnd);
}

// One row of the table: the offered version, whether the "ask no more" box is offered, whether the
// test checks it and which button it clicks, followed by the expected outcome. The running and the
// stored version are 500 in each row.
struct UpdateCase {
    const char* name;
    int offered;
    bool offerDontAsk;
    bool check;
    int button;
    bool dialogShown;
    bool answer;
    int storedAfter;
};

class ConfirmUpdateTest : public CreditsDialogTest,
                          public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(ConfirmUpdateTest, AsksAboveTheStoredVersionAndStoresTheDontAskBox) {
    const UpdateCase& c = GetParam();
    FeedBackManager feedback;
    RecordingUiService ui;
    // The recording service is a local, so the previous one is put back before the test ends.
    UiService* previous = SetUiService(&ui);
    FrameParams frame;
    frame.dontAskUpdateVersion = 500;
    ModalDialogDriver driver;
    bool hidden = false;
    driver.Arm([&](HWND dialog) {
        const HWND box = GetDlgItem(dialog, CConfirmUpdateDia::kDontAsk);
        hidden = !IsWindowVisible(box);
        EXPECT_EQ(GetWindowText(GetDlgItem(dialog, CConfirmUpdateDia::kOffered)),
                  std::to_string(c.offered));
        EXPECT_EQ(GetWindowText(GetDlgItem(dialog, CConfirmUpdateDia::kRunning)), "500");
        // The box is checked by message even where it is hidden. That lets the row without the
        // offer prove that a hidden box stores nothing.
        if (c.check)
            SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
        // Only the NewerOk row meets this condition, so the picture is written once and with an
        // unchecked box. The comma puts both calls under the one if.
        if (c.offered == 600 && c.offerDontAsk && !c.check)
            ExpectLabelsFit(dialog, "confirmupdate"),
                SaveWindowImage(dialog, std::string(ARDENIX_SCREENSHOTS) + "/confirmupdate.png");
        ModalDialogDriver::Click(dialog, c.button);
    });
    EXPECT_EQ(ConfirmUpdate(c.offered, c.offerDontAsk, frame, 500), c.answer);
    EXPECT_EQ(driver.Pending() == 0, c.dialogShown);
    // Without the dialog exactly one message box must have reached the service; with it, none.
    EXPECT_EQ(ui.boxes.size(), c.dialogShown ? 0u : 1u);
    // The callback sets hidden, so its value means something only if the dialog was shown.
    if (c.dialogShown)
        EXPECT_EQ(hidden, !c.offerDontAsk);
    EXPECT_EQ(frame.dontAskUpdateVersion, c.storedAfter);
    SetUiService(previous);
    // When no dialog came up the driver is still armed. Queued messages are dispatched until
    // nothing is pending; PeekMessage does not wait, so an empty queue ends the loop too.
    while (driver.Pending() != 0) {
        MSG message;
        if (!PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
            break;
        DispatchMessage(&message);
    }
}

// The stored version follows the box and not the button: with 600 offered and the box checked,
// Cancel answers false and still stores 600. Unchecked, OK answers true and leaves 500. The names
// become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfirmUpdateTest,
    ::testing::Values(
        UpdateCase{"EqualVersionInforms", 500, true, false, IDOK, false, false, 500},
        UpdateCase{"NewerOk", 600, true, false, IDOK, true, true, 500},
        UpdateCase{"CheckedCancelStores", 600, true, true, IDCANCEL, true, false, 600},
        UpdateCase{"CheckedOkStores", 600, true, true, IDOK, true, true, 600},
        UpdateCase{"WithoutOfferNeverStores", 600, false, true, IDCANCEL, true, false, 500}),
    [](const ::testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.name); });

} // namespace
