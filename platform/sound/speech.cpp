#include "platform/sound/speech.h"

#include "platform/sound/audiooutput.h"

#include "platform/sound/libraryloader.h"

#include <espeak-ng/speak_lib.h>

#include <cstring>
#include <mutex>

namespace plat {

namespace {

#define ARDENIX_ESPEAK_FUNCTIONS(X)                                                                \
    X(espeak_Initialize)                                                                           \
    X(espeak_SetVoiceByName)                                                                       \
    X(espeak_SetSynthCallback)                                                                     \
    X(espeak_Synth)                                                                                \
    X(espeak_Synchronize)

// The functions of eSpeak NG, loaded on first use.
struct EspeakLibrary {
    ARDENIX_ESPEAK_FUNCTIONS(ARDENIX_DECLARE_FUNCTION)

    bool Load() {
        void* handle = OpenLibrary({"libespeak-ng.so.1", "libespeak-ng.so"});
        bool complete = handle != nullptr;
        if (complete) {
            ARDENIX_ESPEAK_FUNCTIONS(ARDENIX_RESOLVE_FUNCTION)
        }
        return complete;
    }
};

struct Render {
    PcmSound* sound = nullptr;
    std::vector<std::uint64_t>* words = nullptr;
};

struct SpeechSynth {
    std::mutex mutex;
    bool tried = false;
    bool ready = false;
    int rate = 0;
    AudioOutput::VoiceId voice = 0;
    EspeakLibrary espeak;

    bool Ready() {
        if (!tried) {
            tried = true;
            if (!espeak.Load())
                return false;
            rate = espeak.espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr,
                                            espeakINITIALIZE_DONT_EXIT);
            ready = rate > 0 && espeak.espeak_SetVoiceByName(kDefaultSpeechVoice) == EE_OK;
        }
        return ready;
    }
};

SpeechSynth& TheSpeechSynth() {
    static SpeechSynth synth;
    return synth;
}

int OnSynth(short* samples, int count, espeak_EVENT* events) {
    auto* render = static_cast<Render*>(events->user_data);
    if (!render)
        return 0;
    for (espeak_EVENT* event = events; event->type != espeakEVENT_LIST_TERMINATED; ++event)
        if (event->type == espeakEVENT_WORD && render->words)
            render->words->push_back(std::uint64_t(event->sample));
    if (samples && count > 0) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(samples);
        render->sound->data.insert(render->sound->data.end(), bytes,
                                   bytes + std::size_t(count) * sizeof(short));
    }
    return 0;
}

} // namespace

bool IsSpeechAvailable() {
    SpeechSynth& synth = TheSpeechSynth();
    const std::lock_guard lock(synth.mutex);
    return synth.Ready();
}

bool SetSpeechVoice(const std::string& name) {
    SpeechSynth& synth = TheSpeechSynth();
    const std::lock_guard lock(synth.mutex);
    return synth.Ready() && synth.espeak.espeak_SetVoiceByName(name.c_str()) == EE_OK;
}

bool RenderSpeech(const std::string& text, PcmSound& sound,
                  std::vector<std::uint64_t>* wordFrames) {
    SpeechSynth& synth = TheSpeechSynth();
    const std::lock_guard lock(synth.mutex);
    sound = PcmSound{};
    if (!synth.Ready() || text.empty())
        return false;
    sound.channels = 1;
    sound.bitsPerSample = 16;
    sound.samplesPerSec = std::uint32_t(synth.rate);
    Render render{&sound, wordFrames};
    synth.espeak.espeak_SetSynthCallback(OnSynth);
    const espeak_ERROR result = synth.espeak.espeak_Synth(
        text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &render);
    synth.espeak.espeak_Synchronize();
    return result == EE_OK && sound.FrameCount() > 0;
}

bool SpeakText(const std::string& text, HWND notifyWindow) {
    PcmSound sound;
    std::vector<std::uint64_t> words;
    if (!RenderSpeech(text, sound, &words))
        return false;
    AudioOutput& output = AudioOutput::Get();
    SpeechSynth& synth = TheSpeechSynth();
    const std::lock_guard lock(synth.mutex);
    output.Stop(synth.voice);
    AudioOutput::MarkCallback onWord;
    if (notifyWindow)
        onWord = [notifyWindow](std::uint64_t) {
            PostMessage(notifyWindow, WM_SPEECH_EVENT, 0, 0);
        };
    synth.voice = output.Play(sound, false, {}, nullptr, std::move(words), std::move(onWord));
    return synth.voice != 0;
}

void StopSpeaking() {
    SpeechSynth& synth = TheSpeechSynth();
    const std::lock_guard lock(synth.mutex);
    AudioOutput::Get().Stop(synth.voice);
    synth.voice = 0;
}

bool IsSpeaking() {
    SpeechSynth& synth = TheSpeechSynth();
    const std::lock_guard lock(synth.mutex);
    return AudioOutput::Get().IsPlaying(synth.voice);
}

} // namespace plat
