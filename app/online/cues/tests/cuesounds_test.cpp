// The cues' sounds reach the sound output: with the program's own server sounds, each cue that
// is switched on plays its file to OpenAL Soft's wave sink, measured by sox against the file;
// a cue switched off leaves the sink silent.
#include "app/online/chatstreamdata.h"
#include "app/online/cues/friendgreeter.h"
#include "app/online/cues/onlinesounds.h"
#include "app/online/lobbybase/lobbyclock.h"
#include "app/sound/gamesoundeffects.h"
#include "common/testing/generouswait.h"
#include "platform/sound/playsound.h"
#include "platform/sound/tests/wavesink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace {

struct CueCase {
    const char* name;
    int sound;
    const char* file;
    std::function<void()> play;
};

class CueSounds : public testing::TestWithParam<CueCase> {
protected:
    void SetUp() override {
        effects.SetSoundsFolder(ardenix_testing::SourcePath("resources/sounds"));
        previous = LobbyClock::Install(&clock);
        clock.idleSeconds = 120;
        OnlineSounds::Bind(&params, nullptr);
        plat::ClearPlaySoundLog();
        // The sink's file of an earlier test stays until something plays.
        std::filesystem::remove(sink.Folder() / "sink.wav");
    }
    void TearDown() override {
        OnlineSounds::Bind(nullptr, nullptr);
        LobbyClock::Install(previous);
    }
    // Waits until the cue's sound has played to its end, then measures the sink.
    soundtest::Measure Played() {
        const auto end = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
        while (plat::IsPlaySoundPlaying() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(plat::IsPlaySoundPlaying());
        return sink.Finish();
    }
    std::string SourceFile() const {
        return std::string(ardenix_testing::SourcePath("resources/sounds/server/")) +
               GetParam().file;
    }

    soundtest::WaveSink sink;
    GameSoundEffects effects{true};
    GameServerParams params;
    SteppedLobbyClock clock;
    LobbyClock* previous = nullptr;
};

TEST_P(CueSounds, ASwitchedOnCuePlaysItsFileToTheEnd) {
    params.SetSound(GetParam().sound, true);
    GetParam().play();
    EXPECT_EQ(plat::GetPlaySoundLog().size(), 1u);
    const soundtest::Measure heard = Played();
    const soundtest::Measure file = soundtest::MeasureWave(SourceFile());
    ASSERT_GT(file.audibleSeconds, 0.0);
    EXPECT_GT(heard.rms, 0.001);
    EXPECT_NEAR(heard.audibleSeconds, file.audibleSeconds, 0.1 + 0.1 * file.audibleSeconds);
}

TEST_P(CueSounds, ASwitchedOffCueIsSilent) {
    params.SetSound(GetParam().sound, false);
    GetParam().play();
    EXPECT_TRUE(plat::GetPlaySoundLog().empty());
    EXPECT_LT(Played().rms, 0.001);
}

void GreetAFriend() {
    FriendGreeter::Outputs outputs = FriendGreeter::ProgramOutputs();
    outputs.musicMode = [] { return 0; };
    FriendGreeter(outputs).OnFriendEntered("Fenna", 3);
}

INSTANTIATE_TEST_SUITE_P(
    Cues, CueSounds,
    testing::Values(CueCase{"Challenge", GameServerParams::SoundChallenge, "ChallengeReceived.wav",
                            [] { OnlineSounds::ChallengeReceived(); }},
                    CueCase{"Chat", GameServerParams::SoundChatReceived, "ChatReceived.wav",
                            [] { OnlineSounds::ChatReceived(ClientChatData("hi", 7, 8)); }},
                    CueCase{"FriendEntered", GameServerParams::SoundFriendEnters,
                            "FriendEntered.wav", GreetAFriend}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
