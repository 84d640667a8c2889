/*
 * Runs one log-on to its end on the calling thread. Run starts the connect and then pumps
 * messages, during which the connection's callbacks arrive and record the outcome through End. The
 * connection lives on Run's stack, so leaving Run destroys it, and its destructor logs off if an
 * id is known.
 */
#include "app/online/connection/logonattempt.h"

#include "app/core/events/pumpingwait.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/connection/logonclientconnection.h"
#include "app/online/connection/socket.h"
#include "platform/system/clock.h"

namespace {

// The client kind this program logs on as.
constexpr std::int32_t kClientKind = 1;
// How long a connect may take beyond the log-on time-out.
constexpr std::uint32_t kConnectMarginMs = 5000;

// A log-on connection that keeps how its log-on ended instead of telling the user itself.
class AttemptConnection : public LogonClientConnection {
public:
    AttemptConnection(const ServerChoice& choice)
        : LogonClientConnection(
              LogonIdentity(choice.userName, choice.password, SString(), choice.installationId),
              kClientKind, SocketAddress(choice.host, choice.port), choice.logonTimeoutSeconds) {
        // Has to come before Connect, which is when the TLS settings take effect.
        UseTls({choice.trustFile.GetStr(), choice.host.GetStr()});
        logonTimeoutLink = Link(this, static_cast<Link::Function>(&AttemptConnection::OnTimedOut));
    }

    bool done = false;
    LogonAttempt::Outcome outcome = LogonAttempt::Outcome::kNoAnswer;
    SString reason;

protected:
    void OnConnected(int error) override {
        LogonClientConnection::OnConnected(error);
        if (error != 0)
            End(LogonAttempt::Outcome::kUnreachable, GetSocketErrorName(error));
    }
    void OnLogonAccepted(const LogonAnswer&) override {
        End(LogonAttempt::Outcome::kAccepted, SString());
    }
    void OnRefused17() override { Refuse(0); }
    void OnRefused23() override { Refuse(1); }
    void OnRefused24() override { Refuse(2); }
    void OnRefused30() override { Refuse(3); }

private:
    // The index is a position in kRefusalTexts, in the order 17, 23, 24, 30.
    void Refuse(int index) {
        End(LogonAttempt::Outcome::kRefused, GetMessageText(kRefusalTexts[index]));
    }
    void End(LogonAttempt::Outcome how, const SString& why) {
        // The first ending wins: a time-out that fires after a failed connect does not replace
        // kUnreachable.
        if (done)
            return;
        done = true;
        outcome = how;
        reason = why;
    }
    long OnTimedOut(void*) {
        End(LogonAttempt::Outcome::kNoAnswer, SString());
        return 0;
    }
};

} // namespace

void ServerChoice::SetPort(std::int32_t stored) {
    // The range is checked before the cast, which would otherwise turn 70000 into port 4464. Port
    // 0 makes HasServer false.
    port = stored > 0 && stored < 65536 ? static_cast<std::uint16_t>(stored) : 0;
}

void ServerChoice::SetLogonTimeout(std::int32_t stored) {
    logonTimeoutSeconds = stored > 0 ? static_cast<std::uint32_t>(stored) : kDefaultTimeoutSeconds;
}

LogonAttempt::Outcome LogonAttempt::Run(const ServerChoice& choice) {
    AttemptConnection connection(choice);
    if (!connection.Connect()) {
        reason_ = GetSocketErrorName(connection.GetSocketError());
        return Outcome::kUnreachable;
    }
    const std::uint32_t start = plat::GetTickCount();
    // The log-on timer starts again when the log-on is sent, so this ceiling bounds connect and
    // log-on together: 15 seconds give 20,000 ms.
    const std::uint32_t ceiling = choice.logonTimeoutSeconds * 1000 + kConnectMarginMs;
    while (!connection.done && plat::GetTickCount() - start < ceiling)
        WaitPumpingMessages(50, false);
    // Copied out before the connection is destroyed. The id is the server's only after an accepted
    // log-on; until then it may be the local number from 1000 up.
    reason_ = connection.reason;
    userId_ = connection.GetId();
    return connection.done ? connection.outcome : Outcome::kNoAnswer;
}
