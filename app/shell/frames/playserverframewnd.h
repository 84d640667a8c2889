#pragma once
// PlayServerFrameWnd: the frame of a game played on the server ("Board"). Besides the session
// frame's commands it carries the played game's own (added by the installed adder), its menu
// loses "Publish PGN" and, once, the video item, and its tool bar of the online game commands
// (PlayServerToolBar, put in the frame's rebar by the game window) flashes the draw and abort
// buttons while the game window signals an offer.
#include "app/shell/frames/laterframes.h"

#include <memory>

// Adds the played game's commands to a registry (installed by the played game's window layer).
void SetPlayServerCommandsAdder(SessionCommandsAdder adder);
SessionCommandsAdder GetPlayServerCommandsAdder();

class PlayServerFrameWnd : public SessionGameFrameWnd {
public:
    static constexpr unsigned kPublishPgnItem = 40535;
    static constexpr unsigned kNetMeetingItem = 40332;
    static constexpr unsigned kMenuFirstItem = 32888;

    explicit PlayServerFrameWnd(GameSession* session = nullptr);
    ~PlayServerFrameWnd() override;

    // The session frame's registry, then the played game's commands.
    std::unique_ptr<CommandManager> CreateCommandManager() override;
    // The session frame's pruning, then AdjustMenu.
    void AdjustPopup(plat::CMenu* menu) override;
    // Removes "Publish PGN"; when the menu starts with the engine item, also the video item,
    // once.
    void AdjustMenu(plat::CMenu* menu);
    bool IsMenuAdjusted() const { return menuAdjusted_; }
    // Asks the game window (its query close) before the frame closes, by the window manager,
    // Quit or a termination signal: a game under way is resigned or aborted only with the
    // user's Yes, and without a question when the program was told to end. True without a
    // game window.
    bool QueryClose() override;

private:
    bool menuAdjusted_ = false;
};
