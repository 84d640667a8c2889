#pragma once
// The two commands of a tactics run's frame over TacticGameCommand, which binds only to a
// TacticFrameWnd: comparing the frame side by side with another run's, and the connection
// (reconnecting when it was lost). TacticGameCommandMgr registers them after the session
// commands.
#include "app/playwindow/sessionwin/playservercommands.h"
#include "app/playwindow/sessionwin/sessioncommands.h"

#include <cstdint>

class CommandManager;
class TacticFrameWnd;
class TacticGameWin;

class TacticGameCommand : public SessionGameCommand {
public:
    // Binds to the active frame; false unless it is a tactics run's frame.
    bool Bind() override;
    // The bound frame and its tactics window; none while unbound.
    TacticFrameWnd* GetFrame() const;
    TacticGameWin* GetWindow() const;

protected:
    using SessionGameCommand::SessionGameCommand;
};

// Arranges this frame beside another run's (else beside the most recent other frame); at
// least two run frames are open.
class TacticCompareGamesCmd : public TacticGameCommand {
public:
    TacticCompareGamesCmd() : TacticGameCommand(CompareGamesCmd::kDeclaration) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// The live connection, else a new one after the reconnection wait.
class TacticReconnectCmd : public TacticGameCommand {
public:
    TacticReconnectCmd() : TacticGameCommand(PlayGameReconnectCmd::kDeclaration) {}
    bool Execute() override;
};

class TacticGameCommandMgr : public SessionGameCommandMgr {
public:
    static constexpr int kTacticCommands = 2;
    TacticGameCommandMgr();
    static void AddTacticCommands(CommandManager& commands);
    SString GetName() const override { return SString("Tactic Window"); }
};

// Tactics frames add the commands to their registries.
void InstallTacticGameCommands();
