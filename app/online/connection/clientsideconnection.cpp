/*
 * Opens the client's end of a connection and adds room lists, user records and chat logging to the
 * base class. Connect has the socket created, passes on any TLS settings and starts the attempt; a
 * failure at the start is logged and shown at once.
 */
#include "app/online/connection/clientsideconnection.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/log/programlog.h"
#include "app/online/chatstreamdata.h"
#include "app/online/clientdata.h"
#include "app/online/connection/asyncsocket.h"
#include "app/online/connection/socketsmessage.h"
#include "platform/sockets/trustfile.h"

ClientSideConnection::ClientSideConnection(const SString& name, const SocketAddress& address)
    : Connection(name, address) {}

void ClientSideConnection::CreateSocket(bool) {
    Connection::CreateSocket();
    // Has to happen before the socket connects, because the settings are read at that moment.
    if (tls_)
        GetSocket()->UseTls(*tls_);
}

bool ClientSideConnection::Connect(bool flag) {
    CreateSocket(flag);
    const int result = GetSocket()->Connect(GetAddress());
    // True means only that the attempt has started; its outcome comes later as a connect event.
    if (result == kSocketOk || result == kSocketWouldBlock)
        return true;
    SString text = GetSocketErrorName(GetSocket()->GetLastError());
    // A refused file of trusted certificates is named with the reason, so the user can mend it.
    if (tls_ && !tls_->caFile.empty())
        if (const std::string problem = plat::TrustFileProblem(tls_->caFile); !problem.empty())
            text = SString(
                ("The trusted-certificate file " + tls_->caFile + " is not used: " + problem + ".")
                    .c_str());
    LogAdd(text);
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(text);
    return false;
}

bool ClientSideConnection::HandleMessage(SocketsMessage& message) {
    // The base goes first, so only messages it leaves are looked at here.
    if (Connection::HandleMessage(message))
        return true;
    if (message.Type() == MessageType::RoomList) {
        OnMessage113(message);
        return true;
    }
    return false;
}

std::unique_ptr<ClientData> ClientSideConnection::CreateClientData(DataBuffer& buffer) {
    auto client = std::make_unique<ClientData>();
    // A payload cut short or an overlong text gives null, so no half-read record gets out.
    if (!client->ReadPayload(buffer))
        return nullptr;
    return client;
}

void ClientSideConnection::LogChatLine(SocketsMessage& message) {
    RZChatStreamData line;
    // A line that cannot be read is dropped without an entry.
    if (!line.Read(message.GetReadStream()))
        return;
    SString entry = line.GetText();
    entry += " nId=";
    entry += SString(GetId());
    if (ProgramLog* log = ProgramLog::Global())
        log->AddEntry(entry, 1, 400, 12, 0);
}
