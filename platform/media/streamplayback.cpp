#include "platform/media/streamplayback.h"

#include "platform/media/gstsupport.h"

#include <gst/app/gstappsink.h>

namespace plat {

namespace {

constexpr const char* kStreamScheme = "rtsp://";
// The pictures of the stream: any codec the host sends, as BGR frames; late frames dropped.
// A broadcast's script stream (KLV) goes to its own sink; rtspsrc's streams are linked as
// they appear.
constexpr const char* kStreamPipeline =
    "rtspsrc name=src latency=100 decodebin name=pictures ! videoconvert ! "
    "video/x-raw,format=BGR ! appsink name=frames sync=false max-buffers=1 drop=true "
    "rtpklvdepay name=script ! appsink name=cues sync=false async=false";
// rtspsrc's name of a KLV stream's encoding.
constexpr const char* kCueEncoding = "SMPTE336M";

// Links a stream of rtspsrc to the script depayloader when it carries KLV, else to the
// pictures' decoder; a second stream of a kind finds its target linked and stays unlinked.
void LinkStream(GstElement*, GstPad* pad, gpointer pipeline) {
    GstCaps* caps = gst_pad_get_current_caps(pad);
    if (caps == nullptr)
        caps = gst_pad_query_caps(pad, nullptr);
    const GstStructure* kind = gst_caps_get_structure(caps, 0);
    const char* encoding = kind ? gst_structure_get_string(kind, "encoding-name") : nullptr;
    const bool script = encoding != nullptr && g_ascii_strcasecmp(encoding, kCueEncoding) == 0;
    gst_caps_unref(caps);
    GstElement* target = gst_bin_get_by_name(GST_BIN(pipeline), script ? "script" : "pictures");
    if (target == nullptr)
        return;
    GstPad* sink = gst_element_get_static_pad(target, "sink");
    if (sink != nullptr && !gst_pad_is_linked(sink))
        gst_pad_link(pad, sink);
    if (sink != nullptr)
        gst_object_unref(sink);
    gst_object_unref(target);
}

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
    g_signal_connect(source, "pad-added", G_CALLBACK(&LinkStream), next->bin);
    gst_object_unref(source);
    GstElement* script = gst_bin_get_by_name(GST_BIN(next->bin), "cues");
    GstAppSinkCallbacks scriptCallbacks{};
    scriptCallbacks.new_sample = [](GstAppSink* from, gpointer self) {
        if (GstSample* sample = gst_app_sink_pull_sample(from)) {
            GstMapInfo map;
            GstBuffer* buffer = gst_sample_get_buffer(sample);
            if (buffer != nullptr && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
                static_cast<StreamPlayback*>(self)->TakeCuePacket(map.data, map.size);
                gst_buffer_unmap(buffer, &map);
            }
            gst_sample_unref(sample);
        }
        return GST_FLOW_OK;
    };
    gst_app_sink_set_callbacks(GST_APP_SINK(script), &scriptCallbacks, this, nullptr);
    gst_object_unref(script);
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
    cues.clear();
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

void StreamPlayback::TakeCuePacket(const std::uint8_t* packet, std::size_t size) {
    std::string text;
    MediaScriptCue cue;
    if (!UnpackScriptCuePacket(packet, size, text) || !ParseScriptCue(text, cue))
        return;
    std::lock_guard<std::mutex> guard(lock);
    if (cues.size() >= kMaxWaitingCues)
        cues.pop_front();
    cues.push_back(std::move(cue));
}

std::vector<MediaScriptCue> StreamPlayback::TakeScriptCues() {
    std::lock_guard<std::mutex> guard(lock);
    std::vector<MediaScriptCue> taken(std::make_move_iterator(cues.begin()),
                                      std::make_move_iterator(cues.end()));
    cues.clear();
    return taken;
}

bool StreamPlayback::GetLatestFrame(MediaFrame& frame) const {
    std::lock_guard<std::mutex> guard(lock);
    if (!hasFrame)
        return false;
    frame = latest;
    return true;
}

} // namespace plat
