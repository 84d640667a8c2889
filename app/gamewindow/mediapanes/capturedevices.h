#pragma once
// The capture devices the streaming settings and the encoder set-up offer: the machine's
// sound inputs and cameras, then the test picture and the test tone. A device is listed by its
// device text, "Device://" and its name. Tests put their own lister in place.
#include "framework/base/sstring.h"

#include <functional>
#include <vector>

struct CaptureDevice {
    SString name;
    bool audio = false;
    bool video = false;
};

using CaptureDeviceLister = std::function<std::vector<CaptureDevice>()>;

// The devices of the installed lister, else of the machine.
std::vector<CaptureDevice> ListCaptureDevices();
// Puts a lister in place; an empty one restores the machine's.
void SetCaptureDeviceLister(CaptureDeviceLister lister);
// "Device://" followed by the name.
SString CaptureDeviceText(const SString& name);
