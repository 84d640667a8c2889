/*
 * Connects the play frames to the shell. InstallPlayQuarnFrames registers four functions that open
 * a frame, recognise one, find its play window and make an invisible window, so the shell can work
 * through general frame and window types.
 */
#include "app/play/window/playquarnframewnd.h"

#include "app/shell/frames/laterframewnd.h"
#include "app/shell/quarnwinmgr.h"

PlayQuarnFrameWnd::PlayQuarnFrameWnd() : PlayGameFrameWnd(SString("Play")) {}

std::unique_ptr<PlayGameWin> PlayQuarnFrameWnd::CreatePlayGameWin(Window* parent) {
    return std::make_unique<PlayQuarnGameWin>(parent, this);
}

PlayQuarnGameWin* PlayQuarnFrameWnd::GetPlayGameWin() const {
    return dynamic_cast<PlayQuarnGameWin*>(GetGameWin());
}

namespace {

CGameFrameWnd* OpenPlayQuarnFrame(const SString& title) {
    return OpenNewFrame<PlayQuarnFrameWnd>(title);
}

// Frames of derived classes count too; a null frame does not, since the cast of null is null.
bool IsPlayQuarnFrame(const RZFrameWnd* frame) {
    return dynamic_cast<const PlayQuarnFrameWnd*>(frame) != nullptr;
}

// Null for a null frame, a frame of another class, or a play frame without a PlayQuarnGameWin.
GameWin* PlayWindowOf(const CGameFrameWnd* frame) {
    const auto* play = dynamic_cast<const PlayQuarnFrameWnd*>(frame);
    return play ? play->GetPlayGameWin() : nullptr;
}

std::unique_ptr<GameWin> MakeInvisiblePlayWindow() {
    return std::make_unique<NullPlayQuarnGameWin>();
}

} // namespace

void InstallPlayQuarnFrames() {
    PlayFrameKind kind;
    kind.open = &OpenPlayQuarnFrame;
    kind.isPlayFrame = &IsPlayQuarnFrame;
    kind.playWindow = &PlayWindowOf;
    kind.makeInvisibleWindow = &MakeInvisiblePlayWindow;
    SetPlayFrameKind(kind);
}
