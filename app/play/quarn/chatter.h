#pragma once
// Chatter: the talking opponent of the application. It takes up numbered game situations (a
// phrase and, where the situation has one, its sound), loads its phrase tables and checks its
// speech data. Until the talking opponent's own item brings the phrase files and voices, it keeps
// the current phrase as "Situation <n> of <product>" and records its calls. The application
// makes one at start-up; a play kernel without application keeps its own.
#include "app/play/quarn/talkrecorder.h"
#include "framework/base/sstring.h"

#include <string>

class Chatter : public TalkRecorder {
public:
    // The word in a phrase that stands for the program's name, and that name.
    static constexpr const char* kProductWord = "<product>";
    static constexpr const char* kProgramName = "Ardenix";

    // Takes up the situation: its phrase becomes the current one.
    void SaySituation(int situation) {
        Record("SaySituation", situation);
        phrase =
            SString(("Situation " + std::to_string(situation) + " of " + kProductWord).c_str());
    }
    // Plays the sound that the last situation left pending (channel 0 the opponent's).
    void PlayPendingSound(int channel) { Record("PlayPendingSound", channel); }
    // The current phrase with the product word replaced by the program's display name.
    SString InsertProgramName() const {
        std::string text = phrase.GetStr();
        const std::string word = kProductWord;
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at))
            text.replace(at, word.size(), kProgramName);
        return SString(text.c_str());
    }
    // The phrases of the game in English (a 3D character speaks English only) or in the
    // program's language.
    void LoadGamePhrasesEnglish() { Record("LoadGamePhrasesEnglish"); }
    void LoadGamePhrases() { Record("LoadGamePhrases"); }
    // The current phrase as it is stored.
    const SString& GetPhrase() const { return phrase; }
    // Stops speaking; called before a replaced talking opponent is deleted.
    void ShutDown() { Record("ShutDown"); }
    // Checks the speech data again (after a factory reset); counted.
    void CheckData() { ++checks; }
    int GetCheckCount() const { return checks; }

private:
    SString phrase;
    int checks = 0;
};
