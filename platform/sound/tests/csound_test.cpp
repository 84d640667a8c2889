// CSound over scripted buffers (free-buffer choice, restoring, filling with silence) and over
// the real output, whose listener's place changes the stereo balance of what the wave sink
// hears.
#include "common/testing/generouswait.h"
#include "platform/sound/csound.h"
#include "platform/sound/tests/wavesink.h"
#include "platform/system/tests/scratchfolder.h"

#include <filesystem>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <thread>
#include <utility>

namespace {

// A buffer with scripted answers that counts what is done to it.
class ScriptedBuffer : public plat::SoundBuffer {
public:
    // The filler 0xEE is neither test data nor silence (128 or 0), so a byte that was never
    // written shows in a comparison.
    explicit ScriptedBuffer(std::uint32_t size) : bytes(size, 0xEE) {}
    plat::SoundResult GetStatus(std::uint32_t& value) override {
        value = status;
        return plat::kSoundOk;
    }
    // Counts down to the call that brings the buffer back. With restoresUntilBack at 1 the first
    // call clears the lost bit and succeeds; with 2 the first still answers lost and the second
    // succeeds.
    plat::SoundResult Restore() override {
        ++restores;
        if (restoresUntilBack > 0 && --restoresUntilBack == 0)
            status &= ~plat::kSoundStatusLost;
        return status & plat::kSoundStatusLost ? plat::kSoundBufferLost : plat::kSoundOk;
    }
    // Hands out the whole buffer and counts as one fill, whatever is written afterwards.
    plat::SoundResult Lock(std::uint8_t*& data, std::uint32_t& size) override {
        ++fills;
        data = bytes.data();
        size = std::uint32_t(bytes.size());
        return plat::kSoundOk;
    }
    plat::SoundResult Unlock() override { return plat::kSoundOk; }
    // Only counts. The status does not turn to playing, so a test that needs a busy buffer sets
    // the status itself.
    plat::SoundResult Play(std::uint32_t, std::uint32_t) override {
        ++plays;
        return plat::kSoundOk;
    }
    plat::SoundResult SetVolume(std::int32_t value) override {
        volume = value;
        return plat::kSoundOk;
    }
    plat::SoundResult SetFrequency(std::uint32_t value) override {
        frequency = value;
        return plat::kSoundOk;
    }
    plat::SoundResult SetPan(std::int32_t value) override {
        pan = value;
        return plat::kSoundOk;
    }
    plat::SoundResult SetPosition(const plat::Vector3&) override { return plat::kSoundOk; }

    std::vector<std::uint8_t> bytes;
    // Bits of kSoundStatusPlaying and kSoundStatusLost, set by the tests; 0 is a buffer that is
    // free and intact.
    std::uint32_t status = 0;
    int restoresUntilBack = 0; // 0: a lost buffer never comes back
    int restores = 0;
    int fills = 0;
    int plays = 0;
    // The controls last set; the marks stand for "never set".
    std::int32_t volume = 1;
    std::uint32_t frequency = 1;
    std::int32_t pan = 1;
};

std::unique_ptr<plat::WaveFile> OpenWave(const std::string& name, plat::PcmSound sound) {
    // The files stay while the sounds that play them live: the folder goes when the process ends.
    static const ScratchFolder scratch("ardenix-csound-");
    const std::string path = (scratch.path / name).string();
    plat::WriteWaveFile(path, sound);
    auto file = std::make_unique<plat::WaveFile>();
    file->Open(path);
    return file;
}

// The sound owns the buffers; the plain pointers beside it let a test script and inspect them, and
// are valid only as long as the sound lives.
struct Sound {
    std::vector<ScriptedBuffer*> buffers;
    std::unique_ptr<plat::CSound> sound;
};

// Makes a sound over `count` scripted buffers of `size` bytes each. Building the CSound already
// fills them from the wave file, so tests can look at the bytes without playing anything.
Sound MakeSound(int count, std::uint32_t size, plat::PcmSound wave,
                std::uint32_t flags = plat::kSoundCtrl3D) {
    Sound made;
    std::vector<std::unique_ptr<plat::SoundBuffer>> owned;
    for (int i = 0; i < count; ++i) {
        auto buffer = std::make_unique<ScriptedBuffer>(size);
        // The pointer is noted before the move, which leaves `buffer` empty.
        made.buffers.push_back(buffer.get());
        owned.push_back(std::move(buffer));
    }
    made.sound = std::make_unique<plat::CSound>(std::move(owned), size,
                                                OpenWave("scripted.wav", wave), flags);
    return made;
}

// A sample size and its byte of silence: 8-bit samples are unsigned with their middle at 128,
// 16-bit ones are signed with their middle at 0.
struct PadCase {
    const char* name;
    std::uint16_t bits;
    std::uint8_t silence;
};

class CSoundPadding : public testing::TestWithParam<PadCase> {};

TEST_P(CSoundPadding, AShortReadIsPaddedWithTheSilenceOfTheSampleSize) {
    const PadCase& c = GetParam();
    // Four bytes of sound go into a buffer of eight, so the last four have to be padding. At 16
    // bits the same four bytes are two samples.
    Sound made = MakeSound(1, 8, plat::PcmSound{1, 8000, c.bits, {1, 2, 3, 4}});
    const std::vector<std::uint8_t> expected{1,         2,         3,         4,
                                             c.silence, c.silence, c.silence, c.silence};
    EXPECT_EQ(made.buffers[0]->bytes, expected);
}

INSTANTIATE_TEST_SUITE_P(Samples, CSoundPadding,
                         testing::Values(PadCase{"EightBit", 8, 128}, PadCase{"SixteenBit", 16, 0}),
                         [](const testing::TestParamInfo<PadCase>& info) {
                             // The name becomes part of the test's name, where GoogleTest takes
                             // only letters, digits and underscores and wants no duplicates.
                             return std::string(info.param.name);
                         });

TEST(CSound, PlaysTheFirstFreeBufferAndRestartsABusyOneWhenAllPlay) {
    Sound made = MakeSound(3, 4, plat::PcmSound{1, 8000, 8, {1, 2}});
    made.buffers[0]->status = plat::kSoundStatusPlaying;
    EXPECT_EQ(made.sound->GetFreeBuffer(), made.buffers[1]);
    made.buffers[1]->status = plat::kSoundStatusPlaying;
    EXPECT_EQ(made.sound->GetFreeBuffer(), made.buffers[2]);
    // Now 0 and 2 are both free and 1 is busy: the lower index is taken.
    made.buffers[0]->status = 0;
    EXPECT_EQ(made.sound->GetFreeBuffer(), made.buffers[0]);
    for (ScriptedBuffer* buffer : made.buffers)
        buffer->status = plat::kSoundStatusPlaying;
    ASSERT_EQ(made.sound->Play(0, 0, 0, -1, 0), plat::kSoundOk);
    // Which buffer starts again is left open, so the plays of all three are added up.
    int plays = 0;
    for (ScriptedBuffer* buffer : made.buffers)
        plays += buffer->plays;
    EXPECT_EQ(plays, 1) << "one of the playing buffers starts again";
}

TEST(CSound, ALostBufferIsRefilledBeforeItPlaysAndOneThatWasNotIsNot) {
    Sound made = MakeSound(1, 4, plat::PcmSound{1, 8000, 8, {1, 2}});
    ScriptedBuffer& buffer = *made.buffers[0];
    // The constructor has filled the buffer already, so the later counts are compared with this
    // one and not with 0.
    const int fillsAtStart = buffer.fills;
    ASSERT_EQ(made.sound->Play(0, 0, 0, -1, 0), plat::kSoundOk);
    EXPECT_EQ(buffer.fills, fillsAtStart) << "not lost: played as it is";
    // From here the buffer is lost, comes back at the first restore and holds filler instead of
    // the sound. Play therefore has to restore it, fill it again and only then start it.
    buffer.status = plat::kSoundStatusLost;
    buffer.restoresUntilBack = 1;
    buffer.bytes.assign(4, 0xEE);
    ASSERT_EQ(made.sound->Play(0, 0, 0, -1, 0), plat::kSoundOk);
    EXPECT_EQ(buffer.fills, fillsAtStart + 1);
    EXPECT_EQ(buffer.bytes, (std::vector<std::uint8_t>{1, 2, 128, 128}));
    // One play from each half of the test: being lost delays the second but does not drop it.
    EXPECT_EQ(buffer.plays, 2);
}

TEST(CSound, FillingALostBufferRestoresItFirst) {
    Sound made = MakeSound(1, 4, plat::PcmSound{1, 8000, 8, {1, 2}});
    ScriptedBuffer& buffer = *made.buffers[0];
    buffer.status = plat::kSoundStatusLost;
    buffer.restoresUntilBack = 1;
    buffer.bytes.assign(4, 0xEE);
    // Called directly, without Play, to show that filling does its own restoring. One restore is
    // enough here, and the count below checks that no more are made.
    EXPECT_EQ(made.sound->FillBufferWithSound(&buffer), plat::kSoundOk);
    EXPECT_EQ(buffer.restores, 1);
    EXPECT_EQ(buffer.bytes, (std::vector<std::uint8_t>{1, 2, 128, 128}));
}

// Each control is set only where the sound's flags allow it; frequency -1 keeps the buffer's.
TEST(CSound, PlaySetsTheControlsItsFlagsAllow) {
    const plat::PcmSound wave{1, 8000, 8, {1, 2}};
    Sound all = MakeSound(1, 4, wave,
                          plat::kSoundCtrlVolume | plat::kSoundCtrlFrequency | plat::kSoundCtrlPan);
    ScriptedBuffer& buffer = *all.buffers[0];
    ASSERT_EQ(all.sound->Play(0, 0, -300, 11025, 500), plat::kSoundOk);
    EXPECT_EQ(buffer.volume, -300);
    EXPECT_EQ(buffer.frequency, 11025u);
    EXPECT_EQ(buffer.pan, 500);
    ASSERT_EQ(all.sound->Play(0, 0, -200, -1, -100), plat::kSoundOk);
    EXPECT_EQ(buffer.volume, -200);
    EXPECT_EQ(buffer.frequency, 11025u) << "frequency -1 keeps it";
    EXPECT_EQ(buffer.pan, -100);
    Sound none = MakeSound(1, 4, wave, plat::kSoundCtrl3D);
    // The same values as in the first call above, but with no control flag set. None of them is 1,
    // so a control that was set by mistake would differ from its mark.
    ASSERT_EQ(none.sound->Play(0, 0, -300, 11025, 500), plat::kSoundOk);
    EXPECT_EQ(none.buffers[0]->volume, 1);
    EXPECT_EQ(none.buffers[0]->frequency, 1u);
    EXPECT_EQ(none.buffers[0]->pan, 1);
    // With a single flag set, one control changes and two keep their marks: each flag is looked at
    // by itself.
    Sound onlyFrequency = MakeSound(1, 4, wave, plat::kSoundCtrlFrequency);
    ASSERT_EQ(onlyFrequency.sound->Play(0, 0, -300, 22050, 500), plat::kSoundOk);
    EXPECT_EQ(onlyFrequency.buffers[0]->volume, 1);
    EXPECT_EQ(onlyFrequency.buffers[0]->frequency, 22050u);
    EXPECT_EQ(onlyFrequency.buffers[0]->pan, 1);
}

TEST(CSound, ABufferThatStaysLostIsTriedThreeTimesThenReportedAndSkipped) {
    std::vector<std::string> reports;
    // The reporter refers to the local `reports`, so it has to be taken out again before the test
    // returns. The checks in between are EXPECT, which go on after a failure; an ASSERT would
    // return early and leave the reporter in place.
    plat::SetSoundErrorReporter([&reports](const std::string& step, plat::SoundResult code) {
        reports.push_back(step);
        return code;
    });
    Sound made = MakeSound(1, 4, plat::PcmSound{1, 8000, 8, {1, 2}});
    ScriptedBuffer& buffer = *made.buffers[0];
    // restoresUntilBack stays 0, so no number of restores brings this buffer back.
    buffer.status = plat::kSoundStatusLost;
    EXPECT_EQ(made.sound->Play(0, 0, 0, -1, 0), plat::kSoundBufferLost);
    EXPECT_EQ(buffer.restores, plat::CSound::kRestoreTries);
    EXPECT_EQ(buffer.plays, 0);
    // One report for the whole attempt, not one for each of the tries.
    EXPECT_EQ(reports, std::vector<std::string>{"RestoreBuffer"});
    plat::SetSoundErrorReporter({});
}

TEST(CSound, GetsTheBufferOfAnIndexBelowTheCountOnly) {
    Sound made = MakeSound(2, 4, plat::PcmSound{1, 8000, 8, {1}});
    plat::SoundBuffer* buffer = nullptr;
    EXPECT_EQ(made.sound->Get3DBufferInterface(1, buffer), plat::kSoundOk);
    EXPECT_EQ(buffer, made.buffers[1]);
    // Index 2 equals the count and is the first one out of range.
    EXPECT_EQ(made.sound->Get3DBufferInterface(2, buffer), plat::kSoundInvalidArgument);
}

// A quarter of a second of a mono 16-bit tone at 22050 Hz.
plat::PcmSound Tone() {
    plat::PcmSound tone{1, 22050, 16, {}};
    // 22050 / 4 gives 5512 whole frames, which are 11024 bytes. A step of 0.12 radians for each
    // frame makes a tone of about 421 Hz.
    for (int f = 0; f < 22050 / 4; ++f) {
        // Goes through the signed type to the unsigned one, so that a negative sample keeps its
        // bits for the split: -2 is FFFE and is stored as FE FF, the low byte first.
        const auto v = std::uint16_t(std::int16_t(9000 * std::sin(f * 0.12)));
        tone.data.push_back(std::uint8_t(v));
        tone.data.push_back(std::uint8_t(v >> 8));
    }
    return tone;
}

// Plays the tone through a buffer of the system, placed at (4, 0, 0) when `placed`, and waits
// until it has played.
void PlayTone(plat::SoundSystem& system, bool placed, std::int32_t volume) {
    const plat::PcmSound tone = Tone();
    plat::SoundBufferDesc desc;
    desc.flags = placed ? plat::kSoundCtrl3D : 0;
    desc.bytes = std::uint32_t(tone.data.size());
    desc.samplesPerSec = 22050;
    std::unique_ptr<plat::SoundBuffer> buffer;
    system.CreateSoundBuffer(desc, buffer);
    std::uint8_t* bytes = nullptr;
    std::uint32_t size = 0;
    buffer->Lock(bytes, size);
    // Fills the buffer exactly, because desc.bytes was taken from the size of the tone.
    std::copy(tone.data.begin(), tone.data.end(), bytes);
    buffer->Unlock();
    buffer->SetVolume(volume);
    if (placed)
        buffer->SetPosition({4, 0, 0});
    buffer->Play(0, 0);
    // The deadline ends the loop even when the output never reports the end of the sound.
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(ardenix_testing::kGenerousWaitMs);
    // Starts as playing, so that the loop asks the buffer at least once.
    std::uint32_t status = plat::kSoundStatusPlaying;
    while ((status & plat::kSoundStatusPlaying) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        buffer->GetStatus(status);
    }
}

// Plays a short tone placed at (4, 0, 0) with the listener at x and answers the loudness of
// the left and the right channel; none without a sound output.
std::optional<std::pair<double, double>> LoudnessWithListenerAt(float x) {
    // Made before the system and therefore destroyed after it, as locals go in reverse order.
    soundtest::WaveSink sink;
    auto system = plat::OpenSoundSystem();
    if (!system)
        return std::nullopt;
    std::unique_ptr<plat::SoundListener> listener;
    system->CreateListener(listener);
    // The tone stays at x = 4. A listener at 0 has it 4 to the right, one at 8 has it 4 to the
    // left: the distance is the same and only the side changes.
    listener->SetPosition({x, 0, 0});
    PlayTone(*system, true, 0);
    // The recording is finished before the file is measured.
    sink.Finish();
    const std::filesystem::path file = sink.Folder() / "sink.wav";
    return std::make_pair(soundtest::ChannelRms(file, 1), soundtest::ChannelRms(file, 2));
}

// The peak of the left channel of a tone played unplaced at the volume (hundredths of a
// decibel); none without a sound output. The peak does not depend on how late the output
// started, as a loudness over the whole file would.
std::optional<double> LoudnessAtVolume(std::int32_t volume) {
    soundtest::WaveSink sink;
    auto system = plat::OpenSoundSystem();
    if (!system)
        return std::nullopt;
    // Unplaced, so that no distance or direction adds to the effect of the volume.
    PlayTone(*system, false, volume);
    sink.Finish();
    return soundtest::ChannelPeak(sink.Folder() / "sink.wav", 1);
}

TEST(SoundListener, MovingTheListenerPastTheSoundTurnsItsBalanceFromRightToLeft) {
    const auto beforeMove = LoudnessWithListenerAt(0);
    if (!beforeMove)
        GTEST_SKIP() << "no sound output";
    const auto afterMove = LoudnessWithListenerAt(8);
    // The first run had a sound output, so a missing one is now a failure and no reason to skip.
    ASSERT_TRUE(afterMove);
    // Rules out a silent recording, whose balance would say nothing.
    EXPECT_GT(beforeMove->second, 0.01) << "the tone was heard";
    // The two limits mirror each other: 1 / 0.8 = 1.25, so the same imbalance is asked of both
    // sides.
    EXPECT_LT(beforeMove->first, beforeMove->second * 0.8)
        << "the sound right of the listener is louder on the right";
    EXPECT_GT(afterMove->first, afterMove->second * 1.25)
        << "the listener moved past it: louder on the left";
}

// -20 dB is a tenth of the amplitude.
TEST(SoundBuffer, TheVolumeScalesTheSamplesByItsDecibels) {
    const auto full = LoudnessAtVolume(0);
    if (!full)
        GTEST_SKIP() << "no sound output";
    // Has to be an ASSERT, since the peak is divided by below: a silent recording would make the
    // ratio meaningless.
    ASSERT_GT(*full, 0.01) << "the tone was heard";
    // The volume is in hundredths of a decibel: -2000 is -20 dB, and 10 to the power of -20 / 20
    // is 0.1. Ratios from 0.08 to 0.12 pass.
    const auto tenth = LoudnessAtVolume(-2000);
    ASSERT_TRUE(tenth);
    EXPECT_NEAR(*tenth / *full, 0.1, 0.02);
}

// One buffer description and the result that CreateSoundBuffer should give for it.
struct DescCase {
    const char* name;
    std::uint32_t bytes;
    std::uint16_t channels;
    std::uint32_t samplesPerSec;
    std::uint16_t bitsPerSample;
    plat::SoundResult result;
};

class SoundSystemBuffers : public testing::TestWithParam<DescCase> {};

TEST_P(SoundSystemBuffers, MakesOnlyBuffersOfPlayableSound) {
    soundtest::WaveSink sink;
    auto system = plat::OpenSoundSystem();
    if (!system)
        GTEST_SKIP() << "no sound output";
    const DescCase& c = GetParam();
    plat::SoundBufferDesc desc;
    desc.bytes = c.bytes;
    desc.channels = c.channels;
    desc.samplesPerSec = c.samplesPerSec;
    desc.bitsPerSample = c.bitsPerSample;
    std::unique_ptr<plat::SoundBuffer> buffer;
    EXPECT_EQ(system->CreateSoundBuffer(desc, buffer), c.result);
    // The pointer has to agree with the result: a refused description leaves it null.
    EXPECT_EQ(buffer != nullptr, c.result == plat::kSoundOk);
}

// Each refused case differs from SixteenBits in one field, so that field alone is the cause. 32
// bits is refused although it makes whole bytes: being a multiple of 8 is not enough.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, SoundSystemBuffers,
    testing::Values(DescCase{"SixteenBits", 64, 1, 22050, 16, plat::kSoundOk},
                    DescCase{"EightBitsStereo", 64, 2, 8000, 8, plat::kSoundOk},
                    DescCase{"NoBytes", 0, 1, 22050, 16, plat::kSoundInvalidArgument},
                    DescCase{"NoChannels", 64, 0, 22050, 16, plat::kSoundInvalidArgument},
                    DescCase{"NoRate", 64, 1, 0, 16, plat::kSoundInvalidArgument},
                    DescCase{"TwelveBits", 64, 1, 22050, 12, plat::kSoundInvalidArgument},
                    DescCase{"ThirtyTwoBits", 64, 1, 22050, 32, plat::kSoundInvalidArgument}),
    [](const testing::TestParamInfo<DescCase>& info) { return std::string(info.param.name); });

TEST(SoundSystem, DuplicatesOnlyItsOwnBuffers) {
    soundtest::WaveSink sink;
    auto system = plat::OpenSoundSystem();
    if (!system)
        GTEST_SKIP() << "no sound output";
    // It has the same interface but was not made by this system, so the system must refuse it and
    // leave `copy` null.
    ScriptedBuffer foreign(64);
    std::unique_ptr<plat::SoundBuffer> copy;
    EXPECT_EQ(system->DuplicateSoundBuffer(foreign, copy), plat::kSoundInvalidArgument);
    EXPECT_EQ(copy, nullptr);
    plat::SoundBufferDesc desc;
    desc.bytes = 4;
    std::unique_ptr<plat::SoundBuffer> original;
    ASSERT_EQ(system->CreateSoundBuffer(desc, original), plat::kSoundOk);
    std::uint8_t* bytes = nullptr;
    std::uint32_t size = 0;
    original->Lock(bytes, size);
    // Copies four bytes and leaves out the terminating null of the literal, which would not fit
    // the buffer.
    std::copy_n("\x01\x02\x03\x04", 4, bytes);
    ASSERT_EQ(system->DuplicateSoundBuffer(*original, copy), plat::kSoundOk);
    // From here `bytes` and `size` describe the duplicate, so the comparison reads what the copy
    // holds.
    copy->Lock(bytes, size);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + size),
              (std::vector<std::uint8_t>{1, 2, 3, 4}))
        << "the duplicate shares the bytes of its original";
}

} // namespace
