#pragma once
// The invitation to an event (a simultaneous exhibition, for one) that the organiser sends to
// the server as routed sub-type 23: a chat line with the invitation text and the event's terms.
#include "app/game/clock/clockparams.h"
#include "app/online/chatstreamdata.h"
#include "app/online/connection/socketsmessage.h"

#include <cstdint>

// Payload: the chat line's payload (RZChatStreamData), then inviteFlag, inviteValue,
// eventValue, ratingMin, ratingMax (32 bits each), then the clock in its message form.
class EventInvitation : public RZChatStreamData {
public:
    static constexpr std::uint16_t kSubType = Wire(RoutedType::EventInvitation);
    static constexpr std::int32_t kDefaultRatingMin = 0;
    static constexpr std::int32_t kDefaultRatingMax = 4000;

    // The line's text and its fields, the event value, ratings 0 to 4000 and a clock of 5
    // minutes without increment.
    EventInvitation(const RZChatStreamData& line, std::int32_t eventValue);

    using RZChatStreamData::ToMessage;
    // Routed sub-type 23, user id 1 and value 0: the sender puts the own user id and 1 in.
    SocketsMessage ToMessage() const;

    std::int32_t inviteFlag = 0;
    std::int32_t inviteValue = 0;
    std::int32_t eventValue = 0;
    std::int32_t ratingMin = kDefaultRatingMin;
    std::int32_t ratingMax = kDefaultRatingMax;
    ClockParams clock{5, 0, 0};
};
