#include "app/shell/shelldialoghost.h"

#include "app/core/window/dialoghost.h"
#include "app/shell/q11app.h"
#include "app/shell/rzframewinmgr.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The dialogs reach the shell while its application object or its frame-window manager
// exists, whichever of them goes last; after both the plain host answers again.
TEST(ShellDialogHost, StandsWhileTheApplicationOrTheFrameManagerExists) {
    const DialogHost* plain = &GetDialogHost();
    auto app = std::make_unique<Q11App>();
    const DialogHost* shell = &GetDialogHost();
    EXPECT_NE(shell, plain);
    {
        RZFrameWinMgr manager;
        EXPECT_EQ(&GetDialogHost(), shell);
    }
    EXPECT_EQ(&GetDialogHost(), shell) << "the application still exists";
    auto manager = std::make_unique<RZFrameWinMgr>();
    app.reset();
    EXPECT_EQ(&GetDialogHost(), shell) << "the frame manager still exists";
    manager.reset();
    EXPECT_EQ(&GetDialogHost(), plain);
}

// A host installed over the shell's stays when the shell's objects go.
TEST(ShellDialogHost, LeavesAHostInstalledOverItsOwn) {
    DialogHost other;
    {
        RZFrameWinMgr manager;
        SetDialogHost(&other);
    }
    EXPECT_EQ(&GetDialogHost(), &other);
    SetDialogHost(nullptr);
}

} // namespace
