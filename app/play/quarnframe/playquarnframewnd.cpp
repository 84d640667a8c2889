/*
 * Specialises the general play frame by overriding how its window and commands are made, and
 * translates alias command numbers before the base frame handles them. InstallPlayQuarnFrames
 * hands the shell functions that open, recognise and look into such frames, so the shell needs no
 * knowledge of their type.
 */
#include "app/play/quarnframe/playquarnframewnd.h"

#include "app/play/quarnframe/playquarnframetarget.h"
#include "app/play/quarnframe/playquarngamecommands.h"
#include "app/shell/frames/laterframewnd.h"
#include "app/shell/quarnwinmgr.h"

PlayQuarnFrameWnd::PlayQuarnFrameWnd() : PlayGameFrameWnd(SString("Play")) {}

PlayQuarnFrameWnd::~PlayQuarnFrameWnd() = default;

std::unique_ptr<PlayGameWin> PlayQuarnFrameWnd::CreatePlayGameWin(Window* parent) {
    return std::make_unique<PlayQuarnGameWin>(parent, this);
}

PlayQuarnGameWin* PlayQuarnFrameWnd::GetPlayGameWin() const {
    return dynamic_cast<PlayQuarnGameWin*>(GetGameWin());
}

std::unique_ptr<CommandManager> PlayQuarnFrameWnd::CreateCommandManager() {
    std::unique_ptr<CommandManager> commands = PlayGameFrameWnd::CreateCommandManager();
    PlayQuarnGameCommandMgr::AddProductCommands(*commands);
    return commands;
}

unsigned PlayQuarnFrameWnd::CommandNumber(unsigned commandId) {
    if (commandId == kBookSettingsKey)
        return kBookSettingsItem;
    if (commandId == kExplainAllKey)
        return kExplainAllItem;
    return commandId;
}

bool PlayQuarnFrameWnd::OnCmdMsg(unsigned commandId) {
    // The base frame sees only the translated number: 40509 arrives there as 32868.
    return PlayGameFrameWnd::OnCmdMsg(CommandNumber(commandId));
}

PlayQuarnCommandTarget* PlayQuarnFrameWnd::GetCommandTarget() {
    // A pointer returned from here ends with the target when SetCommandTarget replaces it, so
    // fetch it again afterwards.
    if (!commandTarget)
        commandTarget = std::make_unique<PlayQuarnFrameTarget>(*this);
    return commandTarget.get();
}

void PlayQuarnFrameWnd::SetCommandTarget(std::unique_ptr<PlayQuarnCommandTarget> target) {
    commandTarget = std::move(target);
}

namespace {

CGameFrameWnd* OpenPlayQuarnFrame(const SString& title) {
    return OpenNewFrame<PlayQuarnFrameWnd>(title);
}

bool IsPlayQuarnFrame(const RZFrameWnd* frame) {
    return dynamic_cast<const PlayQuarnFrameWnd*>(frame) != nullptr;
}

GameWin* PlayWindowOf(const CGameFrameWnd* frame) {
    // A frame of another kind, or null, fails the cast and gives null.
    const auto* play = dynamic_cast<const PlayQuarnFrameWnd*>(frame);
    return play ? play->GetPlayGameWin() : nullptr;
}

std::unique_ptr<GameWin> MakeInvisiblePlayWindow() {
    return std::make_unique<NullPlayQuarnGameWin>();
}

} // namespace

void InstallPlayQuarnFrames() {
    PlayFrameKind kind;
    // Plain functions serve here because they need no frame object and last as long as the
    // program.
    kind.open = &OpenPlayQuarnFrame;
    kind.isPlayFrame = &IsPlayQuarnFrame;
    kind.playWindow = &PlayWindowOf;
    kind.makeInvisibleWindow = &MakeInvisiblePlayWindow;
    SetPlayFrameKind(kind);
}
