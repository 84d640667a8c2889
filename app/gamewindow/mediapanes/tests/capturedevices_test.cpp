// The machine's capture devices as a recording lists them without an installed lister: the
// cameras are the video devices of /dev alone, and the test picture and tone stand last.
#include "app/gamewindow/mediapanes/capturedevices.h"

#include "app/gamewindow/mediapanes/mediaencoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MachineCaptureDevices, TheCamerasAreTheVideoDevicesAndTheTestSourcesComeLast) {
    SetCaptureDeviceLister(nullptr);
    const std::vector<CaptureDevice> devices = ListCaptureDevices();
    ASSERT_GE(devices.size(), 2u);
    const CaptureDevice& picture = devices[devices.size() - 2];
    const CaptureDevice& tone = devices.back();
    EXPECT_STREQ(picture.name.GetStr(), MediaEncoder::kTestVideoDevice);
    EXPECT_TRUE(picture.video);
    EXPECT_STREQ(tone.name.GetStr(), MediaEncoder::kTestAudioDevice);
    EXPECT_TRUE(tone.audio);
    for (std::size_t i = 0; i + 2 < devices.size(); ++i) {
        if (!devices[i].video)
            continue;
        const std::string name = devices[i].name.GetStr();
        EXPECT_EQ(name.rfind("/dev/video", 0), 0u) << name;
    }
}

} // namespace
