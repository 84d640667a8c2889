#pragma once
// Chatter: the talking opponent of the application. It takes up numbered game situations (a
// phrase and, where the situation has one, its sound) and loads its phrase tables. This form
// keeps the current phrase as "Situation <n> of <product>" and records its calls.
#include "app/play/quarn/talkrecorder.h"
#include "framework/base/sstring.h"

class Chatter : public TalkRecorder {
public:
    // The word in a phrase that stands for the program's name.
    static constexpr const char* kProductWord = "<product>";

    // Takes up the situation: its phrase becomes the current one.
    void SaySituation(int situation);
    // Plays the sound that the last situation left pending (channel 0 the opponent's).
    void PlayPendingSound(int channel);
    // The current phrase with the product word replaced by the program's display name.
    SString InsertProgramName() const;
    // The phrases of the game in English (a 3D character speaks English only) or in the
    // program's language.
    void LoadGamePhrasesEnglish();
    void LoadGamePhrases();
    // The current phrase as it is stored.
    const SString& GetPhrase() const { return phrase; }
    // Stops speaking; the application calls it before it deletes a replaced talking opponent.
    void ShutDown();

private:
    SString phrase;
};
