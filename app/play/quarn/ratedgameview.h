#pragma once
// RatedGameView: what a rated game asks of the window that started it. The play frame gives
// each session its view (the session owns it, as it owns the game's long operation); a session
// without a view cancels nothing when the user stops it, releases nothing when it goes and
// announces no title.
#include "framework/base/sstring.h"

class RatedGameView {
public:
    virtual ~RatedGameView() = default;

    // The user stops the long operation: whether the game may still be taken back.
    virtual bool MayCancelRatedGame() = 0;
    // After the stop, cancelled or counted as it stands.
    virtual void RatedGameCancelled() = 0;
    // The game goes before it ended (its window closed): release what it holds.
    virtual void RatedGameAbandoned() = 0;
    // A better title than before: the title's text in quotes.
    virtual void ShowRatedAward(const SString& awardText) = 0;
};
