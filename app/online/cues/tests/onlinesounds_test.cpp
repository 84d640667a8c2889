// The chat cue sounds only for a user's line while the user is away, and only when switched on;
// the challenge cue follows its switch.
#include "app/online/chatstreamdata.h"
#include "app/online/cues/onlinesounds.h"
#include "app/online/lobbybase/lobbyclock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ChatCase {
    const char* name;
    std::int32_t senderId;
    std::uint32_t flags;
    std::int32_t idleSeconds;
    bool switchOn;
    bool sounds;
};

class ChatCue : public testing::TestWithParam<ChatCase> {
protected:
    // The clock and the settings are members of the fixture, so TearDown has to unbind the
    // settings and put the earlier clock back before they are destroyed.
    void SetUp() override {
        previous = LobbyClock::Install(&clock);
        OnlineSounds::Bind(&params, nullptr);
    }
    void TearDown() override {
        OnlineSounds::Bind(nullptr, nullptr);
        LobbyClock::Install(previous);
    }

    SteppedLobbyClock clock;
    LobbyClock* previous = nullptr;
    GameServerParams params;
};

TEST_P(ChatCue, SoundsOnlyForAnAwayUsersOwnLines) {
    const ChatCase& row = GetParam();
    params.SetSound(GameServerParams::SoundChatReceived, row.switchOn);
    clock.idleSeconds = row.idleSeconds;
    ClientChatData line("hello", row.senderId, 55);
    line.flags = row.flags;
    // The counter is shared by the whole process and has no reset, so only its change across the
    // call can be tested.
    const int before = OnlineSounds::GetChatSoundCount();
    OnlineSounds::ChatReceived(line);
    EXPECT_EQ(OnlineSounds::GetChatSoundCount(), before + (row.sounds ? 1 : 0));
}

// Each silent row breaks just one condition of the chat cue, so a failure names the condition. The
// flags 0x2000 and 0x20000 lie inside the quiet mask 0x2E000, whereas 0x1000 and 0x10000 share no
// bit with it and the line still sounds.
INSTANTIATE_TEST_SUITE_P(Lines, ChatCue,
                         testing::Values(ChatCase{"AwayUser", 7, 0, 61, true, true},
                                         ChatCase{"OneMinuteIsNotAway", 7, 0, 60, true, false},
                                         ChatCase{"FromTheServer", 1, 0, 61, true, false},
                                         ChatCase{"ListLine", 7, 0x2000, 61, true, false},
                                         ChatCase{"NoticeLine", 7, 0x20000, 61, true, false},
                                         ChatCase{"OtherFlagsSound", 7, 0x1000 | 0x10000, 61, true,
                                                  true},
                                         ChatCase{"SwitchedOff", 7, 0, 300, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OnlineSounds, TheChallengeCueFollowsItsSwitchAndUnboundIsQuiet) {
    GameServerParams params;
    const int before = OnlineSounds::GetChallengeSoundCount();
    // The first of three calls, made while nothing is bound; the second meets a switch that is
    // off, and only the third may count.
    OnlineSounds::ChallengeReceived();
    OnlineSounds::Bind(&params, nullptr);
    params.SetSound(GameServerParams::SoundChallenge, false);
    OnlineSounds::ChallengeReceived();
    // Changed after Bind and still effective, because the cue asks the bound object at each call.
    params.SetSound(GameServerParams::SoundChallenge, true);
    OnlineSounds::ChallengeReceived();
    // The settings are local to this test, so the binding must end before they go out of scope.
    OnlineSounds::Bind(nullptr, nullptr);
    EXPECT_EQ(OnlineSounds::GetChallengeSoundCount(), before + 1);
}

} // namespace
