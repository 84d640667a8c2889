#pragma once
// AudioOutput: the program's one sound output, on OpenAL Soft. Every sound of the program (the
// multimedia device, PlaySound, the positional sounds, speech and music) plays as a voice here.
// A watcher thread sees voices end and calls their end callback from that thread, so callbacks
// must only post messages or set flags.
//
// Where the sound goes is OpenAL Soft's choice of back-end; its configuration (the environment
// variable ALSOFT_CONF naming a file with "[general] drivers = wave" and "[wave] file = ...")
// sends it into a WAVE file instead, which is how tests and the desktop suite listen.
#include "platform/sound/pcmsound.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace plat {

// A place and movement in the listener's space, in OpenAL's units.
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;
    bool operator==(const Vector3&) const = default;
};

// How a voice sits in space; a voice without placement plays straight to both ears.
struct Placement {
    Vector3 position;
    Vector3 velocity;
    float minDistance = 1;
    float maxDistance = 1000;
    bool headRelative = false;
    float rolloff = 1;
};

class AudioOutput {
public:
    using VoiceId = std::uint32_t;
    // Called once when a voice ends: completed is true when it played to its end, false when
    // it was stopped or could not play.
    using EndCallback = std::function<void(bool completed)>;
    // Called when playback passes a mark (a frame offset given at Play).
    using MarkCallback = std::function<void(std::uint64_t frame)>;
    // Fills a streamed voice: appends up to `frames` frames to the chunk (which has the
    // stream's format) and answers false once the stream has ended. It runs on the watcher
    // thread with the output locked, so it must not call the output.
    using StreamProducer = std::function<bool(std::uint32_t frames, PcmSound& chunk)>;

    // The program-wide output, opened on first use.
    static AudioOutput& Get();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Whether an output device could be opened.
    bool IsOpen();
    // Starts the sound; 0 when nothing can play (no device, an empty or unplayable sound).
    // With placement the voice is positioned (mono sounds only are placed by OpenAL).
    VoiceId Play(const PcmSound& sound, bool loop, EndCallback onEnd = {},
                 const Placement* placement = nullptr, std::vector<std::uint64_t> marks = {},
                 MarkCallback onMark = {});
    // Starts a voice whose sound is made while it plays, a few blocks ahead of the ear; 0 when
    // nothing can play. The format gives channels, rate and sample size (its data is unused).
    // The voice ends, completed, when the producer has ended and its last block has played.
    VoiceId PlayStream(const PcmSound& format, StreamProducer producer, EndCallback onEnd = {});
    // Stops the voice; its end callback then reports not completed. Nothing for an ended voice.
    void Stop(VoiceId voice);
    // Stops every voice.
    void StopAll();
    // Whether the voice still plays.
    bool IsPlaying(VoiceId voice);
    // Milliseconds played of the voice; 0 for an ended one.
    std::uint64_t PositionMs(VoiceId voice);
    // Moves a playing voice.
    void SetPlacement(VoiceId voice, const Placement& placement);
    // The listener's position, and its Doppler factor.
    void SetListener(const Vector3& position, float doppler);
    Vector3 GetListenerPosition();
    // Stops everything and closes the device (a WAVE back-end then completes its file); the
    // next Play opens it again.
    void Close();

private:
    // The blocks a streamed voice keeps queued, and the length of one.
    static constexpr int kStreamBlocks = 4;
    static constexpr std::uint32_t kStreamBlockMs = 20;

    // What a streamed voice has beyond a plain one: its producer and its format.
    struct Stream {
        StreamProducer producer;
        PcmSound format;
        std::vector<unsigned> buffers;
        bool ended = false;
    };

    struct Voice {
        unsigned source = 0;
        unsigned buffer = 0;
        std::unique_ptr<Stream> stream;
        std::uint32_t samplesPerSec = 1;
        EndCallback onEnd;
        std::vector<std::uint64_t> marks;
        MarkCallback onMark;
        std::size_t nextMark = 0;
        bool stopped = false;
    };

    AudioOutput() = default;
    bool OpenLocked();
    // Releases every voice and the device; answers the end callbacks to call unlocked.
    std::vector<EndCallback> CloseLocked();
    void Watch();
    void ReleaseLocked(Voice& voice);
    // Fills and queues the buffer from the producer; false when it gave nothing.
    bool QueueBlockLocked(Voice& voice, unsigned buffer);
    // Refills the stream's played blocks and keeps it playing; true while it has sound to come.
    bool FeedLocked(Voice& voice);

    std::mutex mutex;
    std::condition_variable wake;
    void* device = nullptr;
    void* context = nullptr;
    bool triedOpen = false;
    bool ending = false;
    VoiceId lastId = 0;
    std::map<VoiceId, Voice> voices;
    std::thread watcher;
};

} // namespace plat
