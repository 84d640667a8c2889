#pragma once
// LobbyConnectionHandler: the messages that keep the connection to the server and answer its
// questions about the program. It reads the log-on outcome (AccountLogon) into a named
// outcome, counts the manager's keep-alives that no answer (KeepAliveAnswer) followed yet,
// times the user's ping with that answer, follows a redirect (Redirect) at most
// kMaxRedirectsInARow times in a row and to a server outside the settings only when the user
// agrees, closes at the server's end (ServerClose),
// answers and times the players' pings (PlayerPing, PlayerPingReply), asks the user about an
// upgrade offer (UpgradeOffer) and runs only one whose package digest is given, keeping game
// sessions from opening meanwhile (it is the lobby's LobbySessionGate), opens the web
// pages the server asks for (ProgramRequest, ProgramRequestAlike) and nothing else, answers the
// system information request (SystemInfo) and takes the own player's record (OwnRecord). The
// connecting and reconnecting themselves are the manager's: it routes these messages here and
// is its LobbyConnectionHost.
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/lobbysessiongate.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <string>

class PlayerItem;
class RZPlayerData;
struct SocketAddress;
namespace plat {
class UpgradeHost;
}

// What the server answered to a log-on that it neither accepted nor refused outright (the last
// header word of AccountLogon).
enum class LogonOutcome {
    // 1: the account's data are wanted before the log-on goes on.
    AccountDataWanted,
    // 2: the password is wrong.
    PasswordRejected,
    // 3: the account name is taken or not allowed.
    NameRefused,
    // 4: the new account was created.
    AccountCreated,
    // 5: the new account could not be created.
    CreateFailed,
    // 6: the account's data were refused.
    DataRefused,
    // Any other word: the log-on timer stops, nothing else happens.
    Other,
};

class LobbyConnectionHost {
public:
    // Notes the handler that took the message in the manager's record of handled messages.
    virtual void NoteConnectionHandled(const char* handler, SocketsMessage& message) = 0;
    // A payload that did not read: logged and counted.
    virtual void ReportDamagedConnectionMessage(const SocketsMessage& message) = 0;
    // The own user id the server assigned; 0 without a connection.
    virtual std::int32_t GetConnectionUserId() const = 0;
    // Whether the server has answered the log-on and assigned the own id.
    virtual bool HasConnectionUserId() const = 0;
    // Posts the message to be written: send flag 0 plain, -1 a ping; 0 when not posted.
    virtual int SendConnectionMessage(const SocketsMessage& message, std::int32_t sendFlag) = 0;
    // A bold line of the lobby's output in the colour; a reply to it goes to the reply target
    // when that is not 0.
    virtual void AddConnectionLine(const SString& text, std::int16_t colour,
                                   std::int32_t replyTarget) = 0;
    // Brings the lobby's output pane to the front.
    virtual void ShowConnectionOutput() = 0;
    // An information box over the active frame.
    virtual void ShowConnectionBox(const SString& text) = 0;
    // A yes/no question under the manager's modal guard, No the default answer when asked;
    // true for Yes.
    virtual bool AskConnectionQuestion(const SString& question, bool defaultNo) = 0;
    // Handles the program's waiting messages for the milliseconds (0: what waits now).
    virtual void PumpConnectionMessages(std::uint32_t milliseconds) = 0;
    // The log-on timer stops; then the manager takes the outcome's step (a dialog, a retry).
    virtual void TakeLogonOutcome(LogonOutcome outcome) = 0;
    // The user's ping was answered: the retry timer that waited for it stops.
    virtual void NotePingAnswered() = 0;
    // Runs the step with the manager marked busy, so that the lobby cannot close meanwhile.
    virtual void RunWhileBusy(const std::function<void()>& step) = 0;
    // Tells every watch session that its game is gone and lets what waits be handled; answers
    // how many sessions are still open (they keep the connection).
    virtual std::int32_t CloseSessionsForRedirect() = 0;
    // Whether the address names one of the configured servers (host text and port).
    virtual bool IsConfiguredServer(const SocketAddress& address) const = 0;
    // Logs off the current server and connects to the address, which becomes the server.
    virtual void ConnectRedirected(const SocketAddress& address) = 0;
    // Closes the connection, when there is one, and stops the keep-alive and retry timers.
    virtual void CloseConnection() = 0;
    // Logs off (when the server knows the own id) and closes the connection, when there is
    // one; the keep-alive and retry timers stop in any case.
    virtual void LeaveConnection() = 0;
    // The name of the user id: "Server" for 1, the listed player's name, else empty.
    virtual SString GetConnectionUserName(std::int32_t userId) const = 0;
    // The room's player of the user id; null when not listed.
    virtual const PlayerItem* FindConnectionPlayer(std::int32_t userId) const = 0;
    // Whether a game session (played, watched or of tactics) is open.
    virtual bool HasOpenSession() const = 0;
    // Tells the program that the user is away (lobby event kSetAway).
    virtual void TellUserAway() = 0;
    // Empties the user-name cache and its marks.
    virtual void ForgetUserNames() = 0;
    // Hands the web address to the program's opener (the desktop's browser without one).
    virtual void OpenServerPage(const std::string& address) = 0;
    // The own player's record arrived: it becomes the own data; the own data dialog opens
    // when it was asked for and the own picture is here too.
    virtual void TakeOwnRecord(const RZPlayerData& record) = 0;

protected:
    ~LobbyConnectionHost() = default;
};

class LobbyConnectionHandler : public LobbySessionGate {
public:
    // The lobby output's colours of the handler's lines.
    static constexpr std::int16_t kColourSystem = 10;
    static constexpr std::int16_t kColourPing = 11;
    static constexpr std::int16_t kColourAlert = 12;
    // Catalog texts of the ping, the server's end and the redirects.
    static constexpr std::int32_t kMsgPingName = 80;
    static constexpr std::int32_t kMsgPingSent = 2200;
    static constexpr std::int32_t kMsgPingUnit = 2201;
    static constexpr std::int32_t kMsgServerClosed = 2017;
    static constexpr std::int32_t kMsgTooManyRedirects = 3734;
    static constexpr std::int32_t kMsgRedirectElsewhere = 3735;
    static constexpr std::int32_t kMsgRedirectRefused = 3742;
    // The log-on follows at most this many redirects in a row (until a keep-alive is answered
    // or the user logs on anew); the next one stops it.
    static constexpr std::int32_t kMaxRedirectsInARow = 3;
    // Pings of players typed in a row are this far apart at least (milliseconds).
    static constexpr std::uint32_t kPingSpacing = 500;
    // The longest web address and upgrade text read from the server; the digest's length.
    static constexpr std::int32_t kMaxProgramRequest = 255;
    static constexpr std::int32_t kMaxUpgradeText = 500;
    static constexpr std::size_t kDigestLength = 64;
    // The connection counts as lost once more keep-alives than this went unanswered.
    static constexpr std::int32_t kMissedKeepAlivesTolerated = 2;

    explicit LobbyConnectionHandler(LobbyConnectionHost& host) : host_(host) {}

    // Takes the connection's messages (AccountLogon, KeepAliveAnswer, Redirect, ServerClose,
    // PlayerPing, PlayerPingReply, UpgradeOffer, ProgramRequest, ProgramRequestAlike,
    // SystemInfo, OwnRecord); false for any other.
    bool Handle(SocketsMessage& message);
    // Follows the redirect to the server it names (see the class comment); 0, or the count of
    // open sessions that keep the connection (nothing is done then).
    std::int32_t FollowRedirect(SocketsMessage& message);
    // The user's ping of the server: a keep-alive with send flag -1, timed by its answer.
    // Nothing without an own id.
    void SendPing();
    // Pings the player through the server with the send flag; his reply is timed.
    void PingPlayer(std::int32_t userId, std::int32_t sendFlag);
    // The manager's keep-alive went out on an idle connection: it counts as missed until the
    // server answers (KeepAliveAnswer clears the count).
    void NoteKeepAliveSent() { ++missedKeepAlives_; }
    // A new connection (or none): no keep-alive is missed.
    void ForgetMissedKeepAlives() { missedKeepAlives_ = 0; }
    std::int32_t GetMissedKeepAlives() const { return missedKeepAlives_; }
    // Whether more keep-alives than tolerated went unanswered.
    bool HasLostKeepAlives() const { return missedKeepAlives_ > kMissedKeepAlivesTolerated; }
    // A new log-on from the configured servers: redirects count from 0 again.
    void ForgetRedirects() { redirectsInARow_ = 0; }
    std::int32_t GetRedirectsInARow() const { return redirectsInARow_; }
    // What runs an upgrade offer (not owned); without one an offer runs nothing.
    void SetUpgradeHost(plat::UpgradeHost* host) { upgradeHost_ = host; }
    // The version of the last upgrade offer run; offers up to it are not asked about.
    std::int32_t GetLastOfferedVersion() const { return lastOfferedVersion_; }
    void SetLastOfferedVersion(std::int32_t version) { lastOfferedVersion_ = version; }
    // False while an upgrade offer is asked about and run: no game session may open then.
    bool AreSessionsAllowed() const override { return sessionsAllowed_; }

    // The log-on outcome of AccountLogon's last header word.
    static LogonOutcome LogonOutcomeOf(std::int32_t word);

private:
    void HandleKeepAliveAnswer();
    void StopAfterRedirect(const SString& text);
    void CloseAtServersEnd();
    void AnswerPlayerPing(SocketsMessage& message);
    void HandlePingReply(SocketsMessage& message);
    void HandleUpgradeOffer(SocketsMessage& message);
    // Reads the offer behind its first text and runs it when the user agreed and its digest
    // is given.
    void RunUpgradeOffer(DataBuffer& payload);
    void OpenRequestedPage(SocketsMessage& message);
    void AnswerSystemInfoRequest(SocketsMessage& message);
    void HandleOwnRecord(SocketsMessage& message);

    LobbyConnectionHost& host_;
    std::int32_t redirectsInARow_ = 0;
    // Keep-alives sent on an idle connection since the server last answered one.
    std::int32_t missedKeepAlives_ = 0;
    // When the user's ping of the server went out (never 0); -1 while none waits.
    std::int32_t pingSentAt_ = -1;
    std::uint32_t playerPingSentAt_ = 0xFFFFFFFFu;
    std::int32_t lastOfferedVersion_ = 0;
    plat::UpgradeHost* upgradeHost_ = nullptr;
    bool sessionsAllowed_ = true;
};
