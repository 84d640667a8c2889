// A watch session opened from a start record: on a board of its own the lobby opens its window
// and the session asks for the whole game at once; a game put on many boards is left to the
// many-boards window, which opens the session itself.
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/watchsession.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class SessionWindows : public LobbyManagerWinLink {
public:
    void OpenSessionWindow(GameSession& session) override { opened.push_back(session.GetId()); }
    std::vector<std::int32_t> opened;
};

TEST(LobbyWatchOpening, OnlyASessionOnABoardOfItsOwnAsksForItsGameAtOnce) {
    for (const bool manyBoards : {false, true}) {
        LobbyTestBed bed;
        SessionWindows windows;
        LobbyManager manager{LogonIdentity("tester"), &windows};
        RZStartGameData start;
        start.sessionId = 3301;
        start.firstPlayerName = SString("white");
        start.secondPlayerName = SString("black");
        const std::unique_ptr<WatchSession> made =
            manager.OpenWatchSessionFromStart(start, manyBoards);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->IsGameRequested(), !manyBoards) << manyBoards;
        EXPECT_EQ(windows.opened, std::vector<std::int32_t>{3301}) << manyBoards;
    }
}

} // namespace
