#pragma once
// ConductVote: the user's vote on another player's conduct, an evaluation or an applause. It
// travels as routed sub-type 402 from the own user id with value 1. Payload: the player's name
// (32-bit length, then the bytes), then the seven marks as 16-bit values in order.
#include "app/online/connection/socketsmessage.h"
#include "app/online/records/senderheader.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>
#include <initializer_list>

struct ConductVote : SenderHeader {
    static constexpr std::uint16_t kSubType = Wire(RoutedType::ItemOffer);
    static constexpr int kMarks = 7;
    // The mark an applause sets.
    static constexpr int kApplauseMark = 4;

    ConductVote() = default;
    explicit ConductVote(const SString& name) : name(name) {}

    // The routed message with the record's header words.
    SocketsMessage ToMessage() const;
    // How many of the marks at the given positions are not 0.
    std::int16_t CountSet(std::initializer_list<int> positions) const;

    SString name;
    std::array<std::int16_t, kMarks> marks{};
};
