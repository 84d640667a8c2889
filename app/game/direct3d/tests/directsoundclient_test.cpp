// The sound client: registering with the sound system, sounds from wave files and the
// listener, on the program's output sent into a wave sink.
#include "app/game/direct3d/directsoundclient.h"
#include "app/game/direct3d/mediafiles.h"
#include "app/game/direct3d/tests/direct3dfixture.h"
#include "platform/sound/tests/wavesink.h"
#include "platform/system/tests/scratchfolder.h"

#include <filesystem>
#include <fstream>

namespace {

using DirectSoundClientTest = Direct3DTest;

// With soundPresent false the fixture's loader returns null, so Initialize answers kSoundFalse and
// the client isn't counted as a user.
TEST_F(DirectSoundClientTest, WithoutASoundSystemInitializeRegistersNothing) {
    soundPresent = false;
    MakeRuntime();
    {
        DirectSoundClient client;
        EXPECT_EQ(client.Initialize(0, 2), plat::kSoundFalse);
        EXPECT_FALSE(client.IsRegistered());
        EXPECT_EQ(DirectSoundClient::GetUserCount(), 0);
        std::unique_ptr<plat::SoundListener> listener;
        EXPECT_EQ(Create3DListener(listener), plat::kSoundNotInitialized);
    }
    // The loader ran once in the whole test: asking for a listener after the failed Initialize did
    // not load again.
    EXPECT_EQ(soundLoads, 1);
}

TEST_F(DirectSoundClientTest, AMissingOrDamagedFileGivesNoSoundAndABoxNamingIt) {
    // Declared before the client, so it is destroyed after it and is there for as long as the
    // client lives.
    soundtest::WaveSink sink;
    soundPresent = true;
    MakeRuntime();
    DirectSoundClient client;
    if (client.Initialize(0, 2) != plat::kSoundOk)
        GTEST_SKIP() << "no sound output";
    std::unique_ptr<plat::CSound> sound;
    EXPECT_EQ(client.CreateSound(sound, "/nonexistent/knock.wav", plat::kSoundCtrl3D, 10),
              plat::kSoundFail);
    EXPECT_EQ(sound, nullptr);
    const ScratchFolder scratch("ardenix-sound-");
    const std::string damaged = (scratch.path / "damaged.wav").string();
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before CreateSound opens it.
    std::ofstream(damaged) << "RIFF\x10\0\0\0WAVEfmt ";
    EXPECT_EQ(client.CreateSound(sound, damaged.c_str(), plat::kSoundCtrl3D, 10), plat::kSoundFail);
    // Each failed call showed one box; the second belongs to the damaged file. The assertion also
    // guards the index below.
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_NE(ui.boxes[1].text.find("damaged.wav"), std::string::npos);
}

TEST_F(DirectSoundClientTest, ASoundHasItsBuffersAndTheLastClientReleasesTheSystem) {
    soundtest::WaveSink sink;
    soundPresent = true;
    DXRuntime& dx = MakeRuntime();
    const ScratchFolder scratch("ardenix-sound-");
    const std::string path = (scratch.path / "knock.wav").string();
    // One channel of 16-bit samples at 22050 Hz: 4410 bytes are 2205 samples, a tenth of a second
    // of silence.
    plat::WriteWaveFile(path, plat::PcmSound{1, 22050, 16, std::vector<std::uint8_t>(4410, 0)});
    {
        DirectSoundClient client;
        if (client.Initialize(0, 2) != plat::kSoundOk)
            GTEST_SKIP() << "no sound output";
        EXPECT_EQ(DirectSoundClient::GetUserCount(), 1);
        // Sounds and listener are declared after the client, so at the end of the block they are
        // destroyed before it.
        std::unique_ptr<plat::CSound> sound;
        ASSERT_EQ(client.CreateSound(sound, path.c_str(), plat::kSoundCtrl3D, 10), 0);
        EXPECT_EQ(sound->GetBufferCount(), 10u);
        // The size of the sample data alone, without the wave file's header.
        EXPECT_EQ(sound->GetBufferBytes(), 4410u);
        EXPECT_EQ(sound->Play(0, 0, 0, -1, 0), 0);
        // No name, or no buffers: refused before the file is looked at; one buffer is made.
        std::unique_ptr<plat::CSound> other;
        EXPECT_EQ(client.CreateSound(other, nullptr, plat::kSoundCtrl3D, 10),
                  plat::kSoundInvalidArgument);
        EXPECT_EQ(client.CreateSound(other, path.c_str(), plat::kSoundCtrl3D, 0),
                  plat::kSoundInvalidArgument);
        // Both refused calls left the pointer null.
        EXPECT_EQ(other, nullptr);
        ASSERT_EQ(client.CreateSound(other, path.c_str(), plat::kSoundCtrl3D, 1), 0);
        EXPECT_EQ(other->GetBufferCount(), 1u);
        std::unique_ptr<plat::SoundListener> listener;
        // With a registered client the listener can be made; the first test gets
        // kSoundNotInitialized from the same call.
        EXPECT_EQ(Create3DListener(listener), 0);
        EXPECT_NE(listener, nullptr);
    }
    // The inner block has ended and destroyed the only client, which brings the count from 1 back
    // to 0 and leaves the run-time object without a sound system.
    EXPECT_EQ(DirectSoundClient::GetUserCount(), 0);
    EXPECT_EQ(dx.DirectSound(), nullptr);
}

} // namespace
