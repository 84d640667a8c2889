/*
 * Moves length-prefixed frames over an event-driven stream socket. WriteFrame queues into one
 * buffer that Flush drains, and write events call Flush again for what was left. Read events run
 * through Receive and ReadStep, which hand finished bodies to receiveLink. The connected flag
 * gates both directions, so no frame passes until OnConnect or SetConnected has raised it.
 */
#include "app/online/connection/asyncsocket.h"

#include "app/core/data/databuffer.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/log/programlog.h"

#include <cstring>
#include <random>

namespace {

// Shows an error of the socket layer and keeps it in the program log.
void ReportSocketProblem(const SString& text) {
    LogAdd(text);
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(text);
}

} // namespace

AsyncSocket::AsyncSocket() {
    // A virtual call in a constructor stops at this class, so a derived override of CreateImpl
    // would not run here.
    CreateImpl();
}

AsyncSocket::~AsyncSocket() {
    ClearLinks();
    stream_.Close();
}

void AsyncSocket::Destroy(AsyncSocket* socket) {
    if (!socket)
        return;
    // An event handler of this socket is still on the stack, and deleting now would free the
    // object under it. The links are cleared at once, and OnEvent deletes the socket when its
    // count returns to 0.
    if (socket->dispatching_ > 0) {
        socket->ClearLinks();
        socket->destroyPending_ = true;
        return;
    }
    delete socket;
}

void AsyncSocket::CreateImpl() {
    reader_ = FrameReader();
    if (!sendBuffer_)
        sendBuffer_ = std::make_unique<std::uint8_t[]>(kSendBufferSize);
    stream_.SetHandler(&AsyncSocket::OnEvent, this);
}

int AsyncSocket::Connect(const SocketAddress& address) {
    // Both directions start empty, so half a frame left from an earlier connection cannot be
    // joined to the new one's bytes.
    reader_ = FrameReader();
    fill_ = sent_ = 0;
    const int result = stream_.Connect(address.Address, address.Port, tls_ ? &*tls_ : nullptr);
    lastError_ = result;
    // Would-block means the attempt is under way, so the caller gets kSocketOk and OnConnect
    // brings the outcome; lastError_ keeps the would-block code until then.
    return result == kSocketWouldBlock ? kSocketOk : result;
}

int AsyncSocket::Listen(std::uint16_t port, int backlog) {
    const int result = stream_.Listen(port, backlog);
    if (result != kSocketOk)
        lastError_ = result;
    return result;
}

int AsyncSocket::ListenOn(const SocketAddress& local, int backlog) {
    const int result = stream_.ListenOn(local.Address, local.Port, backlog);
    if (result != kSocketOk)
        lastError_ = result;
    return result;
}

int AsyncSocket::Accept(Socket& listening) {
    auto* other = dynamic_cast<AsyncSocket*>(&listening);
    if (!other)
        return kSocketNotImplemented;
    // This call does not touch connected_, and WriteFrame refuses frames while that flag is down.
    lastError_ = stream_.Accept(other->stream_);
    return lastError_;
}

int AsyncSocket::Send(const DataBuffer& buffer) {
    return WriteFrame(buffer);
}

int AsyncSocket::Close() {
    // With the links cleared first, a close asked for by this side does not reach closedLink.
    // Queued bytes are not flushed.
    ClearLinks();
    stream_.Close();
    connected_ = false;
    return lastError_;
}

namespace {

SocketAddress MakeAddress(bool known, std::uint32_t address, std::uint16_t port) {
    SocketAddress result;
    if (known) {
        result.Address = address;
        result.Port = port;
    }
    return result;
}

} // namespace

SocketAddress AsyncSocket::GetLocalAddress() const {
    std::uint32_t address = 0;
    std::uint16_t port = 0;
    const bool known = stream_.GetLocalAddress(address, port);
    return MakeAddress(known, address, port);
}

SocketAddress AsyncSocket::GetPeerAddress() const {
    std::uint32_t address = 0;
    std::uint16_t port = 0;
    const bool known = stream_.GetPeerAddress(address, port);
    return MakeAddress(known, address, port);
}

int AsyncSocket::SendNoiseByte() {
    static std::minstd_rand random{std::random_device{}()};
    // The remainder gives 0 to 254. The byte goes straight to the stream, past the send buffer and
    // without a length word.
    return stream_.SendByte(static_cast<std::uint8_t>(random() % 255));
}

void AsyncSocket::OnEvent(void* context, int event, int error) {
    auto* self = static_cast<AsyncSocket*>(context);
    ++self->dispatching_;
    switch (event) {
    case plat::kSocketRead:
        self->OnRead(error);
        break;
    case plat::kSocketWrite:
        self->OnWrite(error);
        break;
    case plat::kSocketAccept:
        self->OnAccept(error);
        break;
    case plat::kSocketConnect:
        self->OnConnect(error);
        break;
    default:
        break;
    }
    // Handlers can nest when a link's owner dispatches messages itself, so only the outermost one
    // deletes. Nothing may touch self after this.
    if (--self->dispatching_ == 0 && self->destroyPending_)
        delete self;
}

void AsyncSocket::OnConnect(int error) {
    lastError_ = error == kSocketWouldBlock ? kSocketOk : error;
    connected_ = error == kSocketOk || error == kSocketWouldBlock;
    // The flag is set before the owner is told, so the owner can already send from inside this
    // call.
    connectLink.Call(&error);
}

void AsyncSocket::OnAccept(int error) {
    acceptLink.Call(&error);
}

void AsyncSocket::OnWrite(int error) {
    lastError_ = error == kSocketWouldBlock ? kSocketOk : error;
    if (connected_)
        Flush();
}

void AsyncSocket::OnRead(int error) {
    // A read event that comes while a receive link is still running is dropped; the loop already
    // active in Receive goes on reading after the link returns.
    if (inReceive_ || !connected_)
        return;
    inReceive_ = true;
    Receive(error);
    inReceive_ = false;
}

int AsyncSocket::WriteFrame(const DataBuffer& buffer) {
    if (!connected_)
        return kSocketNotConnected;
    const std::int32_t length = buffer.GetDataLength();
    // The test uses fill_, not the unsent count, because sent bytes at the front are not reclaimed
    // before a full drain. With an empty buffer the longest body is 262139 bytes: with its length
    // word that makes 262143, one below the size. A refused frame leaves nothing queued.
    if (fill_ + length + 4 >= kSendBufferSize)
        return kSocketNoBuffers;
    const std::uint32_t word = FrameReader::ScrambleLength(static_cast<std::uint32_t>(length));
    std::uint8_t* at = sendBuffer_.get() + fill_;
    // The low byte goes first whatever the machine's byte order: 0x11223344 is stored as 44 33 22
    // 11.
    for (int k = 0; k < 4; ++k)
        at[k] = static_cast<std::uint8_t>(word >> (8 * k));
    if (length > 0)
        std::memcpy(at + 4, buffer.GetData(), static_cast<std::size_t>(length));
    fill_ += length + 4;
    // kSocketOk here means the frame was queued; part of it may still wait for a write event.
    lastError_ = Flush();
    return lastError_;
}

int AsyncSocket::Flush() {
    if (inSend_) {
        ReportSocketProblem("Send Collision");
        return kSocketOk;
    }
    inSend_ = true;
    // fill_ is read again on each pass, so a frame queued by a nested call is picked up by this
    // loop.
    while (sent_ < fill_) {
        const long result =
            stream_.Send(sendBuffer_.get() + sent_, static_cast<std::size_t>(fill_ - sent_));
        // Errors come back negated. A full system buffer is no failure: the rest stays queued and
        // the answer is kSocketOk.
        if (result == -kSocketWouldBlock || result == 0)
            break;
        if (result < 0) {
            inSend_ = false;
            stream_.Close();
            connected_ = false;
            sent_ = 0;
            return static_cast<int>(-result);
        }
        sent_ += static_cast<std::int32_t>(result);
    }
    // The buffer is reused from its start only once it has been drained completely.
    if (sent_ == fill_)
        fill_ = sent_ = 0;
    inSend_ = false;
    return kSocketOk;
}

void AsyncSocket::Receive(int error) {
    // The link runs before any byte is taken, so an owner that closes or pauses the socket here
    // stops the loop below.
    readEventLink.Call(&error);
    lastError_ = error == kSocketWouldBlock ? kSocketOk : error;
    // Read on while whole items keep arriving: each step reads at most one length word or one
    // body, so frames that came together are still handed up one by one.
    while (ReadStep()) {
    }
}

void AsyncSocket::PauseReading(bool paused) {
    readPaused_ = paused;
    // The system socket asks for reading again only after a read: a resumed socket reads
    // what waits itself.
    if (!paused)
        while (ReadStep()) {
        }
}

bool AsyncSocket::ReadStep() {
    // Checked anew before each read, since the link called for the last frame may have closed or
    // paused the socket.
    if (!connected_ || readPaused_ || reader_.Missing() == 0)
        return false;
    const long result = stream_.Receive(reader_.Space(), reader_.Missing());
    if (result == 0) {
        // The peer closed its end: the owner hears of it at once, and the socket closes.
        int closed = kSocketOk;
        // Must come before Close, which clears the links. The code kSocketOk tells a normal end
        // from an unreadable frame.
        closedLink.Call(&closed);
        Close();
        return false;
    }
    if (result < 0) {
        // Any error but a would-block ends the reading on this socket.
        if (result != -kSocketWouldBlock)
            reader_.Stop();
        return false;
    }
    if (inSend_)
        ReportSocketProblem("Receive while in send");
    switch (reader_.Advance(static_cast<std::size_t>(result))) {
    case FrameReader::Step::kBadLength: {
        // Nothing after such a frame can be read: the connection closes, and its owner hears
        // of it as of any close, with the reason.
        SString text = "Receive error ";
        text += reader_.BadLength();
        LogAdd(text);
        int closed = kSocketUnreadableFrame;
        closedLink.Call(&closed);
        Close();
        return false;
    }
    case FrameReader::Step::kBody:
        DeliverBody();
        return true;
    case FrameReader::Step::kMore:
        return true;
    }
    return false;
}

void AsyncSocket::DeliverBody() {
    DataBuffer body(reader_.Body(), reader_.BodyLength());
    if (!connected_ || !receiveLink.IsSet())
        return;
    // The frame and its body live on this stack, so a receiver that needs the bytes after the call
    // has to copy them.
    ReceivedFrame frame{0, &body, 0};
    receiveLink.Call(&frame);
}
