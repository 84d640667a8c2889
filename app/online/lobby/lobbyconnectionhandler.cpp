/*
 * Sorts the server's connection messages by type and carries out each one, leaving dialogs,
 * sending and the connection itself to host_. Handle is the entry for incoming messages, while
 * SendPing and PingPlayer start exchanges whose answers come back through it later. The steps are
 * tied together by a few fields: pingSentAt_ and playerPingSentAt_ hold start times until an
 * answer comes, and redirectsInARow_ grows with redirects until a keep-alive answer clears it. An
 * upgrade offer lowers sessionsAllowed_ while it is dealt with and remembers its version in
 * lastOfferedVersion_. Payload fields are read in the order they were written, so the reads must
 * not be rearranged.
 */
#include "app/online/lobby/lobbyconnectionhandler.h"

#include "app/core/log/programlog.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/socketaddress.h"
#include "app/online/lobbybase/lobbyclock.h"
#include "app/online/models/playeritem.h"
#include "app/online/rzplayerdata.h"
#include "platform/internet/serverupgrade.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <thread>

namespace {

// A text of the payload up to the length; empty when it does not read.
SString ReadConnectionText(DataBuffer& payload, std::int32_t maximum) {
    SString text;
    // A failed read and an empty text look the same to the callers, so they treat empty as "not
    // given".
    if (!payload.ReadString(text, maximum))
        return SString();
    return text;
}

bool IsUpgradeDigest(const std::string& text) {
    // Exactly 64 hex digits in either case; 63 or 65 characters fail before a digit is looked at.
    // The cast is needed because isxdigit is undefined for negative char values.
    return text.size() == LobbyConnectionHandler::kDigestLength &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// An address the program may hand to the desktop's opener: http or https, printable, no blank.
bool IsWebAddress(const std::string& text) {
    const bool scheme = text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
    // Leaves 0x21 to 0x7E without quotes and angle brackets. Bytes from 0x80 up fail whether char
    // is signed or not: negative ones miss the lower bound, the others the upper.
    return scheme && std::all_of(text.begin(), text.end(), [](char c) {
               return c > 0x20 && c < 0x7F && c != '"' && c != '<' && c != '>';
           });
}

} // namespace

// True means the type belongs here, not that the step succeeded: a damaged OwnRecord or an ignored
// page request still gives true.
bool LobbyConnectionHandler::Handle(SocketsMessage& message) {
    switch (message.Type()) {
    case MessageType::AccountLogon:
        host_.TakeLogonOutcome(LogonOutcomeOf(message.aux2));
        return true;
    case MessageType::KeepAliveAnswer:
        HandleKeepAliveAnswer();
        return true;
    case MessageType::Redirect:
        FollowRedirect(message);
        return true;
    case MessageType::ServerClose:
        CloseAtServersEnd();
        return true;
    case MessageType::PlayerPing:
        AnswerPlayerPing(message);
        return true;
    case MessageType::PlayerPingReply:
        HandlePingReply(message);
        return true;
    case MessageType::UpgradeOffer:
        HandleUpgradeOffer(message);
        return true;
    case MessageType::ProgramRequest:
    case MessageType::ProgramRequestAlike:
        OpenRequestedPage(message);
        return true;
    case MessageType::SystemInfo:
        AnswerSystemInfoRequest(message);
        return true;
    case MessageType::OwnRecord:
        HandleOwnRecord(message);
        return true;
    default:
        return false;
    }
}

// Words outside 1 to 6, 0 and negative ones included, become Other, so an unknown answer is still
// a valid outcome.
LogonOutcome LobbyConnectionHandler::LogonOutcomeOf(std::int32_t word) {
    switch (word) {
    case 1:
        return LogonOutcome::AccountDataWanted;
    case 2:
        return LogonOutcome::PasswordRejected;
    case 3:
        return LogonOutcome::NameRefused;
    case 4:
        return LogonOutcome::AccountCreated;
    case 5:
        return LogonOutcome::CreateFailed;
    case 6:
        return LogonOutcome::DataRefused;
    default:
        return LogonOutcome::Other;
    }
}

// ---- Keep-alive and the user's ping ----

void LobbyConnectionHandler::HandleKeepAliveAnswer() {
    // Taken before the field is reset below. Answers to the manager's own keep-alives come here
    // too, and without a waiting ping they print no line.
    const bool pingAnswered = pingSentAt_ > 0;
    // The connection has lasted: redirects count in a row from here again.
    redirectsInARow_ = 0;
    if (pingAnswered) {
        char seconds[32];
        // Milliseconds to seconds: sent at 5000 and answered at 5230 gives 230 * 0.001, shown as
        // "0.23s".
        std::snprintf(seconds, sizeof seconds, "%.2fs",
                      (LobbyClock::Get().Now() - static_cast<std::uint32_t>(pingSentAt_)) * 0.001);
        host_.AddConnectionLine(GetPlainMessageText(kMsgPingName) + SString(" = ") +
                                    SString(seconds) + SString(", ") + GetMessageText(kMsgPingUnit),
                                kColourSystem, 0);
    }
    // Cleared by an answer to either kind of keep-alive, since both show that the server is alive.
    missedKeepAlives_ = 0;
    if (pingAnswered)
        host_.NotePingAnswered();
    pingSentAt_ = -1;
}

void LobbyConnectionHandler::SendPing() {
    if (!host_.HasConnectionUserId())
        return;
    host_.SendConnectionMessage(
        SocketsMessage(MessageType::KeepAlive, host_.GetConnectionUserId(), 1), -1);
    host_.AddConnectionLine(GetMessageText(kMsgPingSent), kColourSystem, 0);
    // The mask keeps the value from turning negative in the signed field, where it would read as
    // no ping waiting.
    pingSentAt_ = static_cast<std::int32_t>(LobbyClock::Get().Now() & 0x7FFFFFFF);
    // HandleKeepAliveAnswer tests for more than 0, so a clock value of exactly 0 is moved to 1.
    if (pingSentAt_ == 0)
        pingSentAt_ = 1;
}

// ---- Redirects and the server's end ----

std::int32_t LobbyConnectionHandler::FollowRedirect(SocketsMessage& message) {
    // Stays 0 on each path but the one with open sessions, so 0 does not tell whether the redirect
    // was followed.
    std::int32_t open = 0;
    host_.RunWhileBusy([&] {
        open = host_.CloseSessionsForRedirect();
        if (open > 0)
            return;
        SocketAddress address;
        // An unreadable address or port 0 leaves the present connection and the redirect count as
        // they are.
        if (!address.Read(message.GetReadStream()) || address.GetPort() == 0)
            return;
        // A server that sends every log-on on (to itself, or round a ring) would otherwise keep
        // the program logging on again without end.
        if (++redirectsInARow_ > kMaxRedirectsInARow) {
            StopAfterRedirect(GetMessageText(kMsgTooManyRedirects));
            return;
        }
        if (!host_.IsConfiguredServer(address)) {
            SString question = GetMessageText(kMsgRedirectElsewhere);
            question.ReplaceAllPhrases(SString("%s"), address.Describe());
            if (!host_.AskConnectionQuestion(question, true)) {
                SString refused = GetMessageText(kMsgRedirectRefused);
                refused.ReplaceAllPhrases(SString("%s"), address.Describe());
                StopAfterRedirect(refused);
                return;
            }
        }
        host_.ConnectRedirected(address);
    });
    return open;
}

// The connection is left before the text is shown, so it does not stay up while the user reads the
// box.
void LobbyConnectionHandler::StopAfterRedirect(const SString& text) {
    host_.LeaveConnection();
    host_.AddConnectionLine(text, kColourAlert, 0);
    host_.ShowConnectionBox(text);
}

void LobbyConnectionHandler::CloseAtServersEnd() {
    // CloseConnection rather than LeaveConnection: the server is ending the connection, so no
    // log-off is sent.
    host_.CloseConnection();
    host_.ShowConnectionBox(GetMessageText(kMsgServerClosed));
}

// ---- The players' pings ----

void LobbyConnectionHandler::PingPlayer(std::int32_t userId, std::int32_t sendFlag) {
    host_.SendConnectionMessage(
        SocketsMessage(MessageType::PlayerPing, host_.GetConnectionUserId(), userId), sendFlag);
    // One start time serves all players, so a newer ping replaces the time of an earlier one.
    playerPingSentAt_ = LobbyClock::Get().Now();
}

void LobbyConnectionHandler::AnswerPlayerPing(SocketsMessage& message) {
    host_.NoteConnectionHandled("AnswerPlayerPing", message);
    host_.SendConnectionMessage(
        SocketsMessage(MessageType::PlayerPingReply, host_.GetConnectionUserId(), message.userId),
        0);
}

void LobbyConnectionHandler::HandlePingReply(SocketsMessage& message) {
    host_.NoteConnectionHandled("HandlePingReply", message);
    // Unsigned subtraction stays right when the clock wraps: sent at 0xFFFFFF00 and answered at
    // 0x100 gives 0x200, 512 ms, shown as "0.5s".
    const std::uint32_t elapsed = LobbyClock::Get().Now() - playerPingSentAt_;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1fs", elapsed * 0.001);
    host_.ShowConnectionOutput();
    SString line = "Ping ";
    line += host_.GetConnectionUserName(message.userId);
    line += " = ";
    line += seconds;
    // The line-break count is the low byte of connection and is added only for a player the room
    // lists.
    if (const PlayerItem* player = host_.FindConnectionPlayer(message.userId)) {
        line += ", ";
        line += static_cast<int>(player->connection & 0xFF);
        line += " line breaks";
    }
    host_.AddConnectionLine(line, kColourPing, message.userId);
    // Holds this call for 500 ms so that pings typed in a row keep their distance. Waiting
    // messages are handled meanwhile, so other handlers may run before it returns.
    host_.PumpConnectionMessages(kPingSpacing);
}

// ---- The upgrade offer ----

void LobbyConnectionHandler::HandleUpgradeOffer(SocketsMessage& message) {
    host_.NoteConnectionHandled("HandleUpgradeOffer", message);
    if (host_.HasOpenSession())
        return;
    // Set around the call because RunUpgradeOffer has many early returns; each of them must let
    // sessions open again.
    sessionsAllowed_ = false;
    RunUpgradeOffer(message.GetReadStream());
    sessionsAllowed_ = true;
}

void LobbyConnectionHandler::RunUpgradeOffer(DataBuffer& payload) {
    const SString package = ReadConnectionText(payload, kMaxUpgradeText);
    if (package.Len() == 0)
        return;
    const std::int32_t version = payload.ReadInt();
    // Only a newer offer than the last one is asked about; the user decides.
    if (version <= lastOfferedVersion_)
        return;
    // Without an upgrade runner the program installs nothing itself (its packages bring new
    // versions): the user hears of the offer once, and no question promises an install.
    if (!upgradeHost_) {
        lastOfferedVersion_ = version;
        SString line = "The server offers version ";
        line += version;
        line += " of the program; this installation does not install upgrades itself.";
        host_.AddConnectionLine(line, kColourSystem, 0);
        return;
    }
    SString question = "The server offers version ";
    question += version;
    question += " of the program. Download and install it?";
    // A No leaves lastOfferedVersion_ alone, so the same version is asked about when it is offered
    // again.
    if (!host_.AskConnectionQuestion(question, false))
        return;
    const SString libraries = ReadConnectionText(payload, kMaxUpgradeText);
    // The offer names the package's SHA-256 digest; an offer without one runs nothing.
    const std::string digest =
        ReadConnectionText(payload, static_cast<std::int32_t>(kDigestLength)).GetStr();
    // Checked before the version is remembered, so a later offer of the same version with a proper
    // digest is still asked about.
    if (!IsUpgradeDigest(digest)) {
        LogAdd(SString("Upgrade offer without a checksum ignored"));
        return;
    }
    host_.TellUserAway();
    lastOfferedVersion_ = version;
    // A failed run sets the version back to 0, which lets the same offer be asked about again.
    if (!plat::RunServerUpgrade(*upgradeHost_, package.GetStr(), libraries.GetStr(), digest))
        lastOfferedVersion_ = 0;
    host_.ForgetUserNames();
}

// ---- The server's questions about the program ----

void LobbyConnectionHandler::OpenRequestedPage(SocketsMessage& message) {
    host_.NoteConnectionHandled("HandleProgramRequest", message);
    const std::string target =
        ReadConnectionText(message.GetReadStream(), kMaxProgramRequest).GetStr();
    // The server may show the user a web page; it never makes the program run or open a
    // local file.
    if (!IsWebAddress(target)) {
        // An empty or unreadable target is dropped silently; the log line for the others leaves
        // out the address.
        if (!target.empty())
            LogAdd(SString("Server request to open a non-web address ignored"));
        return;
    }
    host_.OpenServerPage(target);
}

void LobbyConnectionHandler::AnswerSystemInfoRequest(SocketsMessage& message) {
    host_.NoteConnectionHandled("AnswerSystemInfoRequest", message);
    SocketsMessage reply(MessageType::SystemInfo, host_.GetConnectionUserId(), 1);
    // The system information: the program's version text and the number of processors.
    reply.GetStream().WriteString(SString("Ardenix"));
    // hardware_concurrency gives 0 when the number is not known; the server then gets 1.
    reply.GetStream().WriteInt(
        static_cast<std::int32_t>(std::max(1u, std::thread::hardware_concurrency())));
    host_.SendConnectionMessage(reply, 0);
}

void LobbyConnectionHandler::HandleOwnRecord(SocketsMessage& message) {
    RZPlayerData record;
    const bool read = record.Read(message.GetReadStream());
    host_.NoteConnectionHandled("HandleOwnRecord", message);
    // A partly read record must not reach TakeOwnRecord, where it would replace the own data.
    if (!read) {
        host_.ReportDamagedConnectionMessage(message);
        return;
    }
    host_.TakeOwnRecord(record);
}
