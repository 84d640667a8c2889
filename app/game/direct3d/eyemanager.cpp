/*
 * Forwards device set-up and release to two owned arrow markers, and keeps an engine line that is
 * copied in and out under one mutex.
 */
#include "app/game/direct3d/eyemanager.h"

EyeManager::EyeManager(const DirEntry& redTexture, const DirEntry& greenTexture)
    : redArrow(std::make_unique<ArrowMarker>(redTexture)),
      greenArrow(std::make_unique<ArrowMarker>(greenTexture)) {}

plat::gl::Result EyeManager::InitDeviceObjects(plat::gl::Device* device) {
    plat::gl::Result result = 0;
    for (ArrowMarker* quad : {redArrow.get(), greenArrow.get()}) {
        quad->SetDevice(device);
        const plat::gl::Result made = quad->CreateDeviceObjects();
        // The first failure is kept as the answer, yet the loop goes on, so the second arrow still
        // gets its device.
        if (result == 0)
            result = made;
    }
    return result;
}

void EyeManager::DeleteDeviceObjects() {
    redArrow->DeleteDeviceObjects();
    greenArrow->DeleteDeviceObjects();
}

void EyeManager::SetEngineLine(float value, const std::vector<std::int32_t>& squares) {
    evaluation = value;
    const std::lock_guard<std::mutex> guard(lineLock);
    engineLine = squares;
}

std::vector<std::int32_t> EyeManager::GetEngineLine() const {
    const std::lock_guard<std::mutex> guard(lineLock);
    return engineLine;
}
