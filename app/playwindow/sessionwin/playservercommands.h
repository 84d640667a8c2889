#pragma once
// The fifteen commands of the played server game's frame, each over PlayServerGameCommand,
// which binds only to a PlayServerFrameWnd and acts through the frame's PlayServerGameWin and
// its PlayGameSession. A command is enabled when the play commands' rule allows it, the
// window's display flags hold its required bits and its own condition holds.
// PlayServerGameCommandMgr registers them after the session commands.
#include "app/playwindow/sessionwin/sessioncommands.h"

#include <cstdint>

class CommandManager;
class PlayGameSession;
class PlayServerGameWin;

class PlayServerGameCommand : public SessionGameCommand {
public:
    // The display bit of the played game's offers and claims.
    static constexpr std::uint32_t kOfferFlags = 0x00200000;

    // Binds to the active frame; false unless it is a played game's frame.
    bool Bind() override;
    std::uint32_t GetRequiredDisplayFlags() const override { return required_; }
    PlayServerGameWin* GetServerWindow() const;
    // The window's session; none without one.
    PlayGameSession* GetPlaySession() const;

protected:
    PlayServerGameCommand(const char* name, std::uint32_t command, std::int32_t text,
                          std::int32_t toolTip, std::int32_t key, bool ellipsis,
                          std::uint32_t required)
        : SessionGameCommand(name, command, text, toolTip, key, ellipsis), required_(required) {}
    PlayServerGameCommand(const CommandDeclaration& declaration, std::uint32_t required)
        : SessionGameCommand(declaration), required_(required) {}

private:
    std::uint32_t required_;
};

// Arranges this frame beside its partner; at least two frames of its class are open.
class CompareGamesCmd : public PlayServerGameCommand {
public:
    // Also the tactics runs' command of the name.
    static constexpr CommandDeclaration kDeclaration{"CompareGames", 40252, 1545, 1546, 176, false};
    CompareGamesCmd() : PlayServerGameCommand(kDeclaration, 0) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// The live connection, else a new one after the reconnection wait.
class PlayGameReconnectCmd : public PlayServerGameCommand {
public:
    // Also the tactics runs' command of the name.
    static constexpr CommandDeclaration kDeclaration{
        "PlayGameReconnect", 40257, 2217, 2218, 177, true};
    PlayGameReconnectCmd() : PlayServerGameCommand(kDeclaration, 0) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// The play window's load-a-game, where the window allows loading.
class PlayServerLoadIntoThisCmd : public PlayServerGameCommand {
public:
    PlayServerLoadIntoThisCmd()
        : PlayServerGameCommand("PlayServerLoadIntoThis", 40261, 2219, 2220, 178, true, 0x40) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// The manual start of a set-up or resumed game.
class PlayServerStartGameCmd : public PlayServerGameCommand {
public:
    PlayServerStartGameCmd()
        : PlayServerGameCommand("PlayServerStartGame", 40275, 1638, 1639, 179, false, 0x00200040) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// Offers to abort (aborts at once right after the start).
class PlayServerOfferAbortCmd : public PlayServerGameCommand {
public:
    PlayServerOfferAbortCmd()
        : PlayServerGameCommand("PlayServerOfferAbort", 40278, 1640, 1641, 180, false,
                                kOfferFlags) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// The server's ping of the opponent; the window has a session.
class PingOpponentCmd : public PlayServerGameCommand {
public:
    PingOpponentCmd() : PlayServerGameCommand("PingOpponent", 40301, 1869, 1870, 181, true, 0) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// Asks the server for the win against a disconnected opponent.
class ClaimWinOnDisconnectCmd : public PlayServerGameCommand {
public:
    ClaimWinOnDisconnectCmd()
        : PlayServerGameCommand("ClaimWinOnDisconnect", 40304, 1981, 1982, 183, true, kOfferFlags) {
    }
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// Asks to take back; only on the user's turn in an unrated game.
class OfferTakebackCmd : public PlayServerGameCommand {
public:
    OfferTakebackCmd()
        : PlayServerGameCommand("OfferTakeback", 40305, 1988, 1989, 184, true, kOfferFlags) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// Offers the next game once the result is decided and no focus dialog is open.
class OfferRematchCmd : public PlayServerGameCommand {
public:
    OfferRematchCmd()
        : PlayServerGameCommand("OfferRematch", 40346, 2195, 2196, 186, true, kOfferFlags) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// Declines the opponent's pending draw offer.
class RejectOfferCmd : public PlayServerGameCommand {
public:
    RejectOfferCmd()
        : PlayServerGameCommand("RejectOffer", 32831, 2335, 2336, 187, true, kOfferFlags) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// An applause vote for the listed opponent.
class ApplaudeOpponentCmd : public PlayServerGameCommand {
public:
    ApplaudeOpponentCmd()
        : PlayServerGameCommand("ApplaudeOpponent", 40384, 2391, 2392, 188, true, 0) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// The evaluation dialog for the listed opponent.
class EvalOpponentCmd : public PlayServerGameCommand {
public:
    EvalOpponentCmd() : PlayServerGameCommand("EvalOpponent", 40385, 2393, 2394, 189, true, 0) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// Asks the server about the opponent; not for guests.
class OpponentInfoCmd : public PlayServerGameCommand {
public:
    OpponentInfoCmd() : PlayServerGameCommand("OpponentInfo", 40387, 2430, 2431, 190, true, 0) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// Shows or hides the engine pane (26) of the window grid; checked while it is shown.
class PlayServerToggleEnginePaneCmd : public PlayServerGameCommand {
public:
    static constexpr int kEnginePane = 26;
    PlayServerToggleEnginePaneCmd()
        : PlayServerGameCommand("PlayServerToggleEnginePane", 32889, 1877, 1878, 182, false, 0x08) {
    }
    bool IsChecked() const override;
    bool Execute() override;
};

// The video pane's command: always disabled in this frame, which removes its menu item.
class NetMeetingCmd : public PlayServerGameCommand {
public:
    static constexpr int kVideoPane = 17;
    NetMeetingCmd()
        : PlayServerGameCommand("NetMeeting", 40332, 2221, 2221, 185, true, 0x01000000) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool IsChecked() const override;
    bool Execute() override;
};

// The play frame's resignation and draw offer for the played game's frame, whose window the
// play frame's own commands cannot reach: enabled while the game is open and has a move.
class PlayServerResignCmd : public PlayServerGameCommand {
public:
    PlayServerResignCmd() : PlayServerGameCommand(ResignCmd::kDeclaration, 0) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

class PlayServerOfferDrawCmd : public PlayServerGameCommand {
public:
    PlayServerOfferDrawCmd() : PlayServerGameCommand(OfferDrawCmd::kDeclaration, 0) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// The session registry, then the fifteen commands in the order of their ids above, then the
// resignation and the draw offer.
class PlayServerGameCommandMgr : public SessionGameCommandMgr {
public:
    static constexpr int kPlayServerCommands = 15;
    static constexpr int kPlayFrameCommands = 2;
    PlayServerGameCommandMgr();
    static void AddPlayServerCommands(CommandManager& commands);
    SString GetName() const override { return SString("Play Server Window"); }
};

// Played game frames add the commands to their registries.
void InstallPlayServerGameCommands();
