#include "platform/media/mediaplayback.h"

#include "platform/media/gstsupport.h"

#include <gst/app/gstappsink.h>

#include <algorithm>

namespace plat {

namespace {

constexpr GstClockTime kStateCeiling = 30 * GST_SECOND;

// The branches of the streams the file has: commands, sound and pictures.
std::string Describe(const MediaFileInfo& info, const std::string& audioOutput) {
    std::string text = "filesrc name=src ! matroskademux name=demux ";
    if (info.hasScript)
        text += "demux.subtitle_0 ! queue ! appsink name=cues sync=true async=false ";
    if (info.hasAudio)
        text += "demux.audio_0 ! queue ! vorbisdec ! audioconvert ! audioresample ! "
                "volume name=gain ! " +
                audioOutput + " ";
    if (info.hasVideo)
        text += "demux.video_0 ! queue ! vp8dec ! videoconvert ! video/x-raw,format=BGR ! "
                "appsink name=frames sync=true max-buffers=1 drop=true ";
    return text;
}

// The picture of the sink's next sample (or its preroll sample).
bool PullFrame(GstAppSink* sink, bool preroll, MediaFrame& frame) {
    GstSample* sample = preroll ? gst_app_sink_pull_preroll(sink) : gst_app_sink_pull_sample(sink);
    if (sample == nullptr)
        return false;
    const bool copied = gst::CopyVideoFrame(sample, frame);
    gst_sample_unref(sample);
    return copied;
}

bool WaitForState(GstElement* bin, std::string& error) {
    if (gst_element_get_state(bin, nullptr, nullptr, kStateCeiling) != GST_STATE_CHANGE_FAILURE)
        return true;
    if (!gst::TakeError(bin, error))
        error = "the media file does not play";
    return false;
}

} // namespace

struct MediaPlayback::Pipeline {
    GstElement* bin = nullptr;

    ~Pipeline() {
        if (bin != nullptr) {
            gst_element_set_state(bin, GST_STATE_NULL);
            gst_object_unref(bin);
        }
    }
};

MediaPlayback::MediaPlayback(std::string audioOutput) : audioOutput(std::move(audioOutput)) {}

MediaPlayback::~MediaPlayback() {
    Close();
}

void MediaPlayback::SetCueHandler(CueHandler handler) {
    std::lock_guard<std::mutex> guard(lock);
    cueHandler = std::move(handler);
}

bool MediaPlayback::Open(const std::string& path, std::string& error) {
    Close();
    MediaFileInfo info;
    if (!ReadMediaFileInfo(path, info, error))
        return false;
    if (!info.hasAudio && !info.hasVideo && !info.hasScript) {
        error = "the media file has nothing to play";
        return false;
    }
    GError* failure = nullptr;
    auto next = std::make_unique<Pipeline>();
    next->bin = gst_parse_launch(Describe(info, audioOutput).c_str(), &failure);
    if (failure != nullptr) {
        error = failure->message;
        g_error_free(failure);
        return false;
    }
    GstElement* source = gst_bin_get_by_name(GST_BIN(next->bin), "src");
    g_object_set(source, "location", path.c_str(), nullptr);
    gst_object_unref(source);
    if (GstElement* cues = gst_bin_get_by_name(GST_BIN(next->bin), "cues")) {
        GstAppSinkCallbacks callbacks{};
        callbacks.new_sample = [](GstAppSink* from, gpointer self) {
            if (GstSample* sample = gst_app_sink_pull_sample(from)) {
                TimedScriptCue cue;
                if (ReadScriptSample(sample, cue))
                    static_cast<MediaPlayback*>(self)->TakeCue(cue);
                gst_sample_unref(sample);
            }
            return GST_FLOW_OK;
        };
        gst_app_sink_set_callbacks(GST_APP_SINK(cues), &callbacks, this, nullptr);
        gst_object_unref(cues);
    }
    if (GstElement* frames = gst_bin_get_by_name(GST_BIN(next->bin), "frames")) {
        GstAppSinkCallbacks callbacks{};
        callbacks.new_sample = [](GstAppSink* from, gpointer self) {
            MediaFrame frame;
            if (PullFrame(from, false, frame))
                static_cast<MediaPlayback*>(self)->TakeFrame(frame);
            return GST_FLOW_OK;
        };
        callbacks.new_preroll = [](GstAppSink* from, gpointer self) {
            MediaFrame frame;
            if (PullFrame(from, true, frame))
                static_cast<MediaPlayback*>(self)->TakeFrame(frame);
            return GST_FLOW_OK;
        };
        gst_app_sink_set_callbacks(GST_APP_SINK(frames), &callbacks, this, nullptr);
        gst_object_unref(frames);
    }
    gst_element_set_state(next->bin, GST_STATE_PAUSED);
    if (!WaitForState(next->bin, error))
        return false;
    pipeline = std::move(next);
    SetVolume(volume);
    lastError.clear();
    return true;
}

void MediaPlayback::SetVolume(int percent) {
    volume = std::clamp(percent, 0, 100);
    if (!pipeline)
        return;
    if (GstElement* gain = gst_bin_get_by_name(GST_BIN(pipeline->bin), "gain")) {
        g_object_set(gain, "volume", volume / 100.0, nullptr);
        gst_object_unref(gain);
    }
}

double MediaPlayback::GetOutputGain() const {
    double gainValue = 0;
    if (!pipeline)
        return gainValue;
    if (GstElement* gain = gst_bin_get_by_name(GST_BIN(pipeline->bin), "gain")) {
        g_object_get(gain, "volume", &gainValue, nullptr);
        gst_object_unref(gain);
    }
    return gainValue;
}

bool MediaPlayback::Play() {
    return pipeline &&
           gst_element_set_state(pipeline->bin, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
}

bool MediaPlayback::Pause() {
    return pipeline &&
           gst_element_set_state(pipeline->bin, GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE;
}

bool MediaPlayback::Seek(std::int64_t time) {
    if (!pipeline || time < 0)
        return false;
    const bool sought = gst_element_seek_simple(
        pipeline->bin, GST_FORMAT_TIME,
        static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), time);
    return sought && WaitForState(pipeline->bin, lastError);
}

std::int64_t MediaPlayback::GetPosition() const {
    gint64 position = -1;
    if (!pipeline || !gst_element_query_position(pipeline->bin, GST_FORMAT_TIME, &position))
        return -1;
    return position;
}

std::int64_t MediaPlayback::GetDuration() const {
    gint64 duration = -1;
    if (!pipeline || !gst_element_query_duration(pipeline->bin, GST_FORMAT_TIME, &duration))
        return -1;
    return duration;
}

bool MediaPlayback::IsFinished() {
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

bool MediaPlayback::GetLatestFrame(MediaFrame& frame) const {
    std::lock_guard<std::mutex> guard(lock);
    if (latest.rows.empty())
        return false;
    frame = latest;
    return true;
}

void MediaPlayback::Close() {
    pipeline.reset();
    std::lock_guard<std::mutex> guard(lock);
    latest = MediaFrame{};
}

void MediaPlayback::TakeCue(const TimedScriptCue& cue) {
    std::lock_guard<std::mutex> guard(lock);
    if (cueHandler)
        cueHandler(cue);
}

void MediaPlayback::TakeFrame(const MediaFrame& frame) {
    std::lock_guard<std::mutex> guard(lock);
    latest = frame;
}

} // namespace plat
