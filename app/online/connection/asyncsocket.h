#pragma once
// AsyncSocket: the socket of the online connections. A frame on the wire is a 4-byte length
// word, scrambled with the program-wide frame-length scrambler, followed by that many body
// bytes. Frames are queued in a fixed 256 KiB send buffer and sent as far as the system takes
// them; received bodies are handed whole to the receive link. Every event runs on the thread
// that opened the socket (the user-interface thread).
#include "app/online/connection/framereader.h"
#include "app/online/connection/socket.h"
#include "platform/sockets/streamsocket.h"

#include <cstdint>
#include <memory>
#include <optional>

class AsyncSocket : public Socket {
public:
    // Size of the send buffer; a frame must leave room for its length word below it.
    static constexpr std::int32_t kSendBufferSize = 0x40000;

    AsyncSocket();
    // Closes the system socket.
    ~AsyncSocket() override;

    // Deletes the socket, or, while one of its events is being handled, once that handling ends.
    static void Destroy(AsyncSocket* socket);

    // Speak TLS on the next Connect, checking the server against the settings.
    void UseTls(const plat::TlsClientSettings& settings) { tls_ = settings; }

    int Connect(const SocketAddress& address) override;
    int Listen(std::uint16_t port, int backlog) override;
    // Listens on the address's port of that one local address; 0 or the error.
    int ListenOn(const SocketAddress& local, int backlog);
    int Accept(Socket& listening) override;
    int Send(const DataBuffer& buffer) override;
    int Close() override;
    SocketAddress GetLocalAddress() const override;
    SocketAddress GetPeerAddress() const override;
    void SetConnected(bool connected) override { connected_ = connected; }
    void SetLastError(int code) override { lastError_ = code; }
    int GetLastError() const override { return lastError_; }
    void SetCloseReason(const SString&) override {}
    int SendNoiseByte() override;
    void CreateImpl() override;

    // Whether the socket counts as connected.
    bool IsConnected() const { return connected_; }
    // Bytes queued and not yet sent.
    std::int32_t GetQueuedBytes() const { return fill_ - sent_; }
    // Stops reading from the system socket (what arrives waits there, and the peer's sending
    // waits as TCP makes it), or reads on at once what waits.
    void PauseReading(bool paused);
    bool IsReadingPaused() const { return readPaused_; }

private:
    static void OnEvent(void* context, int event, int error);
    void OnRead(int error);
    void OnWrite(int error);
    void OnAccept(int error);
    void OnConnect(int error);
    int WriteFrame(const DataBuffer& buffer);
    int Flush();
    void Receive(int error);
    bool ReadStep();
    void DeliverBody();

    plat::StreamSocket stream_;
    std::optional<plat::TlsClientSettings> tls_;
    bool connected_ = false;
    bool inReceive_ = false;
    bool inSend_ = false;
    bool readPaused_ = false;
    FrameReader reader_;
    std::unique_ptr<std::uint8_t[]> sendBuffer_;
    std::int32_t fill_ = 0;
    std::int32_t sent_ = 0;
    int lastError_ = kSocketNotConnected;
    int dispatching_ = 0;
    bool destroyPending_ = false;
};
