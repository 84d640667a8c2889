#pragma once
// SoundTalkOutput: the talking opponent's output on the program's sound manager. Recordings
// play through the manager's queue, sentences in its synthetic voice.
#include "app/talk/talkoutput.h"

class SoundManager;

class SoundTalkOutput : public TalkOutput {
public:
    explicit SoundTalkOutput(SoundManager& sounds) : sounds_(sounds) {}

    bool IsPlayingPath(const std::string& fragment) const override;
    void Play(const std::vector<std::string>& paths, int flags) override;
    void Speak(const std::string& text) override;

private:
    SoundManager& sounds_;
};
