#pragma once
// The commands of the session frame: the session chat pane, the watchers' list and the
// analysis-focus dialog of the frame's session window. A session command binds only to a
// session frame and follows the play commands' rule on its session window; the chat and
// watchers' commands ask no display flag, the focus command bit 19 and a session in the
// analysis. SessionGameCommandMgr registers them after the play commands.
#include "app/playwindow/window/playgamecommands.h"

#include <cstdint>

class SessionGameFrameWnd;
class SessionGameWin;

class SessionGameCommand : public PlayGameCommand {
public:
    // Binds to the active frame; false unless it is a session frame.
    bool Bind() override;
    // Binds to the session frame given (the frame's own dispatch); false for null.
    bool BindTo(SessionGameFrameWnd* target);
    std::uint32_t GetRequiredDisplayFlags() const override { return 0; }
    // The bound frame's session window; null when unbound or in a window of another kind.
    SessionGameWin* GetWindow() const;
    PlayGameWin* GetPlayGameWin() const override;

protected:
    using PlayGameCommand::PlayGameCommand;
};

class ToggleSessionChatPaneCmd : public SessionGameCommand {
public:
    ToggleSessionChatPaneCmd()
        : SessionGameCommand("ToggleSessionChatPane", 40066, 1628, 1629, 172, true) {}
    bool IsChecked() const override;
    bool Execute() override;
};

class ToggleSessionListWinCmd : public SessionGameCommand {
public:
    ToggleSessionListWinCmd()
        : SessionGameCommand("ToggleSessionListWin", 40246, 1512, 1513, 173, true) {}
    bool IsChecked() const override;
    bool Execute() override;
};

// Opens or closes the analysis-focus dialog while the session is in the analysis.
class ToggleAnalysisFocusCmd : public SessionGameCommand {
public:
    ToggleAnalysisFocusCmd()
        : SessionGameCommand("ToggleAnalysisFocus", 40276, 1632, 1633, 174, false) {}
    std::uint32_t GetRequiredDisplayFlags() const override { return 0x80000; }
    bool ExtraCondition(PlayGameWin& window) const override;
    bool IsChecked() const override;
    bool Execute() override;
};

// The play registry, then one instance of each session command in the order above.
class SessionGameCommandMgr : public PlayGameCommandMgr {
public:
    // How many session commands the manager adds.
    static constexpr int kSessionCommands = 3;
    SessionGameCommandMgr();
    // Appends one instance of each session command to the registry.
    static void AddSessionCommands(CommandManager& commands);
    SString GetName() const override { return SString("Game Session Window"); }
};

// Session frames add the session commands to their registries.
void InstallSessionGameCommands();
