/*
 * Leads a game command from the active frame to its game window, kernel and window operations, and
 * tests the window's display flags. The getters all go through GetGameFrame, which binds anew, so
 * their answers follow the frame active at that moment. A null at one step is passed on as null by
 * the next. The target factory is shared by all commands.
 */
#include "app/gamewindow/commands/gamecommand.h"

#include "app/game/kernel/minigamekernel.h"
#include "app/gamewindow/commands/gamecommandtarget.h"
#include "app/shell/frames/laterframes.h"

namespace GameDocument {

namespace {

GameCommandTargetFactory targetFactory = nullptr;

} // namespace

void SetGameCommandTargetFactory(GameCommandTargetFactory factory) {
    targetFactory = factory;
}

bool GameCommand::Bind() {
    return Command::Bind() && dynamic_cast<CGameFrameWnd*>(frame) != nullptr;
}

CGameFrameWnd* GameCommand::GetGameFrame() const {
    // Binding only records the active frame; the queries that ask for it stay const.
    if (!const_cast<GameCommand*>(this)->Bind())
        return nullptr;
    return dynamic_cast<CGameFrameWnd*>(frame);
}

GameWin* GameCommand::GetGameWin() const {
    CGameFrameWnd* gameFrame = GetGameFrame();
    return gameFrame ? gameFrame->GetGameWin() : nullptr;
}

MiniGameKernel* GameCommand::GetKernel() const {
    GameWin* window = GetGameWin();
    return window ? window->GetKernel() : nullptr;
}

GameCommandTarget* GameCommand::GetTarget() const {
    GameWin* window = GetGameWin();
    // A cast of a null window also gives null, so the case of no window is caught by the next
    // test.
    if (auto* own = dynamic_cast<GameCommandTarget*>(window))
        return own;
    if (!window || !targetFactory)
        return nullptr;
    // Testing target_ as well means that a factory which returned null is asked again on the next
    // call.
    if (targetWindow_ != window || !target_) {
        target_ = targetFactory(*window);
        targetWindow_ = window;
    }
    return target_.get();
}

bool GameCommand::IsPlayModeWindow() const {
    GameWin* window = GetGameWin();
    // The word must be equal, not merely contain the bits: kAllFlags includes all of
    // kPlayModeFlags, yet does not count as play mode.
    return window && window->GetKernel() && window->GetDisplayFlags() == kPlayModeFlags;
}

bool GameCommand::IsEnabled() const {
    if (!Command::IsEnabled())
        return false;
    GameWin* window = GetGameWin();
    return window && MatchesDisplayFlags(window->GetDisplayFlags());
}

std::uint32_t GameCommand::GetRequiredFlags() const {
    return RequiredDisplayFlags();
}

bool GameCommand::MatchesDisplayFlags(std::uint32_t flags) const {
    const std::uint32_t required = GetRequiredFlags();
    // With required 0x5, flags 0x7 leave 0x5 and match, while flags 0x3 leave 0x1 and fail. A
    // requirement of 0 matches any flags.
    return (flags & required) == required;
}

void GameCommand::EnableForDisplayFlags(std::uint32_t flags) {
    SetEnabled(MatchesDisplayFlags(flags));
}

} // namespace GameDocument
