#pragma once
// Pictures of a camera on GStreamer: a live source whose latest picture is kept, for a
// preview and for taking a photo. A camera is named by its device path, which enters the
// pipeline only as the source's property and only when it is a plain /dev path; the test
// picture stands in where no camera exists.
#include "platform/media/mediafilereader.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace plat {

class VideoCapture {
public:
    // The name of the test picture among the cameras.
    static constexpr const char* kTestPicture = "Test Picture";

    VideoCapture();
    ~VideoCapture();
    VideoCapture(const VideoCapture&) = delete;
    VideoCapture& operator=(const VideoCapture&) = delete;

    // Starts the camera (a /dev/video path) or the test picture; false with the reason for
    // another name or a source that does not start.
    bool Open(const std::string& camera, std::string& error);
    void Close();
    bool IsOpen() const { return pipeline != nullptr; }
    // The latest picture, as bottom-up rows of BGR pixels; false before the first.
    bool GetLatestFrame(MediaFrame& frame) const;
    // Waits up to the milliseconds for a picture newer than the call; false when none came.
    bool WaitForFrame(MediaFrame& frame, int milliseconds);

    // Whether the name may be opened: the test picture or a plain /dev/video path.
    static bool IsCameraName(const std::string& camera);

private:
    struct Pipeline;
    void TakeFrame(const MediaFrame& frame);

    std::unique_ptr<Pipeline> pipeline;
    mutable std::mutex lock;
    std::condition_variable arrived;
    MediaFrame latest;
    unsigned long frameCount = 0;
};

} // namespace plat
