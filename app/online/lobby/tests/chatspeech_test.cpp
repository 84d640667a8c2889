// A received line spoken aloud: with "ChatToSpeech" on, the chat assistant speaks through the
// program's voice (eSpeak NG on the sound output), which the wave sink records; before the
// program made its voice, the assistant says it can speak and speaks through a voice of its own.
#include "app/online/chat/chatassistant.h"

#include "app/online/lobby/tests/chattestbed.h"
#include "app/sound/speechvoice.h"
#include "common/testing/pumpmessages.h"
#include "platform/sound/speech.h"
#include "platform/sound/tests/wavesink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class ChatSpeech : public ::testing::TestWithParam<bool> {};

TEST_P(ChatSpeech, AReceivedLineIsHeardWhenChatToSpeechIsOn) {
    soundtest::WaveSink sink;
    std::unique_ptr<SpeechVoice> programVoice;
    if (GetParam())
        programVoice = std::make_unique<SpeechVoice>();
    if (!(programVoice ? programVoice->Init() : plat::IsSpeechAvailable()))
        FAIL() << "install the package espeak-ng";
    LobbyTestBed bed;
    chattest::ChatFolder folder;
    chattest::SettingsScope settings;
    settings.params.SetChatToSpeech(true);
    chattest::CapturingManager manager(LogonIdentity("tester"), nullptr);
    chattest::AddPlayer(manager, 21, "Anna", 1);
    ASSERT_NE(manager.GetChatAssistant(), nullptr);
    EXPECT_TRUE(manager.GetChatAssistant()->CanSpeak());
    SocketsMessage line = chattest::Incoming(21, "Good luck in the next round");
    ASSERT_TRUE(manager.Dispatch(line));
    ASSERT_TRUE(ardenix_testing::PumpUntil([] { return plat::IsSpeaking(); }));
    ASSERT_TRUE(ardenix_testing::PumpUntil([] { return !plat::IsSpeaking(); }));
    const soundtest::Measure heard = sink.Finish();
    EXPECT_GT(heard.rms, 0.001);
    EXPECT_GT(heard.audibleSeconds, 0.5) << "the line is spoken, not a click";
}

INSTANTIATE_TEST_SUITE_P(Voices, ChatSpeech, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "TheProgramsVoice" : "NoVoiceYet");
});

} // namespace
