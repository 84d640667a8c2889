#pragma once
// SoundTalkOutput: the talking opponent's output in the running program. Its recordings play
// through the sound manager's queue, its sentences without a recording in the program's voice
// (SpeechVoice::Get). While it lives it is the installed TalkOutput; whether the opponent talks
// at all is the play settings' "Talk" switch, which its rules read before they come here.
#include "app/talk/talkoutput.h"

class SoundManager;

class SoundTalkOutput : public TalkOutput {
public:
    // Installs itself as the program's talk output.
    explicit SoundTalkOutput(SoundManager& sounds);
    // Uninstalls itself when it is still the installed output.
    ~SoundTalkOutput() override;
    SoundTalkOutput(const SoundTalkOutput&) = delete;
    SoundTalkOutput& operator=(const SoundTalkOutput&) = delete;

    bool IsPlayingPath(const std::string& fragment) const override;
    void Play(const std::vector<std::string>& paths, int flags) override;
    // Speaks in the program's voice; nothing when the program has none.
    void Speak(const std::string& text) override;

private:
    SoundManager& sounds_;
};
