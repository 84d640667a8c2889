#pragma once
// The watch frame's own commands: the spectator's (applause, player information, evaluation,
// the engine check), the chairman's (exclusive focus, refresh, live time, PGN transmission,
// chat permission, move delay) and the unplugging of the board. A watch command binds only to
// a watch frame; every enable test first asks the command's display-flag mask of the window,
// then the command's own condition. WatchGameCommandMgr registers them after the session
// commands.
#include "app/online/connection/messagekind.h"
#include "app/playwindow/sessionwin/sessioncommands.h"

#include <cstdint>

class WatchGameWin;
class WatchSession;
class LobbyManager;

class WatchGameCommand : public SessionGameCommand {
public:
    // The mask of the commands that only a board of the user's own may use.
    static constexpr std::uint32_t kOwnBoardMask = 0x0ACDD9FF;
    // The mask of the spectator's commands.
    static constexpr std::uint32_t kSpectatorMask = 32;

    // Binds to the active frame; false unless it is a watch frame.
    bool Bind() override;
    std::uint32_t GetRequiredDisplayFlags() const override { return mask; }
    // The bound frame's watch window and its watch session; none when unbound.
    WatchGameWin* GetWatchWindow() const;
    WatchSession* GetWatchSession() const;
    LobbyManager* GetLobbyManager() const;

protected:
    WatchGameCommand(const char* commandName, std::uint32_t command, std::int32_t text,
                     std::int32_t toolTip, std::int32_t key, bool ellipsis, std::uint32_t mask)
        : SessionGameCommand(commandName, command, text, toolTip, key, ellipsis), mask(mask) {}
    WatchGameCommand(const CommandDeclaration& declaration, std::uint32_t mask)
        : SessionGameCommand(declaration), mask(mask) {}

private:
    std::uint32_t mask;
};

// The session claims the board's exclusive focus (a chairman's).
class ClaimExclusiveFocusCmd : public WatchGameCommand {
public:
    ClaimExclusiveFocusCmd()
        : WatchGameCommand("ClaimExclusiveFocus", 40281, 1642, 1643, 192, true, 0) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// Takes the board (while following) or follows the game again.
class ServerUnplugTransmissionCmd : public WatchGameCommand {
public:
    static constexpr std::int32_t kMsgUnplug = 1645, kMsgUnplugTip = 1646, kMsgReplug = 1647,
                                  kMsgReplugTip = 1648;
    ServerUnplugTransmissionCmd()
        : WatchGameCommand("ServerUnplugTransmission", 40284, kMsgUnplug, kMsgUnplugTip, 193, true,
                           kSpectatorMask) {}
    // Unplug while the session follows (or without a window), replug otherwise.
    SString GetText() const override;
    SString GetToolTip() const override;
    bool Execute() override;
};

// The engine check of the watched game: the live control starts (no relaying user).
class CheatingAnalysisCmd : public WatchGameCommand {
public:
    CheatingAnalysisCmd()
        : WatchGameCommand("CheatingAnalysis", 40341, 2168, 2169, 194, true, kSpectatorMask) {}
    bool IsHidden() const override { return true; }
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// Asks the server to restart a tournament game from the board's position: the game goes back
// with its result open (a system operator's).
class RestartTournGameCmd : public WatchGameCommand {
public:
    static constexpr std::int32_t kMsgRestartQuestion = 2307;
    // The game record of a restart (1000/42).
    static constexpr std::uint16_t kRestartSubType = Wire(RoutedType::TournamentGameRestart);
    RestartTournGameCmd()
        : WatchGameCommand("RestartTournGame", 40495, 3321, 3322, 207, true, kSpectatorMask) {}
    bool IsHidden() const override { return true; }
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// A chairman sends his whole game again.
class SendRefreshedGameCmd : public WatchGameCommand {
public:
    // Also the many-boards frames' command of the name.
    static constexpr CommandDeclaration kDeclaration{
        "SendRefreshedGame", 40343, 2173, 2174, 195, false};
    SendRefreshedGameCmd() : WatchGameCommand(kDeclaration, kOwnBoardMask) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// A chairman's live time (0 to 96 hours), from member rank 4 on.
class SetLiveTimeCmd : public WatchGameCommand {
public:
    static constexpr std::int32_t kLowestRank = 4;
    SetLiveTimeCmd()
        : WatchGameCommand("SetLiveTime", 40344, 2177, 2178, 196, true, kOwnBoardMask) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// Starts or stops the PGN transmission; checked while one runs.
class ServerTransmitPgnCmd : public WatchGameCommand {
public:
    // Also the many-boards frames' command of the name.
    static constexpr CommandDeclaration kDeclaration{
        "ServerTransmitPgn", 40347, 2198, 2199, 197, true};
    ServerTransmitPgnCmd() : WatchGameCommand(kDeclaration, kOwnBoardMask) {}
    bool IsChecked() const override;
    bool Execute() override;
};

// A system operator's chat permission: the lowest member rank that may chat in the game.
class EnableChatCmd : public WatchGameCommand {
public:
    static constexpr std::int32_t kMsgMinRankTitle = 2534;
    static constexpr std::int32_t kHighestRank = 9;
    EnableChatCmd() : WatchGameCommand("EnableChat", 40350, 2279, 2280, 198, true, kOwnBoardMask) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// A chairman's game becomes the moves every game of the thematic room starts from.
class RoomSetMovesCmd : public WatchGameCommand {
public:
    RoomSetMovesCmd()
        : WatchGameCommand("RoomSetMoves", 40379, 2385, 2386, 199, true, kOwnBoardMask) {}
    // The lobby lets the user set the room's moves.
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// Applause for White (the relaying user when the game has one).
class ApplaudeWhiteCmd : public WatchGameCommand {
public:
    ApplaudeWhiteCmd()
        : WatchGameCommand("ApplaudeWhite", 40381, 2417, 2418, 200, true, kSpectatorMask) {}
    SString GetToolTip() const override;
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// Applause for Black; none for a game with a relaying user.
class ApplaudeBlackCmd : public WatchGameCommand {
public:
    ApplaudeBlackCmd()
        : WatchGameCommand("ApplaudeBlack", 40382, 2419, 2420, 201, true, kSpectatorMask) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// The player information of White or Black (not for guests).
class PlayerInfoWhiteCmd : public WatchGameCommand {
public:
    PlayerInfoWhiteCmd()
        : WatchGameCommand("PlayerInfoWhite", 40390, 2464, 2465, 202, true, kSpectatorMask) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

class PlayerInfoBlackCmd : public WatchGameCommand {
public:
    PlayerInfoBlackCmd()
        : WatchGameCommand("PlayerInfoBlack", 40391, 2466, 2467, 203, true, kSpectatorMask) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// The evaluation of White or Black.
class EvaluateWhiteCmd : public WatchGameCommand {
public:
    EvaluateWhiteCmd()
        : WatchGameCommand("EvaluateWhite", 40388, 2469, 2470, 204, true, kSpectatorMask) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

class EvaluateBlackCmd : public WatchGameCommand {
public:
    EvaluateBlackCmd()
        : WatchGameCommand("EvaluateBlack", 40389, 2471, 2472, 205, true, kSpectatorMask) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// A chairman's delay of his actions (0 to 25 seconds), kept in the chess settings.
class SetSendActionDelayCmd : public WatchGameCommand {
public:
    SetSendActionDelayCmd()
        : WatchGameCommand("SetSendActionDelay", 40432, 2822, 2823, 206, true, kSpectatorMask) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// Shows or hides the window's Publish PGN pane; checked while it is shown.
class TogglePublishPGNCmd : public WatchGameCommand {
public:
    // Also the many-boards frames' command of the name.
    static constexpr CommandDeclaration kDeclaration{
        "Toggle Publish PGN", 40535, 3624, 3625, 157, false};
    TogglePublishPGNCmd() : WatchGameCommand(kDeclaration, 0) {}
    bool IsChecked() const override;
    bool Execute() override;
};

// The play window's manual clock in the watch frame: a chairman's clock input.
class WatchShowManualClockCmd : public WatchGameCommand {
public:
    WatchShowManualClockCmd() : WatchGameCommand(ShowManualClockCmd::kDeclaration, kOwnBoardMask) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool IsChecked() const override;
    bool Execute() override;
};

// The session commands, then one instance of each watch command in the order above.
class WatchGameCommandMgr : public SessionGameCommandMgr {
public:
    WatchGameCommandMgr();
    // Appends one instance of each watch command to the registry.
    static void AddWatchCommands(CommandManager& commands);
    SString GetName() const override { return SString("Watch Window"); }
};

// The questions of the commands: a number (prompt, value in and out, lowest, highest), true on
// OK. Unset: the program's number question.
using WatchNumberQuestion = bool (*)(const SString& prompt, long& value, long lowest, long highest);
void SetWatchNumberQuestion(WatchNumberQuestion question);
// The minimum-rank question (rank in and out, the title), true on OK; the program's online
// dialogs install theirs. Unset: the number question over the ranks 0 to 9.
using WatchRankQuestion = bool (*)(std::int32_t& rank, const SString& title);
void SetWatchRankQuestion(WatchRankQuestion question);

// Watch frames add the watch commands to their registries.
void InstallWatchGameCommands();
