/*
 * Finds the session window behind a command's frame and toggles its panes or its focus dialog. The
 * commands reach the window through GetWindow, which gives null for a missing or different frame,
 * and their IsChecked and Execute then answer false. AddSessionCommands fills a registry, called
 * either by the manager's constructor or through the adder that InstallSessionGameCommands hands
 * over.
 */
#include "app/playwindow/sessionwin/sessioncommands.h"

#include "app/online/models/gamesession.h"
#include "app/playwindow/sessionwin/sessiongamewin.h"
#include "app/shell/frames/laterframes.h"

#include <memory>

// ---- SessionGameCommand ----

bool SessionGameCommand::Bind() {
    // The base step comes first because the cast looks at the frame it binds. A frame of another
    // kind may stay bound after a false result; GetWindow casts again and gives null for it.
    return Command::Bind() && dynamic_cast<SessionGameFrameWnd*>(frame) != nullptr;
}

bool SessionGameCommand::BindTo(SessionGameFrameWnd* target) {
    // Assigned even when null, so a failed call also drops an earlier binding.
    frame = target;
    return frame != nullptr;
}

SessionGameWin* SessionGameCommand::GetWindow() const {
    auto* sessionFrame = dynamic_cast<SessionGameFrameWnd*>(frame);
    return sessionFrame ? dynamic_cast<SessionGameWin*>(sessionFrame->GetGameWin()) : nullptr;
}

PlayGameWin* SessionGameCommand::GetPlayGameWin() const {
    return GetWindow();
}

// ---- The panes ----

bool ToggleSessionChatPaneCmd::IsChecked() const {
    SessionGameWin* window = GetWindow();
    return window && window->IsPaneVisible(SessionGameWin::kChatPane);
}

bool ToggleSessionChatPaneCmd::Execute() {
    SessionGameWin* window = GetWindow();
    return window && window->TogglePane(SessionGameWin::kChatPane);
}

bool ToggleSessionListWinCmd::IsChecked() const {
    SessionGameWin* window = GetWindow();
    return window && window->IsPaneVisible(SessionGameWin::kObserverPane);
}

bool ToggleSessionListWinCmd::Execute() {
    SessionGameWin* window = GetWindow();
    return window && window->TogglePane(SessionGameWin::kObserverPane);
}

// ---- The analysis focus ----

namespace {

bool InAnalysis(const SessionGameWin& window) {
    const GameSession* session = window.GetSession();
    return session && session->IsInAnalysis();
}

} // namespace

bool ToggleAnalysisFocusCmd::ExtraCondition(PlayGameWin& window) const {
    auto* sessionWindow = dynamic_cast<SessionGameWin*>(&window);
    return sessionWindow && InAnalysis(*sessionWindow);
}

bool ToggleAnalysisFocusCmd::IsChecked() const {
    SessionGameWin* window = GetWindow();
    return window && window->GetFocusDialog() != nullptr;
}

bool ToggleAnalysisFocusCmd::Execute() {
    SessionGameWin* window = GetWindow();
    if (!window)
        return false;
    // Outside the analysis nothing is toggled, yet the command still reports true; false means
    // there was no window.
    if (InAnalysis(*window))
        window->ToggleFocusDialog();
    return true;
}

// ---- The registry ----

SessionGameCommandMgr::SessionGameCommandMgr() {
    // The base constructor has already run, so these commands follow whatever it registered.
    AddSessionCommands(*this);
}

void SessionGameCommandMgr::AddSessionCommands(CommandManager& commands) {
    // The order here is the registry order, and kSessionCommands has to match the number of
    // commands added.
    commands.AddCommand(std::make_unique<ToggleSessionChatPaneCmd>());
    commands.AddCommand(std::make_unique<ToggleSessionListWinCmd>());
    commands.AddCommand(std::make_unique<ToggleAnalysisFocusCmd>());
}

void InstallSessionGameCommands() {
    SetSessionCommandsAdder(&SessionGameCommandMgr::AddSessionCommands);
}
