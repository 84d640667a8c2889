// The log-on and password dialogs: the log-on kinds each button gives, which buttons a name or
// password enables, the 16-character fields, the remembered password in the keyring and not in
// the settings file, the password dialog's checks and its hint, and their pictures
// (screenshots/online_logon.png, online_setpassword.png).
#include "app/onlinedialogs/logondialogs.h"
#include "app/onlinedialogs/serverlogindia.h"
#include "app/onlinedialogs/servernewmember.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/edition/portalconnection.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/staticcontrol.h"
#include "platform/system/secretstore.h"
#include "platform/system/uiservice.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class LogonDialogTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        BindFrameSettings(&frame);
        previousUi = plat::SetUiService(&ui);
    }
    void TearDown() override {
        plat::SetUiService(previousUi);
        BindFrameSettings(nullptr);
        EntryDialogTest::TearDown();
    }
    static bool Enabled(plat::HWND dialog, int id) {
        return plat::IsWindowEnabled(plat::GetDlgItem(dialog, id)) != 0;
    }
    // Replaces the field's text as the user's editing does: the field reports the change.
    static void SetText(plat::HWND dialog, int id, const std::string& text) {
        plat::SendMessage(plat::GetDlgItem(dialog, id), plat::WM_SETTEXT, 0,
                          reinterpret_cast<plat::LPARAM>(text.c_str()));
    }
    // Types the text into the field key by key, as the user does.
    static void TypeKeys(plat::HWND dialog, int id, const std::string& text) {
        const plat::HWND field = plat::GetDlgItem(dialog, id);
        for (const char c : text)
            plat::SendMessage(field, plat::WM_CHAR, static_cast<unsigned char>(c), 0);
    }
    // Runs the log-on dialog over the identity with the script.
    bool LogOn(LogonIdentity& identity, std::function<void(plat::HWND)> script) {
        driver.Arm(std::move(script));
        return RunServerLoginDialog(identity);
    }

    FrameParams frame;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
};

// Each way out of the log-on dialog and the identity it leaves.
struct KindCase {
    const char* name;
    const char* userName;
    const char* password;
    int button;
    std::int32_t kind;
    const char* userNameAfter;
    const char* passwordAfter;
};

class LogonKinds : public LogonDialogTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(LogonKinds, TheButtonGivesItsKind) {
    const KindCase& c = GetParam();
    LogonIdentity identity{SString()};
    const bool confirmed = LogOn(identity, [&](plat::HWND dialog) {
        SetText(dialog, CServerLoginDia::kUserName, c.userName);
        SetText(dialog, CServerLoginDia::kPassword, c.password);
        ModalDialogDriver::Click(dialog, c.button);
    });
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(identity.firstValue, c.kind);
    EXPECT_EQ(identity.userName, SString(c.userNameAfter));
    EXPECT_EQ(identity.password, SString(c.passwordAfter));
}

INSTANTIATE_TEST_SUITE_P(
    Logon, LogonKinds,
    ::testing::Values(
        KindCase{"GuestNameWithoutPassword", "Guest", "", plat::IDOK, 1, "Guest", ""},
        KindCase{"GuestNameAnyCase", "gUEST", "", plat::IDOK, 1, "gUEST", ""},
        KindCase{"GuestNameWithPasswordIsAMember", "Guest", "secret", plat::IDOK, 0, "Guest",
                 "secret"},
        KindCase{"Member", "Tester  ", "secret", plat::IDOK, 0, "Tester", "secret"},
        KindCase{"GuestButton", "Tester", "secret", CServerLoginDia::kGuest, 1, "Guest", ""},
        KindCase{"NewAccount", "Newcomer", "secret", CServerLoginDia::kNewAccount, 2, "Newcomer",
                 ""},
        KindCase{"ForgottenPassword", "Tester", "x", CServerLoginDia::kForgotten, 4, "Tester", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A one-character name disables OK and the two log-on buttons; a second character enables them.
// A short password, or any password for a one-character name, disables OK once typed, except
// for the guest's name.
TEST_F(LogonDialogTest, NameAndPasswordEnableTheButtons) {
    LogonIdentity identity{SString("T")};
    EXPECT_FALSE(LogOn(identity, [&](plat::HWND dialog) {
        for (const int button :
             {plat::IDOK, CServerLoginDia::kNewAccount, CServerLoginDia::kForgotten})
            EXPECT_FALSE(Enabled(dialog, button)) << button;
        EXPECT_TRUE(Enabled(dialog, CServerLoginDia::kGuest));
        TypeKeys(dialog, CServerLoginDia::kPassword, "abc");
        EXPECT_FALSE(Enabled(dialog, plat::IDOK)) << "a password for a one-character name";
        SetText(dialog, CServerLoginDia::kPassword, "");
        TypeKeys(dialog, CServerLoginDia::kUserName, "e");
        for (const int button :
             {plat::IDOK, CServerLoginDia::kNewAccount, CServerLoginDia::kForgotten})
            EXPECT_TRUE(Enabled(dialog, button)) << button;
        TypeKeys(dialog, CServerLoginDia::kPassword, "ab");
        EXPECT_FALSE(Enabled(dialog, plat::IDOK)) << "a two-character password";
        TypeKeys(dialog, CServerLoginDia::kPassword, "c");
        EXPECT_TRUE(Enabled(dialog, plat::IDOK));
        SetText(dialog, CServerLoginDia::kUserName, "guest");
        SetText(dialog, CServerLoginDia::kPassword, "");
        EXPECT_TRUE(Enabled(dialog, plat::IDOK)) << "the guest needs no password";
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    }));
    EXPECT_EQ(identity.userName, SString("T")) << "Cancel changes nothing";
}

// Neither field takes a 17th character.
TEST_F(LogonDialogTest, FieldsTakeSixteenCharacters) {
    LogonIdentity identity{SString()};
    LogOn(identity, [&](plat::HWND dialog) {
        for (const int field : {CServerLoginDia::kUserName, CServerLoginDia::kPassword}) {
            TypeKeys(dialog, field, "abcdefghijklmnopq");
            EXPECT_EQ(Text(dialog, field), "abcdefghijklmnop") << field;
        }
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
}

// The portal's log-on offers the remembered password, keeps the name and, while "StorePW" is
// on, the password; saving the settings puts the password into the secret store and never into
// the settings file.
TEST_F(LogonDialogTest, RememberedPasswordGoesToTheSecretStoreNotTheSettingsFile) {
    const auto folder = std::filesystem::path(ARDENIX_BUILD_DIR) / "onlinedialogs-remember";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    SetServerLoginDialog(&RunServerLoginDialog);
    frame.storePassword = true;
    frame.password.Set(SString("oldword"));
    LogonIdentity identity{SString("Tester")};
    driver.Arm([&](plat::HWND dialog) {
        EXPECT_EQ(Text(dialog, CServerLoginDia::kPassword), "oldword");
        EXPECT_EQ(plat::GetFocus(), plat::GetDlgItem(dialog, CServerLoginDia::kGuest))
            << "a remembered password puts the focus on the guest button";
        Screenshot(dialog, "online_logon");
        SetText(dialog, CServerLoginDia::kPassword, "newword");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(ShowServerLoginDialog(identity));
    SetServerLoginDialog(nullptr);
    EXPECT_EQ(frame.loginName, SString("Tester"));
    EXPECT_EQ(frame.password.Get(), SString("newword"));
    EXPECT_TRUE(frame.storePassword);

    const DirEntry settings(SString((folder / "Ardenix.rzini").c_str()));
    frame.Save(settings);
    std::ifstream file(folder / "Ardenix.rzini");
    const std::string written((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
    EXPECT_NE(written.find("StorePW"), std::string::npos);
    EXPECT_EQ(written.find("newword"), std::string::npos) << written;
    FrameParams reread;
    reread.Load(settings);
    EXPECT_EQ(reread.password.Get(), SString("newword"));
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

// Without a remembered password the focus is on the password field and the box is off; Cancel
// leaves the settings.
TEST_F(LogonDialogTest, WithoutRememberedPasswordTheFocusIsOnThePassword) {
    SetServerLoginDialog(&RunServerLoginDialog);
    frame.loginName = SString("Before");
    LogonIdentity identity{SString("Tester")};
    driver.Arm([&](plat::HWND dialog) {
        EXPECT_EQ(plat::GetFocus(), plat::GetDlgItem(dialog, CServerLoginDia::kPassword));
        EXPECT_FALSE(Checked(dialog, CServerLoginDia::kRemember));
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(ShowServerLoginDialog(identity));
    SetServerLoginDialog(nullptr);
    EXPECT_EQ(frame.loginName, SString("Before"));
}

// The log-on text prompt is titled with its catalog text, labels the prompt with a colon and
// answers the text typed on OK only.
TEST_F(LogonDialogTest, LogonTextPromptAnswersTheTextOnOk) {
    SString text("before");
    driver.Arm([&](plat::HWND dialog) {
        EXPECT_EQ(plat::GetWindowText(dialog), GetPlainMessageText(2518).GetStr());
        const plat::HWND label = ModalDialogDriver::FirstChildOfClass(dialog, plat::WC_STATIC);
        EXPECT_EQ(plat::GetWindowText(label).rfind("Account:", 0), 0u)
            << plat::GetWindowText(label);
        plat::SetWindowText(ModalDialogDriver::FirstChildOfClass(dialog, plat::WC_EDIT), "name");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_TRUE(AskLogonText(SString("Account"), text));
    EXPECT_EQ(text, SString("name"));
    driver.Arm([&](plat::HWND dialog) {
        plat::SetWindowText(ModalDialogDriver::FirstChildOfClass(dialog, plat::WC_EDIT), "other");
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(AskLogonText(SString("Account"), text));
    EXPECT_EQ(text, SString("name"));
}

class SetPasswordTest : public LogonDialogTest {
protected:
    bool SetPassword(const SString& current, LogonIdentity& identity,
                     std::function<void(plat::HWND)> script) {
        driver.Arm(std::move(script));
        return ShowSetPasswordDialog(current, identity);
    }
};

// Without a current password the old field is hidden and the new ones take input at once; the
// caption names the user; Cancel sets nothing.
TEST_F(SetPasswordTest, WithoutCurrentPasswordTheOldFieldIsHidden) {
    LogonIdentity identity(SString("Tester"), SString(), SString());
    const bool confirmed = SetPassword(SString(), identity, [&](plat::HWND dialog) {
        EXPECT_FALSE(
            plat::IsWindowVisible(plat::GetDlgItem(dialog, CServerNewMember::kOldPassword)));
        EXPECT_FALSE(plat::IsWindowVisible(plat::GetDlgItem(dialog, CServerNewMember::kOldLabel)));
        EXPECT_TRUE(Enabled(dialog, CServerNewMember::kNewPassword));
        EXPECT_EQ(plat::GetFocus(), plat::GetDlgItem(dialog, CServerNewMember::kNewPassword));
        EXPECT_NE(plat::GetWindowText(dialog).find("Tester"), std::string::npos);
        TypeKeys(dialog, CServerNewMember::kNewPassword, "abcdefghijklmnopq");
        EXPECT_EQ(Text(dialog, CServerNewMember::kNewPassword).size(), 16u);
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(confirmed) << "Cancel sets no password";
    EXPECT_EQ(identity.password.Len(), 0);
}

// The current password opens the new fields; mismatching or short passwords never close with
// OK; the hint stays empty until the user writes one, and a written hint is kept.
TEST_F(SetPasswordTest, ChecksThePasswordsAndKeepsTheHintEmpty) {
    LogonIdentity identity(SString("Tester"), SString("current"), SString());
    identity.clientId = Guid::FromString(SString("{0A1B2C3D-4E5F-4061-8273-8495A6B7C8D9}"));
    const Guid installation = identity.clientId;
    const bool confirmed = SetPassword(SString("current"), identity, [&](plat::HWND dialog) {
        EXPECT_FALSE(Enabled(dialog, CServerNewMember::kNewPassword));
        EXPECT_EQ(plat::GetFocus(), plat::GetDlgItem(dialog, CServerNewMember::kOldPassword));
        SetText(dialog, CServerNewMember::kOldPassword, "current");
        EXPECT_TRUE(Enabled(dialog, CServerNewMember::kNewPassword));
        SetText(dialog, CServerNewMember::kNewPassword, "longer1");
        SetText(dialog, CServerNewMember::kRetyped, "longer2");
        EXPECT_FALSE(Enabled(dialog, plat::IDOK));
        ModalDialogDriver::Click(dialog, plat::IDOK);
        EXPECT_TRUE(plat::IsWindow(dialog)) << "mismatching passwords close";
        SetText(dialog, CServerNewMember::kNewPassword, "short");
        SetText(dialog, CServerNewMember::kRetyped, "short");
        EXPECT_TRUE(Enabled(dialog, plat::IDOK));
        EXPECT_EQ(Text(dialog, CServerNewMember::kHint), "") << "the password became the hint";
        ModalDialogDriver::Click(dialog, plat::IDOK);
        EXPECT_TRUE(plat::IsWindow(dialog)) << "a five-character password closes";
        SetText(dialog, CServerNewMember::kNewPassword, "longer1");
        SetText(dialog, CServerNewMember::kRetyped, "longer1");
        EXPECT_EQ(Text(dialog, CServerNewMember::kHint), "");
        Screenshot(dialog, "online_setpassword");
        SetText(dialog, CServerNewMember::kHint, "my cat");
        SetText(dialog, CServerNewMember::kRetyped, "longer");
        SetText(dialog, CServerNewMember::kRetyped, "longer1");
        EXPECT_EQ(Text(dialog, CServerNewMember::kHint), "my cat") << "the user's hint is kept";
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(confirmed);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "Password does not match, please retype");
    EXPECT_EQ(ui.boxes[1].text, LogonIdentity::PasswordTooShortText().GetStr());
    EXPECT_EQ(identity.userName, SString("Tester"));
    EXPECT_EQ(identity.password, SString("longer1"));
    EXPECT_EQ(identity.hint, SString("my cat"));
    EXPECT_EQ(identity.clientId, installation);
}

} // namespace
