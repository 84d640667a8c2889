#include "platform/media/videocapture.h"

#include "platform/media/gstsupport.h"

#include <gst/app/gstappsink.h>

#include <chrono>

namespace plat {

namespace {

constexpr const char* kCameraPrefix = "/dev/video";
// The pictures as BGR frames; only the latest is kept.
constexpr const char* kCaptureTail =
    " ! videoconvert ! video/x-raw,format=BGR ! appsink name=frames sync=false max-buffers=1 "
    "drop=true";
constexpr GstClockTime kCaptureStartCeiling = 10 * GST_SECOND;

bool IsPlainDevicePath(const std::string& path) {
    return path.rfind(kCameraPrefix, 0) == 0 && path.size() > std::string(kCameraPrefix).size() &&
           path.find_first_not_of("/abcdefghijklmnopqrstuvwxyz0123456789") == std::string::npos;
}

} // namespace

struct VideoCapture::Pipeline {
    GstElement* bin = nullptr;
    ~Pipeline() {
        if (bin != nullptr) {
            gst_element_set_state(bin, GST_STATE_NULL);
            gst_object_unref(bin);
        }
    }
};

VideoCapture::VideoCapture() = default;

VideoCapture::~VideoCapture() {
    Close();
}

bool VideoCapture::IsCameraName(const std::string& camera) {
    return camera == kTestPicture || IsPlainDevicePath(camera);
}

bool VideoCapture::Open(const std::string& camera, std::string& error) {
    Close();
    if (!IsCameraName(camera)) {
        error = "not a camera: " + camera;
        return false;
    }
    if (!gst::Init(error))
        return false;
    const bool test = camera == kTestPicture;
    const std::string description =
        std::string(test ? "videotestsrc is-live=true ! video/x-raw,width=320,height=240"
                         : "v4l2src name=camera") +
        kCaptureTail;
    GError* failure = nullptr;
    auto next = std::make_unique<Pipeline>();
    next->bin = gst_parse_launch(description.c_str(), &failure);
    if (failure != nullptr) {
        error = failure->message;
        g_error_free(failure);
        return false;
    }
    if (!test) {
        GstElement* source = gst_bin_get_by_name(GST_BIN(next->bin), "camera");
        g_object_set(source, "device", camera.c_str(), nullptr);
        gst_object_unref(source);
    }
    GstElement* frames = gst_bin_get_by_name(GST_BIN(next->bin), "frames");
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = [](GstAppSink* from, gpointer self) {
        if (GstSample* sample = gst_app_sink_pull_sample(from)) {
            MediaFrame frame;
            if (gst::CopyVideoFrame(sample, frame))
                static_cast<VideoCapture*>(self)->TakeFrame(frame);
            gst_sample_unref(sample);
        }
        return GST_FLOW_OK;
    };
    gst_app_sink_set_callbacks(GST_APP_SINK(frames), &callbacks, this, nullptr);
    gst_object_unref(frames);
    if (gst_element_set_state(next->bin, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE ||
        gst_element_get_state(next->bin, nullptr, nullptr, kCaptureStartCeiling) ==
            GST_STATE_CHANGE_FAILURE) {
        if (!gst::TakeError(next->bin, error))
            error = "the camera does not start";
        return false;
    }
    pipeline = std::move(next);
    return true;
}

void VideoCapture::Close() {
    pipeline.reset();
    std::lock_guard<std::mutex> guard(lock);
    frameCount = 0;
    latest = MediaFrame();
}

void VideoCapture::TakeFrame(const MediaFrame& frame) {
    {
        std::lock_guard<std::mutex> guard(lock);
        latest = frame;
        ++frameCount;
    }
    arrived.notify_all();
}

bool VideoCapture::GetLatestFrame(MediaFrame& frame) const {
    std::lock_guard<std::mutex> guard(lock);
    if (frameCount == 0)
        return false;
    frame = latest;
    return true;
}

bool VideoCapture::WaitForFrame(MediaFrame& frame, int milliseconds) {
    if (!pipeline)
        return false;
    std::unique_lock<std::mutex> guard(lock);
    const unsigned long before = frameCount;
    if (!arrived.wait_for(guard, std::chrono::milliseconds(milliseconds),
                          [&] { return frameCount != before; }))
        return false;
    frame = latest;
    return true;
}

} // namespace plat
