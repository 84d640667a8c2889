// The lobby's tests of the event director's player commands, logged on to the loopback server:
// each holds only when the director's own test does, the own rank is 3 or more and the room is
// an event room, a staff's event room asking for a sysop; without a connection none holds. And
// the tournament window, which the assistant shows again in a simul room for a rank above 1.
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/eventdirector.h"
#include "app/online/lobby/lobbyassistants.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/localplayeritem.h"
#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A director whose three tests the case sets.
class SwitchedDirector : public EventDirector {
public:
    bool CanAddPlayers() const override { return adds; }
    bool CanRemovePlayers() const override { return removes; }
    bool CanAssignPlayers() const override { return assigns; }
    void AddPlayer(const SString&) override {}
    void RemovePlayer(const SString&) override {}
    std::vector<Entry> GetEntries() const override { return {}; }
    void AssignPlayer(const SString&, int) override {}
    bool adds = true;
    bool removes = true;
    bool assigns = true;
};

// Lends the manager the fixture's director by reference, so a case can flip the director's
// switches after the manager has been built and the next question already sees them.
class DirectingAssistant : public TournamentAssistant {
public:
    explicit DirectingAssistant(SwitchedDirector& director) : director(director) {}
    EventDirector* GetEventDirector() override { return &director; }
    SwitchedDirector& director;
};

class LobbyEventDirector : public ::testing::Test {
protected:
    // The maker is set before the manager is created, so that the manager's assistant is the
    // directing one.
    LobbyEventDirector() {
        TournamentAssistant::SetMaker(
            [this](LobbyManager&) -> std::unique_ptr<TournamentAssistant> {
                return std::make_unique<DirectingAssistant>(director);
            });
        manager =
            std::make_unique<LobbyManager>(LogonIdentity("tester", "secret", SString()), nullptr);
    }
    // The maker captures this fixture, so it is taken back here; a manager built by a later test
    // would otherwise call into a fixture that no longer exists.
    ~LobbyEventDirector() override { TournamentAssistant::SetMaker(nullptr); }

    // The server's account matches the identity the manager was built with, and the trust file and
    // server list are set before connecting. An ASSERT in a helper leaves only the helper, which
    // is why the tests wrap this call in ASSERT_NO_FATAL_FAILURE.
    void LogOn() {
        ASSERT_TRUE(server->Start({"--user", "tester:secret"}, true));
        manager->SetTrustFile(LobbyServer::Trust().caFile.c_str());
        manager->SetServerList({{"localhost", server->Port(), 20}});
        manager->ConnectCurrentServer();
        ASSERT_TRUE(server->WaitForLogOn([&] { return manager->IsLoggedOn(); }));
    }
    void Set(std::int16_t rank, std::uint32_t roomFlags) {
        manager->GetLocalPlayer()->SetMemberRank(rank);
        manager->GetCurrentRoom().flags = roomFlags;
    }

    LobbyTestBed bed;
    // Declared before the manager, whose assistant refers to it, so that it is destroyed later.
    SwitchedDirector director;
    std::unique_ptr<LobbyServer> server = std::make_unique<LobbyServer>();
    std::unique_ptr<LobbyManager> manager;
};

TEST_F(LobbyEventDirector, TheCommandsNeedTheRankAndAnEventRoomAndASysopInAStaffsEventRoom) {
    ASSERT_NO_FATAL_FAILURE(LogOn());
    struct Case {
        const char* what;
        std::int16_t rank;
        std::uint32_t roomFlags;
        bool holds;
    };
    // The pairs sit on the limits: rank 3 passes and 2 does not in an event room (0x2000), and
    // once 0x8000 is added rank 8 fails and 9 passes. Rank 5 in the plain and the simul room shows
    // that rank alone is not enough.
    for (const Case& one :
         {Case{"a member in an event room", 3, 0x2000, true},
          Case{"a guest-level rank", 2, 0x2000, false}, Case{"a plain room", 5, 0x0, false},
          Case{"a simul room", 5, 0x10000, false},
          Case{"a member in a staff's event room", 8, 0x2000 | 0x8000, false},
          Case{"a sysop in a staff's event room", 9, 0x2000 | 0x8000, true}}) {
        Set(one.rank, one.roomFlags);
        EXPECT_EQ(manager->CanAddEventPlayers(), one.holds) << one.what;
        EXPECT_EQ(manager->CanRemoveEventPlayers(), one.holds) << one.what;
        EXPECT_EQ(manager->CanAssignEventPlayers(), one.holds) << one.what;
    }
}

TEST_F(LobbyEventDirector, EachCommandFollowsItsOwnTestOfTheDirector) {
    ASSERT_NO_FATAL_FAILURE(LogOn());
    // The lowest rank that passes, in a plain event room, so that a refusal below can come only
    // from the director.
    Set(3, 0x2000);
    // The switches go off one after another and stay off. After each step the next command still
    // holds, which shows that no command reads its neighbour's switch.
    director.adds = false;
    EXPECT_FALSE(manager->CanAddEventPlayers());
    EXPECT_TRUE(manager->CanRemoveEventPlayers());
    director.removes = false;
    EXPECT_FALSE(manager->CanRemoveEventPlayers());
    EXPECT_TRUE(manager->CanAssignEventPlayers());
    director.assigns = false;
    EXPECT_FALSE(manager->CanAssignEventPlayers());
}

TEST_F(LobbyEventDirector, WithoutAConnectionNoneHolds) {
    // Rank and room would both pass here, so the missing logon is what refuses the commands.
    Set(9, 0x2000);
    EXPECT_FALSE(manager->CanAddEventPlayers());
    EXPECT_FALSE(manager->CanRemoveEventPlayers());
    EXPECT_FALSE(manager->CanAssignEventPlayers());
}

TEST(LobbyTournamentWindow, TheAssistantShowsItsWindowForARankAboveOneInASimulRoom) {
    LobbyTestBed bed;
    struct Case {
        std::int16_t rank;
        std::uint32_t roomFlags;
        bool opens;
    };
    // Rank 2 against 1 marks the limit in a simul room (0x10000); rank 5 in an event room shows
    // that a higher rank does not replace the simul flag.
    for (const Case& one :
         {Case{2, 0x10000, true}, Case{1, 0x10000, false}, Case{5, 0x2000, false}}) {
        // A new manager for each case starts with an empty call record, so a window opened in one
        // case cannot count for the next.
        LobbyManager manager(LogonIdentity("tester"), nullptr);
        manager.GetLocalPlayer()->SetMemberRank(one.rank);
        manager.GetCurrentRoom().flags = one.roomFlags;
        manager.OpenTournamentWindow();
        EXPECT_EQ(manager.GetTournamentAssistant()->record.Has("OpenEventWindow"), one.opens)
            << "rank " << one.rank << ", room flags " << std::hex << one.roomFlags;
    }
}

} // namespace
