#pragma once
// WaveInDevice: PCM sound captured from an input device on GStreamer and handed, one filled
// buffer at a time with the capture time of its first byte, to the handlers registered on it.
// Like a sound card's driver, the capture thread fills the queued buffers in turn and returns
// each full one; the notification thread (or, with window notification, the thread that opened
// the device, as it takes its messages) hands it to the handlers and queues it again while
// capturing. A buffer returned while stopped stays out of the queue until Start. The buffers
// live in one block made at open; nothing is allocated while capturing. The device list is
// given (the sound sources of the machine by default), so that tests and machines without a
// sound card capture from a test source. Handlers on the notification thread should only store
// values.
#include "platform/media/wavedevice.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace plat {

// One input device: its name and the GStreamer source that captures from it.
struct WaveInputDevice {
    std::string name;
    std::string source;
};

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

class WaveInDevice : public WaveDevice {
public:
    using Handler = std::function<void(const WaveBuffer&)>;

    explicit WaveInDevice(std::vector<WaveInputDevice> devices);
    ~WaveInDevice() override;

    // The number of buffers and their size in frames; taken at the next open.
    void SetBufferCount(int count) { bufferCount = count; }
    void SetFramesPerBuffer(int frames) { framesPerBuffer = frames; }
    // The answer of a device to a driver message it does not know (the multimedia drivers'
    // MMSYSERR_NOTSUPPORTED).
    static constexpr std::uint32_t kMessageNotSupported = 8;

    // Opens the device of that name (null: the default input, kWaveMapper); the default input
    // answers to its name before any listed device of that name. False without such a device
    // or when it cannot be opened.
    bool OpenByName(const char* name, const WaveFormat* format = nullptr,
                    WaveNotify notify = WaveNotify::kEvent) override;
    // Opens the device at the index of the list; -1 is the default input. Handlers are called
    // again after every open. With window notification the buffers reach the handlers on the
    // calling thread, each when the thread takes its MM_WIM_DATA message.
    bool OpenById(int id, const WaveFormat* format = nullptr,
                  WaveNotify notify = WaveNotify::kEvent) override;
    // Queues every buffer that is out of the queue and starts capturing; false when not open.
    bool Start();
    // Stops capturing and returns the part-filled buffer, which is not handed on; the device
    // stays open.
    bool Stop();
    // Stops and returns every queued buffer; true once none is left prepared. On the thread of
    // the hidden window it takes the window's messages meanwhile.
    bool Reset();
    bool Close() override;
    // A message for the device's driver with its two values: 0 when not open; the devices of
    // the media layer have no driver messages, so an open one answers kMessageNotSupported.
    std::uint32_t SendDeviceMessage(std::uint32_t message, std::uintptr_t value1,
                                    std::uintptr_t value2);

    // Handlers are called with each filled buffer while capturing; the number removes one.
    int AddHandler(Handler handler);
    void RemoveHandler(int id);

    bool IsCapturing() const;

protected:
    // Called when the device has opened, and before it closes.
    virtual void OnOpen() {}
    virtual void OnClose() {}
    // Hands every returned buffer, in the order of return, to OnBufferDone; runs on the
    // notification thread.
    void ProcessDoneBuffers();
    // A returned buffer: taken out of the queue, handed to the handlers when it holds sound,
    // and queued again while capturing.
    virtual void OnBufferDone(std::size_t index);
    virtual void Deliver(const WaveBuffer& buffer);
    // MM_WIM_DATA: the buffer of lParam is done.
    void OnNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Pipeline;
    // One buffer of the block.
    struct WaveHeader {
        std::size_t offset = 0;
        std::size_t length = 0;
        std::size_t bytesRecorded = 0;
        bool prepared = false;
        bool done = false;
        // The order of return: the handlers take the buffers in the order they were filled.
        std::uint64_t returnedAs = 0;
        // Being handed to the handlers: out of the queue until they are done with it.
        bool handing = false;
    };
    // The state lock is held for these.
    bool PrepareHeader(std::size_t index);
    bool UnprepareHeader(std::size_t index);
    bool AnyPrepared() const;
    // The returned buffer returned first; false when none is waiting.
    bool FirstReturned(std::size_t& index) const;
    // Marks the buffer returned; with window notification posts it to the hidden window, in
    // the order of return.
    void ReturnBuffer(std::size_t index);
    // Has the returned buffers handed on: wakes the notification thread (window notification
    // posted them already).
    void NotifyReturned();
    // Takes the hidden window's waiting messages when it belongs to the calling thread.
    void TakeNotifyMessages();
    void Take(const std::uint8_t* data, std::size_t size);

    std::vector<WaveInputDevice> devices;
    int bufferCount = 10;
    int framesPerBuffer = 4096;
    std::unique_ptr<Pipeline> pipeline;

    // What the capture and notification threads share with the owner.
    mutable std::mutex lock;
    bool capturing = false;
    std::uint64_t startMs = 0;
    std::vector<std::uint8_t> block;
    std::vector<WaveHeader> headers;
    std::deque<std::size_t> queue;
    std::uint64_t returns = 0;

    std::mutex handlerLock;
    bool delivering = false;
    std::vector<std::pair<int, Handler>> handlers;
    int nextHandler = 1;
};

} // namespace plat
