#pragma once
// GameCommand: the base of every command of a game frame. It binds only to a game frame, reaches
// the frame's game window and its kernel, and is enabled only while the window's display flags
// hold every bit the command requires.
#include "app/gamewindow/commands/gamecommandtarget.h"
#include "app/shell/rzframewndcommandmgr.h"

#include <cstdint>
#include <memory>

class CGameFrameWnd;
class GameWin;

namespace GameDocument {

// Makes the command operations of a game window that does not derive from GameCommandTarget
// itself (null when the window offers none); the window library installs it.
using GameCommandTargetFactory = std::unique_ptr<GameCommandTarget> (*)(GameWin& window);
void SetGameCommandTargetFactory(GameCommandTargetFactory factory);

class MiniGameKernel;

class GameCommand : public AppCommand {
public:
    // The display-flag word of a window in no restricted mode.
    static constexpr std::uint32_t kAllFlags = 0xFFFFFFFFu;
    // The word of a play window in its restricted mode.
    static constexpr std::uint32_t kPlayModeFlags = 0x404047u;
    // The word of a kernel restricted to showing its game.
    static constexpr std::uint32_t kRestrictedFlags = 0x205D9BCu;

    // The base binding (the active frame), and true only when that frame is a game frame.
    bool Bind() override;
    // False when the base test fails or there is no game window; else whether the window's
    // display flags hold the required bits.
    bool IsEnabled() const override;
    // The bits that must all be set in the window's display flags; all bits by default.
    virtual std::uint32_t RequiredDisplayFlags() const { return kAllFlags; }
    // The same bits under the name the commands of the played server games use.
    std::uint32_t GetRequiredFlags() const;
    // The text a menu description shows; the command's text by default.
    virtual SString GetDescription() const { return GetText(); }
    // Whether the flags hold every required bit.
    bool MatchesDisplayFlags(std::uint32_t flags) const;
    // The enabled flag becomes whether the flags hold every required bit.
    void EnableForDisplayFlags(std::uint32_t flags);

    // Binds, then the bound game frame; null when the binding fails.
    CGameFrameWnd* GetGameFrame() const;
    // Binds, then the game window of the bound frame; null without one.
    GameWin* GetGameWin() const;

protected:
    using AppCommand::AppCommand;
    // The kernel of the game window; null without window or kernel.
    MiniGameKernel* GetKernel() const;
    // The game window's own command operations, or those the installed factory makes for it
    // (kept while the command acts on the same window); null when the window offers none.
    GameCommandTarget* GetTarget() const;
    // Whether the game window has a kernel and shows it in the play window's restricted mode:
    // then the navigation commands also run while the program is busy.
    bool IsPlayModeWindow() const;

private:
    mutable const GameWin* targetWindow_ = nullptr;
    mutable std::unique_ptr<GameCommandTarget> target_;
};

// A command that requires a fixed set of display-flag bits.
template <std::uint32_t Flags> class GameCommandWithFlags : public GameCommand {
public:
    std::uint32_t RequiredDisplayFlags() const override { return Flags; }

protected:
    using GameCommand::GameCommand;
};

} // namespace GameDocument
