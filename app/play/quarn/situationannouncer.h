#pragma once
// SituationAnnouncer: sends numbered game situations towards the 3D opponent character. It sends
// only while it is active (the application switches it on when a character is shown). This form
// records its calls.
#include "app/play/quarn/talkrecorder.h"

class ChessPosition;
class Move;
class SString;

class SituationAnnouncer : public TalkRecorder {
public:
    // Sends the situation to the character; nothing while inactive.
    void Send(int situation);
    // Announces a game event (a result, a resignation, a draw) to the character.
    void Announce(int event);
    // The character's comment on a move.
    void CommentMove(const Move& move, const ChessPosition& position, const SString& text,
                     int engineMove);
    // A random remark of the character.
    void RemarkAtRandom();
    void SetActive(bool on) { active = on; }
    bool IsActive() const { return active; }

private:
    bool active = true;
};
