#pragma once
// A D-Bus session bus of a test's own (dbus-daemon --session --fork), as every desktop session
// has one: the daemon takes the test's environment, with the given variable settings put in
// front (so that the services it would start keep their files in the test's folders), and it
// is ended with the object. (Test support; needs the package dbus-daemon.)
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/types.h>

#include <string>

class PrivateSessionBus {
public:
    // settings: "NAME=value" words for the daemon's environment, already quoted for the shell.
    explicit PrivateSessionBus(const std::string& settings = "") {
        const std::string command = (settings.empty() ? "" : "env " + settings + " ") +
                                    "dbus-daemon --session --fork --print-address=1 --print-pid=1";
        FILE* bus = ::popen(command.c_str(), "r");
        char address[512] = {}, pid[32] = {};
        const bool read =
            bus && ::fgets(address, sizeof address, bus) && ::fgets(pid, sizeof pid, bus);
        if (bus)
            ::pclose(bus);
        if (!read)
            return;
        address_ = address;
        address_.erase(address_.find_last_not_of('\n') + 1);
        pid_ = ::atoi(pid);
    }
    ~PrivateSessionBus() {
        if (pid_ > 0)
            ::kill(pid_, SIGTERM);
    }
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    bool Ready() const { return pid_ > 0 && !address_.empty(); }
    // The bus's address, for DBUS_SESSION_BUS_ADDRESS.
    const std::string& Address() const { return address_; }

private:
    std::string address_;
    pid_t pid_ = 0;
};
