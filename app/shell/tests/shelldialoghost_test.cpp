#include "app/shell/shelldialoghost.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/window/dialoghost.h"
#include "app/shell/q11app.h"
#include "app/shell/rzframewinmgr.h"
#include "app/shell/tests/programrun.h"
#include "app/shell/tests/shelltesthelpers.h"
#include "common/testing/generouswait.h"
#include "common/testing/shellquote.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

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

// The help a dialog asks for opens the application's help page at the dialog's context in the
// desktop's opener (a recording xdg-open stands first on PATH); a restart a dialog asks for
// ends the running operation.
TEST(ShellDialogHost, HelpAndRestartReachTheApplication) {
    shelltest::ProgramFolders folders;
    std::filesystem::create_directories(folders.root / "bin");
    std::filesystem::create_directories(folders.root / "res" / "Help");
    std::ofstream(folders.root / "res" / "Help" / "eng.html") << "help";
    const auto record = folders.root / "opened.txt";
    const auto opener = folders.root / "bin" / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> " << ShellQuoted(record.string())
                          << "\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::string path = (folders.root / "bin").string() + ":" + std::getenv("PATH");
    shelltest::ScopedEnvironment pathVariable("PATH", path.c_str());
    shelltest::ScopedEnvironment resources("ARDENIX_RESOURCES", (folders.root / "res").c_str());

    FeedBackManager feedback;
    feedback.BeginOperation(SString("settings"));
    shelltest::ScriptedApp app;
    GetDialogHost().ShowHelpContext(43);
    std::string line;
    const auto end = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
    while (line.empty() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        std::getline(in, line);
    }
    EXPECT_EQ(line.rfind("file://", 0), 0u) << line;
    EXPECT_NE(line.find("/Help/eng.html#topic43"), std::string::npos) << line;

    EXPECT_FALSE(feedback.IsAbortRequested());
    GetDialogHost().Restart();
    EXPECT_TRUE(feedback.IsAbortRequested());
    feedback.EndOperation();
}

} // namespace
