#pragma once
// ClientSideConnection: a connection that connects out to its address, over TLS when the
// caller asks for it.
#include "app/online/connection/connection.h"
#include "platform/sockets/streamsocket.h"

#include <memory>
#include <optional>

class ClientData;
class DataBuffer;

class ClientSideConnection : public Connection {
public:
    ClientSideConnection(const SString& name, const SocketAddress& address);
    ~ClientSideConnection() override = default;

    // Speak TLS on the next Connect, checking the server against the settings.
    void UseTls(const plat::TlsClientSettings& settings) { tls_ = settings; }

    // Makes the socket and starts connecting; false (after an error box) when the socket
    // refused at once.
    virtual bool Connect(bool flag = false);
    // Makes the socket for Connect.
    virtual void CreateSocket(bool flag);
    // Consumes the messages of the connection layer, then 113.
    bool HandleMessage(SocketsMessage& message) override;
    // A new user record read from the buffer; null when the payload is refused. Connections
    // that know a richer record make that instead.
    virtual std::unique_ptr<ClientData> CreateClientData(DataBuffer& buffer);
    // Enters the chat line the message carries, with this connection's id, in the program log.
    virtual void LogChatLine(SocketsMessage& message);
    // The server's room list (type 113); nothing here.
    virtual void OnMessage113(SocketsMessage&) {}

private:
    std::optional<plat::TlsClientSettings> tls_;
};
