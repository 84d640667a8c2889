// Two lobby managers in one process on the loopback server's room tree (a member and a guest):
// they enter the Main Hall from the log-on, see each other arrive, and challenge, accept,
// decline and withdraw through the server, which starts their game; a client list of another
// room, two players leaving at once and a telephone client are shown as the room rules say.
#include "app/core/texts/messagecatalog.h"
#include "app/online/clientdata.h"
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritemlist.h"
#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Ids of two rooms in the test server's room tree. A log-on ends in room 10, which the server logs
// as "ENTER 10"; room 11 is where the member goes when a test needs it out of the hall.
constexpr std::int32_t kMainHall = 10;
constexpr std::int32_t kBlitzCorner = 11;

// Counts the lobby events of one kind.
class EventCounter : public AppEventBusDevice {
public:
    explicit EventCounter(std::int32_t kind) : kind_(kind) {}
    void OnAppEvent(AppEvent& appEvent) override {
        // The cast gives null for an event of another class, so such events fall through
        // uncounted.
        auto* event = dynamic_cast<LobbyEvent*>(&appEvent);
        if (event && event->lobbyKind == kind_)
            ++count;
    }
    int count = 0;

private:
    std::int32_t kind_;
};

// A manager that keeps the sub-types of the routed messages it sends.
class RoutedSendsManager : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    // Notes the sub-type before passing the message on, so a send counts even if the base class
    // fails to deliver it. The result is the base class's own.
    int Send(const SocketsMessage& message, std::int32_t sendFlag) override {
        if (message.Type() == MessageType::UserData)
            routed.push_back(message.subType);
        return LobbyManager::Send(message, sendFlag);
    }
    // A running total since the manager was made, as nothing clears the list: tests compare it
    // before and after a step.
    int CountRouted(std::uint16_t subType) const {
        return static_cast<int>(std::count(routed.begin(), routed.end(), subType));
    }
    std::vector<std::uint16_t> routed;
};

class LobbyTwoClients : public ::testing::Test {
protected:
    void SetUp() override {
        // The account given to the server has to match the member's log-on identity below; the
        // guest logs on with a name alone.
        ASSERT_TRUE(server.Start({"--rooms", "--user", "tester:secret"}, true));
        Connect(member);
        // The member must be in the hall before the guest connects, otherwise it would not see the
        // guest arrive and the arrival line would be missing.
        ASSERT_TRUE(server.WaitForLogOn([&] { return InMainHall(member); }));
        Connect(guest);
        ASSERT_TRUE(server.WaitForLogOn([&] { return InMainHall(guest); }));
        // The guest being in the hall does not mean that the member has heard of it yet. The tests
        // look the guest up in the member's player list straight away, so setup waits for that
        // entry too.
        ASSERT_TRUE(
            ardenix_testing::PumpUntil([&] { return member.FindPlayer(guest.GetOwnId()); }));
        // Says yes to the challenge dialog, so that a challenge goes out without a user.
        LobbyDialogs::Get().challenge = [](ChallengeItem&, std::int16_t) { return true; };
    }
    void Connect(LobbyManager& manager) {
        // The trust file and the server list must be set before connecting, and the port is known
        // only once the server runs.
        manager.SetTrustFile(LobbyServer::Trust().caFile.c_str());
        manager.SetServerList({{"localhost", server.Port(), 20}});
        manager.ConnectCurrentServer();
    }
    // Asks for the room id and for the own entry in the player list, as the one may be there
    // before the other.
    static bool InMainHall(LobbyManager& manager) {
        return manager.GetCurrentRoom().roomId == kMainHall &&
               manager.FindPlayer(manager.GetOwnId());
    }
    // The member challenges the guest; answers once the guest holds the challenge.
    bool MemberChallengesGuest() {
        // Any result but 1 counts as not sent and ends here, rather than waiting for a challenge
        // that will not come.
        if (member.ChallengePlayer(member.FindPlayer(guest.GetOwnId())) != 1)
            return false;
        return ardenix_testing::PumpUntil(
            [&] { return guest.GetChallengeList()->FindByChallenger(member.GetOwnId()); });
    }

    // The bed comes first so that its folder, clock and user-interface service are in place when
    // the managers are made, and are taken down after the managers are gone.
    LobbyTestBed bed;
    LobbyDialogsScope dialogs;
    LobbyServer server;
    RoutedSendsManager member{LogonIdentity("tester", "secret", SString()), nullptr};
    LobbyManager guest{LogonIdentity("Guest"), nullptr};
    // Both managers' lines land in the one listener, so a text found there does not tell which
    // client showed it.
    OutputHearing memberHeard{bed.output, member};
    OutputHearing guestHeard{bed.output, guest};
};

TEST_F(LobbyTwoClients, BothEnterTheMainHallAndSeeEachOtherArrive) {
    EXPECT_TRUE(server.WaitForLine("ROOMTREE 1"));
    EXPECT_TRUE(server.WaitForLine("ENTER 10"));
    EXPECT_EQ(std::string(member.GetRoomName().GetStr()), "Main Hall");
    EXPECT_NE(guest.FindPlayer(member.GetOwnId()), nullptr);
    // The middle of the line comes from the message catalog, so the check follows a changed
    // wording.
    EXPECT_TRUE(
        bed.output.Has("Guest " + std::string(GetMessageText(2054).GetStr()) + " (Main Hall)"));
    EXPECT_TRUE(guest.IsGuest());
    EXPECT_FALSE(member.IsGuest());
}

TEST_F(LobbyTwoClients, AnAcceptedChallengeStartsTheGameForBoth) {
    ASSERT_TRUE(MemberChallengesGuest());
    // A copy, so that the item stays valid whatever accepting does to the guest's list.
    const ChallengeItem received = *guest.GetChallengeList()->FindByChallenger(member.GetOwnId());
    EXPECT_EQ(received.GetState(), 0);
    guest.AcceptChallenge(received);
    EXPECT_TRUE(server.WaitForLine("CHALLENGE state=2"));
    EXPECT_TRUE(server.WaitForLine("START "));
    // Waits until the member's record of handled messages names the start handler: the server's
    // START line alone does not show that the challenger received it.
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] {
        return std::any_of(member.GetHandled().begin(), member.GetHandled().end(),
                           [](const HandledMessage& m) { return m.handler == "StartGame"; });
    }));
    ASSERT_NE(guest.GetAccepting(), nullptr);
}

// A challenge with stakes is accepted only once the user confirmed the stakes in their dialog.
TEST_F(LobbyTwoClients, AChallengeWithStakesWaitsForTheStakesDialog) {
    ASSERT_TRUE(MemberChallengesGuest());
    ChallengeItem staked = *guest.GetChallengeList()->FindByChallenger(member.GetOwnId());
    // Set on the local copy alone: the challenge the server knows has no stakes, and the
    // acceptance goes by the item it is given.
    staked.challengeFlags |= ChallengeItem::kStakes;
    std::vector<bool> asked;
    bool confirm = false;
    // Captures by reference, so changing confirm below changes the next answer. Each question adds
    // one entry, hence false, true for one question per attempt.
    LobbyDialogs::Get().confirmStakes = [&](const ChallengeItem&, const SString&) {
        asked.push_back(confirm);
        return confirm;
    };
    guest.AcceptChallenge(staked);
    EXPECT_EQ(guest.GetAccepting(), nullptr) << "declined stakes accept nothing";
    confirm = true;
    guest.AcceptChallenge(staked);
    EXPECT_NE(guest.GetAccepting(), nullptr);
    EXPECT_EQ(asked, (std::vector<bool>{false, true}));
}

TEST_F(LobbyTwoClients, AWithdrawnChallengeLeavesTheOthersList) {
    ASSERT_TRUE(MemberChallengesGuest());
    const ChallengeItem own =
        *member.GetChallengeList()->FindByChallengerAndTarget(member.GetOwnId(), guest.GetOwnId());
    // The member's own list is empty at once, without pumping; the guest's follows when the
    // server's message arrives.
    member.WithdrawChallenge(own);
    EXPECT_EQ(member.GetChallengeList()->GetCount(), 0);
    EXPECT_TRUE(ardenix_testing::PumpUntil(
        [&] { return guest.GetChallengeList()->FindByChallenger(member.GetOwnId()) == nullptr; }));
}

TEST_F(LobbyTwoClients, ADeclinedChallengeIsMarkedSoForTheChallenger) {
    ASSERT_TRUE(MemberChallengesGuest());
    const ChallengeItem received = *guest.GetChallengeList()->FindByChallenger(member.GetOwnId());
    guest.DeclineChallenge(received);
    EXPECT_TRUE(server.WaitForLine("CHALLENGE state=3"));
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] {
        // The declined challenge has to stay in the challenger's list with its new state; an entry
        // that was removed would fail here.
        const ChallengeItem* own = member.GetChallengeList()->FindByChallenger(member.GetOwnId());
        return own && own->GetState() == ChallengeItem::kDeclinedState;
    }));
}

TEST_F(LobbyTwoClients, AcceptingAfterTheChallengerChangedRoomsSaysSo) {
    ASSERT_TRUE(MemberChallengesGuest());
    // The copy is needed here, because the list entry is gone by the time the guest accepts.
    const ChallengeItem received = *guest.GetChallengeList()->FindByChallenger(member.GetOwnId());
    bed.clock.Advance(5000);
    member.ChangeRoomById(kBlitzCorner);
    ASSERT_TRUE(
        ardenix_testing::PumpUntil([&] { return member.GetCurrentRoom().roomId == kBlitzCorner; }));
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] {
        // A leaver can still be found in the player list, marked with the left flag, so the test
        // looks for the flag and not for a missing player.
        const PlayerItem* gone = guest.FindPlayer(member.GetOwnId());
        return gone && (gone->state & PlayerItem::kLeft) != 0;
    }));
    EXPECT_EQ(guest.GetChallengeList()->FindByChallenger(member.GetOwnId()), nullptr)
        << "a leaver's challenges go";
    guest.AcceptChallenge(received);
    EXPECT_TRUE(bed.output.Has("Cant accept challenge, opponent left room."));
    EXPECT_EQ(guest.GetAccepting(), nullptr);
}

// A client record of the room's own form, for lists the test hands to a manager.
SocketsMessage ClientListMessage(std::uint16_t type, std::int32_t roomId,
                                 const std::vector<ChessClientData>& clients) {
    SocketsMessage message(type, 1, 0);
    // The room the list belongs to travels in the header, not in the stream; the manager drops a
    // list whose room is not its own.
    message.aux2 = roomId;
    message.GetStream().WriteInt(static_cast<std::int32_t>(clients.size()));
    for (const auto& client : clients)
        client.WritePayload(message.GetStream());
    // A message of type 100 carries one more byte after the clients, which type 102 does not.
    if (type == 100)
        message.GetStream().WriteByte(1);
    return message;
}

ChessClientData Client(std::int32_t id, const char* name, std::uint8_t options = 0) {
    ChessClientData client;
    client.userId = id;
    client.name = name;
    client.rankWord = 2;
    client.optionBits = options;
    return client;
}

TEST_F(LobbyTwoClients, AClientListOfAnotherRoomChangesNothing) {
    const std::int32_t before = member.GetPlayerList()->GetCount();
    // Room 99 is not the member's room 10. Both list types are tried, each with its own player, so
    // the two lookups below tell which one slipped through.
    member.RunReceiveQueue(ClientListMessage(102, 99, {Client(8101, "Ingrid")}));
    member.RunReceiveQueue(ClientListMessage(100, 99, {Client(8102, "Jorund")}));
    EXPECT_EQ(member.GetPlayerList()->GetCount(), before);
    EXPECT_EQ(member.FindPlayer(8101), nullptr);
    EXPECT_EQ(member.FindPlayer(8102), nullptr);
}

TEST_F(LobbyTwoClients, TwoLeaversLoseTheirChallengesWithOneEvent) {
    // Handed straight to the member, without the server: the two players exist in its list alone,
    // and the result can be checked without pumping.
    member.RunReceiveQueue(
        ClientListMessage(100, kMainHall, {Client(8101, "Ingrid"), Client(8102, "Jorund")}));
    ASSERT_NE(member.FindPlayer(8102), nullptr);
    for (std::int32_t challenger : {8101, 8102}) {
        ChallengeItem challenge;
        challenge.challengerId = challenger;
        challenge.targetId = member.GetOwnId();
        member.StoreIncomingChallenge(challenge);
    }
    ASSERT_EQ(member.GetChallengeList()->GetCount(), 2);
    // Made after both challenges are stored, so that events from storing them are not counted.
    EventCounter changes(LobbyEvent::kChallengesChanged);
    // The leave message holds a count and then the ids. Two leavers in one message must give one
    // event, not one each.
    SocketsMessage left(101, 1, 0);
    left.GetStream().WriteInt(2);
    left.GetStream().WriteInt(8101);
    left.GetStream().WriteInt(8102);
    member.RunReceiveQueue(left);
    EXPECT_EQ(member.GetChallengeList()->GetCount(), 0);
    EXPECT_EQ(changes.count, 1);
}

TEST_F(LobbyTwoClients, ATelephoneClientIsAnnouncedOnlyAboveRankNine) {
    // The option bit 0x10 marks a telephone client. The member's rank is still too low here, so
    // nothing is shown.
    member.RunReceiveQueue(ClientListMessage(100, kMainHall, {Client(8103, "Kalle", 0x10)}));
    EXPECT_FALSE(bed.output.Has("Kalle is a phone"));
    // Ten is the lowest rank above the limit. The next client has a new id and name, so its line
    // cannot be mistaken for the first one's.
    member.GetLocalPlayer()->SetMemberRank(10);
    member.RunReceiveQueue(ClientListMessage(100, kMainHall, {Client(8104, "Lovis", 0x10)}));
    EXPECT_TRUE(bed.output.Has("Lovis is a phone"));
}

TEST_F(LobbyTwoClients, APingOfTheOtherPlayerIsAnsweredThroughTheServer) {
    member.PingPlayer(guest.GetOwnId(), 0);
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return bed.output.Has("Ping Guest = "); }));
}

TEST_F(LobbyTwoClients, TheOwnStatusReachesTheOtherClient) {
    member.SendOwnStatus();
    EXPECT_TRUE(server.WaitForLine("STATUS "));
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] {
        const PlayerItem* seen = guest.FindPlayer(member.GetOwnId());
        return seen && (seen->GetState() & 0x80) != 0;
    }));
}

TEST_F(LobbyTwoClients, FollowingOneselfSendsNothing) {
    member.FollowPlayer(member.GetOwnId());
    // Sub-type 26 is the follow request. The total stays 0 for the own id, becomes 1 for the guest
    // and 2 when following stops, since stopping is sent as well.
    EXPECT_EQ(member.CountRouted(26), 0);
    member.FollowPlayer(guest.GetOwnId());
    EXPECT_EQ(member.CountRouted(26), 1);
    EXPECT_EQ(std::string(member.GetRoomsHandler().GetFollowTargetName().GetStr()), "Guest");
    member.FollowPlayer(0);
    EXPECT_EQ(member.CountRouted(26), 2) << "0 stops following";
    // After stopping, the target name holds a text that the manager recognizes as following
    // nobody, so it is tested with that function and not by comparing names.
    EXPECT_TRUE(LobbyManager::IsNotFollowingText(member.GetRoomsHandler().GetFollowTargetName()));
}

} // namespace
