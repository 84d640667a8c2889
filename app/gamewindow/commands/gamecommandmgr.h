#pragma once
// GameCommandMgr: the command registry of a game frame ("Play Game Window"): the application
// commands, the item commands and one of every game command, in the order in which a key finds
// its command.
#include "app/shell/frames/rzitemcommandmgr.h"

#include <cstdint>

namespace GameDocument {

class GameCommandMgr : public RZItemCommandMgr {
public:
    // The number of game commands the registry appends to the base registry: the 107 of the
    // game window, the two that save the game as an RTF or HTML document, the three of the
    // automatic analysis and the shoot-out. The engine management and the UCI engine setup
    // are the base registry's, which every frame holds, so they are not appended again.
    static constexpr int kGameCommandCount = 114;

    // The base registry, then one object of every game command.
    GameCommandMgr();
    SString GetName() const override { return SString("Play Game Window"); }
    // Every game command of the list is enabled exactly when the flags hold its required bits;
    // the other commands keep their state.
    void EnableForDisplayFlags(std::uint32_t flags);
};

// Makes the game frames of the shell create this registry.
void InstallGameCommandMgr();

} // namespace GameDocument
