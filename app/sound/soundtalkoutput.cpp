/*
 * Adapts the talk output to the sound manager: a sentence's recordings become one SoundItem for
 * its queue, while plain text goes to the program's voice.
 */
#include "app/sound/soundtalkoutput.h"

#include "app/sound/soundmanager.h"
#include "app/sound/speechvoice.h"

#include <algorithm>
#include <cstdint>

SoundTalkOutput::SoundTalkOutput(SoundManager& sounds) : sounds_(sounds) {
    TalkOutput::Install(this);
}

SoundTalkOutput::~SoundTalkOutput() {
    // A newer output may have been installed since, and it must stay.
    if (TalkOutput::Get() == this)
        TalkOutput::Install(nullptr);
}

bool SoundTalkOutput::IsPlayingPath(const std::string& fragment) const {
    return sounds_.IsPlayingPath(fragment);
}

void SoundTalkOutput::Play(const std::vector<std::string>& paths, int flags) {
    // An item holds the whole sentence: at least the queue's usual size, more for a long one.
    const auto capacity = static_cast<std::int16_t>(
        std::clamp<std::size_t>(paths.size(), SoundManager::kQueueCapacity, INT16_MAX));
    SoundItem item(capacity, static_cast<std::int16_t>(flags));
    for (const std::string& path : paths)
        item.Add(path);
    sounds_.Play(item);
}

void SoundTalkOutput::Speak(const std::string& text) {
    if (SpeechVoice* voice = SpeechVoice::Get())
        voice->Speak(text);
}
