#pragma once
// PlaySettingsPause: switches the talking, sound and notation-reading settings off while an
// engine match, an engine tournament or a correspondence analysis has the play window's board,
// and puts back exactly what was there before. The board's animation speed is paused with them.
#include "app/play/quarn/quarnplaysettings.h"

#include <cstdint>

class QuarnBoardView;

class PlaySettingsPause {
public:
    // The animation speed while paused.
    static constexpr std::int16_t kPausedAnimationSpeed = 2;

    // Keeps "Talk", "Chatter", "MoveSound", "ReadNotation", "PosTutorNota", "ClockDiff" and
    // "ReplayCtrl" and switches them off; the board (none allowed) keeps its animation speed and
    // animates at speed 2.
    void Suspend(QuarnPlaySettings& settings, QuarnBoardView* board);
    // Puts the kept values back (the board its speed); nothing unless suspended, so a second
    // Resume changes nothing.
    void Resume(QuarnPlaySettings& settings, QuarnBoardView* board);
    bool IsSuspended() const { return saved; }

private:
    bool saved = false;
    bool talk = false;
    bool chatter = false;
    bool moveSound = false;
    bool readNotation = false;
    bool posTutorNota = false;
    bool clockDiff = false;
    bool replayCtrl = false;
    std::int16_t animationSpeed = 0;
};
