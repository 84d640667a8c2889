#pragma once
// What the shell tests share: environment variables set for one test, and an application
// whose AfterStart runs a script of the test before the message loop.
#include "app/shell/q11app.h"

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

    int lastMode = -1;
    SString lastPath;

private:
    std::function<void(ScriptedApp&)> script_;
};

} // namespace shelltest
