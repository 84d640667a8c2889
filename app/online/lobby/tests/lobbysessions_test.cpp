// The session assistant behind a lobby manager on the loopback server's sessions scene: the
// server's game list read entry by entry and watched automatically, its start and restart
// records opening and resuming one play session, and the status changes the client sends.
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/playeritemlist.h"
#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The scene's players and games.
constexpr std::int32_t kSceneOrlanda = 7002;
constexpr std::int32_t kSceneSessionId = 3101;
constexpr std::int32_t kSceneShownGame = 3201;
constexpr std::int32_t kSceneFeaturedGame = 3202;

// A manager that hands the routed game list, start and restart records to a session assistant
// of its own, as the manager's forwards do.
class SessionsManager : public LobbyManager {
public:
    using LobbyManager::LobbyManager;

    // Sub types 16, 10 and 11 are taken here and answered with true, even when their payload turns
    // out unreadable; any other sub type goes on to the base manager.
    bool DispatchUserData(SocketsMessage& message) override {
        switch (message.subType) {
        case 16:
            ReadGames(message);
            return true;
        case 10:
        case 11:
            OpenOrResume(message);
            return true;
        default:
            return LobbyManager::DispatchUserData(message);
        }
    }

    // Replaces the held list with the one in the message. The leading count is only an upper
    // bound: reading ends at the first entry that fails, so a count of 5 over three readable
    // entries leaves three games.
    void ReadGames(SocketsMessage& message) {
        DataBuffer& payload = message.GetReadStream();
        const std::int32_t count = payload.ReadInt();
        games.clear();
        // Counts each list, also a short one, so that a test can tell a second list from the first
        // when both hold the same games.
        ++listsRead;
        for (std::int32_t index = 0; index < count; ++index) {
            ClientGameItem game;
            if (!game.Read(payload))
                break;
            games.push_back(game);
        }
        // The assistant hears of the list only once it is complete, so its automatic watching
        // never works on half of it.
        assistant.OnGameListArrived(games);
    }

    // A record that cannot be read is dropped without touching the sessions. Otherwise the session
    // id in it decides between resuming and opening.
    void OpenOrResume(SocketsMessage& message) {
        RZStartGameData start;
        if (!start.Read(message))
            return;
        // The kind is compared along with the id because the cast below is valid only for a play
        // session; a watch session with the same id is passed over.
        PlayGameSession* open = nullptr;
        for (const auto& session : assistant.GetSessionList().GetSessions())
            if (session->GetId() == start.sessionId &&
                session->GetKind() == GameSession::Kind::kPlay)
                open = static_cast<PlayGameSession*>(session.get());
        // A restart (11) with no open play session of that id falls through to opening one, just
        // as a start (10) does.
        if (message.subType == 11 && open)
            open->Resume(start);
        else
            assistant.OpenPlaySession(start);
    }

    LobbySessionAssistant assistant{this};
    ClientGameItems games;
    int listsRead = 0;
};

class LobbySessions : public ::testing::Test {
protected:
    // Turns each step into a "--then" pair: "room" and "gamelist" become "--user tester:secret
    // --then room --then gamelist". A failed assertion leaves only this helper, so callers wrap it
    // in ASSERT_NO_FATAL_FAILURE to stop as well.
    void Start(const std::vector<std::string>& steps) {
        std::vector<std::string> arguments = {"--user", "tester:secret"};
        for (const auto& step : steps) {
            arguments.push_back("--then");
            arguments.push_back(step);
        }
        ASSERT_TRUE(server->Start(arguments, true));
        // The trust file and the server list must be set before connecting, and the port is known
        // only after the server has started.
        manager.SetTrustFile(LobbyServer::Trust().caFile.c_str());
        manager.SetServerList({{"localhost", server->Port(), 20}});
        manager.ConnectCurrentServer();
        ASSERT_TRUE(server->WaitForLogOn([&] { return manager.IsLoggedOn(); }));
    }

    // Declaration order matters: the manager is destroyed first, then the server, and the bed
    // outlives both.
    LobbyTestBed bed;
    std::unique_ptr<LobbyServer> server = std::make_unique<LobbyServer>();
    SessionsManager manager{LogonIdentity("tester", "secret", SString()), nullptr};
};

} // namespace

TEST_F(LobbySessions, TheServersGameListIsReadAndWatchedAutomatically) {
    // The request is set before the log-on, so it is in place when automatic watching wants the
    // room's data. Sub type 15 asks, and the list comes back as sub type 16.
    manager.assistant.SetRoomDataRequest([this] {
        SocketsMessage request(UserDataMessage::kType, manager.GetOwnId(), 0);
        request.subType = 15;
        manager.Send(request);
    });
    ASSERT_NO_FATAL_FAILURE(Start({"room"}));
    ASSERT_TRUE(
        ardenix_testing::PumpUntil([&] { return manager.GetPlayerList()->GetCount() > 1; }));
    manager.GetCurrentRoom().flags = LobbySessionAssistant::kRoomAutoWatch;
    manager.assistant.StartAutoWatch(LobbySessionAssistant::kAutoWatchShownKind, manager.games);
    EXPECT_TRUE(server->WaitForLine("ROOMDATA"));
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return manager.games.size() == 3; }));
    EXPECT_EQ(manager.games[1].viewerCount, 9);
    EXPECT_TRUE(manager.games[2].IsPrivate());
    ASSERT_TRUE(manager.assistant.HasSession(kSceneShownGame));
    EXPECT_STREQ(
        manager.assistant.FindSession(kSceneShownGame)->GetStart().firstPlayerName.GetStr(),
        "Orlanda");
    // The shown game already has its session, and the plan names just the featured one.
    EXPECT_EQ(manager.assistant.PlanAutoWatch(manager.games, 1024),
              std::vector<std::int32_t>{kSceneFeaturedGame});
}

// The room's list holds games of their own time controls and events; asked for the room's
// data, the server answers with that same list, which the client reads as sent.
TEST_F(LobbySessions, EachListedGameKeepsItsOwnTimeControlAndEvent) {
    ASSERT_NO_FATAL_FAILURE(Start({"room", "gamelist"}));
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return manager.listsRead == 1; }));
    SocketsMessage request(UserDataMessage::kType, manager.GetOwnId(), 0);
    request.subType = 15;
    manager.Send(request);
    EXPECT_TRUE(server->WaitForLine("ROOMDATA"));
    // Waits on the number of lists, not on their size: the first list is still held, so a wait for
    // four games would pass before the answer came.
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return manager.listsRead == 2; }));
    ASSERT_EQ(manager.games.size(), 4u);
    const ClientGameItem& blitz = manager.games[0];
    EXPECT_EQ(std::string(blitz.clock.Format().GetStr()), "3m + 2s");
    EXPECT_EQ(std::string(blitz.eventText.GetStr()), "Blitz Arena");
    const ClientGameItem& cup = manager.games[2];
    EXPECT_EQ(std::string(cup.clock.Format().GetStr()), "15m + 5s");
    EXPECT_EQ(std::string(cup.eventText.GetStr()), "Club Cup");
    EXPECT_EQ(std::string(manager.games[1].eventText.GetStr()), "");
}

// The wait ends on the last recorded call of session 3101, which shows that the restart reached
// the session the start had opened. A restart that opened another one would make the count 2.
TEST_F(LobbySessions, AStartOpensOnePlaySessionAndARestartResumesIt) {
    ASSERT_NO_FATAL_FAILURE(Start({"room", "start:7002", "restart:7002"}));
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] {
        const GameSession* session = manager.assistant.FindSession(kSceneSessionId);
        return session && !session->calls.empty() && session->calls.back() == "Resume 3101";
    }));
    EXPECT_EQ(manager.assistant.CountPlaySessions(), 1);
    EXPECT_EQ(manager.assistant.GetOpponentId(), kSceneOrlanda);
}
