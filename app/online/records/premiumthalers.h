#pragma once
// Premium thalers, the server's currency: the server's question whether an item is to be paid
// (routed sub-type 467) and the client's answer (routed sub-type 468).
#include "app/online/connection/messagekind.h"
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;
class SocketsMessage;

// The server asks the user to pay for an item. Payload, from its start: itemName (text of at
// most 100 characters), amountA, amountB, requestRef, requestKind (32 bits each).
class RZRequestPremiumThalers {
public:
    static constexpr std::uint16_t kSubType = Wire(RoutedType::PremiumThalersRequest);
    static constexpr std::int32_t kMaxItemName = 100;
    // The request kind with which the user is asked; any other kind only tells the user that
    // the thalers do not suffice.
    static constexpr std::int32_t kAskUser = 1;

    RZRequestPremiumThalers() = default;
    // Reads the message's payload (ReadPayload); IsValid tells whether it was read.
    explicit RZRequestPremiumThalers(SocketsMessage& message);
    virtual ~RZRequestPremiumThalers() = default;

    // Reads the fields in their order; false, with every field empty, when the payload ends
    // early or the item name is longer than allowed.
    bool ReadPayload(DataBuffer& buffer);
    // Whether the record was read from a complete payload.
    bool IsValid() const { return valid_; }

    SString itemName;
    std::int32_t amountA = 0;
    std::int32_t amountB = 0;
    std::int32_t requestRef = 0;
    std::int32_t requestKind = 0;

private:
    bool valid_ = false;
};

// The user's answer to a premium-thalers request; sent with the own user id and value 1.
// Payload: itemName, playerName (texts), answer, requestRef (32 bits each).
class RZPremiumThalersData {
public:
    static constexpr std::uint16_t kSubType = Wire(RoutedType::PremiumThalers);
    static constexpr std::int32_t kYes = 2;
    static constexpr std::int32_t kNo = 1;

    RZPremiumThalersData(const SString& itemName, const SString& playerName,
                         std::int32_t requestRef, std::int32_t answer);
    virtual ~RZPremiumThalersData() = default;

    // Appends the fields in their order.
    void WritePayload(DataBuffer& buffer) const;

    SString itemName;
    SString playerName;
    std::int32_t requestRef = 0;
    std::int32_t answer = kNo;
};
