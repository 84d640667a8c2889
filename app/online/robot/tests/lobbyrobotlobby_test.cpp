// The robot's hook into the lobby manager answers whether the server marked the account as a
// machine account (its flagB, while the user plays as a computer or a centaur outside a room of
// flag 0x100), and its applause reaches the server as the manager's vote: the robot's game of
// sixty plies or more then applauds the opponent.
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/records/conductvote.h"
#include "app/online/robot/lobbyrobotlobby.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kOpponentId = 7001;

class SendingManager : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    // Keeps a copy of the message instead of passing it on, so a test can read what would have
    // gone to the server, in sending order.
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 0;
    }
    std::vector<SocketsMessage> sent;
};

// One row of the truth table: the three inputs that Mark() writes and the answer expected for
// them. The name serves the failure message.
struct MachineCase {
    const char* name;
    std::uint8_t flagB;
    std::uint32_t state;
    std::uint32_t roomFlags;
    bool marked;
};

class LobbyRobotLobbyTest : public ::testing::Test {
protected:
    LobbyRobotLobbyTest() {
        manager.GetPlayerList()->Append(std::make_unique<PlayerItem>(kOpponentId, SString("Anna")));
        manager.GetLocalPlayer()->data.rank = MemberRank(3, 0);
        manager.GetLocalPlayer()->SetMemberRank(3);
    }
    // Overwrites all three inputs on every call, so no row of the table inherits a value from the
    // row before it.
    void Mark(const MachineCase& c) {
        manager.GetLocalPlayer()->flagB = c.flagB;
        manager.GetLocalPlayer()->state = c.state;
        manager.GetCurrentRoom().flags = c.roomFlags;
    }

    LobbyTestBed bed;
    // The manager makes its own player without a link too; the constructor above relies on that
    // when it sets his rank.
    SendingManager manager{LogonIdentity("robo", "secret", SString()), nullptr};
    LobbyRobotLobby lobby{manager};
};

TEST_F(LobbyRobotLobbyTest, TheMachineMarkIsTheServersFlagWhileTheUserPlaysAsAMachine) {
    // The first two rows are the accepted playing modes. Each of the other three changes one input
    // of the computer's row, so a wrong answer points at the condition that failed.
    for (const MachineCase& c : {MachineCase{"a computer", 1, 0x800, 0, true},
                                 MachineCase{"a centaur", 1, 0x1000, 0, true},
                                 MachineCase{"no mark of the server", 0, 0x800, 0, false},
                                 MachineCase{"a human", 1, 0x400, 0, false},
                                 MachineCase{"a room of flag 0x100", 1, 0x800, 0x100, false}}) {
        Mark(c);
        EXPECT_EQ(manager.IsMarkedMachineAccount(), c.marked) << c.name;
        // The hook is asked beside the manager, so the two answers cannot drift apart.
        EXPECT_EQ(lobby.IsMarkedMachineAccount(), c.marked) << c.name;
    }
}

TEST_F(LobbyRobotLobbyTest, AMachineAccountsApplauseGoesToTheServer) {
    Mark(MachineCase{"a computer", 1, 0x800, 0, true});
    lobby.ApplaudPlayer(kOpponentId);
    ASSERT_EQ(manager.sent.size(), 1u);
    EXPECT_EQ(manager.sent[0].subType, ConductVote::kSubType);
    // The message carries the voter's id here, not the id of the applauded opponent.
    EXPECT_EQ(manager.sent[0].userId, manager.GetOwnId());
}

TEST_F(LobbyRobotLobbyTest, ThePlayersTheRobotMayChallengeAreThoseWhoHaveNotLeft) {
    auto add = [&](std::int32_t id, const char* name, std::uint32_t state) {
        auto player = std::make_unique<PlayerItem>(id, SString(name));
        // The state is set before the list takes ownership, as the pointer is empty after the
        // move.
        player->state = state;
        manager.GetPlayerList()->Append(std::move(player));
    };
    // The left mark is one bit among others. Dora carries it together with 0x2, so comparing the
    // whole state with kLeft would wrongly keep her; Cleo has only 0x2, so dropping every state
    // other than zero would wrongly lose her.
    add(7002, "Bert", PlayerItem::kLeft);
    add(7003, "Cleo", 0x2);
    add(7004, "Dora", PlayerItem::kLeft | 0x2);
    std::vector<std::string> names;
    for (const PlayerItem* player : lobby.GetPlayers())
        names.push_back(player->GetNameRef().GetStr());
    EXPECT_EQ(names, (std::vector<std::string>{"Anna", "Cleo"}));
}

} // namespace
