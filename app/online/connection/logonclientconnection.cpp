/*
 * Takes a connection from connect to accepted log-on. Connect starts the timer, OnConnected sends
 * the log-on record, and HandleMessage routes the server's answer or refusal to its handler. The
 * frame key changes twice on the way, after the log-on is written and again when the answer is
 * read, so the order of writes and key changes must be kept.
 */
#include "app/online/connection/logonclientconnection.h"

#include "app/core/data/databuffer.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/log/programlog.h"
#include "app/core/texts/messagecatalog.h"

#include <algorithm>
#include <utility>

namespace {

// Built on first use, so a source can be installed even while other static objects are being set
// up.
LogonClientVersionSource& InstalledVersionSource() {
    static LogonClientVersionSource source;
    return source;
}

} // namespace

// The second and third values trade places: 1, 2, 3, 4, 5, 6 goes out as 1, 3, 2, 4, 5, 6. Each is
// cut to its low 16 bits.
void LogonClientVersion::Write(DataBuffer& buffer) const {
    for (const std::size_t k : {0u, 2u, 1u, 3u, 4u, 5u})
        buffer.WriteShort(static_cast<std::int16_t>(values[k]));
    buffer.WriteInt(0);
    buffer.WriteInt(0);
}

void SetLogonClientVersionSource(LogonClientVersionSource source) {
    InstalledVersionSource() = std::move(source);
}

// Without an installed source the version keeps its default values.
LogonClientVersion GetLogonClientVersion() {
    LogonClientVersion version;
    if (const LogonClientVersionSource& source = InstalledVersionSource())
        source(version);
    return version;
}

// The fields carry no tags, so their order and widths are the format; the zeros hold the places of
// values this program does not fill in.
void LogonData::Write(DataBuffer& payload) const {
    payload.WriteString(userName);
    version.Write(payload);
    // The system snapshot: OS versions, memory, screen size and two spare words.
    for (int k = 0; k < 7; ++k)
        payload.WriteInt(0);
    payload.WriteInt64(0);
    payload.WriteInt(0);
    payload.WriteInt(0);
    installationId.Write(payload);
    payload.WriteInt(clientKind);
    payload.WriteString(password);
    // Values outside the range go to its nearest end: 20 is sent as 17, -1 as 0.
    payload.WriteInt(std::clamp(language, 0, 17));
    // The last name, the time zone and the daylight-saving flag.
    payload.WriteString(SString());
    payload.WriteShort(0);
    payload.WriteShort(0);
    const std::uint8_t zeros[16] = {};
    payload.Write(zeros, 16);
    payload.WriteInt(0);
}

// Reads must follow the order of the record, since each one starts where the last stopped.
void LogonAnswer::Read(DataBuffer& buffer) {
    ownUserId = buffer.ReadInt();
    roomToEnter = buffer.ReadInt();
    for (auto& word : words)
        word = static_cast<std::uint32_t>(buffer.ReadInt());
    limits.Read(buffer);
    for (auto& value : tail)
        value = buffer.ReadInt();
}

LogonClientConnection::LogonClientConnection(const LogonIdentity& identity, std::int32_t clientKind,
                                             const SocketAddress& server,
                                             std::uint32_t logonTimeoutSeconds)
    : ClientSideConnection(identity.userName, server), password_(identity.password),
      clientId_(identity.clientId), clientKind_(clientKind),
      logonTimer_(std::make_unique<LogonTimer>(
          Link(this, static_cast<Link::Function>(&LogonClientConnection::OnTimerExpired)),
          logonTimeoutSeconds * 1000)) {}

// The timer goes first so it cannot fire into a half-destroyed object. The log-off has to be
// written here because the base destructor closes the socket.
LogonClientConnection::~LogonClientConnection() {
    logonTimer_.reset();
    if (IsConnected())
        SendLogoff();
    password_ = SString();
}

bool LogonClientConnection::Connect(bool flag) {
    // The timer is gone once a log-on was accepted, so a later Connect on the same object runs
    // without one.
    if (logonTimer_)
        logonTimer_->Start();
    return ClientSideConnection::Connect(flag);
}

void LogonClientConnection::OnConnected(int error) {
    // The base has to run first: it sets the connected state, without which Write sends nothing.
    Connection::OnConnected(error);
    LogonIdentity identity(GetName(), password_, SString(), clientId_);
    SendLogon(identity);
    // The log-on message went out under the initial key; the edition's key follows it.
    SetFrameKey(kEditionFrameKey);
}

// Adopts the given identity, so the name and password kept here match the ones last sent. Starting
// the timer again after the write gives the server the full time-out, whatever the connect took.
void LogonClientConnection::SendLogon(const LogonIdentity& identity) {
    SetName(identity.userName);
    password_ = identity.password;
    clientId_ = identity.clientId;
    SocketsMessage message(MessageType::Logon, 0, 1);
    LogonData record{identity.userName, identity.password, identity.clientId,
                     clientKind_,       language_,         GetLogonClientVersion()};
    record.Write(message.GetStream());
    Write(message);
    if (logonTimer_)
        logonTimer_->Start();
}

void LogonClientConnection::SendLogoff() {
    // Before an id is known, GetId is only the local number, which would mean nothing to the
    // server.
    if (IsIdKnown())
        Write(SocketsMessage(MessageType::Logoff, GetId(), 1));
}

void LogonClientConnection::StopLogonTimer() {
    if (logonTimer_)
        logonTimer_->Stop();
}

long LogonClientConnection::OnTimerExpired(void*) {
    OnLogonTimeout();
    return 0;
}

void LogonClientConnection::OnLogonTimeout() {
    logonTimeoutLink.Call(this);
}

bool LogonClientConnection::HandleMessage(SocketsMessage& message) {
    // The base takes round trips and type 113 first, so the switch below sees only what it left.
    if (ClientSideConnection::HandleMessage(message))
        return true;
    switch (message.Type()) {
    case MessageType::LogonAnswer:
        OnLogonAnswer(message);
        return true;
    case MessageType::LogonRefusedAccount:
        OnRefused17();
        return true;
    case MessageType::LogonRefusedLocked:
        OnRefused23();
        return true;
    case MessageType::LogonRefusedFull:
        OnRefused24();
        return true;
    case MessageType::LogonRefusedVersion:
        OnRefused30();
        return true;
    default:
        return false;
    }
}

void LogonClientConnection::OnLogonAnswer(SocketsMessage& message) {
    // Destroys the timer rather than stopping it, which is why its other uses test for null.
    logonTimer_.reset();
    LogonAnswer answer;
    answer.Read(message.GetReadStream());
    SetId(answer.ownUserId);
    SetIdKnown(true);
    // Set before OnLogonAccepted, so that whatever the handler writes already goes out under the
    // key from the answer. Frames received from here on are unpacked with it too.
    SetFrameKey(answer.words[1]);
    OnLogonAccepted(answer);
    SString text = "YourId: ";
    text += GetId();
    LogAdd(text);
}

// The index is not checked, so callers must pass a valid position in kRefusalTexts. Without a
// feedback manager the refusal appears only in the log.
void LogonClientConnection::ShowRefusal(int index) {
    const SString text = GetMessageText(kRefusalTexts[index]);
    LogAdd(text);
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(text);
}
