/*
 * Answers from the lister held in one slot for the whole process, or, when that is empty, gathers
 * the machine's devices anew at each call. The order is fixed: sound inputs, sorted cameras, test
 * picture, test tone, so the two test sources are listed even on a machine without any device.
 */
#include "app/gamewindow/mediapanes/capturedevices.h"

#include "app/gamewindow/mediapanes/mediaencoder.h"
#include "platform/media/waveindevice.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

CaptureDeviceLister& InstalledDeviceLister() {
    static CaptureDeviceLister lister;
    return lister;
}

// The sound inputs the system lists, the cameras of /dev, then the test sources.
std::vector<CaptureDevice> MachineCaptureDevices() {
    std::vector<CaptureDevice> devices;
    for (const plat::WaveInputDevice& input : plat::SystemWaveInputDevices())
        devices.push_back({SString(input.name.c_str()), true, false});
    std::vector<std::string> cameras;
    std::error_code failed;
    // Given an error code, the iterator does not throw when the folder cannot be opened; the loop
    // then simply finds no camera.
    for (const auto& entry : std::filesystem::directory_iterator("/dev", failed))
        if (entry.path().filename().string().rfind("video", 0) == 0)
            cameras.push_back(entry.path().string());
    // A directory is read in no particular order. The sort is by text, so video10 comes before
    // video2.
    std::sort(cameras.begin(), cameras.end());
    for (const std::string& camera : cameras)
        devices.push_back({SString(camera.c_str()), false, true});
    devices.push_back({SString(MediaEncoder::kTestVideoDevice), false, true});
    devices.push_back({SString(MediaEncoder::kTestAudioDevice), true, false});
    return devices;
}

} // namespace

std::vector<CaptureDevice> ListCaptureDevices() {
    return InstalledDeviceLister() ? InstalledDeviceLister()() : MachineCaptureDevices();
}

void SetCaptureDeviceLister(CaptureDeviceLister lister) {
    InstalledDeviceLister() = std::move(lister);
}

SString CaptureDeviceText(const SString& name) {
    return SString("Device://") + name;
}
