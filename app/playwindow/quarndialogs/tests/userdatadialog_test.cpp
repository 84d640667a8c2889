// The user data dialog: OK stores the names, the player type, the salutation and "DoLogon"
// into the settings; Cancel changes nothing.
#include "app/shell/clogondialog.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/settings/appparams.h"
#include "app/settings/frameparams.h"

namespace {

// Holds the two settings objects a dialog edits directly, filled with values that differ from what
// the OK test enters, so that each write can be seen.
class UserDataDialogTest : public EntryDialogTest {
protected:
    UserDataDialogTest() {
        frame.UserLast = SString("Lindqvist");
        frame.UserFirst = SString("Maja");
        frame.userTown = SString("Uppsala");
        frame.machineName = SString("study");
        frame.male = false;
        // Type 1 opens with the hobby player's radio chosen, and type 2 belongs to the club
        // player.
        app.UserType = 1;
        app.DoLogon = true;
    }
    FrameParams frame;
    AppParams app;
};

TEST_F(UserDataDialogTest, OkStoresEveryValueAndTickingSkipsTheStartQuestion) {
    driver.Arm([](plat::HWND dialog) {
        EXPECT_EQ(plat::GetWindowText(dialog), "User data");
        EXPECT_EQ(Text(dialog, CLogonDialog::kLastName), "Lindqvist");
        EXPECT_EQ(Text(dialog, CLogonDialog::kTown), "Uppsala");
        EXPECT_TRUE(Checked(dialog, CLogonDialog::kFemale));
        EXPECT_TRUE(Checked(dialog, CLogonDialog::kHobbyPlayer));
        // The box shows the opposite of DoLogon: true opens it unticked, and ticking it must store
        // false.
        EXPECT_FALSE(Checked(dialog, CLogonDialog::kSkipAtStart));
        Screenshot(dialog, "user_data_dialog");
        Type(dialog, CLogonDialog::kLastName, "Berg");
        Type(dialog, CLogonDialog::kFirstName, "Ola");
        Type(dialog, CLogonDialog::kMachine, "laptop");
        ClickCheck(dialog, CLogonDialog::kMale);
        ClickCheck(dialog, CLogonDialog::kClubPlayer);
        ClickCheck(dialog, CLogonDialog::kSkipAtStart);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    // The dialog works on the caller's settings and not on copies, so the fixture's members can be
    // checked straight after the run.
    CLogonDialog dialog(nullptr, frame, app);
    ASSERT_TRUE(dialog.Run());
    // The level stays readable after the window has closed, and it matches the UserType stored in
    // the settings.
    EXPECT_EQ(dialog.GetUserLevel(), 2);
    EXPECT_EQ(frame.UserLast, SString("Berg"));
    EXPECT_EQ(frame.UserFirst, SString("Ola"));
    // The script leaves the town alone; OK must write back the text it was opened with and not
    // clear it.
    EXPECT_EQ(frame.userTown, SString("Uppsala"));
    EXPECT_EQ(frame.machineName, SString("laptop"));
    EXPECT_TRUE(frame.male);
    EXPECT_EQ(app.UserType, 2);
    EXPECT_FALSE(app.DoLogon);
}

TEST_F(UserDataDialogTest, CancelChangesNothing) {
    driver.Arm([](plat::HWND dialog) {
        Type(dialog, CLogonDialog::kLastName, "Berg");
        // Picks a level different from the stored 1, so a write made before Cancel would be
        // noticed.
        ClickCheck(dialog, CLogonDialog::kBeginner);
        ClickCheck(dialog, CLogonDialog::kSkipAtStart);
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    CLogonDialog dialog(nullptr, frame, app);
    EXPECT_FALSE(dialog.Run());
    // -1 marks a cancelled run; it is neither the stored type 1 nor the level clicked in the
    // script, so a caller can tell that no choice was made.
    EXPECT_EQ(dialog.GetUserLevel(), -1);
    EXPECT_EQ(frame.UserLast, SString("Lindqvist"));
    EXPECT_EQ(app.UserType, 1);
    EXPECT_TRUE(app.DoLogon);
}

} // namespace
