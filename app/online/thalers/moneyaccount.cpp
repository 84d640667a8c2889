/*
 * Converts a member's account to and from the server's byte layout. Read fills a local account and
 * copies it over the object only after the last block has been passed, so a failure part way
 * leaves the old values in place. Read and Write must list the same fields in the same order and
 * width, because the payload carries no field names.
 */
#include "app/online/thalers/moneyaccount.h"

#include "app/core/data/databuffer.h"
#include "app/online/thalers/thalerstexts.h"

bool MoneyAccount::Read(DataBuffer& payload) {
    MoneyAccount read;
    read.balance = payload.ReadInt();
    read.valueA = payload.ReadInt();
    read.shortA = payload.ReadShort();
    read.shortB = payload.ReadShort();
    read.valueB = payload.ReadInt();
    read.valueC = payload.ReadInt();
    read.date.SetWord(static_cast<std::uint32_t>(payload.ReadInt()));
    read.flag = payload.ReadByte();
    read.holderKind = payload.ReadInt();
    // The || chain runs left to right and stops at the first failure, so its order is the wire
    // order: two texts, an extension block, three texts, another block.
    if (!thalers::ReadText(payload, 50, read.holderTextA) ||
        !thalers::ReadText(payload, 50, read.holderTextB) || !thalers::SkipExtension(payload) ||
        !thalers::ReadText(payload, 50, read.holderTextC) ||
        !thalers::ReadText(payload, 50, read.holderTextD) ||
        !thalers::ReadText(payload, 30, read.holderTextE) || !thalers::SkipExtension(payload))
        return false;
    *this = read;
    return true;
}

void MoneyAccount::Write(DataBuffer& payload) const {
    payload.WriteInt(balance);
    payload.WriteInt(valueA);
    payload.WriteShort(shortA);
    payload.WriteShort(shortB);
    payload.WriteInt(valueB);
    payload.WriteInt(valueC);
    payload.WriteInt(static_cast<std::int32_t>(date.GetWord()));
    payload.WriteByte(flag);
    payload.WriteInt(holderKind);
    payload.WriteString(holderTextA);
    payload.WriteString(holderTextB);
    thalers::WriteExtension(payload);
    payload.WriteString(holderTextC);
    payload.WriteString(holderTextD);
    payload.WriteString(holderTextE);
    thalers::WriteExtension(payload);
}

// A balance of 120 gives "120 Thalers".
SString MoneyAccount::FormatBalance() const {
    return SString(balance) + " Thalers";
}
