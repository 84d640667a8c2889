/*
 * Plays sounds through OpenAL, which is loaded at run time and opened by the first call that needs
 * it. Play and PlayStream put a voice into a shared map and return its id; a watcher thread then
 * looks at the voices, refills streams, reports marks and removes voices that have ended. One
 * mutex guards the map, the device and the context, and methods whose names end in Locked expect
 * the caller to hold it. End and mark callbacks are collected under the mutex but called after it
 * is released.
 */
#include "platform/sound/audiooutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/sound/libraryloader.h"

#include <chrono>
#include <utility>

namespace plat {

namespace {

// The list is expanded twice, to declare the members of OpenAlLibrary and to resolve them in Load,
// so a function called through openAl has to be named here first.
#define ARDENIX_OPENAL_FUNCTIONS(X)                                                                \
    X(alBufferData)                                                                                \
    X(alDeleteBuffers)                                                                             \
    X(alDeleteSources)                                                                             \
    X(alDistanceModel)                                                                             \
    X(alDopplerFactor)                                                                             \
    X(alGenBuffers)                                                                                \
    X(alGenSources)                                                                                \
    X(alGetError)                                                                                  \
    X(alGetListener3f)                                                                             \
    X(alGetSourcei)                                                                                \
    X(alListener3f)                                                                                \
    X(alSource3f)                                                                                  \
    X(alSourcePlay)                                                                                \
    X(alSourceQueueBuffers)                                                                        \
    X(alSourceUnqueueBuffers)                                                                      \
    X(alSourceStop)                                                                                \
    X(alSourcef)                                                                                   \
    X(alSourcei)                                                                                   \
    X(alcCloseDevice)                                                                              \
    X(alcCreateContext)                                                                            \
    X(alcDestroyContext)                                                                           \
    X(alcMakeContextCurrent)                                                                       \
    X(alcOpenDevice)

// The functions of OpenAL Soft, loaded on first use.
struct OpenAlLibrary {
    ARDENIX_OPENAL_FUNCTIONS(ARDENIX_DECLARE_FUNCTION)

    bool Load() {
        void* handle = OpenLibrary({"libopenal.so.1", "libopenal.so"});
        bool complete = handle != nullptr;
        if (complete) {
            ARDENIX_OPENAL_FUNCTIONS(ARDENIX_RESOLVE_FUNCTION)
        }
        return complete;
    }
};

// The loaded library; null until the output is first opened, and when it cannot be loaded.
const OpenAlLibrary* LoadOpenAl() {
    // The lambda runs once in the process. A failed load stays null, so opening the output again
    // later does not search for the library again.
    static const OpenAlLibrary* const loaded = [] {
        static OpenAlLibrary library;
        return library.Load() ? &library : nullptr;
    }();
    return loaded;
}

// Set in OpenLocked under the mutex. A voice enters the map only after a successful open, so code
// that has found a voice uses this pointer without a check.
const OpenAlLibrary* openAl = nullptr;

// How often the watcher looks at the voices.
constexpr auto kWatchPeriod = std::chrono::milliseconds(10);

// Only 8 bits and 2 channels are told apart: any other depth counts as 16 bits and any other
// channel count as mono.
ALenum FormatOf(const PcmSound& sound) {
    if (sound.bitsPerSample == 8)
        return sound.channels == 2 ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8;
    return sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

void ApplyPlacement(ALuint source, const Placement& placement) {
    const Vector3& p = placement.position;
    const Vector3& v = placement.velocity;
    openAl->alSource3f(source, AL_POSITION, p.x, p.y, p.z);
    openAl->alSource3f(source, AL_VELOCITY, v.x, v.y, v.z);
    openAl->alSourcef(source, AL_REFERENCE_DISTANCE, placement.minDistance);
    openAl->alSourcef(source, AL_MAX_DISTANCE, placement.maxDistance);
    openAl->alSourcef(source, AL_ROLLOFF_FACTOR, placement.rolloff);
    openAl->alSourcei(source, AL_SOURCE_RELATIVE, placement.headRelative ? AL_TRUE : AL_FALSE);
}

} // namespace

AudioOutput& AudioOutput::Get() {
    static AudioOutput output;
    return output;
}

// The watcher must be gone before Close takes the context away, and a thread still joinable when
// destroyed would end the program. Voices still in the map then get their end callbacks from
// Close, on this thread.
AudioOutput::~AudioOutput() {
    {
        const std::lock_guard lock(mutex);
        ending = true;
    }
    wake.notify_all();
    if (watcher.joinable())
        watcher.join();
    Close();
}

// Opens the device and context if they are not open yet; a non-null context is the sign that the
// output is open. The caller holds the mutex.
bool AudioOutput::OpenLocked() {
    if (context)
        return true;
    if (triedOpen)
        return false;
    // Set before the first step that can fail, so a machine without sound is tried once and later
    // calls fail at once. CloseLocked clears it, which allows a new try.
    triedOpen = true;
    openAl = LoadOpenAl();
    if (!openAl)
        return false;
    ALCdevice* opened = openAl->alcOpenDevice(nullptr);
    if (!opened)
        return false;
    ALCcontext* made = openAl->alcCreateContext(opened, nullptr);
    // The members are still unset here, so a failure undoes just the local handles: the context
    // first, then the device it was made on.
    if (!made || !openAl->alcMakeContextCurrent(made)) {
        if (made)
            openAl->alcDestroyContext(made);
        openAl->alcCloseDevice(opened);
        return false;
    }
    device = opened;
    context = made;
    // With this model the gain is min / (min + rolloff * (distance - min)), the distance being
    // held between min and max. With min 1, rolloff 1 and distance 4 that is 1 / (1 + 3) = 0.25.
    openAl->alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // The watcher outlives a Close, so opening again finds it running and starts no second one. A
    // new one waits for the mutex until the caller lets go.
    if (!watcher.joinable())
        watcher = std::thread([this] { Watch(); });
    return true;
}

// Ends every voice and closes the device, handing the end callbacks back so that the caller can
// run them after releasing the mutex. Marks not yet reached are dropped.
std::vector<AudioOutput::EndCallback> AudioOutput::CloseLocked() {
    std::vector<EndCallback> ended;
    for (auto& [id, voice] : voices) {
        // This has to come before the context is destroyed, as ReleaseLocked does nothing without
        // one.
        ReleaseLocked(voice);
        if (voice.onEnd)
            ended.push_back(std::move(voice.onEnd));
    }
    voices.clear();
    if (context) {
        openAl->alcMakeContextCurrent(nullptr);
        openAl->alcDestroyContext(static_cast<ALCcontext*>(context));
        openAl->alcCloseDevice(static_cast<ALCdevice*>(device));
    }
    context = nullptr;
    device = nullptr;
    triedOpen = false;
    return ended;
}

void AudioOutput::ReleaseLocked(Voice& voice) {
    if (!context)
        return;
    // OpenAL refuses to change the buffer of a playing source and to delete a buffer still
    // attached to one, hence the order: stop, detach, delete the source, then its buffers.
    openAl->alSourceStop(voice.source);
    // A streamed voice's blocks are detached from its source before they go.
    openAl->alSourcei(voice.source, AL_BUFFER, 0);
    openAl->alDeleteSources(1, &voice.source);
    openAl->alDeleteBuffers(1, &voice.buffer);
    if (voice.stream)
        openAl->alDeleteBuffers(ALsizei(voice.stream->buffers.size()),
                                voice.stream->buffers.data());
}

// Asks the producer for the next block and queues it in the given buffer; false when nothing was
// queued. The producer runs with the mutex held, so a slow one holds up the other methods and the
// watcher.
bool AudioOutput::QueueBlockLocked(Voice& voice, unsigned buffer) {
    Stream& stream = *voice.stream;
    if (stream.ended)
        return false;
    PcmSound chunk = stream.format;
    // The number of frames in one block: at 22050 Hz, a block of 100 ms would be 22050 * 100 /
    // 1000 = 2205.
    const std::uint32_t frames = stream.format.samplesPerSec * kStreamBlockMs / 1000;
    // A producer may return false and still deliver frames: that last block is queued below, and
    // the producer is not called again.
    stream.ended = !stream.producer(frames, chunk);
    if (chunk.FrameCount() == 0)
        return false;
    openAl->alBufferData(buffer, FormatOf(chunk), chunk.data.data(),
                         ALsizei(chunk.FrameCount() * chunk.FrameBytes()),
                         ALsizei(chunk.samplesPerSec));
    openAl->alSourceQueueBuffers(voice.source, 1, &buffer);
    return true;
}

// Refills the blocks the source has finished with and keeps it playing; false once the queue is
// empty, which is how a stream ends. Blocks already queued are played out after the producer has
// ended.
bool AudioOutput::FeedLocked(Voice& voice) {
    ALint processed = 0;
    openAl->alGetSourcei(voice.source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        openAl->alSourceUnqueueBuffers(voice.source, 1, &buffer);
        QueueBlockLocked(voice, buffer);
    }
    ALint queued = 0;
    openAl->alGetSourcei(voice.source, AL_BUFFERS_QUEUED, &queued);
    if (queued == 0)
        return false;
    // A watcher that came late let the queue run dry: the source stopped and plays on.
    ALint state = AL_STOPPED;
    openAl->alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING)
        openAl->alSourcePlay(voice.source);
    return true;
}

// Not a mere query: it opens the output when that has not been tried yet.
bool AudioOutput::IsOpen() {
    const std::lock_guard lock(mutex);
    return OpenLocked();
}

// Returns 0 when the sound has no frames, the output cannot be opened or OpenAL reports an error;
// onEnd is not called in these cases.
AudioOutput::VoiceId AudioOutput::Play(const PcmSound& sound, bool loop, EndCallback onEnd,
                                       const Placement* placement, std::vector<std::uint64_t> marks,
                                       MarkCallback onMark) {
    const std::lock_guard lock(mutex);
    if (sound.FrameCount() == 0 || !OpenLocked())
        return 0;
    Voice voice;
    // Reading the error also clears it, so the check after alSourcePlay sees only errors of the
    // calls in between.
    openAl->alGetError();
    openAl->alGenBuffers(1, &voice.buffer);
    openAl->alBufferData(voice.buffer, FormatOf(sound), sound.data.data(),
                         ALsizei(sound.FrameCount() * sound.FrameBytes()),
                         ALsizei(sound.samplesPerSec));
    openAl->alGenSources(1, &voice.source);
    openAl->alSourcei(voice.source, AL_BUFFER, ALint(voice.buffer));
    openAl->alSourcei(voice.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    if (placement) {
        ApplyPlacement(voice.source, *placement);
    } else {
        // Without a placement the sound sits at the listener and moves along with it, so neither
        // distance nor SetListener changes how it is heard.
        openAl->alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
        openAl->alSource3f(voice.source, AL_POSITION, 0, 0, 0);
    }
    openAl->alSourcePlay(voice.source);
    if (openAl->alGetError() != AL_NO_ERROR) {
        ReleaseLocked(voice);
        return 0;
    }
    voice.samplesPerSec = sound.samplesPerSec;
    voice.onEnd = std::move(onEnd);
    voice.marks = std::move(marks);
    voice.onMark = std::move(onMark);
    const VoiceId id = ++lastId;
    voices.emplace(id, std::move(voice));
    // Wakes the watcher early instead of leaving it to its next period; it can look at the voice
    // once this method releases the mutex.
    wake.notify_all();
    return id;
}

AudioOutput::VoiceId AudioOutput::PlayStream(const PcmSound& format, StreamProducer producer,
                                             EndCallback onEnd) {
    const std::lock_guard lock(mutex);
    // The rate sizes the blocks and is the divisor in PositionMs, so it must not be zero.
    if (!producer || format.samplesPerSec == 0 || format.FrameBytes() == 0 || !OpenLocked())
        return 0;
    Voice voice;
    voice.stream = std::make_unique<Stream>();
    voice.stream->producer = std::move(producer);
    voice.stream->format = format;
    // Only the layout and rate are kept: each block starts as a copy of this format, and frames
    // left in it would be played ahead of the producer's.
    voice.stream->format.data.clear();
    voice.stream->buffers.resize(kStreamBlocks);
    openAl->alGetError();
    openAl->alGenSources(1, &voice.source);
    openAl->alGenBuffers(kStreamBlocks, voice.stream->buffers.data());
    openAl->alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
    openAl->alSource3f(voice.source, AL_POSITION, 0, 0, 0);
    // The first blocks are produced here, on the caller's thread. A short stream may fill only
    // some of them: if the producer ends with the first block, queued is 1 and the other buffers
    // stay unused until the voice is released.
    int queued = 0;
    for (unsigned buffer : voice.stream->buffers)
        if (QueueBlockLocked(voice, buffer))
            ++queued;
    if (queued > 0)
        openAl->alSourcePlay(voice.source);
    if (queued == 0 || openAl->alGetError() != AL_NO_ERROR) {
        ReleaseLocked(voice);
        return 0;
    }
    voice.samplesPerSec = format.samplesPerSec;
    voice.onEnd = std::move(onEnd);
    const VoiceId id = ++lastId;
    voices.emplace(id, std::move(voice));
    wake.notify_all();
    return id;
}

// Only marks the voice and silences it. The watcher later releases it and calls onEnd with false;
// an id that is no longer in the map is ignored.
void AudioOutput::Stop(VoiceId id) {
    const std::lock_guard lock(mutex);
    const auto found = voices.find(id);
    if (found == voices.end())
        return;
    // The mark keeps the watcher from refilling a stopped stream, which would start its source
    // again.
    found->second.stopped = true;
    openAl->alSourceStop(found->second.source);
}

void AudioOutput::StopAll() {
    const std::lock_guard lock(mutex);
    for (auto& [id, voice] : voices) {
        voice.stopped = true;
        openAl->alSourceStop(voice.source);
    }
}

// Asks the source itself, so a voice that has ended but is not yet removed by the watcher already
// counts as not playing.
bool AudioOutput::IsPlaying(VoiceId id) {
    const std::lock_guard lock(mutex);
    const auto found = voices.find(id);
    if (found == voices.end())
        return false;
    ALint state = AL_STOPPED;
    openAl->alGetSourcei(found->second.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

std::uint64_t AudioOutput::PositionMs(VoiceId id) {
    const std::lock_guard lock(mutex);
    const auto found = voices.find(id);
    if (found == voices.end())
        return 0;
    ALint offset = 0;
    openAl->alGetSourcei(found->second.source, AL_SAMPLE_OFFSET, &offset);
    // Widened to 64 bits before the multiplication, as a long sound's offset times 1000 would not
    // fit in 32. Offset 11025 at 22050 Hz gives 500 ms.
    return std::uint64_t(offset) * 1000 / found->second.samplesPerSec;
}

void AudioOutput::SetPlacement(VoiceId id, const Placement& placement) {
    const std::lock_guard lock(mutex);
    const auto found = voices.find(id);
    if (found != voices.end())
        ApplyPlacement(found->second.source, placement);
}

// Opens the output if need be. OpenAL keeps these values in the context, so they are lost with
// Close and have to be set again afterwards.
void AudioOutput::SetListener(const Vector3& position, float doppler) {
    const std::lock_guard lock(mutex);
    if (!OpenLocked())
        return;
    openAl->alListener3f(AL_POSITION, position.x, position.y, position.z);
    openAl->alDopplerFactor(doppler);
}

Vector3 AudioOutput::GetListenerPosition() {
    const std::lock_guard lock(mutex);
    Vector3 position;
    if (OpenLocked())
        openAl->alGetListener3f(AL_POSITION, &position.x, &position.y, &position.z);
    return position;
}

// Callbacks run here on the caller's thread, with false for not completed, after the mutex is free
// again.
void AudioOutput::Close() {
    std::vector<EndCallback> ended;
    {
        const std::lock_guard lock(mutex);
        ended = CloseLocked();
    }
    for (EndCallback& callback : ended)
        callback(false);
}

// The watcher's loop. It holds the mutex except while it waits and while it runs callbacks, so
// each pass sees a map that no other thread is changing.
void AudioOutput::Watch() {
    std::unique_lock lock(mutex);
    while (!ending) {
        // There is no condition to test: an early wake only costs one more pass, and a missed one
        // delays the pass by at most the period.
        wake.wait_for(lock, kWatchPeriod);
        std::vector<std::pair<EndCallback, bool>> ended;
        std::vector<std::pair<MarkCallback, std::uint64_t>> passed;
        for (auto it = voices.begin(); it != voices.end();) {
            Voice& voice = it->second;
            ALint state = AL_STOPPED;
            ALint offset = 0;
            openAl->alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
            openAl->alGetSourcei(voice.source, AL_SAMPLE_OFFSET, &offset);
            // FeedLocked decides for a running stream, since its source may have stopped merely
            // because the queue ran dry. A stopped stream and a plain sound go by the source's
            // state.
            const bool done =
                voice.stream && !voice.stopped ? !FeedLocked(voice) : state == AL_STOPPED;
            // Marks are frame numbers in ascending order, each passed once, even in a loop. With
            // marks 100 and 5000 and offset 4800 only the first is due; the second follows later
            // or when the voice is done, as a stopped source reports offset 0. A voice ended by
            // Stop skips its marks silently.
            while (voice.nextMark < voice.marks.size() &&
                   (done || voice.marks[voice.nextMark] <= std::uint64_t(offset))) {
                if (voice.onMark && !voice.stopped)
                    passed.emplace_back(voice.onMark, voice.marks[voice.nextMark]);
                ++voice.nextMark;
            }
            if (!done) {
                ++it;
                continue;
            }
            ReleaseLocked(voice);
            // Moved out because the voice is erased next; the flag is true when the sound ran to
            // its end and false after Stop or StopAll.
            if (voice.onEnd)
                ended.emplace_back(std::move(voice.onEnd), !voice.stopped);
            it = voices.erase(it);
        }
        // From here on only the two local lists are used, as the callbacks and other threads may
        // now change the map. Marks go first, so a voice's last marks are reported before its end.
        lock.unlock();
        for (auto& [callback, frame] : passed)
            callback(frame);
        for (auto& [callback, completed] : ended)
            callback(completed);
        // Both the loop's test of ending and the next wait need the mutex held.
        lock.lock();
    }
}

} // namespace plat
