#pragma once

#include "app/shell/frames/laterframes.h"

#include <memory>

class CommandManager;

// A frame that watches an online game; its session is live until it ends. Its registry holds
// the session frame's commands and, once installed, the watch commands.
class WatchGameFrameWnd : public SessionGameFrameWnd {
public:
    // Adds the watch commands to a registry.
    using CommandsAdder = void (*)(CommandManager& commands);

    explicit WatchGameFrameWnd(GameSession* session = nullptr)
        : SessionGameFrameWnd(SString("Watch"), session) {}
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
    static CommandsAdder& Adder() {
        static CommandsAdder adder = nullptr;
        return adder;
    }
    bool live_ = true;
};
