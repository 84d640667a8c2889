/*
 * Turns text into 16-bit mono PCM with eSpeak NG and plays it, with a mark for each event.
 * RenderSpeechEvents runs the synthesiser to its end, while OnSynth gathers samples and events;
 * SpeakText then hands the finished sound to AudioOutput, whose mark callback puts each event in
 * the playback queue and tells the window. One SpeechSynth holds the library, the sample rate and
 * the playing voice behind its mutex. The queue has a mutex of its own, so that it can be filled
 * and read without the synthesiser's.
 */
#include "platform/sound/speech.h"

#include "platform/sound/audiooutput.h"

#include "platform/sound/libraryloader.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>

namespace plat {

namespace {

// EspeakLibrary expands this list twice, to declare the functions and to resolve them, so a
// function called through it has to be named here.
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

// Where OnSynth puts its results. It reaches the callback as user data and points to objects of
// the rendering call, so it is valid only until that call returns.
struct Render {
    PcmSound* sound = nullptr;
    std::vector<SpeechEvent>* events = nullptr;
};

// The events of the playback, filled from the sound output's thread, fetched on the window's.
class PlaybackQueue : public SpeechEventSource {
public:
    void Post(const SpeechEvent& event) {
        const std::lock_guard lock(mutex);
        waiting.push_back(event);
    }
    void Clear() {
        const std::lock_guard lock(mutex);
        waiting.clear();
    }
    // Never waits: with an empty queue it returns at once and leaves the event as it was.
    bool GetEvents(SpeechEvent& event) override {
        const std::lock_guard lock(mutex);
        if (waiting.empty())
            return false;
        event = std::move(waiting.front());
        waiting.pop_front();
        return true;
    }

private:
    std::mutex mutex;
    std::deque<SpeechEvent> waiting;
};

PlaybackQueue& ThePlaybackQueue() {
    static PlaybackQueue queue;
    return queue;
}

// Holds a plain pointer that is not owned: whoever installs a source keeps it alive until another
// or null replaces it.
std::atomic<SpeechEventSource*>& InstalledSource() {
    static std::atomic<SpeechEventSource*> source{nullptr};
    return source;
}

struct SpeechSynth {
    std::mutex mutex;
    bool tried = false;
    bool ready = false;
    int rate = 0;
    AudioOutput::VoiceId voice = 0;
    EspeakLibrary espeak;

    // Starts the synthesiser on the first call. The caller holds the mutex, since this changes the
    // shared state.
    bool Ready() {
        if (!tried) {
            // Set before the attempt, so a failed start is not repeated: later calls just return
            // false.
            tried = true;
            if (!espeak.Load())
                return false;
            // Synchronous output hands the samples to the callback instead of playing them. The
            // result is the sample rate in Hz, or negative on an error. Without the first option
            // eSpeak would end the process when its data is missing; phoneme events come only on
            // request.
            rate = espeak.espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr,
                                            espeakINITIALIZE_DONT_EXIT |
                                                espeakINITIALIZE_PHONEME_EVENTS);
            ready = rate > 0 && espeak.espeak_SetVoiceByName(kDefaultSpeechVoice) == EE_OK;
        }
        return ready;
    }
};

SpeechSynth& TheSpeechSynth() {
    static SpeechSynth synth;
    return synth;
}

// Called by eSpeak for one piece of the speech after another, so it appends to what is there.
// Returning 0 lets the synthesis go on.
int OnSynth(short* samples, int count, espeak_EVENT* events) {
    auto* render = static_cast<Render*>(events->user_data);
    if (!render)
        return 0;
    for (espeak_EVENT* event = events; event->type != espeakEVENT_LIST_TERMINATED; ++event) {
        SpeechEvent posted;
        // A negative position is raised to 0 first, as the unsigned conversion would make a huge
        // frame of it.
        posted.frame = std::uint64_t(std::max(0, event->sample));
        if (event->type == espeakEVENT_WORD) {
            posted.id = SpeechEvent::kWordBoundary;
        } else if (event->type == espeakEVENT_PHONEME) {
            posted.id = SpeechEvent::kPhoneme;
            // A name that fills all eight bytes has no terminating null, so the length is bounded.
            posted.phoneme.assign(event->id.string, strnlen(event->id.string, 8));
            posted.mouthOpening = MouthOpeningOfPhoneme(posted.phoneme);
        } else {
            continue;
        }
        render->events->push_back(std::move(posted));
    }
    if (samples && count > 0) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(samples);
        render->sound->data.insert(render->sound->data.end(), bytes,
                                   bytes + std::size_t(count) * sizeof(short));
    }
    return 0;
}

// The opening of the mouth by the phoneme's first letters.
struct MouthShape {
    const char* letters;
    float opening;
};

// The first entry that begins the name wins, so a longer entry such as "aI" has to stand before
// its own beginning "a". Case matters: "I" and "i" are different vowels.
constexpr MouthShape kMouthShapes[] = {
    {"aI", 1.0f}, {"aU", 1.0f}, {"a", 1.0f},  {"A", 1.0f},  {"&", 0.9f}, {"V", 0.8f},
    {"O", 0.8f},  {"0", 0.8f},  {"3", 0.6f},  {"e", 0.6f},  {"E", 0.7f}, {"@", 0.5f},
    {"o", 0.6f},  {"I", 0.4f},  {"i", 0.35f}, {"U", 0.35f}, {"u", 0.3f}, {"p", 0.0f},
    {"b", 0.0f},  {"m", 0.0f},  {"f", 0.15f}, {"v", 0.15f}, {"_", 0.0f},
};
constexpr float kConsonantOpening = 0.25f;

} // namespace

// Drops the stress marks and compares only the start of the name: "'i:" becomes "i:", matches "i"
// and gives 0.35, while "t" matches nothing and gives the consonant value 0.25.
float MouthOpeningOfPhoneme(const std::string& phoneme) {
    std::string name;
    for (const char c : phoneme)
        if (c != '\'' && c != ',' && c != '%' && c != '=')
            name += c;
    if (name.empty())
        return 0;
    for (const MouthShape& shape : kMouthShapes)
        if (name.rfind(shape.letters, 0) == 0)
            return shape.opening;
    return kConsonantOpening;
}

SpeechEventSource* GetSpeechEventSource() {
    return InstalledSource().load();
}

void SetSpeechEventSource(SpeechEventSource* source) {
    InstalledSource().store(source);
}

SpeechEventSource& PlaybackSpeechEvents() {
    return ThePlaybackQueue();
}

// The first call loads and starts the library itself.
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

// Appends to wordFrames without clearing it. After a failure there are no events, so nothing is
// added.
bool RenderSpeech(const std::string& text, PcmSound& sound,
                  std::vector<std::uint64_t>* wordFrames) {
    std::vector<SpeechEvent> events;
    const bool rendered = RenderSpeechEvents(text, sound, events);
    if (wordFrames)
        for (const SpeechEvent& event : events)
            if (event.id == SpeechEvent::kWordBoundary)
                wordFrames->push_back(event.frame);
    return rendered;
}

bool RenderSpeechEvents(const std::string& text, PcmSound& sound,
                        std::vector<SpeechEvent>& events) {
    events.clear();
    SpeechSynth& synth = TheSpeechSynth();
    const std::lock_guard lock(synth.mutex);
    sound = PcmSound{};
    if (!synth.Ready() || text.empty())
        return false;
    sound.channels = 1;
    sound.bitsPerSample = 16;
    sound.samplesPerSec = std::uint32_t(synth.rate);
    std::vector<SpeechEvent> found;
    Render render{&sound, &found};
    synth.espeak.espeak_SetSynthCallback(OnSynth);
    // The size counts the terminating null.
    const espeak_ERROR result = synth.espeak.espeak_Synth(
        text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &render);
    // The callback writes to locals of this function, so the synthesis must be over before they
    // are read or go away.
    synth.espeak.espeak_Synchronize();
    if (result != EE_OK || sound.FrameCount() == 0)
        return false;
    // Events beyond the sound (a pause's phoneme at the very end) happen at its last frame.
    const std::uint64_t last = sound.FrameCount();
    // Stable, so that events of the same frame keep the order in which eSpeak gave them.
    std::stable_sort(found.begin(), found.end(),
                     [](const SpeechEvent& a, const SpeechEvent& b) { return a.frame < b.frame; });
    events.push_back(SpeechEvent{SpeechEvent::kStreamStart, 0, {}, 0});
    for (SpeechEvent& event : found) {
        event.frame = std::min(event.frame, last);
        events.push_back(std::move(event));
    }
    events.push_back(SpeechEvent{SpeechEvent::kStreamEnd, last, {}, 0});
    return true;
}

bool SpeakText(const std::string& text, HWND notifyWindow) {
    PcmSound sound;
    auto events = std::make_shared<std::vector<SpeechEvent>>();
    // Rendering locks the synthesiser's mutex itself, so it has to be done before the lock below:
    // a std::mutex cannot be locked twice by one thread.
    if (!RenderSpeechEvents(text, sound, *events))
        return false;
    AudioOutput& output = AudioOutput::Get();
    SpeechSynth& synth = TheSpeechSynth();
    const std::lock_guard lock(synth.mutex);
    // The old voice is stopped before the queue is emptied, so that its events do not mix with
    // those of the new text.
    output.Stop(synth.voice);
    ThePlaybackQueue().Clear();
    std::vector<std::uint64_t> marks;
    for (const SpeechEvent& event : *events)
        marks.push_back(event.frame);
    // The marks come in the order of the events, one call each.
    auto next = std::make_shared<std::size_t>(0);
    // Counts the calls instead of looking up the frame, because several events can share one. The
    // events and the counter are shared pointers, as the callback is still called after SpeakText
    // has returned.
    AudioOutput::MarkCallback onMark = [notifyWindow, events, next](std::uint64_t) {
        if (*next >= events->size())
            return;
        const SpeechEvent& event = (*events)[(*next)++];
        // Queued before the window is told, so that a handler of the message finds the event
        // waiting.
        ThePlaybackQueue().Post(event);
        if (!notifyWindow)
            return;
        // The stream's start and end go only to the queue. Adding 0.5 rounds the opening to whole
        // percent: 0.35 is sent as 35.
        if (event.id == SpeechEvent::kWordBoundary)
            PostMessage(notifyWindow, WM_SPEECH_EVENT, 0, 0);
        else if (event.id == SpeechEvent::kPhoneme)
            PostMessage(notifyWindow, WM_SPEECH_EVENT, WPARAM(SpeechEvent::kPhoneme),
                        LPARAM(event.mouthOpening * 100 + 0.5f));
    };
    synth.voice = output.Play(sound, false, {}, nullptr, std::move(marks), std::move(onMark));
    return synth.voice != 0;
}

void StopSpeaking() {
    SpeechSynth& synth = TheSpeechSynth();
    const std::lock_guard lock(synth.mutex);
    AudioOutput::Get().Stop(synth.voice);
    synth.voice = 0;
}

// Asks the output instead of keeping a flag, so a text that has played to its end needs no notice
// here.
bool IsSpeaking() {
    SpeechSynth& synth = TheSpeechSynth();
    const std::lock_guard lock(synth.mutex);
    return AudioOutput::Get().IsPlaying(synth.voice);
}

} // namespace plat
