/*
 * Turns text into speech through the platform's synthesiser, which is started on demand. Speak and
 * SelectVoiceByName go through Init first, so either works on a new voice and again after
 * Shutdown. The event source is shared by the whole program, not held by the object.
 */
#include "app/sound/speechvoice.h"

#include "platform/sound/speech.h"
#include "platform/system/codepage.h"

#include <vector>

namespace {

SpeechVoice* theVoice = nullptr;

} // namespace

SpeechVoice::SpeechVoice() {
    theVoice = this;
}

SpeechVoice::~SpeechVoice() {
    Shutdown();
    if (theVoice == this)
        theVoice = nullptr;
}

SpeechVoice* SpeechVoice::Get() {
    return theVoice;
}

bool SpeechVoice::Init() {
    // Only success is remembered; after a failure the next call asks again.
    if (!initialized)
        initialized = plat::IsSpeechAvailable();
    // A source that is already set stays, and Shutdown likewise removes only the playback source.
    if (initialized && !plat::GetSpeechEventSource())
        plat::SetSpeechEventSource(&plat::PlaybackSpeechEvents());
    return initialized;
}

plat::SpeechEventSource* SpeechVoice::GetVoice() const {
    return initialized ? plat::GetSpeechEventSource() : nullptr;
}

int SpeechVoice::Speak(const std::string& text) {
    if (!Init())
        return 0;
    return plat::SpeakText(ToWide(text), notifyWindow) ? 1 : 0;
}

void SpeechVoice::Shutdown() {
    if (initialized)
        plat::StopSpeaking();
    if (plat::GetSpeechEventSource() == &plat::PlaybackSpeechEvents())
        plat::SetSpeechEventSource(nullptr);
    initialized = false;
}

void SpeechVoice::SelectVoiceByName(const std::string& name) {
    if (Init())
        plat::SetSpeechVoice(name);
}

std::string SpeechVoice::ToWide(const std::string& text) {
    if (text.empty())
        return {};
    const unsigned codePage = plat::GetACP();
    const int length = int(text.size());
    std::vector<char16_t> wide(std::size_t(2 * length + 1));
    const int wideLength =
        plat::MultiByteToWideChar(codePage, text.data(), length, wide.data(), int(wide.size()));
    // If the conversion fails, the text is spoken as it came.
    if (wideLength <= 0)
        return text;
    // One UTF-16 unit needs at most three bytes in UTF-8, so four per unit suffice.
    std::string utf8(std::size_t(wideLength) * 4, '\0');
    const int written = plat::WideCharToMultiByte(plat::CP_UTF8, wide.data(), wideLength,
                                                  utf8.data(), int(utf8.size()));
    utf8.resize(std::size_t(written > 0 ? written : 0));
    return utf8;
}
