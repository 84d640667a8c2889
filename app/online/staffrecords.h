#pragma once
// The small records of the staff functions: a text sent as a request of a given message type,
// a greeting of two texts, and the time locks that bar a client installation or an address.
#include "app/core/data/guid.h"
#include "app/core/dates/packeddate.h"
#include "app/engines/socketaddress.h"
#include "app/online/messagedraft.h"
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;

// A text sent to the server as a message of the record's type about a user.
struct TextRequest {
    TextRequest(std::uint16_t messageType, const SString& text, std::int32_t userId)
        : text(text), userId(userId), messageType(messageType) {}

    // The record's type, its user id and value 1; the payload is the text.
    MessageDraft ToMessage() const;

    SString text;
    std::int32_t userId = 0;
    std::uint16_t messageType = 0;
};

// Two texts, each of at most 1024 characters when read.
struct GreetingRecord {
    static constexpr std::int32_t kMaxText = 1024;

    void Write(DataBuffer& buffer) const;
    // False as soon as a text is refused.
    bool Read(DataBuffer& buffer);

    SString first;
    SString second;
};

// A lock of some days on what a subclass names (the key), for one user. Its payload: the
// key (subclass), the date word, the days, the user name, the remarks and a nested block
// holding one further text that the server may grow.
class TimeLockedItem {
public:
    // Days that lift a lock.
    static constexpr std::int32_t kUnlock = -1;
    static constexpr std::int32_t kMaxReadName = 80;
    static constexpr std::int32_t kMaxReadRemarks = 500;
    static constexpr std::int32_t kMaxReadExtra = 80;

    // Made today, for the days, without remarks.
    explicit TimeLockedItem(std::int32_t days) : days(days) {}
    TimeLockedItem(const TimeLockedItem&) = default;
    TimeLockedItem& operator=(const TimeLockedItem&) = default;

    // The date, days, user name, remarks and the block with the extra text.
    virtual void Write(DataBuffer& buffer) const;
    // The same order; false when the user name or the remarks are refused (what was read
    // before stays). The block is skipped to its end whatever of it was read.
    virtual bool Read(DataBuffer& buffer);
    // "name, key, dd.mm.yyyy, 'remarks', n days."; empty without a key.
    virtual SString ToText() const { return SString(); }

    PackedDate date;
    std::int32_t days = 0;
    SString remarks;
    SString userName;
    SString extraText;

protected:
    ~TimeLockedItem() = default;
    // The line of ToText around the key's text.
    SString DescribeWith(const SString& keyText) const;
};

// A lock on a client installation, keyed by its Guid (16 raw bytes).
class LockedGuid : public TimeLockedItem {
public:
    LockedGuid(const Guid& guid, std::int32_t days) : TimeLockedItem(days), guid_(guid) {}

    void Write(DataBuffer& buffer) const override;
    // False only when fewer than 16 bytes are left for the Guid.
    bool Read(DataBuffer& buffer) override;
    SString ToText() const override;
    Guid GetGuid() const { return guid_; }

private:
    Guid guid_;
};

// A lock on an IPv4 address, keyed by a socket address (host text and 16 raw bytes).
class LockedIP : public TimeLockedItem {
public:
    LockedIP(const SocketAddress& address, std::int32_t days)
        : TimeLockedItem(days), address_(address) {}

    void Write(DataBuffer& buffer) const override;
    // What the base fields' reader answers.
    bool Read(DataBuffer& buffer) override;
    SString ToText() const override;
    SocketAddress GetAddress() const { return address_; }

private:
    SocketAddress address_;
};
