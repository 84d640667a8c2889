/*
 * Keeps one voice of the shared audio output as the current sound and guards it, with a log of
 * started files, by one mutex. Unless SND_NOSTOP refuses, a call stops the current voice, then
 * reads and starts the new file, and without SND_ASYNC waits for its end.
 */
#include "platform/sound/playsound.h"

#include "platform/sound/audiooutput.h"
#include "platform/sound/wavefile.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace plat {

namespace {

struct PlaySoundState {
    std::mutex mutex;
    AudioOutput::VoiceId voice = 0;
    std::vector<std::string> log;
};

PlaySoundState& State() {
    static PlaySoundState state;
    return state;
}

} // namespace

BOOL PlaySound(const char* name, UINT flags) {
    PlaySoundState& state = State();
    AudioOutput& output = AudioOutput::Get();
    std::unique_lock lock(state.mutex);
    if (!name || (flags & SND_PURGE)) {
        output.Stop(state.voice);
        state.voice = 0;
        return 1;
    }
    if ((flags & SND_NOSTOP) && output.IsPlaying(state.voice))
        return 0;
    // Stopped before the file is read, so a missing file still silences the old sound.
    output.Stop(state.voice);
    state.voice = 0;
    PcmSound sound;
    if (!ReadWaveFile(name, sound))
        return 0;
    // A looping sound without SND_ASYNC would keep the wait below from ending, so it plays once.
    const bool loop = (flags & SND_LOOP) && (flags & SND_ASYNC);
    state.voice = output.Play(sound, loop);
    if (!state.voice)
        return 0;
    state.log.emplace_back(name);
    if (flags & SND_ASYNC)
        return 1;
    const AudioOutput::VoiceId voice = state.voice;
    // Waiting on a copy without the lock lets other threads stop or replace the sound meanwhile.
    lock.unlock();
    while (output.IsPlaying(voice))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return 1;
}

bool IsPlaySoundPlaying() {
    PlaySoundState& state = State();
    const std::lock_guard lock(state.mutex);
    return AudioOutput::Get().IsPlaying(state.voice);
}

std::vector<std::string> GetPlaySoundLog() {
    PlaySoundState& state = State();
    const std::lock_guard lock(state.mutex);
    return state.log;
}

void ClearPlaySoundLog() {
    PlaySoundState& state = State();
    const std::lock_guard lock(state.mutex);
    state.log.clear();
}

} // namespace plat
