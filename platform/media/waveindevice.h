#pragma once
// WaveInDevice: PCM sound captured from an input device on GStreamer and handed, one filled
// buffer at a time with the capture time of its first byte, to the handlers registered on it.
// The device list is given (the sound sources of the machine by default), so that tests and
// machines without a sound card capture from a test source. Handlers run on the capture
// thread and should only store values.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace plat {

// The capture format: signed 16-bit little-endian PCM by default.
struct WaveFormat {
    int samplesPerSecond = 44100;
    int bitsPerSample = 16;
    int channels = 2;

    int BlockAlign() const { return channels * bitsPerSample / 8; }
    int AverageBytesPerSecond() const { return samplesPerSecond * BlockAlign(); }
};

// One input device: its name and the GStreamer source that captures from it.
struct WaveInputDevice {
    std::string name;
    std::string source;
};

// The name of the device that stands for the system's default input.
inline constexpr const char* kWaveMapper = "Wave Mapper";

// The machine's inputs: the default input first, then every sound source the system lists.
std::vector<WaveInputDevice> SystemWaveInputDevices();

// A view of one filled buffer.
class WaveBuffer {
public:
    WaveBuffer(const std::uint8_t* data, std::size_t size, std::uint32_t captureTime)
        : data(data), size(size), captureTime(captureTime) {}
    const std::uint8_t* GetData() const { return data; }
    std::size_t GetSize() const { return size; }
    // Milliseconds from Start to the first byte.
    std::uint32_t GetCaptureTime() const { return captureTime; }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::uint32_t captureTime;
};

class WaveInDevice {
public:
    using Handler = std::function<void(const WaveBuffer&)>;

    explicit WaveInDevice(std::vector<WaveInputDevice> devices);
    ~WaveInDevice();
    WaveInDevice(const WaveInDevice&) = delete;
    WaveInDevice& operator=(const WaveInDevice&) = delete;

    // Buffer size in frames; taken at the next open.
    void SetFramesPerBuffer(int frames) { framesPerBuffer = frames; }
    // Opens the device of that name (null: the default input, kWaveMapper); an open device is
    // closed first. False without such a device or when it cannot be opened.
    bool OpenByName(const char* name, const WaveFormat* format = nullptr);
    // Opens the device at the index of the list; -1 is the default input.
    bool OpenById(int id, const WaveFormat* format = nullptr);
    // Starts handing buffers to the handlers; false when not open.
    bool Start();
    // Stops handing buffers on; the device stays open.
    bool Stop();
    // Stops and drops the part-filled buffer; true when the device is open.
    bool Reset();
    bool Close();

    // Handlers are called with each filled buffer while capturing; the number removes one.
    int AddHandler(Handler handler);
    void RemoveHandler(int id);

    bool IsOpen() const { return pipeline != nullptr; }
    bool IsCapturing() const;
    const std::string& GetName() const { return name; }
    const WaveFormat& GetFormat() const { return format; }

private:
    struct Pipeline;
    void Take(const std::uint8_t* data, std::size_t size);
    void Deliver(std::size_t size);

    std::vector<WaveInputDevice> devices;
    int framesPerBuffer = 4096;
    WaveFormat format;
    std::string name;
    std::unique_ptr<Pipeline> pipeline;

    // What the capture thread shares with the owner.
    mutable std::mutex lock;
    bool capturing = false;
    std::uint64_t startMs = 0;
    std::vector<std::uint8_t> buffer;
    std::size_t filled = 0;
    std::vector<std::pair<int, Handler>> handlers;
    int nextHandler = 1;
};

} // namespace plat
