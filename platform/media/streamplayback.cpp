#include "platform/media/streamplayback.h"

#include "platform/media/gstsupport.h"

#include <gst/app/gstappsink.h>

namespace plat {

namespace {

constexpr const char* kStreamScheme = "rtsp://";
// The pictures of the stream: any codec the host sends, as BGR frames; late frames dropped.
constexpr const char* kStreamPipeline =
    "rtspsrc name=src latency=100 ! decodebin ! videoconvert ! video/x-raw,format=BGR ! "
    "appsink name=frames sync=false max-buffers=1 drop=true";

} // namespace

struct StreamPlayback::Pipeline {
    GstElement* bin = nullptr;
    ~Pipeline() {
        if (bin != nullptr) {
            gst_element_set_state(bin, GST_STATE_NULL);
            gst_object_unref(bin);
        }
    }
};

StreamPlayback::StreamPlayback() = default;

StreamPlayback::~StreamPlayback() {
    Stop();
}

bool StreamPlayback::IsStreamAddress(const std::string& text) {
    const std::size_t length = std::char_traits<char>::length(kStreamScheme);
    if (text.size() <= length)
        return false;
    for (std::size_t i = 0; i < length; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != kStreamScheme[i])
            return false;
    return text.find_first_of(" \t\r\n!") == std::string::npos && text[length] != '/';
}

bool StreamPlayback::Play(const std::string& address, std::string& error) {
    Stop();
    if (!IsStreamAddress(address)) {
        error = "not a stream address";
        return false;
    }
    if (!gst::Init(error))
        return false;
    GError* failure = nullptr;
    auto next = std::make_unique<Pipeline>();
    next->bin = gst_parse_launch(kStreamPipeline, &failure);
    if (failure != nullptr) {
        error = failure->message;
        g_error_free(failure);
        return false;
    }
    GstElement* source = gst_bin_get_by_name(GST_BIN(next->bin), "src");
    g_object_set(source, "location", address.c_str(), nullptr);
    gst_object_unref(source);
    GstElement* frames = gst_bin_get_by_name(GST_BIN(next->bin), "frames");
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = [](GstAppSink* from, gpointer self) {
        if (GstSample* sample = gst_app_sink_pull_sample(from)) {
            MediaFrame frame;
            if (gst::CopyVideoFrame(sample, frame))
                static_cast<StreamPlayback*>(self)->TakeFrame(frame);
            gst_sample_unref(sample);
        }
        return GST_FLOW_OK;
    };
    gst_app_sink_set_callbacks(GST_APP_SINK(frames), &callbacks, this, nullptr);
    gst_object_unref(frames);
    if (gst_element_set_state(next->bin, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        if (!gst::TakeError(next->bin, error))
            error = "the stream does not play";
        return false;
    }
    pipeline = std::move(next);
    lastError.clear();
    return true;
}

void StreamPlayback::Stop() {
    pipeline.reset();
    std::lock_guard<std::mutex> guard(lock);
    hasFrame = false;
}

bool StreamPlayback::IsFinished() {
    if (!pipeline)
        return true;
    if (gst::TakeError(pipeline->bin, lastError))
        return true;
    GstBus* bus = gst_element_get_bus(pipeline->bin);
    GstMessage* end = gst_bus_pop_filtered(bus, GST_MESSAGE_EOS);
    gst_object_unref(bus);
    if (end == nullptr)
        return false;
    gst_message_unref(end);
    return true;
}

void StreamPlayback::TakeFrame(const MediaFrame& frame) {
    std::lock_guard<std::mutex> guard(lock);
    latest = frame;
    hasFrame = true;
}

bool StreamPlayback::GetLatestFrame(MediaFrame& frame) const {
    std::lock_guard<std::mutex> guard(lock);
    if (!hasFrame)
        return false;
    frame = latest;
    return true;
}

} // namespace plat
