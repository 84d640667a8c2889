// The player pane's host: nothing happens before a recording is open, the volume steps down
// to 0 and no further, and an open recording plays, pauses, stops back at its start and
// restarts; closing it is its end, told to its owner once the playback is gone.
#include "app/gamewindow/mediapanes/cwmphost.h"

#include "common/testing/generouswait.h"
#include "platform/media/mediarecording.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Polls every 20 ms until the condition holds or the generous wait is over. The condition is
// tested before the clock, so one that already holds returns without a sleep. No messages are
// pumped here, so the condition must come true by the work of other threads.
bool HostWaitFor(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(ardenix_testing::kGenerousWaitMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(CWMPHost, BeforeARecordingIsOpenNothingHappens) {
    // The fakesink discards what it gets, so no output device is needed, while sync=true still
    // holds it to the clock and lets positions advance in real time.
    CWMPHost host("fakesink sync=true");
    EXPECT_FALSE(host.Play());
    EXPECT_FALSE(host.Pause());
    EXPECT_FALSE(host.Stop());
    EXPECT_FALSE(host.Restart());
    EXPECT_FALSE(host.IsPlaying());
    EXPECT_FALSE(host.IsPaused());
    EXPECT_EQ(host.GetDuration(), 0.0);
    EXPECT_EQ(host.GetCurrentPosition(), 0.0);
    std::string error;
    // A failed PutUrl has to give a reason and leave nothing open, which the refused Play below
    // confirms.
    EXPECT_FALSE(host.PutUrl(SString("/nonexistent/ardenix-none.mkv"), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(host.Play());
}

TEST(CWMPHost, ClosingWithNothingOpenStillTellsTheOwner) {
    CWMPHost host("fakesink sync=true");
    int finals = 0;
    host.SetFinalHandler([&] { ++finals; });
    host.Close();
    // Checked without a wait: Close must call the handler before it returns.
    EXPECT_EQ(finals, 1);
}

TEST(CWMPHost, TheVolumeStepsDownToZero) {
    // A step is 5 and ends at 0, so 100 becomes 95 while 3 becomes 0 and not -2.
    const struct {
        int from;
        int to;
    } cases[] = {{100, 95}, {5, 0}, {3, 0}, {0, 0}};
    for (const auto& c : cases) {
        CWMPHost host("fakesink sync=true");
        host.SetVolume(c.from);
        host.VolumeDown();
        EXPECT_EQ(host.GetVolume(), c.to) << c.from;
    }
}

TEST(CWMPHost, AnOpenRecordingPlaysPausesStopsAndRestarts) {
    const fs::path file =
        fs::temp_directory_path() / ("ardenix-host-" + std::to_string(::getpid()) + ".mkv");
    {
        // The recording lives in its own block, so it is stopped and destroyed before the host
        // opens the file.
        plat::MediaSources sources;
        sources.video = "videotestsrc is-live=true";
        sources.audio = "audiotestsrc is-live=true";
        plat::MediaRecording recording;
        std::string error;
        ASSERT_TRUE(recording.Start(file.string(), sources, error)) << error;
        // Recording 1.5 s leaves a margin for the duration check, which asks for more than 1 s.
        ASSERT_TRUE(HostWaitFor([&] { return recording.ElapsedNanoseconds() > 1500000000; }));
        ASSERT_TRUE(recording.Stop()) << recording.LastError();
    }
    CWMPHost host("fakesink sync=true");
    std::string error;
    ASSERT_TRUE(host.PutUrl(SString(file.string().c_str()), error)) << error;
    EXPECT_GT(host.GetDuration(), 1.0);
    ASSERT_TRUE(host.Play());
    EXPECT_TRUE(host.IsPlaying());
    // The position must pass 0.2 s here; otherwise the check below 0.2 after Stop would not show a
    // return to the start.
    EXPECT_TRUE(HostWaitFor([&] { return host.GetCurrentPosition() > 0.2; }));
    ASSERT_TRUE(host.Pause());
    EXPECT_TRUE(host.IsPaused());
    EXPECT_FALSE(host.IsPlaying());
    ASSERT_TRUE(host.Stop());
    EXPECT_FALSE(host.IsPaused()) << "stopped, not held";
    EXPECT_LT(host.GetCurrentPosition(), 0.2) << "back at the start";
    ASSERT_TRUE(host.Restart());
    EXPECT_TRUE(host.IsPlaying());
    // The owner hears of the end only when the playback is torn down, and then nothing is
    // open any more.
    int finals = 0;
    // Starts as true, so the last check also fails if the handler is not called.
    bool openAtTheEnd = true;
    host.SetFinalHandler([&] {
        ++finals;
        // The handler asks the host itself, so the host must already count as closed while the
        // call is running.
        openAtTheEnd = host.IsOpen() || host.IsPlaying();
    });
    ASSERT_TRUE(host.Pause());
    ASSERT_TRUE(host.Stop());
    EXPECT_EQ(finals, 0) << "pausing and stopping are not the end";
    host.Close();
    EXPECT_EQ(finals, 1);
    EXPECT_FALSE(openAtTheEnd);
    EXPECT_FALSE(host.IsPlaying());
    EXPECT_FALSE(host.Play()) << "nothing plays after the end";
    // With an error code, remove reports a failure instead of throwing, so a leftover file does
    // not fail the test.
    std::error_code ignored;
    fs::remove(file, ignored);
}

} // namespace
