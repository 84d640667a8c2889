// Greeting a friend who enters: the tune at most every five minutes, the sound every time.
#include "app/online/cues/friendgreeter.h"

#include "app/core/events/inquirylist.h"
#include "app/online/cues/onlinesounds.h"
#include "app/online/lobbybase/lobbyinquiry.h"
#include "app/settings/gameserverparams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// In milliseconds, the unit of the tick count that the tests move by hand.
constexpr std::uint32_t kMinute = 60000;

// The greeter reaches clock, settings and sound only through its outputs, so the fixture replaces
// them with lambdas that read a member or append to calls. A test changes now, music, soundOn or
// refused between two greetings and then compares what was recorded, order included.
class FriendGreeterTest : public testing::Test {
protected:
    // The lambdas capture the fixture and read its members at the time of the call, so a change
    // made after the greeter was built still reaches it.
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

    // The start lies 65536 ms before the wrap: four minutes later (240000 ms) the count reads
    // 174464, below where it began, yet the unsigned difference is still 240000.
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
    // Drops the "stop" recorded by the construction, so that the comparison holds the greetings
    // alone.
    calls.clear();
    greeter.OnFriendEntered("Fenna", 3);
    now += 4 * kMinute;
    greeter.OnFriendEntered("Fenna", 3);
    // The four-minute entry must not restart the wait: counted from it only two minutes have
    // passed here and the tune would stay out, counted from the first tune it is six.
    now += 2 * kMinute;
    greeter.OnFriendEntered("Fenna", 3);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"tune Fenna 1", "sound", "sound", "tune Fenna 1", "sound"}))
        << "six minutes after the first tune";
}

TEST_F(FriendGreeterTest, EachNameHasItsOwnTime) {
    FriendGreeter greeter(Recorder());
    calls.clear();
    // With the sound switched off the tunes must still play, which shows that the two outputs are
    // decided separately. The mode 2 set below arrives as the style of the tune.
    soundOn = false;
    music = 2;
    greeter.OnFriendEntered("Fenna", 3);
    greeter.OnFriendEntered("Quirin", 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"tune Fenna 2", "tune Quirin 2"}));
    EXPECT_EQ(greeter.GetGreeted().size(), 2u);
}

TEST_F(FriendGreeterTest, WithoutMusicNoTuneAndNoMemoryButTheSoundPlays) {
    // Mode 3 must behave like 0: neither is a tune style.
    for (const std::int32_t mode : {0, 3}) {
        FriendGreeter greeter(Recorder());
        calls.clear();
        music = mode;
        greeter.OnFriendEntered("Fenna", 3);
        EXPECT_EQ(calls, std::vector<std::string>{"sound"}) << "V_MUSIC " << mode;
        // No tune was tried, so no time may be stored that would hold back a later one.
        EXPECT_TRUE(greeter.GetGreeted().empty());
    }
}

TEST_F(FriendGreeterTest, ARefusedTuneStillCountsAsAGreeting) {
    FriendGreeter greeter(Recorder());
    calls.clear();
    refused = true;
    greeter.OnFriendEntered("Fenna", 3);
    // The refusal is lifted before the second entry, so the tune missing there can only come from
    // the time stored at the refused attempt, one minute earlier.
    refused = false;
    now += kMinute;
    greeter.OnFriendEntered("Fenna", 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"sound", "sound"}));
}

// The tune waits five minutes to the millisecond, whichever way the tick count has moved since.
TEST_F(FriendGreeterTest, TheTunePlaysAgainFromFiveMinutesEitherWay) {
    struct Case {
        std::int64_t later;
        bool tune;
    };
    // The negative rows widen kMinute to 64 bits before negating. In 32-bit unsigned arithmetic
    // -(300000 - 1) would become 4294667297, a huge step forward instead of one back.
    for (const Case c :
         {Case{5 * kMinute - 1, false}, Case{5 * kMinute, true},
          Case{-(5 * std::int64_t(kMinute) - 1), false}, Case{-5 * std::int64_t(kMinute), true}}) {
        SCOPED_TRACE(c.later);
        FriendGreeter greeter(Recorder());
        const std::uint32_t first = now;
        greeter.OnFriendEntered("Fenna", 3);
        calls.clear();
        // The cast wraps a negative step, and the unsigned addition wraps it back: for -300000 it
        // adds 4294667296, which puts now exactly five minutes before first.
        now = first + static_cast<std::uint32_t>(c.later);
        greeter.OnFriendEntered("Fenna", 3);
        // The next row starts from the same tick, with a greeter of its own that remembers
        // nothing.
        now = first;
        const std::vector<std::string> expected =
            c.tune ? std::vector<std::string>{"tune Fenna 1", "sound"}
                   : std::vector<std::string>{"sound"};
        EXPECT_EQ(calls, expected);
    }
}

// Online settings holding only "V_MUSIC".
class MusicModel : public GameServerParams::SettingsModel {
public:
    explicit MusicModel(std::int32_t music) : music_(music) {}
    bool FileExists() const override { return false; }
    void Load() override {}
    void Save() override {}
    void ResetToDefaults() override {}
    std::int32_t GetInt(const char* name) const override {
        return std::string(name) == "V_MUSIC" ? music_ : 0;
    }
    void SetInt(const char*, std::int32_t) override {}
    void SetBool(const char*, bool) override {}

private:
    std::int32_t music_;
};

// Answers the lobby's tune question with a fixed value.
class TuneAnswer : public InquiryResponder {
public:
    explicit TuneAnswer(std::int32_t value) : value_(value) {}
    std::int32_t Answer(void* query) override {
        auto* inquiry = static_cast<GlobalInquiry*>(query);
        // The query is cast without a check of its type, so class and kind decide whether it is
        // the tune question; another inquiry is passed on untouched. The answer itself travels
        // back in the inquiry's value, while the return code only says that it is final.
        if (inquiry->inquiryClass != LobbyInquiry::kInquiryClass ||
            inquiry->kind != FriendGreeter::kTuneInquiryKind)
            return NoAnswer;
        inquiry->value = value_;
        return FinalAnswer;
    }

private:
    std::int32_t value_;
};

// The program's own outputs: the tune style is the bound online settings' "V_MUSIC" (0 unbound),
// the tune is refused only when a part of the program answers the lobby's question with 2, and
// without a tune player nothing plays.
TEST(FriendGreeterProgramOutputs, ReadTheSettingsAskTheLobbyAndNeedAPlayer) {
    // Declared ahead of the responders in the loop, so the list outlives each of them.
    const InquiryList inquiries;
    const FriendGreeter::Outputs outputs = FriendGreeter::ProgramOutputs();
    EXPECT_EQ(outputs.musicMode(), 0);
    const MusicModel model(FriendGreeter::kPlainTune);
    // The outputs were taken before this binding, yet the next check expects the new mode: the
    // settings must be read at each call, not kept from the time the outputs were made.
    OnlineSounds::Bind(nullptr, &model);
    EXPECT_EQ(outputs.musicMode(), FriendGreeter::kPlainTune);
    OnlineSounds::Bind(nullptr, nullptr);

    EXPECT_FALSE(outputs.tuneRefused()) << "nobody answers";
    for (const std::int32_t answer : {1, 2, 3}) {
        // Lives for one pass of the loop, so two fixed values never compete for the same question.
        const TuneAnswer responder(answer);
        EXPECT_EQ(outputs.tuneRefused(), answer == FriendGreeter::kTuneRefused) << answer;
    }
    // Nothing is compared afterwards; both styles only have to return when there is no tune
    // player.
    outputs.playTune(SString("Fenna"), FriendGreeter::kTuneWithInstrument);
    outputs.playTune(SString("Fenna"), FriendGreeter::kPlainTune);
}

} // namespace
