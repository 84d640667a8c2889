#pragma once
// On-demand rating of a watched game: the request for a rating of the session (routed sub-type
// 469, both ways in one layout) and the user's rating (routed sub-type 470).
#include "app/online/connection/messagekind.h"

#include <cstdint>

class DataBuffer;
class SocketsMessage;

// A rating request for a session. Payload: sessionId (32 bits).
class RZRequestOnDemandRating {
public:
    static constexpr std::uint16_t kSubType = Wire(RoutedType::StreamRatingRequest);

    explicit RZRequestOnDemandRating(std::int32_t sessionId) : sessionId(sessionId) {}
    // Reads the message's payload from its start; IsValid tells whether it was read.
    explicit RZRequestOnDemandRating(SocketsMessage& message);
    virtual ~RZRequestOnDemandRating() = default;

    // Appends the session id.
    void WritePayload(DataBuffer& buffer) const;
    // Whether the record was read from a complete payload (or built from a session id).
    bool IsValid() const { return valid_; }

    std::int32_t sessionId = 0;

private:
    bool valid_ = true;
};

// The user's rating of a session. Payload: sessionId (32 bits), accepted (8 bits), ratingValue
// (32 bits).
class RZOnDemandRatingData {
public:
    static constexpr std::uint16_t kSubType = Wire(RoutedType::StreamRating);

    RZOnDemandRatingData(std::int32_t sessionId, std::uint8_t accepted, std::int32_t ratingValue)
        : sessionId(sessionId), accepted(accepted), ratingValue(ratingValue) {}
    virtual ~RZOnDemandRatingData() = default;

    // Appends the fields in their order.
    void WritePayload(DataBuffer& buffer) const;

    std::int32_t sessionId = 0;
    std::uint8_t accepted = 0;
    std::int32_t ratingValue = 0;
};
