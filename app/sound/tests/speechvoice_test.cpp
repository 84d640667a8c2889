// The program's voice hands the character's mouth its event queue once it is initialised, and
// takes it back when it shuts down; a source installed before it (a scripted voice) stays.
#include "app/sound/speechvoice.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class QuietSource : public plat::SpeechEventSource {
public:
    bool GetEvents(plat::SpeechEvent&) override { return false; }
};

TEST(SpeechVoiceEvents, TheVoiceInstallsItsQueueWhileItIsInitialised) {
    SpeechVoice voice;
    EXPECT_EQ(voice.GetVoice(), nullptr) << "not yet initialised";
    if (!plat::IsSpeechAvailable())
        FAIL() << "install the package espeak-ng";
    ASSERT_TRUE(voice.Init()) << "the synthesiser is there";
    EXPECT_EQ(voice.GetVoice(), &plat::PlaybackSpeechEvents());
    EXPECT_EQ(plat::GetSpeechEventSource(), &plat::PlaybackSpeechEvents());
    voice.Shutdown();
    EXPECT_EQ(plat::GetSpeechEventSource(), nullptr);

    QuietSource scripted;
    plat::SetSpeechEventSource(&scripted);
    ASSERT_TRUE(voice.Init());
    EXPECT_EQ(voice.GetVoice(), &scripted);
    voice.Shutdown();
    EXPECT_EQ(plat::GetSpeechEventSource(), &scripted);
    plat::SetSpeechEventSource(nullptr);
}

// The program's voice is the one made last that still lives; an older one going leaves it.
TEST(SpeechVoiceEvents, TheProgramsVoiceIsTheNewestThatLives) {
    auto older = std::make_unique<SpeechVoice>();
    EXPECT_EQ(SpeechVoice::Get(), older.get());
    auto newer = std::make_unique<SpeechVoice>();
    EXPECT_EQ(SpeechVoice::Get(), newer.get());
    older.reset();
    EXPECT_EQ(SpeechVoice::Get(), newer.get());
    newer.reset();
    EXPECT_EQ(SpeechVoice::Get(), nullptr);
}

} // namespace
