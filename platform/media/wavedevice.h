#pragma once
// WaveDevice: what every sound device shares: its PCM format, the name it was opened by, and how
// the device's finished buffers are handled away from the capture thread, chosen at open: by
// the notification thread (the device signals the thread's event; the thread then runs the work
// it was started with), or by a hidden message window of the opening thread, to which each
// finished buffer is posted and handled when that thread takes its messages.
#include "platform/system/messagequeue.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace plat {

// The default format: CD quality, signed 16-bit little-endian stereo.
inline constexpr int kDefaultSamplesPerSecond = 44100;
inline constexpr int kDefaultBitsPerSample = 16;
inline constexpr int kDefaultChannels = 2;

// The capture format: the default one unless set otherwise.
struct WaveFormat {
    int samplesPerSecond = kDefaultSamplesPerSecond;
    int bitsPerSample = kDefaultBitsPerSample;
    int channels = kDefaultChannels;

    int BlockAlign() const { return channels * bitsPerSample / 8; }
    int AverageBytesPerSecond() const { return samplesPerSecond * BlockAlign(); }
};

// The name of the device that stands for the system's default input.
inline constexpr const char* kWaveMapper = "Wave Mapper";

// How a device hands its finished buffers on: on its notification thread, or on the thread
// that opened it, through the hidden window's messages.
enum class WaveNotify { kEvent, kWindow };

// The message that hands a finished input buffer to the hidden window (lParam: the buffer).
inline constexpr UINT MM_WIM_DATA = 0x3C0;

class WaveDevice {
public:
    WaveDevice() = default;
    virtual ~WaveDevice();
    WaveDevice(const WaveDevice&) = delete;
    WaveDevice& operator=(const WaveDevice&) = delete;

    // Opens the device at the index of the device list (-1: the default input) with the format
    // (null: the default one) and the notification; an open device is closed first.
    virtual bool OpenById(int id, const WaveFormat* format, WaveNotify notify) = 0;
    // Opens the device of that name (null: the default input, kWaveMapper).
    virtual bool OpenByName(const char* name, const WaveFormat* format, WaveNotify notify) = 0;
    // Stops the notification and forgets the name; false when not open. With window
    // notification it runs on the thread that opened the device.
    virtual bool Close();

    static void SetFormat(WaveFormat& format, int samplesPerSecond, int bitsPerSample,
                          int channels);

    bool IsOpen() const { return open; }
    const std::string& GetName() const { return name; }
    const WaveFormat& GetFormat() const { return format; }
    WaveNotify GetNotify() const { return notify; }
    // The hidden window; null unless the device is open with window notification.
    HWND GetNotifyWindow() const { return notifyWindow.load(); }

protected:
    // Makes the hidden window on the calling thread when there is none, for window
    // notification; its messages go to OnNotifyMessage. False when it cannot be made.
    bool CreateNotifyWindow();
    // Posts the message to the hidden window; safe from any thread. False without the window.
    bool PostNotify(UINT message, WPARAM wParam, LPARAM lParam);
    // A message of the hidden window, on the thread that made it; nothing here.
    virtual void OnNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Starts the thread that runs the work each time the event is signalled; false when a
    // thread runs already.
    bool StartNotifyThread(std::function<void()> work);
    // Wakes the notification thread; safe from any thread.
    void SignalNotify();
    // Ends the notification thread after its current round of work, then destroys the hidden
    // window (the messages still queued for it are dropped).
    void StopNotify();

    WaveFormat format;
    WaveNotify notify = WaveNotify::kEvent;
    std::string name;
    bool open = false;

private:
    static LRESULT NotifyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Posted to from the capture thread while the owner makes and destroys it.
    std::atomic<HWND> notifyWindow{nullptr};
    std::thread notifyThread;
    std::mutex notifyLock;
    std::condition_variable notifyEvent;
    bool notifySignalled = false;
    bool notifyStop = false;
};

} // namespace plat
