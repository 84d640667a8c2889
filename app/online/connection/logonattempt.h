#pragma once
// LogonAttempt: one log-on to the playing server while the caller waits, the user-interface
// thread's messages flowing meanwhile: it connects over TLS, logs on, waits for the answer
// (accepted, refused, no answer in time, or no link at all) and logs off again.
// ServerChoice is where it logs on and as whom: the first server of the online settings (group
// "GameServer": "ServerHost", "ServerPort", "ServerTimeout" and the certificate authorities
// "ServerTrust", empty for the system's) and the user's log-on name. No server is set up by
// default.
#include "app/engines/socketaddress.h"
#include "framework/base/sstring.h"

#include <cstdint>

class DirEntry;

struct ServerChoice {
    static constexpr std::uint32_t kDefaultTimeoutSeconds = 15;

    SString host;
    std::uint16_t port = 0;
    std::uint32_t logonTimeoutSeconds = kDefaultTimeoutSeconds;
    SString trustFile;
    SString userName;
    SString password;

    bool HasServer() const { return host.Len() > 0 && port != 0; }
    // The server part from the settings file at the path.
    static ServerChoice Read(const DirEntry& settings);
};

class LogonAttempt {
public:
    enum class Outcome { kAccepted, kRefused, kNoAnswer, kUnreachable };

    // Logs on and off again; answers how the log-on ended.
    Outcome Run(const ServerChoice& choice);

    // The refusal's catalog text (after kRefused) or the socket's error name (after
    // kUnreachable).
    const SString& GetReason() const { return reason_; }
    // The id the server gave (after kAccepted).
    std::int32_t GetUserId() const { return userId_; }

private:
    SString reason_;
    std::int32_t userId_ = 0;
};
