#pragma once
// The commands of the many-boards watch and broadcast frames. Each binds only to such a frame
// and acts on its MultiWatchGameWin; most forward to one window operation. The broadcaster's
// commands carry the own-board display-flag mask. MultiWatchCommandMgr holds one of each for
// the keyboard table and the customisation. The commands the game frames offer too (the board's
// flip, the header, the texts around a move, the analysis engines) take the game command's
// declaration, so each name and number is declared once.
#include "app/gamewindow/commands/boardviewcommands.h"
#include "app/gamewindow/commands/enginecommands.h"
#include "app/gamewindow/commands/variationcommands.h"
#include "app/playwindow/watchwin/watchgamecommands.h"
#include "app/shell/command.h"
#include "app/shell/rzframewndcommandmgr.h"

#include <cstdint>

class MultiWatchFrameWnd;
class MultiWatchGameWin;

class MultiWatchCommand : public Command {
public:
    // The mask of the broadcaster's commands.
    static constexpr std::uint32_t kBroadcastMask = 0x0ACDD9FF;

    // Binds to the active frame; false unless it is a many-boards frame.
    bool Bind() override;
    // Binds to the frame given (tests, and frames that run their own commands).
    bool BindTo(MultiWatchFrameWnd* target);
    // The bound frame's window; none when binding fails.
    MultiWatchGameWin* GetWindow() const;
    std::uint32_t GetDisplayFlagMask() const { return mask; }

protected:
    MultiWatchCommand(const char* commandName, std::uint32_t command, std::int32_t text,
                      std::int32_t toolTip, std::int32_t key, bool ellipsis,
                      std::uint32_t displayMask = 0);
    // A command the game frames offer too, with the game command's declaration.
    explicit MultiWatchCommand(const CommandDeclaration& declaration,
                               std::uint32_t displayMask = 0);
    // The base rule and a window.
    bool IsEnabledWithWindow() const;
    // The base rule, a window and a broadcast on the selected board.
    bool IsEnabledForBroadcast() const;

private:
    std::uint32_t mask;
};

class MultiWatchEditCopyGameCmd : public MultiWatchCommand {
public:
    MultiWatchEditCopyGameCmd()
        : MultiWatchCommand("MultiWatchEditCopyGame", 32973, 1255, 1256, 53, false) {}
    // A selected kernel, whatever the program does.
    bool IsEnabled() const override;
    bool Execute() override;
};

class MultiWatchEditCopyPositionCmd : public MultiWatchCommand {
public:
    MultiWatchEditCopyPositionCmd()
        : MultiWatchCommand("MultiWatchEditCopyPosition", 33068, 1259, 1260, 55, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

class MultiWatchMaxMinimizeCmd : public MultiWatchCommand {
public:
    static constexpr std::int32_t kMsgRestore = 2358;
    static constexpr std::int32_t kMsgRestoreTip = 2359;
    MultiWatchMaxMinimizeCmd()
        : MultiWatchCommand("MultiWatchMaxMinimize", 40367, 2356, 2357, 210, true) {}
    // The restore texts while the board area is maximized.
    SString GetText() const override;
    SString GetLabel() const override;
    SString GetToolTip() const override;
    // More than one board and a selected one.
    bool IsEnabled() const override;
    bool Execute() override;
};

class MultiWatchCloseSelectedCmd : public MultiWatchCommand {
public:
    MultiWatchCloseSelectedCmd()
        : MultiWatchCommand("MultiWatchCloseSelected", 40368, 2360, 2361, 211, true) {}
    // A board whose game has a result.
    bool IsEnabled() const override;
    bool Execute() override;
};

class MultiWatchMaximizeNextCmd : public MultiWatchCommand {
public:
    // Also the simul frame's command of the name.
    static constexpr CommandDeclaration kDeclaration{"MaximizeNext", 40438, 2851, 2852, 217, true};
    MultiWatchMaximizeNextCmd() : MultiWatchCommand(kDeclaration) {}
    bool IsEnabled() const override { return IsEnabledWithWindow(); }
    bool Execute() override;
};

class MultiWatchFlipboardCmd : public MultiWatchCommand {
public:
    MultiWatchFlipboardCmd() : MultiWatchCommand(GameDocument::ViewFlipboardCmd::kDeclaration) {}
    bool IsChecked() const override;
    bool Execute() override;
};

class MultiWatchSendRefreshedGameCmd : public MultiWatchCommand {
public:
    MultiWatchSendRefreshedGameCmd()
        : MultiWatchCommand(SendRefreshedGameCmd::kDeclaration, kBroadcastMask) {}
    bool IsEnabled() const override { return IsEnabledForBroadcast(); }
    bool Execute() override;
};

class MultiWatchTransmitPgnCmd : public MultiWatchCommand {
public:
    MultiWatchTransmitPgnCmd()
        : MultiWatchCommand(ServerTransmitPgnCmd::kDeclaration, kBroadcastMask) {}
    bool IsEnabled() const override { return IsEnabledForBroadcast(); }
    // While the selected game's session transmits.
    bool IsChecked() const override;
    bool Execute() override;
};

// The selected broadcast's header in the header dialog.
class MultiWatchEditGameHeaderCmd : public MultiWatchCommand {
public:
    MultiWatchEditGameHeaderCmd()
        : MultiWatchCommand(GameDocument::EditGameHeaderCmd::kDeclaration, kBroadcastMask) {}
    bool IsEnabled() const override { return IsEnabledForBroadcast(); }
    bool Execute() override;
};

// The hand-kept clock of the selected broadcast board.
class MultiWatchShowManualClockCmd : public MultiWatchCommand {
public:
    MultiWatchShowManualClockCmd()
        : MultiWatchCommand(ShowManualClockCmd::kDeclaration, kBroadcastMask) {}
    bool IsEnabled() const override { return IsEnabledForBroadcast(); }
    // While the clock input shows the selected board.
    bool IsChecked() const override;
    bool Execute() override;
};

// A text after the selected broadcast board's move.
class MultiWatchAnnoPosttextCmd : public MultiWatchCommand {
public:
    MultiWatchAnnoPosttextCmd() : MultiWatchCommand(NotaCommands::kAnnoPosttext, kBroadcastMask) {}
    bool IsEnabled() const override { return IsEnabledForBroadcast(); }
    bool Execute() override;
};

// A text before the selected broadcast board's move.
class MultiWatchAnnoPretextCmd : public MultiWatchCommand {
public:
    MultiWatchAnnoPretextCmd() : MultiWatchCommand(NotaCommands::kAnnoPretext, kBroadcastMask) {}
    bool IsEnabled() const override { return IsEnabledForBroadcast(); }
    bool Execute() override;
};

// The last games of more PGN files as broadcasts on new boards.
class MultiWatchAddTransmissionsCmd : public MultiWatchCommand {
public:
    MultiWatchAddTransmissionsCmd()
        : MultiWatchCommand("AddTransmissions", 40518, 3523, 3524, 208, true, kBroadcastMask) {}
    // A broadcast on the selected board and room for another board.
    bool IsEnabled() const override;
    bool Execute() override;
};

// Shows or hides a pane of the window.
class MultiWatchTogglePaneCommand : public MultiWatchCommand {
public:
    bool IsEnabled() const override { return IsEnabledWithWindow(); }
    // While the pane is shown.
    bool IsChecked() const override;
    bool Execute() override;

protected:
    MultiWatchTogglePaneCommand(const char* commandName, std::uint32_t command, std::int32_t text,
                                std::int32_t toolTip, std::int32_t key, int pane)
        : MultiWatchCommand(commandName, command, text, toolTip, key, true), pane(pane) {}
    MultiWatchTogglePaneCommand(const CommandDeclaration& declaration, int pane)
        : MultiWatchCommand(declaration), pane(pane) {}

private:
    int pane;
};

// The chat of the active game (pane 1).
class ToggleMultiWatchChatCmd : public MultiWatchTogglePaneCommand {
public:
    ToggleMultiWatchChatCmd();
};

// The observers of the active game (pane 3).
class ToggleMultiWatchWatchersCmd : public MultiWatchTogglePaneCommand {
public:
    ToggleMultiWatchWatchersCmd();
};

// The transmitted PGN of the active game (pane 4).
class ToggleMultiPublishPGNCmd : public MultiWatchTogglePaneCommand {
public:
    ToggleMultiPublishPGNCmd();
    // The pane shows the selected game when it opens.
    bool Execute() override;
};

// The notation tabs of the active game (pane 0).
class ToggleMultiWatchNotationCmd : public MultiWatchTogglePaneCommand {
public:
    ToggleMultiWatchNotationCmd();
};

// An engine of the user's choice analyses the selected game (members only, at most six).
class MultiWatchAddKibitzerCmd : public MultiWatchCommand {
public:
    MultiWatchAddKibitzerCmd() : MultiWatchCommand(GameDocument::AddKibitzerCmd::kDeclaration) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// Closes the engine added last.
class MultiWatchCloseKibitzerCmd : public MultiWatchCommand {
public:
    MultiWatchCloseKibitzerCmd()
        : MultiWatchCommand(GameDocument::CloseKibitzerCmd::kDeclaration) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

class MultiWatchCloseAllKibitzersCmd : public MultiWatchCommand {
public:
    MultiWatchCloseAllKibitzersCmd()
        : MultiWatchCommand(GameDocument::CloseAllKibitzersCmd::kDeclaration) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// Closes the main engine's pane, or adds the default engine (members only).
class MultiWatchToggleDefaultKibitzerCmd : public MultiWatchCommand {
public:
    // "Close" and "Add kibitzer" before the engine's name.
    static constexpr std::int32_t kMsgCloseEngine = 2;
    static constexpr std::int32_t kMsgAddEngine = 1292;
    MultiWatchToggleDefaultKibitzerCmd()
        : MultiWatchCommand(GameDocument::ToggleDefaultKibitzerCmd::kDeclaration) {}
    // The main engine to close, or the default engine to add, by name.
    SString GetText() const override;
    bool IsEnabled() const override;
    bool Execute() override;
};

// Holds one of each command ("MultiWatch Window").
class MultiWatchCommandMgr : public RZFrameWndCommandMgr {
public:
    MultiWatchCommandMgr();
    SString GetName() const override { return SString("MultiWatch Window"); }
};

// The many-boards frames take their windows and commands from this library.
void InstallMultiWatchFrames();
