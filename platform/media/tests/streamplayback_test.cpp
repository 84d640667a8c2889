// Live streams from the loopback media host: a channel's test pictures arrive; addresses of
// other schemes and a channel the host lacks do not play.
#include "common/testing/generouswait.h"
#include "common/testing/mediahost.h"
#include "platform/media/streamplayback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

bool WaitFor(const std::function<bool()>& condition) {
    // The deadline is on the steady clock, so setting the system time neither shortens nor
    // stretches the wait.
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(ardenix_testing::kGenerousWaitMs);
    // The condition is tried before the deadline, so one that already holds returns true without
    // sleeping.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(StreamPlayback, AChannelsPicturesArrive) {
    ardenix_testing::MediaHost host;
    ASSERT_GT(host.Port(), 0);
    host.AddTestChannel("CASTER0TEST");
    plat::StreamPlayback playback;
    std::string error;
    ASSERT_TRUE(playback.Play("rtsp://" + host.Host() + "/CASTER0TEST", error)) << error;
    plat::MediaFrame frame;
    // A finished playback ends the wait too, so a failure is reported at once with its error
    // instead of after the full wait. The picture is therefore asked for again below.
    ASSERT_TRUE(WaitFor([&] { return playback.GetLatestFrame(frame) || playback.IsFinished(); }))
        << playback.LastError();
    ASSERT_TRUE(playback.GetLatestFrame(frame)) << playback.LastError();
    EXPECT_EQ(frame.width, 320);
    EXPECT_EQ(frame.height, 240);
    playback.Stop();
    EXPECT_FALSE(playback.IsPlaying());
}

TEST(StreamPlayback, OnlyStreamAddressesPlay) {
    // The scheme matches in capitals too, and a host is required. The row with "!" would add an
    // element if it reached a GStreamer pipeline description.
    const struct {
        const char* address;
        bool stream;
    } cases[] = {{"rtsp://h/p", true},  {"RTSP://h:8554/p", true}, {"file:///etc/passwd", false},
                 {"http://h/p", false}, {"rtsp:///p", false},      {"rtsp://h/p ! fakesink", false},
                 {"rtsp://", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(plat::StreamPlayback::IsStreamAddress(c.address), c.stream) << c.address;
        plat::StreamPlayback playback;
        std::string error;
        // Play is tried only on the refused rows, since the others name a host made up for the
        // test.
        if (!c.stream)
            EXPECT_FALSE(playback.Play(c.address, error)) << c.address;
    }
}

TEST(StreamPlayback, AChannelTheHostLacksEnds) {
    ardenix_testing::MediaHost host;
    plat::StreamPlayback playback;
    std::string error;
    // Play returning true means only that playback began. The missing channel shows later, when
    // the playback finishes without a picture.
    ASSERT_TRUE(playback.Play("rtsp://" + host.Host() + "/NOBODY", error)) << error;
    EXPECT_TRUE(WaitFor([&] { return playback.IsFinished(); }));
    plat::MediaFrame frame;
    EXPECT_FALSE(playback.GetLatestFrame(frame));
}

} // namespace
