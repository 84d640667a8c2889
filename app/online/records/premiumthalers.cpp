/*
 * Reads the server's payment question and writes the user's answer. The caller carries itemName
 * and requestRef from the question into the answer.
 */
#include "app/online/records/premiumthalers.h"

#include "app/online/connection/socketsmessage.h"

namespace {

// amountA, amountB, requestRef and requestKind behind the item name.
constexpr std::int32_t kThalerNumberBytes = 16;

} // namespace

RZRequestPremiumThalers::RZRequestPremiumThalers(SocketsMessage& message) {
    // ReadPayload assigns a fresh record over this one, which resets valid_, and sets it again on
    // success; the result stored here agrees with that.
    valid_ = ReadPayload(message.GetReadStream());
}

bool RZRequestPremiumThalers::ReadPayload(DataBuffer& buffer) {
    *this = RZRequestPremiumThalers();
    SString name;
    // The name is read into a local, so a payload that ends within the numbers leaves itemName
    // empty too.
    if (!buffer.ReadString(name, kMaxItemName) || buffer.Available() < kThalerNumberBytes)
        return false;
    itemName = name;
    amountA = buffer.ReadInt();
    amountB = buffer.ReadInt();
    requestRef = buffer.ReadInt();
    requestKind = buffer.ReadInt();
    valid_ = true;
    return true;
}

RZPremiumThalersData::RZPremiumThalersData(const SString& itemName, const SString& playerName,
                                           std::int32_t requestRef, std::int32_t answer)
    : itemName(itemName), playerName(playerName), requestRef(requestRef), answer(answer) {}

void RZPremiumThalersData::WritePayload(DataBuffer& buffer) const {
    buffer.WriteString(itemName);
    buffer.WriteString(playerName);
    // The answer goes before requestRef, the reverse of the constructor's parameter order; both
    // are 32-bit integers, so a swap would compile unnoticed.
    buffer.WriteInt(answer);
    buffer.WriteInt(requestRef);
}
