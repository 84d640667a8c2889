// The room's cues to the user: a friend who enters is greeted, a challenge that arrives sounds;
// a seek, a foe's challenge and the players already in the room stay quiet.
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/lobbyassistants.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/playeritemlist.h"
#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kEnteringFriend = 7010;
constexpr std::int32_t kChallenger = 7002;

class LobbyGreetings : public ::testing::Test {
protected:
    // Fenna and Quirin are friends, Grimbald a foe.
    void Start(const std::vector<std::string>& steps) {
        manager.GetFriendsFoes().AddFriend("Fenna");
        manager.GetFriendsFoes().AddFriend("Quirin");
        manager.GetFriendsFoes().AddFoe("Grimbald");
        std::vector<std::string> arguments = {"--user", "tester:secret"};
        for (const auto& step : steps) {
            arguments.push_back("--then");
            arguments.push_back(step);
        }
        ASSERT_TRUE(server->Start(arguments, true));
        manager.SetTrustFile(LobbyServer::Trust().caFile.c_str());
        manager.SetServerList({{"localhost", server->Port(), 20}});
        manager.ConnectCurrentServer();
        ASSERT_TRUE(server->WaitForLogOn([&] { return manager.IsLoggedOn(); }));
    }
    void SetUp() override {
        FriendGreeter::Outputs outputs;
        outputs.now = [] { return 0u; };
        outputs.musicMode = [] { return FriendGreeter::kTuneWithInstrument; };
        outputs.playTune = [this](const SString& name, std::int32_t) {
            greetings.push_back(name.GetStr());
        };
        manager.GetRoomsHandler().GetFriendGreeter().SetOutputs(outputs);
        params.SetSound(GameServerParams::SoundChallenge, true);
        OnlineSounds::Bind(&params, nullptr);
    }
    void TearDown() override { OnlineSounds::Bind(nullptr, nullptr); }
    const std::vector<std::string>& Greetings() const { return greetings; }

    // The names of the greeted friends, in order.
    std::vector<std::string> greetings;
    GameServerParams params;

    LobbyTestBed bed;
    std::unique_ptr<LobbyServer> server = std::make_unique<LobbyServer>();
    LobbyManager manager{LogonIdentity("tester", "secret", SString()), nullptr};
};

TEST_F(LobbyGreetings, AFriendWhoEntersIsGreetedByName) {
    ASSERT_NO_FATAL_FAILURE(Start({"room", "entered:Quirin"}));
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return manager.FindPlayer(kEnteringFriend); }));
    ASSERT_EQ(Greetings().size(), 1u) << "Fenna was in the room already";
    EXPECT_EQ(Greetings()[0], "Quirin");
}

TEST_F(LobbyGreetings, OnlyAChallengeToTheUserSounds) {
    const int before = OnlineSounds::GetChallengeSoundCount();
    // A seek and a foe's challenge, then the challenge that sounds.
    ASSERT_NO_FATAL_FAILURE(Start({"room", "seek:7005", "challenge:7003", "challenge:7002"}));
    ASSERT_TRUE(ardenix_testing::PumpUntil(
        [&] { return manager.GetChallengeList()->FindByChallenger(kChallenger); }));
    EXPECT_EQ(OnlineSounds::GetChallengeSoundCount(), before + 1);
}

} // namespace
