#pragma once
// MoneyAccount: a member's thalers account as the server sends it (routed 451, and inside the
// extended player data). Only the balance is shown; the other fields are carried.
#include "app/core/dates/packeddate.h"
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;

class MoneyAccount {
public:
    // All zero, empty texts.
    MoneyAccount() : date(0) {}

    // Reads the fields in wire order, skipping both extension blocks whole; false, and the
    // account unchanged, when a text or block is damaged.
    bool Read(DataBuffer& payload);
    // Writes the fields in wire order with empty extension blocks.
    void Write(DataBuffer& payload) const;
    // The balance in decimal followed by " Thalers".
    SString FormatBalance() const;

    std::int32_t balance = 0;
    std::int32_t valueA = 0;
    std::int16_t shortA = 0;
    std::int16_t shortB = 0;
    std::int32_t valueB = 0;
    std::int32_t valueC = 0;
    PackedDate date;
    std::uint8_t flag = 0;
    std::int32_t holderKind = 0;
    SString holderTextA;
    SString holderTextB;
    SString holderTextC;
    SString holderTextD;
    SString holderTextE;
};
