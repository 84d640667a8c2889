#include "platform/media/mediascriptreader.h"

#include "platform/media/gstsupport.h"

#include <gst/app/gstappsink.h>

#include <algorithm>

namespace plat {

namespace {

// Each wait for the next cue, and the whole reading.
constexpr GstClockTime kPullWait = GST_SECOND;
constexpr int kMaxWaits = 60;

} // namespace

bool ReadScriptSample(GstSample* sample, TimedScriptCue& timed) {
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstMapInfo map;
    if (buffer == nullptr || !gst_buffer_map(buffer, &map, GST_MAP_READ))
        return false;
    const std::string_view text(reinterpret_cast<const char*>(map.data), map.size);
    const bool parsed = ParseScriptCue(text, timed.cue);
    gst_buffer_unmap(buffer, &map);
    timed.time =
        GST_BUFFER_PTS_IS_VALID(buffer) ? static_cast<std::int64_t>(GST_BUFFER_PTS(buffer)) : 0;
    return parsed;
}

namespace {

class Reader {
public:
    ~Reader() {
        if (sink != nullptr)
            gst_object_unref(sink);
        if (bin != nullptr) {
            gst_element_set_state(bin, GST_STATE_NULL);
            gst_object_unref(bin);
        }
    }

    bool Open(const std::string& path, std::string& error) {
        GError* failure = nullptr;
        bin = gst_parse_launch("filesrc name=src ! matroskademux name=demux "
                               "demux.subtitle_0 ! appsink name=out sync=false",
                               &failure);
        if (failure != nullptr) {
            error = failure->message;
            g_error_free(failure);
            return false;
        }
        GstElement* source = gst_bin_get_by_name(GST_BIN(bin), "src");
        g_object_set(source, "location", path.c_str(), nullptr);
        gst_object_unref(source);
        sink = gst_bin_get_by_name(GST_BIN(bin), "out");
        if (gst_element_set_state(bin, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
            if (!gst::TakeError(bin, error))
                error = "the media file cannot be opened";
            return false;
        }
        return true;
    }

    bool ReadAll(std::vector<TimedScriptCue>& cues, std::string& error) {
        for (int waits = 0; waits < kMaxWaits;) {
            if (gst::TakeError(bin, error))
                return false;
            GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink), kPullWait);
            if (sample == nullptr) {
                if (gst_app_sink_is_eos(GST_APP_SINK(sink)))
                    return true;
                ++waits;
                continue;
            }
            TimedScriptCue timed;
            if (ReadScriptSample(sample, timed))
                cues.push_back(std::move(timed));
            gst_sample_unref(sample);
        }
        error = "the media file did not end in time";
        return false;
    }

private:
    GstElement* bin = nullptr;
    GstElement* sink = nullptr;
};

} // namespace

bool ReadMediaScript(const std::string& path, std::vector<TimedScriptCue>& cues,
                     std::string& error) {
    cues.clear();
    if (!gst::Init(error))
        return false;
    Reader reader;
    if (!reader.Open(path, error) || !reader.ReadAll(cues, error)) {
        cues.clear();
        return false;
    }
    std::stable_sort(
        cues.begin(), cues.end(),
        [](const TimedScriptCue& a, const TimedScriptCue& b) { return a.time < b.time; });
    return true;
}

} // namespace plat
