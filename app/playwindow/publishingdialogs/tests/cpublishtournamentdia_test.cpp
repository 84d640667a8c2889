// The publishing dialog: what it opens with, what OK stores (a minutes text that is no number
// gives 1, the page kinds fixed), Cancel that changes nothing, the account test against
// pyftpdlib (reported to a sink, or in a box with the answer's sign), the password question,
// the program's dialogs' answers, and its picture
// (screenshots/publishing_dialog.png).
#include "app/playwindow/publishingdialogs/cpublishtournamentdia.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/dialogs/messageboxdialog.h"
#include "app/dialogs/tests/dialogpicture.h"
#include "platform/controls/editcontrol.h"
#include "platform/internet/tests/internetpeer.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Runs the dialog modally on a settings record that each test gets fresh. DoModal does not return
// until the dialog closes, so what a test does inside has to be armed beforehand.
class PublishDialogTest : public EntryDialogTest {
protected:
    // Plays the steps in the open dialog, then presses the button. The prepare callback gets the
    // dialog object before its window opens, for settings such as the report sink.
    bool Run(const std::function<void(plat::HWND)>& steps, int button = plat::IDOK,
             const std::function<void(CPublishTournamentDia&)>& prepare = {}) {
        CPublishTournamentDia dialog(nullptr, settings);
        if (prepare)
            prepare(dialog);
        driver.Arm([&](plat::HWND window) {
            steps(window);
            // The steps may have closed the window themselves; the button is pressed only if it
            // still exists.
            if (plat::IsWindow(window))
                ModalDialogDriver::Click(window, button);
        });
        const bool ok = dialog.DoModal() == plat::IDOK;
        // Storing is a separate call after OK, so a cancelled run leaves settings as they were.
        if (ok)
            dialog.StoreSettings();
        return ok;
    }

    PublishSettings settings;
};

TEST_F(PublishDialogTest, OpensWithTheRecordAndStoresOnOk) {
    settings.Active = true;
    settings.URL = SString("ftp.example.org");
    settings.Subdir = SString("live");
    settings.User = SString("web");
    settings.Password = SString("secret");
    // False stands for the timed choice: the dialog opens with kTimed checked and kAfterEachGame
    // clear, and the click below turns it to true.
    settings.Intervall = false;
    settings.Minutes = 12;
    settings.AppletPage = true;
    ASSERT_TRUE(Run([&](plat::HWND window) {
        EXPECT_TRUE(Checked(window, CPublishTournamentDia::kActive));
        EXPECT_TRUE(Checked(window, CPublishTournamentDia::kTimed));
        EXPECT_FALSE(Checked(window, CPublishTournamentDia::kAfterEachGame));
        EXPECT_EQ(Text(window, CPublishTournamentDia::kMinutes), "12");
        EXPECT_EQ(Text(window, CPublishTournamentDia::kServer), "ftp.example.org");
        // Looks at the edit's style and not at its text.
        EXPECT_NE(plat::GetWindowStyle(plat::GetDlgItem(window, CPublishTournamentDia::kPassword)) &
                      plat::ES_PASSWORD,
                  0u)
            << "the password is masked";
        EXPECT_FALSE(
            plat::IsWindowVisible(plat::GetDlgItem(window, CPublishTournamentDia::kAppletPage)));
        ScreenshotInside(window, CPublishTournamentDia::kTestAccount, "publishing_dialog");
        ClickCheck(window, CPublishTournamentDia::kAfterEachGame);
        ClickCheck(window, CPublishTournamentDia::kSecure);
        // No number, so OK has to store 1 and not the 12 the record came with.
        Type(window, CPublishTournamentDia::kMinutes, "abc");
        Type(window, CPublishTournamentDia::kFolder, "games");
    }));
    EXPECT_TRUE(settings.Intervall);
    EXPECT_TRUE(settings.Secure);
    EXPECT_EQ(settings.Minutes, 1);
    EXPECT_STREQ(settings.Subdir, "games");
    // Never typed in this test, so the password must pass through the dialog unchanged.
    EXPECT_STREQ(settings.Password, "secret");
    // Neither page kind is touched by the steps. AppletPage went in as true and its control is
    // hidden, so the change to false comes from storing.
    EXPECT_TRUE(settings.ScriptPages);
    EXPECT_FALSE(settings.AppletPage);
}

TEST_F(PublishDialogTest, CancelChangesNothing) {
    settings.Minutes = 9;
    EXPECT_FALSE(Run(
        [&](plat::HWND window) {
            // Both controls are changed first, so that values carried over by Cancel would show.
            Type(window, CPublishTournamentDia::kMinutes, "30");
            ClickCheck(window, CPublishTournamentDia::kActive);
        },
        plat::IDCANCEL));
    EXPECT_EQ(settings.Minutes, 9);
    EXPECT_FALSE(settings.Active);
}

TEST_F(PublishDialogTest, TheAccountTestReportsAndLeavesNoFile) {
    internettest::InternetPeer peer("ftp", {"web", "pw"});
    ASSERT_GT(peer.Port(), 0);
    std::vector<std::string> reports;
    settings.URL = SString(peer.HostAndPort().c_str());
    settings.User = SString("web");
    settings.Password = SString("pw");
    Run(
        [&](plat::HWND window) {
            // The account comes from the record, and the first click tests it with the folder as
            // it opened. The second click follows the typing directly, which shows that the test
            // reads the controls and needs no OK.
            ModalDialogDriver::Click(window, CPublishTournamentDia::kTestAccount);
            Type(window, CPublishTournamentDia::kFolder, "missing");
            ModalDialogDriver::Click(window, CPublishTournamentDia::kTestAccount);
        },
        plat::IDCANCEL,
        [&](CPublishTournamentDia& dialog) {
            // The sink captures the local list by reference; the dialog lives inside Run, so it is
            // gone before the list is.
            dialog.SetReportSink([&](const std::string& text) { reports.push_back(text); });
        });
    EXPECT_EQ(reports, (std::vector<std::string>{"Connected, OK", "Subdirectory Problem"}));
    // The successful test puts a file on the server, so an empty served folder proves it was
    // deleted again.
    EXPECT_TRUE(std::filesystem::is_empty(peer.Served()));
}

// Without a report sink the account test answers in a message box that shows the sign of its
// answer: information when connected, the error sign for a missing folder.
TEST_F(PublishDialogTest, TheAccountTestsBoxShowsTheSignOfItsAnswer) {
    internettest::InternetPeer peer("ftp", {"web", "pw"});
    ASSERT_GT(peer.Port(), 0);
    settings.URL = SString(peer.HostAndPort().c_str());
    settings.User = SString("web");
    settings.Password = SString("pw");
    std::vector<std::pair<std::string, plat::COLORREF>> boxes;
    // Keeps the box's text with one pixel of its icon, enough to tell the signs apart by colour,
    // then closes the box so that the click that opened it can return.
    const auto readBox = [&](plat::HWND box) {
        boxes.emplace_back(Text(box, MessageBoxDialog::TextId),
                           WindowPixel(plat::GetDlgItem(box, MessageBoxDialog::IconId), 16, 4));
        ModalDialogDriver::Click(box, plat::IDOK);
    };
    Run(
        [&](plat::HWND window) {
            driver.Arm(readBox);
            ModalDialogDriver::Click(window, CPublishTournamentDia::kTestAccount);
            Type(window, CPublishTournamentDia::kFolder, "missing");
            // Armed again for the second box, and before the click, since the click does not
            // return while the box is open.
            driver.Arm(readBox);
            ModalDialogDriver::Click(window, CPublishTournamentDia::kTestAccount);
        },
        plat::IDCANCEL);
    // COLORREF holds blue, green, red from the high byte down: 0xC06000 is blue C0, green 60, red
    // 00, a blue sign, and 0x0020C8 is blue 00, green 20, red C8, a red one.
    const std::vector<std::pair<std::string, plat::COLORREF>> expected{
        {"Connected, OK", 0xC06000}, {"Subdirectory Problem", 0x0020C8}};
    EXPECT_EQ(boxes, expected);
}

TEST_F(PublishDialogTest, ThePasswordQuestion) {
    // The dialog works on this string by reference; "old" must be replaced when OK is pressed.
    SString password("old");
    CEnterPassword dialog(nullptr, SString("Password for the web server:"), password);
    driver.Arm([&](plat::HWND window) {
        EXPECT_EQ(Text(window, CEnterPassword::kPrompt), "Password for the web server:");
        Type(window, CEnterPassword::kPassword, "new-one");
        ScreenshotInside(window, CEnterPassword::kPassword, "publishing_password_dialog");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), plat::IDOK);
    EXPECT_STREQ(password, "new-one");
}

// The program's publishing dialog stores what OK took and answers true; Cancel keeps the record
// and answers false. The password question answers whether OK was pressed.
TEST_F(PublishDialogTest, TheProgramsDialogsAnswerWhetherOkWasPressed) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        // A new record for each pass: one shared by both would enter the Cancel pass with the 30
        // stored by OK, and the check for 9 would mean nothing.
        PublishSettings record;
        record.Minutes = 9;
        driver.Arm([&](plat::HWND window) {
            Type(window, CPublishTournamentDia::kMinutes, "30");
            ModalDialogDriver::Click(window, ok ? plat::IDOK : plat::IDCANCEL);
        });
        // RunPublishDialog stores by itself, so no StoreSettings call follows here as it does in
        // Run.
        EXPECT_EQ(RunPublishDialog(record), ok);
        EXPECT_EQ(record.Minutes, ok ? 30 : 9);

        SString password("old");
        driver.Arm([&](plat::HWND window) {
            Type(window, CEnterPassword::kPassword, "new-one");
            ModalDialogDriver::Click(window, ok ? plat::IDOK : plat::IDCANCEL);
        });
        // On Cancel the typed text must not reach the caller's string, which keeps "old".
        EXPECT_EQ(EnterPassword(SString("Password:"), password), ok);
        EXPECT_STREQ(password, ok ? "new-one" : "old");
    }
}

} // namespace
