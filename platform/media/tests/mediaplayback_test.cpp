// Playing a recording: its commands come as the playback reaches their times, a jump skips
// the commands before it, pictures are shown, and files that do not play end with an error.
#include "platform/media/mediaplayback.h"
#include "platform/media/mediarecording.h"

#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Plays one recording, made once for the suite, through MediaPlayback and checks cues, jumps,
// volume and failures. The cue handler set by Listen stores each cue with its moment of arrival
// under the lock and wakes WaitFor, on which the tests wait before they look at the arrivals.
// Listen comes before Open and Play so that no early cue is missed. The file is shared by the
// tests, while the arrivals belong to a single test. Times are in nanoseconds, and kMs is one
// millisecond of them.
constexpr std::int64_t kMs = 1000000;

class MediaPlaybackTest : public testing::Test {
protected:
    // Commands every 250 ms from 0.25 s to 2 s in a recording of 2.5 s.
    static void SetUpTestSuite() {
        folder = fs::temp_directory_path() / ("ardenix-playback-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        plat::MediaSources sources;
        sources.video = "videotestsrc is-live=true";
        sources.audio = "audiotestsrc is-live=true";
        plat::MediaRecording recording;
        std::string error;
        ASSERT_TRUE(recording.Start((folder / "game.mkv").string(), sources, error)) << error;
        // Rounds 1 to 8 send "1" to "8" at 250 ms to 2000 ms. Round 9 sends nothing and only waits
        // for 2250 ms, so that the recording goes on past its last command.
        for (int i = 1; i <= 9; ++i) {
            const std::int64_t at = i * 250 * kMs;
            const auto ceiling = Clock::now() + ardenix_testing::kGenerousWait;
            while (recording.ElapsedNanoseconds() < at && Clock::now() < ceiling)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (i <= 8)
                ASSERT_TRUE(recording.SendScript("GA", std::to_string(i)));
        }
        ASSERT_TRUE(recording.Stop()) << recording.LastError();
        std::ofstream(folder / "garbage.mkv") << std::string(4000, 'x');
    }
    static void TearDownTestSuite() { fs::remove_all(folder); }

    void Listen(plat::MediaPlayback& playback) {
        // The handler may run on another thread than the test, hence the lock. It holds this, so
        // the playback must not outlive the fixture; as a local of the test body it does not.
        playback.SetCueHandler([this](const plat::TimedScriptCue& cue) {
            std::lock_guard<std::mutex> guard(lock);
            arrivals.push_back({cue, Clock::now()});
            arrived.notify_all();
        });
    }
    bool WaitFor(std::size_t count) {
        std::unique_lock<std::mutex> guard(lock);
        // The condition is also tested before the first wait, so cues that came earlier count;
        // false means that the time ran out.
        return arrived.wait_for(guard, ardenix_testing::kGenerousWait,
                                [&] { return arrivals.size() >= count; });
    }

    // Pairs the cue, which carries its time in the recording, with the real time at which it came,
    // so that the two can be compared.
    struct Arrival {
        plat::TimedScriptCue cue;
        Clock::time_point at;
    };
    static fs::path folder;
    std::mutex lock;
    std::condition_variable arrived;
    std::vector<Arrival> arrivals;
};

fs::path MediaPlaybackTest::folder;

TEST_F(MediaPlaybackTest, CommandsComeWhenThePlaybackReachesThem) {
    plat::MediaPlayback playback("fakesink sync=true");
    Listen(playback);
    std::string error;
    ASSERT_TRUE(playback.Open((folder / "game.mkv").string(), error)) << error;
    EXPECT_GT(playback.GetDuration(), 2000 * kMs);
    const auto started = Clock::now();
    ASSERT_TRUE(playback.Play());
    ASSERT_TRUE(WaitFor(8));
    // Declared after the playback and so released before the playback is destroyed: a handler
    // waiting for the lock can still finish.
    std::lock_guard<std::mutex> guard(lock);
    for (std::size_t i = 0; i < arrivals.size(); ++i) {
        EXPECT_EQ(arrivals[i].cue.cue.data, std::to_string(i + 1));
        // Milliseconds since Play minus the cue's own time: a cue of 500 ms that comes 530 ms
        // after the start is 30 late. A negative value means too early, and EXPECT_NEAR limits
        // both.
        const double late =
            std::chrono::duration<double, std::milli>(arrivals[i].at - started).count() -
            static_cast<double>(arrivals[i].cue.time) / kMs;
        EXPECT_NEAR(late, 0.0, 100.0) << "cue " << i;
    }
    plat::MediaFrame frame;
    EXPECT_TRUE(playback.GetLatestFrame(frame));
    EXPECT_EQ(frame.width, 320);
}

TEST_F(MediaPlaybackTest, AJumpSkipsTheCommandsBeforeIt) {
    plat::MediaPlayback playback("fakesink sync=true");
    Listen(playback);
    std::string error;
    ASSERT_TRUE(playback.Open((folder / "game.mkv").string(), error)) << error;
    // The jump to 1100 ms is made before Play, so the commands "1" to "4", sent from 250 ms to
    // 1000 ms, lie behind it and "5" is the next one.
    ASSERT_TRUE(playback.Seek(1100 * kMs));
    ASSERT_TRUE(playback.Play());
    ASSERT_TRUE(WaitFor(1));
    std::lock_guard<std::mutex> guard(lock);
    // The bound is 100 ms below the target, which allows for a jump that lands slightly early.
    EXPECT_GE(arrivals.front().cue.time, 1000 * kMs);
    EXPECT_NE(arrivals.front().cue.cue.data, "1");
}

// The volume is kept between 0 and 100 and reaches the output once a file is open; a playback
// without a file neither seeks nor has a gain.
TEST_F(MediaPlaybackTest, TheVolumeIsKeptInItsRangeAndReachesTheOutput) {
    plat::MediaPlayback playback("fakesink sync=true");
    playback.SetVolume(150);
    EXPECT_EQ(playback.GetVolume(), 100);
    EXPECT_EQ(playback.GetOutputGain(), 0.0) << "no file: no output";
    EXPECT_FALSE(playback.Seek(0));
    playback.SetVolume(40);
    std::string error;
    ASSERT_TRUE(playback.Open((folder / "game.mkv").string(), error)) << error;
    // 40 of 100 gives a gain of 0.4. Compared as float, because the gain may have lost digits on
    // its way through the output.
    EXPECT_FLOAT_EQ(float(playback.GetOutputGain()), 0.4f) << "the volume set before it opened";
    playback.SetVolume(-5);
    EXPECT_EQ(playback.GetVolume(), 0);
    EXPECT_FLOAT_EQ(float(playback.GetOutputGain()), 0.0f);
    playback.SetVolume(100);
    EXPECT_FLOAT_EQ(float(playback.GetOutputGain()), 1.0f);
    EXPECT_FALSE(playback.Seek(-1)) << "before the start";
    EXPECT_TRUE(playback.Seek(0));
}

TEST_F(MediaPlaybackTest, FilesThatDoNotPlayEndWithAnError) {
    plat::MediaPlayback playback("fakesink sync=true");
    std::string error;
    EXPECT_FALSE(playback.Open((folder / "garbage.mkv").string(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(playback.Open("http://example.invalid/game.mkv", error));
    // After failed opens the playback is in the state of one without a file: it does not start,
    // counts as finished and has the position -1, which no real position can be.
    EXPECT_FALSE(playback.Play());
    EXPECT_TRUE(playback.IsFinished());
    EXPECT_EQ(playback.GetPosition(), -1);
}

} // namespace
