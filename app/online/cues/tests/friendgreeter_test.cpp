// Greeting a friend who enters: the tune at most every five minutes, the sound every time.
#include "app/online/cues/friendgreeter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kMinute = 60000;

class FriendGreeterTest : public testing::Test {
protected:
    FriendGreeter::Outputs Recorder() {
        FriendGreeter::Outputs outputs;
        outputs.now = [this] { return now; };
        outputs.musicMode = [this] { return music; };
        outputs.soundOn = [this] { return soundOn; };
        outputs.tuneRefused = [this] { return refused; };
        outputs.playTune = [this](const SString& name, std::int32_t style) {
            calls.push_back(std::string("tune ") + name.GetStr() + " " + std::to_string(style));
        };
        outputs.playSound = [this] { calls.push_back("sound"); };
        outputs.stopSounds = [this] { calls.push_back("stop"); };
        return outputs;
    }

    std::uint32_t now = 0xFFFF0000u; // the tick count wraps during the tests
    std::int32_t music = 1;
    bool soundOn = true;
    bool refused = false;
    std::vector<std::string> calls;
};

TEST_F(FriendGreeterTest, CreatingItStopsWhatPlays) {
    FriendGreeter greeter(Recorder());
    EXPECT_EQ(calls, std::vector<std::string>{"stop"});
}

TEST_F(FriendGreeterTest, BackAfterFourMinutesOnlySoundsAfterSixTheTunePlaysAgain) {
    FriendGreeter greeter(Recorder());
    calls.clear();
    greeter.OnFriendEntered("Fenna", 3);
    now += 4 * kMinute;
    greeter.OnFriendEntered("Fenna", 3);
    now += 2 * kMinute;
    greeter.OnFriendEntered("Fenna", 3);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"tune Fenna 1", "sound", "sound", "tune Fenna 1", "sound"}))
        << "six minutes after the first tune";
}

TEST_F(FriendGreeterTest, EachNameHasItsOwnTime) {
    FriendGreeter greeter(Recorder());
    calls.clear();
    soundOn = false;
    music = 2;
    greeter.OnFriendEntered("Fenna", 3);
    greeter.OnFriendEntered("Quirin", 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"tune Fenna 2", "tune Quirin 2"}));
    EXPECT_EQ(greeter.GetGreeted().size(), 2u);
}

TEST_F(FriendGreeterTest, WithoutMusicNoTuneAndNoMemoryButTheSoundPlays) {
    for (const std::int32_t mode : {0, 3}) {
        FriendGreeter greeter(Recorder());
        calls.clear();
        music = mode;
        greeter.OnFriendEntered("Fenna", 3);
        EXPECT_EQ(calls, std::vector<std::string>{"sound"}) << "V_MUSIC " << mode;
        EXPECT_TRUE(greeter.GetGreeted().empty());
    }
}

TEST_F(FriendGreeterTest, ARefusedTuneStillCountsAsAGreeting) {
    FriendGreeter greeter(Recorder());
    calls.clear();
    refused = true;
    greeter.OnFriendEntered("Fenna", 3);
    refused = false;
    now += kMinute;
    greeter.OnFriendEntered("Fenna", 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"sound", "sound"}));
}

} // namespace
