#include "platform/media/mediafilereader.h"

#include "platform/media/gstsupport.h"

#include <gst/app/gstappsink.h>
#include <gst/pbutils/pbutils.h>

#include <filesystem>
#include <strings.h>

namespace plat {

namespace {

// How long the discoverer and the first picture may take.
constexpr GstClockTime kReadCeiling = 30 * GST_SECOND;
constexpr GstClockTime kPrerollStep = 100 * GST_MSECOND;

// Refuses stream addresses and missing files before GStreamer sees the path.
bool CheckLocalFile(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "no media file given";
        return false;
    }
    if (IsStreamAddress(path)) {
        error = "Wrong input file - streams are not supported";
        return false;
    }
    std::error_code failure;
    if (!std::filesystem::is_regular_file(path, failure)) {
        error = "the media file does not exist: " + path;
        return false;
    }
    return true;
}

class FrameGrabber {
public:
    ~FrameGrabber() {
        if (sink != nullptr)
            gst_object_unref(sink);
        if (bin != nullptr) {
            gst_element_set_state(bin, GST_STATE_NULL);
            gst_object_unref(bin);
        }
    }

    bool Grab(const std::string& path, MediaFrame& frame, std::string& error) {
        GError* failure = nullptr;
        bin = gst_parse_launch("filesrc name=src ! decodebin ! videoconvert ! "
                               "video/x-raw,format=BGR ! appsink name=out sync=false",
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
        gst_element_set_state(bin, GST_STATE_PAUSED);
        GstSample* sample = WaitForPreroll(error);
        if (sample == nullptr)
            return false;
        const bool copied = gst::CopyVideoFrame(sample, frame);
        gst_sample_unref(sample);
        if (!copied)
            error = "the first picture cannot be read";
        return copied;
    }

private:
    // The sink prerolls on the first picture; an error or the end of the file comes instead
    // when there is none, so the bus is watched between short waits for the picture.
    GstSample* WaitForPreroll(std::string& error) {
        for (GstClockTime waited = 0; waited < kReadCeiling; waited += kPrerollStep) {
            if (GstSample* sample = gst_app_sink_try_pull_preroll(GST_APP_SINK(sink), kPrerollStep))
                return sample;
            if (gst::TakeError(bin, error))
                return nullptr;
            if (gst_app_sink_is_eos(GST_APP_SINK(sink))) {
                error = "the media file has no picture";
                return nullptr;
            }
        }
        error = "the media file did not show its first picture in time";
        return nullptr;
    }

    GstElement* bin = nullptr;
    GstElement* sink = nullptr;
};

} // namespace

bool IsStreamAddress(const std::string& path) {
    return strncasecmp(path.c_str(), "http", 4) == 0;
}

bool ReadMediaFileInfo(const std::string& path, MediaFileInfo& info, std::string& error) {
    info = MediaFileInfo{};
    if (!CheckLocalFile(path, error) || !gst::Init(error))
        return false;
    GError* failure = nullptr;
    GstDiscoverer* discoverer = gst_discoverer_new(kReadCeiling, &failure);
    if (discoverer == nullptr) {
        error = failure != nullptr ? failure->message : "no media discoverer";
        if (failure != nullptr)
            g_error_free(failure);
        return false;
    }
    gchar* uri = gst_filename_to_uri(path.c_str(), nullptr);
    GstDiscovererInfo* found = gst_discoverer_discover_uri(discoverer, uri, &failure);
    g_free(uri);
    const bool read =
        found != nullptr && gst_discoverer_info_get_result(found) == GST_DISCOVERER_OK;
    if (read) {
        GList* video = gst_discoverer_info_get_video_streams(found);
        GList* audio = gst_discoverer_info_get_audio_streams(found);
        GList* text = gst_discoverer_info_get_subtitle_streams(found);
        info.hasVideo = video != nullptr;
        info.hasAudio = audio != nullptr;
        info.hasScript = text != nullptr;
        info.duration = static_cast<std::int64_t>(gst_discoverer_info_get_duration(found));
        gst_discoverer_stream_info_list_free(video);
        gst_discoverer_stream_info_list_free(audio);
        gst_discoverer_stream_info_list_free(text);
    } else {
        error = failure != nullptr ? failure->message : "the media file cannot be read";
    }
    if (failure != nullptr)
        g_error_free(failure);
    if (found != nullptr)
        gst_discoverer_info_unref(found);
    g_object_unref(discoverer);
    return read;
}

bool GrabFirstVideoFrame(const std::string& path, MediaFrame& frame, std::string& error) {
    frame = MediaFrame{};
    if (!CheckLocalFile(path, error) || !gst::Init(error))
        return false;
    // A file without pictures would never preroll the picture sink: it is asked first.
    MediaFileInfo info;
    if (!ReadMediaFileInfo(path, info, error))
        return false;
    if (!info.hasVideo) {
        error = "the media file has no video stream";
        return false;
    }
    FrameGrabber grabber;
    return grabber.Grab(path, frame, error);
}

} // namespace plat
