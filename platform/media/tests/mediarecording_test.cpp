// Recordings from GStreamer's test sources: the script commands come back from the text track
// at the moments they were sent, GStreamer's own discoverer sees the streams, and files that
// are missing, damaged or cut short end the reading with an error instead of a hang.
#include "platform/media/mediarecording.h"
#include "platform/media/mediascriptreader.h"

#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using plat::MediaRecording;
using plat::MediaSources;
using plat::TimedScriptCue;

constexpr std::int64_t kMillisecond = 1000000;

MediaSources TestSources() {
    MediaSources sources;
    sources.video = "videotestsrc is-live=true";
    sources.audio = "audiotestsrc is-live=true";
    return sources;
}

// Whether GStreamer's own gst-launch-1.0 finds and decodes a stream of the file through the
// given element: the demuxer links its one matching stream and the run ends cleanly. A run that
// has not ended after the generous wait decodes nothing: a demuxer left with no stream the
// element takes may wait for ever instead of reporting it.
bool PeerDecodes(const fs::path& file, const std::string& decoder) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(ardenix_testing::kGenerousWait);
    const std::string command = "timeout " + std::to_string(seconds.count()) +
                                " gst-launch-1.0 -q filesrc location='" + file.string() +
                                "' ! matroskademux ! " + decoder + " ! fakesink >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Whether the file's tracks name the codec: Matroska writes each track's codec as text
// ("V_VP8" for VP8 pictures, "A_VORBIS" for Vorbis sound).
bool NamesCodec(const fs::path& file, std::string_view codec) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.find(codec) != std::string::npos;
}

constexpr const char* kVideo = "vp8dec";
constexpr const char* kSound = "vorbisdec";
constexpr const char* kText = "text/x-raw";
constexpr std::string_view kVideoCodec = "V_VP8";
constexpr std::string_view kSoundCodec = "A_VORBIS";

class MediaRecordingTest : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("ardenix-media-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Waits until the recording has run for the time; false when it stopped on the way.
    static bool WaitUntil(MediaRecording& recording, std::int64_t elapsed) {
        const auto ceiling = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
        while (recording.ElapsedNanoseconds() < elapsed) {
            if (!recording.IsRunning() || std::chrono::steady_clock::now() > ceiling)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    fs::path folder;
};

TEST_F(MediaRecordingTest, ScriptCommandsReadBackAtTheirTimesBesidePicturesAndSound) {
    const fs::path file = folder / "game.mkv";
    MediaRecording recording;
    std::string error;
    ASSERT_TRUE(recording.Start(file.string(), TestSources(), error)) << error;
    std::vector<std::int64_t> sentAt;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(WaitUntil(recording, (i + 1) * 250 * kMillisecond)) << recording.LastError();
        sentAt.push_back(recording.ElapsedNanoseconds());
        ASSERT_TRUE(
            recording.SendScript(i % 2 == 0 ? "GA" : "COMMAND", "data" + std::to_string(i)));
    }
    ASSERT_TRUE(WaitUntil(recording, 2000 * kMillisecond));
    ASSERT_TRUE(recording.Stop()) << recording.LastError();
    EXPECT_FALSE(recording.IsRunning());

    std::vector<TimedScriptCue> cues;
    ASSERT_TRUE(plat::ReadMediaScript(file.string(), cues, error)) << error;
    ASSERT_EQ(cues.size(), sentAt.size());
    for (std::size_t i = 0; i < cues.size(); ++i) {
        EXPECT_EQ(cues[i].cue.type, i % 2 == 0 ? "GA" : "COMMAND") << "cue " << i;
        EXPECT_EQ(cues[i].cue.data, "data" + std::to_string(i)) << "cue " << i;
        EXPECT_NEAR(static_cast<double>(cues[i].time), static_cast<double>(sentAt[i]),
                    100.0 * kMillisecond)
            << "cue " << i;
    }

    EXPECT_TRUE(NamesCodec(file, kVideoCodec));
    EXPECT_TRUE(PeerDecodes(file, kVideo));
    EXPECT_TRUE(PeerDecodes(file, kSound));
    EXPECT_TRUE(PeerDecodes(file, kText));
}

// The muxer waits for a buffer of every stream: a recording that gets no script command keeps
// writing its pictures and sound all the same, and the marks that let it are no commands.
TEST_F(MediaRecordingTest, ARecordingWithoutCommandsKeepsWriting) {
    const fs::path file = folder / "quiet.mkv";
    MediaRecording recording;
    std::string error;
    ASSERT_TRUE(recording.Start(file.string(), TestSources(), error)) << error;
    ASSERT_TRUE(WaitUntil(recording, 2500 * kMillisecond)) << recording.LastError();
    const auto early = fs::file_size(file);
    EXPECT_GT(early, 0u) << "written before the first command";
    ASSERT_TRUE(WaitUntil(recording, 5000 * kMillisecond)) << recording.LastError();
    EXPECT_GT(fs::file_size(file), early) << "the file grows while no command comes";
    ASSERT_TRUE(recording.Stop()) << recording.LastError();
    std::vector<TimedScriptCue> cues;
    ASSERT_TRUE(plat::ReadMediaScript(file.string(), cues, error)) << error;
    EXPECT_TRUE(cues.empty()) << "the quiet marks are no commands";
    EXPECT_TRUE(PeerDecodes(file, kVideo));
    EXPECT_TRUE(PeerDecodes(file, kSound));
}

TEST_F(MediaRecordingTest, ASoundOnlyRecordingHasNoVideoStream) {
    const fs::path file = folder / "sound.mkv";
    MediaSources sources = TestSources();
    sources.video.clear();
    MediaRecording recording;
    std::string error;
    ASSERT_TRUE(recording.Start(file.string(), sources, error)) << error;
    ASSERT_TRUE(WaitUntil(recording, 500 * kMillisecond));
    EXPECT_TRUE(recording.SendScript("GA", "x"));
    ASSERT_TRUE(recording.Stop()) << recording.LastError();
    // The file's own track list: asking the peer to decode a stream it lacks can leave the
    // peer waiting rather than failing.
    EXPECT_FALSE(NamesCodec(file, kVideoCodec));
    EXPECT_TRUE(NamesCodec(file, kSoundCodec));
    EXPECT_TRUE(PeerDecodes(file, kSound));
}

TEST_F(MediaRecordingTest, WithoutARunningRecordingNothingIsSentAndStopAnswersTrue) {
    MediaRecording recording;
    EXPECT_FALSE(recording.IsRunning());
    EXPECT_FALSE(recording.SendScript("GA", "x"));
    EXPECT_TRUE(recording.Stop());
    std::string error;
    EXPECT_FALSE(recording.Start((folder / "none.mkv").string(), MediaSources{}, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(recording.Start((folder / "bad.mkv").string(),
                                 MediaSources{"nosuchelement", "", 320, 240, 15, 6, ""}, error));
    EXPECT_FALSE(recording.IsRunning());
}

// A source that ends by itself (a tenth of a second of sound) is finished: the file is closed
// with the command sent before, and nothing records any more.
TEST_F(MediaRecordingTest, AFinishedRecordingEndsWithItsSourcesAndKeepsItsCommands) {
    const fs::path file = folder / "finished.mkv";
    MediaSources sources;
    sources.audio = "audiotestsrc num-buffers=10 samplesperbuffer=441";
    MediaRecording recording;
    std::string error;
    ASSERT_TRUE(recording.Start(file.string(), sources, error)) << error;
    EXPECT_TRUE(recording.SendScript("GA", "first"));
    ASSERT_TRUE(recording.Finish()) << recording.LastError();
    EXPECT_EQ(recording.LastError(), "") << "finished cleanly";
    EXPECT_FALSE(recording.IsRunning());
    EXPECT_TRUE(recording.Finish()) << "nothing left to finish";
    std::vector<TimedScriptCue> cues;
    ASSERT_TRUE(plat::ReadMediaScript(file.string(), cues, error)) << error;
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(cues[0].cue.data, "first");
}

TEST_F(MediaRecordingTest, ATypeThatCannotBeSplitBackIsRefused) {
    MediaRecording recording;
    std::string error;
    MediaSources sources = TestSources();
    sources.video.clear();
    ASSERT_TRUE(recording.Start((folder / "types.mkv").string(), sources, error)) << error;
    EXPECT_FALSE(recording.SendScript("", "x"));
    EXPECT_FALSE(recording.SendScript("G:A", "x"));
    EXPECT_TRUE(recording.SendScript("GA", "a:b"));
    EXPECT_TRUE(recording.Stop());
}

TEST_F(MediaRecordingTest, MissingDamagedAndCutFilesEndWithAnError) {
    const fs::path whole = folder / "whole.mkv";
    {
        MediaRecording recording;
        std::string error;
        ASSERT_TRUE(recording.Start(whole.string(), TestSources(), error)) << error;
        ASSERT_TRUE(WaitUntil(recording, 300 * kMillisecond));
        recording.SendScript("GA", "first");
        ASSERT_TRUE(WaitUntil(recording, 1500 * kMillisecond));
        ASSERT_TRUE(recording.Stop());
    }
    const fs::path garbage = folder / "garbage.mkv";
    std::ofstream(garbage) << std::string(5000, 'x');
    const fs::path cut = folder / "cut.mkv";
    fs::copy_file(whole, cut);
    fs::resize_file(cut, fs::file_size(whole) / 2);

    std::vector<TimedScriptCue> cues;
    std::string error;
    // A file that cannot be opened ends with the library's reason, not a general one.
    for (const fs::path& unopened : {folder / "missing.mkv", folder}) {
        error.clear();
        EXPECT_FALSE(plat::ReadMediaScript(unopened.string(), cues, error)) << unopened;
        EXPECT_FALSE(error.empty()) << unopened;
        EXPECT_NE(error, "the media file cannot be opened") << unopened;
        EXPECT_TRUE(cues.empty());
    }
    error.clear();
    EXPECT_FALSE(plat::ReadMediaScript(garbage.string(), cues, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(cues.empty());
    // A file cut short still yields the cues before the cut, or an error: never a hang.
    error.clear();
    if (plat::ReadMediaScript(cut.string(), cues, error)) {
        ASSERT_EQ(cues.size(), 1u);
        EXPECT_EQ(cues[0].cue.data, "first");
    } else {
        EXPECT_FALSE(error.empty());
    }
}

} // namespace

TEST_F(MediaRecordingTest, AHeldRecordingTakesNoCommandAndStillEndsAsAFile) {
    const fs::path file = folder / "held.mkv";
    MediaRecording recording;
    std::string error;
    ASSERT_TRUE(recording.Start(file.string(), TestSources(), error)) << error;
    ASSERT_TRUE(WaitUntil(recording, 300 * kMillisecond));
    EXPECT_TRUE(recording.SendScript("GA", "before"));
    ASSERT_TRUE(recording.Pause());
    EXPECT_TRUE(recording.IsPaused());
    EXPECT_FALSE(recording.SendScript("GA", "held")) << "nothing enters a held recording";
    ASSERT_TRUE(recording.Stop()) << recording.LastError();
    EXPECT_FALSE(recording.IsPaused());
    EXPECT_TRUE(PeerDecodes(file, kVideo));
    std::vector<TimedScriptCue> cues;
    ASSERT_TRUE(plat::ReadMediaScript(file.string(), cues, error)) << error;
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(cues[0].cue.data, "before");
}
