#include "platform/media/waveindevice.h"

#include "platform/media/gstsupport.h"

#include <gst/app/gstappsink.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace plat {

namespace {

std::uint64_t NowMs() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// A device property that may stand unquoted in a pipeline description.
bool IsPlainValue(const std::string& value) {
    return !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
        return g_ascii_isalnum(c) || std::string_view("._:,-/@").find(c) != std::string::npos;
    });
}

// The source description of a listed device: its element and its device property.
std::string SourceOf(GstDevice* device) {
    GstElement* element = gst_device_create_element(device, nullptr);
    if (element == nullptr)
        return {};
    std::string source;
    GstElementFactory* factory = gst_element_get_factory(element);
    gchar* id = nullptr;
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(element), "device") != nullptr)
        g_object_get(element, "device", &id, nullptr);
    if (factory != nullptr && id != nullptr && IsPlainValue(id))
        source = std::string(gst_plugin_feature_get_name(factory)) + " device=" + id;
    g_free(id);
    gst_object_unref(element);
    return source;
}

// How long Reset waits for the returned buffers: a check every 50 ms, 20 times.
constexpr int kResetRounds = 20;
constexpr int kResetPollMs = 50;

const char* SampleFormat(int bits) {
    return bits == 16 ? "S16LE" : bits == 8 ? "U8" : nullptr;
}

} // namespace

std::vector<WaveInputDevice> SystemWaveInputDevices() {
    std::vector<WaveInputDevice> devices{{kWaveMapper, "autoaudiosrc"}};
    std::string error;
    if (!gst::Init(error))
        return devices;
    GstDeviceMonitor* monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, "Audio/Source", nullptr);
    if (gst_device_monitor_start(monitor)) {
        GList* found = gst_device_monitor_get_devices(monitor);
        for (GList* item = found; item != nullptr; item = item->next) {
            GstDevice* device = GST_DEVICE(item->data);
            gchar* shown = gst_device_get_display_name(device);
            const std::string source = SourceOf(device);
            if (!source.empty())
                devices.push_back({shown, source});
            g_free(shown);
        }
        g_list_free_full(found, gst_object_unref);
        gst_device_monitor_stop(monitor);
    }
    gst_object_unref(monitor);
    return devices;
}

struct WaveInDevice::Pipeline {
    GstElement* bin = nullptr;

    ~Pipeline() {
        if (bin != nullptr) {
            gst_element_set_state(bin, GST_STATE_NULL);
            gst_object_unref(bin);
        }
    }
};

WaveInDevice::WaveInDevice(std::vector<WaveInputDevice> devices) : devices(std::move(devices)) {}

WaveInDevice::~WaveInDevice() {
    Close();
}

bool WaveInDevice::OpenByName(const char* wanted, const WaveFormat* with, WaveNotify how) {
    Close();
    const std::string target = wanted != nullptr ? wanted : kWaveMapper;
    // The default input answers to its own name before any listed device of that name.
    for (std::size_t i = 0; i < devices.size(); ++i) {
        if (devices[i].name == target)
            return OpenById(devices[i].name == kWaveMapper && i == 0 ? -1 : static_cast<int>(i),
                            with, how);
    }
    return false;
}

bool WaveInDevice::OpenById(int id, const WaveFormat* with, WaveNotify how) {
    Close();
    const std::size_t index = id < 0 ? 0 : static_cast<std::size_t>(id);
    WaveFormat wanted;
    if (with != nullptr)
        wanted = *with;
    else
        SetFormat(wanted, kDefaultSamplesPerSecond, kDefaultBitsPerSample, kDefaultChannels);
    const char* sampleFormat = SampleFormat(wanted.bitsPerSample);
    std::string error;
    if (index >= devices.size() || sampleFormat == nullptr || wanted.channels < 1 ||
        wanted.samplesPerSecond < 1 || framesPerBuffer < 1 || bufferCount < 1 || !gst::Init(error))
        return false;
    const std::string description =
        devices[index].source +
        " ! audioconvert ! audioresample ! audio/x-raw,format=" + sampleFormat +
        ",layout=interleaved,rate=" + std::to_string(wanted.samplesPerSecond) +
        ",channels=" + std::to_string(wanted.channels) + " ! appsink name=out sync=false";
    GError* failure = nullptr;
    auto next = std::make_unique<Pipeline>();
    next->bin = gst_parse_launch(description.c_str(), &failure);
    if (failure != nullptr) {
        g_error_free(failure);
        return false;
    }
    GstElement* sink = gst_bin_get_by_name(GST_BIN(next->bin), "out");
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = [](GstAppSink* from, gpointer self) {
        GstSample* sample = gst_app_sink_pull_sample(from);
        if (sample == nullptr)
            return GST_FLOW_OK;
        GstMapInfo map;
        GstBuffer* data = gst_sample_get_buffer(sample);
        if (data != nullptr && gst_buffer_map(data, &map, GST_MAP_READ)) {
            static_cast<WaveInDevice*>(self)->Take(map.data, map.size);
            gst_buffer_unmap(data, &map);
        }
        gst_sample_unref(sample);
        return GST_FLOW_OK;
    };
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, this, nullptr);
    gst_object_unref(sink);
    {
        std::lock_guard<std::mutex> guard(lock);
        format = wanted;
        const std::size_t length = static_cast<std::size_t>(format.BlockAlign()) *
                                   static_cast<std::size_t>(framesPerBuffer);
        block.assign(length * static_cast<std::size_t>(bufferCount), 0);
        headers.assign(static_cast<std::size_t>(bufferCount), WaveHeader{});
        for (std::size_t i = 0; i < headers.size(); ++i) {
            headers[i].offset = i * length;
            headers[i].length = length;
        }
        queue.clear();
        capturing = false;
        notify = how;
    }
    // The hidden window belongs to the opening thread, which hands the buffers on as it takes
    // the window's messages.
    const bool notifying = how == WaveNotify::kWindow
                               ? CreateNotifyWindow()
                               : StartNotifyThread([this] { ProcessDoneBuffers(); });
    if (!notifying)
        return false;
    // A live source runs without prerolling; a device that fails says so at once.
    if (gst_element_set_state(next->bin, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE ||
        gst::TakeError(next->bin, error)) {
        next.reset();
        StopNotify();
        return false;
    }
    pipeline = std::move(next);
    name = devices[index].name;
    open = true;
    {
        // A device closed and opened again hands its buffers on as before.
        std::lock_guard<std::mutex> guard(handlerLock);
        delivering = true;
    }
    OnOpen();
    return true;
}

bool WaveInDevice::Start() {
    if (!IsOpen())
        return false;
    std::lock_guard<std::mutex> guard(lock);
    if (capturing)
        return true;
    for (std::size_t i = 0; i < headers.size(); ++i) {
        if (!headers[i].prepared && !headers[i].handing) {
            PrepareHeader(i);
            queue.push_back(i);
        }
    }
    startMs = NowMs();
    capturing = true;
    return true;
}

bool WaveInDevice::Stop() {
    if (!IsOpen())
        return false;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!capturing)
            return true;
        capturing = false;
        // The part-filled buffer comes back with what it holds; empty ones stay queued.
        if (!queue.empty() && headers[queue.front()].bytesRecorded > 0) {
            ReturnBuffer(queue.front());
            queue.pop_front();
        }
        startMs = 0;
    }
    NotifyReturned();
    return true;
}

bool WaveInDevice::Reset() {
    if (!Stop())
        return false;
    {
        std::lock_guard<std::mutex> guard(lock);
        for (std::size_t index : queue)
            ReturnBuffer(index);
        queue.clear();
    }
    NotifyReturned();
    // The notification thread, or the hidden window's thread, takes the returned buffers back.
    for (int round = 0;; ++round) {
        TakeNotifyMessages();
        {
            std::lock_guard<std::mutex> guard(lock);
            if (!AnyPrepared())
                return true;
        }
        if (round == kResetRounds)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(kResetPollMs));
    }
}

bool WaveInDevice::Close() {
    if (!IsOpen())
        return false;
    Reset();
    OnClose();
    // Ending the pipeline waits for its capture thread.
    pipeline.reset();
    {
        std::lock_guard<std::mutex> guard(lock);
        for (std::size_t i = 0; i < headers.size(); ++i)
            UnprepareHeader(i);
        queue.clear();
    }
    {
        std::lock_guard<std::mutex> guard(handlerLock);
        delivering = false;
    }
    // Ending the notification thread waits for its handlers, so none runs after this.
    return WaveDevice::Close();
}

std::uint32_t WaveInDevice::SendDeviceMessage(std::uint32_t, std::uintptr_t, std::uintptr_t) {
    return IsOpen() ? kMessageNotSupported : 0;
}

bool WaveInDevice::IsCapturing() const {
    std::lock_guard<std::mutex> guard(lock);
    return capturing;
}

int WaveInDevice::AddHandler(Handler handler) {
    std::lock_guard<std::mutex> guard(handlerLock);
    handlers.emplace_back(nextHandler, std::move(handler));
    return nextHandler++;
}

void WaveInDevice::RemoveHandler(int id) {
    std::lock_guard<std::mutex> guard(handlerLock);
    handlers.erase(std::remove_if(handlers.begin(), handlers.end(),
                                  [id](const auto& entry) { return entry.first == id; }),
                   handlers.end());
}

bool WaveInDevice::PrepareHeader(std::size_t index) {
    if (index >= headers.size())
        return false;
    headers[index].bytesRecorded = 0;
    headers[index].done = false;
    headers[index].prepared = true;
    return true;
}

bool WaveInDevice::UnprepareHeader(std::size_t index) {
    if (index >= headers.size())
        return false;
    headers[index].prepared = false;
    headers[index].done = false;
    return true;
}

bool WaveInDevice::AnyPrepared() const {
    return std::any_of(headers.begin(), headers.end(),
                       [](const WaveHeader& header) { return header.prepared; });
}

void WaveInDevice::ReturnBuffer(std::size_t index) {
    headers[index].done = true;
    headers[index].returnedAs = ++returns;
    // Posted under the state lock, so that the window takes the buffers in the order of return.
    if (notify == WaveNotify::kWindow)
        PostNotify(MM_WIM_DATA, 0, static_cast<LPARAM>(index));
}

void WaveInDevice::NotifyReturned() {
    if (notify == WaveNotify::kEvent)
        SignalNotify();
}

void WaveInDevice::TakeNotifyMessages() {
    HWND window = GetNotifyWindow();
    if (window == nullptr || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId())
        return;
    MSG message;
    while (PeekMessage(&message, window, MM_WIM_DATA, MM_WIM_DATA, PM_REMOVE))
        DispatchMessage(&message);
}

void WaveInDevice::OnNotifyMessage(UINT message, WPARAM, LPARAM lParam) {
    if (message == MM_WIM_DATA && lParam >= 0)
        OnBufferDone(static_cast<std::size_t>(lParam));
}

bool WaveInDevice::FirstReturned(std::size_t& index) const {
    bool found = false;
    for (std::size_t i = 0; i < headers.size(); ++i) {
        if (headers[i].prepared && headers[i].done &&
            (!found || headers[i].returnedAs < headers[index].returnedAs)) {
            index = i;
            found = true;
        }
    }
    return found;
}

void WaveInDevice::Take(const std::uint8_t* data, std::size_t size) {
    bool returned = false;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!capturing)
            return;
        // Sound for which no buffer is queued is lost, as on a sound card.
        while (size > 0 && !queue.empty()) {
            WaveHeader& header = headers[queue.front()];
            const std::size_t part = std::min(size, header.length - header.bytesRecorded);
            std::copy(data, data + part,
                      block.begin() +
                          static_cast<std::ptrdiff_t>(header.offset + header.bytesRecorded));
            header.bytesRecorded += part;
            data += part;
            size -= part;
            if (header.bytesRecorded == header.length) {
                ReturnBuffer(queue.front());
                queue.pop_front();
                returned = true;
            }
        }
    }
    if (returned)
        NotifyReturned();
}

void WaveInDevice::ProcessDoneBuffers() {
    for (;;) {
        std::size_t index = 0;
        {
            std::lock_guard<std::mutex> guard(lock);
            if (!FirstReturned(index))
                return;
        }
        OnBufferDone(index);
    }
}

void WaveInDevice::OnBufferDone(std::size_t index) {
    std::size_t bytes = 0;
    std::uint32_t captureTime = 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (index >= headers.size() || !headers[index].prepared || !headers[index].done)
            return;
        UnprepareHeader(index);
        // A buffer returned while stopped stays out of the queue until Start.
        if (!capturing)
            return;
        bytes = headers[index].bytesRecorded;
        headers[index].handing = true;
        const std::uint64_t span = static_cast<std::uint64_t>(bytes) * 1000 /
                                   static_cast<std::uint64_t>(format.AverageBytesPerSecond());
        // A first buffer may come filled sooner than its length after the start: it starts
        // at 0.
        const std::uint64_t since = NowMs() - startMs;
        captureTime = static_cast<std::uint32_t>(since > span ? since - span : 0);
    }
    // Out of the queue, the buffer's bytes are the notification thread's alone.
    if (bytes > 0)
        Deliver(WaveBuffer(block.data() + headers[index].offset, bytes, captureTime));
    std::lock_guard<std::mutex> guard(lock);
    headers[index].handing = false;
    if (capturing) {
        PrepareHeader(index);
        queue.push_back(index);
    }
}

void WaveInDevice::Deliver(const WaveBuffer& buffer) {
    std::lock_guard<std::mutex> guard(handlerLock);
    if (!delivering)
        return;
    for (const auto& entry : handlers) {
        try {
            entry.second(buffer);
        } catch (...) {
            // A failing handler does not stop the capture or the other handlers.
        }
    }
}

} // namespace plat
