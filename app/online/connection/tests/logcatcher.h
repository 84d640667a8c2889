/*
 * Gathers log texts through a listener link: the constructor ties log_ to OnEntry before it makes
 * log_ the global log, so the listener is in place when entries start to come.
 */
#pragma once
// Installs a program log for one test and keeps the texts of its entries.
#include "app/core/log/programlog.h"

#include <algorithm>
#include <string>
#include <vector>

class LogCatcher : public LinkHdl {
public:
    LogCatcher() {
        log_.SetListener(Link(this, static_cast<Link::Function>(&LogCatcher::OnEntry)));
        ProgramLog::SetGlobal(&log_);
    }
    // Runs before log_ is destroyed, so the global pointer does not outlast the log it points to.
    ~LogCatcher() { ProgramLog::SetGlobal(nullptr); }
    // The link holds this object's address and the global log is its member, so a copy would leave
    // both pointing at the original.
    LogCatcher(const LogCatcher&) = delete;
    LogCatcher& operator=(const LogCatcher&) = delete;

    bool Has(const std::string& text) const {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    int CountStarting(const std::string& prefix) const {
        return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const auto& text) {
            return text.rfind(prefix, 0) == 0;
        }));
    }

    std::vector<std::string> texts;

private:
    long OnEntry(void* entry) {
        texts.emplace_back(static_cast<LogEntry*>(entry)->text.GetStr());
        return 0;
    }

    ProgramLog log_;
};
