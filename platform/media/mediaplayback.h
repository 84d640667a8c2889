#pragma once
// Playback of a recording on GStreamer: its sound to an audio output, its pictures kept as
// the latest frame, and its script commands handed on as the playback reaches their times.
#include "platform/media/mediafilereader.h"
#include "platform/media/mediascriptreader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace plat {

class MediaPlayback {
public:
    // Called on the playback thread when the playback reaches a command; it should only
    // store or post the command.
    using CueHandler = std::function<void(const TimedScriptCue&)>;

    // The sound goes to the output element description ("autoaudiosink" by default; a test
    // gives "fakesink sync=true").
    explicit MediaPlayback(std::string audioOutput = "autoaudiosink");
    ~MediaPlayback();
    MediaPlayback(const MediaPlayback&) = delete;
    MediaPlayback& operator=(const MediaPlayback&) = delete;

    void SetCueHandler(CueHandler handler);
    // Opens a recording, paused at its start; false with the reason in error for a stream
    // address or a file that does not open.
    bool Open(const std::string& path, std::string& error);
    bool Play();
    bool Pause();
    // Moves to the time (nanoseconds from the start); the commands before it are not
    // handed on again.
    bool Seek(std::int64_t time);
    // Nanoseconds from the start; -1 when unknown.
    std::int64_t GetPosition() const;
    std::int64_t GetDuration() const;
    // Whether the playback reached the end or stopped on an error (LastError tells).
    bool IsFinished();
    const std::string& LastError() const { return lastError; }
    // The sound's volume, 0 to 100 (kept for the next file too).
    void SetVolume(int percent);
    int GetVolume() const { return volume; }
    // The gain the sound goes out with now (0 to 1); 0 without sound.
    double GetOutputGain() const;
    // The latest picture shown, as bottom-up rows; false before the first.
    bool GetLatestFrame(MediaFrame& frame) const;
    void Close();

private:
    struct Pipeline;
    void TakeCue(const TimedScriptCue& cue);
    void TakeFrame(const MediaFrame& frame);

    std::string audioOutput;
    int volume = 100;
    std::unique_ptr<Pipeline> pipeline;
    std::string lastError;

    mutable std::mutex lock;
    CueHandler cueHandler;
    MediaFrame latest;
};

} // namespace plat
