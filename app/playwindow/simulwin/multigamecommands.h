#pragma once
// The commands of the simul frame. Each binds only to a simul frame and acts on its
// SimulGameWin, most on the selected board; MultiGameCommandMgr holds one of each for the menu,
// the tool bar, the keyboard table and the customisation.
#include "app/playwindow/multiwatch/multiwatchcommands.h"
#include "app/shell/command.h"
#include "app/shell/rzframewndcommandmgr.h"

#include <cstdint>

class MultiGameFrameWnd;
class SimulBoardKernel;
class SimulGameWin;

class MultiGameCommand : public Command {
public:
    // Binds to the active frame; false unless it is a simul frame.
    bool Bind() override;
    // Binds to the frame given (tests, and frames that run their own commands).
    bool BindTo(MultiGameFrameWnd* target);
    // The bound frame's window; none when binding fails or the frame holds another window.
    SimulGameWin* GetWindow() const;
    SimulBoardKernel* GetSelectedKernel() const;

protected:
    MultiGameCommand(const char* commandName, std::uint32_t command, std::int32_t text,
                     std::int32_t toolTip, std::int32_t key);
    // A command the many-boards frames offer too, with their command's declaration.
    explicit MultiGameCommand(const CommandDeclaration& declaration) : Command(declaration) {}
    // The base rule and a window.
    bool IsEnabledWithWindow() const;
};

class MultiOfferDrawCmd : public MultiGameCommand {
public:
    static constexpr std::int32_t kMsgAcceptDraw = 1152;
    MultiOfferDrawCmd() : MultiGameCommand("MultiOfferDraw", 32826, 1558, 1559, 149) {}
    // "Accept draw" while the selected board's opponent offers one.
    SString GetText() const override;
    SString GetLabel() const override;
    bool IsEnabled() const override;
    bool Execute() override;
};

class MultiOfferAbortCmd : public MultiGameCommand {
public:
    MultiOfferAbortCmd() : MultiGameCommand("MultiOfferAbort", 40278, 1640, 1641, 180) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

class MultiResignCmd : public MultiGameCommand {
public:
    MultiResignCmd() : MultiGameCommand("MultiResign", 32827, 1556, 1557, 148) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

class MultiMaxMinimizeCmd : public MultiGameCommand {
public:
    static constexpr std::int32_t kMsgRestore = 2358;
    static constexpr std::int32_t kMsgRestoreTip = 2359;
    MultiMaxMinimizeCmd() : MultiGameCommand("MultiMaxMinimize", 40367, 2356, 2357, 210) {}
    // The restore texts while the board area is maximized.
    SString GetText() const override;
    SString GetLabel() const override;
    SString GetToolTip() const override;
    bool IsEnabled() const override;
    bool Execute() override;
};

class MultiClaimWinCmd : public MultiGameCommand {
public:
    MultiClaimWinCmd() : MultiGameCommand("MultiClaimWin", 40304, 1981, 1982, 183) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

class MultiCloseFinishedCmd : public MultiGameCommand {
public:
    MultiCloseFinishedCmd() : MultiGameCommand("MultiCloseFinished", 40368, 2360, 2361, 211) {}
    bool IsEnabled() const override { return IsEnabledWithWindow(); }
    bool Execute() override;
};

class MultiPingCmd : public MultiGameCommand {
public:
    MultiPingCmd() : MultiGameCommand("MultiPing", 40301, 1869, 1870, 181) {}
    // The selected board has a game.
    bool IsEnabled() const override;
    bool Execute() override;
};

class MultiReconnectCmd : public MultiGameCommand {
public:
    MultiReconnectCmd() : MultiGameCommand("MultiReconnect", 40257, 1564, 1565, 177) {}
    bool IsEnabled() const override { return IsEnabledWithWindow(); }
    bool Execute() override;
};

class SimulClaimWinCmd : public MultiGameCommand {
public:
    SimulClaimWinCmd() : MultiGameCommand("SimulClaimWin", 40370, 2362, 2363, 212) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

class SimulPassCmd : public MultiGameCommand {
public:
    SimulPassCmd() : MultiGameCommand("SimulPass", 40369, 2364, 2365, 213) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

class SimulRestartGameCmd : public MultiGameCommand {
public:
    SimulRestartGameCmd() : MultiGameCommand("SimulRestartGame", 40371, 2370, 2371, 214) {}
    bool IsEnabled() const override { return IsEnabledWithWindow(); }
    bool Execute() override;
};

// Switches a walking simul between the classical kind and the open end with waiting list.
class EnableWaitinglistCmd : public MultiGameCommand {
public:
    EnableWaitinglistCmd() : MultiGameCommand("EnableWaitinglist", 40377, 2373, 2374, 215) {}
    bool IsChecked() const override;
    bool IsEnabled() const override;
    bool Execute() override;
};

class CloseWaitinglistCmd : public MultiGameCommand {
public:
    CloseWaitinglistCmd() : MultiGameCommand("CloseWaitinglist", 40376, 2375, 2376, 216) {}
    bool IsChecked() const override;
    bool IsEnabled() const override;
    bool Execute() override;
};

class ToggleSimulChatCmd : public MultiGameCommand {
public:
    ToggleSimulChatCmd() : MultiGameCommand("ToggleSimulChat", 40066, 1303, 1304, 175) {}
    bool IsChecked() const override;
    bool IsEnabled() const override { return IsEnabledWithWindow(); }
    bool Execute() override;
};

class MaximizeNextCmd : public MultiGameCommand {
public:
    MaximizeNextCmd() : MultiGameCommand(MultiWatchMaximizeNextCmd::kDeclaration) {}
    bool IsEnabled() const override { return IsEnabledWithWindow(); }
    bool Execute() override;
};

// Holds one of each command ("MultiGame Window").
class MultiGameCommandMgr : public RZFrameWndCommandMgr {
public:
    MultiGameCommandMgr();
    SString GetName() const override { return SString("MultiGame Window"); }
};

// The simul frame takes its window and its commands from this library.
void InstallSimulFrames();
