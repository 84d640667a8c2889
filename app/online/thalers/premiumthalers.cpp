/*
 * Serialises the premium question and its answer. Both Read methods check the texts before any
 * number and assign the finished copy last, so a damaged text leaves the target as it was; each
 * Write mirrors the order of its Read.
 */
#include "app/online/thalers/premiumthalers.h"

#include "app/core/data/databuffer.h"
#include "app/online/thalers/thalerstexts.h"

bool RZRequestPremiumThalers::Read(DataBuffer& payload) {
    RZRequestPremiumThalers read;
    if (!thalers::ReadText(payload, kNameLength, read.name))
        return false;
    read.firstAmount = payload.ReadInt();
    read.secondAmount = payload.ReadInt();
    read.value = payload.ReadInt();
    read.status = payload.ReadInt();
    *this = read;
    return true;
}

void RZRequestPremiumThalers::Write(DataBuffer& payload) const {
    payload.WriteString(name);
    payload.WriteInt(firstAmount);
    payload.WriteInt(secondAmount);
    payload.WriteInt(value);
    payload.WriteInt(status);
}

bool RZPremiumThalersData::Read(DataBuffer& payload) {
    RZPremiumThalersData read;
    // Both names share the request's length limit, and the second is read only if the first
    // succeeds.
    if (!thalers::ReadText(payload, RZRequestPremiumThalers::kNameLength, read.name) ||
        !thalers::ReadText(payload, RZRequestPremiumThalers::kNameLength, read.ownName))
        return false;
    read.answer = payload.ReadInt();
    read.value = payload.ReadInt();
    *this = read;
    return true;
}

void RZPremiumThalersData::Write(DataBuffer& payload) const {
    payload.WriteString(name);
    payload.WriteString(ownName);
    payload.WriteInt(answer);
    payload.WriteInt(value);
}
