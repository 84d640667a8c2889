// The lobby's password change: the password dialog over the log-on identity, message 20 with
// the new password and hint, the lobby's identity and the remembered password afterwards, the
// re-entry guard, and a program log that never holds a password.
#include "app/online/connection/tests/logcatcher.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kOldPassword = "old-secret";
constexpr const char* kNewPassword = "n3w-secret";

// Keeps every message the manager sends instead of sending it.
class PasswordManager : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 1;
    }
    std::vector<SocketsMessage> sent;
};

class LobbyPasswordChange : public ::testing::Test {
protected:
    LobbyPasswordChange() {
        frame.storePassword = true;
        frame.password.Set(kOldPassword);
        BindFrameSettings(&frame);
    }
    ~LobbyPasswordChange() override { BindFrameSettings(nullptr); }

    // The password dialog as the user answers it: the current password it was given is kept,
    // and on OK the new password and hint stand in the identity.
    void AnswerDialog(bool confirm) {
        LobbyDialogs::Get().setPassword = [this, confirm](const SString& current,
                                                          LogonIdentity& identity) {
            shownCurrent.push_back(current.GetStr());
            if (!confirm)
                return false;
            identity = LogonIdentity(identity.userName, SString(kNewPassword), SString("tea"));
            return true;
        };
    }

    LobbyTestBed bed;
    LobbyDialogsScope dialogs;
    LogCatcher log;
    FrameParams frame;
    PasswordManager manager{
        LogonIdentity(SString("tester"), SString(kOldPassword), SString("hint")), nullptr};
    std::vector<std::string> shownCurrent;
};

} // namespace

TEST_F(LobbyPasswordChange, AConfirmedChangeSendsTheIdentityAndForgetsTheRememberedPassword) {
    AnswerDialog(true);
    ASSERT_TRUE(manager.ChangePassword());
    EXPECT_EQ(shownCurrent, std::vector<std::string>{kOldPassword})
        << "the dialog asks for the current password first";
    ASSERT_EQ(manager.sent.size(), 1u);
    SocketsMessage sent = manager.sent[0];
    EXPECT_EQ(sent.type, 20);
    EXPECT_EQ(sent.value, 1);
    DataBuffer& payload = sent.GetReadStream();
    SString name, password, hint;
    ASSERT_TRUE(payload.ReadString(name, 100));
    ASSERT_TRUE(payload.ReadString(password, 100));
    ASSERT_TRUE(payload.ReadString(hint, 100));
    EXPECT_EQ(name, SString("tester"));
    EXPECT_EQ(password, SString(kNewPassword));
    EXPECT_EQ(hint, SString("tea"));
    EXPECT_FALSE(frame.storePassword) << "the remembered password is no longer offered";
    EXPECT_EQ(frame.password.Get().Len(), 0u);

    // The next change starts from the new password.
    ASSERT_TRUE(manager.ChangePassword());
    EXPECT_EQ(shownCurrent.back(), kNewPassword);
    for (const std::string& entry : log.texts) {
        EXPECT_EQ(entry.find(kOldPassword), std::string::npos) << entry;
        EXPECT_EQ(entry.find(kNewPassword), std::string::npos) << entry;
    }
}

TEST_F(LobbyPasswordChange, CancellingOrNoDialogSendsNothingAndKeepsTheRememberedPassword) {
    EXPECT_FALSE(manager.ChangePassword()) << "no dialog installed";
    AnswerDialog(false);
    EXPECT_FALSE(manager.ChangePassword());
    EXPECT_EQ(shownCurrent.size(), 1u);
    EXPECT_TRUE(manager.sent.empty());
    EXPECT_TRUE(frame.storePassword);
    EXPECT_EQ(frame.password.Get(), SString(kOldPassword));
}

TEST_F(LobbyPasswordChange, ASecondChangeWhileTheDialogIsOpenIsRefused) {
    bool inner = true;
    LobbyDialogs::Get().setPassword = [&](const SString&, LogonIdentity& identity) {
        inner = manager.ChangePassword();
        identity.password = kNewPassword;
        return true;
    };
    ASSERT_TRUE(manager.ChangePassword());
    EXPECT_FALSE(inner) << "the password dialog runs once at a time";
    EXPECT_EQ(manager.sent.size(), 1u);
}
