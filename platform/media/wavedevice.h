#pragma once
// WaveDevice: what every sound device shares: its PCM format, the name it was opened by, and the
// notification thread that handles the device's finished buffers away from the capture thread.
// The device signals the thread's event; the thread then runs the work it was started with.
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

class WaveDevice {
public:
    WaveDevice() = default;
    virtual ~WaveDevice();
    WaveDevice(const WaveDevice&) = delete;
    WaveDevice& operator=(const WaveDevice&) = delete;

    // Opens the device at the index of the device list (-1: the default input) with the format
    // (null: the default one); an open device is closed first.
    virtual bool OpenById(int id, const WaveFormat* format) = 0;
    // Opens the device of that name (null: the default input, kWaveMapper).
    virtual bool OpenByName(const char* name, const WaveFormat* format) = 0;
    // Stops the notification and forgets the name; false when not open.
    virtual bool Close();

    static void SetFormat(WaveFormat& format, int samplesPerSecond, int bitsPerSample,
                          int channels);

    bool IsOpen() const { return open; }
    const std::string& GetName() const { return name; }
    const WaveFormat& GetFormat() const { return format; }

protected:
    // Starts the thread that runs the work each time the event is signalled; false when a
    // thread runs already.
    bool StartNotifyThread(std::function<void()> work);
    // Wakes the notification thread; safe from any thread.
    void SignalNotify();
    // Ends the notification thread after its current round of work.
    void StopNotify();

    WaveFormat format;
    std::string name;
    bool open = false;

private:
    std::thread notifyThread;
    std::mutex notifyLock;
    std::condition_variable notifyEvent;
    bool notifySignalled = false;
    bool notifyStop = false;
};

} // namespace plat
