// The talking opponent's output heard through the wave sink: while it lives it is the installed
// output; its sentences sound in the program's voice, its recordings play through the sound
// manager, which answers whether the opponent's own recordings still play.
#include "app/sound/soundmanager.h"
#include "app/sound/soundtalkoutput.h"
#include "app/sound/speechvoice.h"
#include "app/sound/tests/messagepump.h"
#include "platform/sound/speech.h"
#include "platform/sound/tests/wavesink.h"
#include "platform/sound/wavefile.h"

#include <gtest/gtest.h>

// A namespace of its own: the folder's tests compile together.
namespace talkoutputtest {
namespace {

using soundpump::PumpUntil;
using soundpump::PumpUntilNotices;

class SoundTalkOutputTest : public testing::Test {
protected:
    soundtest::WaveSink sink;
    SoundManager manager{nullptr};
};

TEST_F(SoundTalkOutputTest, IsTheInstalledOutputWhileItLives) {
    EXPECT_EQ(TalkOutput::Get(), nullptr);
    {
        SoundTalkOutput output(manager);
        EXPECT_EQ(TalkOutput::Get(), &output);
    }
    EXPECT_EQ(TalkOutput::Get(), nullptr) << "a destroyed output is no longer reachable";
}

TEST_F(SoundTalkOutputTest, ASentenceSoundsInTheProgramsVoice) {
    SpeechVoice voice;
    if (!voice.Init())
        FAIL() << "install the package espeak-ng";
    SoundTalkOutput output(manager);
    TalkOutput::Get()->Speak("\"Your knight is far from home, Ann.\"");
    EXPECT_TRUE(PumpUntil([] { return !plat::IsSpeaking(); }));
    const soundtest::Measure heard = sink.Finish();
    EXPECT_GT(heard.rms, 0.001);
    EXPECT_GT(heard.audibleSeconds, 1.0) << "the whole sentence is spoken";
}

TEST_F(SoundTalkOutputTest, RecordingsPlayThroughTheManagerWhichKnowsTheirFolder) {
    const std::filesystem::path talk = sink.Folder() / "TALK";
    std::filesystem::create_directories(talk);
    plat::PcmSound tone{1, 8000, 8, {}};
    for (int f = 0; f < 8000; ++f)
        tone.data.push_back(std::uint8_t(f % 20 < 10 ? 60 : 200));
    plat::WriteWaveFile((talk / "1042.wav").string(), tone);
    plat::WriteWaveFile((talk / "1040.wav").string(), tone);

    SoundTalkOutput output(manager);
    EXPECT_FALSE(output.IsPlayingPath("/TALK/"));
    output.Play({(talk / "1042.wav").string(), (talk / "1040.wav").string()}, 16);
    EXPECT_TRUE(output.IsPlayingPath("/TALK/"));
    EXPECT_TRUE(output.IsPlayingPath("1040.wav")) << "the second recording waits its turn";
    EXPECT_FALSE(output.IsPlayingPath("/ECO/"));
    // The first recording's end notice starts the second; the second's leaves the manager idle.
    // A manager that plays nothing gets no notice, so the wait ends there too.
    ASSERT_TRUE(PumpUntilNotices(
        [&] { return !manager.IsPlaying() || manager.GetCurrentPath().ends_with("/1040.wav"); },
        plat::MCI_NOTIFY_SUCCESSFUL, 1));
    EXPECT_TRUE(manager.GetCurrentPath().ends_with("/1040.wav")) << manager.GetCurrentPath();
    ASSERT_TRUE(
        PumpUntilNotices([&] { return !manager.IsPlaying(); }, plat::MCI_NOTIFY_SUCCESSFUL, 1));
    EXPECT_FALSE(output.IsPlayingPath("/TALK/"));
    const soundtest::Measure heard = sink.Finish();
    EXPECT_NEAR(heard.audibleSeconds, 2.0, 0.3) << "both recordings played";
}

} // namespace
} // namespace talkoutputtest
