#pragma once
// RatingData: what the server answers to a rating request (routed sub-type 501): the member's
// rating history, his ranks and his special ratings, one after the other in the payload.
#include "app/online/connection/messagekind.h"
#include "app/online/ratings/rankinglist.h"
#include "app/online/ratings/ratinghistory.h"
#include "app/online/ratings/tacticsratinglist.h"

#include <cstdint>

class DataBuffer;

struct RatingData {
    static constexpr std::uint16_t kSubType = Wire(RoutedType::RatingData);

    // The parts in order. A part that does not read stays empty and ends the reading (what
    // follows it cannot be found); false when the history did not read.
    bool Read(DataBuffer& payload);
    void Write(DataBuffer& payload);

    RatingHistory history{0};
    RankingList ranks;
    SpecialRatingList specials;
};
