#pragma once
// EngineCommandTexts: the texts of the engine pane's menu entries that stand for the game
// window's engine commands. The pane does not know the commands; the game window binds their
// texts at start-up, and while nothing is bound the entries show no text.
#include "framework/base/sstring.h"

#include <functional>

class EngineCommandTexts {
public:
    // The text of the command behind the pane's menu entry `entry` (one of the pane's menu
    // numbers): with its shortcut for the main engine's pane (`main`), plain for the others.
    using Source = std::function<SString(unsigned entry, bool main)>;

    // Binds where the texts come from (an empty function unbinds it).
    static void Bind(Source source);
    // The bound text of the entry; empty while nothing is bound.
    static SString Text(unsigned entry, bool main);
};
