#include "platform/media/wavedevice.h"

namespace plat {

WaveDevice::~WaveDevice() {
    StopNotify();
}

bool WaveDevice::Close() {
    if (!open)
        return false;
    StopNotify();
    name.clear();
    open = false;
    return true;
}

void WaveDevice::SetFormat(WaveFormat& format, int samplesPerSecond, int bitsPerSample,
                           int channels) {
    format.samplesPerSecond = samplesPerSecond;
    format.bitsPerSample = bitsPerSample;
    format.channels = channels;
}

bool WaveDevice::StartNotifyThread(std::function<void()> work) {
    if (notifyThread.joinable())
        return false;
    {
        std::lock_guard<std::mutex> guard(notifyLock);
        notifySignalled = false;
        notifyStop = false;
    }
    notifyThread = std::thread([this, work = std::move(work)] {
        std::unique_lock<std::mutex> guard(notifyLock);
        for (;;) {
            notifyEvent.wait(guard, [this] { return notifySignalled || notifyStop; });
            if (notifyStop)
                break;
            // The event resets itself as it wakes the thread, like an automatic one.
            notifySignalled = false;
            guard.unlock();
            work();
            guard.lock();
        }
        notifyStop = false;
    });
    return true;
}

void WaveDevice::SignalNotify() {
    {
        std::lock_guard<std::mutex> guard(notifyLock);
        notifySignalled = true;
    }
    notifyEvent.notify_one();
}

void WaveDevice::StopNotify() {
    if (notifyThread.joinable()) {
        {
            std::lock_guard<std::mutex> guard(notifyLock);
            notifyStop = true;
        }
        notifyEvent.notify_one();
        notifyThread.join();
    }
    if (HWND window = notifyWindow.exchange(nullptr))
        DestroyWindow(window);
}

bool WaveDevice::CreateNotifyWindow() {
    if (notifyWindow.load() != nullptr)
        return true;
    HWND window = CreateMessageWindow(&WaveDevice::NotifyWindowProc);
    if (window == nullptr)
        return false;
    SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    notifyWindow.store(window);
    return true;
}

bool WaveDevice::PostNotify(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = notifyWindow.load();
    return window != nullptr && PostMessage(window, message, wParam, lParam);
}

void WaveDevice::OnNotifyMessage(UINT, WPARAM, LPARAM) {}

LRESULT WaveDevice::NotifyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto* device = reinterpret_cast<WaveDevice*>(GetWindowLongPtr(window, GWLP_USERDATA)))
        device->OnNotifyMessage(message, wParam, lParam);
    return 0;
}

} // namespace plat
