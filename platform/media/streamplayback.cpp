#include "platform/media/streamplayback.h"

#include "platform/media/gstsupport.h"

#include <gst/app/gstappsink.h>

#include <algorithm>
#include <cstdlib>

namespace plat {

namespace {

constexpr const char* kStreamScheme = "rtsp://";
// The pictures of the stream: any codec the host sends, as BGR frames; late frames dropped.
// A broadcast's script stream (KLV) goes to its own sink; rtspsrc's streams are linked as
// they appear. The sound's decoder and output are added when a sound stream appears, so that
// a stream without sound leaves nothing waiting for its first buffer.
constexpr const char* kStreamPipeline =
    "rtspsrc name=src latency=100 decodebin name=pictures ! videoconvert ! "
    "video/x-raw,format=BGR ! appsink name=frames sync=false max-buffers=1 drop=true "
    "rtpklvdepay name=script ! appsink name=cues sync=false async=false";
// The decoded sound's way to the output: behind a queue of its own, so that the output never
// holds up the pictures, converted to the samples its level is measured on ("heard").
constexpr const char* kSoundBranch = "queue ! audioconvert ! audioresample ! capsfilter "
                                     "name=heard caps=audio/x-raw,format=S16LE,layout=interleaved"
                                     " ! ";
// rtspsrc's name of a KLV stream's encoding.
constexpr const char* kCueEncoding = "SMPTE336M";

enum class StreamKind { Pictures, Script, Sound };

StreamKind KindOf(GstPad* pad) {
    GstCaps* caps = gst_pad_get_current_caps(pad);
    if (caps == nullptr)
        caps = gst_pad_query_caps(pad, nullptr);
    const GstStructure* kind = gst_caps_get_structure(caps, 0);
    const char* encoding = kind ? gst_structure_get_string(kind, "encoding-name") : nullptr;
    const char* media = kind ? gst_structure_get_string(kind, "media") : nullptr;
    StreamKind found = StreamKind::Pictures;
    if (encoding != nullptr && g_ascii_strcasecmp(encoding, kCueEncoding) == 0)
        found = StreamKind::Script;
    else if (media != nullptr && g_ascii_strcasecmp(media, "audio") == 0)
        found = StreamKind::Sound;
    gst_caps_unref(caps);
    return found;
}

// Links the pad to the sink pad of the element of that name in the bin, unless that one is
// linked already (a second stream of a kind stays unlinked).
void LinkToElement(GstPad* pad, GstBin* bin, const char* name) {
    GstElement* target = gst_bin_get_by_name(bin, name);
    if (target == nullptr)
        return;
    GstPad* sink = gst_element_get_static_pad(target, "sink");
    if (sink != nullptr && !gst_pad_is_linked(sink))
        gst_pad_link(pad, sink);
    if (sink != nullptr)
        gst_object_unref(sink);
    gst_object_unref(target);
}

// The loudest sample of a buffer of 16-bit samples, 0 to 1.
double PeakOf(GstBuffer* buffer) {
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return 0;
    int loudest = 0;
    for (std::size_t at = 0; at + 1 < map.size; at += 2) {
        const auto sample = static_cast<std::int16_t>(map.data[at] | (map.data[at + 1] << 8));
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    }
    gst_buffer_unmap(buffer, &map);
    return std::min(1.0, loudest / 32767.0);
}

} // namespace

struct StreamPlayback::Pipeline {
    GstElement* bin = nullptr;
    StreamPlayback* owner = nullptr;
    std::string audioOutput;

    ~Pipeline() {
        if (bin != nullptr) {
            gst_element_set_state(bin, GST_STATE_NULL);
            gst_object_unref(bin);
        }
    }

    // Links a stream of rtspsrc to the script depayloader when it carries KLV, to the sound's
    // decoder when it carries sound, else to the pictures' decoder.
    static void OnStream(GstElement*, GstPad* pad, gpointer self) {
        auto* pipeline = static_cast<Pipeline*>(self);
        switch (KindOf(pad)) {
        case StreamKind::Script:
            LinkToElement(pad, GST_BIN(pipeline->bin), "script");
            break;
        case StreamKind::Sound:
            pipeline->AddSoundDecoder(pad);
            break;
        case StreamKind::Pictures:
            LinkToElement(pad, GST_BIN(pipeline->bin), "pictures");
            break;
        }
    }

    // The sound's decoder, made and started for the first sound stream.
    void AddSoundDecoder(GstPad* pad) {
        if (GstElement* made = gst_bin_get_by_name(GST_BIN(bin), "sound")) {
            gst_object_unref(made);
            return;
        }
        GstElement* decoder = gst_element_factory_make("decodebin", "sound");
        if (decoder == nullptr)
            return;
        g_signal_connect(decoder, "pad-added", G_CALLBACK(&Pipeline::OnDecodedSound), this);
        gst_bin_add(GST_BIN(bin), decoder);
        gst_element_sync_state_with_parent(decoder);
        LinkToElement(pad, GST_BIN(bin), "sound");
    }

    // The decoded sound's branch into the audio output, made and started when the sound's
    // decoder exposes it; a second one gets none.
    static void OnDecodedSound(GstElement*, GstPad* pad, gpointer self) {
        auto* pipeline = static_cast<Pipeline*>(self);
        GstBin* bin = GST_BIN(pipeline->bin);
        if (GstElement* made = gst_bin_get_by_name(bin, "heard")) {
            gst_object_unref(made);
            return;
        }
        GError* failure = nullptr;
        GstElement* branch = gst_parse_bin_from_description(
            (std::string(kSoundBranch) + pipeline->audioOutput).c_str(), TRUE, &failure);
        if (failure != nullptr) {
            g_error_free(failure);
            if (branch != nullptr)
                gst_object_unref(branch);
            return;
        }
        gst_bin_add(bin, branch);
        if (GstElement* heard = gst_bin_get_by_name(GST_BIN(branch), "heard")) {
            GstPad* measured = gst_element_get_static_pad(heard, "src");
            gst_pad_add_probe(measured, GST_PAD_PROBE_TYPE_BUFFER, &Pipeline::OnSound, pipeline,
                              nullptr);
            gst_object_unref(measured);
            gst_object_unref(heard);
        }
        gst_element_sync_state_with_parent(branch);
        if (GstPad* sink = gst_element_get_static_pad(branch, "sink")) {
            gst_pad_link(pad, sink);
            gst_object_unref(sink);
        }
    }

    static GstPadProbeReturn OnSound(GstPad*, GstPadProbeInfo* info, gpointer self) {
        if (GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info))
            static_cast<Pipeline*>(self)->owner->TakeSoundLevel(PeakOf(buffer));
        return GST_PAD_PROBE_OK;
    }
};

StreamPlayback::StreamPlayback(std::string audioOutput) : audioOutput(std::move(audioOutput)) {}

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
    next->owner = this;
    next->audioOutput = audioOutput;
    next->bin = gst_parse_launch(kStreamPipeline, &failure);
    if (failure != nullptr) {
        error = failure->message;
        g_error_free(failure);
        return false;
    }
    GstElement* source = gst_bin_get_by_name(GST_BIN(next->bin), "src");
    g_object_set(source, "location", address.c_str(), nullptr);
    g_signal_connect(source, "pad-added", G_CALLBACK(&Pipeline::OnStream), next.get());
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
    soundLevel = 0;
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

void StreamPlayback::TakeSoundLevel(double level) {
    std::lock_guard<std::mutex> guard(lock);
    soundLevel = level;
}

double StreamPlayback::GetSoundLevel() const {
    std::lock_guard<std::mutex> guard(lock);
    return soundLevel;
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
