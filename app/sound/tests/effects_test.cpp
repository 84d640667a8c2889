// The fixed effects: which file each plays, nothing while disabled or for a missing file; and
// the speaking voice.
#include "app/sound/gamesoundeffects.h"
#include "app/sound/speechvoice.h"
#include "common/testing/generouswait.h"
#include "platform/sound/playsound.h"
#include "platform/sound/speech.h"
#include "platform/sound/tests/wavesink.h"
#include "platform/sound/wavefile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

// One row of the table. The file is used twice: SetUp creates it, and the test expects its path in
// the PlaySound log.
struct EffectCase {
    std::string name;
    std::function<void(GameSoundEffects&)> play;
    std::string file; // below the sounds folder
};

// Gives each row a sounds folder that holds nothing but the row's own file, so an effect that asks
// for another file logs nothing and fails. Members are built in the order declared: the sink must
// come first because the folder lies inside its own.
class FixedEffects : public testing::TestWithParam<EffectCase> {
protected:
    soundtest::WaveSink sink;
    std::filesystem::path sounds = sink.Folder() / "effects";
    GameSoundEffects effects{true};

    void SetUp() override {
        std::filesystem::create_directories((sounds / GetParam().file).parent_path());
        plat::PcmSound tone{1, 8000, 8, std::vector<std::uint8_t>(800, 200)};
        plat::WriteWaveFile((sounds / GetParam().file).string(), tone);
        effects.SetSoundsFolder(sounds);
        // PlayDraw finds its file through this lookup. The fixed answer makes the result
        // independent of the language set on the machine.
        effects.SetLanguageLookup(
            [](const std::filesystem::path& folder, const std::string& relative) {
                return folder / "English" / relative;
            });
        // The log is shared by the whole program, so entries from before the test must go.
        plat::ClearPlaySoundLog();
    }
    void TearDown() override { std::filesystem::remove_all(sounds); }
};

TEST_P(FixedEffects, PlayTheirFileOnlyWhileEnabled) {
    GetParam().play(effects);
    // Comparing the whole log shows that the effect played this file once and nothing else.
    EXPECT_EQ(plat::GetPlaySoundLog(),
              (std::vector<std::string>{(sounds / GetParam().file).string()}));
    plat::ClearPlaySoundLog();
    // The file still exists here, so only the switch can silence the effect.
    effects.SetEnabled(false);
    GetParam().play(effects);
    EXPECT_TRUE(plat::GetPlaySoundLog().empty());
    // Switched on again, so that the missing file is the only possible reason for silence below.
    effects.SetEnabled(true);
    std::filesystem::remove(sounds / GetParam().file);
    GetParam().play(effects);
    EXPECT_TRUE(plat::GetPlaySoundLog().empty()) << "a missing file plays nothing";
}

// Paths are compared exactly, including letter case, as in "newgame.wav" beside "Hit.wav". The
// "Gong.snd" row shows that the extension is replaced, not appended, which would give
// "Gong.snd.wav". The last lambda turns the row's name into the test's name, so names must be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedEffects,
    testing::Values(
        EffectCase{"NewGame", [](GameSoundEffects& e) { e.PlayNewGame(); }, "board/newgame.wav"},
        EffectCase{"Hit", [](GameSoundEffects& e) { e.PlayHit(); }, "board/Hit.wav"},
        EffectCase{"Illegal", [](GameSoundEffects& e) { e.PlayIllegal(); }, "board/Illegal.wav"},
        EffectCase{"FailHigh", [](GameSoundEffects& e) { e.PlayFailHigh(); }, "board/FailHigh.wav"},
        EffectCase{"Coach", [](GameSoundEffects& e) { e.PlayCoach(); }, "board/Coach.wav"},
        EffectCase{"Draw", [](GameSoundEffects& e) { e.PlayDraw(); }, "English/Draw.wav"},
        EffectCase{"Ping", [](GameSoundEffects& e) { e.PlayPing(); }, "server/Ping.wav"},
        EffectCase{"MailReceived", [](GameSoundEffects& e) { e.PlayMailReceived(); },
                   "server/MailReceived.wav"},
        EffectCase{"ServerNameGetsTheWaveExtension",
                   [](GameSoundEffects& e) { e.PlayServerSound("Gong.snd", false); },
                   "server/Gong.wav"}),
    [](const testing::TestParamInfo<EffectCase>& info) { return info.param.name; });

TEST(SpeechVoice, SpeaksTheProgramsCodePageAsUtf8) {
    // Four bytes become five: E9 is U+00E9 in the Western code page, and UTF-8 writes that as C3
    // A9.
    EXPECT_EQ(SpeechVoice::ToWide("Caf\xE9"), "Caf\xC3\xA9");
    EXPECT_EQ(SpeechVoice::ToWide(""), "");
    // Declared before the voice, so it outlives the voice and can record all that is spoken.
    soundtest::WaveSink sink;
    SpeechVoice voice;
    if (!voice.Init())
        FAIL() << "install the package espeak-ng";
    voice.SelectVoiceByName("no-such-voice");
    EXPECT_EQ(voice.Speak("Check."), 1) << "an unknown voice keeps the voice there was";
    // The deadline makes a synthesiser that never finishes fail the expectation below instead of
    // hanging the test.
    const auto end = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
    while (plat::IsSpeaking() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(plat::IsSpeaking()) << "the word is spoken to its end";
    voice.Shutdown();
    EXPECT_FALSE(voice.IsInitialized());
    // Speak answering 1 does not prove that anything was heard; the level of the recorded sound
    // does.
    EXPECT_GT(sink.Finish().rms, 0.001);
}

// The newest effects are the program's until they go; effects that go after newer ones were
// made leave the newer ones in place.
TEST(EffectsLife, TheNewestEffectsAreTheProgramsUntilTheyGo) {
    // Held by pointers so that the test can destroy the older one first, the reverse of the usual
    // scope order.
    auto older = std::make_unique<GameSoundEffects>(true);
    auto newer = std::make_unique<GameSoundEffects>(true);
    EXPECT_EQ(GameSoundEffects::Get(), newer.get());
    older.reset();
    EXPECT_EQ(GameSoundEffects::Get(), newer.get());
    newer.reset();
    EXPECT_EQ(GameSoundEffects::Get(), nullptr);
}

// The positional sound device is made for its first user, kept while a user holds it and
// closed with the last one; a release without a user changes nothing.
TEST(EffectsSoundDevice, IsSharedByItsUsersAndClosedWithTheLast) {
    soundtest::WaveSink sink;
    GameSoundEffects effects(true);
    // The count must stay at 0: were it to fall to -1, the first real user would bring it only to
    // 0.
    effects.ReleaseSoundDevice();
    EXPECT_EQ(effects.GetDeviceUsers(), 0);
    effects.AcquireSoundDevice();
    // Kept to compare addresses while users remain; it must not be used after the last release.
    plat::SoundDevice* const device = effects.GetSoundDevice();
    ASSERT_NE(device, nullptr);
    effects.AcquireSoundDevice();
    EXPECT_EQ(effects.GetDeviceUsers(), 2);
    EXPECT_EQ(effects.GetSoundDevice(), device) << "the second user shares the first's device";
    effects.ReleaseSoundDevice();
    EXPECT_EQ(effects.GetDeviceUsers(), 1);
    EXPECT_EQ(effects.GetSoundDevice(), device);
    effects.ReleaseSoundDevice();
    EXPECT_EQ(effects.GetDeviceUsers(), 0);
    EXPECT_EQ(effects.GetSoundDevice(), nullptr);
    effects.AcquireSoundDevice();
    // Checked against null only, since a new device may get the old one's address.
    EXPECT_NE(effects.GetSoundDevice(), nullptr) << "a next user gets a device anew";
    effects.ReleaseSoundDevice();
}

} // namespace
