#include "platform/media/mediarecording.h"

#include "platform/media/gstsupport.h"
#include "platform/media/mediascriptcue.h"

#include <gst/app/gstappsrc.h>

#include <mutex>

namespace plat {

namespace {

// How long a script cue shows in a player that displays the text track.
constexpr GstClockTime kCueDuration = 100 * GST_MSECOND;
// Ceilings for starting and for finishing the file.
constexpr GstClockTime kStartCeiling = 20 * GST_SECOND;
constexpr GstClockTime kFinishCeiling = 60 * GST_SECOND;

std::string Describe(const MediaSources& sources) {
    std::string text;
    const int keyFrames = std::max(1, sources.keyFrameDistance * sources.frameRate);
    if (!sources.video.empty()) {
        text += sources.video + " ! videoconvert ! videoscale ! videorate ! video/x-raw,width=" +
                std::to_string(sources.width) + ",height=" + std::to_string(sources.height) +
                ",framerate=" + std::to_string(sources.frameRate) +
                "/1 ! queue ! vp8enc deadline=1 cpu-used=8 keyframe-max-dist=" +
                std::to_string(keyFrames) + " ! queue ! mux.video_0 ";
    }
    if (!sources.audio.empty()) {
        text += sources.audio +
                " ! audioconvert ! audioresample ! queue ! vorbisenc ! queue ! mux.audio_0 ";
    }
    text += "appsrc name=script is-live=true format=time do-timestamp=false "
            "caps=text/x-raw,format=utf8 ! queue ! mux.subtitle_0 "
            "matroskamux name=mux ! filesink name=sink async=false";
    return text;
}

} // namespace

struct MediaRecording::Pipeline {
    GstElement* bin = nullptr;
    GstElement* script = nullptr;
    std::mutex sending;

    ~Pipeline() {
        if (script != nullptr)
            gst_object_unref(script);
        if (bin != nullptr) {
            gst_element_set_state(bin, GST_STATE_NULL);
            gst_object_unref(bin);
        }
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
    GstElement* sink = gst_bin_get_by_name(GST_BIN(next->bin), "sink");
    g_object_set(sink, "location", path.c_str(), nullptr);
    gst_object_unref(sink);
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

bool MediaRecording::SendScript(std::string_view type, std::string_view data) {
    std::string text;
    if (!IsRunning() || !FormatScriptCue(type, data, text))
        return false;
    std::lock_guard<std::mutex> lock(pipeline->sending);
    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, text.size(), nullptr);
    gst_buffer_fill(buffer, 0, text.data(), text.size());
    GST_BUFFER_PTS(buffer) = static_cast<GstClockTime>(pipeline->RunningTime());
    GST_BUFFER_DURATION(buffer) = kCueDuration;
    return gst_app_src_push_buffer(GST_APP_SRC(pipeline->script), buffer) == GST_FLOW_OK;
}

bool MediaRecording::Stop() {
    if (!pipeline)
        return true;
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
