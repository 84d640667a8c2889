// Who may write a line to the whole room: any member in a room that takes such lines, and
// beyond them only the ranks above the room's staff, in any room.
#include "app/online/groupitem.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/localplayeritem.h"

#include <gtest/gtest.h>

namespace {

TEST(LobbyBroadcastChat, AMemberInARoomOfLinesOrARankAboveSixInAnyRoom) {
    constexpr std::uint32_t kRoomLines = 0x2;
    struct Case {
        std::uint32_t roomFlags;
        std::int16_t rank;
        bool may;
    };
    for (const Case& c :
         {Case{kRoomLines, 0, false}, Case{kRoomLines, 1, true}, Case{kRoomLines | 0x1, 1, true},
          Case{0x1, 1, false}, Case{0, 6, false}, Case{0, 7, true}, Case{kRoomLines, 7, true}}) {
        LobbyTestBed bed;
        LobbyManager manager{LogonIdentity("tester"), nullptr};
        manager.GetCurrentRoom().flags = c.roomFlags;
        manager.GetLocalPlayer()->SetMemberRank(c.rank);
        EXPECT_EQ(manager.MayBroadcastChat(), c.may) << c.roomFlags << " " << c.rank;
    }
}

} // namespace
