#pragma once
// Installs a program log for its lifetime and keeps the text of every entry written to it,
// from any thread.
#include "app/core/log/programlog.h"

#include <algorithm>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

class ProgramLogCapture : public LinkHdl {
public:
    ProgramLogCapture() {
        log.SetListener(Link(this, static_cast<Link::Function>(&ProgramLogCapture::OnEntry)));
        ProgramLog::SetGlobal(&log);
    }
    ProgramLogCapture(const ProgramLogCapture&) = delete;
    ProgramLogCapture& operator=(const ProgramLogCapture&) = delete;
    ~ProgramLogCapture() { ProgramLog::SetGlobal(nullptr); }

    // The entries' texts in their order.
    std::vector<std::string> Texts() {
        std::lock_guard<std::mutex> hold(lock);
        return texts;
    }
    // Whether an entry's text is the text.
    bool Has(const std::string& text) {
        std::lock_guard<std::mutex> hold(lock);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Whether an entry holds every one of the parts.
    bool Holds(std::initializer_list<std::string> parts) {
        std::lock_guard<std::mutex> hold(lock);
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
            return std::all_of(parts.begin(), parts.end(), [&](const std::string& part) {
                return text.find(part) != std::string::npos;
            });
        });
    }

private:
    long OnEntry(void* entry) {
        std::lock_guard<std::mutex> hold(lock);
        texts.emplace_back(static_cast<LogEntry*>(entry)->text.GetStr());
        return 0;
    }

    std::mutex lock;
    ProgramLog log;
    std::vector<std::string> texts;
};
