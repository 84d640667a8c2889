#pragma once
// Waiting for a peer link on the loopback that ends as soon as a step of it fails: while the
// link is made, the program log is read, and an entry that tells of a refusal, a failure or a
// closed connection ends the wait, as does one that tells of a link delivered while no played
// session waits for it, and a caller's sign of a broken link (a delivered link the other side
// closed), so that a fault fails the test at once and names what went wrong instead of waiting
// out the ceiling. A watch given its own signs ends the wait only on entries that hold one of
// them, for waits where some refusals are expected. Entries go on to the log installed before,
// so that an outer watch sees what was logged under an inner one.
#include "app/core/log/programlog.h"
#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class PeerLinkWatch : public LinkHdl {
public:
    explicit PeerLinkWatch(std::vector<std::string> signs = {"refused", "failed", "closed", "rror",
                                                             "no played session waits"})
        : signs(std::move(signs)), previous(ProgramLog::Global()) {
        log.SetListener(Link(this, static_cast<Link::Function>(&PeerLinkWatch::OnEntry)));
        ProgramLog::SetGlobal(&log);
    }
    ~PeerLinkWatch() {
        ProgramLog::SetGlobal(previous);
        log.SetListener(Link());
    }
    PeerLinkWatch(const PeerLinkWatch&) = delete;
    PeerLinkWatch& operator=(const PeerLinkWatch&) = delete;

    // Dispatches messages until linked() holds; a log entry or broken() ends the wait early.
    testing::AssertionResult WaitFor(
        const std::function<bool()>& linked,
        const std::function<bool()>& broken = [] { return false; }) {
        const bool ended =
            ardenix_testing::PumpUntil([&] { return linked() || broken() || LoggedAFailure(); });
        if (linked())
            return testing::AssertionSuccess();
        testing::AssertionResult failure = testing::AssertionFailure();
        if (!ended)
            failure << "no link within the ceiling";
        else if (broken())
            failure << "the link broke while it was made";
        else
            failure << "a step of the link failed";
        return failure << "; logged: \"" << Logged() << "\"";
    }
    std::string Logged() {
        const std::lock_guard lock(mutex);
        return entries;
    }

private:
    bool LoggedAFailure() {
        const std::lock_guard lock(mutex);
        return failureLogged;
    }
    long OnEntry(void* entry) {
        const LogEntry& logged = *static_cast<const LogEntry*>(entry);
        {
            const std::lock_guard lock(mutex);
            const std::string text = logged.text.GetStr();
            for (const std::string& sign : signs)
                failureLogged = failureLogged || text.find(sign) != std::string::npos;
            if (!entries.empty())
                entries += " | ";
            entries += text;
        }
        // A watch installed before this one sees the entry too.
        if (previous)
            previous->AddEntry(logged.text, logged.level, logged.weight, logged.size,
                               logged.colour);
        return 0;
    }

    const std::vector<std::string> signs;
    ProgramLog* previous;
    ProgramLog log;
    std::mutex mutex;
    std::string entries;
    bool failureLogged = false;
};
