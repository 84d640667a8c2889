#pragma once
// SpeechVoice: the program's one text-to-speech voice (eSpeak NG on the program's sound
// output). The 3D opponent character, the online chat and the talking opponent speak with it; its
// word and phoneme events go to a window as message 0x8032 and wait in its event queue
// (GetVoice), from which the character's mouth reads them.
#include "platform/sound/speech.h"
#include "platform/system/messagequeue.h"

#include <string>

class SpeechVoice {
public:
    // The voice chosen when none is set: a neutral English voice.
    static constexpr const char* kDefaultVoiceName = "en";

    // A voice not yet initialised; it becomes the program's voice.
    SpeechVoice();
    ~SpeechVoice();
    SpeechVoice(const SpeechVoice&) = delete;
    SpeechVoice& operator=(const SpeechVoice&) = delete;

    // The program's voice (the one made last that still lives); null when none exists.
    static SpeechVoice* Get();

    // Starts the synthesiser on first use; false when there is none.
    bool Init();
    // Speaks the text (in the program's code page) asynchronously; 1 when it speaks, else 0.
    int Speak(const std::string& text);
    // Stops speaking and forgets what was queued; not initialised afterwards.
    void Shutdown();
    // Word events (wParam 0) and phoneme events (wParam 6, lParam the mouth opening in percent)
    // are posted to the window as 0x8032 (null: none).
    void SetNotifyWindow(plat::HWND window) { notifyWindow = window; }
    // Selects the voice of the given name (the voice setting); the voice stays as it was when
    // that voice is not installed.
    void SelectVoiceByName(const std::string& name = kDefaultVoiceName);
    // The text converted from the program's code page to the synthesiser's UTF-8.
    static std::string ToWide(const std::string& text);
    bool IsInitialized() const { return initialized; }
    // The events of what the voice speaks (stream start and end, words, phonemes), fetched one
    // by one; null until the voice is initialised.
    plat::SpeechEventSource* GetVoice() const;

private:
    bool initialized = false;
    plat::HWND notifyWindow = nullptr;
};
