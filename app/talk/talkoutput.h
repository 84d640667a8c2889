#pragma once
// TalkOutput: where the talking opponent's recordings and synthetic speech go. The application
// installs one bound to its sound manager and voice; without one nothing is heard.
#include <string>
#include <vector>

class TalkOutput {
public:
    virtual ~TalkOutput() = default;
    // Whether a file whose path contains the fragment plays or waits to play.
    virtual bool IsPlayingPath(const std::string& fragment) const = 0;
    // Plays the recordings one after the other with the sound manager's flags.
    virtual void Play(const std::vector<std::string>& paths, int flags) = 0;
    // Speaks the sentence with the synthetic voice.
    virtual void Speak(const std::string& text) = 0;

    // The program's output, or null; the caller keeps ownership.
    static TalkOutput* Get() { return current; }
    static void Install(TalkOutput* output) { current = output; }

private:
    static inline TalkOutput* current = nullptr;
};
