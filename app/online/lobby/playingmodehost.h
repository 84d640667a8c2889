#pragma once
// PlayingModeHost: what the playing-mode dialog needs of the lobby manager: which modes the
// server grants, whether the own account plays a game now, and the engine robot's operations.
// The lobby's adapter fills it in the program; tests fill it with their own.
#include "framework/base/sstring.h"

#include <functional>

namespace plat {
class CWnd;
}

struct PlayingModeHost {
    // The computer mode: option bit 0x100 of the server or the own engine-account byte; the
    // assisted mode: option bit 0x200.
    bool computerAllowed = false;
    bool assistedAllowed = false;
    // Game sessions in which the own account plays (the robot's games included).
    int runningGames = 0;
    bool robotRunning = false;
    // The engine choice over the dialog; true when an engine was chosen.
    std::function<bool(plat::CWnd* parent)> defineEngine;
    std::function<void()> startEngineRobot;
    std::function<void()> stopEngineRobot;
    // The chosen engine's name (from the manager's configured engine).
    std::function<SString()> engineName;
    // The own player item's playing-mode text (PlayerItem::SetModeText).
    std::function<void(const SString&)> setModeText;
};
