// The shell tests' play frames: the play library is not linked here, so a plain game frame
// named "Play" stands in for the portal's play frame, made and recognised through the
// product manager's play-frame kind for every test of this program.
#include "app/shell/frames/gameframewnd.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/frames/laterframewnd.h"
#include "app/shell/quarnwinmgr.h"

#include <gtest/gtest.h>

namespace {

class ShellPlayFrame : public CGameFrameWnd {
public:
    ShellPlayFrame() : CGameFrameWnd(SString("Play")) {}
};

CGameFrameWnd* OpenShellPlayFrame(const SString& title) {
    return OpenNewFrame<ShellPlayFrame>(title);
}

bool IsShellPlayFrame(const RZFrameWnd* frame) {
    return dynamic_cast<const ShellPlayFrame*>(frame) != nullptr;
}

GameWin* ShellPlayWindow(const CGameFrameWnd* frame) {
    return frame->GetGameWin();
}

class ShellPlayFrames : public ::testing::Environment {
public:
    void SetUp() override {
        PlayFrameKind kind;
        kind.open = &OpenShellPlayFrame;
        kind.isPlayFrame = &IsShellPlayFrame;
        kind.playWindow = &ShellPlayWindow;
        SetPlayFrameKind(kind);
    }
};

[[maybe_unused]] ::testing::Environment* const installed =
    ::testing::AddGlobalTestEnvironment(new ShellPlayFrames);

} // namespace
