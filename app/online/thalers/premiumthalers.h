#pragma once
// The server's question for a payment in thalers for a premium offer (routed 467) and the
// user's answer (routed 468).
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;

// The question: the offer's counterpart, two amounts, a value returned unchanged, and whether
// the user can pay (status 1).
class RZRequestPremiumThalers {
public:
    static constexpr std::int32_t kNameLength = 100;
    // Reads the fields in wire order; false, and the request unchanged, when the name is
    // damaged.
    bool Read(DataBuffer& payload);
    void Write(DataBuffer& payload) const;

    SString name;
    std::int32_t firstAmount = 0;
    std::int32_t secondAmount = 0;
    std::int32_t value = 0;
    std::int32_t status = 0;
};

// The answer: the request's name, the own name, 2 for Yes or 1 for No, the request's value.
class RZPremiumThalersData {
public:
    static constexpr std::int32_t kYes = 2;
    static constexpr std::int32_t kNo = 1;
    bool Read(DataBuffer& payload);
    void Write(DataBuffer& payload) const;

    SString name;
    SString ownName;
    std::int32_t answer = kNo;
    std::int32_t value = 0;
};
