// The camera: only the test picture and plain /dev/video paths are cameras; the test picture
// delivers BGR pictures of its size; a refused, missing or closed camera gives no picture.
#include "common/testing/generouswait.h"
#include "platform/media/videocapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using plat::VideoCapture;

TEST(VideoCapture, OnlyTheTestPictureAndPlainVideoDevicesAreCameras) {
    const struct {
        const char* name;
        bool camera;
    } cases[] = {
        {VideoCapture::kTestPicture, true},
        {"/dev/video0", true},
        {"/dev/video12", true},
        {"/dev/video", false},
        {"/dev/Video0", false},
        {"/dev/video0 ! filesink location=/tmp/x", false},
        {"/dev/video0\n", false},
        {"/dev/video/../../etc/passwd", false},
        {"dev/video0", false},
        {"Test picture", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VideoCapture::IsCameraName(c.name), c.camera) << c.name;
}

TEST(VideoCapture, TheTestPictureDeliversPicturesOfItsSize) {
    VideoCapture capture;
    plat::MediaFrame frame;
    EXPECT_FALSE(capture.WaitForFrame(frame, 0)) << "not open";
    std::string error;
    ASSERT_TRUE(capture.Open(VideoCapture::kTestPicture, error)) << error;
    EXPECT_TRUE(capture.IsOpen());
    ASSERT_TRUE(capture.WaitForFrame(frame, ardenix_testing::kGenerousWaitMs));
    EXPECT_EQ(frame.width, 320);
    EXPECT_EQ(frame.height, 240);
    EXPECT_EQ(frame.rows.size(), 320u * 3 * 240);
    plat::MediaFrame latest;
    EXPECT_TRUE(capture.GetLatestFrame(latest));
    capture.Close();
    EXPECT_FALSE(capture.IsOpen());
    EXPECT_FALSE(capture.GetLatestFrame(latest)) << "a closed camera keeps no picture";
}

TEST(VideoCapture, AnotherNameIsRefusedWithItsReason) {
    VideoCapture capture;
    std::string error;
    EXPECT_FALSE(capture.Open("videotestsrc ! fakesink", error));
    EXPECT_EQ(error, "not a camera: videotestsrc ! fakesink");
    EXPECT_FALSE(capture.IsOpen());
    plat::MediaFrame frame;
    EXPECT_FALSE(capture.GetLatestFrame(frame));
    // A camera by a plain name that is not there does not start.
    EXPECT_FALSE(capture.Open("/dev/video987", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(capture.IsOpen());
}

} // namespace
