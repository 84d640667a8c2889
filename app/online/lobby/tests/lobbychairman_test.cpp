// Who may set the moves a thematic room's games start from: a member of rank 3 or higher in a
// thematic room, and in a thematic room kept for the staff a member of rank 9 or higher.
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/localplayeritem.h"

#include <gtest/gtest.h>

#include <string>

namespace lobbychairmantest {

constexpr std::uint32_t kThematic = 0x40000;
constexpr std::uint32_t kStaff = 0x8000;

struct RoomMovesCase {
    const char* name;
    std::int16_t rank;
    std::uint32_t roomFlags;
    bool allowed;
};

std::ostream& operator<<(std::ostream& out, const RoomMovesCase& c) {
    return out << c.name;
}

class LobbyRoomMoves : public testing::TestWithParam<RoomMovesCase> {};

TEST_P(LobbyRoomMoves, OnlyARankedMemberInAThematicRoomSetsItsMoves) {
    const RoomMovesCase& c = GetParam();
    LobbyTestBed bed;
    LobbyManager manager{LogonIdentity("tester"), nullptr};
    manager.GetLocalPlayer()->SetMemberRank(c.rank);
    manager.GetCurrentRoom().flags = c.roomFlags;
    EXPECT_EQ(manager.MaySetRoomMoves(), c.allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Ranks, LobbyRoomMoves,
    testing::Values(RoomMovesCase{"Rank2InAThematicRoom", 2, kThematic, false},
                    RoomMovesCase{"Rank3InAThematicRoom", 3, kThematic, true},
                    RoomMovesCase{"Rank9InAThematicRoom", 9, kThematic, true},
                    RoomMovesCase{"Rank3InAnOrdinaryRoom", 3, 0, false},
                    RoomMovesCase{"Rank9InAStaffRoomNotThematic", 9, kStaff, false},
                    RoomMovesCase{"Rank3InAThematicStaffRoom", 3, kThematic | kStaff, false},
                    RoomMovesCase{"Rank8InAThematicStaffRoom", 8, kThematic | kStaff, false},
                    RoomMovesCase{"Rank9InAThematicStaffRoom", 9, kThematic | kStaff, true},
                    RoomMovesCase{"Rank10InAThematicStaffRoom", 10, kThematic | kStaff, true}),
    [](const testing::TestParamInfo<RoomMovesCase>& info) { return std::string(info.param.name); });

} // namespace lobbychairmantest
