#pragma once
// The payments account on the server: extending the user's account (routed sub-type 471),
// submitting a voucher for the thaler account (473) and the server's answers to both (472, 474).
#include "app/online/connection/socketsmessage.h"
#include "framework/base/sstring.h"

#include <cstdint>

// The choice made in the money-account dialog. Payload: extensionChoice, spareInt (32 bits
// each), playerName (text).
struct AccountExtensionRequest {
    static constexpr std::uint16_t kSubType = Wire(RoutedType::SubscriptionExtension);

    std::int32_t extensionChoice = 0;
    SString playerName;
    std::int32_t spareInt = 0;

    // Routed sub-type 471, user id 1 and value 0: the callers put the own user id and 1 in.
    SocketsMessage ToMessage() const;
};

// A voucher for the user's thaler account. Payload: voucherText (text), spareInt (32 bits),
// playerName (text).
struct VoucherRequest {
    static constexpr std::uint16_t kSubType = Wire(RoutedType::Voucher);

    SString voucherText;
    SString playerName;
    std::int32_t spareInt = 0;

    // Routed sub-type 473, user id 1 and value 0: the callers put the own user id and 1 in.
    SocketsMessage ToMessage() const;
};

// The server's answer to an account extension (472) or a voucher (474). Payload: result,
// detail (32 bits each).
struct PaymentAnswer {
    static constexpr std::uint16_t kExtensionAnswer = Wire(RoutedType::SubscriptionExtensionResult);
    static constexpr std::uint16_t kVoucherAnswer = Wire(RoutedType::VoucherResult);

    std::int32_t result = 0;
    std::int32_t detail = 0;

    // Reads the answer from the payload's start; false, with 0 and 0, when the message is of
    // another sub-type or its payload ends early.
    bool FromMessage(SocketsMessage& message);
};
