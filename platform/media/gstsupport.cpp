#include "platform/media/gstsupport.h"

#include <mutex>

namespace plat::gst {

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

} // namespace plat::gst
