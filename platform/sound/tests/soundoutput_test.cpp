// The sound output heard through the wave sink: PlaySound, the wave devices with their end
// notifications, the MIDI command strings and speech against the espeak-ng program.
#include "common/testing/generouswait.h"
#include "platform/sound/alertsound.h"
#include "platform/sound/mci.h"
#include "platform/sound/midirenderer.h"
#include "platform/sound/playsound.h"
#include "platform/sound/speech.h"
#include "platform/sound/tests/wavesink.h"
#include "platform/sound/wavefile.h"
#include "platform/system/sound.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

namespace {

// A tone of the length as a mono 16-bit file in the folder.
std::string MakeTone(const std::filesystem::path& folder, const char* name, double seconds) {
    // Starts without samples. The sine moves 0.1 radian a frame, about 351 Hz at 22050 frames a
    // second, and peaks at 8000.
    plat::PcmSound tone{1, 22050, 16, {}};
    const int frames = int(seconds * 22050);
    for (int f = 0; f < frames; ++f) {
        // Going through the signed type to the unsigned one keeps the bit pattern and makes the
        // shift below plain: -2 becomes 0xFFFE, stored as 0xFE, 0xFF.
        const auto v = std::uint16_t(std::int16_t(8000 * std::sin(f * 0.1)));
        tone.data.push_back(std::uint8_t(v));
        tone.data.push_back(std::uint8_t(v >> 8));
    }
    const std::string path = (folder / name).string();
    plat::WriteWaveFile(path, tone);
    return path;
}

// Takes posted messages of the window until one of the kind arrives or the time is over.
bool WaitForMessage(plat::HWND window, plat::UINT message, plat::MSG& got,
                    int ms = ardenix_testing::kGenerousWaitMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        // The same value as lower and upper bound takes out this kind alone; other messages stay
        // queued for later calls.
        if (plat::PeekMessage(&got, window, message, message, plat::PM_REMOVE))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// How many seconds of sound the sink's file holds so far, from its first sample that is not
// silent (the bytes since over the byte rate of its header): the output mixes in real time, and
// on a loaded machine it starts late and runs behind the clock.
double SinkSecondsHeard(const std::filesystem::path& file) {
    // The file is read anew at each call because the sink is still writing to it.
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The search starts behind the 12 bytes of the RIFF header. A file still too short for its
    // header counts as 0 seconds, so callers can poll before the sink has written anything.
    const std::size_t data = bytes.find("data", 12);
    if (bytes.size() < 32 || data == std::string::npos)
        return 0;
    const auto byte = [&](std::size_t at) {
        // Without the unsigned step a byte above 0x7F would be sign-extended and spoil the rate
        // put together below.
        return std::uint32_t(static_cast<unsigned char>(bytes[at]));
    };
    // Little-endian field at offset 28 of the header: the bytes 0x10 0xB1 0x02 0x00 give 176400,
    // the rate of 44100 stereo 16-bit frames.
    const std::uint32_t byteRate = byte(28) | byte(29) << 8 | byte(30) << 16 | byte(31) << 24;
    // The 8 bytes skipped are the chunk's tag and its length, which is not read. A file with
    // nothing but zeros so far ends in 0 seconds.
    const std::size_t sound = bytes.find_first_not_of('\0', data + 8);
    if (byteRate == 0 || sound == std::string::npos)
        return 0;
    // Everything behind the first sound counts, later silence too, so this measures time since the
    // start and not audible time. At 176400 bytes a second, 52920 bytes are 0.3 s.
    return double(bytes.size() - sound) / byteRate;
}

// The tests take messages straight from the queue with WaitForMessage, so the window's procedure
// has nothing to do.
plat::LRESULT Ignore(plat::HWND, plat::UINT, plat::WPARAM, plat::LPARAM) {
    return 0;
}

// Gives each test its own sink and its own message window. The destructor's body runs before the
// members go, so the window is destroyed while the sink still exists.
class SoundOutput : public testing::Test {
protected:
    soundtest::WaveSink sink;
    plat::HWND window = plat::CreateMessageWindow(Ignore);
    ~SoundOutput() override { plat::DestroyWindow(window); }
};

TEST_F(SoundOutput, WaveDeviceNotifiesItsEndAndPlaysItsLength) {
    const std::string tone = MakeTone(sink.Folder(), "tone.wav", 0.4);
    plat::MCIDEVICEID device = 0;
    ASSERT_EQ(plat::mciOpenWaveAudio(tone.c_str(), &device), plat::MCIERR_NONE);
    ASSERT_EQ(plat::mciPlayFromStart(device, window), plat::MCIERR_NONE);
    plat::MSG end;
    // The notification carries the outcome in wParam and the device's number in lParam. Waiting
    // for it before the close lets the tone play out, which the length measured below depends on.
    ASSERT_TRUE(WaitForMessage(window, plat::MM_MCINOTIFY, end));
    EXPECT_EQ(end.wParam, plat::MCI_NOTIFY_SUCCESSFUL);
    EXPECT_EQ(plat::MCIDEVICEID(end.lParam), device);
    plat::mciClose(device);
    const soundtest::Measure heard = sink.Finish();
    EXPECT_NEAR(heard.audibleSeconds, 0.4, 0.08);
}

TEST_F(SoundOutput, StoppedDeviceReportsAbortedAndClosedOneStaysQuiet) {
    // Three seconds are long enough for the tone to be still playing when it is stopped or closed
    // right after its start.
    const std::string tone = MakeTone(sink.Folder(), "long.wav", 3);
    plat::MCIDEVICEID device = 0;
    ASSERT_EQ(plat::mciOpenWaveAudio(tone.c_str(), &device), plat::MCIERR_NONE);
    ASSERT_EQ(plat::mciPlayFromStart(device, window), plat::MCIERR_NONE);
    plat::mciStop(device);
    plat::MSG end;
    ASSERT_TRUE(WaitForMessage(window, plat::MM_MCINOTIFY, end));
    EXPECT_EQ(end.wParam, plat::MCI_NOTIFY_ABORTED);
    // The first notification has been taken from the queue, so one found after the close could
    // come only from this second play.
    ASSERT_EQ(plat::mciPlayFromStart(device, window), plat::MCIERR_NONE);
    plat::mciClose(device);
    // A short wait, since here the expected result is that nothing comes and the full time is
    // always spent.
    EXPECT_FALSE(WaitForMessage(window, plat::MM_MCINOTIFY, end, 200));
    // The close has retired the number: using it again is an error and not a silent success.
    EXPECT_EQ(plat::mciStop(device), plat::MCIERR_INVALID_DEVICE_ID);
}

TEST_F(SoundOutput, PlaySoundLoopsUntilPurgedAndSkipsMissingFiles) {
    // The file is far shorter than the 0.45 s waited for below, so only a loop can fill that time.
    const std::string tone = MakeTone(sink.Folder(), "tick.wav", 0.1);
    EXPECT_FALSE(plat::PlaySound((sink.Folder() / "missing.wav").c_str(),
                                 plat::SND_ASYNC | plat::SND_FILENAME));
    ASSERT_TRUE(plat::PlaySound(tone.c_str(), plat::SND_ASYNC | plat::SND_LOOP));
    // Four and a half lengths of the file heard, however late the output started.
    const auto end = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
    while (SinkSecondsHeard(sink.Folder() / "sink.wav") < 0.45 &&
           std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(plat::IsPlaySoundPlaying()) << "a looped sound outlasts its file";
    plat::PlaySound(nullptr, plat::SND_PURGE);
    EXPECT_FALSE(plat::IsPlaySoundPlaying());
    // However late the purge came, the sound ends with it: at most the mixing step under way
    // follows what the sink held once it was purged.
    const double heardAtPurge = SinkSecondsHeard(sink.Folder() / "sink.wav");
    const soundtest::Measure heard = sink.Finish();
    // A little less than the 0.45 s waited for, which leaves room for the measure to differ from
    // SinkSecondsHeard.
    EXPECT_GT(heard.audibleSeconds, 0.35);
    EXPECT_LT(heard.audibleSeconds, heardAtPurge + 0.25);
}

// A sound asked not to stop another is refused while that one plays; without it, it takes the
// other's place; no name stops what plays.
TEST_F(SoundOutput, PlaySoundReplacesOrKeepsThePlayingSoundAsAsked) {
    const std::string loop = MakeTone(sink.Folder(), "loop.wav", 0.1);
    const std::string other = MakeTone(sink.Folder(), "other.wav", 0.1);
    ASSERT_TRUE(plat::PlaySound(loop.c_str(), plat::SND_ASYNC | plat::SND_LOOP));
    // SND_NOSTOP turns the request down because the loop still plays. The next request lacks the
    // flag and so takes its place; it loops as well, so that the check after it cannot come too
    // late.
    EXPECT_FALSE(plat::PlaySound(other.c_str(), plat::SND_ASYNC | plat::SND_NOSTOP));
    EXPECT_TRUE(plat::IsPlaySoundPlaying()) << "the looping sound plays on";
    EXPECT_TRUE(plat::PlaySound(other.c_str(), plat::SND_ASYNC | plat::SND_LOOP));
    EXPECT_TRUE(plat::IsPlaySoundPlaying());
    EXPECT_TRUE(plat::PlaySound(nullptr, 0));
    EXPECT_FALSE(plat::IsPlaySoundPlaying()) << "no name stops the sound";
    EXPECT_TRUE(plat::PlaySound(other.c_str(), plat::SND_ASYNC | plat::SND_NOSTOP))
        << "nothing plays: nothing to keep";
    // Without SND_NOSTOP this starts whether or not the short sound before it has ended.
    ASSERT_TRUE(plat::PlaySound(loop.c_str(), plat::SND_ASYNC | plat::SND_LOOP));
    EXPECT_TRUE(plat::PlaySound(loop.c_str(), plat::SND_PURGE));
    EXPECT_FALSE(plat::IsPlaySoundPlaying()) << "a purge stops it whatever the name";
}

// Played synchronously a sound loops not: the call returns once it has played.
TEST_F(SoundOutput, ASynchronousSoundPlaysOnceEvenAskedToLoop) {
    const std::string tone = MakeTone(sink.Folder(), "once.wav", 0.1);
    // Run on another thread because the call blocks: should it loop after all, the test can still
    // notice and go on.
    auto played = std::async(std::launch::async,
                             [&] { return plat::PlaySound(tone.c_str(), plat::SND_LOOP); });
    const bool returned =
        played.wait_for(ardenix_testing::kGenerousWait) == std::future_status::ready;
    // Stops a sound that did not return in time. Otherwise the get below, or the future's
    // destructor, would wait for that thread without end.
    if (!returned)
        plat::PlaySound(nullptr, plat::SND_PURGE);
    EXPECT_TRUE(returned);
    EXPECT_TRUE(played.get());
    EXPECT_FALSE(plat::IsPlaySoundPlaying());
}

TEST_F(SoundOutput, SpeechIsAudibleAndLastsLikeTheEspeakProgram) {
    if (!plat::IsSpeechAvailable())
        GTEST_SKIP() << "eSpeak NG is not installed";
    const std::string sentence = "Knight takes d5, and the pawn is lost.";
    const std::string peer = (sink.Folder() / "peer.wav").string();
    // The reference recording. Path and sentence stand in single quotes for the shell, so neither
    // may contain an apostrophe.
    ASSERT_EQ(std::system(("espeak-ng -v en -w '" + peer + "' '" + sentence + "'").c_str()), 0);
    ASSERT_TRUE(plat::SpeakText(sentence, window));
    plat::MSG word;
    // Checked while the sentence is under way: speaking must post at least one event to the window
    // given to SpeakText.
    EXPECT_TRUE(WaitForMessage(window, plat::WM_SPEECH_EVENT, word));
    // The sink may be finished only after the last word, or the recording would be cut short and
    // its length no longer comparable.
    while (plat::IsSpeaking())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const soundtest::Measure ours = sink.Finish();
    const soundtest::Measure theirs = soundtest::MeasureWave(peer);
    EXPECT_GT(ours.rms, 0.01);
    // The tolerance grows with the reference: a sentence of 2.5 s may differ by 0.5 s.
    EXPECT_NEAR(ours.audibleSeconds, theirs.audibleSeconds, 0.2 * theirs.audibleSeconds);
}

TEST(MciStrings, RefuseBrokenQuotesAndUnknownAliases) {
    char answer[80];
    EXPECT_EQ(plat::mciSendString("status currmusic position", answer, 80, nullptr),
              plat::MCIERR_INVALID_DEVICE_NAME);
    // A closing quote must be followed by a space or the end of the command; here a letter follows
    // it. The next command has no closing quote at all.
    EXPECT_EQ(plat::mciSendString("open \"a\"b.mid\" type sequencer alias currmusic wait", answer,
                                  80, nullptr),
              plat::MCIERR_UNRECOGNIZED_COMMAND);
    EXPECT_EQ(plat::mciSendString("open \"unclosed.mid type sequencer", answer, 80, nullptr),
              plat::MCIERR_UNRECOGNIZED_COMMAND);
    // Closing everything succeeds even with nothing open.
    EXPECT_EQ(plat::mciSendString("close all", answer, 80, nullptr), plat::MCIERR_NONE);
    // Only the failure is checked, not its code.
    EXPECT_EQ(plat::mciSendString("open \"/nonexistent/x.mid\" type sequencer alias m wait", answer,
                                  80, nullptr) != plat::MCIERR_NONE,
              true);
}

TEST(MciStrings, SplitWordsAtSpacesAndKeepQuotedWordsWhole) {
    // Commands with the result expected of each. Extra spaces and quotes around a whole word
    // change nothing, while a missing word, a wrong keyword or another device type is refused. The
    // file x.mid need not exist, as these commands fail on their wording.
    const struct {
        const char* command;
        plat::MCIERROR result;
    } cases[] = {
        {"close \"all\"", plat::MCIERR_NONE},
        {"  close   all  ", plat::MCIERR_NONE},
        {"close all \"x", plat::MCIERR_UNRECOGNIZED_COMMAND},
        {"close \"all\"x", plat::MCIERR_UNRECOGNIZED_COMMAND},
        {"close", plat::MCIERR_UNRECOGNIZED_COMMAND},
        {"", plat::MCIERR_UNRECOGNIZED_COMMAND},
        {"open x.mid", plat::MCIERR_UNRECOGNIZED_COMMAND},
        {"open x.mid type sequencer alias", plat::MCIERR_UNRECOGNIZED_COMMAND},
        {"open x.mid kind sequencer alias m", plat::MCIERR_UNRECOGNIZED_COMMAND},
        {"open x.mid type waveaudio alias m", plat::MCIERR_UNRECOGNIZED_COMMAND},
        {"open x.mid type sequencer as m", plat::MCIERR_UNRECOGNIZED_COMMAND},
    };
    // Passing no answer buffer, with a length of 0, must be accepted for commands that succeed and
    // for those that fail.
    for (const auto& c : cases)
        EXPECT_EQ(plat::mciSendString(c.command, nullptr, 0, nullptr), c.result) << c.command;
    EXPECT_EQ(plat::mciSendString(nullptr, nullptr, 0, nullptr), plat::MCIERR_UNRECOGNIZED_COMMAND);
    // The sequencer itself opens and closes where a sound font is installed.
    const plat::MCIERROR sequencer =
        plat::HasMidiSoundFont() ? plat::MCIERR_NONE : plat::MCIERR_CANNOT_LOAD_DRIVER;
    // The device opened by its bare name needs neither a type nor an alias, unlike a file. Without
    // a sound font the close reports the same error as the open.
    EXPECT_EQ(plat::mciSendString("open sequencer", nullptr, 0, nullptr), sequencer);
    EXPECT_EQ(plat::mciSendString("close sequencer", nullptr, 0, nullptr), sequencer);
}

TEST(MciStrings, AnswersAreCutToTheRoomGiven) {
    char text[16];
    std::fill(std::begin(text), std::end(text), 'x');
    // The return value says whether the code is known, not whether the text fitted: it is 1 even
    // with no room at all.
    EXPECT_EQ(plat::mciGetErrorString(plat::MCIERR_FILE_NOT_FOUND, text, 0), 1);
    EXPECT_EQ(text[0], 'x') << "no room: nothing written";
    EXPECT_EQ(plat::mciGetErrorString(plat::MCIERR_FILE_NOT_FOUND, text, 1), 1);
    EXPECT_STREQ(text, "");
    // The room counts the terminating zero: 9 gives the 8 characters of "The file" and the zero at
    // index 8, so index 9 keeps its 'x'. In the same way 16 leaves 15 characters further down.
    EXPECT_EQ(plat::mciGetErrorString(plat::MCIERR_FILE_NOT_FOUND, text, 9), 1);
    EXPECT_STREQ(text, "The file");
    EXPECT_EQ(text[9], 'x');
    EXPECT_EQ(plat::mciGetErrorString(plat::MCIERR_BAD_FILE, text, 16), 1);
    EXPECT_STREQ(text, "The file cannot");
    EXPECT_EQ(plat::mciGetErrorString(12345, text, 16), 0);
    // Refilled so that the untouched first character shows that a length of 0 writes nothing.
    std::fill(std::begin(text), std::end(text), 'x');
    EXPECT_EQ(plat::mciSendString("close all", text, 0, nullptr), plat::MCIERR_NONE);
    EXPECT_EQ(text[0], 'x');
    EXPECT_EQ(plat::mciSendString("close all", text, 16, nullptr), plat::MCIERR_NONE);
    EXPECT_STREQ(text, "") << "a command without an answer answers the empty text";
}

// A piece of one middle C of a second (two beats at the default 120 beats a minute).
std::string WriteOneNotePiece(const std::filesystem::path& folder) {
    // The space in the name makes the quotes in the open command necessary.
    const std::string path = (folder / "one note.mid").string();
    // The header sets 480 ticks a beat (0x01E0). The note-off waits 0x87 0x40, a variable-length 7
    // * 128 + 64 = 960 ticks, so two beats of half a second each. The track's length of 13 covers
    // the note-on (4 bytes), the note-off (5) and the end mark (4), and must follow any change to
    // the events.
    const unsigned char bytes[] = {'M',  'T',  'h',  'd',  0,    0,    0,    6,    0,
                                   0,    0,    1,    0x01, 0xE0, 'M',  'T',  'r',  'k',
                                   0,    0,    0,    13,   0x00, 0x90, 0x3C, 0x64, 0x87,
                                   0x40, 0x80, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00};
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    return path;
}

TEST_F(SoundOutput, APieceOpensPlaysAndClosesByItsAlias) {
    ASSERT_EQ(plat::IsMidiSynthAvailable(), plat::HasMidiSoundFont())
        << "the synthesiser plays wherever a sound font is installed";
    if (!plat::HasMidiSoundFont())
        GTEST_SKIP() << "no sound font";
    const std::string path = WriteOneNotePiece(sink.Folder());
    plat::PcmSound rendered;
    // Rendered separately to have a duration to compare with the length the opened device reports.
    ASSERT_TRUE(plat::RenderMidiFile(path, rendered));
    ASSERT_GE(rendered.DurationMs(), 1000u) << "the note and its fading";
    char answer[32] = {};
    const std::string open = "open \"" + path + "\" type sequencer alias piece wait";
    ASSERT_EQ(plat::mciSendString(open.c_str(), answer, 32, nullptr), plat::MCIERR_NONE);
    EXPECT_NE(std::atoi(answer), 0) << "the answer is the device's number";
    // A refused second open must leave the first device usable, as the status commands after it
    // show.
    EXPECT_EQ(plat::mciSendString(open.c_str(), answer, 32, nullptr),
              plat::MCIERR_INVALID_DEVICE_NAME)
        << "the alias is taken";
    ASSERT_EQ(plat::mciSendString("status piece length", answer, 32, nullptr), plat::MCIERR_NONE);
    // Kept because the buffer is reused; the position after the end is compared with this text.
    const std::string length = answer;
    // The synthesiser's reverberation differs a little from one rendering to the next.
    EXPECT_NEAR(std::atof(answer), double(rendered.DurationMs()), 50);
    EXPECT_EQ(plat::mciSendString("status piece position", answer, 32, nullptr), plat::MCIERR_NONE);
    EXPECT_STREQ(answer, "0");
    EXPECT_EQ(plat::mciSendString("status piece", answer, 32, nullptr),
              plat::MCIERR_UNRECOGNIZED_COMMAND);
    EXPECT_EQ(plat::mciSendString("status piece volume", answer, 32, nullptr),
              plat::MCIERR_UNRECOGNIZED_COMMAND);
    // The window handed over together with "notify" receives the end message. The position is
    // asked for only after that message, when it must equal the length exactly.
    ASSERT_EQ(plat::mciSendString("play piece notify", answer, 32, window), plat::MCIERR_NONE);
    plat::MSG end;
    ASSERT_TRUE(WaitForMessage(window, plat::MM_MCINOTIFY, end));
    EXPECT_EQ(end.wParam, plat::MCI_NOTIFY_SUCCESSFUL);
    EXPECT_EQ(plat::mciSendString("status piece position", answer, 32, nullptr), plat::MCIERR_NONE);
    EXPECT_EQ(std::string(answer), length) << "an ended piece stands at its end";
    EXPECT_EQ(plat::mciSendString("close piece", answer, 32, nullptr), plat::MCIERR_NONE);
    // The alias is gone with the close, so the same command that worked before now names no
    // device.
    EXPECT_EQ(plat::mciSendString("status piece length", answer, 32, nullptr),
              plat::MCIERR_INVALID_DEVICE_NAME);
    EXPECT_GT(sink.Finish().rms, 0.001) << "the piece was heard";
}

} // namespace

namespace {

TEST_F(SoundOutput, MessageBeepSoundsOnceTheAlertSoundsAreInstalled) {
    // Must come before the beep, and is taken back below so that later tests run without the alert
    // sounds.
    plat::InstallAlertSounds(true);
    plat::MessageBeep(plat::MB_ICONERROR);
    // The sink holds the beep once its length has passed since its first sound, however late
    // the output started.
    const auto end = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
    // Twice the beep's length of 0.15 s, so the whole beep is in the file and a second one
    // following it would show in the measure.
    while (SinkSecondsHeard(sink.Folder() / "sink.wav") < 0.3 &&
           std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    plat::InstallAlertSounds(false);
    const soundtest::Measure heard = sink.Finish();
    EXPECT_NEAR(heard.audibleSeconds, 0.15, 0.06);
    // The generated tone is checked by itself with 2 ms of tolerance; what the sink heard is
    // allowed 60 ms.
    EXPECT_NEAR(double(plat::MakeAlertTone(plat::MB_ICONERROR).DurationMs()), 150, 2);
}

} // namespace

// A producer of a 440 Hz tone of the given length, block by block, counting its calls.
struct ToneProducer {
    std::uint64_t framesLeft;
    // Shared by copies of the producer, so a test that keeps this pointer sees the calls made on
    // whichever copy the output uses. The frames left and the phase belong to each copy alone.
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    double phase = 0;

    // Appends at most the frames asked for and answers whether more will follow. The last block
    // therefore brings its samples together with false, and these must still be played.
    bool operator()(std::uint32_t frames, plat::PcmSound& chunk) {
        ++*calls;
        const std::uint32_t made = std::uint32_t(std::min<std::uint64_t>(frames, framesLeft));
        // The phase lives in the producer and runs on from block to block; starting each block at
        // zero would break the wave at every seam.
        for (std::uint32_t i = 0; i < made; ++i, phase += 2 * M_PI * 440 / 44100) {
            const auto sample = std::int16_t(8000 * std::sin(phase));
            chunk.data.push_back(std::uint8_t(sample & 0xFF));
            chunk.data.push_back(std::uint8_t((sample >> 8) & 0xFF));
        }
        framesLeft -= made;
        return framesLeft > 0;
    }
};

// Describes a stream without holding samples. The sample size keeps its default, and ToneProducer
// writes two bytes for each sample.
plat::PcmSound MonoFormat() {
    plat::PcmSound format;
    format.channels = 1;
    format.samplesPerSec = 44100;
    return format;
}

// Waits for a voice's end callback; answers whether it came and how it reported.
struct EndWaiter {
    // Held by a shared pointer so that a callback arriving after the waiter is gone still has a
    // promise to fill. It must be declared before the future, which is taken from it during
    // initialisation.
    std::shared_ptr<std::promise<bool>> ended = std::make_shared<std::promise<bool>>();
    std::future<bool> result = ended->get_future();
    plat::AudioOutput::EndCallback Callback() const {
        // May run only once: setting a promise a second time throws.
        return [ended = ended](bool completed) { ended->set_value(completed); };
    }
    // An empty answer means the callback never came within the wait, as distinct from false, a
    // voice that was stopped. Call it once only, since get uses up the future.
    std::optional<bool> Await() {
        if (result.wait_for(ardenix_testing::kGenerousWait) != std::future_status::ready)
            return std::nullopt;
        return result.get();
    }
};

TEST_F(SoundOutput, StreamedVoicePlaysAllItsProducerMakesAndEndsCompleted) {
    EndWaiter waiter;
    // 26460 frames, which is 30 blocks of 882 frames at 20 ms each.
    ToneProducer tone{44100 * 6 / 10};
    // Taken before the producer is handed over, so the counter can be read after the voice has
    // ended.
    const auto calls = tone.calls;
    ASSERT_NE(plat::AudioOutput::Get().PlayStream(MonoFormat(), tone, waiter.Callback()), 0u);
    EXPECT_EQ(waiter.Await(), std::optional<bool>(true));
    // 20 ms blocks: the 0.6 s took at least 30 calls, the last one answering the end.
    EXPECT_GE(calls->load(), 30);
    const soundtest::Measure heard = sink.Finish();
    std::printf("heard %.3f s of 0.600 s, RMS %.4f\n", heard.audibleSeconds, heard.rms);
    // A loaded machine may let the queue run dry and stretch the sound; none of it is lost.
    EXPECT_GE(heard.audibleSeconds, 0.55);
    EXPECT_GT(heard.rms, 0.05);
}

TEST_F(SoundOutput, StoppedStreamReportsAbortedAndItsProducerIsCalledNoMore) {
    EndWaiter waiter;
    // A minute of tone cannot run out before the stop, so an end reported as completed would be
    // wrong here.
    ToneProducer tone{44100 * 60};
    const auto calls = tone.calls;
    const plat::AudioOutput::VoiceId voice =
        plat::AudioOutput::Get().PlayStream(MonoFormat(), tone, waiter.Callback());
    ASSERT_NE(voice, 0u);
    plat::AudioOutput::Get().Stop(voice);
    EXPECT_EQ(waiter.Await(), std::optional<bool>(false));
    // Read only after the end was reported; calls made before that are allowed.
    const int afterEnd = calls->load();
    // The watcher passes several times in this wait; none of them asks for more sound.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(calls->load(), afterEnd);
    EXPECT_FALSE(plat::AudioOutput::Get().IsPlaying(voice));
}

TEST_F(SoundOutput, StreamThatMakesNothingDoesNotPlay) {
    // Ends at once without a sample. The cases after it are a default-made format, an empty
    // producer, a rate of zero and no channels, and each must answer the voice number 0.
    const auto nothing = [](std::uint32_t, plat::PcmSound&) { return false; };
    EXPECT_EQ(plat::AudioOutput::Get().PlayStream(MonoFormat(), nothing), 0u);
    EXPECT_EQ(plat::AudioOutput::Get().PlayStream(plat::PcmSound(), ToneProducer{100}), 0u);
    EXPECT_EQ(plat::AudioOutput::Get().PlayStream(MonoFormat(), {}), 0u);
    plat::PcmSound noRate = MonoFormat();
    noRate.samplesPerSec = 0;
    EXPECT_EQ(plat::AudioOutput::Get().PlayStream(noRate, ToneProducer{100}), 0u);
    plat::PcmSound noChannels = MonoFormat();
    noChannels.channels = 0;
    EXPECT_EQ(plat::AudioOutput::Get().PlayStream(noChannels, ToneProducer{100}), 0u);
}

// A stereo tone on one side only, of 8 or 16 bits, is heard on that side only.
TEST_F(SoundOutput, StereoSoundsKeepTheirSides) {
    for (const int bits : {8, 16}) {
        for (const int side : {0, 1}) {
            // The cast is needed because braces do not allow narrowing an int to 16 bits.
            plat::PcmSound tone{2, 22050, std::uint16_t(bits), {}};
            for (int f = 0; f < 22050 / 5; ++f) {
                const double wave = std::sin(f * 0.1);
                for (int channel = 0; channel < 2; ++channel) {
                    const double v = channel == side ? wave : 0.0;
                    if (bits == 8) {
                        // Samples of 8 bits are unsigned around 128: the tone spans 28 to 228, and
                        // the silent side is a steady 128, not 0.
                        tone.data.push_back(std::uint8_t(128 + std::lround(100 * v)));
                    } else {
                        const auto sample = std::uint16_t(std::int16_t(std::lround(8000 * v)));
                        tone.data.push_back(std::uint8_t(sample));
                        tone.data.push_back(std::uint8_t(sample >> 8));
                    }
                }
            }
            EndWaiter waiter;
            ASSERT_NE(plat::AudioOutput::Get().Play(tone, false, waiter.Callback()), 0u);
            // The end must have come before the sink is finished, so that the file holds the whole
            // tone.
            ASSERT_EQ(waiter.Await(), std::optional<bool>(true));
            sink.Finish();
            const std::filesystem::path file = sink.Folder() / "sink.wav";
            // ChannelPeak counts channels from 1. Side 0 is loud on channel 1 and quiet on 2, side
            // 1 the other way round. The quiet check relies on the file holding this round's tone
            // alone, as the round before may have sounded on the other side.
            const double loud = soundtest::ChannelPeak(file, side + 1);
            const double quiet = soundtest::ChannelPeak(file, 2 - side);
            EXPECT_GT(loud, 0.05) << bits << " bits, side " << side;
            EXPECT_LT(quiet, 0.001) << bits << " bits, side " << side;
        }
    }
}
