// The staff requests of the product lobby window against the loopback server's staff scene:
// the server answers a request of a high enough rank and refuses a forged one, whatever rank
// the client claims; the staff word is typed masked and never reaches a report.
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/quarnlobbymanager.h"
#include "app/online/models/localplayeritem.h"
#include "app/onlinewin/lobbywin/quarnlobbywin.h"
#include "app/onlinewin/lobbywin/tests/lobbywintesthelpers.h"
#include "common/testing/pumpmessages.h"

namespace {

class LobbyStaffTest : public LobbyWinTest {
protected:
    void Start(const std::vector<std::string>& more) {
        std::vector<std::string> arguments = {"--user", "tester:secret", "--then", "room"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        ASSERT_TRUE(server.Start(arguments, true));
        product = std::make_unique<QuarnLobbyWin>(host.get());
        product->CreateLobbyManager(LogonIdentity("tester", "secret", SString()));
        LobbyManager& manager = *product->GetLobbyManager();
        manager.SetTrustFile(LobbyServer::Trust().caFile.c_str());
        manager.SetServerList({{"localhost", server.Port(), 20}});
        manager.ConnectCurrentServer();
        ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return manager.IsLoggedOn(); }));
        QuarnLobbyWin::SetTextPrompt([](const SString&, SString& text) {
            text = SString("staffword");
            return true;
        });
    }
    // The client claims the rank, whatever the server sent.
    void ClaimRank(std::int32_t code) {
        LocalPlayerItem& own = *product->GetLobbyManager()->GetLocalPlayer();
        own.data.rank = MemberRank(code, 0);
        own.SetMemberRank(static_cast<std::int16_t>(code));
    }
    void TearDown() override {
        QuarnLobbyWin::SetTextPrompt({});
        if (product && product->GetLobbyManager())
            product->GetLobbyManager()->DropConnection();
        product.reset();
        LobbyWinTest::TearDown();
    }

    LobbyServer server;
    std::unique_ptr<QuarnLobbyWin> product;
};

} // namespace

TEST_F(LobbyStaffTest, AForgedStaffRequestOfAMemberIsRefused) {
    Start({});
    ClaimRank(10);
    ASSERT_TRUE(product->RequestUsers());
    ASSERT_TRUE(server.WaitForLine("STAFF REFUSED 436 tester rank 3"));
    ASSERT_TRUE(product->RequestGreeting());
    ASSERT_TRUE(server.WaitForLine("STAFF REFUSED 410 tester rank 3"));
    for (const std::string& line : server.Lines())
        EXPECT_EQ(line.find("staffword"), std::string::npos) << line;
}

TEST_F(LobbyStaffTest, AStaffMembersRequestsAreAnswered) {
    Start({"--staff", "tester:10"});
    ClaimRank(10);
    ASSERT_TRUE(product->RequestUsers());
    ASSERT_TRUE(server.WaitForLine("STAFF 436 tester length 9"));
    ASSERT_TRUE(product->RequestStatistics());
    ASSERT_TRUE(server.WaitForLine("STAFF 413 tester length 9"));
    // An operator's users request is his own type, which the server also allows him.
    ClaimRank(9);
    ASSERT_TRUE(product->RequestUsers());
    ASSERT_TRUE(server.WaitForLine("STAFF 438 tester length 9"));
    for (const std::string& line : server.Lines())
        EXPECT_EQ(line.find("staffword"), std::string::npos) << line;
}
