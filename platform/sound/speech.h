#pragma once
// Speech on eSpeak NG: a text is rendered to PCM in the chosen voice and played on the program's
// sound output. While it plays, the start of each word is posted to a window as
// WM_SPEECH_EVENT (wParam 0, lParam 0).
#include "platform/sound/pcmsound.h"
#include "platform/system/messagequeue.h"

#include <string>
#include <vector>

namespace plat {

constexpr UINT WM_SPEECH_EVENT = 0x8032;

// The voice used when none was chosen or the chosen one is not installed.
constexpr const char* kDefaultSpeechVoice = "en";

// Whether the synthesiser could be started.
bool IsSpeechAvailable();
// Chooses the voice by its eSpeak name ("en", "en-us", "de" ...); false when it is not
// installed (the voice stays).
bool SetSpeechVoice(const std::string& name);
// Renders the text; wordFrames receives the frame at which each word starts. False when the
// synthesiser is missing or the text gives no sound.
bool RenderSpeech(const std::string& text, PcmSound& sound, std::vector<std::uint64_t>* wordFrames);
// Speaks the text asynchronously, replacing what is spoken; word starts go to the window (may
// be null). False when nothing can be spoken.
bool SpeakText(const std::string& text, HWND notifyWindow);
// Stops speaking and forgets what was queued.
void StopSpeaking();
// Whether a text is being spoken.
bool IsSpeaking();

} // namespace plat
