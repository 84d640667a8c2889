// Installing a key: the second built-in choice stands unless changed, and a key file chosen on
// disk answers 4 with its path.
#include "app/dbwindow/search/cselectkeydia.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "framework/base/direntry.h"
#include "platform/system/uiservice.h"

namespace {

using namespace plat;

// Swaps in a recording UI service for each test, so that the key file choice gets a scripted
// answer instead of a real file dialog. Each test arms the driver before it calls AskKeyInstall,
// because that call returns only once the armed callback has closed the dialog.
class SelectKeyTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        previous = SetUiService(&ui);
    }
    void TearDown() override {
        // ui is a member of the fixture, so the earlier service has to be back before ui is
        // destroyed.
        SetUiService(previous);
        EntryDialogTest::TearDown();
    }
    RecordingUiService ui;
    UiService* previous = nullptr;
};

TEST_F(SelectKeyTest, OkWithoutChangesAnswersTheSecondChoiceAndAnotherRadioItsOwn) {
    DirEntry chosen;
    driver.Arm([](HWND window) {
        EXPECT_TRUE(Checked(window, CSelectKeyDia::kRadios[1]));
        Screenshot(window, "select-key");
        ModalDialogDriver::Click(window, IDOK);
    });
    // The radios are indexed from 0 and the answers count from 1: kRadios[1] gives 2, kRadios[2]
    // below gives 3, and 0 is left for Cancel.
    EXPECT_EQ(AskKeyInstall(nullptr, 4, 0, chosen), 2);
    driver.Arm([](HWND window) {
        ClickCheck(window, CSelectKeyDia::kRadios[2]);
        ModalDialogDriver::Click(window, IDOK);
    });
    EXPECT_EQ(AskKeyInstall(nullptr, 4, 0, chosen), 3);
    driver.Arm([](HWND window) { ModalDialogDriver::Click(window, IDCANCEL); });
    EXPECT_EQ(AskKeyInstall(nullptr, 4, 0, chosen), 0);
    EXPECT_EQ(chosen.GetFull().Len(), 0u);
}

TEST_F(SelectKeyTest, AChosenKeyFileAnswersFourWithItsPathAndACancelledOneKeepsTheDialog) {
    DirEntry chosen;
    driver.Arm([&](HWND window) {
        // An empty scripted choice plays the cancelled file dialog. The second press then gets a
        // path and closes the dialog by itself, with no click on OK.
        ui.ScriptChoice("");
        ModalDialogDriver::Click(window, CSelectKeyDia::kKeyFile);
        EXPECT_TRUE(IsWindow(window));
        ui.ScriptChoice("/tmp/keys/Openings.cko");
        ModalDialogDriver::Click(window, CSelectKeyDia::kKeyFile);
    });
    EXPECT_EQ(AskKeyInstall(nullptr, 4, 0, chosen), 4);
    EXPECT_STREQ(chosen.GetFull().GetStr(), "/tmp/keys/Openings.cko");
}

// The dialog opens over the parent it is given, else over the active frame; with neither
// it opens over nothing.
TEST_F(SelectKeyTest, OpensOverTheGivenParentElseOverTheActiveFrame) {
    const HWND frame = CreateWindowEx(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, 0);
    const HWND other = CreateWindowEx(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, 0);
    CWnd given(other);
    const struct {
        HWND active;
        CWnd* parent;
        HWND over;
    } kCases[] = {{frame, nullptr, frame},
                  {frame, &given, other},
                  {nullptr, &given, other},
                  {nullptr, nullptr, nullptr}};
    for (const auto& c : kCases) {
        host.activeFrame = c.active;
        // A value that no row expects, so the row expecting null fails if the callback never runs.
        HWND over = reinterpret_cast<HWND>(-1);
        driver.Arm([&](HWND window) {
            // One parent in every pass means that the parents of dialogs closed earlier are no
            // longer listed.
            ASSERT_EQ(host.GetDialogParents().size(), 1u);
            over = host.GetDialogParents().back();
            ModalDialogDriver::Click(window, IDCANCEL);
        });
        DirEntry chosen;
        EXPECT_EQ(AskKeyInstall(c.parent, 4, 0, chosen), 0);
        EXPECT_EQ(over, c.over) << (c.active != nullptr) << (c.parent != nullptr);
    }
    host.activeFrame = nullptr;
    DestroyWindow(other);
    DestroyWindow(frame);
}

} // namespace
