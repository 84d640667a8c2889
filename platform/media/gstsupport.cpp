#include "platform/media/gstsupport.h"

#include <gst/video/video.h>

#include <cstring>
#include <mutex>

namespace plat::gst {

namespace {

// Copies a BGR picture into bottom-up rows padded to 4 bytes.
void CopyBottomUp(const GstVideoFrame& video, MediaFrame& frame) {
    frame.width = GST_VIDEO_FRAME_WIDTH(&video);
    frame.height = GST_VIDEO_FRAME_HEIGHT(&video);
    const std::size_t rowSize = (static_cast<std::size_t>(frame.width) * 24 + 31) / 32 * 4;
    frame.rows.assign(rowSize * frame.height, 0);
    const auto* source = static_cast<const std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&video, 0));
    const int stride = GST_VIDEO_FRAME_PLANE_STRIDE(&video, 0);
    for (int y = 0; y < frame.height; ++y) {
        std::memcpy(frame.rows.data() + rowSize * (frame.height - 1 - y),
                    source + static_cast<std::ptrdiff_t>(stride) * y,
                    static_cast<std::size_t>(frame.width) * 3);
    }
}

} // namespace

bool Init(std::string& error) {
    static std::once_flag once;
    static bool started = false;
    static std::string reason;
    std::call_once(once, [] {
        GError* failure = nullptr;
        started = gst_init_check(nullptr, nullptr, &failure);
        if (failure != nullptr) {
            reason = failure->message;
            g_error_free(failure);
        }
    });
    if (!started)
        error = "GStreamer did not start: " + reason;
    return started;
}

std::string ErrorText(GstMessage* message) {
    GError* failure = nullptr;
    gchar* detail = nullptr;
    gst_message_parse_error(message, &failure, &detail);
    std::string text = failure != nullptr ? failure->message : "unknown media error";
    if (failure != nullptr)
        g_error_free(failure);
    g_free(detail);
    return text;
}

bool WaitForEnd(GstElement* pipeline, GstClockTime ceiling, std::string& error) {
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* message = gst_bus_timed_pop_filtered(
        bus, ceiling, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    gst_object_unref(bus);
    if (message == nullptr) {
        error = "the media stream did not end in time";
        return false;
    }
    const bool ended = GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (!ended)
        error = ErrorText(message);
    gst_message_unref(message);
    return ended;
}

bool TakeError(GstElement* pipeline, std::string& error) {
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* message = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
    gst_object_unref(bus);
    if (message == nullptr)
        return false;
    error = ErrorText(message);
    gst_message_unref(message);
    return true;
}

bool CopyVideoFrame(GstSample* sample, MediaFrame& frame) {
    GstVideoInfo info;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    if (buffer == nullptr || !gst_video_info_from_caps(&info, gst_sample_get_caps(sample)))
        return false;
    GstVideoFrame video;
    if (!gst_video_frame_map(&video, &info, buffer, GST_MAP_READ))
        return false;
    CopyBottomUp(video, frame);
    gst_video_frame_unmap(&video);
    return true;
}

} // namespace plat::gst
