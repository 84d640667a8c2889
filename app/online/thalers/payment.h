#pragma once
// Payments of thalers between members: what the user fills in when proposing one
// (PaymentRequest) and the record the two members' clients exchange through the server
// (Payment, routed 452).
#include "app/core/dates/packeddate.h"
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;
class SocketsMessage;

// What a payment record is about.
enum class PaymentKind : std::int32_t {
    kProposal = 1,
    kConfirmed = 2,
    kDeclined = 3,
    kProposerNotice = 4,
    kProposerAnswer = 20,
    kCompleted = 21,
};

class PaymentRequest {
public:
    // The amount a proposal opens with.
    static constexpr std::int32_t kDefaultAmount = 5;
    // The amounts a proposal may carry.
    static constexpr std::int32_t kMaxAmount = 1000;
    // The characters of a typed reason.
    static constexpr std::int32_t kReasonLength = 80;

    // The amount clamped to 0 .. kMaxAmount.
    static std::int32_t ClampAmount(std::int64_t amount);

    std::int32_t amount = kDefaultAmount;
    SString reason;
    std::int32_t extra = 0;
};

class Payment : public PaymentRequest {
public:
    Payment() : date(0) {}
    // A proposal of the request from one user name to another: kind 1, empty code, no date.
    static Payment Proposal(const PaymentRequest& request, const SString& from, const SString& to);

    // Reads the fields in wire order; false, and the payment unchanged, when a text is damaged.
    bool Read(DataBuffer& payload);
    // Writes the fields in wire order.
    void Write(DataBuffer& payload) const;
    // The routed 452 from the own id carrying the payment to the user id.
    SocketsMessage ToMessage(std::int32_t ownId, std::int32_t userId) const;
    // "<amount> Thalers.", the reason when there is one, the parties and the code.
    SString Describe() const;

    PaymentKind kind = PaymentKind::kProposal;
    SString code;
    SString from;
    SString to;
    PackedDate date;
    PackedTime time;
};
