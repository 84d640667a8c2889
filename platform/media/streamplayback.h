#pragma once
// Playback of a live stream from a media host on GStreamer: an rtsp:// address, its pictures
// kept as the latest frame, its sound played on an audio output and the script commands of a
// broadcast's script stream kept in arrival order. Only rtsp:// addresses are played, so an address
// from the server can never open a local file or another kind of source.
#include "platform/media/mediafilereader.h"
#include "platform/media/mediascriptcue.h"

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace plat {

class StreamPlayback {
public:
    // The sound goes to the output element description ("autoaudiosink" by default; a test
    // gives "fakesink sync=true").
    explicit StreamPlayback(std::string audioOutput = "autoaudiosink");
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
    // The script commands that arrived since the last call, oldest first; at most
    // kMaxWaitingCues wait (older ones go first), and packets that hold no command are passed
    // over.
    std::vector<MediaScriptCue> TakeScriptCues();
    static constexpr std::size_t kMaxWaitingCues = 1000;
    // The loudest sample of the latest sound handed to the audio output, 0 (silence) to 1
    // (full scale); 0 before the first sound and for a stream without sound.
    double GetSoundLevel() const;

    // Whether the text is an rtsp:// address with a host.
    static bool IsStreamAddress(const std::string& text);

private:
    struct Pipeline;
    void TakeFrame(const MediaFrame& frame);
    void TakeCuePacket(const std::uint8_t* packet, std::size_t size);
    void TakeSoundLevel(double level);

    std::string audioOutput;
    std::unique_ptr<Pipeline> pipeline;
    std::string lastError;
    mutable std::mutex lock;
    MediaFrame latest;
    bool hasFrame = false;
    double soundLevel = 0;
    std::deque<MediaScriptCue> cues;
};

} // namespace plat
