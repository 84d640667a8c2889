// The new-mail sound: a mail of the server plays the effects' "MailReceived" sound; a foe's mail
// plays nothing.
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/sound/gamesoundeffects.h"
#include "app/sound/soundmanager.h"
#include "platform/sound/playsound.h"
#include "platform/sound/tests/wavesink.h"
#include "platform/sound/wavefile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Builds a message of type 175. The payload has no field names, so the order of the writes is the
// format: sender, recipient, subject, RTF text and one closing byte.
SocketsMessage Mail(const char* sender) {
    SocketsMessage message(175, 1, 0);
    DataBuffer& payload = message.GetStream();
    payload.WriteString(SString(sender));
    payload.WriteString(SString("tester"));
    payload.WriteString(SString("Hello"));
    payload.WriteString(SString("{\\rtf1 hi}"));
    payload.WriteByte(0);
    return message;
}

class LobbyMailSound : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path sounds = bed.folder / "Sounds";
        std::filesystem::create_directories(sounds / "server");
        mailSound = (sounds / "server" / "MailReceived.wav").string();
        // 800 equal bytes are enough: the tests compare the path that was played, not what the
        // file sounds like.
        plat::PcmSound tone{1, 8000, 8, std::vector<std::uint8_t>(800, 200)};
        plat::WriteWaveFile(mailSound, tone);
        effects.SetSoundsFolder(sounds);
        // The log is not a member of the fixture, so entries of an earlier test would still be in
        // it.
        plat::ClearPlaySoundLog();
    }

    // The sound output goes into a file while the test runs.
    soundtest::WaveSink sink;
    // Members are destroyed in reverse order, so the manager and the effects go before the bed.
    LobbyTestBed bed;
    SoundManager sounds{nullptr};
    GameSoundEffects effects{true};
    LobbyManager manager{LogonIdentity("tester"), nullptr};
    std::string mailSound;
};

TEST_F(LobbyMailSound, AMailPlaysTheNewMailSound) {
    manager.RunReceiveQueue(Mail("Fenna"));
    // Comparing the whole log also proves that the sound played exactly once.
    EXPECT_EQ(plat::GetPlaySoundLog(), std::vector<std::string>{mailSound});
}

TEST_F(LobbyMailSound, AFoesMailPlaysNothing) {
    // A mail carries its sender as a name, so the foe is entered by the same name.
    manager.GetFriendsFoes().AddFoe("Grimbald");
    manager.RunReceiveQueue(Mail("Grimbald"));
    EXPECT_TRUE(plat::GetPlaySoundLog().empty());
}

} // namespace
