#pragma once

#include "app/shell/frames/laterframes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

class CommandManager;
class WatchSession;

// A frame that watches an online game; its session is live until it ends. Its registry holds
// the session frame's commands and, once installed, the watch commands.
class WatchGameFrameWnd : public SessionGameFrameWnd {
public:
    // Adds the watch commands to a registry.
    using CommandsAdder = void (*)(CommandManager& commands);

    // The watch frame's menu, the first items of the popups it adjusts, and what it removes.
    static constexpr unsigned kWatchMenu = 277;
    static constexpr unsigned kExtrasPopupFirst = 40341;
    static constexpr unsigned kGamePopupFirst = 32877;
    static constexpr unsigned kCheatingAnalysisItem = 40341;
    static constexpr unsigned kRoomMovesItem = 40379;
    static constexpr unsigned kRestartGameItem = 40495;
    static constexpr unsigned kRefreshItem = 40343;
    static constexpr unsigned kLiveTimeItem = 40344;
    static constexpr unsigned kTransmitPgnItem = 40347;
    static constexpr unsigned kAllowChatItem = 40350;
    static constexpr unsigned kApplaudWhiteItem = 40381;
    static constexpr unsigned kPlayerInfoWhiteItem = 40390;
    // The interface texts of the applause and player-information buttons.
    static constexpr std::int32_t kMsgApplaudButton = 2203;
    static constexpr std::int32_t kMsgPlayerInfoButton = 2468;

    explicit WatchGameFrameWnd(GameSession* session = nullptr)
        : SessionGameFrameWnd(SString("Watch"), session) {}
    // The watch menu's titles: File, Edit, View, Game, Extras (its own title: the catalogs name
    // no such popup), Engines over the Analysis popup, Window, Help.
    static constexpr std::array<MenuBarTitle, 7> kWatchMenuBarTitles = {
        {{0, 665}, {1, 666}, {2, 667}, {3, 668}, {5, 1300}, {6, 670}, {7, 671}}};

    unsigned GetMenuResourceId() const override { return kWatchMenu; }
    std::span<const MenuBarTitle> GetMenuBarTitles() const override { return kWatchMenuBarTitles; }
    // The session frame's adjustments; then, once each, the Extras popup keeps the engine
    // check for ranks above 8 and system operators, the room moves for a chairman allowed to
    // set them and the restart for system operators (a chairman's loses its leading
    // separators); the Game popup keeps a chairman's functions (live time from rank 4 on) and
    // loses them for a spectator, who keeps the chat permission from rank 9 on.
    void AdjustPopup(plat::CMenu* menu) override;
    // The tool-bar texts of the applause (catalog 2203) and player-information (2468)
    // buttons; the command's text for the others.
    SString GetCommandText(unsigned command) const;
    bool IsSessionLive() const { return live_; }
    void SetSessionLive(bool live) { live_ = live; }

    // The adder of every watch frame made afterwards (the watch window's library installs it).
    static void SetWatchCommandsAdder(CommandsAdder adder) { Adder() = adder; }
    // The session frame's registry, then the watch commands.
    std::unique_ptr<CommandManager> CreateCommandManager() override {
        std::unique_ptr<CommandManager> commands = SessionGameFrameWnd::CreateCommandManager();
        if (Adder() && commands)
            Adder()(*commands);
        return commands;
    }

private:
    void AdjustExtrasPopup(plat::CMenu& menu, const WatchSession* watch);
    void AdjustGamePopup(plat::CMenu& menu, const WatchSession* watch);

    static CommandsAdder& Adder() {
        static CommandsAdder adder = nullptr;
        return adder;
    }
    bool live_ = true;
    bool extrasAdjusted_ = false;
    bool gameAdjusted_ = false;
};
