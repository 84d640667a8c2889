#include "app/online/connection/clientsideconnection.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/programlog.h"
#include "app/online/connection/asyncsocket.h"

ClientSideConnection::ClientSideConnection(const SString& name, const SocketAddress& address)
    : Connection(name, address) {}

void ClientSideConnection::CreateSocket(bool) {
    Connection::CreateSocket();
    if (tls_)
        GetSocket()->UseTls(*tls_);
}

bool ClientSideConnection::Connect(bool flag) {
    CreateSocket(flag);
    const int result = GetSocket()->Connect(GetAddress());
    if (result == kSocketOk || result == kSocketWouldBlock)
        return true;
    const SString text = GetSocketErrorName(GetSocket()->GetLastError());
    LogAdd(text);
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(text);
    return false;
}

bool ClientSideConnection::HandleMessage(SocketsMessage& message) {
    if (Connection::HandleMessage(message))
        return true;
    if (message.type == 113) {
        OnMessage113(message);
        return true;
    }
    return false;
}
