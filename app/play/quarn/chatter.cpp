#include "app/play/quarn/chatter.h"

#include <string>

namespace {
constexpr const char* kProgramName = "Ardenix";
}

void Chatter::SaySituation(int situation) {
    Record("SaySituation", situation);
    phrase = SString(("Situation " + std::to_string(situation) + " of " + kProductWord).c_str());
}

void Chatter::PlayPendingSound(int channel) {
    Record("PlayPendingSound", channel);
}

SString Chatter::InsertProgramName() const {
    std::string text = phrase.GetStr();
    const std::string word = kProductWord;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at))
        text.replace(at, word.size(), kProgramName);
    return SString(text.c_str());
}

void Chatter::LoadGamePhrasesEnglish() {
    Record("LoadGamePhrasesEnglish");
}

void Chatter::LoadGamePhrases() {
    Record("LoadGamePhrases");
}

void Chatter::ShutDown() {
    Record("ShutDown");
}
