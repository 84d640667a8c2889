// What the player lists' commands ask of the lobby manager: the copy of the room's players
// leaves out those who left, the room's challenge test, the conduct votes with their allowances
// and the foe limit.
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/records/conductvote.h"
#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps what it is asked to send.
class VotingManager : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    int Send(const SocketsMessage& message, std::int32_t = 0) override {
        sent.push_back(message);
        return 1;
    }
    std::vector<SocketsMessage> sent;
};

class LobbyPlayerActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& [id, name] : {std::pair{1, "Fenna"}, {2, "Orlanda"}, {3, "Grimbald"}})
            manager.GetPlayerList()->Append(std::make_unique<PlayerItem>(id, SString(name)));
    }
    LobbyTestBed bed;
    VotingManager manager{LogonIdentity("tester"), nullptr};
    OutputHearing heard{bed.output, manager};
};

TEST_F(LobbyPlayerActionsTest, TheCopyOfThePlayersLeavesOutThoseWhoLeft) {
    manager.MarkPlayerLeft(2);
    ASSERT_EQ(manager.GetPlayerList()->FindById(2)->GetState(), 0x3u) << "state 2 and the left bit";
    PlayerItemList copy;
    EXPECT_EQ(manager.CopyPlayerList(copy), 3);
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.FindById(2), nullptr);
}

TEST_F(LobbyPlayerActionsTest, ChallengesAreMadeOnlyInRoomsWithoutTheEventAndStaffBits) {
    struct Room {
        std::uint32_t flags;
        bool challenges;
    };
    for (const Room room : {Room{0x0, true}, Room{0x1000, true}, Room{0x2000, false},
                            Room{0x8000, false}, Room{0x10000, false}, Room{0x20000, false}}) {
        manager.GetCurrentRoom().flags = room.flags;
        EXPECT_EQ(manager.MayChallenge(), room.challenges) << std::hex << room.flags;
    }
}

TEST_F(LobbyPlayerActionsTest, AVoteGoesOutFromTheUserAndCountsAgainstItsAllowances) {
    manager.GetAccountLimits().Set(0, 5);
    manager.GetAccountLimits().Set(1, 5);
    ConductVote vote(SString("Fenna"));
    vote.marks = {1, 1, -1, 0, 1, 1, 1};
    manager.SendApplause(vote);
    ASSERT_EQ(manager.sent.size(), 1u);
    EXPECT_EQ(manager.sent[0].subType, ConductVote::kSubType);
    EXPECT_EQ(manager.sent[0].userId, manager.GetOwnId());
    EXPECT_EQ(manager.sent[0].value, 1);
    EXPECT_EQ(manager.GetAccountLimits().Get(0), 3) << "marks one and three";
    EXPECT_EQ(manager.GetAccountLimits().Get(1), 2) << "marks five to seven";

    // An applause needs the session features: a guest's does not go out.
    manager.ApplaudPlayer(1);
    EXPECT_EQ(manager.sent.size(), 1u);
    // A member with allowance left applauds a listed player, and nobody who is not listed.
    manager.GetLocalPlayer()->SetMemberRank(2);
    manager.ApplaudPlayer(7777);
    EXPECT_EQ(manager.sent.size(), 1u);
    manager.ApplaudPlayer(1);
    ASSERT_EQ(manager.sent.size(), 2u);
    EXPECT_EQ(manager.sent[1].subType, ConductVote::kSubType);
}

// The foe set keeps at most fifty names (a new one drops the oldest), so the limit's line
// stays away.
TEST_F(LobbyPlayerActionsTest, FiftyFoesAreWithinTheLimit) {
    for (int k = 0; k < 51; ++k)
        manager.GetFriendsFoes().AddFoe(SString(("foe" + std::to_string(k)).c_str()));
    manager.ReportFoeLimit();
    EXPECT_EQ(manager.GetFriendsFoes().GetFoeCount(), 50);
    // The output lines are posted: what is posted is handled first.
    ardenix_testing::PumpUntil([] { return true; });
    EXPECT_TRUE(bed.output.lines.empty());
}

} // namespace
