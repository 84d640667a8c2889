// The log-on and password dialogs against the project's loopback playing server: what the
// dialogs collect reaches the server byte for byte as the golden lines record it (the log-on of
// a member, the guest's log-on and the password change), and the password change carries no
// password in its hint.
#include "app/onlinedialogs/serverlogindia.h"
#include "app/onlinedialogs/servernewmember.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "common/testing/pumpmessages.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

std::string Hex(const std::string& text) {
    static const char* const digits = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : text) {
        hex += digits[c >> 4];
        hex += digits[c & 0xF];
    }
    return hex;
}

// The golden lines: what the server reported receiving, one "RECEIVED type=..." line each.
std::vector<std::string> GoldenLines() {
    std::ifstream file(std::string(ARDENIX_ONLINEDIALOGS_TEST_DATA) + "/logon-received.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        if (line.rfind("RECEIVED", 0) == 0)
            lines.push_back(line);
    return lines;
}

class LogonServerTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        SetProgramMessageManager(&bed.messages);
    }
    // Starts the server with the member and the further options.
    void StartServer(std::vector<std::string> options = {}) {
        options.insert(options.begin(), {"--user", "tester:secret1"});
        ASSERT_TRUE(server.Start(options, true));
    }
    // Connects a manager of the identity to the server, which answers its log-on.
    std::unique_ptr<LobbyManager> Connect(const LogonIdentity& identity) {
        auto manager = std::make_unique<LobbyManager>(identity, nullptr);
        manager->SetTrustFile(LobbyServer::Trust().caFile.c_str());
        manager->SetServerList({{"localhost", server.Port(), 20}});
        manager->ConnectCurrentServer();
        return manager;
    }
    // Logs the manager of the identity on to the server.
    std::unique_ptr<LobbyManager> LogOn(const LogonIdentity& identity) {
        auto manager = Connect(identity);
        EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return manager->IsLoggedOn(); }));
        return manager;
    }
    // The server's lines of what it received of the types, in order.
    std::vector<std::string> Received(const std::vector<int>& types) {
        std::vector<std::string> lines;
        for (const std::string& line : server.Lines())
            for (const int type : types)
                if (line.rfind("RECEIVED type=" + std::to_string(type) + " ", 0) == 0)
                    lines.push_back(line);
        return lines;
    }

    LobbyTestBed bed;
    LobbyServer server;
};

TEST_F(LogonServerTest, MemberGuestAndPasswordChangeReachTheServerAsRecorded) {
    StartServer();
    LogonIdentity member{SString("tester")};
    driver.Arm([&](plat::HWND dialog) {
        plat::SendMessage(plat::GetDlgItem(dialog, CServerLoginDia::kPassword), plat::WM_SETTEXT, 0,
                          reinterpret_cast<plat::LPARAM>("secret1"));
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(RunServerLoginDialog(member));
    ASSERT_EQ(member.firstValue, CServerLoginDia::kMemberLogon);
    auto memberManager = LogOn(member);
    ASSERT_TRUE(server.WaitForLine("ACCEPTED tester"));

    driver.Arm([&](plat::HWND dialog) {
        for (const auto& [id, text] : {std::pair{CServerNewMember::kOldPassword, "secret1"},
                                       std::pair{CServerNewMember::kNewPassword, "newpass1"},
                                       std::pair{CServerNewMember::kRetyped, "newpass1"}})
            plat::SendMessage(plat::GetDlgItem(dialog, id), plat::WM_SETTEXT, 0,
                              reinterpret_cast<plat::LPARAM>(text));
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    LogonIdentity change = member;
    ASSERT_TRUE(ShowSetPasswordDialog(member.password, change));
    memberManager->Send(change.ToMessage(20));
    ASSERT_TRUE(server.WaitForLine("PASSWORD name=tester hint= values=0,0"));

    LogonIdentity guest{SString("tester")};
    driver.Arm(
        [&](plat::HWND dialog) { ModalDialogDriver::Click(dialog, CServerLoginDia::kGuest); });
    ASSERT_TRUE(RunServerLoginDialog(guest));
    auto guestManager = LogOn(guest);
    ASSERT_TRUE(server.WaitForLine("ACCEPTED Guest"));

    const std::vector<std::string> received = Received({15, 20});
    ASSERT_EQ(received.size(), 3u);
    const std::string changeLine = received[1];
    ASSERT_EQ(changeLine.rfind("RECEIVED type=20 ", 0), 0u) << changeLine;
    const std::string::size_type first = changeLine.find(Hex("newpass1"));
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(changeLine.find(Hex("newpass1"), first + 1), std::string::npos)
        << "the password went out a second time, as the hint";
    EXPECT_EQ(received, GoldenLines());
}

// The log-on kinds the server tells apart and what it answers: a refused guest, a new member
// asked for his data, a wrong password.
struct AnswerCase {
    const char* name;
    std::vector<std::string> options;
    const char* user;
    const char* password;
    const char* answer;
};

class LogonAnswers : public LogonServerTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(LogonAnswers, TheServerAnswersTheKind) {
    const AnswerCase& c = GetParam();
    StartServer(c.options);
    auto manager = Connect(LogonIdentity(SString(c.user), SString(c.password), SString()));
    EXPECT_TRUE(server.WaitForLine(c.answer));
    EXPECT_FALSE(manager->IsLoggedOn());
}

INSTANTIATE_TEST_SUITE_P(
    Logon, LogonAnswers,
    ::testing::Values(AnswerCase{"GuestRefused", {"--no-guests"}, "Guest", "", "REFUSED 23"},
                      AnswerCase{
                          "NewMember", {"--new-members"}, "Newcomer", "", "NEW MEMBER Newcomer"},
                      AnswerCase{"WrongPassword", {}, "tester", "wrong", "REFUSED 17"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
