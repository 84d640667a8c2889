#pragma once
// A recording of pictures, sound and timed script commands into a Matroska file on GStreamer:
// VP8 video, Vorbis sound and the script commands as a UTF-8 text track whose cues carry the
// moment each command was sent. Window-free; GStreamer stays inside the implementation.
#include "platform/media/mediafilereader.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace plat {

// Where a recording's pictures and sound come from, as GStreamer source descriptions (for
// example "v4l2src device=/dev/video0" or "videotestsrc is-live=true"). An empty description
// leaves that stream out; a recording needs at least one of the two.
struct MediaSources {
    std::string video;
    std::string audio;
    int width = 320;
    int height = 240;
    int frameRate = 15;
    // Seconds between key frames.
    int keyFrameDistance = 6;
    // Where the pictures and the sound are also published while they are recorded: a
    // publishing point's "rtsp://" address on a media host (empty: none). Publishing runs
    // beside the recording: a media host that is not there stops the publishing, never the
    // recording.
    std::string publishAddress;
    // Whether the pictures are also kept for a preview (see GetPreviewFrame).
    bool preview = false;
};

class MediaRecording {
public:
    MediaRecording();
    ~MediaRecording();
    MediaRecording(const MediaRecording&) = delete;
    MediaRecording& operator=(const MediaRecording&) = delete;

    // Starts recording to the file; false with the reason in error when the pipeline cannot
    // be built or does not start. A running recording is stopped first.
    bool Start(const std::string& path, const MediaSources& sources, std::string& error);
    // Adds one script command at the present moment of the recording; false when nothing is
    // recording, the recording is held, or the type cannot be written (see FormatScriptCue).
    bool SendScript(std::string_view type, std::string_view data);
    // Holds the recording (nothing is recorded while it is held) and goes on with it; the
    // recording's times leave the held time out. False when nothing records.
    bool Pause();
    bool Resume();
    bool IsPaused() const { return paused; }
    // Ends the streams and closes the file; true when the file was finished cleanly (or
    // nothing was recording).
    bool Stop();
    // For sources that end by themselves (a media file as input): ends the script track,
    // waits until the sources have ended and closes the file; true when it was finished.
    bool Finish();
    // Whether a recording runs; a recording that failed on the way (a device gone, a full
    // disk) is stopped here, and LastError tells why.
    bool IsRunning();
    const std::string& LastError() const { return lastError; }
    // The latest picture recorded, as bottom-up rows of BGR pixels, when the sources asked
    // for a preview; false before the first.
    bool GetPreviewFrame(MediaFrame& frame) const;
    // Whether the pictures are being published; false when no address was given or the
    // publishing failed (PublishError tells why).
    bool IsPublishing();
    const std::string& PublishError() const { return publishError; }
    // Whether the address may be published to: an "rtsp://" address.
    static bool IsPublishAddress(const std::string& address);
    // Nanoseconds since the recording started; 0 when none runs.
    std::int64_t ElapsedNanoseconds() const;

private:
    struct Pipeline;
    struct Publishing;
    bool CheckBus();
    // The publishing pipeline, playing; null (with the reason in error) when it cannot start.
    static std::unique_ptr<Publishing> StartPublishing(const MediaSources& sources,
                                                       std::string& error);

    std::unique_ptr<Pipeline> pipeline;
    std::string lastError;
    std::string publishError;
    bool paused = false;
    mutable std::mutex previewLock;
    MediaFrame previewFrame;
    bool hasPreview = false;
};

} // namespace plat
