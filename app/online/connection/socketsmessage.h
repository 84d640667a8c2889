#pragma once
// SocketsMessage: one message between the program and the playing server (or between two
// players' clients): a 24-byte header with a check byte and an optional payload. Pack turns a
// message into a frame body and Unpack reads one back; the first bytes of a body are scrambled
// under the connection's frame key and the message's serial.
#include "app/core/data/databuffer.h"
#include "app/online/connection/messagekind.h"
#include "app/online/messagedraft.h"

#include <cstdint>
#include <memory>

class SocketsMessage {
public:
    // Header bytes on the wire.
    static constexpr std::int32_t kHeaderLength = 24;
    // Largest header length byte a body may carry.
    static constexpr std::int32_t kMaxHeaderLength = 60;
    // Largest body Unpack accepts.
    static constexpr std::int32_t kMaxBodyLength = 0x100000;
    // Bytes behind the seed word that are scrambled.
    static constexpr std::int32_t kScrambledLength = 50;
    // Initial capacity of a payload.
    static constexpr std::int32_t kPayloadCapacity = 192;

    // Unpack's answers.
    static constexpr int kUnpacked = 0;
    static constexpr int kTooShort = -1;
    static constexpr int kTooLong = -2;
    static constexpr int kBadHeaderLength = -3;
    static constexpr int kBadCheck = -4;

    // A reset message: type 0, every header field 0, no payload, a new serial.
    SocketsMessage();
    // A message of the type, user id and value.
    SocketsMessage(std::uint16_t type, std::int32_t userId, std::int32_t value);
    SocketsMessage(MessageType type, std::int32_t userId, std::int32_t value)
        : SocketsMessage(Wire(type), userId, value) {}
    // A routed message (type UserData) of the sub-type, user id and value.
    SocketsMessage(RoutedType kind, std::int32_t userId, std::int32_t value)
        : SocketsMessage(MessageType::UserData, userId, value) {
        subType = Wire(kind);
    }
    // The same with a copy of the payload.
    SocketsMessage(std::uint16_t type, const DataBuffer& payload, std::int32_t userId,
                   std::int32_t value);
    // The message a record drafted: its type, user id, value and a copy of its payload.
    explicit SocketsMessage(const MessageDraft& draft);
    // A copy, serial included.
    SocketsMessage(const SocketsMessage& other);
    SocketsMessage& operator=(const SocketsMessage& other);
    virtual ~SocketsMessage();

    // Forgets the payload, clears the header and takes a new serial.
    void Reset();
    // Deletes the payload.
    void ReleaseStream();
    // Copies the header, the serial and the payload of the other message.
    void CopyFrom(const SocketsMessage& other);
    // Whether a payload object exists.
    bool HasPayload() const { return payload_ != nullptr; }
    // The payload for writing, made empty when missing.
    DataBuffer& GetStream();
    // The payload rewound for reading, made empty when missing.
    DataBuffer& GetReadStream();
    // Rewinds the payload and writes one 32-bit value at its start.
    void SetFirstPayloadInt(std::int32_t value);
    // Rewinds the payload and reads its first 32-bit value.
    std::int32_t GetFirstPayloadInt();

    // Writes the body into out from its start, scrambled under the frame key.
    virtual bool Pack(DataBuffer& out, std::uint32_t frameKey) const;
    // Reads a body (the buffer's data) under the frame key; answers kUnpacked or an error code.
    virtual int Unpack(const DataBuffer& in, std::uint32_t frameKey);

    // The type word, and the sub-type word as the kind of a routed message.
    MessageType Type() const { return static_cast<MessageType>(type); }
    RoutedType Routed() const { return static_cast<RoutedType>(subType); }

    // The one-byte check over the header fields that enter it, with headerLength.
    std::uint8_t ComputeCheck() const;

    std::int32_t serial = 0;
    std::uint8_t headerLength = kHeaderLength;
    std::uint8_t check = 0;
    std::uint16_t type = 0;
    std::uint16_t subType = 0;
    std::uint16_t aux = 0;
    std::int32_t userId = 0;
    std::int32_t value = 0;
    std::int32_t aux2 = 0;

private:
    // The check byte of the header fields with the header length `length`.
    std::uint8_t ComputeCheck(std::uint8_t length) const;

    std::unique_ptr<DataBuffer> payload_;
};

// A message of the routed user-data container: type 1000 from the server (user id 1, value 0)
// with its record kind in the sub-type; packed and read like any other message.
class UserDataMessage : public SocketsMessage {
public:
    static constexpr std::uint16_t kType = Wire(MessageType::UserData);

    explicit UserDataMessage(std::uint16_t kind) : SocketsMessage(kType, 1, 0) { subType = kind; }
};
