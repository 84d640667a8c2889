#include "platform/media/mediarecording.h"

#include "platform/media/gstsupport.h"
#include "platform/media/mediascriptcue.h"
#include "platform/media/streamplayback.h"

#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>

#include <mutex>
#include <utility>
#include <vector>

namespace plat {

namespace {

// How long a script cue shows in a player that displays the text track.
constexpr GstClockTime kCueDuration = 100 * GST_MSECOND;
// Ceilings for starting and for finishing the file.
constexpr GstClockTime kStartCeiling = 20 * GST_SECOND;
constexpr GstClockTime kFinishCeiling = 60 * GST_SECOND;
// The encoded pictures waiting for the media host at most (older ones go first), and how
// long a media host may take to answer, in microseconds.
constexpr guint64 kPublishQueueBytes = 4 * 1024 * 1024;
constexpr guint64 kPublishAnswerMicroseconds = 5 * 1000 * 1000;
// How long the script stream may stay without a buffer before it is marked quiet, in running
// time: the latency it adds to the muxed file.
constexpr GstClockTime kScriptQuietMark = 200 * GST_MSECOND;
// A published stream of encoded samples, stamped as they are pushed; when the host is slow,
// the oldest go first.
constexpr const char* kPublishedFeed = "appsrc name=feed is-live=true format=time "
                                       "do-timestamp=true leaky-type=downstream ! queue";
// The published script stream: one KLV packet a command, stamped as it is pushed.
constexpr const char* kPublishedCues =
    "appsrc name=cues is-live=true format=time do-timestamp=true "
    "caps=meta/x-klv,parsed=true ! queue";

std::string Describe(const MediaSources& sources) {
    std::string text;
    const int keyFrames = std::max(1, sources.keyFrameDistance * sources.frameRate);
    if (!sources.video.empty()) {
        text += sources.video + " ! videoconvert ! videoscale ! videorate ! video/x-raw,width=" +
                std::to_string(sources.width) + ",height=" + std::to_string(sources.height) +
                ",framerate=" + std::to_string(sources.frameRate) + "/1";
        if (sources.preview) {
            // The pictures also go to the preview, late ones dropped.
            text += " ! tee name=raw raw. ! queue leaky=downstream max-size-buffers=2 ! "
                    "videoconvert ! video/x-raw,format=BGR ! appsink name=preview sync=false "
                    "max-buffers=1 drop=true raw.";
        }
        text += " ! queue ! vp8enc deadline=1 cpu-used=8 keyframe-max-dist=" +
                std::to_string(keyFrames);
        if (!sources.publishAddress.empty()) {
            // The encoded pictures also go to the publishing pipeline, never holding up the
            // file.
            text += " ! tee name=encoded ! queue ! mux.video_0 encoded. ! queue leaky=downstream "
                    "! appsink name=published sync=false async=false ";
        } else {
            text += " ! queue ! mux.video_0 ";
        }
    }
    if (!sources.audio.empty()) {
        text += sources.audio + " ! audioconvert ! audioresample ! ";
        if (!sources.publishAddress.empty()) {
            // The sound also goes to the publishing pipeline, in a codec of live streams,
            // never holding up the file.
            text += "tee name=sound ! queue ! vorbisenc ! queue ! mux.audio_0 sound. ! "
                    "queue leaky=downstream ! audioconvert ! audioresample ! opusenc ! "
                    "appsink name=publishedsound sync=false async=false ";
        } else {
            text += "queue ! vorbisenc ! queue ! mux.audio_0 ";
        }
    }
    text += "appsrc name=script is-live=true format=time do-timestamp=false "
            "caps=text/x-raw,format=utf8 ! queue ! mux.subtitle_0 "
            "matroskamux name=mux ! filesink name=sink async=false";
    return text;
}

} // namespace

// One encoded stream passed on to the publishing: an application source that takes copies of
// the recording's samples, stamped anew when they are pushed.
struct PublishedFeed {
    GstElement* source = nullptr;
    bool capsSet = false;

    ~PublishedFeed() {
        if (source != nullptr)
            gst_object_unref(source);
    }
    void Push(GstSample* sample) {
        if (source == nullptr)
            return;
        if (!capsSet) {
            gst_app_src_set_caps(GST_APP_SRC(source), gst_sample_get_caps(sample));
            capsSet = true;
        }
        GstBuffer* buffer = gst_buffer_copy(gst_sample_get_buffer(sample));
        GST_BUFFER_PTS(buffer) = GST_CLOCK_TIME_NONE;
        GST_BUFFER_DTS(buffer) = GST_CLOCK_TIME_NONE;
        gst_app_src_push_buffer(GST_APP_SRC(source), buffer);
    }
};

// The pipeline that passes the encoded pictures, the script commands and the encoded sound
// on to the media host: application sources fed by the recording, in that order, and
// rtspclientsink recording them to the publishing point.
struct MediaRecording::Publishing {
    GstElement* bin = nullptr;
    PublishedFeed pictures;
    PublishedFeed sound;
    GstElement* cues = nullptr;

    ~Publishing() {
        if (cues != nullptr)
            gst_object_unref(cues);
        if (bin != nullptr) {
            gst_element_set_state(bin, GST_STATE_NULL);
            gst_object_unref(bin);
        }
    }

    // The cue text as one packet of the script stream, stamped by the source.
    bool PushCue(std::string_view text) {
        std::vector<std::uint8_t> packet;
        if (!PackScriptCuePacket(text, packet))
            return false;
        GstBuffer* buffer = gst_buffer_new_allocate(nullptr, packet.size(), nullptr);
        gst_buffer_fill(buffer, 0, packet.data(), packet.size());
        return gst_app_src_push_buffer(GST_APP_SRC(cues), buffer) == GST_FLOW_OK;
    }

    // Adds a branch of the description, linked to the next stream of the publishing sink;
    // its source of the name, referenced, or null when the branch cannot be made.
    GstElement* AddStream(GstElement* publish, const char* description, const char* name,
                          std::string& error) {
        GError* failure = nullptr;
        GstElement* branch = gst_parse_bin_from_description(description, TRUE, &failure);
        if (failure != nullptr) {
            error = failure->message;
            g_error_free(failure);
            if (branch != nullptr)
                gst_object_unref(branch);
            return nullptr;
        }
        gst_bin_add(GST_BIN(bin), branch);
        if (!gst_element_link(branch, publish)) {
            error = "a stream cannot be published";
            return nullptr;
        }
        return gst_bin_get_by_name(GST_BIN(branch), name);
    }
};

struct MediaRecording::Pipeline {
    GstElement* bin = nullptr;
    GstElement* script = nullptr;
    std::mutex sending;
    // Guards the publishing, which the recording's streaming thread feeds.
    std::mutex publishLock;
    std::unique_ptr<Publishing> publishing;
    // The time of the script stream's latest buffer, a command's or a gap's; under sending.
    GstClockTime scriptStamp = GST_CLOCK_TIME_NONE;

    ~Pipeline() {
        if (script != nullptr)
            gst_object_unref(script);
        if (bin != nullptr) {
            gst_element_set_state(bin, GST_STATE_NULL);
            gst_object_unref(bin);
        }
        std::lock_guard<std::mutex> hold(publishLock);
        publishing.reset();
    }

    static GstFlowReturn OnEncoded(GstAppSink* sink, gpointer self) {
        GstSample* sample = gst_app_sink_pull_sample(sink);
        if (sample == nullptr)
            return GST_FLOW_OK;
        auto* pipeline = static_cast<Pipeline*>(self);
        {
            std::lock_guard<std::mutex> hold(pipeline->publishLock);
            if (pipeline->publishing)
                pipeline->publishing->pictures.Push(sample);
        }
        gst_sample_unref(sample);
        return GST_FLOW_OK;
    }

    static GstFlowReturn OnEncodedSound(GstAppSink* sink, gpointer self) {
        GstSample* sample = gst_app_sink_pull_sample(sink);
        if (sample == nullptr)
            return GST_FLOW_OK;
        auto* pipeline = static_cast<Pipeline*>(self);
        {
            std::lock_guard<std::mutex> hold(pipeline->publishLock);
            if (pipeline->publishing)
                pipeline->publishing->sound.Push(sample);
        }
        gst_sample_unref(sample);
        return GST_FLOW_OK;
    }

    // Marks the script stream as quiet, with an empty gap buffer that readers of the script
    // pass over, whenever a picture (or, without pictures, a sound) queued for the muxer comes
    // kScriptQuietMark after the stream's latest buffer: the muxer waits for a buffer of every
    // stream, and it drops gap events.
    static GstPadProbeReturn OnMuxed(GstPad*, GstPadProbeInfo* info, gpointer self) {
        GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
        auto* pipeline = static_cast<Pipeline*>(self);
        const GstClockTime at = buffer != nullptr ? GST_BUFFER_PTS(buffer) : GST_CLOCK_TIME_NONE;
        if (!GST_CLOCK_TIME_IS_VALID(at))
            return GST_PAD_PROBE_OK;
        std::lock_guard<std::mutex> hold(pipeline->sending);
        if (GST_CLOCK_TIME_IS_VALID(pipeline->scriptStamp) &&
            at < pipeline->scriptStamp + kScriptQuietMark)
            return GST_PAD_PROBE_OK;
        pipeline->PushScript(gst_buffer_new(), at, GST_BUFFER_FLAG_GAP);
        return GST_PAD_PROBE_OK;
    }

    // Pushes a buffer of the script stream at the time given or, when an earlier one went out
    // later, at that one's; called with sending held.
    bool PushScript(GstBuffer* buffer, GstClockTime at, GstBufferFlags flags) {
        if (GST_CLOCK_TIME_IS_VALID(scriptStamp) && at < scriptStamp)
            at = scriptStamp;
        scriptStamp = at;
        GST_BUFFER_PTS(buffer) = at;
        GST_BUFFER_FLAG_SET(buffer, flags);
        return gst_app_src_push_buffer(GST_APP_SRC(script), buffer) == GST_FLOW_OK;
    }

    // Watches what enters the queue before the muxer's input of this name for OnMuxed: there,
    // and not at the muxer, so that a muxer waiting for the script stream holds up no mark.
    void WatchMuxed(const char* input) {
        GstElement* mux = gst_bin_get_by_name(GST_BIN(bin), "mux");
        if (mux == nullptr)
            return;
        GstPad* muxed = gst_element_get_static_pad(mux, input);
        gst_object_unref(mux);
        if (muxed == nullptr)
            return;
        GstPad* peer = gst_pad_get_peer(muxed);
        gst_object_unref(muxed);
        if (peer == nullptr)
            return;
        GstElement* queue = gst_pad_get_parent_element(peer);
        gst_object_unref(peer);
        if (queue == nullptr)
            return;
        if (GstPad* queued = gst_element_get_static_pad(queue, "sink")) {
            gst_pad_add_probe(queued, GST_PAD_PROBE_TYPE_BUFFER, &Pipeline::OnMuxed, this, nullptr);
            gst_object_unref(queued);
        }
        gst_object_unref(queue);
    }

    // Ends a publishing whose pipeline reported an error; true while it runs.
    bool CheckPublishing(std::string& error) {
        std::lock_guard<std::mutex> hold(publishLock);
        if (!publishing)
            return false;
        if (!gst::TakeError(publishing->bin, error))
            return true;
        publishing.reset();
        return false;
    }

    std::int64_t RunningTime() const {
        GstClock* clock = gst_element_get_clock(bin);
        if (clock == nullptr)
            return 0;
        const GstClockTime now = gst_clock_get_time(clock);
        gst_object_unref(clock);
        const GstClockTime base = gst_element_get_base_time(bin);
        return now > base ? static_cast<std::int64_t>(now - base) : 0;
    }
};

MediaRecording::MediaRecording() = default;

MediaRecording::~MediaRecording() {
    Stop();
}

bool MediaRecording::Start(const std::string& path, const MediaSources& sources,
                           std::string& error) {
    Stop();
    if (!gst::Init(error))
        return false;
    if (sources.video.empty() && sources.audio.empty()) {
        error = "a recording needs a picture or a sound source";
        return false;
    }
    GError* failure = nullptr;
    auto next = std::make_unique<Pipeline>();
    next->bin = gst_parse_launch(Describe(sources).c_str(), &failure);
    if (failure != nullptr) {
        error = failure->message;
        g_error_free(failure);
        return false;
    }
    next->script = gst_bin_get_by_name(GST_BIN(next->bin), "script");
    next->WatchMuxed(sources.video.empty() ? "audio_0" : "video_0");
    GstElement* sink = gst_bin_get_by_name(GST_BIN(next->bin), "sink");
    g_object_set(sink, "location", path.c_str(), nullptr);
    gst_object_unref(sink);
    {
        std::lock_guard<std::mutex> hold(previewLock);
        hasPreview = false;
    }
    if (GstElement* shown = gst_bin_get_by_name(GST_BIN(next->bin), "preview")) {
        GstAppSinkCallbacks callbacks{};
        callbacks.new_sample = [](GstAppSink* from, gpointer self) {
            if (GstSample* sample = gst_app_sink_pull_sample(from)) {
                MediaFrame frame;
                if (gst::CopyVideoFrame(sample, frame)) {
                    auto* recording = static_cast<MediaRecording*>(self);
                    std::lock_guard<std::mutex> hold(recording->previewLock);
                    recording->previewFrame = std::move(frame);
                    recording->hasPreview = true;
                }
                gst_sample_unref(sample);
            }
            return GST_FLOW_OK;
        };
        gst_app_sink_set_callbacks(GST_APP_SINK(shown), &callbacks, this, nullptr);
        gst_object_unref(shown);
    }
    publishError.clear();
    if (!sources.publishAddress.empty()) {
        using TakeSample = GstFlowReturn (*)(GstAppSink*, gpointer);
        const std::pair<const char*, TakeSample> published[] = {
            {"published", &Pipeline::OnEncoded}, {"publishedsound", &Pipeline::OnEncodedSound}};
        for (const auto& [name, take] : published)
            if (GstElement* encoded = gst_bin_get_by_name(GST_BIN(next->bin), name)) {
                GstAppSinkCallbacks callbacks{};
                callbacks.new_sample = take;
                gst_app_sink_set_callbacks(GST_APP_SINK(encoded), &callbacks, next.get(), nullptr);
                gst_object_unref(encoded);
            }
        // Started before the recording, so that the first key frame reaches the host.
        next->publishing = StartPublishing(sources, publishError);
    }
    if (gst_element_set_state(next->bin, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE ||
        gst_element_get_state(next->bin, nullptr, nullptr, kStartCeiling) !=
            GST_STATE_CHANGE_SUCCESS) {
        if (!gst::TakeError(next->bin, error))
            error = "the recording did not start";
        return false;
    }
    pipeline = std::move(next);
    lastError.clear();
    return true;
}

bool MediaRecording::GetPreviewFrame(MediaFrame& frame) const {
    std::lock_guard<std::mutex> hold(previewLock);
    if (!hasPreview)
        return false;
    frame = previewFrame;
    return true;
}

bool MediaRecording::IsPublishAddress(const std::string& address) {
    return StreamPlayback::IsStreamAddress(address);
}

std::unique_ptr<MediaRecording::Publishing>
MediaRecording::StartPublishing(const MediaSources& sources, std::string& error) {
    const std::string& address = sources.publishAddress;
    if (!IsPublishAddress(address)) {
        error = "only rtsp:// addresses are published to";
        return nullptr;
    }
    auto publishing = std::make_unique<Publishing>();
    publishing->bin = gst_pipeline_new(nullptr);
    GstElement* publish = gst_element_factory_make("rtspclientsink", "publish");
    if (publish == nullptr) {
        error = "rtspclientsink is missing";
        return nullptr;
    }
    gst_bin_add(GST_BIN(publishing->bin), publish);
    // The streams in the order the point's viewers get them: pictures, script, sound.
    if (!sources.video.empty() && (publishing->pictures.source = publishing->AddStream(
                                       publish, kPublishedFeed, "feed", error)) == nullptr)
        return nullptr;
    if ((publishing->cues = publishing->AddStream(publish, kPublishedCues, "cues", error)) ==
        nullptr)
        return nullptr;
    if (!sources.audio.empty() && (publishing->sound.source = publishing->AddStream(
                                       publish, kPublishedFeed, "feed", error)) == nullptr)
        return nullptr;
    for (PublishedFeed* feed : {&publishing->pictures, &publishing->sound})
        if (feed->source != nullptr)
            g_object_set(feed->source, "max-bytes", kPublishQueueBytes, nullptr);
    // The address is a property, never part of the pipeline's description.
    g_object_set(publish, "location", address.c_str(), "tcp-timeout", kPublishAnswerMicroseconds,
                 nullptr);
    gst_util_set_object_arg(G_OBJECT(publish), "protocols", "tcp");
    if (gst_element_set_state(publishing->bin, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        if (!gst::TakeError(publishing->bin, error))
            error = "the publishing did not start";
        return nullptr;
    }
    // The host announces the streams once each has its kind: the script stream opens at once.
    publishing->PushCue({});
    return publishing;
}

bool MediaRecording::IsPublishing() {
    if (!pipeline)
        return false;
    std::string error;
    if (pipeline->CheckPublishing(error))
        return true;
    if (!error.empty())
        publishError = error;
    return false;
}

bool MediaRecording::SendScript(std::string_view type, std::string_view data) {
    std::string text;
    if (paused || !IsRunning() || !FormatScriptCue(type, data, text))
        return false;
    std::lock_guard<std::mutex> lock(pipeline->sending);
    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, text.size(), nullptr);
    gst_buffer_fill(buffer, 0, text.data(), text.size());
    GST_BUFFER_DURATION(buffer) = kCueDuration;
    {
        // The viewers of a broadcast get the command beside the file.
        std::lock_guard<std::mutex> hold(pipeline->publishLock);
        if (pipeline->publishing)
            pipeline->publishing->PushCue(text);
    }
    return pipeline->PushScript(buffer, static_cast<GstClockTime>(pipeline->RunningTime()),
                                GstBufferFlags{});
}

bool MediaRecording::Pause() {
    if (!IsRunning() ||
        gst_element_set_state(pipeline->bin, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE)
        return false;
    paused = true;
    return true;
}

bool MediaRecording::Resume() {
    if (!IsRunning() ||
        gst_element_set_state(pipeline->bin, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        return false;
    paused = false;
    return true;
}

bool MediaRecording::Stop() {
    paused = false;
    if (!pipeline)
        return true;
    // A held recording goes on for its end of stream to reach the file.
    gst_element_set_state(pipeline->bin, GST_STATE_PLAYING);
    bool finished = false;
    if (CheckBus()) {
        // The sources end their streams; the muxer then writes the file's index and ends.
        gst_app_src_end_of_stream(GST_APP_SRC(pipeline->script));
        gst_element_send_event(pipeline->bin, gst_event_new_eos());
        finished = gst::WaitForEnd(pipeline->bin, kFinishCeiling, lastError);
    }
    pipeline.reset();
    return finished;
}

bool MediaRecording::Finish() {
    if (!pipeline)
        return true;
    bool finished = false;
    if (CheckBus()) {
        gst_app_src_end_of_stream(GST_APP_SRC(pipeline->script));
        finished = gst::WaitForEnd(pipeline->bin, kFinishCeiling, lastError);
    }
    pipeline.reset();
    return finished;
}

bool MediaRecording::IsRunning() {
    return pipeline && CheckBus();
}

bool MediaRecording::CheckBus() {
    std::string error;
    if (!gst::TakeError(pipeline->bin, error))
        return true;
    lastError = error;
    pipeline.reset();
    return false;
}

std::int64_t MediaRecording::ElapsedNanoseconds() const {
    return pipeline ? pipeline->RunningTime() : 0;
}

} // namespace plat
