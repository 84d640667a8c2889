#pragma once
// LogonClientConnection: a client connection that logs on to the playing server as soon as
// the TCP (and TLS) link stands: it writes the log-on message 15, switches to the edition's
// frame key, and takes the server's answer 14 (its id, the session's frame key, the account
// limits) or one of the refusals 17, 23, 24 and 30. A timer tells the owner when no answer came
// in time; an answer that comes later is still taken.
#include "app/online/connection/accountlimits.h"
#include "app/online/connection/clientsideconnection.h"
#include "app/online/connection/logonidentity.h"
#include "app/online/connection/logontimer.h"
#include "app/online/connection/messagekind.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

// The edition's client version record as the log-on carries it: six 16-bit values in the
// record's order (edition code, minor version, major version, beta number and two protocol
// numbers). The running edition's record comes from the source the shell installs at start-up
// (this floor does not know the edition); without one, a fixed record stands in.
struct LogonClientVersion {
    std::array<std::uint16_t, 6> values{11, 0, 0, 0, 0, 0};

    // The values in the order first, third, second, fourth, fifth, sixth, then the record's
    // two further 32-bit values, which the log-on sends as 0.
    void Write(DataBuffer& buffer) const;
};

// Fills the running edition's record.
using LogonClientVersionSource = std::function<void(LogonClientVersion&)>;
// Installs the source of the record every log-on sends (an empty one: the fixed record).
void SetLogonClientVersionSource(LogonClientVersionSource source);
// The running edition's record.
LogonClientVersion GetLogonClientVersion();

// The log-on record, the payload of message 15. The server needs no picture of this computer:
// the system snapshot, the user's last name and time zone travel empty, in their places.
struct LogonData {
    SString userName;
    SString password;
    Guid installationId;
    std::int32_t clientKind = 0;
    // The interface language, 0 to 17.
    std::int32_t language = 0;
    LogonClientVersion version;

    void Write(DataBuffer& buffer) const;
};

// The server's answer to a log-on (message 14).
struct LogonAnswer {
    std::int32_t ownUserId = 0;
    std::int32_t roomToEnter = 0;
    // The second word is the frame key of the session.
    std::array<std::uint32_t, 4> words{};
    AccountLimits limits;
    std::array<std::int32_t, 2> tail{};

    void Read(DataBuffer& buffer);
};

class LogonClientConnection : public ClientSideConnection {
public:
    // Catalog texts of the four refusals.
    static constexpr std::int32_t kRefusalTexts[4] = {2975, 2976, 2977, 2978};

    LogonClientConnection(const LogonIdentity& identity, std::int32_t clientKind,
                          const SocketAddress& server, std::uint32_t logonTimeoutSeconds);
    // Writes the log-off message when still connected.
    ~LogonClientConnection() override;

    // Starts the log-on timer, then connects.
    bool Connect(bool flag = false) override;
    // Writes the log-on message with the identity and (re)starts the log-on timer.
    void SendLogon(const LogonIdentity& identity);
    // Writes message 16 once the server has told this connection its id.
    void SendLogoff();
    void StopLogonTimer();
    // The language number sent in the log-on message (0 to 17).
    void SetLanguage(std::int32_t language) { language_ = language; }

    bool HandleMessage(SocketsMessage& message) override;

    // Called with the connection when no log-on answer came in time.
    Link logonTimeoutLink;

protected:
    void OnConnected(int error) override;
    // The accepted log-on; nothing here.
    virtual void OnLogonAccepted(const LogonAnswer&) {}
    virtual void OnLogonTimeout();
    // The refusals: each shows its catalog text; the connection stays open.
    virtual void OnRefused17() { ShowRefusal(0); }
    virtual void OnRefused23() { ShowRefusal(1); }
    virtual void OnRefused24() { ShowRefusal(2); }
    virtual void OnRefused30() { ShowRefusal(3); }
    void ShowRefusal(int index);

private:
    void OnLogonAnswer(SocketsMessage& message);
    long OnTimerExpired(void* timer);

    SString password_;
    Guid clientId_;
    std::int32_t clientKind_ = 0;
    std::int32_t language_ = 0;
    std::unique_ptr<LogonTimer> logonTimer_;
};
