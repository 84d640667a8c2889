#pragma once
// What the shell tests share: environment variables set for one test, and an application
// whose AfterStart runs a script of the test before the message loop and whose close request
// ends the run, also when the program refuses it.
#include "app/shell/q11app.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace shelltest {

// Sets (or with null removes) an environment variable and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
            hadOld_ = true;
        }
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (hadOld_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

// The product application with the test's script run just before the message loop.
class ScriptedApp : public Q11App {
public:
    explicit ScriptedApp(std::function<void(ScriptedApp&)> script = {})
        : script_(std::move(script)) {}
    bool AfterStart() override {
        if (script_)
            script_(*this);
        return true;
    }
    bool OpenDocument(int mode, const SString& path) override {
        lastMode = mode;
        lastPath = path;
        return false;
    }

    // Every close request the loop hands to the main frame ends the run: a main frame that
    // still stands once the request was handled fails the test, and every frame is closed and
    // the loop ended with kRefusedClose. Nothing else would end the loop after a refusal, and
    // the test would wait for ever.
    bool PreTranslateMessage(plat::MSG& msg) override {
        if (Q11App::PreTranslateMessage(msg))
            return true;
        if (msg.message != plat::WM_CLOSE || !msg.hwnd || msg.hwnd != GetMainFrameHandle())
            return false;
        plat::DispatchMessage(&msg);
        if (plat::IsWindow(msg.hwnd)) {
            ADD_FAILURE() << "the main frame refused the close request";
            EndRefusedRun();
        }
        return true;
    }

    // Ends the run of a main frame that refused to close: the loop ends with kRefusedClose, and
    // every frame goes without being asked, as at a forced end: a frame left standing would go
    // on into the next test's run with its timers and posted messages.
    void EndRefusedRun() {
        if (RZFrameWinMgr* frames = GetFrameWinMgr())
            frames->CloseAllFrames();
        plat::PostQuitMessage(kRefusedClose);
    }

    // The run's result when the main frame refused a close request.
    static constexpr int kRefusedClose = 3;
    int lastMode = -1;
    SString lastPath;

private:
    std::function<void(ScriptedApp&)> script_;
};

} // namespace shelltest
