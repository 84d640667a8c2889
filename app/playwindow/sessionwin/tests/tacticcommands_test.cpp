// The tactics run's frame commands: the registry's order, numbers and keys, and the frame's own
// registry that carries them once installed; they bind only to a run's frame; Compare Games
// needs two runs' frames and a frame manager, Reconnect a lobby, whose log-on it starts when the
// lobby is offline.
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbysessionhost.h"
#include "app/online/models/gamesession.h"
#include "app/online/models/tacticgamesession.h"
#include "app/playwindow/sessionwin/sessiongamewin.h"
#include "app/playwindow/sessionwin/tacticcommands.h"
#include "app/playwindow/sessionwin/tacticgamewin.h"
#include "app/shell/commandmanager.h"
#include "app/shell/frames/playserverframewnd.h"
#include "app/shell/frames/tacticframewnd.h"
#include "app/shell/rzframewinmgr.h"

#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace tactic_commands_test {

std::vector<TacticGameCommand*> TacticCommands(const CommandManager& manager) {
    std::vector<TacticGameCommand*> found;
    for (const auto& command : manager.GetCommands())
        if (auto* own = dynamic_cast<TacticGameCommand*>(command.get()))
            found.push_back(own);
    return found;
}

TEST(TacticCommandTable, CompareAndReconnectInTheirOrderWithTheirKeys) {
    TacticGameCommandMgr manager;
    EXPECT_EQ(manager.GetName(), SString("Tactic Window"));
    const std::vector<TacticGameCommand*> commands = TacticCommands(manager);
    ASSERT_EQ(commands.size(), static_cast<std::size_t>(TacticGameCommandMgr::kTacticCommands));
    EXPECT_EQ(commands[0]->GetCommandId(), 40252u);
    EXPECT_EQ(commands[0]->GetKeyNumber(), 176);
    EXPECT_EQ(commands[1]->GetCommandId(), 40257u);
    EXPECT_EQ(commands[1]->GetKeyNumber(), 177);
    for (TacticGameCommand* command : commands) {
        EXPECT_EQ(command->GetRequiredDisplayFlags(), 0u);
        EXPECT_EQ(command->GetFrame(), nullptr) << "unbound";
        EXPECT_EQ(command->GetWindow(), nullptr) << "unbound";
    }
}

TEST(TacticCommandTable, TheRunsFrameCarriesThemOnceInstalled) {
    InstallTacticGameCommands();
    TacticFrameWnd frame;
    EXPECT_EQ(TacticCommands(*frame.CreateCommandManager()).size(),
              static_cast<std::size_t>(TacticGameCommandMgr::kTacticCommands));
    PlayServerFrameWnd played;
    EXPECT_TRUE(TacticCommands(*played.CreateCommandManager()).empty());
    TacticFrameWnd::SetCommandsAdder(nullptr);
}

class TacticFrameCommandTest : public GameWinTest {
protected:
    void TearDown() override {
        window.reset();
        GameWinTest::TearDown();
    }
    // A session window for the enable test's own condition, which asks the frame manager only.
    PlayGameWin& Window() {
        window = std::make_unique<SessionGameWin>(host.get(), nullptr, &session);
        return *window;
    }

    RZStartGameData start;
    GameSession session{nullptr, &start, false};
    std::unique_ptr<SessionGameWin> window;
};

// Bound to the active frame, they take a run's frame only: not a played game's, which is a
// session frame too.
TEST_F(TacticFrameCommandTest, TheyBindToTheActiveFrameOnlyWhenItIsARunsFrame) {
    RZFrameWinMgr frames;
    ASSERT_EQ(GetFrameWinMgr(), &frames);
    TacticCompareGamesCmd compare;
    TacticReconnectCmd reconnect;
    EXPECT_FALSE(compare.Bind()) << "no frame";
    PlayServerFrameWnd played;
    frames.AddFrame(&played);
    EXPECT_FALSE(compare.Bind()) << "a played game's frame";
    EXPECT_FALSE(reconnect.Bind());
    TacticFrameWnd run;
    frames.AddFrame(&run);
    EXPECT_TRUE(compare.Bind());
    EXPECT_EQ(compare.GetFrame(), &run);
    EXPECT_TRUE(reconnect.Bind());
    frames.RemoveFrame(&run);
    frames.RemoveFrame(&played);
}

// Compare Games is enabled with two runs' frames, not with one beside a played game's; without a
// frame manager it is disabled and does nothing; with one it has the frame tiled and says so.
TEST_F(TacticFrameCommandTest, CompareGamesNeedsTwoRunsAndAFrameManager) {
    PlayGameWin& played = Window();
    TacticCompareGamesCmd compare;
    TacticFrameWnd run;
    ASSERT_TRUE(compare.BindTo(&run));
    EXPECT_FALSE(compare.ExtraCondition(played)) << "no frame manager";
    EXPECT_FALSE(compare.Execute());

    RZFrameWinMgr frames;
    EXPECT_FALSE(compare.ExtraCondition(played)) << "no run";
    PlayServerFrameWnd other;
    frames.AddFrame(&other);
    frames.AddFrame(&run);
    EXPECT_FALSE(compare.ExtraCondition(played)) << "one run beside a played game";
    TacticFrameWnd second;
    frames.AddFrame(&second);
    EXPECT_TRUE(compare.ExtraCondition(played)) << "two runs";
    EXPECT_TRUE(compare.Execute());
    frames.RemoveFrame(&second);
    frames.RemoveFrame(&run);
    frames.RemoveFrame(&other);
}

// Reconnect needs the lobby of the run's window: without one it reports that it did nothing.
TEST_F(TacticFrameCommandTest, ReconnectWithoutALobbyDoesNothing) {
    TacticReconnectCmd reconnect;
    EXPECT_FALSE(reconnect.Execute()) << "unbound";
    TacticFrameWnd run(&session);
    ASSERT_TRUE(reconnect.BindTo(&run));
    EXPECT_FALSE(reconnect.Execute()) << "a run's frame without its window";
}

// A port of 127.0.0.1 that listens and takes connections without a word: it sees that a
// client connected, nothing more.
class QuietListener {
public:
    QuietListener() {
        socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socket_ < 0 ||
            ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(socket_, 4) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
    }
    QuietListener(const QuietListener&) = delete;
    QuietListener& operator=(const QuietListener&) = delete;
    ~QuietListener() {
        for (const int client : clients_)
            ::close(client);
        if (socket_ >= 0)
            ::close(socket_);
    }
    std::uint16_t Port() const { return port_; }
    // Takes the connections that came; how many came so far.
    int Accepted() {
        for (int client = ::accept(socket_, nullptr, nullptr); client >= 0;
             client = ::accept(socket_, nullptr, nullptr))
            clients_.push_back(client);
        return static_cast<int>(clients_.size());
    }

private:
    int socket_ = -1;
    std::uint16_t port_ = 0;
    std::vector<int> clients_;
};

// A run's frame showing its window.
class TacticRunFrame : public TacticFrameWnd {
public:
    using TacticFrameWnd::TacticFrameWnd;
    void ShowIn(Window* host) {
        ReplaceGameWin(std::make_unique<TacticGameWin>(host, this, GetSession()));
    }
};

// An offline lobby (never logged on, no connection): Reconnect starts its log-on at the first
// server of its list and reports that it did so.
TEST_F(TacticFrameCommandTest, ReconnectStartsTheLogOnOfAnOfflineLobby) {
    QuietListener server;
    ASSERT_NE(server.Port(), 0);
    LobbyManager lobby{LogonIdentity("tester"), nullptr};
    lobby.SetServerList({{SString("127.0.0.1"), server.Port(), 20}});
    LobbySessionHost sessions{lobby};
    TacticGameSession run{&sessions, TacticParams{300, 60, 0}};
    TacticRunFrame frame(&run);
    frame.ShowIn(host.get());
    ASSERT_NE(frame.GetGameWin(), nullptr);

    TacticReconnectCmd reconnect;
    ASSERT_TRUE(reconnect.BindTo(&frame));
    ASSERT_NE(reconnect.GetWindow(), nullptr);
    EXPECT_EQ(lobby.GetConnection(), nullptr) << "offline";
    EXPECT_TRUE(reconnect.Execute()) << "told done";
    ASSERT_NE(lobby.GetConnection(), nullptr) << "the log-on's connection";
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return server.Accepted() > 0; }))
        << "the lobby connected to its first server";
    lobby.DropConnection();
}

} // namespace tactic_commands_test
