// Installing a key: the second built-in choice stands unless changed, and a key file chosen on
// disk answers 4 with its path.
#include "app/dbwindow/search/cselectkeydia.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "framework/base/direntry.h"
#include "platform/system/uiservice.h"

namespace {

using namespace plat;

class SelectKeyTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        previous = SetUiService(&ui);
    }
    void TearDown() override {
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
        ui.ScriptChoice("");
        ModalDialogDriver::Click(window, CSelectKeyDia::kKeyFile);
        EXPECT_TRUE(IsWindow(window));
        ui.ScriptChoice("/tmp/keys/Openings.cko");
        ModalDialogDriver::Click(window, CSelectKeyDia::kKeyFile);
    });
    EXPECT_EQ(AskKeyInstall(nullptr, 4, 0, chosen), 4);
    EXPECT_STREQ(chosen.GetFull().GetStr(), "/tmp/keys/Openings.cko");
}

} // namespace
