/*
 * Fills, serialises and describes a payment record. Proposal builds a fresh one, ToMessage wraps
 * it for sending, and the receiving side restores it with Read, which expects the fields exactly
 * as Write lays them out.
 */
#include "app/online/thalers/payment.h"

#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/thalers/thalerstexts.h"

#include <algorithm>

namespace {

constexpr std::int32_t kMsgFrom = 1118;

} // namespace

// Clamps in 64 bits before narrowing, so 3000000000 becomes 1000 instead of wrapping to a negative
// number, and -3 becomes 0.
std::int32_t PaymentRequest::ClampAmount(std::int64_t amount) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, 0, kMaxAmount));
}

// Copies the amount as given; the caller clamps it first, as OfferPayment does.
Payment Payment::Proposal(const PaymentRequest& request, const SString& from, const SString& to) {
    Payment payment;
    payment.kind = PaymentKind::kProposal;
    payment.amount = request.amount;
    payment.reason = request.reason;
    payment.extra = request.extra;
    payment.from = from;
    payment.to = to;
    return payment;
}

bool Payment::Read(DataBuffer& payload) {
    Payment read;
    // The cast accepts numbers that name no enumerator, so a switch over the kind needs a default.
    read.kind = static_cast<PaymentKind>(payload.ReadInt());
    read.amount = payload.ReadInt();
    if (!thalers::ReadText(payload, 500, read.reason))
        return false;
    // This number sits between the reason and the code on the wire, so the texts cannot be read in
    // one chain.
    read.extra = payload.ReadInt();
    if (!thalers::ReadText(payload, 1000, read.code) ||
        !thalers::ReadText(payload, 50, read.from) || !thalers::ReadText(payload, 50, read.to))
        return false;
    read.date.SetWord(static_cast<std::uint32_t>(payload.ReadInt()));
    read.time = PackedTime(static_cast<std::uint32_t>(payload.ReadInt()));
    *this = read;
    return true;
}

void Payment::Write(DataBuffer& payload) const {
    payload.WriteInt(static_cast<std::int32_t>(kind));
    payload.WriteInt(amount);
    payload.WriteString(reason);
    payload.WriteInt(extra);
    payload.WriteString(code);
    payload.WriteString(from);
    payload.WriteString(to);
    payload.WriteInt(static_cast<std::int32_t>(date.GetWord()));
    payload.WriteInt(static_cast<std::int32_t>(time.GetWord()));
}

SocketsMessage Payment::ToMessage(std::int32_t ownId, std::int32_t userId) const {
    SocketsMessage message(RoutedType::Payment, ownId, userId);
    Write(message.GetStream());
    return message;
}

// An amount of 30 from Fenna to Aldo without a reason gives "30 Thalers., ", then message 1118 and
// ": Fenna -> Aldo, code= " with the code last.
SString Payment::Describe() const {
    SString text = SString(amount) + " Thalers.";
    if (reason.Len() != 0)
        text += " Re: '" + reason + "'";
    text += ", " + GetMessageText(kMsgFrom) + ": " + from + " -> " + to + ", code= " + code;
    return text;
}
