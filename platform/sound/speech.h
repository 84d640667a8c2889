#pragma once
// Speech on eSpeak NG: a text is rendered to PCM in the chosen voice and played on the program's
// sound output. While it plays, the start of each word is posted to a window as
// WM_SPEECH_EVENT (wParam 0, lParam 0), and each phoneme as WM_SPEECH_EVENT (wParam
// SpeechEvent::kPhoneme, lParam the mouth opening in percent). Every event of the playback
// (stream start, words, phonemes, stream end) also waits in the speech event queue, from which
// the character's mouth reads it.
#include "platform/sound/pcmsound.h"
#include "platform/system/messagequeue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

constexpr UINT WM_SPEECH_EVENT = 0x8032;

// The voice used when none was chosen or the chosen one is not installed.
constexpr const char* kDefaultSpeechVoice = "en";

// One event of a spoken text, at the sample frame where it happens.
struct SpeechEvent {
    enum Id : std::int32_t {
        kStreamStart = 1,
        kStreamEnd = 2,
        kWordBoundary = 5,
        kPhoneme = 6,
        kViseme = 8,
    };
    std::int32_t id = 0;
    std::uint64_t frame = 0;
    // The phoneme's eSpeak name (as "espeak-ng -x" writes it), for phonemes.
    std::string phoneme;
    // How far the phoneme opens the mouth: 0 closed to 1 wide open.
    float mouthOpening = 0;
};

// Where the events of a voice are fetched one by one.
class SpeechEventSource {
public:
    virtual ~SpeechEventSource() = default;
    // The oldest event not yet fetched; false when none waits.
    virtual bool GetEvents(SpeechEvent& event) = 0;
};

// The source the character's mouth reads: the program's voice installs the playback queue
// (PlaybackSpeechEvents), tests a scripted one; null when none is installed.
SpeechEventSource* GetSpeechEventSource();
void SetSpeechEventSource(SpeechEventSource* source);
// The queue SpeakText fills while it plays.
SpeechEventSource& PlaybackSpeechEvents();
// The mouth opening of an eSpeak phoneme name (stress marks ignored): open vowels wide,
// close vowels less, lips shut for p, b and m, pauses closed.
float MouthOpeningOfPhoneme(const std::string& phoneme);

// Whether the synthesiser could be started.
bool IsSpeechAvailable();
// Chooses the voice by its eSpeak name ("en", "en-us", "de" ...); false when it is not
// installed (the voice stays).
bool SetSpeechVoice(const std::string& name);
// Renders the text; wordFrames receives the frame at which each word starts. False when the
// synthesiser is missing or the text gives no sound.
bool RenderSpeech(const std::string& text, PcmSound& sound, std::vector<std::uint64_t>* wordFrames);
// Renders the text with all its events in the order of their frames: the stream start at frame
// 0, word boundaries, phonemes, and the stream end at the last frame.
bool RenderSpeechEvents(const std::string& text, PcmSound& sound, std::vector<SpeechEvent>& events);
// Speaks the text asynchronously, replacing what is spoken; word starts go to the window (may
// be null). False when nothing can be spoken.
bool SpeakText(const std::string& text, HWND notifyWindow);
// Stops speaking and forgets what was queued.
void StopSpeaking();
// Whether a text is being spoken.
bool IsSpeaking();

} // namespace plat
