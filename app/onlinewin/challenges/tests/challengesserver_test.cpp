// The challenge pane of a lobby logged on to the project's loopback playing server: the
// challenges and the seek its challenge list scene sends are listed, the seek and the challenges
// to the user may be accepted, only those to the user countered, and the described challenge
// names its rating changes and stakes in the main window's title.
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/localplayeritem.h"
#include "app/onlinewin/challenges/challengelistcontrol.h"
#include "app/onlinewin/challenges/challengelistitems.h"
#include "app/onlinewin/challenges/directchallengeswin.h"
#include "app/onlinewin/lobbywin/lobbywin.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/zwinit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace challengesserver {
namespace {

// The ids under which the server's scene sends its challengers. The tests find rows by them, so
// they do not depend on the order of the list.
constexpr std::int32_t kOrlanda = 7002;
constexpr std::int32_t kGrimbald = 7003;
constexpr std::int32_t kMaren = 7005;
constexpr std::int32_t kVesna = 7007;

// Runs a real manager against the loopback server with the pane in a lobby window. The manager is
// handed to the lobby before the pane is built, because the pane takes its manager from there.
class ChallengesFromServer : public ::testing::Test {
protected:
    void SetUp() override {
        ZWInit();
        lobby = std::make_unique<LobbyWin>(nullptr);
        lobby->ChangeOutputSizePixel(Size(760, 260));
        lobby->Show();
        lobby->SetLobbyManager(&manager);
        pane = std::make_unique<DirectChallengesWin>(lobby.get());
        pane->SetPosSizePixel(Point(0, 0), Size(760, 260));
        pane->Show();
    }
    void TearDown() override {
        // The pane listens to the manager, so it goes first, then the lobby window, and only then
        // is the connection closed. The pump's condition never holds, so it handles leftover
        // messages up to its limit before the toolkit shuts down.
        pane.reset();
        lobby.reset();
        manager.Disconnect();
        ardenix_testing::PumpUntil([] { return false; }, 20);
        ZWExit();
    }
    // Each step becomes a "--then" pair, so room and challenges give "--then room --then
    // challenges" after the user. A failed ASSERT here leaves only this helper and the test goes
    // on, to fail at its own wait for the rows. The user and password have to match the manager's
    // logon identity.
    void Start(const std::vector<std::string>& steps) {
        std::vector<std::string> arguments = {"--user", "tester:secret"};
        for (const auto& step : steps) {
            arguments.push_back("--then");
            arguments.push_back(step);
        }
        ASSERT_TRUE(server->Start(arguments, true));
        manager.SetTrustFile(LobbyServer::Trust().caFile.c_str());
        manager.SetServerList({{"localhost", server->Port(), 20}});
        manager.ConnectCurrentServer();
        ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return manager.IsLoggedOn(); }));
    }
    // Finds the first row of a challenger, or null. The pointer leads into the pane's own copies,
    // so it should not be kept across a refill.
    const ChallengeItem* Of(std::int32_t challenger) {
        ChallengeListItems& items = pane->GetItems();
        for (int row = 0; row < items.GetItemCount(); ++row)
            if (items.GetChallenge(row)->challengerId == challenger)
                return items.GetChallenge(row);
        return nullptr;
    }

    LobbyTestBed bed;
    std::unique_ptr<LobbyServer> server = std::make_unique<LobbyServer>();
    LobbyManager manager{LogonIdentity("tester", "secret", SString()), nullptr};
    std::unique_ptr<LobbyWin> lobby;
    std::unique_ptr<DirectChallengesWin> pane;
};

TEST_F(ChallengesFromServer, TheChallengesAndTheSeekAreListedWithWhatTheUserMayDo) {
    Start({"room", "challenges"});
    // Being logged on does not mean that the challenges have arrived, so the messages are pumped
    // until all four rows are there.
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return pane->GetItems().GetItemCount() == 4; }));
    const std::int32_t own = manager.GetOwnId();
    ASSERT_NE(Of(kGrimbald), nullptr);
    EXPECT_TRUE(Of(kGrimbald)->IsOpenSeek());
    EXPECT_TRUE(ChallengeListControl::CanAccept(Of(kGrimbald), own));
    EXPECT_FALSE(ChallengeListControl::CanCounter(Of(kGrimbald), own));
    for (const std::int32_t challenger : {kOrlanda, kMaren, kVesna}) {
        ASSERT_NE(Of(challenger), nullptr) << challenger;
        EXPECT_TRUE(ChallengeListControl::CanAccept(Of(challenger), own)) << challenger;
        EXPECT_TRUE(ChallengeListControl::CanCounter(Of(challenger), own)) << challenger;
    }
}

TEST_F(ChallengesFromServer, TheDescriptionNamesTheRatingChangesAndTheStakes) {
    Start({"room", "challenges"});
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return pane->GetItems().GetItemCount() == 4; }));
    // Without an own rating in the category the description would be empty.
    manager.GetLocalPlayer()->data.ratings.Set(2, 1795);
    const std::string staked = pane->GetLongDescription(*Of(kVesna)).GetStr();
    EXPECT_NE(staked.find("Vesna => "), std::string::npos) << staked;
    // A win adds 34 x (1 - E) at 30 games, so +17 on 1795 means an expected score of about one
    // half, a challenger of nearly the same rating.
    EXPECT_NE(staked.find(" = 1812 (+17), "), std::string::npos) << staked;
    EXPECT_NE(staked.find(GetMessageText(DirectChallengesWin::kMsgStakesWord).GetStr()),
              std::string::npos)
        << staked;
    const std::string unrated = pane->GetLongDescription(*Of(kMaren)).GetStr();
    // An unrated challenge gives the short text alone, so the lag stands at the very start.
    EXPECT_EQ(unrated.rfind("[Lag ", 0), 0u) << unrated;
}

} // namespace
} // namespace challengesserver
