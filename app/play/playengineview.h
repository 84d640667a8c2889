#pragma once
// PlayEngineView: what the program's engine in play mode asks of the play window. The engine
// driver owns the view the window gives it; without one no one hears of a new opponent, the
// engine plays without the window's book and the settings name no default engine.
#include "framework/base/sstring.h"

namespace ChessEngine64 {
class OpeningsBook;
}

class PlayEngineView {
public:
    virtual ~PlayEngineView() = default;

    // Another engine became the program's opponent (loaded on first need or chosen by the
    // user).
    virtual void OpponentChanged() = 0;
    // The opening book the window shows (null for none), asked before each of the program's
    // searches.
    virtual ChessEngine64::OpeningsBook* GetShownBook() = 0;
    // The name of the edition's default engine in the user's settings, asked when the engine
    // store names none for standard chess.
    virtual SString GetDefaultEngineName() = 0;
};
