#pragma once
// Playback of a live stream from a media host on GStreamer: an rtsp:// address, its pictures
// kept as the latest frame. Only rtsp:// addresses are played, so an address from the server
// can never open a local file or another kind of source.
#include "platform/media/mediafilereader.h"

#include <memory>
#include <mutex>
#include <string>

namespace plat {

class StreamPlayback {
public:
    StreamPlayback();
    ~StreamPlayback();
    StreamPlayback(const StreamPlayback&) = delete;
    StreamPlayback& operator=(const StreamPlayback&) = delete;

    // Starts playing the stream; false with the reason for another scheme or a pipeline that
    // cannot be built. The connection itself is made in the background; IsFinished tells of a
    // stream that failed.
    bool Play(const std::string& address, std::string& error);
    void Stop();
    bool IsPlaying() const { return pipeline != nullptr; }
    // Whether the stream ended or failed (LastError tells).
    bool IsFinished();
    const std::string& LastError() const { return lastError; }
    // The latest picture, as bottom-up rows; false before the first.
    bool GetLatestFrame(MediaFrame& frame) const;

    // Whether the text is an rtsp:// address with a host.
    static bool IsStreamAddress(const std::string& text);

private:
    struct Pipeline;
    void TakeFrame(const MediaFrame& frame);

    std::unique_ptr<Pipeline> pipeline;
    std::string lastError;
    mutable std::mutex lock;
    MediaFrame latest;
    bool hasFrame = false;
};

} // namespace plat
