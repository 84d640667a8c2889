#pragma once
// SituationAnnouncer: tells the 3D opponent character what happens in the game. It watches the
// same events and moves as the talking opponent's rules, but sends situation numbers to the play
// kernel's character event instead of choosing sentences. Nothing is sent unless a character is
// shown; its chances are fixed percentages, always taken in garrulous mode. The calls it was
// given are recorded (TalkRecorder).
#include "app/play/quarn/talkrecorder.h"

class ChatterRulesHost;
class ChessPosition;
class Move;
class SString;

class SituationAnnouncer : public TalkRecorder {
public:
    // Situation numbers of the character's repertoire.
    static constexpr int kNewGame = 1;
    static constexpr int kWaiting = 2;
    static constexpr int kWaitingBusy = 3;
    static constexpr int kSeries = 4;
    static constexpr int kCounted = 5;
    static constexpr int kOther = 6;
    static constexpr int kWindow = 28;
    static constexpr int kOffer = 29;
    static constexpr int kDraw = 30;
    static constexpr int kUserLoses = 31;
    static constexpr int kUserWins = 32;

    // The announcer sends to the kernel's character event once it has a host.
    void SetHost(ChatterRulesHost* newHost) { host = newHost; }

    // Hands the number to the kernel's character (recorded while active).
    void Send(int situation);
    // One operation per event, each only with a character shown.
    void NewGame();
    void WindowEvent();
    void OfferEvent();
    void ThinkingEvent();
    void SeriesEvent();
    void CountedEvent();
    void OtherEvent();
    // A game event with the kernel's talk permission: a draw (1) sends 30, the user's
    // resignation (256) 31, the engine's (257) 32.
    void Announce(int event);
    // The move's situation, tested as the talking opponent's rules test it.
    void CommentMove(const Move& move, const ChessPosition& position, const SString& text,
                     int engineMove);
    void AfterMove(const Move& move, const ChessPosition& position, const Move& previous,
                   bool engineMove);
    // A random remark of the character.
    void RemarkAtRandom();
    void SetActive(bool on) { active = on; }
    bool IsActive() const { return active; }

private:
    bool HasCharacter() const;
    // Chance P, in garrulous mode: always.
    bool Chance(int percent) const;

    ChatterRulesHost* host = nullptr;
    bool active = true;
};
