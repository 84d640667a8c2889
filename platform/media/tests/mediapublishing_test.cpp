// A recording published to the loopback media host: a viewer of the point sees the
// broadcaster's pictures, hears his sound and gets his script commands in order; a host that
// is not there or an address of another kind stops the publishing and never the recording.
#include "common/testing/generouswait.h"
#include "common/testing/mediahost.h"
#include "platform/media/mediafilereader.h"
#include "platform/media/mediarecording.h"
#include "platform/media/streamplayback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Publishes recordings of test sources to a media host on this machine and watches them there with
// StreamPlayback. A test fills in sources before Start, waits until the host lists the broadcast,
// lets a viewer play it, then stops the viewer and last the recording, whose file must still be
// whole. PublishWaitFor polls every 20 ms and returns false when the time is up. The conditions
// given to it often also end on a failure state, so a true result alone does not prove success and
// the tests check again afterwards.
bool PublishWaitFor(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(ardenix_testing::kGenerousWaitMs);
    // The condition is tested before the clock, so it is tried at least once, and a change during
    // the last sleep is still noticed.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The centre pixel of a bottom-up BGR frame is mostly red.
bool CentreIsRed(const plat::MediaFrame& frame) {
    // An empty frame is answered here, before its height is used as a divisor and its bytes are
    // read.
    if (frame.width == 0 || frame.height == 0)
        return false;
    // The row length comes from the data itself. For 320 x 240 with 230400 bytes it is 960, and
    // the centre starts at 120 * 960 + 160 * 3 = 115680: blue there, green at 115681, red at
    // 115682.
    const std::size_t stride = frame.rows.size() / static_cast<std::size_t>(frame.height);
    const std::size_t at = static_cast<std::size_t>(frame.height / 2) * stride +
                           static_cast<std::size_t>(frame.width / 2) * 3;
    // Wide limits instead of pure red, because lossy coding and colour conversion shift the
    // values.
    return frame.rows[at + 2] > 180 && frame.rows[at + 1] < 80 && frame.rows[at] < 80;
}

class MediaPublishing : public ::testing::Test {
protected:
    void SetUp() override {
        file = fs::temp_directory_path() /
               ("ardenix-publishing-" + std::to_string(::getpid()) + ".mkv");
        sources.video = "videotestsrc is-live=true pattern=red";
        sources.frameRate = 15;
        // A viewer who joins a running stream can decode only from a key frame on, so a short
        // distance between them shortens his wait.
        sources.keyFrameDistance = 1;
    }
    void TearDown() override {
        // With an error_code the removal does not throw, and a file that was never written is no
        // problem.
        std::error_code ignored;
        fs::remove(file, ignored);
    }
    // The recording ended into a file that holds a video stream.
    void ExpectFileFinished(plat::MediaRecording& recording) {
        // The file is read only after Stop, which ends it properly.
        EXPECT_TRUE(recording.Stop()) << recording.LastError();
        plat::MediaFileInfo info;
        std::string error;
        ASSERT_TRUE(plat::ReadMediaFileInfo(file.string(), info, error)) << error;
        EXPECT_TRUE(info.hasVideo);
    }

    fs::path file;
    plat::MediaSources sources;
};

TEST_F(MediaPublishing, AViewerOfThePointSeesTheBroadcastersPictures) {
    // Declared first and so destroyed last: the host outlives the recording and the viewer that
    // are connected to it.
    ardenix_testing::MediaHost host;
    ASSERT_GT(host.Port(), 0);
    sources.publishAddress =
        "rtsp://" + host.Host() + ardenix_testing::MediaHost::PublishPath("CASTER0RED");
    plat::MediaRecording recording;
    std::string error;
    ASSERT_TRUE(recording.Start(file.string(), sources, error)) << error;
    // Also ends when the publishing has given up, so that a failure shows at once with its reason
    // instead of after the whole wait.
    ASSERT_TRUE(PublishWaitFor([&] {
        return !host.Broadcasts().empty() || !recording.IsPublishing();
    })) << recording.PublishError();
    // The wait may have ended on a failure, with an empty list. The comparison asks for exactly
    // one broadcast, under the name that was published.
    ASSERT_EQ(host.Broadcasts(), std::vector<std::string>{"CASTER0RED"})
        << recording.PublishError();

    plat::StreamPlayback viewer;
    ASSERT_TRUE(viewer.Play("rtsp://" + host.Host() + "/CASTER0RED", error)) << error;
    plat::MediaFrame frame;
    EXPECT_TRUE(PublishWaitFor([&] {
        return (viewer.GetLatestFrame(frame) && CentreIsRed(frame)) || viewer.IsFinished();
    })) << viewer.LastError();
    // Needed after the wait, which also ends when the viewer has finished without a red picture.
    EXPECT_TRUE(CentreIsRed(frame)) << "the viewer plays the broadcast, not an empty channel";
    EXPECT_TRUE(recording.IsPublishing()) << recording.PublishError();
    viewer.Stop();
    ExpectFileFinished(recording);
}

TEST_F(MediaPublishing, AViewerHearsTheBroadcastersSound) {
    // A tone of half the full scale beside the pictures: the viewer's audio output gets it
    // well above silence, and the pictures still arrive.
    sources.audio = "audiotestsrc is-live=true wave=sine freq=440 volume=0.5";
    ardenix_testing::MediaHost host;
    ASSERT_GT(host.Port(), 0);
    // The broadcaster uses the host's publish path for the name, the viewer the plain name behind
    // the host.
    sources.publishAddress =
        "rtsp://" + host.Host() + ardenix_testing::MediaHost::PublishPath("CASTER0TONE");
    plat::MediaRecording recording;
    std::string error;
    ASSERT_TRUE(recording.Start(file.string(), sources, error)) << error;
    ASSERT_TRUE(PublishWaitFor([&] {
        return !host.Broadcasts().empty() || !recording.IsPublishing();
    })) << recording.PublishError();

    plat::StreamPlayback viewer("fakesink sync=true");
    ASSERT_TRUE(viewer.Play("rtsp://" + host.Host() + "/CASTER0TONE", error)) << error;
    EXPECT_TRUE(PublishWaitFor([&] { return viewer.GetSoundLevel() > 0.2 || viewer.IsFinished(); }))
        << viewer.LastError();
    // The limits enclose a sine of amplitude 0.5 whether the level is its peak, 0.5, or its
    // effective value, about 0.35.
    EXPECT_GT(viewer.GetSoundLevel(), 0.2);
    EXPECT_LT(viewer.GetSoundLevel(), 0.8) << "the tone's level, not noise at full scale";
    plat::MediaFrame frame;
    EXPECT_TRUE(PublishWaitFor([&] {
        return (viewer.GetLatestFrame(frame) && CentreIsRed(frame)) || viewer.IsFinished();
    })) << viewer.LastError();
    EXPECT_TRUE(recording.IsPublishing()) << recording.PublishError();
    viewer.Stop();
    // Stopping clears the level, so an ended stream does not seem to sound on.
    EXPECT_EQ(viewer.GetSoundLevel(), 0);
    ExpectFileFinished(recording);
}

TEST_F(MediaPublishing, ASoundOnlyBroadcastIsHeard) {
    // Without pictures the broadcaster announces the sound and the script stream only.
    sources.video.clear();
    sources.audio = "audiotestsrc is-live=true wave=sine freq=440 volume=0.5";
    ardenix_testing::MediaHost host;
    ASSERT_GT(host.Port(), 0);
    sources.publishAddress =
        "rtsp://" + host.Host() + ardenix_testing::MediaHost::PublishPath("CASTER0VOICE");
    plat::MediaRecording recording;
    std::string error;
    ASSERT_TRUE(recording.Start(file.string(), sources, error)) << error;
    ASSERT_TRUE(PublishWaitFor([&] {
        return !host.Broadcasts().empty() || !recording.IsPublishing();
    })) << recording.PublishError();
    plat::StreamPlayback viewer("fakesink sync=true");
    ASSERT_TRUE(viewer.Play("rtsp://" + host.Host() + "/CASTER0VOICE", error)) << error;
    EXPECT_TRUE(PublishWaitFor([&] { return viewer.GetSoundLevel() > 0.2 || viewer.IsFinished(); }))
        << viewer.LastError();
    EXPECT_TRUE(recording.IsPublishing()) << recording.PublishError();
    viewer.Stop();
    // Only Stop is checked, because ExpectFileFinished demands a video stream and this file has
    // none.
    EXPECT_TRUE(recording.Stop()) << recording.LastError();
}

TEST_F(MediaPublishing, AViewerGetsTheBroadcastersScriptCommandsInOrder) {
    ardenix_testing::MediaHost host;
    ASSERT_GT(host.Port(), 0);
    sources.publishAddress =
        "rtsp://" + host.Host() + ardenix_testing::MediaHost::PublishPath("CASTER0CUES");
    plat::MediaRecording recording;
    std::string error;
    ASSERT_TRUE(recording.Start(file.string(), sources, error)) << error;
    ASSERT_TRUE(PublishWaitFor([&] {
        return !host.Broadcasts().empty() || !recording.IsPublishing();
    })) << recording.PublishError();
    plat::StreamPlayback viewer;
    ASSERT_TRUE(viewer.Play("rtsp://" + host.Host() + "/CASTER0CUES", error)) << error;
    plat::MediaFrame frame;
    // A first picture proves that the stream reaches the viewer before any command is sent.
    ASSERT_TRUE(PublishWaitFor([&] { return viewer.GetLatestFrame(frame) || viewer.IsFinished(); }))
        << viewer.LastError();

    // Commands sent while the viewer watches reach him, each once, in the order sent; a long
    // one too.
    const std::string longData(3000, 'm');
    std::vector<plat::MediaScriptCue> got;
    int sent = 0;
    // Each round sends "first" once more until one is back, so after three rounds up to three
    // copies may be on their way. The count in sent limits how many may arrive.
    ASSERT_TRUE(PublishWaitFor([&] {
        // Sent again until the first arrives: the viewer's stream may still be setting up.
        if (got.empty()) {
            ++sent;
            recording.SendScript("GA", "first");
        }
        for (plat::MediaScriptCue& cue : viewer.TakeScriptCues())
            got.push_back(std::move(cue));
        return !got.empty() || viewer.IsFinished();
    })) << viewer.LastError();
    recording.SendScript("GA", "second");
    recording.SendScript("COMMAND", longData);
    // The long command is sent last, so once it is the newest cue everything before it has had its
    // turn. Late copies of "first" may still be collected here.
    ASSERT_TRUE(PublishWaitFor([&] {
        for (plat::MediaScriptCue& cue : viewer.TakeScriptCues())
            got.push_back(std::move(cue));
        return (!got.empty() && got.back().type == "COMMAND") || viewer.IsFinished();
    })) << viewer.LastError();
    // At least one "first", then "second" and the long command.
    ASSERT_GE(got.size(), 3u);
    std::vector<std::string> datas;
    // The copies of "first" vary in number and are left out; what remains must match exactly. Six
    // characters of the data keep a failure message readable, and the full 3000 are compared
    // separately.
    for (const plat::MediaScriptCue& cue : got)
        if (cue.data != "first")
            datas.push_back(cue.type + ":" + cue.data.substr(0, 6));
    EXPECT_EQ(datas, (std::vector<std::string>{"GA:second", "COMMAND:mmmmmm"}));
    EXPECT_EQ(got.back().data, longData);
    // The difference is the number of "first" cues: with 5 cues, 2 of them others, 3 came, which
    // is right only if at least 3 were sent. More would mean that a cue was delivered twice.
    EXPECT_LE(got.size() - datas.size(), static_cast<std::size_t>(sent));
    viewer.Stop();
    ExpectFileFinished(recording);
}

TEST_F(MediaPublishing, AMissingHostOrAnotherAddressStopsOnlyThePublishing) {
    // A port nobody listens on: a host started and ended again.
    int closedPort = 0;
    {
        // The block ends the host before its port is used, so the number belongs to a port that
        // was just given up.
        ardenix_testing::MediaHost gone;
        closedPort = gone.Port();
    }
    // Three kinds of failure: an rtsp address where nobody answers, another scheme, and an rtsp
    // text with spaces and "!", which separates elements in a GStreamer pipeline description.
    const std::string addresses[] = {
        "rtsp://127.0.0.1:" + std::to_string(closedPort) + "/CASTER0/publish",
        "file:///tmp/ardenix-not-a-stream", "rtsp://h/p ! filesink location=/tmp/x"};
    for (const std::string& address : addresses) {
        sources.publishAddress = address;
        plat::MediaRecording recording;
        std::string error;
        // Start succeeds even with such an address, since the publishing has its own state and
        // error text apart from those of the recording.
        ASSERT_TRUE(recording.Start(file.string(), sources, error)) << address << ": " << error;
        // A dead host is noticed only after a connection attempt, so the end of the publishing is
        // waited for and not expected at once.
        EXPECT_TRUE(PublishWaitFor([&] { return !recording.IsPublishing(); })) << address;
        EXPECT_FALSE(recording.PublishError().empty()) << address;
        EXPECT_TRUE(recording.IsRunning()) << address << ": " << recording.LastError();
        // Stops the recording before the next round writes to the same path.
        ExpectFileFinished(recording);
    }
}

} // namespace
