#pragma once
// LogonAttempt: one log-on to the playing server while the caller waits, the user-interface
// thread's messages flowing meanwhile: it connects over TLS, logs on, waits for the answer
// (accepted, refused, no answer in time, or no link at all) and logs off again.
// ServerChoice is where it logs on and as whom: the server's host, port and log-on time-out,
// the certificate authorities to trust (empty for the system's), the user's log-on name and
// password and the installation's identifier.
#include "app/core/data/guid.h"
#include "app/engines/socketaddress.h"
#include "framework/base/sstring.h"

#include <cstdint>

struct ServerChoice {
    static constexpr std::uint32_t kDefaultTimeoutSeconds = 15;

    SString host;
    std::uint16_t port = 0;
    std::uint32_t logonTimeoutSeconds = kDefaultTimeoutSeconds;
    SString trustFile;
    SString userName;
    SString password;
    Guid installationId;

    bool HasServer() const { return host.Len() > 0 && port != 0; }
    // Takes the port and the time-out from stored numbers: a port outside 1 to 65535 gives
    // none, a time-out below 1 the default.
    void SetPort(std::int32_t stored);
    void SetLogonTimeout(std::int32_t stored);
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
