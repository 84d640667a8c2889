// The user's broadcast of several files at once: the first broadcast's session opens the
// many-boards window, which puts the files on its boards; without files nothing opens, and a
// window that did not come up starts nothing.
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/gamesessionwinlink.h"
#include "app/online/models/watchsession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The many-boards window: it takes the files it is given, or, when it does not come up,
// leaves the session without a window.
class BoardsWindow : public GameSessionWinLink {
public:
    explicit BoardsWindow(std::vector<std::string>& files) : files(files) {}
    void SetDisplayFlags(std::uint32_t) override {}
    std::uint32_t GetDisplayFlags() const override { return 0; }
    SessionGameKernel* GetKernel() const override { return nullptr; }
    bool MultiWatchRecord(const std::vector<SString>& given) override {
        for (const SString& file : given)
            files.push_back(file.GetStr());
        return true;
    }
    std::vector<std::string>& files;
};

class BroadcastWindows : public LobbyManagerWinLink {
public:
    void OpenSessionWindow(GameSession& session) override {
        ++opened;
        if (comesUp)
            session.SetWinLink(std::make_unique<BoardsWindow>(files));
    }
    bool comesUp = true;
    int opened = 0;
    std::vector<std::string> files;
};

class LobbyMultiBroadcast : public ::testing::Test {
protected:
    std::size_t Sessions() { return manager.GetSessionList().GetSessions().size(); }

    LobbyTestBed bed;
    BroadcastWindows windows;
    LobbyManager manager{LogonIdentity("tester"), &windows};
};

TEST_F(LobbyMultiBroadcast, TheWindowPutsTheFilesOnItsBoards) {
    ASSERT_TRUE(manager.StartMultiBroadcast({SString("round1.pgn"), SString("round2.pgn")}));
    EXPECT_EQ(windows.opened, 1);
    EXPECT_EQ(windows.files, (std::vector<std::string>{"round1.pgn", "round2.pgn"}));
    EXPECT_EQ(Sessions(), 1u);
}

TEST_F(LobbyMultiBroadcast, WithoutFilesNothingOpens) {
    EXPECT_FALSE(manager.StartMultiBroadcast({}));
    EXPECT_EQ(windows.opened, 0);
    EXPECT_EQ(Sessions(), 0u);
}

TEST_F(LobbyMultiBroadcast, AWindowThatDidNotComeUpStartsNothing) {
    windows.comesUp = false;
    EXPECT_FALSE(manager.StartMultiBroadcast({SString("round1.pgn")}));
    EXPECT_EQ(windows.opened, 1);
    EXPECT_TRUE(windows.files.empty());
}

} // namespace
