#include "app/shell/rzapp.h"

#include "app/core/feedback/busyscope.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/threads/rzthread.h"
#include "app/core/window/registeredmessages.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/engines/bookmanager.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/tablebaseaccess.h"
#include "app/looks/chessmen/boarddesign.h"
#include "app/looks/chessmen/texturelibrary.h"
#include "app/settings/chessparams.h"
#include "app/settings/rzconfig.h"
#include "app/shell/cpanel.h"
#include "app/shell/frameworkdialogs.h"
#include "app/shell/rzframewndcommandmgr.h"
#include "app/shell/rzmainframewnd.h"
#include "app/shell/shellversion.h"
#include "app/shell/tests/programrun.h"
#include "app/shell/tests/shelltesthelpers.h"
#include "common/testing/generouswait.h"
#include "common/testing/shellquote.h"
#include "framework/base/config.h"
#include "framework/base/datetime.h"
#include "platform/controls/menu.h"
#include "platform/controls/popupmenu.h"
#include "platform/system/filesystem.h"
#include "platform/system/uiservice.h"
#include "platform/window/guiapp.h"
#include "platform/window/screen.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

using shelltest::ProgramFolders;
using shelltest::ScopedEnvironment;
using shelltest::ScriptedApp;

// Fresh XDG folders for an application run inside the test process.
class AppRunTest : public ::testing::Test {
protected:
    AppRunTest()
        : config_("XDG_CONFIG_HOME", (folders.root / "config").c_str()),
          data_("XDG_DATA_HOME", (folders.root / "data").c_str()),
          runtime_("XDG_RUNTIME_DIR", (folders.root / "run").c_str()),
          bus_("DBUS_SESSION_BUS_ADDRESS", nullptr) {}

    int RunApp(ScriptedApp& app) {
        char name[] = "Ardenix11";
        char* argv[] = {name, nullptr};
        return app.Main(1, argv);
    }

    ProgramFolders folders;

private:
    ScopedEnvironment config_;
    ScopedEnvironment data_;
    ScopedEnvironment runtime_;
    ScopedEnvironment bus_;
};

// A PNG's width and height from its header chunk.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    const auto word = [&](int at) {
        return (std::uint32_t(head[at]) << 24) | (std::uint32_t(head[at + 1]) << 16) |
               (std::uint32_t(head[at + 2]) << 8) | head[at + 3];
    };
    return {word(16), word(20)};
}

// The main window as the program shows it, written to screenshots/mainframe.png of the build
// folder; closing it ends the run with 0.
TEST_F(AppRunTest, MainFrameScreenshotAndCloseEndsTheRun) {
    const std::filesystem::path shots = std::filesystem::path(ARDENIX_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(shots);
    const std::string png = (shots / "mainframe.png").string();
    std::filesystem::remove(png);
    plat::RECT client{};
    std::string title;
    ScriptedApp app([&](ScriptedApp& self) {
        const plat::HWND frame = self.GetMainFrameHandle();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(plat::IsWindowVisible(frame));
        title = plat::GetWindowText(frame);
        plat::GetClientRect(frame, &client);
        plat::UpdateWindow(frame);
        EXPECT_TRUE(plat::SaveWindowImage(frame, png));
        plat::PostMessage(frame, plat::WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(RunApp(app), 0);
    EXPECT_EQ(title, "Ardenix");
    const auto [width, height] = PngSize(png);
    EXPECT_EQ(width, static_cast<std::uint32_t>(client.right));
    EXPECT_EQ(height, static_cast<std::uint32_t>(client.bottom));
    EXPECT_GT(width, 100u);
}

// The application that takes another start's texts as the single instance hands them on.
class InstanceApp : public ScriptedApp {
public:
    using RZApp::OnInstanceText;
    using ScriptedApp::ScriptedApp;
};

// Another start of the program asks the running one to come forward: a minimised main frame
// is restored.
TEST_F(AppRunTest, AnotherStartRestoresTheMinimisedMainFrame) {
    bool minimised = false;
    bool restored = false;
    InstanceApp app([&](ScriptedApp& self) {
        const plat::HWND frame = self.GetMainFrameHandle();
        ASSERT_NE(frame, nullptr);
        plat::ShowWindow(frame, plat::SW_SHOWMINIMIZED);
        minimised = plat::IsIconic(frame);
        static_cast<InstanceApp&>(self).OnInstanceText("raise");
        restored = !plat::IsIconic(frame);
        plat::PostMessage(frame, plat::WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(RunApp(app), 0);
    EXPECT_TRUE(minimised);
    EXPECT_TRUE(restored);
}

// The notice panel: a white tool window with its text centred, written to
// screenshots/cpanel.png; a close from the user reaches the owner, which deletes the panel.
TEST_F(AppRunTest, PanelShowsItsTextCentredAndReportsAUserClose) {
    const std::filesystem::path shots = std::filesystem::path(ARDENIX_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(shots);
    const std::string png = (shots / "cpanel.png").string();
    std::filesystem::remove(png);
    plat::RECT client{};
    plat::COLORREF corner = 0;
    int inkPixels = 0;
    bool closedByUser = false;
    bool markKept = false;
    ScriptedApp app([&](ScriptedApp& self) {
        std::unique_ptr<CPanel> panel;
        panel = std::make_unique<CPanel>(self.GetMainFrameHandle(), SString("Notice"), true,
                                         [&] { closedByUser = true; });
        panel->SetText(SString("Copying games"));
        const plat::HWND hwnd = panel->GetHwnd();
        ASSERT_NE(hwnd, nullptr);
        plat::UpdateWindow(hwnd);
        EXPECT_TRUE(plat::SaveWindowImage(hwnd, png));
        plat::GetClientRect(hwnd, &client);
        plat::HDC dc = plat::GetDC(hwnd);
        corner = plat::GetPixel(dc, 2, 2);
        for (int x = client.right / 4; x < client.right * 3 / 4; ++x)
            for (int y = client.bottom / 3; y < client.bottom * 2 / 3; ++y)
                inkPixels += plat::GetPixel(dc, x, y) != 0xFFFFFF;
        // The text shown already draws nothing: a mark on the panel stays.
        plat::SetPixel(dc, 1, 1, 0x0000FF);
        plat::ReleaseDC(hwnd, dc);
        panel->SetText(SString("Copying games"));
        plat::UpdateWindow(hwnd);
        dc = plat::GetDC(hwnd);
        markKept = plat::GetPixel(dc, 1, 1) == 0x0000FF;
        plat::ReleaseDC(hwnd, dc);
        plat::SendMessage(hwnd, plat::WM_CLOSE, 0, 0);
        EXPECT_TRUE(plat::IsWindow(hwnd)); // the owner decides; the panel does not close itself
        panel.reset();
        plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(RunApp(app), 0);
    EXPECT_TRUE(closedByUser);
    EXPECT_TRUE(markKept);
    EXPECT_EQ(corner, 0xFFFFFFu);
    EXPECT_GT(inkPixels, 20);
    const auto [width, height] = PngSize(png);
    EXPECT_EQ(width, static_cast<std::uint32_t>(client.right));
    EXPECT_EQ(height, static_cast<std::uint32_t>(client.bottom));
}

// Two workers that end together: each end is handled, none is dropped.
class CompletionCounter : public LinkHdl {
public:
    long Done(void*) {
        ++count;
        return 0;
    }
    long Work(void*) { return 0; }
    Link DoneLink() { return Link(this, static_cast<Link::Function>(&CompletionCounter::Done)); }
    Link WorkLink() { return Link(this, static_cast<Link::Function>(&CompletionCounter::Work)); }
    int count = 0;
};

TEST_F(AppRunTest, TwoWorkersEndingTogetherAreBothHandled) {
    CompletionCounter counter;
    std::unique_ptr<RZThread> first, second;
    ScriptedApp app([&](ScriptedApp& self) {
        first = std::make_unique<RZThread>(counter.WorkLink(), nullptr, counter.DoneLink());
        second = std::make_unique<RZThread>(counter.WorkLink(), nullptr, counter.DoneLink());
        first->Start(0);
        second->Start(0);
        first->Wait(ardenix_testing::kGenerousWaitMs);
        second->Wait(ardenix_testing::kGenerousWaitMs);
        plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(RunApp(app), 0);
    EXPECT_EQ(counter.count, 2);
}

// Worker threads reach the user-interface thread by index; an index of 100 or more calls
// nothing; a freed entry is used again before the table grows.
class CallbackProbe : public LinkHdl {
public:
    long Called(void* data) {
        values.push_back(reinterpret_cast<std::uintptr_t>(data));
        return 0;
    }
    Link CallLink() { return Link(this, static_cast<Link::Function>(&CallbackProbe::Called)); }
    std::vector<std::uintptr_t> values;
};

TEST_F(AppRunTest, ThreadCallbacksRunOnTheUserInterfaceThread) {
    CallbackProbe probe, other;
    ScriptedApp app([&](ScriptedApp& self) {
        const int index = self.RegisterThreadCallback(probe.CallLink());
        EXPECT_EQ(index, 0);
        std::thread worker([&] {
            EXPECT_TRUE(self.PostThreadCallback(index, 41));
            EXPECT_TRUE(self.PostThreadCallback(100, 1));
            EXPECT_TRUE(self.PostThreadCallback(index, 42));
        });
        worker.join();
        EXPECT_EQ(self.RegisterThreadCallback(other.CallLink()), 1);
        EXPECT_TRUE(self.UnregisterThreadCallback(probe.CallLink()));
        EXPECT_EQ(self.RegisterThreadCallback(probe.CallLink()), 0);
        plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(RunApp(app), 0);
    EXPECT_EQ(probe.values, (std::vector<std::uintptr_t>{41, 42}));
}

// Records whether the main frame was still open when the callback ran.
class FrameWitness : public LinkHdl {
public:
    explicit FrameWitness(ScriptedApp& app) : app_(app) {}
    long Called(void*) {
        const plat::HWND frame = app_.GetMainFrameHandle();
        frameOpen = frame != nullptr && plat::IsWindow(frame);
        return 0;
    }
    Link CallLink() { return Link(this, static_cast<Link::Function>(&FrameWitness::Called)); }
    bool frameOpen = false;

private:
    ScriptedApp& app_;
};

// The application of a child's run told to end, which records its steps in the folders' record
// and ends its run at once, with kRefusedClose, when the main frame holds up a close once
// nothing may hold it any more: the program would ask again for a while and then run on, until
// the child's alarm. Nothing may hold it from the start, or, with mayHold, from the first idle
// moment at which mayHold answers false.
class HoldWatchingApp : public ScriptedApp {
public:
    explicit HoldWatchingApp(const ProgramFolders& folders,
                             std::function<void(ScriptedApp&)> script = {},
                             std::function<bool()> mayHold = {})
        : ScriptedApp(std::move(script)), folders_(folders),
          trace_("ARDENIX_STARTUP_TRACE", folders.Trace().c_str()), mayHold_(std::move(mayHold)),
          holdsAllowed_(mayHold_ ? -1 : 0) {}
    bool OnIdle(long count) override {
        if (holdsAllowed_ < 0 && !mayHold_())
            holdsAllowed_ = Holds();
        if (holdsAllowed_ >= 0 && Holds() > holdsAllowed_ && !ended_) {
            ended_ = true;
            std::fprintf(stderr, "the main frame held its close up\n");
            EndRefusedRun();
        }
        return ScriptedApp::OnIdle(count);
    }

private:
    int Holds() const { return folders_.TraceCount(shelltest::ProgramRun::kHoldStep); }

    const ProgramFolders& folders_;
    ScopedEnvironment trace_;
    std::function<bool()> mayHold_;
    int holdsAllowed_; // the holds recorded before none may come; -1 while they may
    bool ended_ = false;
};

// At its first idle moment: a worker's callback is queued and a termination signal arrives,
// both before the loop takes its next message.
class SignalledWhileIdleApp : public HoldWatchingApp {
public:
    using HoldWatchingApp::HoldWatchingApp;
    bool OnIdle(long count) override {
        if (!signalled_ && callback >= 0) {
            signalled_ = true;
            PostThreadCallback(callback, 0);
            ::kill(::getpid(), SIGTERM);
            const auto end = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
            while (!FeedBackManager::IsTerminationRequested() &&
                   std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return HoldWatchingApp::OnIdle(count);
    }
    int callback = -1;

private:
    bool signalled_ = false;
};

// A termination signal closes the main frame once the message the loop took has had its
// handling: a close that waits for what that message brings would otherwise wait in vain. The
// signal ends the process's run of the program, so the run is a child process's.
TEST_F(AppRunTest, ATerminationSignalClosesAfterTheMessageAlreadyQueued) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SignalledWhileIdleApp app(folders);
            FrameWitness witness(app);
            app.callback = app.RegisterThreadCallback(witness.CallLink());
            const int code = RunApp(app);
            std::fprintf(stderr, "ended with %d, frame %s\n", code,
                         witness.frameOpen ? "open" : "closed");
            // The exit skips the fixture's end, which would remove the child's own folders.
            std::error_code ignored;
            std::filesystem::remove_all(folders.root, ignored);
            std::exit(code == 0 && witness.frameOpen ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "ended with 0, frame open");
}

// Sends the process a termination signal and waits until the watcher has taken it.
void SignalTermination() {
    ::kill(::getpid(), SIGTERM);
    const auto end = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
    while (!FeedBackManager::IsTerminationRequested() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// A child's run that would wait for ever ends by the alarm instead, which fails the test.
void FailWhenStillRunning() {
    ::alarm(static_cast<unsigned>(2 * ardenix_testing::kGenerousWaitMs / 1000));
}

// A termination signal while a menu waits for the user ends the menu (answering no command)
// and then the run, as a signal in the main loop does.
TEST_F(AppRunTest, ATerminationSignalEndsAnOpenMenuAndTheRun) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            FailWhenStillRunning();
            int chosen = -1;
            HoldWatchingApp app(folders, [&](ScriptedApp& self) {
                plat::CMenu menu;
                menu.AppendMenu(plat::MF_STRING, 100, "Quit");
                SignalTermination();
                chosen =
                    plat::TrackMenu(&menu, plat::TPM_RETURNCMD, 10, 10, self.GetMainFrameHandle());
            });
            const int code = RunApp(app);
            std::fprintf(stderr, "ended with %d, menu answered %d\n", code, chosen);
            std::error_code ignored;
            std::filesystem::remove_all(folders.root, ignored);
            std::exit(code == 0 && chosen == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "ended with 0, menu answered 0");
}

// A termination signal while the user holds a drag (a window's loop that runs as long as it
// has the mouse, as a list's selection band does) ends the drag and then the run.
TEST_F(AppRunTest, ATerminationSignalEndsADragTheUserHoldsAndTheRun) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            FailWhenStillRunning();
            bool released = false;
            HoldWatchingApp app(folders, [&](ScriptedApp& self) {
                const plat::HWND frame = self.GetMainFrameHandle();
                plat::SetCapture(frame);
                SignalTermination();
                plat::MSG message;
                while (plat::GetCapture() == frame && plat::GetMessage(&message, nullptr, 0, 0))
                    plat::DispatchMessage(&message);
                released = plat::GetCapture() != frame;
            });
            const int code = RunApp(app);
            std::fprintf(stderr, "ended with %d, drag %s\n", code, released ? "ended" : "held");
            std::error_code ignored;
            std::filesystem::remove_all(folders.root, ignored);
            std::exit(code == 0 && released ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "ended with 0, drag ended");
}

// A termination signal while a window keeps the program busy waiting for the user (a
// training question) and a worker's job runs: the close waits for the job alone, asks again
// without another signal or message, and the run ends once the job has ended.
TEST_F(AppRunTest, ATerminationSignalClosesOnceTheRunningJobHasEnded) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            FailWhenStillRunning();
            std::atomic<bool> jobEnded{false};
            std::thread job;
            HoldWatchingApp app(
                folders,
                [&](ScriptedApp&) {
                    GetFeedBackManager()->SetReady(false);
                    std::atomic<bool> started{false};
                    job = std::thread([&] {
                        const BusyScope busy;
                        started = true;
                        std::this_thread::sleep_for(std::chrono::seconds(1));
                        jobEnded = true;
                    });
                    while (!started)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    SignalTermination();
                },
                // The close may be held while the job runs, and no more once it has ended and
                // left its busy scope.
                [&] { return !jobEnded || BusyScope::GetDepth() > 0; });
            const int code = RunApp(app);
            job.join();
            std::fprintf(stderr, "ended with %d, job %s\n", code, jobEnded ? "ended" : "running");
            std::error_code ignored;
            std::filesystem::remove_all(folders.root, ignored);
            std::exit(code == 0 && jobEnded ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "ended with 0, job ended");
}

long CountingFilter(plat::HWND, plat::UINT, plat::WPARAM, plat::LPARAM) {
    return 0;
}

// While the program runs, the engine registry and the book manager exist and the engines'
// message filter is installed; shutting down removes them.
TEST_F(AppRunTest, TheEngineRegistryAndBookManagerLiveWithTheRun) {
    bool seen = false;
    ScriptedApp app([&](ScriptedApp& self) {
        seen = GetLoadedEngineManager() != nullptr && ChessEngine64::GetBookManager() != nullptr;
        EXPECT_EQ(self.AddMessageFilter(&CountingFilter), 1);
        EXPECT_EQ(self.RemoveMessageFilter(&CountingFilter), 1);
        plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(RunApp(app), 0);
    EXPECT_TRUE(seen);
    EXPECT_EQ(GetLoadedEngineManager(), nullptr);
    EXPECT_EQ(ChessEngine64::GetBookManager(), nullptr);
}

// The default font size follows the class of the screen the run starts on: 12 below 800 pixels
// wide, 13 up to 1000, 14 above.
TEST_F(AppRunTest, TheDefaultFontSizeFollowsTheScreensWidth) {
    plat::EnsureGuiApplication(); // the screen is measured on the display from now on
    for (const auto& [width, size] :
         std::vector<std::pair<int, int>>{{799, 12}, {800, 13}, {1000, 13}, {1001, 14}}) {
        const plat::RECT screen{0, 0, width, 700};
        plat::SetScreenOverride(&screen, &screen);
        int shown = 0;
        ScriptedApp app([&](ScriptedApp& self) {
            shown = self.GetDefaultFontSize();
            plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(RunApp(app), 0);
        plat::SetScreenOverride(nullptr, nullptr);
        EXPECT_EQ(shown, size) << width;
    }
}

// The shared version file of the running program, and the text of a file (empty when there
// is none).
std::filesystem::path SharedVersionFile(const RZApp& app) {
    return plat::ToLinuxPath(app.GetSharedIniFile(true).GetFull().GetStr());
}
std::string VersionFileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The run records the program in the shared version file only once its first window has
// painted, after the start's own work: the file is not there while the start still runs, and
// names the program once the run has ended.
TEST_F(AppRunTest, TheVersionRecordIsWrittenOnceTheFirstWindowHasPainted) {
    std::filesystem::path file;
    std::string duringStart = "unread";
    ScriptedApp app([&](ScriptedApp& self) {
        file = SharedVersionFile(self);
        duringStart = VersionFileText(file);
        plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(RunApp(app), 0);
    EXPECT_EQ(duringStart, "");
    EXPECT_NE(VersionFileText(file).find("AppName=/"), std::string::npos);
}

// A run that reads the shared version file when the main frame's close request comes and at
// the loop's first idle moment (where it asks for the close when the script did not).
class VersionWatchingApp : public ScriptedApp {
public:
    using ScriptedApp::ScriptedApp;
    bool PreTranslateMessage(plat::MSG& msg) override {
        if (msg.message == plat::WM_CLOSE && msg.hwnd && msg.hwnd == GetMainFrameHandle())
            atClose = VersionFileText(SharedVersionFile(*this));
        return ScriptedApp::PreTranslateMessage(msg);
    }
    bool OnIdle(long count) override {
        if (!idleSeen) {
            idleSeen = true;
            atIdle = VersionFileText(SharedVersionFile(*this));
            plat::PostMessage(GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
        }
        return ScriptedApp::OnIdle(count);
    }
    bool idleSeen = false;
    std::string atClose = "unread";
    std::string atIdle = "unread";
};

// The record waits for the loop's first idle moment: what the window system had waiting when
// the loop began (the first window's exposure among it) is taken first. A close request
// waiting then finds no record; a loop that ends without an idle moment writes it on its way
// out.
TEST_F(AppRunTest, TheVersionRecordWaitsForTheLoopsFirstIdleMoment) {
    std::filesystem::path file;
    VersionWatchingApp app([&](ScriptedApp& self) {
        file = SharedVersionFile(self);
        plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(RunApp(app), 0);
    EXPECT_FALSE(app.idleSeen);
    EXPECT_EQ(app.atClose, "");
    EXPECT_NE(VersionFileText(file).find("AppName=/"), std::string::npos);
}

// The first idle moment finds the record written, before the program's own idle work.
TEST_F(AppRunTest, TheFirstIdleMomentFindsTheVersionRecord) {
    VersionWatchingApp app;
    EXPECT_EQ(RunApp(app), 0);
    EXPECT_TRUE(app.idleSeen);
    EXPECT_NE(app.atIdle.find("AppName=/"), std::string::npos);
    EXPECT_EQ(app.atClose, app.atIdle);
}

// A run that ends without its message loop still records the program.
class NoLoopApp : public ScriptedApp {
public:
    using ScriptedApp::ScriptedApp;
    bool MayRunMessageLoop() override { return false; }
};

TEST_F(AppRunTest, ARunWithoutItsMessageLoopStillRecordsTheProgram) {
    std::filesystem::path file;
    NoLoopApp app([&](ScriptedApp& self) { file = SharedVersionFile(self); });
    EXPECT_EQ(RunApp(app), 0);
    EXPECT_NE(VersionFileText(file).find("AppName=/"), std::string::npos);
}

// While the program runs, the searches reach its tablebase access, active as the chess
// settings' "LoadTablebases" says; shutting down removes it.
TEST_F(AppRunTest, TheTablebaseAccessFollowsLoadTablebasesAndLivesWithTheRun) {
    bool installed = false;
    bool activeAsSet = false;
    ScriptedApp app([&](ScriptedApp& self) {
        const ChessEngine64::TablebaseAccess* access = ChessEngine64::TablebaseAccess::Get();
        installed = access != nullptr;
        const ChessParams* chess = self.GetChessParams();
        activeAsSet = access && chess && access->IsActive() == chess->LoadTablebases &&
                      (access->IsActive() || access->GetMemoryMB() == 0);
        plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(RunApp(app), 0);
    EXPECT_TRUE(installed);
    EXPECT_TRUE(activeAsSet);
    EXPECT_EQ(ChessEngine64::TablebaseAccess::Get(), nullptr);
}

// A dialog factory that keeps the dialog background the run hands it.
class BackgroundRecorder : public FrameWorkDialogs {
public:
    void SetDialogBackground(const Texture& texture) override {
        ++handed;
        background = texture;
    }
    static int handed;
    static Texture background;
};
int BackgroundRecorder::handed = 0;
Texture BackgroundRecorder::background;

class RecordingBackgroundApp : public ScriptedApp {
public:
    using ScriptedApp::ScriptedApp;
    std::unique_ptr<FrameWorkDialogs> CreateDialogFactory() override {
        return std::make_unique<BackgroundRecorder>();
    }
};

// A started program names its edition's texture library to the boards, that library is the
// one the build makes and opens, and its dialog background reaches the dialog factory once.
TEST_F(AppRunTest, TheRunUsesTheEditionsTextureLibraryAndItsDialogBackground) {
    SetBoardTextureLibraryName("libnotthere.so");
    BackgroundRecorder::handed = 0;
    BackgroundRecorder::background = Texture();
    std::string named;
    std::string edition;
    bool opens = false;
    RecordingBackgroundApp app([&](ScriptedApp& self) {
        named = GetBoardTextureLibraryName().GetStr();
        edition = dynamic_cast<const ChessShellVersion*>(GetShellVersion())
                      ->GetTextureLibraryName()
                      .GetStr();
        opens = TextureLibrary(GetBoardTextureLibraryName()).IsOpen();
        plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(RunApp(app), 0);
    EXPECT_EQ(named, "libardenixtextures2.so");
    EXPECT_EQ(edition, named);
    EXPECT_TRUE(opens);
    EXPECT_EQ(BackgroundRecorder::handed, 1);
    EXPECT_TRUE(BackgroundRecorder::background.IsBMP());
    BackgroundRecorder::background = Texture();
}

// Resetting all settings after the user agrees: the sets in their order, "AnalyseBoard" left
// alone, the start counter at 1; cancelling changes nothing.
TEST_F(AppRunTest, ResetAllSettingsFollowsItsOrder) {
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    ScopedEnvironment trace("ARDENIX_STARTUP_TRACE", nullptr);
    std::vector<std::string> resets;
    static std::vector<std::string>* recorded = nullptr;
    recorded = &resets;
    int lifeAfter = 0;
    bool declined = true;
    ScriptedApp app([&](ScriptedApp& self) {
        Params::SetTraceHook([](const char* action, const char* name) {
            if (std::string(action) == "reset")
                recorded->push_back(name);
        });
        ui.ScriptAnswers({plat::IDCANCEL, plat::IDOK});
        EXPECT_TRUE(self.ResetFactorySettings());
        declined = resets.empty();
        self.GetFrameParams()->life = 9;
        // The confirmed reset asks for the user's data again; the user keeps them.
        ModalDialogDriver userData;
        userData.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
        EXPECT_TRUE(self.ResetFactorySettings());
        EXPECT_EQ(userData.Pending(), 0u);
        lifeAfter = self.GetFrameParams()->life;
        plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(RunApp(app), 0);
    plat::SetUiService(previous);
    EXPECT_TRUE(declined);
    EXPECT_EQ(lifeAfter, 1);
    EXPECT_EQ(resets,
              (std::vector<std::string>{"ChessParams",        "Board",
                                        "ServerBoard",        "TextFileParams",
                                        "TreeParams",         "TableParams",
                                        "D3SettingParams",    "GameServerParams",
                                        "SavedHTMLParams",    "ClipboardParams",
                                        "BookParams",         "PlayingParams",
                                        "EngineSearchParams", "PrinterSetupParams",
                                        "ChessPrintParams",   "FrameParams",
                                        "QuarnLayoutParams",  "KeyboardCommandTable",
                                        "AppParams",          "AnalysisParams",
                                        "BlunderCheckParams", "CorrAnalParams",
                                        "QuarnLayoutParams",  "TournamentParams",
                                        "TrainingParams",     "TacticalTrainingVariables"}));
}

// The question about usage statistics: Yes records the consent with today's date, No records
// the refusal and leaves the date of the last report as it was.
TEST_F(AppRunTest, TheUsageStatisticsQuestionRecordsTheAnswer) {
    struct Case {
        const char* name;
        int answer;
        bool participates;
        bool dated;
    };
    for (const Case& c :
         {Case{"yes", plat::IDYES, true, true}, Case{"no", plat::IDNO, false, false}}) {
        plat::RecordingUiService ui;
        plat::UiService* previous = plat::SetUiService(&ui);
        bool participates = !c.participates;
        std::uint32_t date = 0;
        ScriptedApp app([&](ScriptedApp& self) {
            self.GetFrameParams()->participateProgStats = !c.participates;
            self.GetFrameParams()->lastSendStats = 17;
            ui.boxes.clear();
            ui.ScriptAnswers({c.answer});
            self.AskUsageStatisticsConsent();
            participates = self.GetFrameParams()->participateProgStats;
            date = self.GetFrameParams()->lastSendStats;
            plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(RunApp(app), 0);
        plat::SetUiService(previous);
        ASSERT_EQ(ui.boxes.size(), 1u) << c.name;
        EXPECT_EQ(ui.boxes[0].text,
                  "Would you like to participate in collecting program usage anonymously?");
        EXPECT_EQ(participates, c.participates) << c.name;
        EXPECT_EQ(date, c.dated ? Date().GetDate() : 17u) << c.name;
    }
}

// The default database lies on the program disc when one is mounted, else in the game root;
// the training falls back to the first native database by name in the game root's "Bases".
TEST_F(AppRunTest, TheDefaultDatabasesLieOnTheDiscOrInTheGameRoot) {
    const std::filesystem::path root = folders.root / "games";
    std::filesystem::create_directories(root / "Bases");
    for (const char* name : {"Alpha.txt", "Beta.rzh", "Gamma.rzh"})
        std::ofstream(root / "Bases" / name) << "x";
    std::string onDisc;
    std::string inRoot;
    std::string training;
    ScriptedApp app([&](ScriptedApp& self) {
        self.GetChessParams()->GameRoot = DirEntry(SString((root.string() + "/").c_str()));
        self.GetAppParams()->CDDrive = SString("/media/cdrom/");
        onDisc = self.GetDefaultDatabasePath().GetFull().GetStr();
        self.GetAppParams()->CDDrive = SString();
        inRoot = self.GetDefaultDatabasePath().GetFull().GetStr();
        training = self.GetDefaultTrainingDatabase().GetFull().GetStr();
        plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(RunApp(app), 0);
    // The edition's default database is "Database\\Database.rzh".
    EXPECT_EQ(onDisc, "/media/cdrom/Database/Database.rzh");
    EXPECT_EQ(inRoot, root.string() + "/Database/Database.rzh");
    EXPECT_EQ(training, (root / "Bases" / "Beta.rzh").string());
}

namespace {

PrinterSetupParams* printerShown = nullptr;
bool ShowPrinterDialog(plat::HWND, PrinterSetupParams& printer) {
    printerShown = &printer;
    return true;
}

} // namespace

// The printer set-up runs its dialog on the program's printer choice; without the dialog it
// says it is not built yet and answers no.
TEST_F(AppRunTest, ThePrinterSetupRunsItsDialogOnTheProgramsPrinterChoice) {
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    bool withDialog = false;
    bool without = true;
    PrinterSetupParams* choice = nullptr;
    ScriptedApp app([&](ScriptedApp& self) {
        choice = self.GetPrinterSetupParams();
        PrinterSetupCmd command;
        PrinterSetupCmd::Bind(&ShowPrinterDialog);
        printerShown = nullptr;
        withDialog = command.Execute();
        PrinterSetupCmd::Bind(nullptr);
        ui.boxes.clear();
        without = command.Execute();
        plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(RunApp(app), 0);
    plat::SetUiService(previous);
    ASSERT_NE(choice, nullptr);
    EXPECT_TRUE(withDialog);
    EXPECT_EQ(printerShown, choice);
    EXPECT_FALSE(without);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "\"Printer Setup\" is not built yet in this version of Ardenix.");
}

// The program submits no usage statistics of its own: the command that would send them is
// greyed.
TEST_F(AppRunTest, TheStatisticsSubmissionIsGreyedWhileTheProgramSubmitsNone) {
    bool enabled = true;
    int submitted = -1;
    ScriptedApp app([&](ScriptedApp& self) {
        submitted = self.SubmitProgramStats();
        enabled = SubmitProgramStatsCmd().IsEnabled();
        plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(RunApp(app), 0);
    EXPECT_EQ(submitted, 0);
    EXPECT_FALSE(enabled);
}

TEST(AppServices, TwentyFiltersAtMost) {
    ScriptedApp app;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(app.AddMessageFilter(&CountingFilter), i);
    EXPECT_EQ(app.AddMessageFilter(&CountingFilter), 20);
    EXPECT_EQ(app.RemoveMessageFilter(&CountingFilter), 19);
}

TEST(AppServices, ResumeFromStandbyIsConsumed) {
    ScriptedApp app;
    plat::MSG power;
    power.message = plat::WM_POWERBROADCAST;
    power.wParam = 7;
    EXPECT_TRUE(app.PreTranslateMessage(power));
    plat::MSG other;
    other.message = plat::WM_USER;
    EXPECT_FALSE(app.PreTranslateMessage(other));
}

struct DdeCase {
    const char* name;
    const char* command;
    int mode;
    const char* path;
};

class AppDde : public ::testing::TestWithParam<DdeCase> {};

TEST_P(AppDde, OpensAndPrintsNothing) {
    ScriptedApp app;
    EXPECT_FALSE(app.OnDDECommand(GetParam().command));
    EXPECT_EQ(app.lastMode, GetParam().mode);
    EXPECT_EQ(app.lastPath, SString(GetParam().path));
}

INSTANTIATE_TEST_SUITE_P(Cases, AppDde,
                         ::testing::Values(DdeCase{"Print", "[print(\"/home/a/b.pgn\")]", 2,
                                                   "/home/a/b.pgn"},
                                           DdeCase{"Open", "[open(\"/x.rzh\")]", 1, "/x.rzh"},
                                           DdeCase{"Other", "[show(\"x\")]", 0, "[show(\"x"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AppServices, PanelKeepsTitleAndReplacesText) {
    ScriptedApp app;
    app.ShowPanel(nullptr, "First", "one", true);
    app.ShowPanel(nullptr, "Second", "two", false);
    EXPECT_EQ(app.GetPanelText(), SString("two"));
    app.ClosePanel();
    EXPECT_EQ(app.GetPanelText(), SString(""));
}

// The desktop's opener receives the help page and the project's own page; a recording
// xdg-open stands first on PATH.
TEST(AppServices, HelpAndPagesGoToTheDesktopOpener) {
    ProgramFolders folders;
    std::filesystem::create_directories(folders.root / "bin");
    std::filesystem::create_directories(folders.root / "res" / "Help");
    std::filesystem::create_directories(folders.root / "res" / "Messages");
    for (const char* page : {"eng.html", "esp.html", "esp-duelhall.html"})
        std::ofstream(folders.root / "res" / "Help" / page) << "help";
    const auto record = folders.root / "opened.txt";
    const auto opener = folders.root / "bin" / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> " << ShellQuoted(record.string())
                          << "\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::string path = (folders.root / "bin").string() + ":" + std::getenv("PATH");
    ScopedEnvironment pathVariable("PATH", path.c_str());
    ScopedEnvironment resources("ARDENIX_RESOURCES", (folders.root / "res").c_str());

    ScriptedApp app;
    EXPECT_EQ(plat::ToLinuxPath(app.GetHelpFilePath().GetStr()),
              (folders.root / "res" / "Help" / "eng.html").string());
    EXPECT_TRUE(app.ShowHelpContext(12));
    EXPECT_TRUE(app.OpenMakerWebPage());
    EXPECT_TRUE(ScriptedApp::RunDocument("https://example.org/a b; rm -rf /"));
    std::vector<std::string> lines;
    const auto end = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
    while (lines.size() < 3 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        lines.clear();
        std::ifstream in(record);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 3u);
    std::sort(lines.begin(), lines.end());
    EXPECT_NE(
        std::find(lines.begin(), lines.end(),
                  "file://" + (folders.root / "res" / "Help" / "eng.html").string() + "#topic12"),
        lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "https://example.org/a b; rm -rf /"),
              lines.end());
}

} // namespace

namespace {

struct HelpCase {
    const char* name;
    int language;
    int context;
    std::vector<const char*> pages; // the pages that exist
    const char* expected;
};

class AppHelpFile : public ::testing::TestWithParam<HelpCase> {};

TEST_P(AppHelpFile, ChoosesTheLanguageAndContextPage) {
    ProgramFolders folders;
    std::filesystem::create_directories(folders.root / "Help");
    for (const char* page : GetParam().pages)
        std::ofstream(folders.root / "Help" / page) << "help";
    ScopedEnvironment resources("ARDENIX_RESOURCES", folders.root.c_str());
    const DirEntry page = RZApp::GetHelpFileFor(GetParam().language, GetParam().context);
    EXPECT_EQ(plat::ToLinuxPath(page.GetFull().GetStr()),
              (folders.root / "Help" / GetParam().expected).string());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppHelpFile,
    ::testing::Values(
        HelpCase{"Spanish", 10, 0, {"esp.html", "eng.html"}, "esp.html"},
        HelpCase{"SpanishMissing", 10, 0, {"eng.html"}, "eng.html"},
        HelpCase{"OnlineWins", 10, 1, {"esp.html", "esp-duelhall.html"}, "esp-duelhall.html"},
        HelpCase{"OnlineMissing", 10, 1, {"esp.html"}, "esp.html"},
        HelpCase{"OnlineEnglish", 7, 1, {"eng-duelhall.html"}, "eng-duelhall.html"},
        HelpCase{
            "OfflineLeavesTheOnlinePage", 10, 0, {"esp.html", "esp-duelhall.html"}, "esp.html"},
        HelpCase{"OfflineLeavesTheEnglishOnlinePage", 7, 0, {"eng-duelhall.html"}, "eng.html"},
        HelpCase{"NothingExists", 1, 0, {}, "eng.html"}),
    [](const auto& info) { return std::string(info.param.name); });

// The newest program of a family is replaced by a newer one, or by any one when the recorded
// program file is gone.
struct VersionCase {
    const char* name;
    int recordedMajor;
    int recordedMinor;
    bool recordedExists;
    bool replaced;
};

class AppRegisterVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(AppRegisterVersion, ReplacesTheFamilyEntryWhenOlderOrGone) {
    ProgramFolders folders;
    const auto ini = folders.root / "ArdenixPrograms.ini";
    const auto recordedProgram = folders.root / "old-program";
    if (GetParam().recordedExists)
        std::ofstream(recordedProgram) << "x";
    {
        std::ofstream out(ini);
        out << "[Latest Ardenix]\nAppName=" << recordedProgram.string()
            << "\nMajor=" << GetParam().recordedMajor << "\nMinor=" << GetParam().recordedMinor
            << "\n";
    }
    Config config(SString(ini.c_str()));
    ClientProductRecord record;
    record.productCode = 100;
    record.majorVersion = 11;
    record.minorVersion = 8;
    RZApp::RegisterVersionIn(config, "Ardenix", record, "/opt/ardenix/Ardenix11", 0);
    config.Flush();
    Config check(SString(ini.c_str()));
    check.SetGroup("Ardenix");
    EXPECT_EQ(check.ReadKey("AppName"), SString("/opt/ardenix/Ardenix11"));
    EXPECT_EQ(check.ReadKey("Major"), SString("11"));
    EXPECT_EQ(check.ReadKey("Beta"), SString(""));
    check.SetGroup("Latest Ardenix");
    EXPECT_EQ(check.ReadKey("AppName") == SString("/opt/ardenix/Ardenix11"), GetParam().replaced);
}

INSTANTIATE_TEST_SUITE_P(Cases, AppRegisterVersion,
                         ::testing::Values(VersionCase{"OlderIsReplaced", 11, 7, true, true},
                                           VersionCase{"NewerStays", 11, 9, true, false},
                                           VersionCase{"NewerButGone", 11, 9, false, true},
                                           VersionCase{"OlderMajor", 10, 9, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The product code names the program's family in its own group and the family group that
// records the newest program of the family: codes 100 to 159 are the chess programs, 200 to
// 299 the database programs, 300 to 399 database programs only with the product flag; other
// codes record no family's newest program.
TEST(AppVersionFamily, TheProductCodeChoosesTheFamilyGroup) {
    struct Case {
        std::uint16_t code;
        int flag;
        const char* family;
        const char* newestGroup;
    };
    for (const Case& c :
         {Case{99, 0, "Ardenix Database", ""}, Case{100, 0, "Ardenix", "Latest Ardenix"},
          Case{159, 0, "Ardenix", "Latest Ardenix"}, Case{160, 0, "Ardenix Database", ""},
          Case{199, 1, "Ardenix Database", ""},
          Case{200, 0, "Ardenix Database", "Latest Ardenix Database"},
          Case{299, 0, "Ardenix Database", "Latest Ardenix Database"},
          Case{300, 0, "Ardenix Database", ""},
          Case{300, 1, "Ardenix Database", "Latest Ardenix Database"},
          Case{399, 1, "Ardenix Database", "Latest Ardenix Database"},
          Case{399, 0, "Ardenix Database", ""}, Case{400, 1, "Ardenix Database", ""}}) {
        ProgramFolders folders;
        const auto ini = folders.root / "ArdenixPrograms.ini";
        Config config(SString(ini.c_str()));
        ClientProductRecord record;
        record.productCode = c.code;
        record.majorVersion = 11;
        record.minorVersion = 2;
        RZApp::RegisterVersionIn(config, "Ardenix", record, "/opt/ardenix/Ardenix11", c.flag);
        config.Flush();
        Config check(SString(ini.c_str()));
        check.SetGroup("Ardenix");
        EXPECT_EQ(check.ReadKey("Family"), SString(c.family)) << c.code << " flag " << c.flag;
        for (const char* group : {"Latest Ardenix", "Latest Ardenix Database"}) {
            check.SetGroup(group);
            const bool recorded = std::string(group) == c.newestGroup;
            EXPECT_EQ(check.ReadKey("AppName"), SString(recorded ? "/opt/ardenix/Ardenix11" : ""))
                << c.code << " flag " << c.flag << " in " << group;
        }
    }
}

} // namespace
