#pragma once
// ChatterRules: the rules that decide which phrase the talking opponent says after a game event
// (moves, results, draw offers, resignations, the opening's name). This form records its calls
// and keeps the flag that the opening was named.
#include "app/play/quarn/talkrecorder.h"

#include <cstdint>

class ChessPosition;
class Move;
class SString;

class ChatterRules : public TalkRecorder {
public:
    // Event codes of HandleEvent besides the game results 0-2.
    static constexpr int kDrawOffered = 1;
    static constexpr int kUserResigned = 256;
    static constexpr int kEngineResigned = 257;

    // A new game: nothing said yet, the opening not named.
    void Reset();
    // A game event (a result 0-2, a draw offer, a resignation).
    void HandleEvent(int event);
    void CommentDrawDeclined(int flag);
    void CommentNoGame(int flag);
    // An engine match, tournament or correspondence analysis starts.
    void CommentSessionStart();
    // The side to move changed; userWhite tells whether the user plays White.
    void CommentTurn(bool userWhite);
    // The line of a counted event (the clock's seconds).
    void SayCountedLine();
    // A comment on a move just played (engineMove 1) or entered by the user (0); answers
    // whether it commented.
    bool CommentMove(const Move& move, const ChessPosition& position, const SString& text,
                     int engineMove);
    // Names the opening of the ECO code (0: the position's); the opening counts as named.
    bool NameOpening(std::int32_t eco);
    bool IsOpeningNamed() const { return openingNamed; }
    // A comment on the engine's evaluation in pawns (recorded in centipawns).
    void CommentEvaluation(double pawns);
    // Switches the comments on moves off or on; off, the kernel names no opening either.
    void SetSwitchedOff(bool off) { switchedOff = off; }
    bool IsSwitchedOff() const { return switchedOff; }

private:
    bool openingNamed = false;
    bool switchedOff = false;
};
