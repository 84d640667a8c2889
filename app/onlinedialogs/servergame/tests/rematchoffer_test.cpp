// The rematch offer through the lobby: a challenge of the opponent of an open played game opens
// one rematch dialog instead of the ordinary challenge; its answer reaches the loopback server;
// a second offer while it is open and a challenge of another player go the ordinary way; a
// lobby that goes first leaves the dialog closing unanswered.
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/playgamesession.h"
#include "app/online/models/sessionlist.h"
#include "app/onlinedialogs/servergame/crematchdia.h"
#include "app/onlinedialogs/servergame/lobbyrematchanswerer.h"
#include "app/onlinedialogs/servergame/servergamedialogs.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/zwinit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Orlanda and Grimbald of the server's room.
constexpr std::int32_t kOpponent = 7002;
// Takes no part in the played game, so his challenge must not count as a rematch.
constexpr std::int32_t kOtherPlayer = 7003;

// Every test gets its own loopback server and a manager that is logged on to it. The rematch
// function is wrapped so that the tests can reach the dialog the lobby opens.
class RematchOffer : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        ZWInit();
        InstallServerGameDialogs();
        // Must follow the installation, as it wraps the function it finds there.
        WatchTheRematchDialog();
        ASSERT_TRUE(server->Start({"--user", "tester:secret", "--then", "room"}, true));
        manager->SetTrustFile(LobbyServer::Trust().caFile.c_str());
        manager->SetServerList({{"localhost", server->Port(), 20}});
        manager->ConnectCurrentServer();
        ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return manager->IsLoggedOn(); }));
        // Being logged on is not enough: the tests also wait until the manager knows more than one
        // player.
        ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return manager->CountPlayers() > 1; }));
    }
    void TearDown() override {
        // The manager goes before the server it is connected to.
        manager.reset();
        // The condition is never true, so messages are pumped until the limit of 50 ends. A dialog
        // left open by a test can handle its posted close before ZWExit.
        ardenix_testing::PumpUntil([] { return false; }, 50);
        server.reset();
        ZWExit();
        EntryDialogTest::TearDown();
    }

    // The played game of the user (second player) against the opponent, five minutes.
    void OpenPlayedGame() {
        // The own id comes from the manager, so this works only after the logon in SetUp.
        RZStartGameData start;
        start.sessionId = 3301;
        start.firstPlayerId = kOpponent;
        start.firstPlayerName = "Orlanda";
        start.secondPlayerId = manager->GetOwnId();
        start.secondPlayerName = "tester";
        start.flags = RZStartGameData::kTimed;
        start.clock.minutes = 5;
        manager->GetSessionList().Add(PlayGameSession::Create(manager.get(), start));
    }
    // An open offer from the challenger to the user: state 1 is neither of the two answers, 2 and
    // 3.
    ChallengeItem Challenge(std::int32_t challenger) const {
        ChallengeItem challenge;
        challenge.challengerId = challenger;
        challenge.targetId = manager->GetOwnId();
        challenge.challengeFlags = RZStartGameData::kTimed;
        challenge.clock.minutes = 5;
        challenge.SetState(1);
        return challenge;
    }
    // The installed dialog, its window kept as it opens.
    void WatchTheRematchDialog() {
        // A copy, because the next statement replaces the original; a reference would make the
        // wrapper call itself.
        const auto installed = LobbyDialogs::Get().rematch;
        LobbyDialogs::Get().rematch = [this, installed](LobbyManager& lobby,
                                                        const ChallengeItem& challenge,
                                                        const SString& challenger) {
            LobbyRematchDialog* dialog = installed(lobby, challenge, challenger);
            // The cast gives null when no dialog opened, and the kept window and answerer then
            // stay as they were.
            if (auto* opened = dynamic_cast<LobbyRematchAnswerer*>(dialog)) {
                answerer = opened;
                rematchWindow = opened->GetDialog()->m_hWnd;
            }
            return dialog;
        };
    }
    // A destroyed window counts as not visible, but so does a null handle; the tests therefore
    // first assert that a window was opened.
    bool RematchWindowGone() const { return !plat::IsWindowVisible(rematchWindow); }

    plat::HWND rematchWindow = nullptr;
    // Not owned: the answerer deletes itself with its dialog, so this may be used only until the
    // window closes.
    LobbyRematchAnswerer* answerer = nullptr;

    LobbyTestBed bed;
    LobbyDialogsScope dialogs;
    LobbyManagerWinLink link;
    std::unique_ptr<LobbyServer> server = std::make_unique<LobbyServer>();
    // Declared after the link whose address it holds, so the link outlives it.
    std::unique_ptr<LobbyManager> manager =
        std::make_unique<LobbyManager>(LogonIdentity("tester", "secret", SString()), &link);
};

TEST_F(RematchOffer, TheOpponentsChallengeOpensOneDialogWhoseAnswerGoesBack) {
    EXPECT_FALSE(manager->OnIncomingChallenge(Challenge(kOpponent)))
        << "without a played game a challenge is an ordinary one";
    // From here on the same challenge that was refused above counts as a rematch offer.
    OpenPlayedGame();
    ASSERT_TRUE(manager->OnIncomingChallenge(Challenge(kOpponent)));
    EXPECT_TRUE(manager->GetChallengeHandler().HasRematchDialog());
    const plat::HWND window = rematchWindow;
    ASSERT_NE(window, nullptr);
    EXPECT_NE(Text(window, CRematchDia::kText).find("Orlanda: "), std::string::npos);
    EXPECT_FALSE(manager->OnIncomingChallenge(Challenge(kOpponent)))
        << "a second offer while the dialog is open goes the ordinary way";
    EXPECT_FALSE(manager->OnIncomingChallenge(Challenge(kOtherPlayer)))
        << "another player's challenge is no rematch";

    // The answer is sent within this call, but the dialog only posts its close, so it goes during
    // the pumping below.
    plat::SendMessage(window, plat::WM_COMMAND, static_cast<plat::WPARAM>(CRematchDia::kAccept), 0);
    // The answer keeps the direction of the offer: from is still the challenger 7002, and only the
    // state has changed, from 1 to 2.
    EXPECT_TRUE(server->WaitForLine("CHALLENGE state=2 from=7002 to=" +
                                    std::to_string(manager->GetOwnId())));
    ASSERT_TRUE(ardenix_testing::PumpUntil(
        [&] { return !manager->GetChallengeHandler().HasRematchDialog(); }));
    // Tested before the next offer, whose dialog overwrites rematchWindow.
    EXPECT_TRUE(RematchWindowGone());
    EXPECT_TRUE(manager->OnIncomingChallenge(Challenge(kOpponent)))
        << "the next offer opens a dialog again";
}

TEST_F(RematchOffer, DecliningSendsTheRefusalAndItsChatLine) {
    OpenPlayedGame();
    ASSERT_TRUE(manager->OnIncomingChallenge(Challenge(kOpponent)));
    const plat::HWND window = rematchWindow;
    ASSERT_NE(window, nullptr);
    plat::SendMessage(window, plat::WM_COMMAND, static_cast<plat::WPARAM>(CRematchDia::kDecline),
                      0);
    // State 3 is the refusal, with the challenger's id unchanged.
    EXPECT_TRUE(server->WaitForLine("CHALLENGE state=3 from=7002"));
    // Matches the type of the chat line, not its words.
    EXPECT_TRUE(server->WaitForLine("CHAT type=900"));
}

TEST_F(RematchOffer, ALobbyThatGoesFirstLeavesTheDialogClosingUnanswered) {
    OpenPlayedGame();
    ASSERT_TRUE(manager->OnIncomingChallenge(Challenge(kOpponent)));
    const plat::HWND window = rematchWindow;
    ASSERT_NE(window, nullptr);
    ASSERT_NE(answerer, nullptr);
    // Built while the manager still exists, since Challenge asks it for the own id.
    const ChallengeItem accepted = Challenge(kOpponent);
    // The dialog's close is only posted by this. Nothing is pumped before the two direct calls
    // below, so the answerer is still alive for them.
    manager.reset();
    // Until its window closes the dialog may still answer: nothing reaches the server.
    answerer->SendPrivateChat(kOpponent, SString("Thanks, no"));
    answerer->AnswerChallenge(accepted);
    // The answerer is deleted along with the dialog here and must not be used afterwards.
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return RematchWindowGone(); }));
    // Looked for after the window has gone, so an answer sent while closing would be found too.
    EXPECT_FALSE(server->HasLine("CHALLENGE state="));
    EXPECT_FALSE(server->HasLine("CHAT type=900"));
}

} // namespace
