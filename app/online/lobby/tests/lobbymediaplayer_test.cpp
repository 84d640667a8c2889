// The media players: playing, stopping, pausing and resuming; the server's player stops when its
// viewing is refused; an allowance request the account cannot pay stops the stream's player;
// the text the player gives its tool bar, and a tool bar that fails.
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/mediaplayerwin.h"
#include "app/online/lobby/tests/lobbytestbed.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// One row of the command table: the state to start from, the call to make and the state expected
// after it.
struct PlayerCase {
    const char* name;
    bool playingBefore;
    // Takes the player by reference, so the call changes the same object that the loop checks
    // afterwards.
    std::function<void(ServerMediaPlayerWin&)> act;
    bool playingAfter;
};

TEST(MediaPlayer, CommandsAndTheViewingAllowance) {
    // Pause and resume make the same PauseOrResume call, and only the starting state decides the
    // result: true becomes false, false becomes true.
    const PlayerCase cases[] = {
        {"play", false, [](ServerMediaPlayerWin& p) { p.Play(); }, true},
        {"stop", true, [](ServerMediaPlayerWin& p) { p.Stop(); }, false},
        {"pause", true, [](ServerMediaPlayerWin& p) { p.PauseOrResume(); }, false},
        {"resume", false, [](ServerMediaPlayerWin& p) { p.PauseOrResume(); }, true},
        {"refused", true, [](ServerMediaPlayerWin& p) { p.SetViewingAllowed(false); }, false},
        {"allowed", true, [](ServerMediaPlayerWin& p) { p.SetViewingAllowed(true); }, true},
    };
    for (const PlayerCase& c : cases) {
        // A new player for each row keeps a refusal or a pause in one row from affecting the next.
        ServerMediaPlayerWin player;
        if (c.playingBefore)
            player.Play();
        c.act(player);
        EXPECT_EQ(player.IsPlaying(), c.playingAfter) << c.name;
    }
    ServerMediaPlayerWin player;
    // Viewing is allowed until something refuses it, so a new player needs no grant before it can
    // play.
    EXPECT_TRUE(player.IsViewingAllowed());
    player.SetViewingAllowed(false);
    EXPECT_FALSE(player.IsViewingAllowed());
}

class LobbyStreamAllowance : public ::testing::Test {
protected:
    // Routed 458 for the session and count, with both allowance counters spent.
    void Request(std::int32_t sessionId, std::int32_t count) {
        // Both counters are set to zero on every call, so a test that sends two requests meets the
        // same spent account each time.
        manager.GetAccountLimits().Set(4, 0);
        manager.GetAccountLimits().Set(5, 0);
        SocketsMessage request(1000, 1, 0);
        request.subType = 458;
        // The session id goes into the stream before the count; swapping the two writes would turn
        // Request(31, 0) into session 0 with count 31.
        request.GetStream().WriteInt(sessionId);
        request.GetStream().WriteInt(count);
        manager.RunReceiveQueue(request);
    }
    ServerMediaPlayerWin& Player() { return manager.GetStreamingHelper()->player; }

    // Members are built in order of declaration and destroyed in reverse, so the test bed exists
    // before the manager and outlives it.
    LobbyTestBed bed;
    LobbyManager manager{LogonIdentity("tester"), nullptr};
};

// The catalogs with the text of the player's tool-bar button.
class ButtonTextMessages : public ProgramMessageManager {
public:
    ButtonTextMessages() : ProgramMessageManager(0) {}
    SString GetText(std::int32_t id) override {
        // Only the button's id gets the fixed text; other ids go to the base catalog.
        return id == MediaPlayerWin::kMsgTextButton ? SString("Stop recording")
                                                    : ProgramMessageManager::GetText(id);
    }
};

TEST_F(LobbyStreamAllowance, PlayGivesTheToolBarItsTextAndAFailingBarIsShownAsInformation) {
    ButtonTextMessages messages;
    // The catalog is a local of this test, so the global pointer must be set back to the bed's
    // catalog before the test returns.
    SetProgramMessageManager(&messages);
    manager.GetCurrentRoom().flags |= ServerMediaPlayerWin::kRoomMediaFlag;
    std::vector<std::pair<unsigned, std::string>> texts;
    Player().SetToolBar(
        [&](unsigned command, const SString& text) { texts.emplace_back(command, text.GetStr()); });
    Player().ProcessCommand(ServerMediaPlayerWin::kCmdPlayChannel);
    Player().SetPoint(RZPubPointData());
    const std::vector<std::pair<unsigned, std::string>> expected = {
        {MediaPlayerWin::kTextButton, "Stop recording"},
        {MediaPlayerWin::kTextButton, "Stop recording"}};
    // Two equal entries are expected: the play command sends the text once, and SetPoint sends it
    // again.
    EXPECT_EQ(texts, expected) << "after play and with a new point";
    Player().Stop();

    // The player was stopped just before, so IsPlaying below can be true only through this second
    // play command, despite the throw.
    Player().SetToolBar([](unsigned, const SString&) { throw std::runtime_error("no bar"); });
    Player().ProcessCommand(ServerMediaPlayerWin::kCmdPlayChannel);
    EXPECT_TRUE(Player().IsPlaying()) << "playing goes on";
    EXPECT_TRUE(bed.BoxSays("Exception in MediaPlayerWin::UpdateButtonText"));
    // Takes the throwing function away before the last Stop.
    Player().SetToolBar(nullptr);
    Player().Stop();
    SetProgramMessageManager(&bed.messages);
}

// The play command plays only in a room with media and with the controls enabled; it is taken
// either way.
TEST_F(LobbyStreamAllowance, PlayNeedsAMediaRoomAndEnabledControls) {
    for (const auto& [media, enabled, plays] :
         {std::tuple{false, true, false}, std::tuple{true, false, false},
          std::tuple{true, true, true}}) {
        // Assigns the flags whole, so the media flag of an earlier row cannot remain set.
        manager.GetCurrentRoom().flags = media ? ServerMediaPlayerWin::kRoomMediaFlag : 0;
        Player().SetControlsEnabled(enabled);
        EXPECT_TRUE(Player().ProcessCommand(ServerMediaPlayerWin::kCmdPlayChannel));
        EXPECT_EQ(Player().IsPlaying(), plays) << media << enabled;
        // Stops the player so that the next row starts from a stopped one.
        Player().Stop();
    }
}

TEST_F(LobbyStreamAllowance, AnUnpaidViewWithoutItsSessionStopsTheStream) {
    Player().Play();
    // Session 31 was never opened here and the count is 0, so nothing covers the viewing.
    Request(31, 0);
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_FALSE(Player().IsViewingAllowed());
}

TEST_F(LobbyStreamAllowance, TheStreamPlaysOnForAnOpenSessionOrAStreamCount) {
    // The session must be open before the request arrives, since this is all that differs from the
    // refused request for 31 with count 0.
    manager.GetSessionAssistant()->Open(31, GameSession::Kind::kWatch);
    Player().Play();
    Request(31, 0);
    EXPECT_TRUE(Player().IsPlaying()) << "the session's own viewing";
    // Session 32 is not open, so here the count of 1 makes the difference, not a session.
    Request(32, 1);
    EXPECT_TRUE(Player().IsPlaying()) << "a stream count draws on the other counter";
}

} // namespace
